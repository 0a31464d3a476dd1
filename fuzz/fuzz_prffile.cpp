// Any project file: parse it, write what was read and parse that back.
#include "files/prffile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    RecordingPlatform p;
    Model &m = fuzzing::fuzzModel();
    if (parseprffile(m, p, std::string_view(reinterpret_cast<const char *>(data), size)) != 0)
        return 0;
    const std::string written = prffileBytes(m);
    // The model is overwritten by fuzzModelAgain; keep what must come back.
    auto names = m.regname;
    auto settings = m.prjset;
    Model &again = fuzzing::fuzzModelAgain();
    if (parseprffile(again, p, written) != 0 || again.regname != names || again.prjset != settings)
        __builtin_trap();
    return 0;
}

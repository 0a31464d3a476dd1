// Any project file: read it; now and then write it and read the result back.
#include "files/prffile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::writeInput("F.PRF", data, size);
    RecordingPlatform p;
    Model &m = fuzzing::fuzzModel();
    if (readprffile(m, p, "F.PRF") != 0 || !fuzzing::writeBack(data, size))
        return 0;
    if (writeprffile(m, p, "G.PRF") != 0)
        __builtin_trap();
    // The model is overwritten by fuzzModelAgain; keep what must come back.
    auto names = m.regname;
    auto settings = m.prjset;
    Model &again = fuzzing::fuzzModelAgain();
    if (readprffile(again, p, "G.PRF") != 0 || again.regname != names || again.prjset != settings)
        __builtin_trap();
    return 0;
}

// Any number file, under each version of the set and for each organ body.
// The first byte picks the version and the body; the rest is the file.
#include "files/convert.h"
#include "files/numfile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    if (size == 0)
        return 0;
    static const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    const int body = (data[0] >> 2) % 5;
    RecordingPlatform p;
    Model &m = fuzzing::fuzzModel();
    m.prfver = versions[data[0] & 3];
    if (parsenumfile(m, p, body, std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)) != 0)
        return 0;
    // Whatever was read saves, and the saved file reads back.
    std::string written;
    if (numfileBytes(m, 0, written) == 0) {
        Model &again = fuzzing::fuzzModelAgain();
        again.prfver = kCurrentVersionTag;
        if (parsenumfile(again, p, 0, written) != 0)
            __builtin_trap();
    }
    return 0;
}

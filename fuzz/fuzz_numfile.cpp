// Any number file, under each version of the set and for each organ body.
// The first byte picks the version and the body; the rest is the file.
#include "files/convert.h"
#include "files/numfile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    if (size == 0)
        return 0;
    static const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    static const char *const names[] = {"F.NUM", "F.NU1", "F.NU2", "F.NU3", "F.NU4"};
    const std::string name = names[(data[0] >> 2) % 5];
    fuzzing::writeInput(name, data + 1, size - 1);
    RecordingPlatform p;
    Model &m = fuzzing::fuzzModel();
    m.prfver = versions[data[0] & 3];
    if (readnumfile(m, p, name) != 0 || !fuzzing::writeBack(data, size))
        return 0;
    // Whatever was read saves, and the saved file reads back.
    if (writenumfile(m, p, "G.NUM") == 0) {
        Model &again = fuzzing::fuzzModelAgain();
        again.prfver = kCurrentVersionTag;
        if (readnumfile(again, p, "G.NUM") != 0)
            __builtin_trap();
    }
    return 0;
}

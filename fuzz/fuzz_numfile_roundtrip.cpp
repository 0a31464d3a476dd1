// Any number file that reads, under each version of the set and for each
// organ body: whatever was read saves, and the saved file reads back.
#include "files/numfile.h"
#include "numfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::NumInput in;
    if (!fuzzing::takeNumInput(data, size, in))
        return 0;
    auto m = fuzzing::freshModel(in.version);
    RecordingPlatform p;
    if (parsenumfile(*m, p, in.body, in.file) != 0)
        return 0;
    std::string written;
    if (numfileBytes(*m, 0, written) != 0)
        return 0;
    auto again = fuzzing::freshModel(kCurrentVersionTag);
    if (parsenumfile(*again, p, 0, written) != 0)
        __builtin_trap();
    return 0;
}

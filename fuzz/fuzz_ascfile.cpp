// Any table P file: read it; now and then write it back.
#include "files/ascfile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::writeInput("F.ASC", data, size);
    RecordingPlatform p;
    Model &m = fuzzing::fuzzModel();
    readascfile(m, p, "F.ASC");
    if (fuzzing::writeBack(data, size) && writeascfile(m, p, "G.ASC") != 0)
        __builtin_trap();
    return 0;
}

// Any number file, under each version of the set and for each organ body:
// the reader takes any bytes and answers with 0 or one of its errors.
#include "files/numfile.h"
#include "model/errors.h"
#include "numfuzz.h"
#include "tests/support/recordingplatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::NumInput in;
    if (!fuzzing::takeNumInput(data, size, in))
        return 0;
    auto m = fuzzing::freshModel(in.version);
    RecordingPlatform p;
    const int result = parsenumfile(*m, p, in.body, in.file);
    if (result != ErrNone && result != ErrOverflow && result != ErrSubscript && result != ErrTypeMismatch &&
        result != ErrInvalidFileFormat)
        __builtin_trap();
    return 0;
}

// Any project file: the reader takes any bytes, and a file it refuses
// leaves no half-read project behind (the reset check compares the model
// with a fresh one's). Writing what was read and reading it back is the
// round-trip target's job.
#include "files/prffile.h"
#include "prffuzz.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // Only the work model reads; the read-back model stays as it is.
    auto reset = [](Model &m, const Model &from) {
        if (&m == &fuzzing::workModel())
            fuzzing::resetPrfLists(m, from);
    };
    fuzzing::runInput(reset, [&](Model &m, Model &) {
        RecordingPlatform p;
        const int err = parseprffile(m, p, input);
        if (err)
            fuzzing::resetPrfAll(m, fuzzing::pristineModel());
        return fuzzing::Outcome{err, false};
    });
    fuzzing::resetLongEntries(fuzzing::workModel());
    return 0;
}

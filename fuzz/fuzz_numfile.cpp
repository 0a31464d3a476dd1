// Any number file, under each version of the set and for each organ body:
// the reader takes any bytes, and whatever it does to the model is put back
// exactly by the reset (checked against a fresh model with
// MARLUNE_FUZZ_CHECK_RESET). Writing what was read and reading it back is
// the round-trip target's job.
#include "files/numfile.h"
#include "model/errors.h"
#include "numfuzz.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::NumInput in;
    if (!fuzzing::takeNumInput(data, size, in))
        return 0;
    // Only the work model reads: it gets back the body the input before
    // read, unless that read was refused before it stored anything (text
    // that is no list of numbers, a version this program does not know).
    static bool stored = true;
    auto reset = [&](Model &m, const Model &from) {
        if (&m == &fuzzing::workModel() && stored)
            fuzzing::resetNumTables(m, from, in.previousBody);
    };
    fuzzing::runInput(reset, [&](Model &m, Model &) {
        RecordingPlatform p;
        m.prfver = in.version;
        const int result = parsenumfile(m, p, in.body, in.file);
        if (&m == &fuzzing::workModel())
            stored = result != ErrTypeMismatch && result != ErrInvalidFileFormat;
        return fuzzing::Outcome{result, false};
    });
    return 0;
}

// Any number file that reads, under each version of the set and for each
// organ body: whatever was read saves, and the saved file reads back.
#include "files/numfile.h"
#include "numfuzz.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    fuzzing::NumInput in;
    if (!fuzzing::takeNumInput(data, size, in))
        return 0;
    // A read changes the console-wide tables and those of the body it
    // reads, nothing else: the work model puts back the body the input
    // before read, the read-back model (always body 0) only when the input
    // before got as far as the read-back. Both get their version tag anew.
    static bool readBack = false;
    const bool againChanged = std::exchange(readBack, false);
    auto reset = [&](Model &m, const Model &from) {
        if (&m != &fuzzing::againModel())
            fuzzing::resetNumTables(m, from, in.previousBody);
        else if (againChanged)
            fuzzing::resetNumTables(m, from, 0);
    };
    fuzzing::runInput(reset, [&](Model &m, Model &again) {
        RecordingPlatform p;
        m.prfver = in.version;
        if (int err = parsenumfile(m, p, in.body, in.file))
            return fuzzing::Outcome{err, false};
        // Kept between inputs: a full file is some 100 KB.
        static std::string written;
        if (int err = numfileBytes(m, 0, written))
            return fuzzing::Outcome{err, false};
        again.prfver = kCurrentVersionTag;
        readBack = true;
        if (parsenumfile(again, p, 0, written) != 0)
            __builtin_trap();
        return fuzzing::Outcome{0, true};
    });
    return 0;
}

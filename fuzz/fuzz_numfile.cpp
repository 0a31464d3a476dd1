// Any number file, under each version of the set and for each organ body.
// The first byte picks the version and the body; the rest is the file.
#include "files/convert.h"
#include "files/numfile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string_view>
#include <utility>

namespace {

using marlune::Model;

// The tables a read of organ body `body` can change (also when it fails
// halfway): the console-wide ones and that body's own.
void resetBody(Model &m, const Model &from, int body)
{
    m.grptab[body] = from.grptab[body];
    m.ctutab[body] = from.ctutab[body];
    m.regusc[body] = from.regusc[body];
}

void resetTables(Model &m, const Model &from, int body)
{
    m.regtab = from.regtab;
    m.tasttab = from.tasttab;
    m.funztab = from.funztab;
    resetBody(m, from, body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    if (size == 0)
        return 0;
    static const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    const int body = (data[0] >> 2) % 5;
    const char *const version = versions[data[0] & 3];
    const std::string_view input(reinterpret_cast<const char *>(data) + 1, size - 1);
    // A read changes the console-wide tables and those of the body it
    // reads, nothing else: the work model puts back the body the input
    // before read, the read-back model (always body 0) only when the input
    // before got as far as the read-back. Both get their version tag anew.
    static int lastBody = 0;
    static bool readBack = false;
    const int previous = std::exchange(lastBody, body);
    const bool againChanged = std::exchange(readBack, false);
    auto reset = [&](Model &m, const Model &from) {
        if (&m != &fuzzing::againModel())
            resetTables(m, from, previous);
        else if (againChanged)
            resetTables(m, from, 0);
    };
    fuzzing::runInput(reset, [&](Model &m, Model &again) {
        RecordingPlatform p;
        m.prfver = version;
        if (int err = parsenumfile(m, p, body, input))
            return fuzzing::Outcome{err, false};
        // Whatever was read saves, and the saved file reads back.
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

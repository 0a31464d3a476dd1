// Any project file that reads: what was read saves, and the saved file
// reads back to the same names and settings.
#include "files/prffile.h"
#include "prffuzz.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // The read-back model is put back only after an input that got as far
    // as the read-back.
    static bool readBack = false;
    const bool againChanged = std::exchange(readBack, false);
    auto reset = [&](Model &m, const Model &from) {
        if (&m != &fuzzing::againModel() || againChanged)
            fuzzing::resetPrfLists(m, from);
    };
    fuzzing::runInput(reset, [&](Model &m, Model &again) {
        RecordingPlatform p;
        if (int err = parseprffile(m, p, input)) {
            fuzzing::resetPrfAll(m, fuzzing::pristineModel());
            return fuzzing::Outcome{err, false};
        }
        // The written file's buffer is kept from one input to the next.
        static std::string written;
        prffileBytes(m, written);
        readBack = true;
        if (parseprffile(again, p, written) != 0 || again.regname != m.regname || again.tastname != m.tastname ||
            again.grpname != m.grpname || again.prjset != m.prjset)
            __builtin_trap();
        return fuzzing::Outcome{0, true};
    });
    return 0;
}

// Any project file: parse it, write what was read and parse that back.
#include "files/prffile.h"
#include "projectfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string_view>

namespace {

using marlune::Model;

// A read that gets past the tag line sets every entry of the file from the
// file alone; the order lists are what it falls back to when the keys are
// of no use, so they are all a read finds of an earlier one.
void resetLists(Model &m, const Model &from)
{
    m.ingrlist = from.ingrlist;
    m.usclist = from.usclist;
}

// Everything the reader can change, for the rare refused file, which would
// otherwise leave the entries of the input before it in place.
void resetAll(Model &m, const Model &from)
{
    resetLists(m, from);
    m.prfver = from.prfver;
    m.regname = from.regname;
    m.tastname = from.tastname;
    m.grpname = from.grpname;
    m.ingrkeys = from.ingrkeys;
    m.usckeys = from.usckeys;
    m.prjset = from.prjset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    fuzzing::runInput(resetLists, [&](Model &m, Model &again) {
        RecordingPlatform p;
        if (int err = parseprffile(m, p, input)) {
            resetAll(m, fuzzing::pristineModel());
            return fuzzing::Outcome{err, false};
        }
        // The written file's buffer is kept from one input to the next.
        static std::string written;
        prffileBytes(m, written);
        if (parseprffile(again, p, written) != 0 || again.regname != m.regname || again.tastname != m.tastname ||
            again.grpname != m.grpname || again.prjset != m.prjset)
            __builtin_trap();
        return fuzzing::Outcome{0, true};
    });
    return 0;
}

// Any number file that reads, under each version of the set and for each
// organ body: what was read saves as that body's number file, and the saved
// file reads back into the same body of a fresh project to the same tables,
// cell for cell. The one difference the format allows: a table is saved up
// to its last cell below 1001, and the cells after it read back as a
// reopened project has them: as the reset left them (9999, the counts 0),
// and 9999 in the function rows, which the reader fills itself.
#include "files/numfile.h"
#include "numfuzz.h"
#include "tests/support/recordingplatform.h"

#include <string>

namespace {

using namespace marlune;

// Whether `again` holds table `read` as it is saved and read back, with
// `unsaved` giving what a cell that is not saved reads back as.
template <class Table, class Unsaved>
bool readsBack(const Table &read, const Table &again, Unsaved unsaved)
{
    constexpr Cell kLastSaved = 1000;
    std::size_t kept = read.size();
    while (kept > 0 && read[kept - 1] > kLastSaved)
        --kept;
    for (std::size_t i = 0; i < read.size(); ++i)
        if (again[i] != (i < kept ? read[i] : unsaved(i)))
            return false;
    return true;
}

template <class Table>
bool readsBackOver(const Table &read, const Table &again, const Table &reset)
{
    return readsBack(read, again, [&](std::size_t i) { return reset[i]; });
}

bool sameTables(const Model &read, const Model &again, const Model &reset, int body)
{
    bool same = readsBackOver(read.regtab, again.regtab, reset.regtab) &&
                readsBackOver(read.tasttab, again.tasttab, reset.tasttab) &&
                readsBackOver(read.grptab[body], again.grptab[body], reset.grptab[body]) &&
                readsBackOver(read.ctutab[body], again.ctutab[body], reset.ctutab[body]) &&
                readsBackOver(read.regusc[body], again.regusc[body], reset.regusc[body]);
    // Only the file of organ body 1 hands its function rows on.
    if (body != 0)
        return same && read.funztab == again.funztab;
    for (int f = 0; same && f < kFunzRows; ++f)
        same = readsBack(read.funztab[f], again.funztab[f], [](std::size_t) { return kUnset; });
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::NumInput in;
    if (!fuzzing::takeNumInput(data, size, in))
        return 0;
    auto m = fuzzing::freshModel(in.version);
    RecordingPlatform p;
    if (parsenumfile(*m, p, in.body, in.file) != 0)
        return 0;
    // Every table the reader fills fits the file the writer makes.
    std::string written;
    if (numfileBytes(*m, in.body, written) != 0)
        __builtin_trap();
    const auto reset = fuzzing::freshModel(kCurrentVersionTag);
    auto again = fuzzing::freshModel(kCurrentVersionTag);
    if (parsenumfile(*again, p, in.body, written) != 0 || !sameTables(*m, *again, *reset, in.body))
        __builtin_trap();
    return 0;
}

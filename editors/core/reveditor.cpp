/*
 * Edits the reversibles row in a private copy of the functions table, so the model's table takes
 * the user's changes only in ok(). The constructor turns the stored stop numbers into name
 * entries, the gestures change only that list through the shared list commands, and ok() parses
 * the entries back into numbers.
 */
#include "editors/core/reveditor.h"

#include "model/editorkit.h"
#include "model/cells.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {
constexpr int kLastCell = 29; // the row's cells this window owns end here
}

ReversiblesEditor::ReversiblesEditor(Model &m) : m_(m)
{
    openSection(m_, NormReversibles);
    copyfunztab(m_.funztab, revfunz_);
    stops_ = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);

    auto &row = revfunz_[FxReversibles];
    lamps_ = switchFromCell(row[fx::Lamps]);
    // Only the leading run of stops that exist is shown, and counted.
    row[fx::Count] = 0;
    // Stops at the first bad cell: with 10 stops, cells 3, 7, 0, 5 list only stops 3 and 7.
    for (int j = 0; j < kMaxReversibles; ++j) {
        const Cell s = row[reversibles::StopFirst + j];
        if (s < 1 || s > stops_)
            break;
        list_.items.push_back(stopEntry(s));
        ++row[fx::Count];
    }
}

const std::string &ReversiblesEditor::stopEntry(int stop) const
{
    static const std::string none;
    return stop >= 1 && stop <= kMaxStops ? m_.regname[static_cast<std::size_t>(stop - 1)] : none;
}

std::string ReversiblesEditor::slotLine(int i) const { return m_.text("REVN") + printForm(i + 1); }

void ReversiblesEditor::clickStop(int stop)
{
    // Zero means no stop is chosen; clickRow then passes a null entry, so an armed insertion adds
    // nothing.
    chosen_ = stop >= 1 && stop <= stops_ ? stop : 0;
    cmd_.clickStop(list_);
}

void ReversiblesEditor::doubleClickStop(int stop)
{
    if (stop < 1 || stop > stops_)
        return;
    chosen_ = stop;
    cmd_.doubleClickStop(list_, stopEntry(stop), kMaxReversibles);
}

void ReversiblesEditor::clickRow(int row)
{
    cmd_.clickRow(list_, row, chosen_ > 0 ? &stopEntry(chosen_) : nullptr, kMaxReversibles);
}

void ReversiblesEditor::ok()
{
    auto &row = revfunz_[FxReversibles];
    // Clears the old stops first, so a shortened list leaves none behind; the end is exclusive,
    // hence the + 1.
    std::fill(row.begin() + reversibles::StopFirst, row.begin() + kLastCell + 1, kUnset);
    row[fx::Count] = 0;
    for (const std::string &item : list_.items) {
        const EntryStop e = entryStop(item);
        if (!e.counts || row[fx::Count] >= kMaxReversibles)
            break;
        // The count doubles as the next free offset, so stops are stored without gaps.
        row[reversibles::StopFirst + row[fx::Count]] = static_cast<Cell>(e.stop);
        ++row[fx::Count];
    }
    if (row[fx::Count] > 0)
        row[fx::Lamps] = switchToCell(lamps_);
    writeBackFunztab(m_, revfunz_);
    closeSection(m_, NormReversibles);
}

} // namespace marlune

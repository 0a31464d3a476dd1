/*
 * Fills the output-groups form from the current body's row, answers what each row and scroll bar
 * shows, and writes the form back on OK. loadOutputGroups comes first, because the later calls
 * rely on its body index and its copy of the row. Editing changes only the form, whose count and
 * page together decide which boxes and bars are usable. acceptOutputGroups compares the form with
 * the stored row, asks before combination lines are lost, and normalises the result.
 */
#include "combinations/core/outputgroups.h"

#include "model/cells.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr int kCopiedCells = kGrptabSize - 1; // the last spare word is left alone

// A count out of range becomes 0 and is not cut to the maximum: 33 gives 0, not 32.
int clampedCount(Cell c) { return c < 0 || c > kMaxGroups ? 0 : c; }

int validBody(const Model &m) { return std::clamp(m.corgsel, 0, kMaxBodies - 1); }

} // namespace

OutputGroupsForm loadOutputGroups(Model &m, Platform &p)
{
    // Runs before the row is copied, so the form starts from normalised values.
    normconfig(m, NormOutputGroups);
    OutputGroupsForm f;
    f.body = validBody(m);
    f.proportionalMode = m.sysmode == 2;
    const Grptab &row = m.grptab[f.body];
    std::copy_n(row.begin(), kCopiedCells, f.grpcopy.begin());
    f.grpcopy[kCopiedCells] = kUnset;
    if (f.grpcopy[grp::Count] > kMaxGroups)
        f.grpcopy[grp::Count] = 0;
    for (int i = 0; i < kGroupRows; ++i) {
        const int base = grprecBase(i + 1);
        const Cell outputs = f.grpcopy[base + grprec::Outputs];
        // A stored value the boxes cannot take (unset, or negative from a
        // damaged file) opens as "0".
        f.outputs[i] = outputs >= 0 && outputs <= kMaxGroupOutputs ? std::to_string(outputs) : "0";
        f.sp[i] = f.grpcopy[base + grprec::StripStops] == 1;
        // Outside the proportional mode the switch reads as off, and an accepted OK then stores 0
        // for the groups in use.
        f.gp[i] = f.proportionalMode && f.grpcopy[base + grprec::Proportional] == 1;
    }
    f.count = clampedCount(row[grp::Count]);
    f.page = 1;
    p.setBusy(false);
    return f;
}

GroupRowView groupRow(const Model &m, const OutputGroupsForm &f, int row)
{
    GroupRowView v;
    if (row < 0 || row >= kGroupRows)
        return v;
    v.inUse = row < f.count;
    v.name = v.inUse ? m.grpname[f.body][row] : std::string();
    v.caption = v.inUse ? v.name : nameSlotPrefix('g', row + 1);
    // The page limits only the outputs box. With 20 groups, row 17 has its name and switches on
    // page 1 too, but its box opens on page 2.
    const bool onPage = f.page == 2 ? row >= kGroupRowsPerColumn : row < kGroupRowsPerColumn;
    v.boxEnabled = v.inUse && onPage;
    v.gpVisible = f.proportionalMode;
    v.gpEnabled = f.proportionalMode && v.inUse;
    return v;
}

void setGroupCount(OutputGroupsForm &f, int count)
{
    // Lowering the count leaves the texts of the dropped rows alone, so raising it again brings
    // them back unless page 2 was shown in between.
    f.count = std::clamp(count, 0, kMaxGroups);
    showGroupPage(f, 1);
}

void showGroupPage(OutputGroupsForm &f, int page)
{
    if (page != 2) {
        f.page = 1;
        return;
    }
    f.page = 2;
    if (!secondPageAvailable(f))
        return;
    // With 20 groups this clears rows 20 to 31. The zeros reach the model only if the count is
    // raised over those rows before OK.
    for (int row = kGroupRowsPerColumn; row < kGroupRows; ++row)
        if (row >= f.count)
            f.outputs[row] = "0";
}

bool barEnabled(const OutputGroupsForm &f, int bar)
{
    if (bar < 0 || bar >= kGroupRowsPerColumn)
        return false;
    if (f.page == 2 && !secondPageAvailable(f))
        return false;
    return rowOfBar(f, bar) < f.count;
}

void typeOutputs(OutputGroupsForm &f, int row, std::string_view typed)
{
    // The row is not checked, so the caller must pass 0..31. The old text is still read for the
    // bar's value before the new one replaces it.
    auto &text = f.outputs[static_cast<std::size_t>(row)];
    text = typedPair(typed, outputsOfBox(text), kOutputsRule).text;
}

void leaveOutputs(OutputGroupsForm &f, int row)
{
    auto &text = f.outputs[static_cast<std::size_t>(row)];
    const int value = outputsOfBox(text);
    if (pairTextUnsettled(text, value))
        text = barPair(value, kOutputsRule).text;
}

int outputsOfBox(std::string_view text)
{
    return static_cast<int>(std::clamp<long long>(numericValue(text), 0, kMaxGroupOutputs));
}

int nextOutputsRow(const OutputGroupsForm &f, int row)
{
    // With 20 groups, row 15 on page 1 leads back to row 0, and row 19 on page 2 back to row 16.
    const int first = f.page == 2 ? kGroupRowsPerColumn : 0;
    const int next = row + 1;
    if (next >= kGroupRows || next >= f.count)
        return first;
    const bool onPage = f.page == 2 ? next >= kGroupRowsPerColumn : next < kGroupRowsPerColumn;
    return onPage ? next : first;
}

// Counts from the stored row, not from the form's copy. With 10, 5 and 7 lines in three groups, a
// count lowered to 1 gives 12; a count that is not lowered gives 0.
int linesOfRemovedGroups(const Model &m, const OutputGroupsForm &f)
{
    const Grptab &row = m.grptab[f.body];
    const int before = clampedCount(row[grp::Count]);
    int kept = 0, removed = 0;
    for (int g = 1; g <= before; ++g) {
        const int lines = std::max<int>(row[grprecBase(g) + grprec::Lines], 0);
        // Only the table's slots hold lines.
        const int slots = std::min(lines, kMaxLines - kept - removed);
        if (g <= f.count)
            kept += slots;
        else
            removed += slots;
    }
    return removed;
}

bool acceptOutputGroups(Model &m, Platform &p, OutputGroupsForm &f)
{
    // Everything up to the answer only reads, so a cancel leaves model and form untouched.
    const int removed = linesOfRemovedGroups(m, f);
    if (removed > 0) {
        const std::string text = m.text("msggrpdel") + printForm(removed) + "\n" + m.text("msggrpdel1");
        if (p.message(text, MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) != MsgResult::Ok)
            return false;
    }

    // The kept groups' lines come first in the body's table; the removed
    // groups' lines follow them and go, so that nothing counts them again.
    Grptab &row = m.grptab[f.body];
    int keptSlots = 0;
    for (int g = 1; g <= std::min(f.count, clampedCount(row[grp::Count])); ++g)
        keptSlots += std::max<int>(row[grprecBase(g) + grprec::Lines], 0);
    keptSlots = std::min(keptSlots, kMaxLines);
    Ctutab &lines = m.ctutab[f.body];
    std::fill(lines.begin() + lineBase(keptSlots + 1), lines.begin() + lineBase(keptSlots + removed + 1), kUnset);

    f.grpcopy[grp::Count] = static_cast<Cell>(f.count);
    for (int g = 1; g <= f.count; ++g) {
        const int i = g - 1, base = grprecBase(g);
        f.grpcopy[base + grprec::Outputs] = static_cast<Cell>(outputsOfBox(f.outputs[i]));
        f.grpcopy[base + grprec::StripStops] = f.sp[i] ? 1 : 0;
        f.grpcopy[base + grprec::Proportional] = f.proportionalMode && f.gp[i] ? 1 : 0;
    }
    // Compared before the copy, after which both would be equal. Deleted lines need no flag of
    // their own here, since they imply a lowered count and so a difference.
    if (!std::equal(f.grpcopy.begin(), f.grpcopy.begin() + kCopiedCells, row.begin()))
        m.modnum = kFlagTrue;
    std::copy_n(f.grpcopy.begin(), kCopiedCells, row.begin());
    normconfig(m, NormOutputGroups);
    return true;
}

} // namespace marlune

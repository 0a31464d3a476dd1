/*
 * Builds the table P report as plain text lines. tabpReportLines writes a starred title, the
 * legend and one row per stop, joining the fixed-width pieces the small helpers return. Whether
 * rows carry a P column is decided once, before the loop, so the stop rows agree on it. The model
 * is only read.
 */
#include "print/core/tabpreport.h"
#include "model/textform.h"

#include "model/cells.h"
#include "model/tableprow.h"
#include "print/core/linelayout.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr std::size_t kNameColumn = 14;
const std::string kLegendIndent(14, ' ');

bool validP(Cell p) { return p >= 1 && p <= 255; }

} // namespace

bool tablePNumbersUsed(const Model &m)
{
    const auto &row = m.funztab[FxTableP];
    return validP(row[tablep::pNumber(1)]) && validP(row[tablep::pNumber(2)]);
}

std::string pNumberColumn(Cell p)
{
    if (!validP(p))
        return "...";
    // Four dots in front leave at least three characters to keep: 7 becomes "....7" and then
    // "..7", while 123 keeps no dot.
    const std::string padded = "...." + plainForm(p);
    return padded.substr(padded.size() - 3);
}

std::string tablePName(const std::string &entry)
{
    if (entry.size() < kNameColumn)
        return entry + std::string(kNameColumn - entry.size(), ' ');
    // Twelve characters plus ". " make exactly 14. A 14-character name is cut too, so a blank
    // always separates the name from the row.
    return entry.substr(0, 12) + ". ";
}

std::string tablePRowText(const std::string &row)
{
    std::string s = row;
    std::replace(s.begin(), s.end(), kTablePSeparator, '|');
    // substr throws when its start lies past the end, so shorter rows return first.
    if (s.size() < static_cast<std::size_t>(kTablePLabelWidth))
        return s;
    return s.substr(static_cast<std::size_t>(kTablePLabelWidth));
}

std::vector<std::string> tabpReportLines(const Model &m, const TextLookup &text, const std::string &prndate)
{
    std::vector<std::string> lines;
    const bool pUsed = tablePNumbersUsed(m);

    // The fifth entry stays empty and becomes the blank line between legend and stops.
    std::array<std::string, 5> legend;
    legend[0] = kLegendIndent + text("PRNMENU50");
    legend[1] = kLegendIndent + text("PRNMENU51");
    legend[2] = kLegendIndent + text("PRNMENU52");
    legend[3] = kLegendIndent + text(m.tasttab[tast::Count] > 2 ? "PRNMENU53" : "PRNMENU54");
    const int width = static_cast<int>(legend[0].size());

    const std::string title = centretext(text("TABP") + "  " + displayPath(m.prjbase) + prndate, width);
    const std::string stars(static_cast<std::size_t>(width), '*');
    lines.push_back(tabcols3(2, stars, 0, "", 0, ""));
    lines.push_back(tabcols3(2, title, 0, "", 0, ""));
    lines.push_back(tabcols3(2, stars, 0, "", 0, ""));
    for (const std::string &l : legend)
        lines.push_back(l);

    // A negative stored count gives no stop rows, and one above kMaxStops is cut to it.
    const int stops = std::clamp<int>(m.regtab[reg::Count], 0, kMaxStops);
    for (int i = 0; i < stops; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        std::string row = tablePRowText(m.tabprows[idx]);
        if (pUsed)
            row += "|" + pNumberColumn(m.funztab[FxTableP][tablep::pNumber(i + 1)]);
        lines.push_back(tablePName(m.regname[idx]) + row);
    }
    appendFinalLine(lines, text);
    return lines;
}

} // namespace marlune

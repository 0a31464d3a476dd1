#pragma once
// The table P report: a title, the legend of the columns and one line per
// stop with its name, its table P row and, when the project uses P numbers,
// the stop's P number. Built as the lines of the preview, final line
// included; printing sends all but the final line behind kTablePMargin and
// forces no page break.

#include "model/project.h"
#include "print/core/reportdriver.h"

#include <string>
#include <vector>

namespace marlune {

// True when stops 1 and 2 both carry a P number from 1 to 255: only then
// does the report show the P column.
bool tablePNumbersUsed(const Model &m);

// The three characters of the P column: "..7", ".42", "123"; "..." for a
// number outside 1..255, as the table P editor shows a stop without one.
std::string pNumberColumn(Cell p);

// The stop's name in its 14-character column: filled with blanks, or cut to
// 12 characters and ". " when it would fill the column or more.
std::string tablePName(const std::string &entry);

// The row of one stop as printed: separators become "|" and the six-character
// stop label goes; a row shorter than its label is printed as it stands.
std::string tablePRowText(const std::string &row);

// Every line of the preview.
std::vector<std::string> tabpReportLines(const Model &m, const TextLookup &text, const std::string &prndate);

} // namespace marlune

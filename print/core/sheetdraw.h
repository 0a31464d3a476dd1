#pragma once
// Drawing one connection sheet or one label sheet on a surface, in twips
// from the top-left corner of the printable page. The geometry follows from
// the surface's font size and from the width it gives the text "88888".
//
// A sheet's rows carry the width of their block's texts in the block
// heading; the last width read (textw) lasts from row to row and from sheet
// to sheet. With no surface the drawer only follows the headings, so that a
// sheet drawn alone is laid out as it is in a run of every sheet.

#include "platform/core/drawing.h"
#include "print/core/sheettexts.h"

#include <string>

namespace marlune {

// The kinds of sheets: console inputs, outputs (console or organ body), the
// outputs of proportional output groups.
enum SheetKind : int { InputSheet = 0, OutputSheet = 1, GroupSheet = 2 };

// Rows of one column (connection) or one half label (labels).
constexpr int sheetRows(int kind) { return kind == OutputSheet ? 64 : 60; }

// Rounds to the nearest integer, halves to the even one.
double roundEven(double v);

// One connection sheet.
struct ConnSheet {
    const SheetPair *pair = nullptr;
    std::string sectionTitle;
    int kind = InputSheet;
    int sheetpos = 0;   // place in its section, from 0
    int connno = 1;     // connector number of the captions
    int sheetcount = 1; // running number in the run
    int total = 0;      // sheets found by the count
    bool numbering = true;
};

// 1 when the section's data ends on this sheet (or had ended before it).
int connSheetResult(const ConnSheet &sheet);
// True when the sheet draws nothing: its first entry is past the data.
bool connSheetEmpty(const ConnSheet &sheet);
// The sheet's title line.
std::string connSheetTitle(const ConnSheet &sheet);
// The connector caption of one box: 0 upper left, 1 upper right, 2 lower
// left, 3 lower right.
std::string connCaption(const ConnSheet &sheet, int box);
// Draws the sheet on the surface in its current font (the paper title in the
// paper font at 12 points, bold); nullptr only follows the headings. Nothing
// when the sheet is empty.
void paintConnSheet(DrawingSurface *surface, const ConnSheet &sheet, const SurfaceFont &paperFont, double &textw);

// One label sheet: two labels.
struct LabelSheet {
    const SheetPair *pair = nullptr;
    std::string sectionTitle;
    int kind = InputSheet;
    int sheetpos = 0; // counts labels: 0, 2, 4 ...
};

int labelSheetResult(const LabelSheet &sheet);
bool labelSheetEmpty(const LabelSheet &sheet);
// The label width.
double labelWidth(const LabelSheet &sheet);
void paintLabelSheet(DrawingSurface *surface, const LabelSheet &sheet, double &textw);

} // namespace marlune

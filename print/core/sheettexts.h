#pragma once
// The texts of the connection sheets and of the label sheets.
//
// One section of sheets (the console, the outputs of one organ body, or the
// proportional output groups of one organ body) is prepared as three pairs
// of lists indexed by input or output number 0..1024: the text written
// beside each number and, at the first number of every block of like
// numbers, a block heading. A heading is ten characters holding the width in
// twips of the block's widest text (right-aligned), then the heading's
// title. "-9999" in both lists marks every number above the last one in
// use; spare numbers below it are "-" rows under a heading of their own.
//
// Widths are measured through the injected TextMeasure in the paper font of
// the sheets, so the builders need no device.

#include "model/model.h"
#include "platform/core/drawing.h"
#include "print/core/reportdriver.h"

#include <array>
#include <string>
#include <string_view>

namespace marlune {

inline constexpr int kSheetEntries = 1025; // numbers 0..1024
inline const std::string kEndMark = "-9999";
inline constexpr int kHeadingWidthField = 10;

using SheetList = std::array<std::string, kSheetEntries>;

// The text and heading lists of one numbering series.
struct SheetPair {
    SheetList text;
    SheetList head;

    // True when number i is past the data: above 1024, or an end mark in
    // either list.
    bool ended(long i) const;
};

struct SheetLists {
    SheetPair in;  // console inputs
    SheetPair out; // console outputs, or the organ outputs of one organ body
    SheetPair gp;  // outputs of one organ body's proportional output groups
    // Set when a block's number lay outside 0..1024 (an address that was
    // never assigned, or more numbers than a series holds): those entries
    // were left out.
    bool outOfRange = false;
};

// The sections of a build.
enum SheetTextMode : int { ConsoleTexts = 0, BodyOutputTexts = 1, ProportionalTexts = 2 };

// The fonts of the sheets: on the window and on paper.
SurfaceFont connScreenFont();
SurfaceFont connPaperFont();
SurfaceFont labelScreenFont();
SurfaceFont labelPaperFont();

// The width of a heading as its ten-character field writes it: the shortest
// decimal form (up to 7 significant digits) of the single-precision value,
// with a leading blank, right-aligned in ten characters.
std::string headingWidthField(double width);
// The width a heading carries (the numeric value of its first ten characters).
double headingWidth(std::string_view heading);
// The title of a heading: what follows the width field ("" when none).
std::string_view headingTitle(std::string_view heading);

// The connection-sheet texts of one section; body is the organ body index,
// limited to ncorg - 1. Every entry of all six lists is written.
void buildconntext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                   const SurfaceFont &prnfont, int mode, int body, SheetLists &lists);

// The label-sheet texts of one section, likewise.
void buildlabeltext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                    const SurfaceFont &prnfont, int mode, int body, SheetLists &lists);

} // namespace marlune

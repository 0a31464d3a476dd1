#pragma once
// The texts of the connection sheets and of the label sheets.
//
// One section of sheets (the console, the outputs of one organ body, or the
// proportional output groups of one organ body) is prepared as three pairs
// of lists indexed by input or output number 0..1024: the text written
// beside each number and, at the first number of every block of like
// numbers, a block heading. A heading carries the width in twips of the
// block's widest text, on which the sheet aligns the block, and its title.
// "-9999" in the text list marks every number above the last one in use;
// spare numbers below it are "-" rows under a heading of their own.
//
// Widths are measured through the injected TextMeasure in the paper font of
// the sheets, so the builders need no device.

#include "model/model.h"
#include "platform/core/drawing.h"
#include "print/core/reportdriver.h"

#include <array>
#include <optional>
#include <string>

namespace marlune {

inline constexpr int kSheetEntries = 1025; // numbers 0..1024
inline const std::string kEndMark = "-9999";

using SheetList = std::array<std::string, kSheetEntries>;

// The heading of a block: the width of its widest text in the paper font, in
// twips, and the title written over it.
struct SheetHeading {
    double width = 0;
    std::string title;

    bool operator==(const SheetHeading &) const = default;
};

using SheetHeadings = std::array<std::optional<SheetHeading>, kSheetEntries>;

// The text and heading lists of one numbering series.
struct SheetPair {
    SheetList text;
    SheetHeadings head;

    // True when number i is past the data: outside 0..1024, or an end mark.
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

// The paper fonts of the sheets.
SurfaceFont connPaperFont();
SurfaceFont labelPaperFont();

// The connection-sheet texts of one section; body is the organ body index,
// limited to ncorg - 1. Every entry of all six lists is written.
void buildconntext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                   const SurfaceFont &prnfont, int mode, int body, SheetLists &lists);

// The label-sheet texts of one section, likewise.
void buildlabeltext(const Model &m, const TextLookup &text, const TextMeasure &measure,
                    const SurfaceFont &prnfont, int mode, int body, SheetLists &lists);

} // namespace marlune

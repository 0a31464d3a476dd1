#pragma once
// The rules of the table P window. Table P marks, for every stop, its part
// in the fixed combinations, the ripieni, the crescendo steps, the automatic
// pedal and the cancellers ("A", "E", or "." for none), and gives each stop
// its P number (1..255 or none), which refers to the stops of another
// project: the transcoding file, a number file of that project.
//
// The window shows the rows as a grid: one grid row per stop, one column per
// cell of the row text, the P number in the last column. Everything the user
// does stays in the TablePForm; the model (rows, P numbers, transcoding
// path, modified flags) changes only at an accepted OK.

#include "model/model.h"
#include "model/tableprow.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <vector>

namespace marlune {

inline constexpr int kTpColumns = 81;
inline constexpr int kTpCrescendoColumn = 43;
inline constexpr int kTpNumberColumn = 80;

// Keys the grid passes on besides characters (upper-cased by the caller).
inline constexpr int kTpKeyBackspace = 8;
inline constexpr int kTpKeyEnter = 13;

using TablePGridRow = std::array<std::string, kTpColumns>;

// OK's verdict on the grid.
enum TpResult : int {
    TpNoNumbers = 0,   // no stop has a P number
    TpValid = 1,       // every stop has its own P number
    TpDuplicates = -1, // repeated P numbers, accepted by the user
    TpStay = -2,       // the window stays open, nothing written
};

struct TablePForm {
    int stops = 0;       // grid rows 1..stops
    int crescendo = 0;   // crescendo steps, 0 when the crescendo is not in use
    int tpextra = 0;     // "A" values beyond the steps, at most 9
    bool numbersLocked = false; // single-cable mode: the P column takes no keys
    std::vector<TablePGridRow> cells; // grid rows 0..stops; row 0 and column 0 fixed
    std::array<Cell, kMaxStops> tpnums{};
    int tpcol = 0, tprow = 0;
    std::string label1;  // the transcoding path shown
    bool exitEnabled = true;
};

// Fills the form from the model: rows, names, P numbers and the stored
// transcoding path as a path of this machine.
TablePForm loadTableP(const Model &m, Platform &p);

// Grid geometry in twips and the header of a column: one character of each
// of the four header texts, one above the other, separated by "\r".
int tpColumnWidth(int column);
int tpRowHeight(int row);
std::string tpHeader(const Model &m, int column);

// What a screen reader says of a grid column: the function and which of
// its cells the column holds ("Fixed combination 2 MF", "Ripieno 5",
// "Automatic pedal, Keyboard 3", "Canceller 12", "Crescendo", "P number");
// "" for the narrow columns between the functions.
std::string tpColumnName(const Model &m, const TablePForm &f, int column);
// Of a cell: its stop, its column and what it holds
// ("Stop 12 Trompette, Fixed combination 1 PP: A").
std::string tpCellName(const Model &m, const TablePForm &f, int row, int column);

// Grid cells from rows (the model's, or those clear all builds).
void tpfillgrid(const Model &m, TablePForm &f, const TablePRows &rows);

// A double-click on a cell.
void tpCycle(TablePForm &f, int row, int column);
// A key typed in a cell: its character upper-cased, or kTpKeyEnter /
// kTpKeyBackspace.
void tpKey(TablePForm &f, int row, int column, int key);
// The grid's selection moved to another cell.
void tpSelect(TablePForm &f, int row, int column);

// Rows from the grid and the P-number check (with its questions and, when
// P numbers are in use, the transcoding file). Fills `rows` and f.tpnums.
TpResult tpcopyrows(const Model &m, Platform &p, TablePForm &f, TablePRows &rows);

// The transcoding file: "" when no stop has a P number; otherwise the
// chosen file, or the path already shown when the dialog is cancelled.
// False when the dialog was cancelled with no path to fall back on: then
// the label is left as it was.
bool picktransfile(const Model &m, Platform &p, TablePForm &f);

// What the transcoding label shows: the path, or, while none is chosen, a
// short text that says so and that a double-click chooses one (an empty
// framed box beside the help button read as a missing glyph).
std::string transcodingLabelText(const Model &m, const TablePForm &f);

// OK. True when the window closes (the model then holds the rows, the P
// numbers and the path); false leaves the model as it was.
bool acceptTableP(Model &m, Platform &p, TablePForm &f);

// Clear all: after the question, the grid shows rows rebuilt from the
// function counts. The model is untouched until OK.
void clearTableP(const Model &m, Platform &p, TablePForm &f);

} // namespace marlune

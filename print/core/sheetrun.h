#pragma once
// The runs of the connection-sheet and label-sheet drivers.
//
// A run prints every sheet, prints one sheet or counts the sheets. The
// sections follow one another (console inputs, console outputs, the outputs
// of each organ body unless the system is multi-cable, the proportional
// output groups of each organ body that has them); each is built into the
// sheet lists and cut into sheets of 120 or 128 numbers (connection sheets)
// or two labels (label sheets), at most 10 or 11 sheets a section. Every sheet takes a running number, also the one call of an empty
// section, so titles and totals match the count.
//
// Counting never draws: the sheets' ends follow from the lists alone. Only
// what is printed goes to paper; the paper is asked for when the first page
// is drawn, so a run that has nothing to print never starts a document.

#include "model/model.h"
#include "platform/core/drawing.h"
#include "print/core/reportdriver.h"
#include "print/core/sheetdraw.h"
#include "print/core/sheettexts.h"

#include <string>
#include <vector>

namespace marlune {

enum class SheetBook { Connection, Label };

// What a run does, and with which sheet (by its running number, from 1).
struct SheetRun {
    enum class Action { PrintEvery, PrintOne, Count };
    Action action = Action::Count;
    int sheet = 0; // the sheet printed alone

    bool operator==(const SheetRun &) const = default;
};

inline constexpr SheetRun kPrintEverySheet{SheetRun::Action::PrintEvery, 0};
inline constexpr SheetRun kCountSheets{SheetRun::Action::Count, 0};
constexpr SheetRun printOneSheet(int n) { return {SheetRun::Action::PrintOne, n}; }

// What a run reads besides the model.
struct SheetEnv {
    const Model &model;
    TextLookup text;
    TextMeasure measure; // widths in twips of a text in a font (paper font)
    std::string prndate; // "  (d/m/yy)"
    bool numbering = true; // connector numbers in the captions
};

// Where a run draws.
class SheetTargets {
public:
    virtual ~SheetTargets() = default;
    // The printed page; the first call starts the document (and may throw
    // PrintFailure).
    virtual DrawingSurface &paper() = 0;
};

// The print window's variables a run sets.
struct SheetRunVars {
    int &noprint;     // 1 while counting
    int &total;       // connsheets or labelsheets
    std::string &errtag;
};

struct SheetRunOutcome {
    enum Status {
        Done,
        NotThere,       // the wanted sheet is beyond the counted total: nothing done
        NothingToPrint, // the sheets to print belong to empty sections
    };
    Status status = Done;
    int sheetcount = 0;
    int pagesPrinted = 0;
    bool outOfRange = false;  // some entries lay outside 0..1024 and were left out
    // The run shows or prints sheets and left entries out: it warns, once
    // for the whole run. Count passes stay quiet.
    bool warnOutOfRange = false;
};

// One section of a book.
struct SheetSection {
    int kind = InputSheet;
    int mode = ConsoleTexts; // the build before its sheets (console: built once first)
    int body = 0;
    bool build = false;      // false: uses the console build
    bool proportional = false;
    std::string title;
    int atMost = 10;
};

// The sections of a book for a model, in order (the proportional ones only
// for organ bodies with proportional groups).
std::vector<SheetSection> sheetSections(SheetBook book, const Model &m, const TextLookup &text,
                                        const std::string &prndate);

// The paper font of a book.
SurfaceFont paperFontOf(SheetBook book);

SheetRunOutcome runSheets(SheetBook book, SheetRun run, const SheetEnv &env, SheetRunVars vars,
                          SheetTargets *targets);

} // namespace marlune

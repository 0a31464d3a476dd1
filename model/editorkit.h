#pragma once
// The rules every editor window shares, without any widget: the number box
// with its scroll bar, the switch check box, the working-copy pattern with
// its normaliser runs, the ESC flag, and the window title.
//
// The widgets in ui/common (EditorWindow, NumberPair, SwitchCheckBox) only
// show what these functions decide; a window's own rules build on them in
// its core object, where they are unit-tested.
//
// A window's life with the working-copy pattern:
//
//   // load
//   openSection(m, NormKeyboards);          // repair the section first
//   Tasttab copy = m.tasttab;                // then edit copies only
//   Funztab funz; copyfunztab(m.funztab, funz);
//   ...                                       // edits touch copy / funz
//   // OK
//   writeBack(m, copy, m.tasttab, 100);       // compares cells 0..99, writes all
//   writeBackFunztab(m, funz);                // raises modnum on a difference
//   closeSection(m, NormKeyboards);           // repair again after writing
//   // ESC or the close box: write nothing.

#include "model/model.h"
#include "model/textform.h"
#include "model/normconfig.h"
#include "model/tables.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace marlune {

// ---- number box and scroll bar ------------------------------------------

// The range of one pair. The scroll bar never leaves minimum..maximum.
struct PairRule {
    int minimum = 0;
    int maximum = 0;
    // What the box shows when the typed text reads as 0, is empty, is not a
    // number or is negative. Most boxes show "0"; a few show nothing.
    std::string zeroText = "0";
};

// What the box shows and what its scroll bar holds after a change of the
// box's text.
struct PairState {
    std::string text;
    int value = 0;
    bool operator==(const PairState &) const = default;
};

// The box's text was changed (typed, pasted or deleted) to `typed` while
// its scroll bar held `current`:
// - a value above the maximum shows the maximum;
// - 0, empty or non-numeric text shows rule.zeroText; so does a negative
//   number unless the range goes below 0 (a minus sign is refused, so the
//   bar never goes below its minimum); in a range that does, a value below
//   the minimum shows the minimum;
// - otherwise the bar takes the leading number rounded to the nearest whole
//   number (halves to even), kept inside minimum..maximum, and the box shows
//   that whole number only when the bar's value changed (or the number had
//   to be brought into range). A text the bar already stands for stays as
//   typed, so "2." keeps its point and the next digit gives 2.5, not 25.
// The caller puts the caret at the end of the text.
PairState typedPair(std::string_view typed, int current, const PairRule &rule);

// The scroll bar moved to `value`: the box shows it.
PairState barPair(int value, const PairRule &rule);

// True while the box shows the bar's value in a form other than its plain
// digits ("2.", "2.5", "07", "+2"): typing left it so mid-number. Leaving
// the box (the focus moves on, Return) then shows the bar's whole number.
// Leading blanks, which some boxes show before the digits, do not count.
bool pairTextUnsettled(std::string_view text, int value);

// The plain form of a number as the boxes show it ("8", "61", "-3").
std::string plainNumber(long long value);

// ---- switch check box ---------------------------------------------------

// The two language keys of a switch: the first shown while checked.
struct SwitchKeys {
    const char *on;
    const char *off;
};
inline constexpr SwitchKeys kUsedSwitch{"FUNZUS", "FUNZNO"};      // function used / not used
inline constexpr SwitchKeys kCommandSwitch{"COMPER", "COMMOM"};   // switch (1) / push button (0)
inline constexpr SwitchKeys kSelectorSwitch{"COMSLC", "COMMOM"};  // selector (1) / push button (0)
inline constexpr SwitchKeys kLampSwitch{"SEGNON", "SEGNOF"};      // lamps (1) / none (0)

// The key of the caption a switch shows in its state.
constexpr const char *switchCaptionKey(const SwitchKeys &keys, bool checked)
{
    return checked ? keys.on : keys.off;
}
// A stored switch cell is on exactly when it holds 1 (9999, 0, 2 ... are off).
constexpr bool switchFromCell(Cell stored) { return stored == 1; }
constexpr Cell switchToCell(bool checked) { return checked ? 1 : 0; }

// ---- working copies -----------------------------------------------------

// At load, before the copies are taken: repairs the window's section.
inline void openSection(Model &m, NormSection section) { normconfig(m, section); }
// After OK wrote the copies back: repairs the section again.
inline void closeSection(Model &m, NormSection section) { normconfig(m, section); }

// OK for one flat table: compares the first `compareCount` cells of the
// copy with the model's table, raising modnum when any differs, then writes
// the whole copy back. Returns true when they differed.
template <std::size_t N>
bool writeBack(Model &m, const std::array<Cell, N> &copy, std::array<Cell, N> &table, int compareCount)
{
    const std::size_t n = compareCount < 0 ? 0 : std::min<std::size_t>(N, static_cast<std::size_t>(compareCount));
    const bool changed = !std::equal(copy.begin(), copy.begin() + n, table.begin());
    if (changed)
        m.modnum = kFlagTrue;
    table = copy;
    return changed;
}

// OK for the functions table: compares every row (parameters 0..300),
// raising modnum on a difference, then writes parameters 0..299 of every
// row back (parameter 300 becomes 9999). Returns true when they differed.
bool writeBackFunztab(Model &m, const Funztab &copy);

// ---- ESC flag -----------------------------------------------------------
// Only the windows that clean up or ask when they close (stops,
// combination lines, line editor) use escflag; all other windows' ESC just
// closes without writing.

// ESC of such a window: mark it, then close the window.
inline void escPressed(Model &m) { m.escflag = kFlagTrue; }
// In such a window's close handler: true when its clean-up and questions
// are due (the close box was used, or ESC marked the close). OK closes
// with escflag 0, so nothing is asked then.
inline bool closeCleanupDue(const Model &m, bool closeBox) { return closeBox || m.escflag == kFlagTrue; }
// At the end of the close handler, whatever it decided.
inline void closeHandled(Model &m) { m.escflag = 0; }

// ---- title --------------------------------------------------------------

// " Tavon - Marlune V2.2 - ", the title text, " - ", then for a window that
// works on one organ body in a project of two or more bodies the text of
// CORG with the body number and " - ", else a blank, then the project file
// name, kept as the file system's bytes.
NamedText editorTitle(const Model &m, std::string_view titleText, bool perBody);

} // namespace marlune

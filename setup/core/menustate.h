#pragma once
// Which menus and items of the main window are usable, and which buttons of
// its picture strip follow from them. The window does not enable things at
// the moment they change: its 200 ms timer recomputes everything from the
// model on every tick. An item that a tick does not decide keeps the state
// an earlier tick gave it, so the states live between ticks in MenuStates.

#include "files/filecommands.h"
#include "model/model.h"
#include "setup/core/windowcode.h"

#include <array>
#include <string_view>

namespace marlune {

// Every menu and item whose state the timer decides.
enum class MenuItem : int {
    // top menus mprin(0..5)
    FileMenu,
    ProfileMenu,
    ConfigMenu,
    FunctionsMenu,
    TablePMenu,
    OptionsMenu,
    // File: mpfile(0..3), mpfile(5)
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    // Configuration: mpprof(1), mpprof(3)
    ProjectStructure,
    ProjectProfile,
    // Functions
    Keyboards,       // manual
    Stops,           // registr
    GroupsSubmenu,   // tasgru
    AuxFunctions,    // funzaux
    Adjustable,      // aggiust
    Reversibles,     // reversib
    Expressions,     // espress
    OutputGroups,    // gruusc (in tasgru)
    CombinationLines, // comtgu (in tasgru)
    // Options
    Reopen,       // mpind
    FullScreen,   // mpamps
    Language,     // mplingsel
    GlobalTest,   // mptestglob
    Transmission, // mptxd
    Print,        // mpstio
    Count
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::Count);

struct MenuStates {
    // Every item starts enabled, as designed, until a tick says otherwise.
    std::array<bool, kMenuItemCount> enabled;
    MenuStates() { enabled.fill(true); }
    bool operator[](MenuItem i) const { return enabled[static_cast<int>(i)]; }
    bool &operator[](MenuItem i) { return enabled[static_cast<int>(i)]; }
};

// One tick's decision. startupPicture: the start-up picture still covers
// the window. Sets linglock once the project's files have been named.
// The two states the rules leave open for organ body 1 (Output groups with
// stops but neither keyboards nor output groups, and the Table P menu while
// there are no stops) are decided as disabled.
void updatemenus(Model &m, bool startupPicture, MenuStates &s);

// ---- picture strip ------------------------------------------------------

inline constexpr int kStripButtons = 16;

// The strip's buttons, named by what they run; the value is n of the
// button's picture Image<n>. None: no button.
enum class StripId : int {
    None = 0,
    New = 1,
    Open = 2,
    Save = 3,
    Keyboards = 4,
    Stops = 5,
    OutputGroups = 6,
    CombinationLines = 7,
    AuxiliaryFunctions = 8,
    AdjustableCombinations = 9,
    Reversibles = 10,
    Expressions = 11,
    TableP = 12,
    Transmission = 13,
    Print = 14,
    Exit = 15,
    Language = 16,
};
// Index of a button in setstrip's answer.
constexpr int stripIndex(StripId id) { return static_cast<int>(id) - 1; }

// What a strip button runs when it is released: a file command or the
// window of a code.
struct StripCommand {
    bool file = false;
    FileCommand fileCommand = FileNew;
    WindowCode window = WindowCode::Keyboards;
};
constexpr StripCommand fileStripCommand(FileCommand c) { return {true, c, WindowCode::Keyboards}; }
constexpr StripCommand windowStripCommand(WindowCode c) { return {false, FileNew, c}; }

struct StripButton {
    StripId id;
    int left;               // twips from the strip's left edge
    const char *tooltipKey; // language key of its tooltip
    StripCommand command;
    // Menu entries that must all be enabled; empty for Exit and Language.
    std::array<MenuItem, 3> needs;
    int needCount;
};

// The sixteen buttons, left to right as they stand in the strip.
const std::array<StripButton, kStripButtons> &stripButtons();
// The button of an id, or nullptr for None.
const StripButton *stripButton(StripId id);

// Usability of each button, indexed by stripIndex. Reads the menu
// states as they stand after the tick. The language button is never usable
// again once the project's files have been named (linglock); Exit always is.
std::array<bool, kStripButtons> setstrip(Model &m, const MenuStates &s);

// ---- tooltip delay ------------------------------------------------------

struct TipState {
    StripId tipbutton = StripId::None; // button last reported under the mouse
    int tippending = 0; // 1 while a tooltip waits or is shown
    int tiptick = 0;    // ticks counted while pending, at most 10
};
// One tick of the 200 ms timer; true when the tooltip box must be shown.
bool tipDelayTick(TipState &t);

// ---- start-up wipe ------------------------------------------------------

// The wipe for a requested one: the animation only when the installation
// was calibrated (its 9600-baud pacing count) on a machine fast enough for it.
WipeMode wipeMode(WipeMode requested, const ProgramSettings &s);

} // namespace marlune

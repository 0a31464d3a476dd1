#pragma once
// The adjustable-combinations editor: general combinations (pistons, memory
// levels, passwords, magnet time, advance, memory size) and the particular
// piston groups with their stop lists, over a working copy of funztab.
//
// The window only shows this state: after every gesture it calls the
// matching operation and redraws from the fields below. Nothing reaches the
// model before ok() accepts.

#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr int kPistonGroups = 8;
inline constexpr int kMaxGroupStops = 220;  // all groups together
inline constexpr int kMaxGroupStopNumber = 253; // the header keeps the lowest stop in one byte

// What a typed text becomes in one of the window's special boxes.
struct BoxText {
    std::string text;
    int value = 0;
    bool blank = false; // the own-levels box shows a lone blank for "no value"
};

// Magnet time, -4..10: a lone "-" is the start of a negative number and
// stays as typed (value 0).
BoxText magnetTimeText(std::string_view typed);
// Own levels, 1..16: only the last two characters count; 0 or no number
// shows a single blank and puts the bar at 1.
BoxText ownLevelsText(std::string_view typed);
// Passwords, 0..50: a value above 0 is shown with a leading blank.
BoxText passwordsText(std::string_view typed);

// The header word of a piston group: low byte its stop count, high byte its
// lowest stop, kept as a signed 16-bit cell.
Cell packGroupHeader(int count, int lowest);
void unpackGroupHeader(Cell header, int &count, int &lowest);

// The groups stored in row 6 of a functions table, as lists of stop
// numbers. A group whose stored stops are not all stops of the console
// (1..stopCount) opens empty; repeated stops are kept.
std::array<std::vector<int>, kPistonGroups> unpackPistonGroups(const Funztab &t, int stopCount);

enum class GroupRefusal { None, TooMany, StopTooHigh, EmptyGroup };

struct GroupPacking {
    GroupRefusal refusal = GroupRefusal::None;
    int badStop = 0;        // with StopTooHigh: the stop that cannot be stored
    int repeatedStop = 0;   // first stop found twice, 0 none
    std::array<int, kPistonGroups> count{};
    std::array<int, kPistonGroups> lowest{};
};

// Writes the stops of the first `groups` lists into t(6, 30..284) (9999
// after the last) and reports what OK must refuse or ask.
GroupPacking packPistonGroups(Funztab &t, const std::array<std::vector<int>, kPistonGroups> &lists,
                              int groups);

class AdjCombEditor {
public:
    explicit AdjCombEditor(Model &m);

    // ---- the values the pairs, options and check boxes show ----
    int pistons = 0;          // general pistons 0..16
    int levels = 0;           // memory levels 0..levelsMax
    int levelsMax = 0;
    int passwords = 0;        // 0..50
    int magnet = 0;           // -4..10
    int perGroup = 0;         // pistons per group 0..8
    int groups = 0;           // piston groups 0..8
    int ownLevels = 1;        // 1..16
    bool advanceByLines = false;
    bool extended = false;
    bool ownChecked = false;  // Check1
    bool selector = false;    // Check2
    bool lamps = false;       // Check3
    int selected = -1;        // selected piston group, -1 none
    bool insertArmed = false;
    std::array<std::vector<int>, kPistonGroups> lists; // stop numbers of each group

    // ---- what the level computation shows ----
    int agglevels = 999;
    std::string levelsCaption;  // AGGLIV - ( n )
    std::string ownCaption;     // Check1's caption

    // ---- enabling ----
    bool frameEnabled = true;   // false for automatic/manual stop control
    bool levelsEnabled = false, magnetEnabled = false, advanceEnabled = false;
    bool perGroupEnabled = false, groupsEnabled = false;
    bool listsEnabled = false;  // the stop list, the group lists, cmdcant, all, fill, help
    bool insEnabled = false, canEnabled = false;
    std::array<bool, kPistonGroups> groupOptionEnabled{};
    bool ownEnabled = false;
    bool ownCompanionsVisible = false;

    // The console's stops (1..stopCount()) as the stop list shows them.
    int stopCount() const { return stopCount_; }
    const std::string &stopEntry(int stop) const; // the regname entry

    // ---- gestures ----
    void setPistons(int v);
    void setLevels(int v);
    void setPasswords(int v, bool recompute = true);
    void setMagnet(int v);
    void setPerGroup(int v);
    void setGroups(int v);
    void setOwnLevels(int v);
    void setExtended(bool on);
    void setAdvanceByLines(bool on) { advanceByLines = on; }
    void setOwnChecked(bool on);
    void setSelector(bool on) { selector = on; }
    void setLamps(bool on) { lamps = on; }
    void selectGroup(int g);

    // List editing on the selected group; stop is 1..stopCount(), row an
    // index into the selected group's list.
    void clickStop();
    void doubleClickStop(int stop);
    void armInsert();
    void clickGroupRow(int row, int stop);
    void removeRow(int row);
    void clearGroup(Platform &p);
    void allStops();
    void fillRange(Platform &p);


    // Validates, asks about repeats, writes back and normalises. False keeps
    // the window open with nothing written.
    bool ok(Platform &p);

private:
    bool groupActive() const { return selected >= 0 && selected < groups && stopCount_ > 0; }
    void generalEnabling();
    void particularEnabling();
    void computeLevels();

    Model &m_;
    Funztab copy_{};
    int stopCount_ = 0;
    int controlKind_ = 0;
};

} // namespace marlune

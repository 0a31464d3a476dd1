#pragma once
// The adjustable-combinations editor: general combinations (pistons, memory
// levels, passwords, magnet time, advance, memory size) and the particular
// piston groups with their stop lists, over a working copy of funztab.
//
// The window only shows this state: after every gesture it calls the
// matching operation and redraws from the fields below. Nothing reaches the
// model before ok() accepts.

#include "model/editorkit.h"
#include "model/inuse.h"
#include "model/limits.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr int kPistonGroups = kMaxParticularGroups;
inline constexpr int kMaxGroupStops = 220;  // all groups together
inline constexpr int kMaxGroupStopNumber = 253; // the header keeps the lowest stop in one byte

// The number boxes of the window, each with its scroll bar.
enum class AdjField { Pistons, Levels, Passwords, Magnet, PerGroup, Groups, OwnLevels };
inline constexpr int kAdjFields = 7;

// The fixed ranges; the levels' maximum is the capacity computed last
// (AdjCombEditor::rule).
inline const PairRule kPistonsRule{0, kMaxPistons};
inline const PairRule kPasswordsRule{0, kMaxPasswords};
inline const PairRule kMagnetRule{kMinMagnetTime, kMaxMagnetTime};
inline const PairRule kPerGroupRule{0, kMaxPistonsPerGroup};
inline const PairRule kGroupsRule{0, kMaxParticularGroups};
inline const PairRule kOwnLevelsRule{1, kMaxOwnLevels, " "};

// What a typed text becomes in one of the special boxes, the bar standing
// at `current`; otherwise the shared pair rule (model/editorkit.h).
// Magnet time: a text ending in "-" shows "-" alone, the start of a
// negative number (value 0).
PairState magnetTimeText(std::string_view typed, int current);
// Own levels: only the last two characters count; 0 or no number shows a
// single blank and puts the bar at 1.
PairState ownLevelsText(std::string_view typed, int current);
// Passwords: a whole number above 0 is shown after a blank (" 12").
PairState passwordsText(std::string_view typed, int current);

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
    int agglevels = kMaxMemoryLevels;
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

    // ---- the number boxes ----
    // A box and its scroll bar take one path: typing gives the box's text
    // by the field's rule and then changes the value exactly as the bar
    // would, so a typed field ends where its bar would have put it.
    PairRule rule(AdjField f) const;
    int value(AdjField f) const;
    // What the box shows: the text being typed while the value is the one
    // it gave, else the value in the box's settled form.
    std::string text(AdjField f) const;
    void setField(AdjField f, int v);               // the bar moved
    void typeField(AdjField f, std::string_view t); // the box was typed into
    void leaveField(AdjField f);                    // the focus left the box

    // ---- gestures ----
    void setPistons(int v);
    void setLevels(int v);
    void setPasswords(int v);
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
    // An arrow key brought the focus to row `row` of the group's list: it
    // chooses the row as a click does, but never inserts; an armed
    // insertion waits for Return or Space (clickGroupRow).
    void pointAtGroupRow(int row);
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
    std::string settledText(AdjField f) const;

    // The box being typed into, what it shows and the value that gave.
    struct Typing {
        AdjField field;
        std::string text;
        int value;
    };
    std::optional<Typing> typing_;

    Model &m_;
    Funztab copy_{};
    int stopCount_ = 0;
    int controlKind_ = 0;
};

} // namespace marlune

#pragma once
// The rules of the output-groups window: how many output groups the current
// organ body has, and per group its number of outputs and its two switches
// (SP: generated coupler lines keep only the coupler stop; GP: a
// proportional output group, offered in the proportional system mode only).
// The window keeps what the user edits in an OutputGroupsForm and asks these
// routines what to show; the model changes only at an accepted OK.

#include "model/editorkit.h"
#include "model/limits.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <string_view>

namespace marlune {

inline constexpr int kGroupRows = kMaxGroups;  // 32 rows in two columns
inline constexpr int kGroupRowsPerColumn = 16; // one scroll bar per row of a column

struct OutputGroupsForm {
    int body = 0;
    bool proportionalMode = false; // system mode 2: the GP column is shown
    // Elements 0..255 of the body's row as the window found it; the records
    // of groups above the count go back unchanged.
    Grptab grpcopy{};
    int count = 0; // the group-count pair
    std::array<std::string, kGroupRows> outputs{}; // the outputs boxes
    std::array<bool, kGroupRows> sp{}, gp{};
    int page = 1; // 1: the scroll bars serve groups 1..16, 2: groups 17..32
};

// What one row of the window shows.
struct GroupRowView {
    std::string name;      // the group's name entry; "" above the count
    std::string caption;   // what a screen reader calls the row: the name entry, above the count its slot ("g4")
    bool inUse = false;    // the group is within the count: name and SP usable
    bool boxEnabled = false;
    bool gpVisible = false;
    bool gpEnabled = false;
};

// Runs the normaliser for the output groups and fills the form from the
// current organ body. The caller has set the busy pointer; this sets it back.
OutputGroupsForm loadOutputGroups(Model &m, Platform &p);

GroupRowView groupRow(const Model &m, const OutputGroupsForm &f, int row);

// The group-count pair moved: the rows follow and page 1 is shown.
void setGroupCount(OutputGroupsForm &f, int count);
// Page 2 is reachable only with more than 16 groups.
inline bool secondPageAvailable(const OutputGroupsForm &f) { return f.count > kGroupRowsPerColumn; }
// Chooses the page the scroll bars serve. On page 2 the rows of groups at or
// above the count are set to "0", as their scroll bars go to 0.
void showGroupPage(OutputGroupsForm &f, int page);
// The row that scroll bar `bar` (0..15) serves on the page shown.
inline int rowOfBar(const OutputGroupsForm &f, int bar) { return f.page == 2 ? bar + kGroupRowsPerColumn : bar; }
// Whether scroll bar `bar` is usable on the page shown.
bool barEnabled(const OutputGroupsForm &f, int bar);

// The number boxes of the window with their scroll bars.
inline const PairRule kGroupCountRule{0, kMaxGroups};
inline const PairRule kOutputsRule{0, kMaxGroupOutputs};

// Row `row`'s outputs box was typed into: its text by the pair rule, with
// the row's scroll bar standing at the value the box stood for before.
void typeOutputs(OutputGroupsForm &f, int row, std::string_view typed);
// The focus left row `row`'s box: a number typed only part-way ("2.")
// shows the whole number its scroll bar took.
void leaveOutputs(OutputGroupsForm &f, int row);

// What an outputs box stands for at OK: its number, kept within 0..127 (a
// negative number counts as 0).
int outputsOfBox(std::string_view text);

// The row that Enter in row `row`'s box moves to: the next group's box, or
// the first box of the page after the last group or before a disabled box.
int nextOutputsRow(const OutputGroupsForm &f, int row);

// The combination lines that an OK would delete with the groups it removes.
int linesOfRemovedGroups(const Model &m, const OutputGroupsForm &f);

// OK. When it lowers the group count below groups that have combination
// lines, asks first (Cancel: false, the window stays open and nothing is
// written); then writes the body's row, raising modnum on a difference,
// deletes the lines of the removed groups and runs the normaliser. True
// when the window may close.
bool acceptOutputGroups(Model &m, Platform &p, OutputGroupsForm &f);

// The hint keys and captions the window shows.
inline const char *pageLabelKey(const OutputGroupsForm &f) { return f.page == 2 ? "GRPRIGHT" : "GRPLEFT"; }

} // namespace marlune

#pragma once
// The stop lists of the stops and reversibles windows. On the left the
// names of the console's stops; on the right a list of stop-name entries
// with an upper bound, filled by the user:
//
//   - a click on a stop chooses it and offers Insert (when the right list
//     has entries);
//   - a double-click on a stop appends it; a list that is already full
//     loses its first entry, so a full list rotates;
//   - Insert, then a click on a row, puts the chosen stop before that row;
//     entries pushed beyond the bound fall off the end;
//   - a plain click on a row chooses it and offers Remove;
//   - the arrow keys on the right list choose a row as a click does, but
//     while Insert waits for its row they only point at the row the stop
//     will go before: Return or Space (the click) then inserts there, so
//     that walking down the list does not insert at the first step;
//   - Clear all asks first.
//
// The entries are the `regname` entries in full, so what the lists show is
// what OK reads back: the stop number of an entry stands between its
// leading "r" and its first blank (entryStop).
//
//   EntryList right;
//   ListCommands cmd;
//   cmd.clickStop(right);                          // on the left
//   cmd.doubleClickStop(right, m.regname[4], 16);  // appends stop 5
//   cmd.clickStop(right);
//   cmd.armInsert();
//   cmd.clickRow(right, 0, &m.regname[2], 16);     // stop 3 before row 0

#include "model/model.h"
#include "platform/core/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// What an entry of a stop list names. `counts` is false when the entry
// does not begin with "r" or holds no blank; such an entry names no stop.
struct EntryStop {
    bool counts = false;
    int stop = 0;
    bool operator==(const EntryStop &) const = default;
};
EntryStop entryStop(std::string_view entry);

// A list of stop-name entries, its chosen row and the row the keys stand
// on. After an insertion no row is chosen (Remove is not offered), but the
// keys stand on the entry just inserted, so that a user working the list by
// keys sees where they are and goes on from there.
struct EntryList {
    std::vector<std::string> items;
    int selected = -1; // -1: no row chosen
    int current = -1;  // the keys' row when none is chosen; -1: none

    int size() const { return static_cast<int>(items.size()); }
};

// The Insert and Remove commands beside one or more right-hand lists, and
// the gestures that change the list shown.
class ListCommands {
public:
    bool insEnabled() const { return ins_; }
    bool canEnabled() const { return can_; }
    bool insertArmed() const { return armed_; }

    // A click on a stop of the left list.
    void clickStop(EntryList &right);
    // A double-click on a stop with the given entry; `limit` is the most
    // entries the list keeps.
    void doubleClickStop(EntryList &right, const std::string &entry, int limit);
    // Insert pressed: the next click on a row inserts.
    void armInsert();
    // A click on `row` of the right list. When an insertion is armed,
    // `entry` (nullptr when no stop is chosen on the left: nothing is
    // inserted) goes before the row and the list is cut back to `limit`;
    // otherwise the row is chosen and Remove offered.
    void clickRow(EntryList &right, int row, const std::string *entry, int limit);
    // The arrow keys brought the right list to `row`.
    void pointAtRow(EntryList &right, int row);
    // Remove: the chosen row leaves the list (none chosen: nothing leaves).
    void removeChosen(EntryList &right);
    // Clear all: asks with msgannull (OK, Cancel); OK empties the list. The
    // stops window asks only when the list has entries (askWhenEmpty false),
    // the reversibles window always.
    void clearAll(EntryList &right, const Model &m, Platform &p, bool askWhenEmpty);

private:
    bool ins_ = false;
    bool can_ = false;
    bool armed_ = false;
};

} // namespace marlune

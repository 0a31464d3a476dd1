#pragma once
// A list box showing what an editor decided: the rows it should hold and
// the row chosen. Both are set from the program, so the window's handlers
// of the user's clicks do not run; the rows are replaced only when they
// differ, so the list keeps its place while the user works in it.
//
//   showRows(list, editor.entries());   // the editor's entries, single-byte text
//   chooseRow(list, editor.chosen());   // -1: no row chosen
//   reactToKeys(list, [](int row) { /* as a click */ }, [](int row) { /* as a double-click */ });

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace marlune {

void showRows(QListWidget *list, const std::vector<std::string> &rows);
// Selects `row`, or none when it is not a row of the list.
void chooseRow(QListWidget *list, int row);
// The same for a list worked by keys: with no row chosen, the keys' row
// (after an insertion, the entry inserted) still shows the focus mark, so
// the user sees where the next arrow goes on from, without choosing it.
void chooseRow(QListWidget *list, int row, int keysRow);

// The keys of a list do what the mouse does, so that a list is worked
// without a mouse: an arrow, Page Up/Down, Home or End that brings the
// focus to another row calls `moved` with that row, as a click on it would;
// Return, Enter or Space calls `picked` with the row that has the focus, as
// a double-click on it would. The focus entering the list calls nothing:
// merely passing through a list never changes what it holds.
void reactToKeys(QListWidget *list, std::function<void(int row)> moved, std::function<void(int row)> picked);
// A list to pick from by mouse and keys alike: a click or an arrow calls
// `choose`, a double-click, Return or Space calls `act`, each with the row.
void pickFromRows(QListWidget *list, std::function<void(int row)> choose, std::function<void(int row)> act);

} // namespace marlune

#pragma once
// A list box showing what an editor decided: the rows it should hold and
// the row chosen. Both are set from the program, so the window's handlers
// of the user's clicks do not run; the rows are replaced only when they
// differ, so the list keeps its place while the user works in it.
//
//   showRows(list, editor.entries());   // the editor's entries, single-byte text
//   chooseRow(list, editor.chosen());   // -1: no row chosen

#include <string>
#include <vector>

class QListWidget;

namespace marlune {

void showRows(QListWidget *list, const std::vector<std::string> &rows);
// Selects `row`, or none when it is not a row of the list.
void chooseRow(QListWidget *list, int row);

} // namespace marlune

#pragma once
// The main window's three address lists: the rows they show, the detail view
// a click opens, and moving one kind to another place in an order. Pure logic
// over the model; the window only draws rows and turns mouse gestures into
// row numbers.

#include "model/model.h"
#include "model/orderlists.h"

#include <string>
#include <vector>

namespace marlune {

inline constexpr int kConsoleListRows = 22;  // rows of the input and console output lists
inline constexpr int kOrganListRows = 6;     // rows of the organ output list

enum class OrderList { Inputs, ConsoleOutputs, OrganOutputs };

// One shown row: the name text (marker, the entry's text, a blank and 40
// dots; "" for an empty entry) and the first and last address ("" when none).
struct ListRow {
    std::string name;
    std::string first;
    std::string last;
};

// The rows a list shows: 22 for the input and console output lists, 6 for
// the organ output list. ranges are those the matching assignment returned,
// indexed like the list's order (ingrlist, usclistcons, usclistcorg).
std::vector<ListRow> listRows(const Model &m, OrderList list, const RowRanges &ranges);

// The address-detail view a click on a row opens: 0 keyboards (the keyboard
// keys row of the input list while the keyboards are contact keyboards), 1
// ordinary output groups, 2 proportional output groups (their rows in the
// organ list); -1 for every other row.
int detailView(const Model &m, OrderList list, int row);

// Moves the kind shown on row `from` of a list so that it lands directly
// before the kind shown on row `to`, or after the last shown kind when `to`
// is an empty row, then rebuilds ingrlist (input list) or usclist (both
// output lists): the shown kinds in their new order, then every other entry
// of the order in its previous order. Raises modprf. Returns false and
// changes nothing when the drop does not move anything: `from` equal to
// `to`, a row outside the list, an empty row or a row whose name is too
// short to be picked up (the "-" of a hidden kind). The caller then runs
// refreshlists 0.
bool moveKind(Model &m, OrderList list, int from, int to);

} // namespace marlune

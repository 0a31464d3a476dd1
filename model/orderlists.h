#pragma once
// The project's orders of input and output kinds as the main window shows
// them: recognising the kind of an order entry, dividing the output order
// into its console and organ parts, the rows of the three address lists, and
// moving one kind to another place in an order. Pure logic over the model;
// the window only draws rows and turns mouse gestures into row numbers.

#include "model/model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr int kConsoleListRows = 22;  // rows of the input and console output lists
inline constexpr int kOrganListRows = 6;     // rows of the organ output list

inline constexpr int kInputReserveKind = 14;  // INPOR14
inline constexpr int kOutputReserveKind = 16; // OUTOR16

// The organ output kinds, numbered per organ body.
inline constexpr int kOrganGroupsKind = 1;        // OUTOR01
inline constexpr int kOrganStopsKind = 2;         // OUTOR02
inline constexpr int kOrganExpressionsKind = 12;  // OUTOR12
inline constexpr int kOrganProportionalKind = 15; // OUTOR15
inline constexpr int kCombinationStopsKind = 9;   // OUTOR09

constexpr bool isOrganKind(int kind)
{
    return kind == kOrganGroupsKind || kind == kOrganStopsKind || kind == kOrganExpressionsKind ||
           kind == kOrganProportionalKind;
}

// First and last address a list entry received; given is false when its
// kind got no addresses (an empty address row).
struct RowRange {
    bool given = false;
    int first = 0;
    int last = 0;
};
using RowRanges = std::array<RowRange, kOrderEntries>;

// The display texts of the 24 input or the 24 output kinds, index 1..24.
// The memory-selector kinds read "-" outside the service mode.
struct KindTexts {
    bool output = false;
    std::array<std::string, 25> text{};
};
KindTexts inputKindTexts(const Model &m);
KindTexts outputKindTexts(const Model &m);

// What one order entry stands for. kind 0: no kind (empty or unknown text).
// A reserve entry (it begins with the reserve kind's text) has the reserve
// kind and its count n read from the characters after that text, clamped to
// 0..32767.
struct OrderEntry {
    int kind = 0;
    int reserve = 0;
};
OrderEntry classifyEntry(const KindTexts &kinds, std::string_view entry);

// True when usclist entry i belongs to the organ part: an organ kind, or a
// reserve directly followed by an organ kind.
bool isOrganEntry(const KindTexts &outputs, const std::array<std::string, 49> &usclist, int i);

// Positions in usclist (0..47) of the console part and of the organ part, in
// list order. Empty entries go to the console part.
struct OutputSplit {
    std::vector<int> console;
    std::vector<int> organ;
};
OutputSplit splitPositions(const Model &m);

// Empties both parts, then fills m.usclistcons and m.usclistcorg from usclist.
void splitOutputOrder(Model &m);

// ---- the three address lists -------------------------------------------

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

#include "setup/core/addresslists.h"
#include "model/cells.h"
#include "model/inuse.h"

#include <algorithm>

namespace marlune {

namespace {

const char *const kDots = " ........................................";

// Contact keyboards whose keys have addresses worth a detail view.
bool keyboardKeysDetailed(const Model &m)
{
    return keyboardsInUse(m.tasttab) && !proportionalKeyboards(m.tasttab);
}

int rowCount(OrderList list) { return list == OrderList::OrganOutputs ? kOrganListRows : kConsoleListRows; }

const std::array<std::string, 49> &shownOrder(const Model &m, OrderList list)
{
    switch (list) {
    case OrderList::Inputs:
        return m.ingrlist;
    case OrderList::ConsoleOutputs:
        return m.usclistcons;
    case OrderList::OrganOutputs:
        break;
    }
    return m.usclistcorg;
}

std::string rowName(const Model &m, OrderList list, const KindTexts &kinds, const std::string &entry)
{
    if (entry.empty())
        return {};
    const int kind = classifyEntry(kinds, entry).kind;
    bool marked = false;
    std::string label = entry;
    switch (list) {
    case OrderList::Inputs:
        marked = kind == inkind::KeyboardKeys && keyboardKeysDetailed(m);
        break;
    case OrderList::ConsoleOutputs:
        // With push-button stops the combination-action outputs are better
        // known by the stops they drive.
        if (kind == outkind::CombinationStops && m.regtab[reg::ControlKind] == 0)
            label = m.text("AGGTOGS");
        break;
    case OrderList::OrganOutputs:
        marked = kind == outkind::OrganGroups || kind == outkind::OrganProportional;
        break;
    }
    return (marked ? m.text("PNTADD") : std::string(" ")) + label + kDots;
}

// The part of a row that a drag picks up: everything before its dots.
std::string dragLabel(const std::string &name)
{
    const auto dots = name.find("..");
    return dots == std::string::npos ? name : name.substr(0, dots);
}

} // namespace

std::vector<ListRow> listRows(const Model &m, OrderList list, const RowRanges &ranges)
{
    const KindTexts kinds = list == OrderList::Inputs ? inputKindTexts(m) : outputKindTexts(m);
    const auto &order = shownOrder(m, list);
    std::vector<ListRow> rows(rowCount(list));
    for (int r = 0; r < rowCount(list); ++r) {
        const std::string &entry = order[r];
        if (entry.empty())
            continue;
        rows[r].name = rowName(m, list, kinds, entry);
        if (ranges[r].given) {
            rows[r].first = std::to_string(ranges[r].first);
            rows[r].last = std::to_string(ranges[r].last);
        }
    }
    return rows;
}

int detailView(const Model &m, OrderList list, int row)
{
    if (row < 0 || row >= rowCount(list))
        return -1;
    switch (list) {
    case OrderList::Inputs:
        if (keyboardKeysDetailed(m) && classifyEntry(inputKindTexts(m), m.ingrlist[row]).kind == inkind::KeyboardKeys)
            return 0;
        return -1;
    case OrderList::ConsoleOutputs:
        return -1;
    case OrderList::OrganOutputs:
        break;
    }
    switch (classifyEntry(outputKindTexts(m), m.usclistcorg[row]).kind) {
    case outkind::OrganGroups:
        return 1;
    case outkind::OrganProportional:
        return 2;
    default:
        return -1;
    }
}

bool moveKind(Model &m, OrderList list, int from, int to)
{
    const int count = rowCount(list);
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;

    const bool inputs = list == OrderList::Inputs;
    auto &order = inputs ? m.ingrlist : m.usclist;

    // The order position each row shows, -1 for an empty row. The parts are
    // taken afresh from usclist, which every refresh divides the same way.
    std::vector<int> rows(count, -1);
    if (inputs) {
        for (int r = 0; r < count; ++r)
            rows[r] = r;
    } else {
        const OutputSplit split = splitPositions(m);
        const auto &part = list == OrderList::ConsoleOutputs ? split.console : split.organ;
        for (int r = 0; r < count && r < static_cast<int>(part.size()); ++r)
            rows[r] = part[r];
    }
    for (int &p : rows)
        if (p >= 0 && order[p].empty())
            p = -1;

    if (rows[from] < 0)
        return false;
    const KindTexts kinds = inputs ? inputKindTexts(m) : outputKindTexts(m);
    if (dragLabel(rowName(m, list, kinds, order[rows[from]])).size() <= 3)
        return false;

    const bool ontoEntry = rows[to] >= 0;
    const int moved = rows[from];
    rows.erase(rows.begin() + from);
    if (ontoEntry) {
        // Lands directly before the row it was dropped on.
        rows.insert(rows.begin() + (to > from ? to - 1 : to), moved);
    } else {
        // Dropped below the entries: lands after the last one.
        auto gap = std::find(rows.begin(), rows.end(), -1);
        rows.insert(gap, moved);
    }

    // The shown entries in their new order, up to the first empty row, then
    // every other entry of the order as it stood. Rows the list could not
    // show (or showed past a gap) are kept that way, never dropped.
    std::vector<int> newOrder;
    std::vector<bool> taken(kOrderEntries, false);
    for (int p : rows) {
        if (p < 0)
            break;
        newOrder.push_back(p);
        taken[p] = true;
    }
    for (int p = 0; p < kOrderEntries; ++p)
        if (!taken[p] && !order[p].empty())
            newOrder.push_back(p);

    std::array<std::string, kOrderEntries> rebuilt{};
    for (std::size_t i = 0; i < newOrder.size(); ++i)
        rebuilt[i] = order[newOrder[i]];
    std::move(rebuilt.begin(), rebuilt.end(), order.begin());

    m.modprf = kFlagTrue;
    return true;
}

} // namespace marlune

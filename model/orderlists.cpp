#include "model/orderlists.h"

#include "model/profilelists.h"
#include "model/textform.h"

#include <algorithm>
#include <cstdio>

namespace marlune {

namespace {

constexpr int kMemorySelectorInputKind = 17;  // INPOR17
constexpr int kMemorySelectorOutputKind = 19; // OUTOR19
constexpr int kKeyboardKeysKind = 1;          // INPOR01

const char *const kDots = " ........................................";

KindTexts kindTexts(const Model &m, bool output)
{
    KindTexts k;
    k.output = output;
    const char *prefix = output ? "OUTOR" : "INPOR";
    const int hidden = output ? kMemorySelectorOutputKind : kMemorySelectorInputKind;
    for (int n = 1; n <= 24; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "%s%02d", prefix, n);
        k.text[n] = (n == hidden && !m.serviceMode()) ? std::string("-") : m.text(key);
    }
    return k;
}

// Contact keyboards whose keys have addresses worth a detail view.
bool keyboardKeysDetailed(const Model &m)
{
    const int count = m.tasttab[0];
    const int down = m.tasttab[5];
    const int up = m.tasttab[6];
    const bool proportional = down >= 1 && down <= 99 && up >= 1 && up <= 99;
    return count >= 1 && count <= kMaxKeyboards && !proportional;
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
        marked = kind == kKeyboardKeysKind && keyboardKeysDetailed(m);
        break;
    case OrderList::ConsoleOutputs:
        // With push-button stops the combination-action outputs are better
        // known by the stops they drive.
        if (kind == kCombinationStopsKind && m.regtab[5] == 0)
            label = m.text("AGGTOGS");
        break;
    case OrderList::OrganOutputs:
        marked = kind == kOrganGroupsKind || kind == kOrganProportionalKind;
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

KindTexts inputKindTexts(const Model &m) { return kindTexts(m, false); }
KindTexts outputKindTexts(const Model &m) { return kindTexts(m, true); }

OrderEntry classifyEntry(const KindTexts &kinds, std::string_view entry)
{
    if (entry.empty())
        return {};
    const int reserveKind = kinds.output ? kOutputReserveKind : kInputReserveKind;
    const std::string &reserveText = kinds.text[reserveKind];
    // The reserve is recognised by its leading text, as the project file
    // writer does, so both agree on what an entry is.
    if (beginsWithText(entry, reserveText)) {
        const long long n = numericValue(entry.substr(reserveText.size()));
        return {reserveKind, static_cast<int>(std::clamp<long long>(n, 0, 32767))};
    }
    for (int k = 1; k <= 24; ++k) {
        if (k != reserveKind && !kinds.text[k].empty() && entry == kinds.text[k])
            return {k, 0};
    }
    return {};
}

bool isOrganEntry(const KindTexts &outputs, const std::array<std::string, 49> &usclist, int i)
{
    if (i < 0 || i >= kOrderEntries)
        return false;
    const int kind = classifyEntry(outputs, usclist[i]).kind;
    if (kind == kOutputReserveKind)
        return i + 1 < kOrderEntries && isOrganKind(classifyEntry(outputs, usclist[i + 1]).kind);
    return isOrganKind(kind);
}

OutputSplit splitPositions(const Model &m)
{
    const KindTexts outputs = outputKindTexts(m);
    OutputSplit split;
    split.console.reserve(kOrderEntries);
    split.organ.reserve(kOrderEntries);
    // Classify each entry once; a reserve looks at the kind of its successor.
    std::array<int, kOrderEntries + 1> kinds{};
    for (int i = 0; i < kOrderEntries; ++i)
        kinds[i] = classifyEntry(outputs, m.usclist[i]).kind;
    for (int i = 0; i < kOrderEntries; ++i) {
        const bool organ = kinds[i] == kOutputReserveKind ? isOrganKind(kinds[i + 1]) : isOrganKind(kinds[i]);
        (organ ? split.organ : split.console).push_back(i);
    }
    return split;
}

void splitOutputOrder(Model &m)
{
    const OutputSplit split = splitPositions(m);
    // Both parts are emptied first: a part never keeps entries of an
    // earlier, longer division.
    for (auto &e : m.usclistcons)
        e.clear();
    for (auto &e : m.usclistcorg)
        e.clear();
    for (std::size_t i = 0; i < split.console.size(); ++i)
        m.usclistcons[i] = m.usclist[split.console[i]];
    for (std::size_t i = 0; i < split.organ.size(); ++i)
        m.usclistcorg[i] = m.usclist[split.organ[i]];
}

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
        if (keyboardKeysDetailed(m) && classifyEntry(inputKindTexts(m), m.ingrlist[row]).kind == kKeyboardKeysKind)
            return 0;
        return -1;
    case OrderList::ConsoleOutputs:
        return -1;
    case OrderList::OrganOutputs:
        break;
    }
    switch (classifyEntry(outputKindTexts(m), m.usclistcorg[row]).kind) {
    case kOrganGroupsKind:
        return 1;
    case kOrganProportionalKind:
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

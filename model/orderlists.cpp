/*
 * Translates between the stored keys, the language texts and the numbers of the order kinds, and
 * divides the output order into its two parts. Entries are recognised by comparing them with a
 * KindTexts snapshot taken from the model, so a snapshot must be taken anew after the language
 * texts or the service mode change. splitOutputOrder copies entries by the positions
 * splitPositions finds, and both splitPositions and isOrganEntry rest on classifyEntry.
 */
#include "model/orderlists.h"

#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

// Index 0 stays empty, so a kind number indexes the array directly.
KindTexts kindTexts(const Model &m, bool output)
{
    KindTexts k;
    k.output = output;
    const OrderSide side = output ? OrderSide::Output : OrderSide::Input;
    for (int n = 1; n <= kOrderKinds; ++n)
        k.text[n] = hidesKindKey(m, kindKey(side, n)) ? std::string("-") : kindText(m, side, n);
    return k;
}

} // namespace

std::string_view kindKeyPrefix(OrderSide side) { return side == OrderSide::Input ? "INPOR" : "OUTOR"; }

int reserveKind(OrderSide side) { return side == OrderSide::Input ? inkind::Reserve : outkind::Reserve; }

bool hidesKindKey(const Model &m, std::string_view key)
{
    return !m.serviceMode() &&
           (key == kindKey(OrderSide::Input, inkind::MemorySelectors) || key == kindKey(OrderSide::Output, outkind::MemorySelectors));
}

std::string kindKey(OrderSide side, int kind)
{
    std::string key(kindKeyPrefix(side));
    // Two characters are written for each kind, 7 giving "07", because parseKindKey reads exactly
    // two after the prefix. Kinds above 99 would leave the digits.
    key += static_cast<char>('0' + kind / 10);
    key += static_cast<char>('0' + kind % 10);
    return key;
}

std::string reserveKey(OrderSide side, long long count) { return kindKey(side, reserveKind(side)) + printForm(count); }

const std::string &kindText(const Model &m, OrderSide side, int kind) { return m.text(kindKey(side, kind)); }

bool holdsKindKey(std::string_view key, OrderSide side) { return key.find(kindKeyPrefix(side)) != std::string_view::npos; }

KindKey parseKindKey(std::string_view key, OrderSide side)
{
    // Characters ahead of the prefix are skipped, so the offsets below count from the prefix and
    // not from the start of the key.
    const std::size_t at = key.find(kindKeyPrefix(side));
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = key.substr(at);
    const std::size_t prefix = kindKeyPrefix(side).size();
    if (rest.size() < prefix + 2)
        return {};
    const long long kind = numericValue(rest.substr(prefix, 2));
    if (kind < 1 || kind > kOrderKinds)
        return {};
    KindKey parsed{static_cast<int>(kind)};
    // "INPOR14" alone stays uncounted with count 0, while "INPOR14 5" is counted with 5. A
    // negative count such as that of "INPOR14-3" is kept as it is; no range is imposed here.
    if (rest.size() > prefix + 2 && kind == reserveKind(side)) {
        parsed.counted = true;
        parsed.count = numericValue(rest.substr(prefix + 2));
        if (parsed.count == 0)
            parsed.count = 1;
    }
    return parsed;
}

KindTexts inputKindTexts(const Model &m) { return kindTexts(m, false); }
KindTexts outputKindTexts(const Model &m) { return kindTexts(m, true); }

OrderEntry classifyEntry(const KindTexts &kinds, std::string_view entry)
{
    if (entry.empty())
        return {};
    const int reserveKind = kinds.output ? outkind::Reserve : inkind::Reserve;
    const std::string &reserveText = kinds.text[reserveKind];
    // The reserve is recognised by its leading text, as the project file
    // writer does, so both agree on what an entry is.
    if (beginsWithText(entry, reserveText)) {
        // The clamp runs before the narrowing to int: a count of -3 becomes 0 and 40000 becomes
        // 32767.
        const long long n = numericValue(entry.substr(reserveText.size()));
        return {reserveKind, static_cast<int>(std::clamp<long long>(n, 0, 32767))};
    }
    // The comparison is exact, and the lowest kind wins if two kinds share a text.
    for (int k = 1; k <= kOrderKinds; ++k) {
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
    if (kind == outkind::Reserve)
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
    // The array has one element more than the list. It stays 0, no kind, so a reserve in the last
    // entry can look at its successor and falls to the console part.
    for (int i = 0; i < kOrderEntries; ++i)
        kinds[i] = classifyEntry(outputs, m.usclist[i]).kind;
    for (int i = 0; i < kOrderEntries; ++i) {
        // Only the direct successor counts. Of two reserves in a row before an organ kind, the
        // first goes to the console part and the second to the organ part.
        const bool organ = kinds[i] == outkind::Reserve ? isOrganKind(kinds[i + 1]) : isOrganKind(kinds[i]);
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

} // namespace marlune

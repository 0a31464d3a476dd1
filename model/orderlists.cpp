#include "model/orderlists.h"

#include "model/textform.h"

#include <algorithm>
#include <cstdio>

namespace marlune {

namespace {

constexpr int kMemorySelectorInputKind = 17;  // INPOR17
constexpr int kMemorySelectorOutputKind = 19; // OUTOR19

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

} // namespace marlune

#include "files/prffile.h"

#include "files/convert.h"
#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <vector>

namespace marlune {

namespace {

constexpr std::size_t kNamePrefix = 5;
// Characters of the tag that must match the current tag for the file to
// count as tagged: "PLXCF_FILEVER_".
constexpr std::size_t kTagFamily = 14;

using OrderTexts = std::array<std::string, 49>;

// One of the two order lists: its display texts and its stored keys.
struct Order {
    OrderSide side;
    OrderTexts &list;
    OrderTexts &keys;
};

Order inputOrder(Model &m) { return {OrderSide::Input, m.ingrlist, m.ingrkeys}; }
Order outputOrder(Model &m) { return {OrderSide::Output, m.usclist, m.usckeys}; }

// The display text of a key: its kind's text, and a reserve's count.
std::string displayOf(const Model &m, OrderSide side, const KindKey &k)
{
    if (!k.kind)
        return {};
    return k.counted ? kindText(m, side, k.kind) + printForm(k.count) : kindText(m, side, k.kind);
}

// The key that stands for a parsed key again, its count included.
std::string storedKey(OrderSide side, const KindKey &k)
{
    return k.counted ? reserveKey(side, k.count) : kindKey(side, k.kind);
}

// Keys to display texts for one side, into fresh lists. Every entry keeps
// its place, for the organ is wired by the addresses the order gives: an
// entry whose key names no kind is a gap, and the kinds the keys leave out
// fill the gaps first, in kind order (the reserve excepted). Gaps still
// empty after that are closed up, since the address assignment stops at the
// first empty entry and would cost every kind after it its addresses.
int keysToTexts(const Model &m, const Order &o, OrderTexts &list, OrderTexts &keys)
{
    OrderTexts placed{}, placedKeys{};
    bool present[kOrderKinds + 1] = {};
    for (int i = 0; i < kOrderEntries; ++i) {
        const KindKey k = parseKindKey(o.keys[i], o.side);
        if (!k.kind)
            continue;
        if (k.counted && !fitsCell(k.count))
            return ErrOverflow;
        placed[i] = displayOf(m, o.side, k);
        if (placed[i].empty())
            continue;
        placedKeys[i] = storedKey(o.side, k);
        present[k.kind] = true;
    }
    const std::string &reserveText = kindText(m, o.side, reserveKind(o.side));
    int gap = 0;
    for (int k = 1; k <= kOrderKinds; ++k) {
        const std::string &text = kindText(m, o.side, k);
        if (k == reserveKind(o.side) || present[k] || text.empty() || text == reserveText)
            continue;
        while (gap < kOrderEntries && !placed[gap].empty())
            ++gap;
        if (gap == kOrderEntries)
            break;
        placed[gap] = text;
        placedKeys[gap] = kindKey(o.side, k);
    }
    int n = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        if (placed[i].empty())
            continue;
        list[n] = std::move(placed[i]);
        keys[n] = std::move(placedKeys[i]);
        ++n;
    }
    return ErrNone;
}

// Display texts to keys for one side. Each entry keeps the kind it was
// given, also when several kinds share one text or the language texts
// changed since: an entry whose key still shows its text keeps that key; an
// entry moved by an editor finds its key by text among the keys not yet
// taken; only then are the kind texts searched, a kind not yet in the list
// first.
void textsToKeys(const Model &m, const Order &o)
{
    const int reserve = reserveKind(o.side);
    const std::string &reserveText = kindText(m, o.side, reserve);
    auto reserveKeyOf = [&](const std::string &entry) {
        long long count = numericValue(std::string_view(entry).substr(reserveText.size()));
        // A count the reader would refuse is kept within 16 bits.
        count = std::clamp<long long>(count, -32768, 32767);
        return reserveKey(o.side, count);
    };

    KindKey old[kOrderEntries];
    std::string oldText[kOrderEntries];
    for (int i = 0; i < kOrderEntries; ++i) {
        old[i] = parseKindKey(o.keys[i], o.side);
        oldText[i] = displayOf(m, o.side, old[i]);
    }
    OrderTexts keys{};
    bool taken[kOrderEntries] = {}; // old key i has found its entry
    bool done[kOrderEntries] = {};
    bool used[kOrderKinds + 1] = {};
    auto take = [&](int entry, int from) {
        keys[entry] = kindKey(o.side, old[from].kind);
        taken[from] = done[entry] = used[old[from].kind] = true;
    };

    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = o.list[i];
        if (e.empty() || !old[i].kind)
            continue;
        if (old[i].kind == reserve) {
            if (beginsWithText(e, reserveText)) {
                keys[i] = reserveKeyOf(e);
                taken[i] = done[i] = true;
            }
        } else if (oldText[i] == e) {
            take(i, i);
        }
    }
    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = o.list[i];
        if (e.empty() || done[i])
            continue;
        if (beginsWithText(e, reserveText)) {
            keys[i] = reserveKeyOf(e);
            continue;
        }
        int from = -1;
        for (int j = 0; j < kOrderEntries && from < 0; ++j)
            if (!taken[j] && old[j].kind && old[j].kind != reserve && oldText[j] == e)
                from = j;
        if (from >= 0) {
            take(i, from);
            continue;
        }
        int kind = 0;
        for (int k = 1; k <= kOrderKinds; ++k) {
            if (k == reserve || kindText(m, o.side, k) != e)
                continue;
            if (!kind)
                kind = k;
            if (!used[k]) {
                kind = k;
                break;
            }
        }
        // A text no kind shows (the language texts changed since) gets no
        // key: keeping the one that stood here would list that kind twice.
        if (kind) {
            keys[i] = kindKey(o.side, kind);
            used[kind] = true;
        }
    }
    o.keys = keys;
}

// Every entry of the file after the tag line, in line order.
template <class Fn>
void forEachEntry(Model &m, Fn fn)
{
    for (int i = 0; i < kMaxStops; ++i)
        fn(m.regname[i], true);
    for (int i = 0; i < kMaxKeyboards; ++i)
        fn(m.tastname[i], true);
    for (int g = 0; g < kMaxGroups; ++g)
        fn(m.grpname[0][g], true);
    for (int i = 0; i < kOrderEntries; ++i)
        fn(m.ingrkeys[i], false);
    for (int i = 0; i < kOrderEntries; ++i)
        fn(m.usckeys[i], false);
    for (int i = 0; i < kOrderEntries; ++i)
        fn(m.prjset[i], false);
    for (int b = 1; b < kMaxBodies; ++b)
        for (int g = 0; g < kMaxGroups; ++g)
            fn(m.grpname[b][g], true);
}

std::string currentTag(const Model &m) { return m.curver.empty() ? std::string(kCurrentVersionTag) : m.curver; }

void appendLine(std::string &out, std::string_view s)
{
    // A line end inside an entry would shift every later line of the file.
    const std::size_t at = out.size();
    out += s;
    std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(),
                    [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out += "\r\n";
}

} // namespace

int convprofkeys(Model &m, KeyConversion direction)
{
    const Order in = inputOrder(m), out = outputOrder(m);
    if (direction == KeyConversion::TextsToKeys) {
        textsToKeys(m, in);
        textsToKeys(m, out);
        return ErrNone;
    }
    // When the keys cannot be used the lists keep what they hold (the base
    // profile's orders after a reset) and the keys are made to follow them.
    auto keysFollowLists = [&] {
        m.ingrkeys = {};
        m.usckeys = {};
        textsToKeys(m, in);
        textsToKeys(m, out);
    };
    if (!holdsKindKey(m.ingrkeys[0], OrderSide::Input) || !holdsKindKey(m.usckeys[0], OrderSide::Output)) {
        keysFollowLists();
        return ErrNone;
    }
    // Both sides are read before either list changes: a count beyond 16
    // bits leaves the lists as they were.
    OrderTexts inList{}, inKeys{}, outList{}, outKeys{};
    int err = keysToTexts(m, in, inList, inKeys);
    if (!err)
        err = keysToTexts(m, out, outList, outKeys);
    if (err) {
        keysFollowLists();
        return err;
    }
    m.ingrlist = inList;
    m.ingrkeys = inKeys;
    m.usclist = outList;
    m.usckeys = outKeys;
    return ErrNone;
}

int readprffile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string bytes;
    if (int err = readProjectFile(m, name, bytes))
        return err;
    return parseprffile(m, bytes);
}

int parseprffile(Model &m, std::string_view bytes)
{
    // Lines the file lacks are empty.
    std::vector<std::string_view> lines = splitLineViews(bytes, kPrfReadLines);
    lines.resize(kPrfReadLines);

    const std::string tag = currentTag(m);
    if (lines[0].substr(0, kTagFamily) == std::string_view(tag).substr(0, kTagFamily))
        m.prfver = lines[0];
    else
        m.prfver = kVersionTag10;
    const VersionResult conv = convertProjectLines(m.prfver, lines);
    // A tag this program does not know (a later version, a damaged line) is
    // refused: an empty project in its place would be saved over the file.
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;

    std::size_t line = 1;
    forEachEntry(m, [&](std::string &entry, bool isName) {
        entry = keptText(lines[line++], isName ? kMaxTextBytes : kMaxPathBytes);
        if (isName && entry.size() < kNamePrefix)
            entry.resize(kNamePrefix, ' ');
    });
    return convprofkeys(m, KeyConversion::KeysToTexts);
}

std::string prffileBytes(Model &m)
{
    convprofkeys(m, KeyConversion::TextsToKeys);
    std::string out;
    appendLine(out, currentTag(m));
    forEachEntry(m, [&](const std::string &entry, bool) { appendLine(out, entry); });
    return out;
}

int writeprffile(Model &m, Platform &p, const std::string &name, StagedWrites *staged)
{
    BusyPointer busy(p);
    return writeProjectFile(m, name, prffileBytes(m), staged);
}

} // namespace marlune

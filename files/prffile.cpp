#include "files/prffile.h"

#include "files/convert.h"
#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace marlune {

namespace {

constexpr int kKinds = 24;
constexpr std::size_t kNamePrefix = 5;
// Lines of the tag that must match the current tag for the file to count
// as tagged: "PLXCF_FILEVER_".
constexpr std::size_t kTagFamily = 14;

using OrderTexts = std::array<std::string, 49>;

// One of the two order lists with what tells its keys apart.
struct OrderSide {
    const char *prefix; // "INPOR" or "OUTOR"
    int reserve;        // the kind that stands for spare addresses
    OrderTexts &list;    // display texts
    OrderTexts &keys;    // stored keys
    const std::array<std::string, kKinds + 1> &kindKeys; // the key of each kind (1..24)
    // The language text of each kind, looked up when first asked for: the
    // conversions below ask for them again and again.
    mutable std::array<const std::string *, kKinds + 1> texts{};
};

// The key of a kind (1..24): the prefix and the kind in two digits.
std::string kindKey(const char *prefix, int kind)
{
    std::string key(prefix);
    key += static_cast<char>('0' + kind / 10);
    key += static_cast<char>('0' + kind % 10);
    return key;
}

const std::array<std::string, kKinds + 1> &kindKeysOf(const char *prefix)
{
    auto make = [](const char *p) {
        std::array<std::string, kKinds + 1> keys;
        for (int k = 1; k <= kKinds; ++k)
            keys[k] = kindKey(p, k);
        return keys;
    };
    static const std::array<std::string, kKinds + 1> input = make("INPOR"), output = make("OUTOR");
    return prefix[0] == 'I' ? input : output;
}

const std::string &kindKey(const OrderSide &s, int kind) { return s.kindKeys[kind]; }

OrderSide inputSide(Model &m) { return {"INPOR", 14, m.ingrlist, m.ingrkeys, kindKeysOf("INPOR")}; }
OrderSide outputSide(Model &m) { return {"OUTOR", 16, m.usclist, m.usckeys, kindKeysOf("OUTOR")}; }

const std::string &kindText(const Model &m, const OrderSide &s, int kind)
{
    const std::string *&text = s.texts[kind];
    if (!text)
        text = &m.text(kindKey(s, kind));
    return *text;
}

struct ParsedKey {
    int kind = 0;         // 0: names no kind
    bool counted = false; // a reserve key with its number of addresses
    long long count = 0;
};

ParsedKey parseKey(std::string_view key, const OrderSide &s)
{
    std::size_t at = key.find(s.prefix);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = key.substr(at);
    if (rest.size() < 7)
        return {};
    long long k = numericValue(rest.substr(5, 2));
    if (k < 1 || k > kKinds)
        return {};
    ParsedKey r{static_cast<int>(k)};
    if (rest.size() >= 8 && k == s.reserve) {
        r.counted = true;
        r.count = numericValue(rest.substr(7));
        if (r.count == 0)
            r.count = 1;
    }
    return r;
}

std::string countSuffix(const ParsedKey &k) { return k.counted ? printForm(k.count) : std::string(); }

std::string displayOf(const Model &m, const OrderSide &s, const ParsedKey &k)
{
    return k.kind ? kindText(m, s, k.kind) + countSuffix(k) : std::string();
}

bool beginsWith(const std::string &text, const std::string &head)
{
    return !head.empty() && text.compare(0, head.size(), head) == 0;
}

// Keys to display texts for one side, into fresh lists. Keys that name no
// kind are dropped and the list closed up: the address assignment stops at
// the first empty entry, so a gap would cost every kind after it its
// addresses. Kinds the keys leave out are appended.
int keysToTexts(const Model &m, const OrderSide &s, OrderTexts &list, OrderTexts &keys)
{
    bool present[kKinds + 1] = {};
    int n = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        ParsedKey k = parseKey(s.keys[i], s);
        if (!k.kind)
            continue;
        if (k.counted && !fitsCell(k.count))
            return ErrOverflow;
        std::string text = displayOf(m, s, k);
        if (text.empty())
            continue;
        list[n] = std::move(text);
        keys[n] = kindKey(s, k.kind) + countSuffix(k);
        present[k.kind] = true;
        ++n;
    }
    const std::string &reserveText = kindText(m, s, s.reserve);
    for (int k = 1; k <= kKinds && n < kOrderEntries; ++k) {
        if (k == s.reserve || present[k])
            continue;
        const std::string &text = kindText(m, s, k);
        if (text.empty() || text == reserveText)
            continue;
        list[n] = text;
        keys[n] = kindKey(s, k);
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
void textsToKeys(const Model &m, const OrderSide &s)
{
    const std::string &reserveText = kindText(m, s, s.reserve);
    auto reserveKey = [&](const std::string &entry) {
        long long count = numericValue(std::string_view(entry).substr(reserveText.size()));
        // A count the reader would refuse is kept within 16 bits.
        count = std::clamp<long long>(count, -32768, 32767);
        return kindKey(s, s.reserve) + printForm(count);
    };

    ParsedKey old[kOrderEntries];
    std::string oldText[kOrderEntries];
    // The old keys an entry moved by an editor may find, in list order.
    int movable[kOrderEntries];
    int movables = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        old[i] = parseKey(s.keys[i], s);
        oldText[i] = displayOf(m, s, old[i]);
        if (old[i].kind && old[i].kind != s.reserve)
            movable[movables++] = i;
    }
    OrderTexts keys{};
    bool taken[kOrderEntries] = {}; // old key i has found its entry
    bool done[kOrderEntries] = {};
    bool used[kKinds + 1] = {};
    auto take = [&](int entry, int from) {
        keys[entry] = kindKey(s, old[from].kind);
        taken[from] = done[entry] = used[old[from].kind] = true;
    };
    // The kinds an entry's text can name (not the reserve, and with a text:
    // the entries searched for are never empty), found when first needed.
    int named[kKinds];
    int nameable = -1;

    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = s.list[i];
        if (e.empty() || !old[i].kind)
            continue;
        if (old[i].kind == s.reserve) {
            if (beginsWith(e, reserveText)) {
                keys[i] = reserveKey(e);
                taken[i] = done[i] = true;
            }
        } else if (oldText[i] == e) {
            take(i, i);
        }
    }
    for (int i = 0; i < kOrderEntries; ++i) {
        const std::string &e = s.list[i];
        if (e.empty() || done[i])
            continue;
        if (beginsWith(e, reserveText)) {
            keys[i] = reserveKey(e);
            continue;
        }
        int from = -1;
        for (int c = 0; c < movables && from < 0; ++c)
            if (const int j = movable[c]; !taken[j] && oldText[j] == e)
                from = j;
        if (from >= 0) {
            take(i, from);
            continue;
        }
        if (nameable < 0) {
            nameable = 0;
            for (int k = 1; k <= kKinds; ++k)
                if (k != s.reserve && !kindText(m, s, k).empty())
                    named[nameable++] = k;
        }
        int kind = 0;
        for (int n = 0; n < nameable; ++n) {
            const int k = named[n];
            if (kindText(m, s, k) != e)
                continue;
            if (!kind)
                kind = k;
            if (!used[k]) {
                kind = k;
                break;
            }
        }
        if (kind) {
            keys[i] = kindKey(s, kind);
            used[kind] = true;
        } else if (old[i].kind && old[i].kind != s.reserve && !taken[i]) {
            // A text no kind shows any more: the key that stood here holds.
            take(i, i);
        }
    }
    s.keys = std::move(keys);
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

const std::string &currentTag(const Model &m)
{
    static const std::string current = kCurrentVersionTag;
    return m.curver.empty() ? current : m.curver;
}

// Copies `s` and a line end to `at`, which has room for them; returns the
// place after them.
char *putLine(char *at, std::string_view s)
{
    std::memcpy(at, s.data(), s.size());
    // A line end inside an entry would shift every later line of the file.
    if (std::memchr(at, '\r', s.size()) || std::memchr(at, '\n', s.size()))
        std::replace_if(at, at + s.size(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    at += s.size();
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

} // namespace

int convprofkeys(Model &m, int mode)
{
    OrderSide in = inputSide(m), out = outputSide(m);
    if (mode == 1) {
        textsToKeys(m, in);
        textsToKeys(m, out);
        return ErrNone;
    }
    if (mode != 0)
        return ErrNone;
    // When the keys cannot be used the lists keep what they hold (the base
    // profile's orders after a reset) and the keys are made to follow them.
    auto keysFollowLists = [&] {
        m.ingrkeys = {};
        m.usckeys = {};
        textsToKeys(m, in);
        textsToKeys(m, out);
    };
    if (m.ingrkeys[0].find("INPOR") == std::string::npos || m.usckeys[0].find("OUTOR") == std::string::npos) {
        keysFollowLists();
        return ErrNone;
    }
    OrderTexts inList{}, inKeys{}, outList{}, outKeys{};
    int err = keysToTexts(m, in, inList, inKeys);
    if (!err)
        err = keysToTexts(m, out, outList, outKeys);
    if (err) {
        keysFollowLists();
        return err;
    }
    m.ingrlist = std::move(inList);
    m.ingrkeys = std::move(inKeys);
    m.usclist = std::move(outList);
    m.usckeys = std::move(outKeys);
    return ErrNone;
}

int readprffile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string bytes;
    if (int err = readProjectFile(m, name, bytes))
        return err;
    return parseprffile(m, p, bytes);
}

int parseprffile(Model &m, Platform &p, std::string_view bytes)
{
    // Views into `bytes`: each entry copies its line into the string it
    // already holds.
    // The list of lines is kept from one read to the next.
    thread_local std::vector<std::string_view> lines;
    splitLineViews(bytes, lines, kPrfReadLines);
    // Lines the file lacks are empty; the entries take lines 1 to 567 (after
    // an old file's lines have moved down by one).
    if (lines.size() < static_cast<std::size_t>(kPrfLines))
        lines.resize(kPrfLines);

    const std::string_view tag = currentTag(m);
    if (lines[0].substr(0, kTagFamily) == tag.substr(0, kTagFamily))
        m.prfver = lines[0];
    else
        m.prfver = kVersionTag10;
    VersionResult conv = convfilever(m, p, m.prfver, &lines, nullptr, nullptr, 0, 0);
    // A tag this program does not know (a later version, a damaged line) is
    // refused: an empty project in its place would be saved over the file.
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;

    int line = 1;
    forEachEntry(m, [&](std::string &entry, bool isName) {
        // An entry that already holds its line is left as it is.
        const std::string_view text = lines[line++];
        if (entry != text)
            entry = text;
        if (isName && entry.size() < kNamePrefix)
            entry.resize(kNamePrefix, ' ');
    });
    return convprofkeys(m, 0);
}

std::string prffileBytes(Model &m)
{
    convprofkeys(m, 1);
    // Measured first, then copied line by line into place.
    const std::string &tag = currentTag(m);
    std::size_t size = tag.size() + 2;
    forEachEntry(m, [&](std::string &entry, bool) { size += entry.size() + 2; });
    std::string out(size, '\0');
    char *at = putLine(out.data(), tag);
    forEachEntry(m, [&](std::string &entry, bool) { at = putLine(at, entry); });
    return out;
}

int writeprffile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    return writeProjectFile(m, name, prffileBytes(m));
}

} // namespace marlune

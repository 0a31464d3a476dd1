#include "files/prffile.h"

#include "files/bytewords.h"
#include "files/convert.h"
#include "files/entries.h"
#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

namespace marlune {

namespace {

constexpr int kKinds = 24;
constexpr std::size_t kNamePrefix = 5;
// Lines of the tag that must match the current tag for the file to count
// as tagged: "PLXCF_FILEVER_".
constexpr std::size_t kTagFamily = 14;

using OrderTexts = std::array<std::string, 49>;
using KindMask = std::uint32_t; // bit k: kind k (1..24)

// The key conversions compare short texts again and again, and the writer
// copies every entry: they go a word at a time where a byte loop or a
// library call per text would cost more than the rest of the work on it.

std::uint32_t load4(const char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The bytes of a text of any length up to 8 as one word (up to 3 of them
// twice over), read without passing its end.
std::uint64_t shortWord(const char *p, std::size_t n)
{
    if (n >= 4)
        return load4(p) | static_cast<std::uint64_t>(load4(p + n - 4)) << 32;
    if (n == 0)
        return 0;
    return static_cast<unsigned char>(p[0]) | static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
}

bool sameBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char *x = a.data(), *y = b.data();
    if (n < 8)
        return shortWord(x, n) == shortWord(y, n);
    std::uint64_t diff = loadWord(x + n - 8) ^ loadWord(y + n - 8);
    for (std::size_t i = 0; i + 8 < n && !diff; i += 8)
        diff = loadWord(x + i) ^ loadWord(y + i);
    return !diff;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t w) { return (h ^ w) * 0x9E3779B97F4A7C15ULL; }

// Equal texts give equal hashes; used only to find the one candidate worth
// comparing.
std::uint64_t hashBytes(std::string_view t)
{
    const std::size_t n = t.size();
    const char *p = t.data();
    std::uint64_t h = mix(0, n);
    if (n < 8)
        return mix(h, shortWord(p, n));
    for (std::size_t i = 0; i + 8 < n; i += 8)
        h = mix(h, loadWord(p + i));
    return mix(h, loadWord(p + n - 8));
}

// Sets `s` to `text`, leaving it alone when it holds that text already (the
// usual case for the keys of a list nobody changed).
void setText(std::string &s, std::string_view text)
{
    if (!sameBytes(s, text))
        s.assign(text.data(), text.size());
}

// One of the two order lists with what tells its keys apart.
struct OrderSide {
    const char *prefix; // "INPOR" or "OUTOR"
    int reserve;        // the kind that stands for spare addresses
    OrderTexts &list;    // display texts
    OrderTexts &keys;    // stored keys
    const std::array<std::string, kKinds + 1> &kindKeys; // the key of each kind (1..24)
    // The language text of each kind (1..24).
    const std::array<const std::string *, kKinds + 1> &texts;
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

// The language texts of both sides' kinds. The conversions ask for them
// again and again, and a lookup in the language table costs a string
// compare per level of the tree: they are looked up once for a table and
// kept while no key comes or goes in it. Its shape tells that (no other
// table ever has it); a text changed in place is read through the same
// place.
struct KindTexts {
    std::uint64_t shape = 0;
    std::array<const std::string *, kKinds + 1> in{}, out{};
};

const KindTexts &kindTextsOf(const Model &m)
{
    thread_local KindTexts cache;
    const std::uint64_t shape = m.ling.lingtext.shape();
    if (cache.shape != shape) {
        const auto &inKeys = kindKeysOf("INPOR"), &outKeys = kindKeysOf("OUTOR");
        for (int k = 1; k <= kKinds; ++k) {
            cache.in[k] = &m.text(inKeys[k]);
            cache.out[k] = &m.text(outKeys[k]);
        }
        cache.shape = shape;
    }
    return cache;
}

OrderSide inputSide(Model &m)
{
    return {"INPOR", 14, m.ingrlist, m.ingrkeys, kindKeysOf("INPOR"), kindTextsOf(m).in};
}
OrderSide outputSide(Model &m)
{
    return {"OUTOR", 16, m.usclist, m.usckeys, kindKeysOf("OUTOR"), kindTextsOf(m).out};
}

const std::string &kindText(const Model &, const OrderSide &s, int kind) { return *s.texts[kind]; }

// Where `prefix` (five letters) first stands in `key`. Keys almost always
// begin with it, which one word compare settles.
std::size_t findPrefix(std::string_view key, const char *prefix)
{
    if (key.size() >= 5 && load4(key.data()) == load4(prefix) && key[4] == prefix[4])
        return 0;
    return key.find(prefix, 0, 5);
}

struct ParsedKey {
    int kind = 0;         // 0: names no kind
    bool counted = false; // a reserve key with its number of addresses
    long long count = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

ParsedKey parseKey(std::string_view key, const OrderSide &s)
{
    std::size_t at = findPrefix(key, s.prefix);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = key.substr(at);
    if (rest.size() < 7)
        return {};
    // Two digits are the kind; anything else goes by the number it spells.
    long long k = isDigit(rest[5]) && isDigit(rest[6]) ? (rest[5] - '0') * 10 + (rest[6] - '0')
                                                        : numericValue(rest.substr(5, 2));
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

bool beginsWith(std::string_view text, std::string_view head)
{
    return !head.empty() && text.size() >= head.size() && sameBytes(text.substr(0, head.size()), head);
}

// Empties the entries of a list from `from` on.
void clearFrom(OrderTexts &list, int from)
{
    clearStrings(list.data() + from, list.size() - static_cast<std::size_t>(from));
}

// The bit of entry i when its key names a kind (0 for none, at most 24):
// by arithmetic, which the fuzz build traces no comparison for. The bits
// of a side's entries are gathered as their keys are parsed.
std::uint64_t kindBit(const ParsedKey &key, int i)
{
    static_assert(kKinds < 64);
    return static_cast<std::uint64_t>((static_cast<unsigned>(key.kind) + 63u) >> 6) << i;
}

// Keys to display texts for one side. Keys that name no kind are dropped
// and the list closed up: the address assignment stops at the first empty
// entry, so a gap would cost every kind after it its addresses. Kinds the
// keys leave out are appended. `parsed` holds the side's keys, read before
// anything changes, and `withKind` the entries whose key names a kind (bit
// i for entry i: the conversion visits only those). The list and keys are
// rewritten in place (an entry never moves down the list, so no key is
// overwritten before it is read).
void keysToTexts(const Model &m, const OrderSide &s, const ParsedKey (&parsed)[kOrderEntries], std::uint64_t withKind)
{
    KindMask present = 0;
    int n = 0;
    for (std::uint64_t todo = withKind; todo; todo &= todo - 1) {
        const ParsedKey &k = parsed[std::countr_zero(todo)];
        const std::string &text = kindText(m, s, k.kind);
        // A display text is empty only when the kind has no text and no count.
        if (!k.counted && text.empty())
            continue;
        if (k.counted) {
            const std::string count = printForm(k.count);
            s.list[n] = text + count;
            s.keys[n] = kindKey(s, k.kind) + count;
        } else {
            setText(s.list[n], text);
            setText(s.keys[n], kindKey(s, k.kind));
        }
        present |= KindMask{1} << k.kind;
        ++n;
    }
    const std::string &reserveText = kindText(m, s, s.reserve);
    for (int k = 1; k <= kKinds && n < kOrderEntries; ++k) {
        if (k == s.reserve || (present >> k & 1))
            continue;
        const std::string &text = kindText(m, s, k);
        if (text.empty() || sameBytes(text, reserveText))
            continue;
        setText(s.list[n], text);
        setText(s.keys[n], kindKey(s, k));
        ++n;
    }
    clearFrom(s.list, n);
    clearFrom(s.keys, n);
}

// The kinds whose text is a given text, found through a small hash table
// built once a conversion (24 kinds, 64 slots).
class KindsByText {
public:
    KindsByText(const Model &m, const OrderSide &s)
    {
        for (int k = 1; k <= kKinds; ++k) {
            const std::string &text = kindText(m, s, k);
            if (text.empty())
                continue;
            for (std::size_t at = hashBytes(text) >> 58;; at = (at + 1) & 63) {
                if (!slots[at].text) {
                    slots[at].text = &text;
                    slots[at].kinds = KindMask{1} << k;
                    break;
                }
                if (sameBytes(*slots[at].text, text)) {
                    slots[at].kinds |= KindMask{1} << k;
                    break;
                }
            }
        }
    }
    // The kinds showing `text` (never an empty text's).
    KindMask of(std::string_view text) const
    {
        for (std::size_t at = hashBytes(text) >> 58; slots[at].text; at = (at + 1) & 63)
            if (sameBytes(*slots[at].text, text))
                return slots[at].kinds;
        return 0;
    }

private:
    struct Slot {
        const std::string *text = nullptr;
        KindMask kinds = 0;
    };
    std::array<Slot, 64> slots{};
};

int lowestKind(KindMask kinds) { return std::countr_zero(kinds); }

using EntryMask = std::uint64_t; // bit i: entry i (0..48) of an order list

// The entries of an order list and of its keys (all 49 of each) that are
// not empty. A loop, kept rolled: unrolled, the fuzz build's check of each
// entry's place made a branch of coverage of its own, and libFuzzer's
// handling of each cost more than the loop's test.
struct NonEmpty {
    EntryMask list = 0, keys = 0;
};

NonEmpty nonEmpty(const OrderTexts &list, const OrderTexts &keys)
{
    NonEmpty found;
#pragma GCC unroll 1
    for (std::size_t i = 0; i < list.size(); ++i) {
        found.list |= EntryMask{!list[i].empty()} << i;
        found.keys |= EntryMask{!keys[i].empty()} << i;
    }
    return found;
}

// Display texts to keys for one side. Each entry keeps the kind it was
// given, also when several kinds share one text or the language texts
// changed since: an entry whose key still shows its text keeps that key; an
// entry moved by an editor finds its key by text among the keys not yet
// taken; only then are the kind texts searched, a kind not yet in the list
// first. With `ignoreKeys` the stored keys count as all empty.
void textsToKeys(const Model &m, const OrderSide &s, bool ignoreKeys = false)
{
    const std::string &reserveText = kindText(m, s, s.reserve);
    auto reserveKey = [&](const std::string &entry) {
        long long count = numericValue(std::string_view(entry).substr(reserveText.size()));
        // A count the reader would refuse is kept within 16 bits.
        count = std::clamp<long long>(count, -32768, 32767);
        return kindKey(s, s.reserve) + printForm(count);
    };

    // Sets of entries, bit i for entry i: the loops below visit only the
    // entries that concern them.
    auto bit = [](int i) { return EntryMask{1} << i; };
    const std::string *list = s.list.data();
    const NonEmpty nonEmptyEntries = nonEmpty(s.list, s.keys);
    const EntryMask filled = nonEmptyEntries.list & (bit(kOrderEntries) - 1); // entries with a text
    const EntryMask hadKey = nonEmptyEntries.keys;

    // The kinds of the old keys (0: none); a reserve key's count plays no
    // part below. Read first: the keys are then rewritten in place.
    int old[kOrderEntries] = {};
    EntryMask keyed = 0; // entries whose old key names a kind
    // The entries whose old key an entry moved by an editor may find, by
    // the kind of that key (never the reserve), taken in list order.
    std::array<EntryMask, kKinds + 1> movable{};
    if (!ignoreKeys)
        for (EntryMask todo = hadKey & (bit(kOrderEntries) - 1); todo; todo &= todo - 1) {
            const int i = std::countr_zero(todo);
            const int k = parseKey(s.keys[i], s).kind;
            old[i] = k;
            keyed |= EntryMask{k != 0} << i;
            movable[k] |= EntryMask{k != s.reserve} << i;
        }
    movable[0] = 0;
    EntryMask set = 0;   // the new key of the entry is in place
    EntryMask taken = 0; // the old key of the entry has found its entry
    EntryMask done = 0;
    KindMask used = 0;
    auto setKey = [&](int entry, const std::string &key) {
        setText(s.keys[entry], key);
        set |= bit(entry);
    };
    auto take = [&](int entry, int from) {
        setKey(entry, kindKey(s, old[from]));
        taken |= bit(from);
        done |= bit(entry);
        used |= KindMask{1} << old[from];
    };

    for (EntryMask todo = filled & keyed; todo; todo &= todo - 1) {
        const int i = std::countr_zero(todo);
        const std::string &e = list[i];
        if (old[i] == s.reserve) {
            if (beginsWith(e, reserveText)) {
                setKey(i, reserveKey(e));
                taken |= bit(i);
                done |= bit(i);
            }
        } else if (sameBytes(kindText(m, s, old[i]), e)) {
            take(i, i);
        }
    }
    std::optional<KindsByText> byText; // built when first needed
    for (EntryMask todo = filled & ~done; todo; todo &= todo - 1) {
        const int i = std::countr_zero(todo);
        const std::string &e = list[i];
        if (beginsWith(e, reserveText)) {
            setKey(i, reserveKey(e));
            continue;
        }
        if (!byText)
            byText.emplace(m, s);
        // The kinds showing this entry's text; the reserve's text never gets
        // here (the entry would begin with it).
        const KindMask kinds = byText->of(e);
        EntryMask from = 0;
        for (KindMask k = kinds; k; k &= k - 1)
            from |= movable[std::countr_zero(k)];
        from &= ~taken;
        if (from) {
            take(i, std::countr_zero(from));
            continue;
        }
        const KindMask named = kinds & ~(KindMask{1} << s.reserve);
        if (named) {
            const KindMask free = named & ~used;
            const int kind = lowestKind(free ? free : named);
            setKey(i, kindKey(s, kind));
            used |= KindMask{1} << kind;
        } else if (old[i] && old[i] != s.reserve && !(taken & bit(i))) {
            // A text no kind shows any more: the key that stood here holds.
            take(i, i);
        }
    }
    // Keys not set are emptied; most of them are empty already.
    for (EntryMask rest = ~set & hadKey; rest; rest &= rest - 1)
        s.keys[std::countr_zero(rest)].clear();
}

// Every entry of the file after the tag line, in line order:
// fn(table, count, isName) for the first `count` entries of `table`, the
// count and the kind of entry as constants. The tables go by reference
// rather than as pointers to their first entries: the compiler then knows
// every entry is aligned, and the checked builds test no alignment per
// entry.
template <class Fn>
void forEachRun(Model &m, Fn fn)
{
    using std::integral_constant;
    fn(m.regname, integral_constant<std::size_t, kMaxStops>{}, std::true_type{});
    fn(m.tastname, integral_constant<std::size_t, kMaxKeyboards>{}, std::true_type{});
    fn(m.grpname[0], integral_constant<std::size_t, kMaxGroups>{}, std::true_type{});
    fn(m.ingrkeys, integral_constant<std::size_t, kOrderEntries>{}, std::false_type{});
    fn(m.usckeys, integral_constant<std::size_t, kOrderEntries>{}, std::false_type{});
    fn(m.prjset, integral_constant<std::size_t, kOrderEntries>{}, std::false_type{});
    for (int b = 1; b < kMaxBodies; ++b)
        fn(m.grpname[b], integral_constant<std::size_t, kMaxGroups>{}, std::true_type{});
}

// The length of the first `count` strings of a table, summed in one
// expression rather than a loop.
template <std::size_t count, std::size_t N>
std::size_t lengthOf(const std::array<std::string, N> &table)
{
    static_assert(count <= N);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (table[I].size() + ...);
    }(std::make_index_sequence<count>{});
}

// The length of every entry of the file together, without line ends (the
// entries forEachRun visits).
std::size_t entriesSize(const Model &m)
{
    std::size_t size = lengthOf<kMaxStops>(m.regname) + lengthOf<kMaxKeyboards>(m.tastname) +
                       lengthOf<kOrderEntries>(m.ingrkeys) + lengthOf<kOrderEntries>(m.usckeys) +
                       lengthOf<kOrderEntries>(m.prjset);
    for (int b = 0; b < kMaxBodies; ++b)
        size += lengthOf<kMaxGroups>(m.grpname[b]);
    return size;
}

const std::string &currentTag(const Model &m)
{
    static const std::string current = kCurrentVersionTag;
    return m.curver.empty() ? current : m.curver;
}

// A string's own storage always holds at least 16 bytes (its short-text
// buffer or a heap block of more): entries up to 15 bytes are then copied
// as two words. Checked once, for a library that keeps strings otherwise.
bool stringsHoldSixteen()
{
    static const bool sixteen = std::string().capacity() >= 15;
    return sixteen;
}

// Readable bytes the scans below need beyond the end of a text, none of
// them CR or LF.
constexpr std::size_t kScanRoom = 80;

// How many line ends a text has: every CR and every LF, less the LFs that
// follow a CR. Counted 64 bytes to a step over the text and its room.
std::size_t lineEnds(const char *text, std::size_t size)
{
    std::size_t count = 0;
    std::uint64_t crBefore = 0; // bit 0: the byte before the stretch is a CR
    for (std::size_t i = 0; i < size; i += 64) {
        const LineEndBits found = lineEndBits(text + i);
        count += static_cast<std::size_t>(std::popcount(found.cr | (found.lf & ~((found.cr << 1) | crBefore))));
        crBefore = found.cr >> 63;
    }
    return count;
}

// The lines of a file, one after the other. The line ends are found 64
// bytes at a time (a mask of them, from lineEndBits), so that a line costs
// one step of a bit loop rather than a search of its own. A stretch of 64
// bytes without any line end (a long line) hands the search to memchr,
// which covers long stretches faster. The text must have kScanRoom bytes of
// room after it.
class LineScan {
public:
    LineScan(const char *text, std::size_t size) : text_(text), size_(size), left_(lineEnds(text, size) + 1)
    {
        load(0, 0);
    }

    // Lines not yet read, counting the last one (after the last line end,
    // and maybe empty); every line after them is empty.
    std::size_t left() const { return left_; }

    // The next line; empty once every line has been read (at the end of
    // the text, where the room after it can still be read).
    std::string_view next()
    {
        // Once every line is read no line end is left, and the loop below
        // gives the empty line at the end.
        const std::size_t start = start_;
        while (!ends_) {
            const std::size_t block = block_ + 64;
            if (block >= size_) {
                start_ = size_;
                left_ = 0;
                return {lineAt(start), size_ - start};
            }
            if (!any_) {
                jump(block);
                continue;
            }
            load(block, crs_ >> 63);
        }
        const int bit = std::countr_zero(ends_);
        const std::size_t at = block_ + static_cast<std::size_t>(bit);
        // A CR with an LF after it ends the line together with it.
        start_ = at + 1 + (pairs_ >> bit & 1);
        ends_ &= ends_ - 1;
        --left_;
        return {lineAt(start), at - start};
    }

private:
    // The place of a line. Taken from the address as a number: every line
    // lies inside the text, and a checked pointer step per line would cost
    // the fuzz build more than the rest of finding the line.
    const char *lineAt(std::size_t start) const { return reinterpret_cast<const char *>(address_ + start); }

    // The line ends of the 64 bytes at `block`; `crBefore`: the byte before
    // them is a CR.
    void load(std::size_t block, std::uint64_t crBefore)
    {
        const auto [cr, lf] = lineEndBits(text_ + block);
        const std::uint64_t lfAfter = text_[block + 64] == '\n';
        // An LF right after a CR is part of that CR's line end.
        ends_ = cr | (lf & ~(cr << 1 | crBefore));
        pairs_ = cr & (lf >> 1 | lfAfter << 63);
        crs_ = cr;
        any_ = cr | lf;
        block_ = block;
    }

    // Goes on at the stretch of the first CR or LF at or after `from`, of
    // which the stretches in between have none.
    void jump(std::size_t from)
    {
        const char *p = text_ + from;
        const std::size_t left = size_ - from;
        const void *lf = std::memchr(p, '\n', left);
        const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char *>(lf) - p) : left;
        const void *cr = std::memchr(p, '\r', lfAt);
        const std::size_t first = cr ? static_cast<std::size_t>(static_cast<const char *>(cr) - p) : lfAt;
        // Past the last stretch when there is no line end left: the rest
        // is one line.
        load(from + first / 64 * 64, 0);
    }

    const char *text_;
    std::uintptr_t address_ = reinterpret_cast<std::uintptr_t>(text_);
    std::size_t size_;
    std::size_t left_;        // lines not yet read
    std::size_t start_ = 0;   // where the next line begins
    std::size_t block_ = 0;   // the stretch the masks are of
    std::uint64_t ends_ = 0;  // bit i: a line not yet read ends at block_ + i
    std::uint64_t pairs_ = 0; // bit i: that line end is a CR with an LF after it
    std::uint64_t crs_ = 0;   // bit i: byte block_ + i is a CR
    std::uint64_t any_ = 0;   // bit i: byte block_ + i is a CR or an LF
};

// Sets an entry to its line; names get blanks up to the length of their
// prefix. `line` has 16 readable bytes from its start. A short line (the
// usual case) goes in as one 16-byte store into the entry's own buffer,
// which costs far less than a library copy; only a length that changes is
// set through the library. An entry whose length changes to a short one
// ends up in the string itself: a heap block that a longer line of an
// earlier file left is given back, so that the entries of a table lie
// together.
//
// Kept inline in the read loops, where a call per entry cost more than the
// store itself.
//
// For a line of n bytes (under 16), nibble n: how many blanks its name
// gets (5 - n, at least 0). Read with a shift rather than from a table,
// which the compiler would turn back into a comparison.
constexpr std::uint64_t kNameBlanks = 0x12345;
static_assert(kNamePrefix == 5);

// The 16 bytes a short entry of `size` bytes holds from its start: the
// line's n bytes, blanks after them, and zeros from the closing zero on.
inline unsigned __int128 shortEntryBytes(const char *line, std::size_t n, std::size_t size)
{
    using Bytes = unsigned __int128;
    Bytes bytes;
    std::memcpy(&bytes, line, sizeof bytes);
    const Bytes kept = (Bytes{1} << (8 * n & 127)) - 1;
    const Bytes used = (Bytes{1} << (8 * size & 127)) - 1;
    const Bytes blank = ~Bytes{0} / 255 * ' ';
    return (bytes & kept) | (blank & used & ~kept);
}

template <bool IsName, bool Words>
[[gnu::always_inline]] inline void setEntry(std::string &entry, std::string_view line)
{
    const std::size_t n = line.size();
    if constexpr (Words && std::endian::native == std::endian::little) {
        const std::size_t blanks = IsName ? kNameBlanks >> (4 * (n & 15)) & 15 : 0;
        const std::size_t size = n + blanks;
        // The usual case in one test, with no library call: a short line
        // (a wrapped 15 - n has its top bit set) for an entry of the same
        // length, whose buffer then holds the 16 bytes.
        const std::size_t longLine = (15 - n) >> 63;
        if (!((entry.size() ^ size) | longLine)) {
            const auto bytes = shortEntryBytes(line.data(), n, size);
            std::memcpy(entry.data(), &bytes, sizeof bytes);
            return;
        }
        // One test for the next case: the line is short and the entry is
        // no shorter than it will be.
        const bool shorter = (longLine | ((entry.size() - size) >> 63)) != 0;
        if (!shorter || n < 16) {
            if (shorter)
                entry.append(size - entry.size(), ' ');
            else
                entry.erase(size);
            entry.shrink_to_fit();
            // None of the 16 bytes lies beyond the string's buffer.
            const auto bytes = shortEntryBytes(line.data(), n, size);
            std::memcpy(entry.data(), &bytes, sizeof bytes);
            return;
        }
    }
    entry.assign(line.data(), n);
    if (IsName && n < kNamePrefix)
        entry.resize(kNamePrefix, ' ');
}

// Sets an entry to an empty line: names get their blanks. It goes by
// setEntry's word store, where the library filling in a name's blanks
// would cost the checked builds a range check each, and an entry that is
// empty already costs no library call.
template <bool IsName, bool Words>
[[gnu::always_inline]] inline void setEmpty(std::string &entry)
{
    static constexpr char kNoLine[16] = {};
    setEntry<IsName, Words>(entry, std::string_view(kNoLine, 0));
}

// Reads the first Count entries of `table` from the next lines (empty
// once the file has none left). `lines` goes by reference for the same
// reason as the tables.
template <bool IsName, bool Words, std::size_t Count, std::size_t N>
void readEntries(LineScan &lines, std::array<std::string, N> &table)
{
    static_assert(Count <= N);
    // The entries past the end of a short file are set without a look for
    // their lines: in a short file they are about half of all.
    const std::size_t inFile = std::min(Count, lines.left());
    auto entry = table.begin();
    for (const auto end = entry + inFile; entry != end; ++entry)
        setEntry<IsName, Words>(*entry, lines.next());
    for (const auto end = table.begin() + Count; entry != end; ++entry)
        setEmpty<IsName, Words>(*entry);
}

// Copies `s` and a line end to `at`, which has room for them and 16 bytes
// more; returns the place after them.
template <bool ShortAsWords>
char *putLine(char *at, const std::string &s)
{
    const std::size_t n = s.size();
    if (ShortAsWords && n < 16) {
        // Two words, of which the bytes beyond the text are overwritten by
        // what follows.
        unsigned __int128 both;
        std::memcpy(&both, s.data(), 16);
        std::memcpy(at, &both, 16);
    } else {
        std::memcpy(at, s.data(), n);
    }
    at += n;
    std::memcpy(at, "\r\n", 2);
    return at + 2;
}

template <bool ShortAsWords>
char *putEntries(Model &m, char *at)
{
    forEachRun(m, [&](const auto &table, auto count, auto) {
        for (auto entry = table.begin(), end = entry + count; entry != end; ++entry)
            at = putLine<ShortAsWords>(at, *entry);
    });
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
        textsToKeys(m, in, true);
        textsToKeys(m, out, true);
    };
    if (findPrefix(m.ingrkeys[0], "INPOR") == std::string::npos ||
        findPrefix(m.usckeys[0], "OUTOR") == std::string::npos) {
        keysFollowLists();
        return ErrNone;
    }
    // Both sides' keys are checked before either list changes: a count
    // beyond 16 bits leaves the lists as they were.
    // A key's count is 0 unless it has one, and a count fits a cell when
    // adding 32768 (with unsigned wrap-around) leaves it under 65536: the
    // counts beyond are gathered by bits, with no test per key.
    ParsedKey inKeys[kOrderEntries], outKeys[kOrderEntries];
    std::uint64_t beyond = 0, inWithKind = 0, outWithKind = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        inKeys[i] = parseKey(m.ingrkeys[i], in);
        outKeys[i] = parseKey(m.usckeys[i], out);
        inWithKind |= kindBit(inKeys[i], i);
        outWithKind |= kindBit(outKeys[i], i);
        beyond |= (static_cast<std::uint64_t>(inKeys[i].count) + 32768) | (static_cast<std::uint64_t>(outKeys[i].count) + 32768);
    }
    if (beyond >> 16) {
        keysFollowLists();
        return ErrOverflow;
    }
    keysToTexts(m, in, inKeys, inWithKind);
    keysToTexts(m, out, outKeys, outWithKind);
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
    // The lines are read from a copy with room after its end, so that the
    // scan and the copies into the entries go a word at a time without
    // reading past it. Kept from one read to the next.
    thread_local std::string text;
    text.assign(bytes.data(), bytes.size());
    text.append(kScanRoom, '\0');
    LineScan lines(text.data(), bytes.size());

    const std::string_view first = lines.next();
    const std::string_view tag = currentTag(m);
    if (first.substr(0, kTagFamily) == tag.substr(0, kTagFamily))
        m.prfver = first;
    else
        m.prfver = kVersionTag10;
    // A current file needs no conversion.
    if (m.prfver != kCurrentVersionTag) {
        VersionResult conv = convfilever(m, p, m.prfver, nullptr, nullptr, nullptr, 0, 0);
        // A tag this program does not know (a later version, a damaged line)
        // is refused: an empty project in its place would be saved over the
        // file.
        if (conv.version != kCurrentVersionTag)
            return ErrInvalidFileFormat;
        // The oldest files have no tag line: their first line is the first
        // entry.
        if (m.prfver == kVersionTag10)
            lines = LineScan(text.data(), bytes.size());
    }

    // Lines the file lacks are empty.
    if (stringsHoldSixteen())
        forEachRun(m, [&](auto &table, auto count, auto isName) {
            readEntries<decltype(isName)::value, true, decltype(count)::value>(lines, table);
        });
    else
        forEachRun(m, [&](auto &table, auto count, auto isName) {
            readEntries<decltype(isName)::value, false, decltype(count)::value>(lines, table);
        });
    return convprofkeys(m, 0);
}

void prffileBytes(Model &m, std::string &out)
{
    convprofkeys(m, 1);
    // Measured first, then copied line by line into place.
    const std::string &tag = currentTag(m);
    std::size_t size = 2 * static_cast<std::size_t>(kPrfLines) + tag.size() + entriesSize(m);
    // Room for the words of the last line, and zeros after the text for the
    // line-end count.
    out.resize(size + kScanRoom);
    char *at = putLine<false>(out.data(), tag);
    at = stringsHoldSixteen() ? putEntries<true>(m, at) : putEntries<false>(m, at);
    std::memset(at, 0, kScanRoom);
    // A line end inside an entry would shift every later line of the file:
    // it is written as a blank. Each line ends in a CR and an LF, one line
    // end; a CR or LF inside an entry adds at least one more (it cannot
    // join the line's own pair), which is rare enough to look for line by
    // line.
    if (lineEnds(out.data(), size) != static_cast<std::size_t>(kPrfLines)) {
        auto blank = [](char *from, std::size_t n) {
            std::replace_if(from, from + n, [](char c) { return c == '\r' || c == '\n'; }, ' ');
            return from + n + 2;
        };
        char *from = blank(out.data(), tag.size());
        forEachRun(m, [&](const auto &table, auto count, auto) {
            for (auto entry = table.begin(), end = entry + count; entry != end; ++entry)
                from = blank(from, entry->size());
        });
    }
    out.resize(size);
}

std::string prffileBytes(Model &m)
{
    std::string out;
    prffileBytes(m, out);
    return out;
}

int writeprffile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    return writeProjectFile(m, name, prffileBytes(m));
}

} // namespace marlune

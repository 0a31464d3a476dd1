#include "model/couplers.h"
#include "model/cells.h"
#include "model/tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace marlune {

namespace {

int clampedGroupCount(const Grptab &g) { return std::clamp<int>(g[grp::Count], 0, kMaxGroups); }

bool validBody(int body) { return body >= 0 && body < kMaxBodies; }

Cell *lineAt(Ctutab &t, int slot) { return t.data() + 1 + kLineWords * slot; }
const Cell *lineAt(const Ctutab &t, int slot) { return t.data() + 1 + kLineWords * slot; }

// The value of the digits a word begins with; 0 when it begins with none.
int leadingNumber(std::string_view w)
{
    int v = 0;
    for (char c : w) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        if (v > 99999)
            break; // far beyond any stop number or pitch
    }
    return v;
}

int keyboardNumber(std::string_view w, int keyboards)
{
    static constexpr std::string_view roman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    if (w.empty())
        return 0;
    for (int i = 0; i < 7; ++i)
        if (w == roman[i])
            return i + 1;
    return w == "Ped" ? keyboards : 0;
}

// Skips blanks from pos, then takes the characters up to the next blank.
std::string_view nextWord(std::string_view s, size_t &pos)
{
    if (pos > s.size())
        pos = s.size();
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    size_t start = pos;
    while (pos < s.size() && s[pos] != ' ')
        ++pos;
    return s.substr(start, pos - start);
}

std::string padCut(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

// ---- reading one coupler text ----

// One coupler as a text describes it.
struct Coupler {
    long stop = 0; // the coupler stop, or the catalogue text's place in its list
    int source = 0;
    int pitch = 0;
    int destination = 0;
};

// A text shorter than the six-character head reads as blank-padded.
char headChar(std::string_view s, size_t k) { return k < s.size() ? s[k] : ' '; }

// A stop's name entry: "r", the stop number, blanks up to the sixth
// character, then the name; a coupler stop's name is a catalogue text.
bool isStopEntry(std::string_view s) { return headChar(s, 0) == 'r' && headChar(s, 5) == ' '; }

// A text of the coupler catalogue begins with a blank.
bool isCatalogueText(std::string_view s) { return headChar(s, 0) == ' '; }

// The stop number of a stop's name entry: the first run of characters other
// than blanks and "r", read up to its first non-digit; it ends at a blank,
// where `pos` is left for the coupler text that follows.
long stopEntryNumber(std::string_view s, size_t &pos)
{
    long number = 0;
    int runLength = 0;
    bool numberEnded = false;
    for (pos = 1; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == ' ' && runLength > 0)
            break;
        if (c == ' ' || c == 'r')
            continue;
        ++runLength;
        if (numberEnded)
            continue;
        if (c < '0' || c > '9') {
            numberEnded = true;
            continue;
        }
        number = number * 10 + (c - '0');
        if (number > 99999)
            numberEnded = true; // far beyond any stop number
    }
    // Stop numbers were once written from 1000 on.
    return number >= 1000 ? number - 1000 : number;
}

// With a single keyboard there is no pedalboard; with more, the last
// keyboard is the pedalboard and must be written "Ped".
bool pedalboardWrittenSo(std::string_view word, int keyboard, int keyboards)
{
    if (keyboards < 2)
        return word != "Ped";
    return keyboard != keyboards || word == "Ped";
}

// The source keyboard, pitch and destination keyboard a coupler text names
// from `pos` on; none when any of them is not sound.
std::optional<Coupler> couplerWords(std::string_view s, size_t pos, int keyboards)
{
    Coupler c;
    const std::string_view sourceWord = nextWord(s, pos);
    c.source = keyboardNumber(sourceWord, keyboards);
    if (c.source == 0 || c.source > keyboards)
        return std::nullopt;
    c.pitch = leadingNumber(nextWord(s, pos));
    if (c.pitch != 4 && c.pitch != 8 && c.pitch != 16)
        return std::nullopt;
    const std::string_view destinationWord = nextWord(s, pos);
    c.destination = keyboardNumber(destinationWord, keyboards);
    if (c.destination == 0 || c.destination > keyboards)
        return std::nullopt;
    if (!pedalboardWrittenSo(sourceWord, c.source, keyboards) ||
        !pedalboardWrittenSo(destinationWord, c.destination, keyboards))
        return std::nullopt;
    return c;
}

// A stop's name entry is a coupler when its stop exists and its name is a
// sound coupler text.
std::optional<Coupler> stopEntryCoupler(std::string_view s, int stops, int keyboards)
{
    size_t pos = 1;
    const long stop = stopEntryNumber(s, pos);
    if (stop == 0 || stop > stops)
        return std::nullopt;
    std::optional<Coupler> c = couplerWords(s, pos, keyboards);
    if (c)
        c->stop = stop;
    return c;
}

// A catalogue text stands for no stop: its record carries its place.
std::optional<Coupler> catalogueCoupler(std::string_view s, size_t place, int keyboards)
{
    std::optional<Coupler> c = couplerWords(s, 1, keyboards);
    if (c)
        c->stop = static_cast<long>(std::min<size_t>(place, 32767));
    return c;
}

void storeCoupler(Couplertab &table, int entry, const Coupler &c)
{
    // A catalogue place can exceed a cell only for absurdly long lists.
    table[coupler::Stop][entry] = static_cast<Cell>(std::min<long>(c.stop, 32767));
    table[coupler::Source][entry] = static_cast<Cell>(c.source);
    table[coupler::Pitch][entry] = static_cast<Cell>(c.pitch);
    table[coupler::Destination][entry] = static_cast<Cell>(c.destination);
    table[coupler::Spare][entry] = 0;
}

// A count out of range is read as the normaliser would leave it, so that a
// record never names a keyboard or stop the tables cannot hold.
int countWithin(Cell count, int limit) { return count >= 0 && count <= limit ? count : 0; }

} // namespace

std::optional<int> parsecouplers(const Model &m, std::span<const std::string> texts, Couplertab &table)
{
    for (auto &field : table)
        setcells(field, 0);
    const int keyboards = countWithin(m.tasttab[tast::Count], kMaxKeyboards);
    const int stops = countWithin(m.regtab[reg::Count], kMaxStops);
    bool anyStopEntry = false;
    int stored = 0;

    // The texts are read in place: a list is parsed whenever a window or a
    // check needs its records, so nothing is copied per text.
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string_view s(texts[i]);
        const bool stopEntry = isStopEntry(s);
        if (!stopEntry && !isCatalogueText(s))
            continue;
        anyStopEntry = anyStopEntry || stopEntry;
        if (stored >= coupler::Entries)
            continue; // the table is full; nothing more can be kept
        const std::optional<Coupler> c =
            stopEntry ? stopEntryCoupler(s, stops, keyboards) : catalogueCoupler(s, i, keyboards);
        if (c)
            storeCoupler(table, stored++, *c);
    }
    if (!anyStopEntry)
        return std::nullopt;
    int couplerStops = 0;
    for (int e = 0; e < coupler::Active; ++e)
        if (table[coupler::Stop][e] > 0)
            ++couplerStops;
    return couplerStops;
}

int countgrplines(Model &m, int body)
{
    setcells(m.ctucount, 0);
    m.ctutotal = 0;
    if (!validBody(body))
        return 0;
    const Grptab &g = m.grptab[body];
    int firstEmpty = 0;
    for (int k = 1; k <= clampedGroupCount(g); ++k) {
        // A negative count from a damaged file means no lines.
        Cell lines = std::max<Cell>(g[grprecBase(k)], 0);
        m.ctucount[k - 1] = lines;
        m.ctutotal += lines;
        if (lines == 0 && firstEmpty == 0)
            firstEmpty = k;
    }
    return firstEmpty;
}

std::string mergectulines(Model &m, int body)
{
    countgrplines(m, body);
    if (!validBody(body)) {
        setcells(m.ctuwork, kUnset);
        m.ctuwork[0] = 0;
        return "= 0   ";
    }
    const Ctutab &src = m.ctutab[body];
    const int groups = clampedGroupCount(m.grptab[body]);

    // A line is a head when its keyboard is 1..9998; the equal lines after
    // it (same keyboard, keys and first output) follow it as continuation
    // lines, up to the group's first unset line: lines after that one each
    // stand alone. One pass links each line to the next equal one through a
    // table of the four words seen so far; the merge then walks the group
    // once instead of searching it again for every head.
    auto keyOf = [](const Cell *l) {
        std::uint64_t k = 0;
        for (int w = 0; w < 4; ++w)
            k = (k << 16) | static_cast<std::uint16_t>(l[w]);
        return k;
    };
    auto isHead = [](const Cell *l) { return l[0] > 0 && l[0] < kUnset; };
    // Open addressing, at most 768 keys in 2048 places; a place is free
    // while its last line is -1, and only the places a group took are freed
    // again after it.
    constexpr int kPlaceBits = 11;
    constexpr std::size_t kPlaces = std::size_t{1} << kPlaceBits;
    std::array<std::uint64_t, kPlaces> placeKey;
    std::array<std::int16_t, kPlaces> placeLast;
    std::memset(placeLast.data(), 0xFF, sizeof placeLast); // every place -1
    std::array<std::int16_t, kMaxLines> taken;
    std::array<std::int16_t, kMaxLines> nextEqual; // -1: none
    std::array<bool, kMaxLines> continuation;

    int srcSlot = 0, outSlot = 0;
    for (int g = 1; g <= groups; ++g) {
        // Lines beyond the table's 768 slots do not exist.
        const int count = std::min<int>(m.ctucount[g - 1], kMaxLines - srcSlot);
        const Cell *first = lineAt(src, srcSlot);
        auto line = [&](int l) { return first + kLineWords * l; };
        srcSlot += count;

        int searched = count; // lines before the first unset one
        int places = 0;
        for (int l = 0; l < count; ++l) {
            const Cell *x = line(l);
            if (x[0] == kUnset) {
                searched = l;
                break;
            }
            nextEqual[l] = -1;
            continuation[l] = false;
            if (!isHead(x))
                continue;
            const std::uint64_t key = keyOf(x);
            std::size_t p = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits));
            while (placeLast[p] >= 0 && placeKey[p] != key)
                p = (p + 1) & (kPlaces - 1);
            if (placeLast[p] >= 0) {
                nextEqual[placeLast[p]] = static_cast<std::int16_t>(l);
                continuation[l] = true;
            } else {
                placeKey[p] = key;
                taken[places++] = static_cast<std::int16_t>(p);
            }
            placeLast[p] = static_cast<std::int16_t>(l);
        }
        for (int t = 0; t < places; ++t)
            placeLast[taken[t]] = -1;

        auto emit = [&](const Cell *from, bool cont) {
            Cell *out = lineAt(m.ctuwork, outSlot++);
            std::copy_n(from, kLineWords, out);
            if (cont)
                std::fill_n(out, 4, Cell(0));
        };
        for (int l = 0; l < count; ++l) {
            if (!isHead(line(l)) || (l < searched && continuation[l]))
                continue;
            emit(line(l), false);
            if (l < searched)
                for (int e = nextEqual[l]; e >= 0; e = nextEqual[e])
                    emit(line(e), true);
        }
    }
    // Every emitted line was written whole; the rest of the copy is unset.
    m.ctuwork[0] = 0;
    setcells(std::span(m.ctuwork).subspan(1 + kLineWords * outSlot), kUnset);

    std::string summary;
    int total = 0;
    int slot = 0;
    for (int g = 1; g <= kMaxGroups; ++g) {
        int count = m.ctucount[g - 1];
        if (count == 0 || count >= kUnset)
            break;
        int heads = 0;
        for (int l = 0; l < count && slot < kMaxLines; ++l, ++slot) {
            Cell kb = lineAt(m.ctuwork, slot)[0];
            if (kb >= 1 && kb <= kMaxKeyboards)
                ++heads;
        }
        if (heads > 0) {
            std::string text(1, 'g');
            text += std::to_string(g);
            text += ':';
            text += std::to_string(heads);
            summary += padCut(std::move(text), 7);
        }
        total += heads;
    }
    return summary + "= " + padCut(std::to_string(total), 4);
}

int findnumintext(std::string_view text, int start)
{
    if (start < 1 || static_cast<size_t>(start) > text.size())
        return -1;
    size_t i = static_cast<size_t>(start - 1);
    while (i < text.size() && (text[i] < '0' || text[i] > '9'))
        ++i;
    if (i == text.size())
        return -1;
    long value = 0;
    for (int n = 0; n < 9 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++n, ++i)
        value = value * 10 + (text[i] - '0');
    return value > 32767 ? -1 : static_cast<int>(value);
}

std::string packword(std::int32_t value)
{
    std::uint32_t v = (value < 0 || value > 65535) ? 65535u : static_cast<std::uint32_t>(value);
    std::string out(2, '\0');
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>(v >> 8);
    return out;
}

} // namespace marlune

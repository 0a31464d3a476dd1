#include "files/numfile.h"

#include "files/convert.h"
#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "model/project.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace marlune {

namespace {

constexpr long long kKeptBelow = 1001; // trailing cells from here on are not written

// How many cells of a section are written: up to the last one below 1001.
// Most of a table is usually unset; such runs are passed over a block at a
// time instead of cell by cell.
std::size_t keptCells(const Cell *cells, int size)
{
    constexpr std::size_t kBlock = 64;
    static const std::array<Cell, kBlock> unsetBlock = [] {
        std::array<Cell, kBlock> b;
        b.fill(kUnset);
        return b;
    }();
    std::size_t kept = static_cast<std::size_t>(size);
    while (kept >= kBlock && std::memcmp(cells + kept - kBlock, unsetBlock.data(), sizeof unsetBlock) == 0)
        kept -= kBlock;
    while (kept > 0 && cells[kept - 1] >= kKeptBelow)
        --kept;
    return kept;
}

// Appends tag and cells 0 .. last cell below 1001.
bool appendSection(NumValues &out, long long tag, const Cell *cells, int size, std::size_t room)
{
    const std::size_t kept = keptCells(cells, size);
    if (out.size() + 1 + kept > room)
        return false;
    out.push_back(tag);
    out.insert(out.end(), cells, cells + kept);
    return true;
}

// A value as a line of a number file, as appendNumberLine writes it: a
// minus or a blank, the digits, a blank and the line end. Only cells and
// tags are written, so a line takes at most kMaxLineBytes.
constexpr std::size_t kMaxLineBytes = 10;

char *putNumberLine(char *at, long long value)
{
    *at++ = value < 0 ? '-' : ' ';
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char digits[20];
    char *d = digits + sizeof digits;
    do {
        *--d = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t n = static_cast<std::size_t>(digits + sizeof digits - d);
    std::memcpy(at, d, n);
    at += n;
    *at++ = ' ';
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

// The sections of a number file in file order: tag, cells, size.
template <class Fn>
void forEachSection(const Model &m, const Funztab &funz, int body, Fn fn)
{
    fn(kTagRegtab, m.regtab.data(), kRegtabSize);
    fn(kTagTasttab, m.tasttab.data(), kTasttabSize);
    fn(kTagGrptab, m.grptab[body].data(), kGrptabSize);
    fn(kTagCtutab, m.ctutab[body].data(), kCtutabSize);
    for (int f = 0; f < kFunzRows; ++f)
        fn(kTagFunzRow0 + f, funz[f].data(), kFunzParams);
    fn(kTagRegusc, m.regusc[body].data(), kReguscSize);
}

// Blanks, commas and line ends separate the numbers; a tab does not, so a
// tab inside a file makes its token no number. Every byte of a file passes
// here: one look into a table of bytes.
struct DelimiterTable {
    unsigned char is[256] = {};
    constexpr DelimiterTable()
    {
        for (unsigned char d : {' ', ',', '\r', '\n'})
            is[d] = 1;
    }
};
constexpr DelimiterTable kDelimiters;

bool isDelimiter(char c) { return kDelimiters.is[static_cast<unsigned char>(c)] != 0; }

// The same for eight bytes at once: 0x80 in every byte of `word` that is a
// delimiter, 0 in every other. (Per byte: the XOR leaves 0 where the byte
// matches; adding 0x7F to the low seven bits sets the top bit of every other
// byte without a carry into the next one.)
std::uint64_t delimiterBytes(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    auto equal = [&](unsigned char c) {
        const std::uint64_t x = word ^ (ones * c);
        return ~(((x & low7) + low7) | x) & ~low7;
    };
    return equal(' ') | equal(',') | equal('\r') | equal('\n');
}

// The first byte from `c` on that is no delimiter, or `end`. Between two
// values of a written file stand four delimiters (" \r\n "): they are
// passed a word at a time.
const char *skipDelimiters(const char *c, const char *end)
{
    static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    while (end - c >= 8) {
        std::uint64_t word;
        std::memcpy(&word, c, sizeof word);
        const std::uint64_t others = ~delimiterBytes(word) & high;
        if (others != 0)
            return c + std::countr_zero(others) / 8;
        c += 8;
    }
    while (c != end && isDelimiter(*c))
        ++c;
    return c;
}

// ---- the tokenizer: the one place where a number file's text becomes values.

// What the values of a file turned out to be.
enum class Tokens {
    Plain,   // every one a whole number as the writer spells it
    Numbers, // every one a number, some spelled otherwise ("+5", "2.5", "1e2")
    Foreign, // a token that is no number at all: not a number file
};

// A token that is not plain digits, when it reads as a number from its
// first character to its last. `kind` records the worst token seen.
long long otherValue(std::string_view t, Tokens &kind)
{
    if (std::optional<long long> v = tokenNumber(t)) {
        if (kind == Tokens::Plain)
            kind = Tokens::Numbers;
        return *v;
    }
    kind = Tokens::Foreign;
    return 0;
}

// Puts the file's values into `values`, at most kNumReadCapacity of them,
// and nothing behind them. Stops at the first token that is no number,
// with `kind` Foreign.
//
// What the writer produces, digits with an optional minus and at most 16
// characters (which cannot overflow), is read on the way through the text;
// only other tokens go to the general number reader.
void tokenizeValues(std::string_view text, NumValues &values, Tokens &kind)
{
    kind = Tokens::Plain;
    // Every value but the last takes two bytes at least, its own and a
    // delimiter. The values are gathered where nothing needs clearing first.
    thread_local const std::unique_ptr<long long[]> room =
        std::make_unique_for_overwrite<long long[]>(kNumReadCapacity);
    long long *out = room.get();
    long long *const full = out + std::min(kNumReadCapacity, text.size() / 2 + 1);
    const char *c = text.data();
    const char *const end = c + text.size();
    while (out != full) {
        c = skipDelimiters(c, end);
        if (c == end)
            break;
        const char *const start = c;
        const bool negative = *c == '-';
        if (negative)
            ++c;
        const char *const digits = c;
        unsigned long long v = 0;
        for (; c != end; ++c) {
            const unsigned char digit = static_cast<unsigned char>(*c - '0');
            if (digit > 9)
                break;
            v = v * 10 + digit;
        }
        bool plain = c != digits;
        for (; c != end && !isDelimiter(*c); ++c)
            plain = false;
        const std::size_t length = static_cast<std::size_t>(c - start);
        if (plain && length <= 16) {
            const long long magnitude = static_cast<long long>(v);
            *out++ = negative ? -magnitude : magnitude;
            continue;
        }
        *out++ = otherValue(std::string_view(start, length), kind);
        if (kind == Tokens::Foreign)
            break;
    }
    values.assign(room.get(), out);
    // The last cells but one of a full buffer always hold the end tag.
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
}

struct Target {
    Cell *cells = nullptr;
    int size = 0;
};

Target sectionTarget(Model &m, Funztab &scratch, int body, long long tag)
{
    switch (tag) {
    case kTagRegtab: return {m.regtab.data(), kRegtabSize};
    case kTagTasttab: return {m.tasttab.data(), kTasttabSize};
    case kTagGrptab: return {m.grptab[body].data(), kGrptabSize};
    case kTagCtutab: return {m.ctutab[body].data(), kCtutabSize};
    case kTagRegusc: return {m.regusc[body].data(), kReguscSize};
    default:
        if (tag >= kTagFunzRow0 && tag < kTagFunzRow0 + kFunzRows)
            return {scratch[tag - kTagFunzRow0].data(), kFunzParams};
        return {};
    }
}

// Stores the sections of a current stream. Values outside any section and
// sections of unknown tags are passed over.
int parseStream(Model &m, Funztab &scratch, int body, const NumValues &values)
{
    const long long *v = values.data();
    const long long *const end = v + values.size();
    while (v != end) {
        const long long tag = *v;
        if (tag >= kTagEnd)
            break;
        ++v;
        if (tag < kFirstTag)
            continue;
        const long long *const first = v;
        while (v != end && *v < kFirstTag)
            ++v;
        const Target t = sectionTarget(m, scratch, body, tag);
        if (!t.cells)
            continue;
        // The cells are stored in order up to the first value that breaks
        // a limit, which decides the error.
        const std::size_t given = static_cast<std::size_t>(v - first);
        const std::size_t size = static_cast<std::size_t>(t.size);
        const long long *const last = first + std::min(given, size);
        Cell *cell = t.cells;
        for (const long long *x = first; x != last; ++x, ++cell) {
            if (!fitsCell(*x))
                return ErrOverflow;
            *cell = static_cast<Cell>(*x);
        }
        if (given > size)
            return ErrSubscript;
    }
    return ErrNone;
}

std::string corgFileName(const Model &m, int body) { return m.prjbase + ".NU" + std::to_string(body - 1); }

template <class Fn>
int forCorgFiles(Model &m, const std::string &name, Fn fn)
{
    if (m.ncorg < 2 || m.ncorg > kMaxBodies)
        return ErrNone;
    if (!name.empty())
        return fn(name);
    int r = ErrNone;
    for (int body = 2; body <= m.ncorg && r == ErrNone; ++body)
        r = fn(corgFileName(m, body));
    return r;
}

} // namespace

int bodyOfNumFile(const std::string &name)
{
    if (name.empty())
        return 0;
    char c = name.back();
    return c >= '0' && c <= '4' ? c - '0' : 0;
}

int buildNumStream(const Model &m, const Funztab &funz, int body, NumValues &out, std::size_t capacity)
{
    // Room for the end tag is kept back from every section.
    std::size_t room = capacity == 0 ? 0 : capacity - 1;
    bool ok = true;
    forEachSection(m, funz, body, [&](long long tag, const Cell *cells, int size) {
        ok = ok && appendSection(out, tag, cells, size, room);
    });
    if (!ok)
        return ErrSubscript;
    out.push_back(kTagEnd);
    return ErrNone;
}

int numfileBytes(const Model &m, int body, std::string &out)
{
    // Every section is measured first: a table too large for the file fails
    // before anything on disk is touched. The end tag takes one value.
    std::size_t values = 1;
    forEachSection(m, m.funztab, body,
                   [&](long long, const Cell *cells, int size) { values += 1 + keptCells(cells, size); });
    if (values > kNumWriteCapacity)
        return ErrSubscript;
    // Room for the longest line of each value (" 111111 \r\n"), filled in
    // place and cut to what was written.
    out.resize(values * kMaxLineBytes);
    char *at = out.data();
    forEachSection(m, m.funztab, body, [&](long long tag, const Cell *cells, int size) {
        at = putNumberLine(at, tag);
        for (const Cell *c = cells, *end = cells + keptCells(cells, size); c != end; ++c)
            at = putNumberLine(at, *c);
    });
    at = putNumberLine(at, kTagEnd);
    out.resize(static_cast<std::size_t>(at - out.data()));
    return ErrNone;
}

int writenumfile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string out;
    if (int err = numfileBytes(m, bodyOfNumFile(name), out))
        return err;
    return writeProjectFile(m, name, out);
}

int readnumfile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string bytes;
    if (int err = readProjectFile(m, name, bytes))
        return err;
    return parsenumfile(m, p, bodyOfNumFile(name), bytes);
}

int parsenumfile(Model &m, Platform &p, int body, std::string_view bytes)
{
    static const Funztab unsetRows = [] {
        Funztab f;
        for (auto &row : f)
            row.fill(kUnset);
        return f;
    }();
    auto scratch = std::make_unique<Funztab>(unsetRows);

    // The values of the last read stay allocated for the next one: a number
    // file can hold 16,143 of them.
    thread_local NumValues values;
    Tokens kind;
    tokenizeValues(bytes, values, kind);
    // Text that is not a list of numbers (notes, another program's file)
    // is refused: read as zeros it would open as a project and a later
    // save would write over it.
    if (kind == Tokens::Foreign)
        return ErrTypeMismatch;
    // A current file ends where its values end, and at the last value but
    // one the reader takes in any case. (Earlier versions are filled up
    // with unset cells by the conversion.)
    if (m.prfver == kCurrentVersionTag && values.size() < kNumReadCapacity - 1)
        values.push_back(kTagEnd);

    VersionResult conv = convfilever(m, p, m.prfver, nullptr, &values, scratch.get(), body, 1);
    if (conv.error)
        return conv.error;
    // A set whose version this program does not know is refused rather than
    // shown as an empty project that a later save would write over it.
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;
    if (int err = parseStream(m, *scratch, body, values))
        return err;
    if (body == 0)
        copyfunztab(*scratch, m.funztab);
    return ErrNone;
}

int readNumValues(const std::string &path, NumValues &values)
{
    std::string bytes;
    if (int err = readFileBytes(path, bytes))
        return err;
    return parseNumValues(bytes, values);
}

int parseNumValues(std::string_view bytes, NumValues &values)
{
    Tokens kind;
    // Only the file's own values: no unset fillers to allocate and clear.
    tokenizeValues(bytes, values, kind);
    return kind == Tokens::Plain ? ErrNone : ErrTypeMismatch;
}

int readcorgfiles(Model &m, Platform &p, const std::string &name)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return readnumfile(m, p, n); });
}

int writecorgfiles(Model &m, Platform &p, const std::string &name)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return writenumfile(m, p, n); });
}

} // namespace marlune

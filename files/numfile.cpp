#include "files/numfile.h"

#include "files/bytewords.h"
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
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marlune {

namespace {

constexpr long long kKeptBelow = 1001; // trailing cells from here on are not written

// Blocks of values or cells are read as one vector of eight words and
// worked on in registers: one test for the whole block, no look into memory
// per element.
using EightWords = std::uint64_t __attribute__((vector_size(64)));

// The OR of the eight words of `w`.
#define MARLUNE_OR8(w) ((w)[0] | (w)[1] | (w)[2] | (w)[3] | (w)[4] | (w)[5] | (w)[6] | (w)[7])

// How many cells of a section are written: up to the last one below 1001.
// Most of a table is usually unset; such runs are passed over 32 cells at
// a time.
std::size_t keptCells(const Cell *cells, int size)
{
    constexpr std::size_t kRun = sizeof(EightWords) / sizeof(Cell);
    constexpr std::uint64_t unsetWord = 0x0001000100010001ULL * static_cast<std::uint16_t>(kUnset);
    std::size_t kept = static_cast<std::size_t>(size);
    while (kept >= kRun) {
        EightWords run;
        std::memcpy(&run, cells + (kept - kRun), sizeof run);
        run ^= unsetWord;
        if (MARLUNE_OR8(run) != 0)
            break;
        kept -= kRun;
    }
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
    // Widened eight cells at a time; one pass over a table of thousands of
    // cells instead of a step and a test per cell.
    std::size_t at = out.size();
    out.resize(at + kept);
    long long *to = out.data() + at;
    std::size_t i = 0;
    for (std::size_t blocks = kept / 8; blocks != 0; --blocks) {
        std::int16_t __attribute__((vector_size(16))) narrow;
        std::memcpy(&narrow, cells + i, sizeof narrow);
        const auto wide = __builtin_convertvector(narrow, long long __attribute__((vector_size(64))));
        std::memcpy(to + i, &wide, sizeof wide);
        i += 8;
    }
    for (; i != kept; ++i)
        to[i] = cells[i];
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

// The line of a cell as putNumberLine writes it, worked out in a pair of
// words without a look into memory: `raw` is the cell's 16 bits. The five
// digits are packed a byte each, the leading zeros (all but the last) found
// from a mask and shifted out, and the blank and line end put behind.
struct CellLine {
    std::uint64_t text[2];
    unsigned length;
};

CellLine cellLine(std::uint64_t raw)
{
    const int v = static_cast<std::int16_t>(raw & 0xFFFF);
    const int sign = v >> 31; // -1 for a negative cell, else 0
    const unsigned m = static_cast<unsigned>((v ^ sign) - sign);
    const std::uint64_t digits = (m / 10000) | std::uint64_t{m / 1000 % 10} << 8 | std::uint64_t{m / 100 % 10} << 16 |
                                 std::uint64_t{m / 10 % 10} << 24 | std::uint64_t{m % 10} << 32;
    // A byte of 1..9 reaches its top bit by adding 0x7F; the last digit
    // always counts.
    const std::uint64_t shown = ((digits + 0x7F7F7F7F7FULL) & 0x8080808080ULL) | 0x8000000000ULL;
    const unsigned leading = static_cast<unsigned>(std::countr_zero(shown)) / 8; // 0..4
    const unsigned count = 5 - leading;
    const std::uint64_t text = ((digits + 0x3030303030ULL) >> ((8 * leading) & 63)) |
                               std::uint64_t{0x0A0D20} << ((8 * count) & 63);
    const std::uint64_t signChar = static_cast<std::uint64_t>(' ' + (sign & ('-' - ' ')));
    return {{signChar | text << 8, text >> 56}, 1 + count + 3};
}

// Writes the lines of `count` cells at `at`; each line is written as
// sixteen bytes, so `at` needs seven bytes of room behind the last line.
char *putCellLines(char *at, const Cell *cells, std::size_t count)
{
    // Both point into buffers and tables, never at null; saying so spares
    // a test of every step through them.
    if (at == nullptr || cells == nullptr)
        __builtin_unreachable();
    auto put = [&](std::uint64_t raw) {
        const CellLine line = cellLine(raw);
        std::memcpy(at, line.text, sizeof line.text);
        at += line.length;
    };
    // Four cells are read as one word.
    for (std::size_t quads = count / 4; quads != 0; --quads) {
        std::uint64_t four;
        std::memcpy(&four, cells, sizeof four);
        cells += 4;
        put(four);
        put(four >> 16);
        put(four >> 32);
        put(four >> 48);
    }
    for (std::size_t rest = count % 4; rest != 0; --rest)
        put(static_cast<std::uint16_t>(*cells++));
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

// Word-at-a-time helpers (files/bytewords.h): a word holds eight bytes of
// the text, the first in its lowest byte. A "high" mask has 0x80 in the
// bytes it marks and 0 in every other bit. The cell lines are also stored
// as words, in this machine's order.
static_assert(std::endian::native == std::endian::little, "the first byte of a stored word is its lowest");

// The delimiters among the eight bytes of `word`.
std::uint64_t delimiterBytes(std::uint64_t word)
{
    return bytesEqual(word, ' ') | bytesEqual(word, ',') | bytesEqual(word, '\r') | bytesEqual(word, '\n');
}

// The value of eight digit bytes (already less '0'), the first the most
// significant: pairs, then fours, then the eight, each step one multiply.
std::uint64_t eightDigits(std::uint64_t digits)
{
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FFULL;
    return (((digits & pairs) * (100 + (1000000ULL << 32))) + (((digits >> 16) & pairs) * (1 + (10000ULL << 32)))) >>
           32;
}

// Sixteen bytes of the text, the first in the lowest byte.
using Window = unsigned __int128;

// Where the delimiters, the bytes that are no digit and the minus signs
// lie among the sixteen bytes of `bytes`, one bit per byte (byte 0 in bit 0).
struct WindowMasks {
    unsigned delimiters;
    unsigned nonDigits;
    unsigned minus;
};

#if defined(__SSE2__)
// With vector compares: sixteen bytes in one step each.
WindowMasks windowMasks(Window bytes)
{
    __m128i x;
    std::memcpy(&x, &bytes, sizeof x);
    auto equal = [&](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    const __m128i delimiters = _mm_or_si128(_mm_or_si128(equal(' '), equal(',')), _mm_or_si128(equal('\r'), equal('\n')));
    // A digit less '0' is 0..9 taken without sign, and so its own minimum with 9.
    const __m128i lessZero = _mm_sub_epi8(x, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(lessZero, _mm_set1_epi8(9)), lessZero);
    return {static_cast<unsigned>(_mm_movemask_epi8(delimiters)),
            ~static_cast<unsigned>(_mm_movemask_epi8(digits)) & 0xFFFFu,
            static_cast<unsigned>(_mm_movemask_epi8(equal('-')))};
}
#else
// The bytes of `word` that are no digit: after the XOR a digit is 0..9,
// and adding 0x76 to the low seven bits reaches the top bit from 10 on.
std::uint64_t nonDigitBytes(std::uint64_t word)
{
    const std::uint64_t x = word ^ (kEachByte * '0');
    return (((x & kLow7Bits) + kEachByte * 0x76) | x) & kHighBits;
}

// A high mask as eight bits, byte 0 in bit 0.
unsigned packHighs(std::uint64_t highs)
{
    return static_cast<unsigned>(((highs >> 7) * 0x0102040810204080ULL) >> 56);
}

// One bit per byte of a window for each byte `highs` marks in its halves.
unsigned windowBits(std::uint64_t lowHighs, std::uint64_t highHighs)
{
    return packHighs(lowHighs) | packHighs(highHighs) << 8;
}

WindowMasks windowMasks(Window bytes)
{
    const auto low = static_cast<std::uint64_t>(bytes);
    const auto high = static_cast<std::uint64_t>(bytes >> 64);
    return {windowBits(delimiterBytes(low), delimiterBytes(high)), windowBits(nonDigitBytes(low), nonDigitBytes(high)),
            windowBits(bytesEqual(low, '-'), bytesEqual(high, '-'))};
}
#endif

// The first byte from `c` on that is no delimiter, or `end`. Between two
// values of a written file stand four delimiters (" \r\n "): they are
// passed a word at a time.
const char *skipDelimiters(const char *c, const char *end)
{
    while (end - c >= 8) {
        const std::uint64_t others = ~delimiterBytes(loadWord(c)) & kHighBits;
        if (others != 0)
            return c + std::countr_zero(others) / 8;
        c += 8;
    }
    while (c != end && isDelimiter(*c))
        ++c;
    return c;
}

// The window's 32 bytes as four words: word q holds bytes 8q .. 8q + 7.
// The eight bytes that end anywhere in the window lie in two neighbouring
// words, taken by a variable index from the register copy: no look into
// memory for the sanitizers to check.
using WindowWords = std::uint64_t __attribute__((vector_size(32)));

// The value of the plain token of `length` bytes at byte `start` of the
// window: at most eight digits, behind a minus when `negative` is 1. Of
// the eight bytes that end where the token ends, its digits are kept at
// the top and the bytes below them cleared: leading zeros of the same
// value. (A token that ends in the first word takes its lower bytes from
// the last word; they are all cleared.) Always inlined, as is the next
// one: called, their arguments would be read back through the stack with a
// check each in the sanitizer builds.
[[gnu::always_inline]] inline long long plainToken(const WindowWords &words, unsigned start, unsigned length,
                                                   unsigned negative)
{
    const unsigned ends = start + length;
    const unsigned q = ends >> 3;
    const unsigned r = 8 * (ends & 7);
    const std::uint64_t eight = (words[(q - 1) & 3] >> r) | ((words[q & 3] << 1) << (63 - r));
    const unsigned below = (8 * (8 - (length - negative))) & 63;
    const std::uint64_t digits = (eight >> below << below) - ((kEachByte * '0') >> below << below);
    const std::uint64_t magnitude = eightDigits(digits);
    return static_cast<long long>((magnitude ^ (0 - std::uint64_t{negative})) + negative);
}

// The value of the first plain token `complete` marks, which it then no
// longer does. Past the last token `complete` is empty: the bit above the
// window keeps the count free of a test for that, and what is read then
// is of no use.
[[gnu::always_inline]] inline long long nextPlainToken(const WindowWords &words, std::uint64_t delimiters,
                                                       std::uint64_t minus, std::uint64_t &complete)
{
    const unsigned start = static_cast<unsigned>(std::countr_zero(complete | (1ULL << 32))) & 31;
    complete &= complete - 1;
    const unsigned length = static_cast<unsigned>(std::countr_zero((delimiters >> start) | (1ULL << 32)));
    return plainToken(words, start, length, static_cast<unsigned>(minus >> start) & 1u);
}

// Eight values as one vector, stored with one access. The room holds
// long longs: stored through a packed wrapper, the vector asks no more
// alignment than they have (and so no test of it in the checked builds).
using EightValues = long long __attribute__((vector_size(64)));
struct [[gnu::packed, gnu::may_alias]] EightValuesAt {
    EightValues values;
};

// Stores the next eight plain tokens at `out`.
[[gnu::always_inline]] inline void putEightTokens(long long *out, const WindowWords &words, std::uint64_t delimiters,
                                                  std::uint64_t minus, std::uint64_t &complete)
{
    EightValues batch;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
        batch[k] = nextPlainToken(words, delimiters, minus, complete);
    reinterpret_cast<EightValuesAt *>(out)->values = batch;
}

// ---- the tokenizer: the one place where a number file's text becomes values.

// A token that is not plain digits, when it reads as a number from its
// first character to its last. `kind` records the worst token seen.
long long otherValue(std::string_view t, NumTokens &kind)
{
    if (std::optional<long long> v = tokenNumber(t)) {
        if (kind == NumTokens::Plain)
            kind = NumTokens::Numbers;
        return *v;
    }
    kind = NumTokens::Foreign;
    return 0;
}

// The token at `c` (no delimiter) a byte at a time; returns where it ends.
const char *bytewiseToken(const char *c, const char *end, long long &value, NumTokens &kind)
{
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
        value = negative ? -magnitude : magnitude;
    } else {
        value = otherValue(std::string_view(start, length), kind);
    }
    return c;
}

} // namespace

// What the writer produces, digits with an optional minus and at most 16
// characters (which cannot overflow), is read on the way through the text;
// only other tokens go to the general number reader.
//
// The text is read 32 bytes at a time. Where the delimiters, the
// non-digits and the minus signs lie becomes three 32-bit masks; every
// token that ends inside the window is found, checked and converted from
// those masks and the window's bytes, without a look at each byte. A token
// that runs past the window starts the next one. Tokens of 32 bytes or
// more, the last bytes of the text and the last values below the limit go
// a byte at a time; tokens of more than eight digits, and those that are
// not plain digits, also go a byte at a time from inside the window.
NumTokens tokenizeNumValues(std::string_view text, NumValues &values)
{
    NumTokens kind = NumTokens::Plain;
    // Every value but the last takes two bytes at least, its own and a
    // delimiter. The values are gathered where nothing needs clearing first.
    thread_local const std::unique_ptr<long long[]> room =
        std::make_unique_for_overwrite<long long[]>(kNumReadCapacity);
    if (text.empty()) {
        values.clear();
        return kind;
    }
    long long *out = room.get();
    const char *c = text.data();
    // Neither the room nor a text that is not empty is ever null; saying so
    // spares a test of every step through them.
    if (out == nullptr || c == nullptr)
        __builtin_unreachable();
    long long *const full = out + std::min(kNumReadCapacity, text.size() / 2 + 1);
    const char *const end = c + text.size();
    // A window of two halves starts at a delimiter or at the start of a
    // token, and holds at most sixteen tokens that end inside it.
    constexpr std::ptrdiff_t kWindow = 32;
    constexpr std::ptrdiff_t kMostTokens = 16;
    for (;;) {
        // The bytes the last window took: none when a token of 32 bytes or
        // more starts there, which then goes a byte at a time.
        std::ptrdiff_t taken = kWindow;
        // The room tests and that one in one: the OR of the differences is
        // negative exactly when one of them is.
        while (((end - c - kWindow) | (full - out - kMostTokens) | (taken - 1)) >= 0) {
            // One load for the whole window: no step to its second half.
            WindowWords words;
            std::memcpy(&words, c, sizeof words);
            const Window low = Window{words[1]} << 64 | words[0];
            const Window high = Window{words[3]} << 64 | words[2];
            const WindowMasks lowMasks = windowMasks(low);
            const WindowMasks highMasks = windowMasks(high);
            const std::uint64_t delimiters = lowMasks.delimiters | std::uint64_t{highMasks.delimiters} << 16;
            const std::uint64_t nonDigits = lowMasks.nonDigits | std::uint64_t{highMasks.nonDigits} << 16;
            const std::uint64_t minus = lowMasks.minus | std::uint64_t{highMasks.minus} << 16;
            const std::uint64_t starts = ~delimiters & ((delimiters << 1) | 1u) & 0xFFFFFFFFu;
            // A token in the last byte runs on past the window: it is left
            // for the next one, which starts with it. The window takes the
            // bytes up to it, that is up to the last delimiter (all 32 when
            // the last byte is one, none when there is no delimiter at all).
            const unsigned step = 32 - static_cast<unsigned>(std::countl_zero((delimiters << 32) | (1ULL << 31)));
            const std::uint64_t taking = (std::uint64_t{1} << (step & 63)) - 1;
            std::uint64_t complete = starts & taking;
            // Whether every complete token is plain, asked once for the
            // window: no non-digit but a leading minus, no minus alone, no
            // run of nine bytes. Then each token costs one step of the
            // loop and no test of its own.
            const std::uint64_t region = ~delimiters & taking;
            const std::uint64_t leading = minus & starts;
            std::uint64_t runs = region & (region >> 1);
            runs &= runs >> 2;
            runs &= runs >> 4;
            runs &= region >> 8;
            const std::uint64_t odd = (nonDigits & region & ~leading) | (leading & region & (delimiters >> 1)) | runs;
            if (odd == 0) {
                // Eight tokens (the usual case) are read in eight steps
                // without a test between them, and eight more when the
                // window holds more: those past the last token read
                // nothing that matters and are not kept. The room always
                // has the sixteen values a window can give.
                const unsigned count = static_cast<unsigned>(__builtin_popcountll(complete));
                putEightTokens(out, words, delimiters, minus, complete);
                if (count > 8)
                    putEightTokens(out + 8, words, delimiters, minus, complete);
                out += count;
                complete = 0;
            }
            while (complete != 0) {
                const unsigned start = static_cast<unsigned>(std::countr_zero(complete));
                complete &= complete - 1;
                // A complete token has a delimiter behind it in the window,
                // so it ends before byte 31.
                const unsigned length = static_cast<unsigned>(std::countr_zero((delimiters >> (start & 31)) | (1ULL << 32)));
                const unsigned negative = static_cast<unsigned>(minus >> (start & 31)) & 1u;
                // Plain: no non-digit but a leading minus, a digit, and at
                // most eight of them.
                const std::uint64_t mixed = ((nonDigits >> (start & 31)) & ((1ULL << (length & 31)) - 1)) ^ negative;
                const std::uint64_t bare = (length - negative - 1) >> 31;
                const std::uint64_t wide = (8 - (length - negative)) >> 31; // 1 from nine digits on
                if ((mixed | bare | wide) == 0) {
                    const long long value = plainToken(words, start, length, negative);
                    std::memcpy(out++, &value, sizeof value);
                    continue;
                }
                long long value = 0;
                bytewiseToken(c + start, end, value, kind);
                *out++ = value;
                if (kind == NumTokens::Foreign)
                    goto done;
            }
            taken = step;
            c += step;
        }
        c = skipDelimiters(c, end);
        if (c == end || out == full)
            break;
        long long value = 0;
        c = bytewiseToken(c, end, value, kind);
        *out++ = value;
        if (kind == NumTokens::Foreign)
            break;
    }
done:
    values.assign(room.get(), out);
    // The last cells but one of a full buffer always hold the end tag.
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
    return kind;
}

namespace {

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

// A value fits a cell exactly when (x + 32768) stays below 65536, so one
// test covers eight values (and eight values that fit hold no tag).
constexpr std::size_t kBlockValues = sizeof(EightWords) / sizeof(long long);

// The first value from `v` on that is a tag or the end tag, or `end`.
const long long *nextTag(const long long *v, const long long *end)
{
    // Sixteen values to a test; the values of a block that fails it are
    // looked at one by one below.
    for (std::size_t pairs = static_cast<std::size_t>(end - v) / (2 * kBlockValues); pairs != 0; --pairs) {
        EightWords low, high;
        std::memcpy(&low, v, sizeof low);
        std::memcpy(&high, v + kBlockValues, sizeof high);
        const EightWords outside = ((low + 32768) >> 16) | ((high + 32768) >> 16);
        if (MARLUNE_OR8(outside) != 0)
            break;
        v += 2 * kBlockValues;
    }
    while (v != end && *v < kFirstTag)
        ++v;
    return v;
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
        const long long *const first = v;
        v = nextTag(v, end);
        if (tag < kFirstTag)
            continue;
        const Target t = sectionTarget(m, scratch, body, tag);
        if (!t.cells)
            continue;
        // The cells are stored in order up to the first value that breaks
        // a limit, which decides the error.
        const std::size_t given = static_cast<std::size_t>(v - first);
        const std::size_t size = static_cast<std::size_t>(t.size);
        const std::size_t stored = std::min(given, size);
        if (storeFittingCells(first, stored, t.cells) != stored)
            return ErrOverflow;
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

namespace {

// Runs of 32, 16 and 8 values, and the cells they become, each read or
// written as one vector: one access each way and one test for the run.
// They are reached through packed wrappers, which ask no more alignment
// than the values and cells have.
using Values32 = std::uint64_t __attribute__((vector_size(256)));
using Cells32 = std::uint16_t __attribute__((vector_size(64)));
using Values16 = std::uint64_t __attribute__((vector_size(128)));
using Cells16 = std::uint16_t __attribute__((vector_size(32)));
using Cells8 = std::uint16_t __attribute__((vector_size(16)));

// The OR of all lanes, halving the vector in registers down to eight.
[[gnu::always_inline]] inline std::uint64_t orLanes(const EightWords &w) { return MARLUNE_OR8(w); }

[[gnu::always_inline]] inline std::uint64_t orLanes(const Values16 &w)
{
    const EightWords low = __builtin_shufflevector(w, w, 0, 1, 2, 3, 4, 5, 6, 7);
    const EightWords high = __builtin_shufflevector(w, w, 8, 9, 10, 11, 12, 13, 14, 15);
    return orLanes(low | high);
}

[[gnu::always_inline]] inline std::uint64_t orLanes(const Values32 &w)
{
    const Values16 low = __builtin_shufflevector(w, w, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Values16 high =
        __builtin_shufflevector(w, w, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    return orLanes(low | high);
}

template <class Values, class Cells>
struct Run {
    static constexpr std::size_t kLength = sizeof(Values) / sizeof(long long);
    struct [[gnu::packed, gnu::may_alias]] ValuesAt {
        Values values;
    };
    struct [[gnu::packed, gnu::may_alias]] CellsAt {
        Cells cells;
    };
};

// Stores runs of values a test, at most `most` times, from value `i` on
// while they all fit; returns where it stopped.
template <class Values, class Cells>
std::size_t storeRuns(const long long *values, std::size_t count, Cell *cells, std::size_t i, std::size_t most)
{
    using R = Run<Values, Cells>;
    for (std::size_t steps = std::min((count - i) / R::kLength, most); steps != 0; --steps) {
        const Values run = reinterpret_cast<const typename R::ValuesAt *>(values + i)->values;
        const Values outside = (run + 32768) >> 16;
        if (orLanes(outside) != 0)
            break;
        // The low 16 bits of each value, as the cells hold them.
        reinterpret_cast<typename R::CellsAt *>(cells + i)->cells = __builtin_convertvector(run, Cells);
        i += R::kLength;
    }
    return i;
}

} // namespace

std::size_t storeFittingCells(const long long *values, std::size_t count, Cell *cells)
{
    // Runs of 32 share one test while they all fit. From the first run
    // that does not, 16, then 8, are tried once each, and what is left goes
    // one by one: what is stored stays the same.
    std::size_t i = storeRuns<Values32, Cells32>(values, count, cells, 0, count);
    i = storeRuns<Values16, Cells16>(values, count, cells, i, 1);
    i = storeRuns<EightWords, Cells8>(values, count, cells, i, 1);
    for (; i != count && fitsCell(values[i]); ++i)
        cells[i] = static_cast<Cell>(values[i]);
    return i;
}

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
    constexpr int kSections = 5 + kFunzRows;
    std::size_t kept[kSections];
    int section = 0;
    std::size_t values = 1;
    forEachSection(m, m.funztab, body, [&](long long, const Cell *cells, int size) {
        kept[section] = keptCells(cells, size);
        values += 1 + kept[section++];
    });
    if (values > kNumWriteCapacity)
        return ErrSubscript;
    // Room for the longest line of each value (" 111111 \r\n") and for the
    // whole words a cell line is written with. The lines are put together in
    // a buffer kept from one write to the next (a file runs to 150 KB, and
    // growing `out` first would clear it all) and then copied out once.
    constexpr std::size_t kRoom = kNumWriteCapacity * kMaxLineBytes + 16;
    thread_local const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kRoom);
    char *at = buffer.get();
    section = 0;
    forEachSection(m, m.funztab, body, [&](long long tag, const Cell *cells, int) {
        at = putNumberLine(at, tag);
        at = putCellLines(at, cells, kept[section++]);
    });
    at = putNumberLine(at, kTagEnd);
    out.assign(buffer.get(), at);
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
    // The function rows are read aside and taken only from a file read
    // whole; the rows are kept from one read to the next.
    static const Funztab unsetRows = [] {
        Funztab f;
        for (auto &row : f)
            row.fill(kUnset);
        return f;
    }();
    thread_local const std::unique_ptr<Funztab> scratch = std::make_unique<Funztab>();
    *scratch = unsetRows;

    // The values of the last read stay allocated for the next one: a number
    // file can hold 16,143 of them.
    thread_local NumValues values;
    const NumTokens kind = tokenizeNumValues(bytes, values);
    // Text that is not a list of numbers (notes, another program's file)
    // is refused: read as zeros it would open as a project and a later
    // save would write over it.
    if (kind == NumTokens::Foreign)
        return ErrTypeMismatch;
    // A current file ends where its values end, and at the last value but
    // one the reader takes in any case. (Earlier versions are filled up
    // with unset cells by the conversion.)
    if (m.prfver == kCurrentVersionTag && values.size() < kNumReadCapacity - 1)
        values.push_back(kTagEnd);

    const bool current = m.prfver == kCurrentVersionTag;
    VersionResult conv = convfilever(m, p, m.prfver, nullptr, &values, scratch.get(), body, 1);
    if (conv.error)
        return conv.error;
    // A set whose version this program does not know is refused rather than
    // shown as an empty project that a later save would write over it.
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;
    // A converted file is already in the model and the function rows; the
    // stream the conversion leaves holds those same cells, so storing it
    // again would change nothing.
    if (current) {
        if (int err = parseStream(m, *scratch, body, values))
            return err;
    }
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
    // Only the file's own values: no unset fillers to allocate and clear.
    return tokenizeNumValues(bytes, values) == NumTokens::Plain ? ErrNone : ErrTypeMismatch;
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

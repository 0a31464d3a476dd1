/*
 * Writes numbers as text, reads them back, and trims, recases, searches and converts single-byte
 * strings. Number reading rests on spelledNumber: numericValue and numericValueReal skip leading
 * spaces and accept text after the number, while tokenNumber wants the whole token to be one. The
 * two code page converters share the table kHigh, and displayPath and inCodePage build on them for
 * file names. No state is kept between calls.
 */
#include "model/textform.h"

#include "model/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace marlune {

// 2.5 gives 2 and 3.5 gives 4. The rounded value must fit a long long, as the cast is undefined
// beyond it.
long long roundHalfEven(double value)
{
    // nearbyint follows the default rounding mode, which is to nearest with
    // ties to even.
    return static_cast<long long>(std::nearbyint(value));
}

std::string printForm(long long value)
{
    if (value < 0) {
        // Avoid negating the most negative value.
        unsigned long long mag = 0ULL - static_cast<unsigned long long>(value);
        return "-" + std::to_string(mag);
    }
    // The leading space stands where a minus sign would, so 6 and -6 take the same width.
    return " " + std::to_string(value);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Far beyond any 32-bit value, so that callers can still range-check.
constexpr long long kValueLimit = 1000000000000000LL;
// kValueLimit itself has 16 digits. That many still fit a long long, so such numbers are built in
// full and cut to the limit afterwards.
constexpr long long kValueLimitDigits = 16;
static_assert(kValueLimit > 2147483647LL * 1000);

} // namespace

// Reads a sign, digits, a fraction and an exponent from the start of t, and gives the length used
// and the value rounded half to even. It works on the digit characters, not on a double, so a tie
// is recognised exactly. Leading spaces are not skipped; callers do that.
SpelledNumber spelledNumber(std::string_view t)
{
    const std::size_t n = t.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    const std::size_t intStart = i;
    while (i < n && isDigit(t[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracStart = i, fracEnd = i;
    if (i < n && t[i] == '.') {
        fracStart = fracEnd = i + 1;
        while (fracEnd < n && isDigit(t[fracEnd]))
            ++fracEnd;
        // A point needs a digit on at least one side, so "5." and ".5" are both taken whole.
        if (intEnd > intStart || fracEnd > fracStart)
            i = fracEnd;
    }
    if (intEnd == intStart && fracEnd == fracStart)
        return {};
    long long exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            expNegative = t[j++] == '-';
        const std::size_t expStart = j;
        // Digits past the cap are still stepped over, so the length covers the whole exponent
        // while its value cannot overflow.
        for (; j < n && isDigit(t[j]); ++j)
            if (exponent < 1000000) // larger exponents all decide alike
                exponent = exponent * 10 + (t[j] - '0');
        // A letter without digits after it is not an exponent: "5em" is the number 5 with length
        // 1.
        if (j > expStart) {
            i = j;
            if (expNegative)
                exponent = -exponent;
        }
    }

    // The significant digits without leading zeros, and how many of them
    // stand before the decimal point (negative: zeros come first).
    std::string digits;
    digits.reserve(intEnd - intStart + fracEnd - fracStart);
    digits.append(t.substr(intStart, intEnd - intStart));
    digits.append(t.substr(fracStart, fracEnd - fracStart));
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    const std::string_view sig = std::string_view(digits).substr(lead);
    // For "12.5e1" the digits are 125 and point is 2 + 1 - 0 = 3, giving 125. For "0.05" two zeros
    // are dropped and point is 1 + 0 - 2 = -1.
    const long long point = static_cast<long long>(intEnd - intStart) + exponent - static_cast<long long>(lead);
    const long long size = static_cast<long long>(sig.size());

    SpelledNumber out{i, 0};
    // A point of 0, as in 0.7, must go on to the rounding, which can still make it 1.
    if (sig.empty() || point < 0)
        return out; // below one half
    if (point > kValueLimitDigits) {
        out.value = negative ? -kValueLimit : kValueLimit;
        return out;
    }
    long long whole = 0;
    // Places past the last digit count as zeros, so "5e3" becomes 5000.
    for (long long k = 0; k < point; ++k)
        whole = whole * 10 + (k < size ? sig[static_cast<std::size_t>(k)] - '0' : 0);
    const int first = point < size ? sig[static_cast<std::size_t>(point)] - '0' : 0;
    bool beyondHalf = false;
    for (long long k = point + 1; k < size && !beyondHalf; ++k)
        beyondHalf = sig[static_cast<std::size_t>(k)] != '0';
    // 2.5 stays 2 because 2 is even, 3.5 becomes 4, and 2.51 becomes 3 because a digit after the 5
    // is not zero.
    if (first > 5 || (first == 5 && (beyondHalf || whole % 2 != 0)))
        ++whole;
    whole = std::min(whole, kValueLimit);
    out.value = negative ? -whole : whole;
    return out;
}

long long numericValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return spelledNumber(text.substr(i)).value;
}

double numericValueReal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::string_view t = text.substr(i);
    // Only the length is used here, so strtod sees just the spelling accepted above and not its
    // other forms, such as hexadecimal or "inf".
    std::string part(t.substr(0, spelledNumber(t).length));
    if (part.empty())
        return 0.0;
    for (char &c : part)
        if (c == 'd' || c == 'D')
            c = 'e';
    // strtod takes its decimal point from the C locale, so fractions are read only while that
    // locale uses a point.
    return std::strtod(part.c_str(), nullptr);
}

std::optional<long long> tokenNumber(std::string_view token)
{
    const SpelledNumber s = spelledNumber(token);
    // "12" passes, while "12a", " 12" and an empty token give nothing.
    if (s.length == 0 || s.length != token.size())
        return std::nullopt;
    return s.value;
}

std::string trimRightControl(std::string_view s)
{
    size_t n = s.size();
    // Tabs, line ends and zero bytes go as well as spaces. Without the cast, bytes from 0x80 on
    // could be negative and would be cut too.
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 32)
        --n;
    return std::string(s.substr(0, n));
}

std::string trimBlanks(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string toUpperAscii(std::string_view s)
{
    std::string r(s);
    // Bytes from 0x80 on stay as they are, so UTF-8 text survives.
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string toLowerAscii(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Each byte is replaced by one byte, so the length stays. 0xF7 is the division sign, not a letter,
// and 0xDF, the sharp s, has no capital in the code page.
std::string toUpperCp1252(std::string_view s)
{
    std::string r(s);
    for (char &ch : r) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 0x20);
        else if (c == 0xFF)
            c = 0x9F; // y diaeresis
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            c = static_cast<unsigned char>(c - 0x10); // s caron, oe, z caron
        ch = static_cast<char>(c);
    }
    return r;
}

// The mirror of toUpperCp1252. 0xD7, the multiplication sign, is left out because adding 0x20
// would turn it into the division sign.
std::string toLowerCp1252(std::string_view s)
{
    std::string r(s);
    for (char &ch : r) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            c = static_cast<unsigned char>(c + 0x20);
        else if (c == 0x9F)
            c = 0xFF; // Y diaeresis
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            c = static_cast<unsigned char>(c + 0x10); // S caron, OE, Z caron
        ch = static_cast<char>(c);
    }
    return r;
}

namespace {
// Code points of bytes 0x80..0x9F; 0 where the code page leaves a hole.
constexpr char32_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Three bytes are enough, as the callers' code points stay below 0x10000. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char b : bytes) {
        char32_t cp = b;
        // A hole keeps its byte value as code point, and utf8ToCp1252 turns that back into the
        // same byte, so a round trip loses nothing.
        if (b >= 0x80 && b <= 0x9F)
            cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : b;
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < s.size()) {
            cp = 0x110000; // outside the code page
            len = 4;
        } else {
            // A byte that cannot lead a sequence, or a sequence cut off by the end, costs one
            // question mark and one byte, so the loop keeps moving.
            cp = '?';
            len = 1;
        }
        i += len;
        // From 0x80 to 0x9F only the holes pass straight through; the other bytes there stand for
        // the characters in kHigh, found below. 0x0153 is entry 28 and becomes 0x9C.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp && cp != 0) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        out += mapped;
    }
    return out;
}

bool beginsWithText(std::string_view row, std::string_view text)
{
    // Without the first test an empty text would match every row. A row shorter than the text
    // simply compares unequal.
    return !text.empty() && row.substr(0, text.size()) == text;
}

bool containsText(std::string_view row, std::string_view text)
{
    return !text.empty() && row.find(text) != std::string_view::npos;
}

// Makes a stored path with backslashes and a drive letter usable with forward slashes:
// C:\data\x.txt becomes /data/x.txt. Without a slash after the colon the result is a relative
// path.
std::string pathOfThisMachine(std::string_view stored)
{
    std::string path(stored);
    for (char &c : path)
        if (c == '\\')
            c = '/';
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (drive)
        path.erase(0, 2);
    return path;
}

std::string displayPath(std::string_view fsBytes)
{
    // The file system names files in UTF-8; the texts are single-byte.
    return utf8ToCp1252(fsBytes);
}

// Only the name is converted. The text is already single-byte, and reading it as UTF-8 would spoil
// its accented letters.
std::string inCodePage(const NamedText &t) { return t.text + displayPath(t.name); }

} // namespace marlune

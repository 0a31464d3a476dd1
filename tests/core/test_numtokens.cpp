// The number files' tokenizer against the byte-at-a-time one it replaced,
// kept here as the reference: both must give the same values and the same
// verdict on every text, wherever a value lies against the eight-byte words
// and wherever the text ends.
#include "files/numfile.h"
#include "model/numbertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>

using namespace marlune;

namespace {

bool referenceDelimiter(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

NumTokens referenceTokenize(std::string_view text, NumValues &values)
{
    NumTokens kind = NumTokens::Plain;
    values.clear();
    const std::size_t full = std::min(kNumReadCapacity, text.size() / 2 + 1);
    const char *c = text.data();
    const char *const end = c + text.size();
    while (values.size() != full) {
        while (c != end && referenceDelimiter(*c))
            ++c;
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
        for (; c != end && !referenceDelimiter(*c); ++c)
            plain = false;
        const std::size_t length = static_cast<std::size_t>(c - start);
        if (plain && length <= 16) {
            const long long magnitude = static_cast<long long>(v);
            values.push_back(negative ? -magnitude : magnitude);
            continue;
        }
        if (std::optional<long long> n = tokenNumber(std::string_view(start, length))) {
            if (kind == NumTokens::Plain)
                kind = NumTokens::Numbers;
            values.push_back(*n);
            continue;
        }
        kind = NumTokens::Foreign;
        values.push_back(0);
        break;
    }
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
    return kind;
}

// Texts made of what number files and damaged ones hold: digit runs of any
// length with or without a minus and leading zeros, runs of every
// delimiter, and now and then a byte that belongs in no number file.
class TextMaker {
public:
    explicit TextMaker(unsigned seed) : rng_(seed) {}

    std::string text(std::size_t tokens, int oddOneIn)
    {
        std::string s;
        for (std::size_t i = 0; i < tokens; ++i) {
            s += delimiters();
            s += token(oddOneIn);
        }
        if (pick(2) == 0)
            s += delimiters();
        return s;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string delimiters()
    {
        static const char kinds[] = {' ', ',', '\r', '\n'};
        std::string s;
        const int n = pick(3) == 0 ? pick(20) : 1 + pick(4);
        for (int i = 0; i < n; ++i)
            s += kinds[pick(4)];
        return s;
    }

    std::string token(int oddOneIn)
    {
        std::string s;
        if (pick(3) == 0)
            s += '-';
        if (pick(4) == 0)
            s.append(static_cast<std::size_t>(pick(6)), '0');
        const int digits = pick(5) == 0 ? pick(22) : 1 + pick(6);
        for (int i = 0; i < digits; ++i)
            s += static_cast<char>('0' + pick(10));
        if (oddOneIn > 0 && pick(oddOneIn) == 0)
            s.insert(static_cast<std::size_t>(pick(static_cast<int>(s.size()) + 1)), 1, oddByte());
        return s;
    }

    char oddByte()
    {
        static const char odd[] = {'\t', '\0', '+', '-', '.', 'e', 'E', 'D', 'x', '/', ':', '\x80', '\xa0', '\xff'};
        return pick(3) == 0 ? static_cast<char>(pick(256)) : odd[pick(static_cast<int>(sizeof odd))];
    }

    std::mt19937 rng_;
};

void expectSameAsReference(std::string_view text)
{
    NumValues expected, got;
    const NumTokens expectedKind = referenceTokenize(text, expected);
    // A stale content must not leak into the result.
    got.assign(3, 12345);
    const NumTokens gotKind = tokenizeNumValues(text, got);
    ASSERT_EQ(gotKind, expectedKind) << '"' << text << '"';
    ASSERT_EQ(got, expected) << '"' << text << '"';
}

} // namespace

TEST(NumberTokens, MatchTheBytewiseReaderOnEveryEnd)
{
    // Every prefix of each text: the end of the buffer falls at every
    // offset of every value and every word.
    TextMaker maker(20261217);
    for (int round = 0; round < 600; ++round) {
        const std::string text = maker.text(1 + round % 24, round % 3 == 0 ? 0 : 1 + round % 7);
        for (std::size_t n = 0; n <= text.size(); ++n)
            expectSameAsReference(std::string_view(text).substr(0, n));
    }
}

TEST(NumberTokens, MatchTheBytewiseReaderAtEveryOffset)
{
    // The same values shifted through the 32 positions a value can take
    // against the window it is read from.
    TextMaker maker(4711);
    for (int round = 0; round < 300; ++round) {
        const std::string text = maker.text(40, round % 2 == 0 ? 0 : 9);
        for (std::size_t shift = 0; shift < 32; ++shift)
            expectSameAsReference(std::string(shift, ' ') + text);
    }
}

TEST(NumberTokens, MatchTheBytewiseReaderOnFullFiles)
{
    // Around the read limit: more values than the reader takes, with the
    // end tag put in place of the last but one.
    TextMaker maker(99);
    for (std::size_t tokens : {16140, 16142, 16143, 16144, 17000})
        expectSameAsReference(maker.text(tokens, 0));
    expectSameAsReference(maker.text(17000, 400));
}

TEST(NumberTokens, EdgeValues)
{
    const char *const texts[] = {
        "999999999999999",   "-999999999999999",   "9999999999999999",  "-9999999999999999",
        "99999999999999999", "000000000000000001", "-0000000000000000", "-",
        "--",                "- 5",                "5-",                "12345678 -1234567 123456789 ",
        "0,0,0,0,0,0,0,0,0", "-32768\r\n32767\r\n", "1\x00" "2",        " 7\xff 8",
    };
    // A view of nothing at all, not even a place.
    expectSameAsReference(std::string_view());
    for (const char *t : texts) {
        std::string padded = std::string(t) + std::string(20, ' ') + t;
        expectSameAsReference(t);
        expectSameAsReference(padded);
    }
}

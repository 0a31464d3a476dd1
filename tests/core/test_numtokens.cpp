// How the text of a number file becomes values: which bytes separate them,
// which tokens are numbers (as the writer spells them or otherwise) and
// which are none, which are too large for the values' buffer, wherever a
// value lies in the text and wherever the text ends.
#include "files/numfile.h"
#include "files/projectio.h"
#include "model/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace marlune;

namespace {

struct TokenCase {
    std::string text;
    NumValues values;
    int error;
};

void expectTokens(const TokenCase &c, std::string_view label = "")
{
    // Whatever the values held before does not leak into the result.
    NumValues got(3, 12345);
    EXPECT_EQ(tokenizeNumValues(c.text, got), c.error) << label << '"' << c.text << '"';
    EXPECT_EQ(got, c.values) << label << '"' << c.text << '"';
}

const int Read = 0;
const int Foreign = ErrTypeMismatch;
const int TooLarge = ErrOverflow;

} // namespace

TEST(NumberTokens, DelimitersAndBytesThatOnlyLookLikeThem)
{
    const TokenCase cases[] = {
        {"", {}, Read},
        {" ,\r\n", {}, Read},
        {"1 2,3\r4\n5", {1, 2, 3, 4, 5}, Read},
        {" 1 \r\n 2 \r\n", {1, 2}, Read},
        {",,,1,,,\r\r\r2\n\n\n", {1, 2}, Read},
        // A tab, a vertical tab, a form feed, a NUL, a semicolon, a point
        // and the delimiters with their top bit set separate nothing: the
        // token they stand in is no number, and the values stop there.
        {"1\t2 3", {}, Foreign},
        {"1 2\t 3", {1}, Foreign},
        {"1 \t 3", {1}, Foreign},
        {"1\x0b" "2", {}, Foreign},
        {"1\x0c" "2", {}, Foreign},
        {std::string("1\0" "2 3", 5), {}, Foreign},
        {"1;2", {}, Foreign},
        {"1 \xa0 2", {1}, Foreign},
        {"1\xac" "2", {}, Foreign},
        {"1\x8d\x8a" "2", {}, Foreign},
        {"7 \xa0", {7}, Foreign},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, LongDelimiterRuns)
{
    std::string run;
    for (int i = 0; i < 300; ++i)
        run += " \r\n,";
    const TokenCase cases[] = {
        {run, {}, Read},
        {run + "5", {5}, Read},
        {"5" + run, {5}, Read},
        {run + "-12" + run + "34" + run, {-12, 34}, Read},
        {std::string(1000, ' ') + "1" + std::string(1000, '\n') + "2", {1, 2}, Read},
        {run + "1\t" + run, {}, Foreign},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, SignedValuesAndNumbersSpelledOtherwise)
{
    const TokenCase cases[] = {
        {"0 -0 007 -007 -1 -32768 32767", {0, 0, 7, -7, -1, -32768, 32767}, Read},
        {"100100 111111 -100100", {100100, 111111, -100100}, Read},
        // Another sign, a point or an exponent: still a number, rounded to
        // the nearest whole one with halves to the even neighbour.
        {"+5 7", {5, 7}, Read},
        {"2.5 3.5 -2.5 0.5 1.5 -0.5", {2, 4, -2, 0, 2, 0}, Read},
        {"2.5000000000000001", {3}, Read},
        {"1e2 1E3 1d2 -2D1 .5 5.", {100, 1000, 100, -20, 0, 5}, Read},
        // A sign alone, a sign behind or two signs are no number.
        {"5 - 6", {5}, Foreign},
        {"5 -- 6", {5}, Foreign},
        {"5 --6", {5}, Foreign},
        {"5 5- 6", {5}, Foreign},
        {"5 +-6", {5}, Foreign},
        {"-", {}, Foreign},
        {"5 e2", {5}, Foreign},
        // The values before a token that is no number are kept.
        {"+1 x 2", {1}, Foreign},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, LongTokensAndTheirLimits)
{
    const TokenCase cases[] = {
        // Leading zeros do not count; the values' buffer takes 32 bits.
        {"0000000000000001 -000000000000001 000000000000000001", {1, -1, 1}, Read},
        {"-0000000000000000", {0}, Read},
        {"12345678 -1234567 123456789", {12345678, -1234567, 123456789}, Read},
        {"2147483647 -2147483648 +2147483647", {2147483647LL, -2147483648LL, 2147483647LL}, Read},
        {"2147483646.5 2147483647.49", {2147483646LL, 2147483647LL}, Read},
        {"2147483647.5", {}, TooLarge},
        {"3 2147483648", {3}, TooLarge},
        {"3 -2147483649", {3}, TooLarge},
        {"9999999999999999", {}, TooLarge},
        {"99999999999999999999999999999999", {}, TooLarge},
        {"1e10 5", {}, TooLarge},
        {"5 -1D300", {5}, TooLarge},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, AValueReadsTheSameWhereverItLies)
{
    // Values of every length at the start of a text, behind a run of blanks
    // and behind a run of line ends.
    const TokenCase cases[] = {
        {"1 -2 34 -567 8901 -23456 789012 -3456789 12345678 ",
         {1, -2, 34, -567, 8901, -23456, 789012, -3456789, 12345678}, Read},
        {"123456789,-123456789\r\n1234567890\r\n-123456789 0", {123456789, -123456789, 1234567890, -123456789, 0},
         Read},
        {"7 2.5 8", {7, 2, 8}, Read},
        {"7 12345678901234567 8", {7}, TooLarge},
        {"7 1234567\xa0 8", {7}, Foreign},
        {"7 -12345678\t 8", {7}, Foreign},
    };
    for (const TokenCase &c : cases) {
        for (const std::string &lead : {std::string(), std::string(" "), std::string(70, ' '), std::string(70, '\n'),
                                        std::string("\r\n")}) {
            TokenCase led = c;
            led.text.insert(0, lead);
            expectTokens(led, "lead " + std::to_string(lead.size()) + ": ");
        }
    }
}

TEST(NumberTokens, ATextCutAnywhere)
{
    // The last token of a text cut short is read as far as it goes.
    const std::string text = "-12345678 9,\r\n-7 2.5";
    const std::pair<std::size_t, TokenCase> cases[] = {
        {0, {"", {}, Read}},
        {1, {"", {}, Foreign}},
        {2, {"", {-1}, Read}},
        {9, {"", {-12345678}, Read}},
        {10, {"", {-12345678}, Read}},
        {11, {"", {-12345678, 9}, Read}},
        {14, {"", {-12345678, 9}, Read}},
        {15, {"", {-12345678, 9}, Foreign}},
        {16, {"", {-12345678, 9, -7}, Read}},
        {18, {"", {-12345678, 9, -7, 2}, Read}},
        {19, {"", {-12345678, 9, -7, 2}, Read}},
        {20, {"", {-12345678, 9, -7, 2}, Read}},
    };
    for (auto [length, c] : cases) {
        c.text = text.substr(0, length);
        expectTokens(c);
    }
}

TEST(NumberTokens, TheReadLimit)
{
    // At most 16143 values are taken; in a full buffer the last value but
    // one becomes the end tag.
    const std::pair<std::size_t, std::size_t> counts[] = {
        {16140, 16140}, {16141, 16141}, {16142, 16142}, {16143, 16143}, {16144, 16143}, {17000, 16143},
    };
    for (auto [given, taken] : counts) {
        std::string text;
        for (std::size_t i = 0; i < given; ++i)
            text += " 3 \r\n";
        NumValues values;
        ASSERT_EQ(tokenizeNumValues(text, values), Read) << given;
        ASSERT_EQ(values.size(), taken) << given;
        for (std::size_t i = 0; i < taken; ++i)
            ASSERT_EQ(values[i], i == kNumReadCapacity - 2 ? kTagEnd : 3) << given << " " << i;
    }
    // A token that is no number past the limit is never looked at.
    std::string text;
    for (std::size_t i = 0; i < kNumReadCapacity; ++i)
        text += "1 ";
    NumValues values;
    EXPECT_EQ(tokenizeNumValues(text + "x", values), Read);
    EXPECT_EQ(tokenizeNumValues(text.substr(2) + "x", values), Foreign);
}

TEST(NumberTokens, EveryCellValueReadsBackFromItsLine)
{
    std::string text;
    NumValues written;
    for (long long v = -32768; v <= 32767; ++v) {
        appendNumberLine(text, v);
        written.push_back(v);
    }
    NumValues values;
    EXPECT_EQ(tokenizeNumValues(text, values), Read);
    // The buffer holds the first 16143 of them, the end tag in place of the
    // last but one.
    written.resize(kNumReadCapacity);
    written[kNumReadCapacity - 2] = kTagEnd;
    EXPECT_EQ(values, written);
}

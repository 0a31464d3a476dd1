// How the text of a number file becomes values: which bytes separate them,
// which tokens are numbers as the writer spells them, which are numbers
// spelled otherwise and which are none, wherever a value lies in the text
// and wherever the text ends.
#include "files/numfile.h"
#include "files/projectio.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace marlune;

namespace {

struct TokenCase {
    std::string text;
    NumValues values;
    NumTokens kind;
};

void expectTokens(const TokenCase &c, std::string_view label = "")
{
    // Whatever the values held before does not leak into the result.
    NumValues got(3, 12345);
    EXPECT_EQ(tokenizeNumValues(c.text, got), c.kind) << label << '"' << c.text << '"';
    EXPECT_EQ(got, c.values) << label << '"' << c.text << '"';
}

const NumTokens Plain = NumTokens::Plain;
const NumTokens Numbers = NumTokens::Numbers;
const NumTokens Foreign = NumTokens::Foreign;

} // namespace

TEST(NumberTokens, DelimitersAndBytesThatOnlyLookLikeThem)
{
    const TokenCase cases[] = {
        {"", {}, Plain},
        {" ,\r\n", {}, Plain},
        {"1 2,3\r4\n5", {1, 2, 3, 4, 5}, Plain},
        {" 1 \r\n 2 \r\n", {1, 2}, Plain},
        {",,,1,,,\r\r\r2\n\n\n", {1, 2}, Plain},
        // A tab, a vertical tab, a form feed, a NUL, a semicolon, a point
        // and the delimiters with their top bit set separate nothing: the
        // token they stand in is no number, and the values stop there.
        {"1\t2 3", {0}, Foreign},
        {"1 2\t 3", {1, 0}, Foreign},
        {"1 \t 3", {1, 0}, Foreign},
        {"1\x0b" "2", {0}, Foreign},
        {"1\x0c" "2", {0}, Foreign},
        {std::string("1\0" "2 3", 5), {0}, Foreign},
        {"1;2", {0}, Foreign},
        {"1 \xa0 2", {1, 0}, Foreign},
        {"1\xac" "2", {0}, Foreign},
        {"1\x8d\x8a" "2", {0}, Foreign},
        {"7 \xa0", {7, 0}, Foreign},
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
        {run, {}, Plain},
        {run + "5", {5}, Plain},
        {"5" + run, {5}, Plain},
        {run + "-12" + run + "34" + run, {-12, 34}, Plain},
        {std::string(1000, ' ') + "1" + std::string(1000, '\n') + "2", {1, 2}, Plain},
        {run + "1\t" + run, {0}, Foreign},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, SignedValuesAndNumbersSpelledOtherwise)
{
    const TokenCase cases[] = {
        {"0 -0 007 -007 -1 -32768 32767", {0, 0, 7, -7, -1, -32768, 32767}, Plain},
        {"100100 111111 -100100", {100100, 111111, -100100}, Plain},
        // Another sign, a point or an exponent: still a number, rounded to
        // the nearest whole one with halves to the even neighbour.
        {"+5 7", {5, 7}, Numbers},
        {"2.5 3.5 -2.5 0.5 1.5 -0.5", {2, 4, -2, 0, 2, 0}, Numbers},
        {"2.5000000000000001", {3}, Numbers},
        {"1e2 1E3 1d2 -2D1 .5 5.", {100, 1000, 100, -20, 0, 5}, Numbers},
        // A sign alone, a sign behind or two signs are no number.
        {"5 - 6", {5, 0}, Foreign},
        {"5 -- 6", {5, 0}, Foreign},
        {"5 --6", {5, 0}, Foreign},
        {"5 5- 6", {5, 0}, Foreign},
        {"5 +-6", {5, 0}, Foreign},
        {"-", {0}, Foreign},
        {"5 e2", {5, 0}, Foreign},
        // The worst token decides: spelled otherwise, then none.
        {"+1 x 2", {1, 0}, Foreign},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, LongTokensAndTheirLimits)
{
    const TokenCase cases[] = {
        // Up to sixteen characters, digits with a minus are taken as they
        // stand; longer ones are read by the general rules, which cap them
        // far beyond any cell.
        {"9999999999999999", {9999999999999999LL}, Plain},
        {"-999999999999999", {-999999999999999LL}, Plain},
        {"0000000000000001", {1}, Plain},
        {"-000000000000001", {-1}, Plain},
        {"12345678 -1234567 123456789", {12345678, -1234567, 123456789}, Plain},
        {"99999999999999999", {1000000000000000LL}, Numbers},
        {"-9999999999999999", {-1000000000000000LL}, Numbers},
        {"-0000000000000000", {0}, Numbers},
        {"000000000000000001", {1}, Numbers},
        {"99999999999999999999999999999999", {1000000000000000LL}, Numbers},
    };
    for (const TokenCase &c : cases)
        expectTokens(c);
}

TEST(NumberTokens, AValueReadsTheSameWhereverItLies)
{
    // Tokens of every length from one to seventeen characters, shifted
    // through the first 70 bytes of the text so that each starts and ends at
    // every place against eight, sixteen, 32 and 64 bytes.
    const TokenCase cases[] = {
        {"1 -2 34 -567 8901 -23456 789012 -3456789 12345678 ",
         {1, -2, 34, -567, 8901, -23456, 789012, -3456789, 12345678}, Plain},
        {"123456789,-123456789\r\n1234567890123456\r\n-123456789012345 0",
         {123456789, -123456789, 1234567890123456LL, -123456789012345LL, 0}, Plain},
        {"7 12345678901234567 8", {7, 1000000000000000LL, 8}, Numbers},
        {"7 2.5 8", {7, 2, 8}, Numbers},
        {"7 1234567\xa0 8", {7, 0}, Foreign},
        {"7 -12345678\t 8", {7, 0}, Foreign},
    };
    for (const TokenCase &c : cases) {
        for (std::size_t shift = 0; shift < 70; ++shift) {
            for (char lead : {' ', '\n'}) {
                TokenCase shifted = c;
                shifted.text.insert(0, shift, lead);
                expectTokens(shifted, "shift " + std::to_string(shift) + ": ");
            }
        }
    }
}

TEST(NumberTokens, ATextCutAnywhere)
{
    // The last token of a text cut short is read as far as it goes.
    const std::string text = "-12345678 9,\r\n-7 2.5";
    const std::pair<std::size_t, TokenCase> cases[] = {
        {0, {"", {}, Plain}},
        {1, {"", {0}, Foreign}},
        {2, {"", {-1}, Plain}},
        {9, {"", {-12345678}, Plain}},
        {10, {"", {-12345678}, Plain}},
        {11, {"", {-12345678, 9}, Plain}},
        {14, {"", {-12345678, 9}, Plain}},
        {15, {"", {-12345678, 9, 0}, Foreign}},
        {16, {"", {-12345678, 9, -7}, Plain}},
        {18, {"", {-12345678, 9, -7, 2}, Plain}},
        {19, {"", {-12345678, 9, -7, 2}, Numbers}},
        {20, {"", {-12345678, 9, -7, 2}, Numbers}},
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
        ASSERT_EQ(tokenizeNumValues(text, values), Plain) << given;
        ASSERT_EQ(values.size(), taken) << given;
        for (std::size_t i = 0; i < taken; ++i)
            ASSERT_EQ(values[i], i == kNumReadCapacity - 2 ? kTagEnd : 3) << given << " " << i;
    }
    // A token that is no number past the limit is never looked at.
    std::string text;
    for (std::size_t i = 0; i < kNumReadCapacity; ++i)
        text += "1 ";
    NumValues values;
    EXPECT_EQ(tokenizeNumValues(text + "x", values), Plain);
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
    EXPECT_EQ(tokenizeNumValues(text, values), Plain);
    // The buffer holds the first 16143 of them, the end tag in place of the
    // last but one.
    written.resize(kNumReadCapacity);
    written[kNumReadCapacity - 2] = kTagEnd;
    EXPECT_EQ(values, written);
}

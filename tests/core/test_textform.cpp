#include "model/numbertext.h"
#include "model/textform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace marlune;

TEST(PrintForm, SignPositionThenDigits)
{
    EXPECT_EQ(printForm(0), " 0");
    EXPECT_EQ(printForm(9999), " 9999");
    EXPECT_EQ(printForm(-3), "-3");
    EXPECT_EQ(printForm(-32768), "-32768");
    EXPECT_EQ(printForm(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

// The numeric reader, as a text's leading value and as a number file's
// token (nothing when the token is no number).
struct ValueCase {
    const char *text;
    long long value;
    std::optional<long long> token;
};

class NumericReader : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericReader, ReadsTheDecimalText)
{
    const ValueCase &c = GetParam();
    EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(tokenNumber(c.text), c.token) << '"' << c.text << '"';
}

constexpr long long kFar = 1000000000000000LL;
const std::optional<long long> kNone;

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericReader,
    ::testing::Values(
        ValueCase{"2", 2, 2}, ValueCase{" 2", 2, kNone}, ValueCase{"   17 ", 17, kNone}, ValueCase{"-32768", -32768, -32768},
        ValueCase{"+7", 7, 7}, ValueCase{"", 0, kNone}, ValueCase{"abc", 0, kNone}, ValueCase{"12abc", 12, kNone},
        ValueCase{"-", 0, kNone}, ValueCase{"- 3", 0, kNone}, ValueCase{"1 2", 1, kNone}, ValueCase{".", 0, kNone},
        // Only blanks come before a number: a tab or a line end does not.
        ValueCase{"\t8", 0, kNone}, ValueCase{" \t3", 0, kNone}, ValueCase{"\r\n4", 0, kNone},
        // Halves go to the even neighbour, decided on the exact text.
        ValueCase{"2.5", 2, 2}, ValueCase{"3.5", 4, 4}, ValueCase{"-2.5", -2, -2}, ValueCase{"-3.5", -4, -4},
        ValueCase{"0.5", 0, 0}, ValueCase{".5", 0, 0}, ValueCase{"1.5", 2, 2}, ValueCase{"2.50000", 2, 2},
        ValueCase{"2.5000000000000001", 3, 3}, ValueCase{"-2.5000000000000001", -3, -3},
        ValueCase{"1.4999999999999999999", 1, 1}, ValueCase{"0.4999999999999999999", 0, 0},
        ValueCase{"9999.5", 10000, 10000}, ValueCase{"5.", 5, 5}, ValueCase{"007", 7, 7}, ValueCase{"-0.4", 0, 0},
        // Exponents count only with digits behind them.
        ValueCase{"1.5e1x", 15, kNone}, ValueCase{"1.5e1", 15, 15}, ValueCase{"25E-1", 2, 2}, ValueCase{"35d-1", 4, 4},
        ValueCase{"2e", 2, kNone}, ValueCase{"2e+", 2, kNone}, ValueCase{"1e-400", 0, 0},
        ValueCase{"1e400", kFar, kFar}, ValueCase{"-1e99999999999999999999", -kFar, -kFar},
        ValueCase{"123456789012345678901234567890", kFar, kFar}, ValueCase{"0.000000000000000000000000000000", 0, 0},
        // Plain digits up to the limit, and past it.
        ValueCase{"999999999999999", kFar - 1, kFar - 1}, ValueCase{"9999999999999999", kFar, kFar},
        ValueCase{"  999999999999999", kFar - 1, kNone}, ValueCase{"  9999999999999999", kFar, kNone},
        ValueCase{"   ", 0, kNone}, ValueCase{"  5 ", 5, kNone},
        ValueCase{"0000000000000000000000007", 7, 7}, ValueCase{"0", 0, 0}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// Every short text of digits, blanks, signs, points and exponent letters
// reads as its spelled number after the leading blanks.
TEST(NumericValue, IsTheSpelledNumberAfterLeadingBlanks)
{
    const std::string_view alphabet = "0159 +-.eDx";
    for (std::size_t length = 1; length <= 4; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i)
            combinations *= alphabet.size();
        for (std::size_t c = 0; c < combinations; ++c) {
            std::string text;
            for (std::size_t i = 0, rest = c; i < length; ++i, rest /= alphabet.size())
                text += alphabet[rest % alphabet.size()];
            const std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
            ASSERT_EQ(numericValue(text), spelledNumber(std::string_view(text).substr(blanks)).value) << '"' << text << '"';
        }
    }
}

TEST(TextHelpers, TrimsControlCharactersOnlyAtTheEnd)
{
    EXPECT_EQ(trimRightControl(" KEY \t\x01"), " KEY");
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
}

TEST(CodePage, RoundTripsEveryByteThatHasACharacter)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back = utf8ToCp1252(cp1252ToUtf8(all));
    EXPECT_EQ(back, all);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");   // euro sign
    EXPECT_EQ(cp1252ToUtf8("\xE8"), "\xC3\xA8");       // e grave
    EXPECT_EQ(utf8ToCp1252("\xE2\x86\x92"), "?");      // an arrow has no byte
}

TEST(TextHelpers, UpperCaseKnowsAccentedLetters)
{
    EXPECT_EQ(toUpperCp1252(utf8ToCp1252("générale œuvre ÿ à ß ÷ 1a")),
              utf8ToCp1252("GÉNÉRALE ŒUVRE Ÿ À ß ÷ 1A"));
}

TEST(TextHelpers, LowerCaseKnowsAccentedLetters)
{
    EXPECT_EQ(toLowerCp1252(utf8ToCp1252("GÉNÉRALE ŒUVRE Ÿ À Š Ž ß × Ä 1A")),
              utf8ToCp1252("générale œuvre ÿ à š ž ß × ä 1a"));
}

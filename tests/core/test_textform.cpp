#include "model/textform.h"

#include <gtest/gtest.h>

using namespace marlune;

TEST(PrintForm, SignPositionThenDigits)
{
    EXPECT_EQ(printForm(0), " 0");
    EXPECT_EQ(printForm(9999), " 9999");
    EXPECT_EQ(printForm(-3), "-3");
    EXPECT_EQ(printForm(-32768), "-32768");
    EXPECT_EQ(printForm(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

struct ValueCase {
    const char *text;
    long long value;
};

class NumericValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NumericValue, ReadsLongestLeadingNumber)
{
    EXPECT_EQ(numericValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, NumericValue,
                         ::testing::Values(ValueCase{" 2", 2}, ValueCase{"2.5", 2}, ValueCase{"3.5", 4},
                                           ValueCase{"-3.5", -4}, ValueCase{"-2.5", -2}, ValueCase{"", 0},
                                           ValueCase{"abc", 0}, ValueCase{"   17 ", 17},
                                           ValueCase{"\t8", 8}, ValueCase{"12abc", 12},
                                           ValueCase{" 9999 ", 9999}, ValueCase{"-", 0},
                                           ValueCase{".5", 0}, ValueCase{"1.5e1x", 15},
                                           ValueCase{"2e", 2}, ValueCase{"+7", 7},
                                           ValueCase{"1e400", 1000000000000000LL},
                                           ValueCase{"- 3", 0}, ValueCase{"1 2", 1}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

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

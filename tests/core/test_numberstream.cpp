// Edge cases of the number files' value stream: how tokens become values,
// where a current file's values stop, how a section that breaks a limit
// fails, and which trailing cells a written section leaves out.
#include "files/convert.h"
#include "files/numfile.h"
#include "model/cells.h"
#include "model/errors.h"
#include "model/project.h"
#include "support/projectmodel.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace marlune;
using marlune::testing::languageModel;

namespace {

std::string spaced(const std::vector<long long> &values)
{
    std::string s;
    for (long long v : values)
        s += std::to_string(v) + " ";
    return s;
}

} // namespace

TEST(NumberStream, TokensBecomeValues)
{
    struct Case {
        std::string text;
        std::vector<long long> values;
        int error;
    };
    const Case cases[] = {
        {"", {}, 0},
        {" ,\r\n,, \n\r", {}, 0},
        {"0 -0 007 -32768,32767\r\n", {0, 0, 7, -32768, 32767}, 0},
        {"+5 7", {5, 7}, 0},
        {"2.5 1e2", {2, 100}, 0},
        {"1\r2\n3,4 5", {1, 2, 3, 4, 5}, 0},
        {"        1       \r\n,,,,,,,,2 ,\r\n\r\n\r\n 3", {1, 2, 3}, 0},
        {"1234567 12345678 123456789\r\n-1234567,", {1234567, 12345678, 123456789, -1234567}, 0},
        // The values' buffer holds 32 bits; a number beyond them fails the
        // read instead of ending it, whatever way it is spelled.
        {"2147483647 -2147483648", {2147483647LL, -2147483648LL}, 0},
        {"5 2147483648 6", {5}, ErrOverflow},
        {"5 -2147483649 6", {5}, ErrOverflow},
        {"12345678901234567", {}, ErrOverflow},
        {"9223372036854775808", {}, ErrOverflow},
        {"99999999999999999999", {}, ErrOverflow},
        {"1e300", {}, ErrOverflow},
        {"-1e300", {}, ErrOverflow},
        {"1e-300 2147483647.4", {0, 2147483647LL}, 0},
        // An end-of-file mark ends the values, within a line or after it.
        {" 1 \r\n 2 \r\n\x1a", {1, 2}, 0},
        {" 1 \r\n 2\x1a" "3 \r\n 4", {1, 2}, 0},
        {"\x1a 1", {}, 0},
        // A token that is no number.
        {"5 - 6", {5}, ErrTypeMismatch},
        {"5 -- 6", {5}, ErrTypeMismatch},
        {"5 5- 6", {5}, ErrTypeMismatch},
        {"5\t6 7", {}, ErrTypeMismatch},
        {std::string("4 5\0 6", 6), {4}, ErrTypeMismatch},
        {"1 \xa0\xac\x8d\x8a 2", {1}, ErrTypeMismatch},
        {"1 2\xa0", {1}, ErrTypeMismatch},
        {"1234567\xa0 2", {}, ErrTypeMismatch},
        // The first token that fails decides.
        {"1 x 1e300", {1}, ErrTypeMismatch},
        {"1 1e300 x", {1}, ErrOverflow},
    };
    for (const Case &c : cases) {
        NumValues values{9, 9, 9};
        EXPECT_EQ(tokenizeNumValues(c.text, values), c.error) << ::testing::PrintToString(c.text);
        EXPECT_EQ(values, c.values) << ::testing::PrintToString(c.text);
    }
}

TEST(NumberStream, ANumberBeyond32BitsIsAnOverflowNotTheEnd)
{
    // A stops section, a value far too large, then the keyboards: the read
    // fails with the overflow error, so the project is not opened with
    // empty tables and later saved over the intact rest of the file.
    for (const char *huge : {"2147483648", "12345678901234567", "9223372036854775808", "1e300", "-9e99"}) {
        RecordingPlatform p;
        auto m = languageModel();
        m->prfver = kCurrentVersionTag;
        const std::string file = std::string(" 100100 \r\n 3 \r\n ") + huge + " \r\n 100101 \r\n 2 \r\n 111111 \r\n";
        EXPECT_EQ(parsenumfile(*m, p, 0, file), ErrOverflow) << huge;
        EXPECT_EQ(m->regtab, languageModel()->regtab) << huge;
    }
    // Up to 32 bits, a value of 111111 or more still ends the stream.
    RecordingPlatform p;
    auto m = languageModel();
    m->prfver = kCurrentVersionTag;
    EXPECT_EQ(parsenumfile(*m, p, 0, " 100100 \r\n 3 \r\n 2147483647 \r\n 100101 \r\n 2 \r\n"), 0);
    EXPECT_EQ(m->regtab[reg::Count], 3);
    EXPECT_EQ(m->tasttab, languageModel()->tasttab);
}

TEST(NumberStream, ValuesNearTheReadLimit)
{
    // `lead` values before a stops section of two cells: the last value
    // but one the reader takes always ends the stream.
    struct Case {
        std::size_t lead;
        Cell first, second;
    };
    const Case cases[] = {
        {16137, 9, 8}, {16138, 9, 8}, {16139, 9, kUnset}, {16140, 0, kUnset}, {16141, 0, kUnset},
    };
    for (const Case &c : cases) {
        RecordingPlatform p;
        auto m = languageModel();
        m->prfver = kCurrentVersionTag;
        std::vector<long long> values(c.lead, 1);
        values.insert(values.end(), {100100, 9, 8});
        ASSERT_EQ(parsenumfile(*m, p, 0, spaced(values)), 0) << c.lead;
        EXPECT_EQ(m->regtab[reg::Count], c.first) << c.lead;
        EXPECT_EQ(m->regtab[reg::InFirst], c.second) << c.lead;
    }
}

TEST(NumberStream, BrokenSectionsFailInValueOrder)
{
    // Cells before the failing value are stored; a value beyond 16 bits and
    // a section longer than its table fail at whichever comes first.
    std::vector<long long> longOk(51, 4);
    struct Case {
        std::vector<long long> section;
        int error;
        Cell first, last;
    };
    auto stops = [](std::vector<long long> cells, std::initializer_list<long long> tail) {
        cells.insert(cells.begin(), 100100);
        cells.insert(cells.end(), tail);
        return cells;
    };
    const Case cases[] = {
        {stops({5}, {40000}), ErrOverflow, 5, kUnset},
        {stops({5}, {-32769, 7}), ErrOverflow, 5, kUnset},
        {stops(longOk, {}), 0, 4, 4},
        {stops(longOk, {40000}), ErrSubscript, 4, 4},
        {stops(std::vector<long long>(50, 4), {40000, 1}), ErrOverflow, 4, kUnset},
        {stops(longOk, {1, 100000, 6}), ErrSubscript, 4, 4},
    };
    for (const Case &c : cases) {
        RecordingPlatform p;
        auto m = languageModel();
        m->prfver = kCurrentVersionTag;
        EXPECT_EQ(parsenumfile(*m, p, 0, spaced(c.section)), c.error) << spaced(c.section);
        EXPECT_EQ(m->regtab[reg::Count], c.first) << spaced(c.section);
        EXPECT_EQ(m->regtab[kRegtabSize - 1], c.last) << spaced(c.section);
    }
}

TEST(NumberStream, WrittenSectionsEndAtTheLastCellBelow1001)
{
    // One cell of the combination lines set in an otherwise reset model:
    // the section runs to it when it is below 1001, else only cell 0 stays.
    struct Case {
        int index;
        Cell value;
        std::size_t cells;
    };
    const Case cases[] = {
        {1, 1000, 2},      {1, 1001, 1},     {1, -32768, 2},   {63, 0, 64},      {64, -1, 65},
        {65, 500, 66},     {127, 7, 128},    {128, 7, 129},    {129, 32767, 1},  {10751, 3, 10752},
        {10752, 3, 10753}, {10752, 1001, 1}, {5000, 9999, 1},  {0, 2000, 0},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        m->ctutab[0][c.index] = c.value;
        std::string bytes;
        ASSERT_EQ(numfileBytes(*m, 0, bytes), 0);
        NumValues values;
        ASSERT_EQ(tokenizeNumValues(bytes, values), 0);
        std::size_t at = 0;
        while (at < values.size() && values[at] != kTagCtutab)
            ++at;
        std::size_t end = at + 1;
        while (end < values.size() && values[end] < kFirstTag)
            ++end;
        ASSERT_LT(at, values.size());
        EXPECT_EQ(end - at - 1, c.cells) << c.index << " " << c.value;
        if (c.cells > static_cast<std::size_t>(c.index)) {
            EXPECT_EQ(values[at + 1 + c.index], c.value);
        }
    }
}

TEST(NumberStream, ShortOldFilesReadAsIfFilledWithUnsetCells)
{
    struct Case {
        const char *version;
        std::string text;
        Cell stops0, stops1, lines1;
    };
    const Case cases[] = {
        {"PLXCF_FILEVER_20", "5 6", 5, 6, kUnset},
        {"PLXCF_FILEVER_20", "", kUnset, kUnset, kUnset},
        {"PLXCF_FILEVER_10", "5 6", 5, 6, kUnset},
    };
    for (const Case &c : cases) {
        RecordingPlatform p;
        auto m = languageModel();
        m->prfver = c.version;
        ASSERT_EQ(parsenumfile(*m, p, 0, c.text), 0) << c.version << " " << c.text;
        EXPECT_EQ(m->regtab[reg::Count], c.stops0);
        EXPECT_EQ(m->regtab[reg::InFirst], c.stops1);
        EXPECT_EQ(m->ctutab[0][1], c.lines1);
    }
}

TEST(NumberStream, ValuesAreWrittenWithTheirSignOrABlank)
{
    auto m = languageModel();
    const Cell cells[] = {-32768, -1, 0, 7, 1000, 32767, -10};
    for (int i = 0; i < 7; ++i)
        m->regtab[i] = cells[i];
    std::string bytes;
    ASSERT_EQ(numfileBytes(*m, 0, bytes), 0);
    EXPECT_EQ(bytes.substr(0, 57), " 100100 \r\n-32768 \r\n-1 \r\n 0 \r\n 7 \r\n 1000 \r\n 32767 \r\n-10 \r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 20), " 100104 \r\n 111111 \r\n");
}

TEST(NumberStream, EveryCellValueIsWrittenAsItsNumber)
{
    // All 65536 cell values pass through the combination lines, in runs
    // that end with a 0 so that every one of them is written.
    auto m = languageModel();
    constexpr int kPerRun = kCtutabSize - 1;
    for (int first = -32768; first <= 32767; first += kPerRun) {
        std::string expected = " 100103 \r\n";
        for (int i = 0; i < kPerRun; ++i) {
            const int v = std::min(first + i, 32767);
            m->ctutab[0][i] = static_cast<Cell>(v);
            expected += (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " \r\n";
        }
        m->ctutab[0][kPerRun] = 0;
        expected += " 0 \r\n";
        std::string bytes;
        ASSERT_EQ(numfileBytes(*m, 0, bytes), 0);
        const std::size_t at = bytes.find(" 100103 \r\n");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(bytes.substr(at, expected.size()), expected) << first;
    }
}

TEST(NumberStream, CellsAreStoredUpToTheFirstValueBeyond16Bits)
{
    // Runs of every length with at most one value that does not fit, at
    // every place; the cells behind it keep what they held.
    const long long misfits[] = {32768, -32769, 100000, 111111, -1LL << 62, 1LL << 62};
    const long long fits[] = {0, -1, 9999, 32767, -32768, 1000};
    for (std::size_t count = 0; count <= 80; ++count) {
        for (std::size_t bad = 0; bad <= count; ++bad) {
            std::vector<long long> values(count);
            for (std::size_t i = 0; i < count; ++i)
                values[i] = fits[(i * 7 + count) % 6];
            if (bad < count)
                values[bad] = misfits[(bad + count) % 6];
            std::vector<Cell> cells(count + 1, 77);
            ASSERT_EQ(storeFittingCells(values.data(), count, cells.data()), bad) << count << " " << bad;
            for (std::size_t i = 0; i <= count; ++i)
                ASSERT_EQ(cells[i], i < bad ? static_cast<Cell>(values[i]) : 77) << count << " " << bad << " " << i;
        }
    }
}

TEST(NumberStream, OldFilesLeaveTheStreamTheyWereReadInto)
{
    // What an old file's conversion stores in the tables is exactly what
    // the current stream it leaves holds: reading that stream over the
    // result changes nothing.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> cell(-40, 1100), rare(-32768, 32767);
    for (const char *version : {"PLXCF_FILEVER_20", "PLXCF_FILEVER_10"}) {
        for (int body : {0, 3}) {
            std::vector<long long> file(12466);
            for (long long &v : file)
                v = rng() % 8 == 0 ? rare(rng) : cell(rng);
            RecordingPlatform p;
            auto m = languageModel();
            m->prfver = version;
            ASSERT_EQ(parsenumfile(*m, p, body, spaced(file)), 0) << version << body;

            // The same conversion from the same start, for its stream.
            NumValues stream;
            ASSERT_EQ(tokenizeNumValues(spaced(file), stream), 0);
            auto scratch = std::make_unique<Funztab>();
            auto converted = languageModel();
            ASSERT_EQ(convertNumberValues(*converted, p, version, stream, *scratch, body).error, 0);

            auto again = std::make_unique<Model>(*m);
            again->prfver = kCurrentVersionTag;
            ASSERT_EQ(parsenumfile(*again, p, body, spaced(stream)), 0);
            EXPECT_EQ(again->regtab, m->regtab) << version << body;
            EXPECT_EQ(again->tasttab, m->tasttab) << version << body;
            EXPECT_TRUE(again->grptab == m->grptab && again->ctutab == m->ctutab && again->regusc == m->regusc)
                << version << body;
        }
    }
}

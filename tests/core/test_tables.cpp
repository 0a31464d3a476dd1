/*
 * Checks the routines that copy, compare and fill tables, including what they do with ranges that
 * run past a table. Flat tables and tables with rows both reach the routines as a tableRef, and
 * for copycells the row arguments tell the two kinds apart. The comparisons answer twice, through
 * their return value and through modnum of the Model they are given, so those tests check both.
 */
#include "model/tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace marlune;

namespace {
// Gives each cell a value of its own, from 100 at index 0 to 150 at index 50, so a copy shifted by
// one cell would show. None of them is 0 or -1, the values that stand for an untouched and a
// changed cell below.
Regtab counting()
{
    Regtab t{};
    for (int i = 0; i < kRegtabSize; ++i)
        t[i] = static_cast<Cell>(i + 100);
    return t;
}
} // namespace

TEST(TableRoutines, CopyrangeLastOffsetCopiesOneMore)
{
    Regtab a = counting(), b{};
    copyrange(tableRef(a), 0, tableRef(b), 0, 50);
    EXPECT_EQ(a, b); // all 51 elements
    Regtab c{};
    // The last argument is an offset, not a count: 50 takes in offsets 0 to 50, so -1 is the value
    // that copies nothing.
    copyrange(tableRef(a), 0, tableRef(c), 0, -1);
    EXPECT_EQ(c, Regtab{});
}

// The count leaves out the last element; a difference at offset 0 is told
// apart from none.
TEST(TableRoutines, ComparerangeGivesTheFirstDifference)
{
    struct Case {
        std::vector<int> changed; // offsets of b changed
        std::optional<int> first;
    };
    // A count of 50 compares offsets 0 to 49, so the change at 50 goes unnoticed and the one at 49
    // is found. The pair {30, 20} gives 20: the lowest offset wins.
    for (const Case &c : std::vector<Case>{{{}, std::nullopt}, {{50}, std::nullopt}, {{0}, 0}, {{20}, 20},
                                           {{49}, 49}, {{30, 20}, 20}}) {
        auto m = std::make_unique<Model>();
        Regtab a = counting(), b = counting();
        for (int i : c.changed)
            b[i] = -1;
        EXPECT_EQ(comparerange(*m, tableRef(a), 0, tableRef(b), 0, 50), c.first);
        // This asks whether there is a difference, not whether its offset is nonzero, so the case
        // with offset 0 also expects the flag.
        EXPECT_EQ(m->modnum, c.first ? kFlagTrue : 0);
    }
}

TEST(TableRoutines, ComparefunztabReportsRowAndParameter)
{
    auto m = std::make_unique<Model>();
    auto a = std::make_unique<Funztab>(), b = std::make_unique<Funztab>();
    EXPECT_EQ(comparefunztab(*m, *a, *b), 0);
    EXPECT_EQ(m->modnum, 0);
    (*b)[3][7] = 1;
    // The result is row * 1000 + 100 + parameter: 3000 + 100 + 7 here, and 15000 + 100 + 300
    // further down. Zero is left to mean that the tables are equal.
    EXPECT_EQ(comparefunztab(*m, *a, *b), 3107);
    EXPECT_EQ(m->modnum, -1);
    // Parameter 300 takes part in the comparison.
    m->modnum = 0;
    (*b)[3][7] = 0;
    (*b)[15][300] = 1;
    EXPECT_EQ(comparefunztab(*m, *a, *b), 15400);
}

TEST(TableRoutines, CopyfunztabLeavesParameter300Unset)
{
    auto src = std::make_unique<Funztab>(), dst = std::make_unique<Funztab>();
    for (auto &row : *src)
        row.fill(5);
    copyfunztab(*src, *dst);
    for (int f = 0; f < kFunzRows; ++f) {
        EXPECT_EQ((*dst)[f][299], 5);
        EXPECT_EQ((*dst)[f][300], kUnset);
    }
}

TEST(TableRoutines, CopyfunztabOntoItselfLeavesEveryCellUnset)
{
    auto t = std::make_unique<Funztab>();
    for (auto &row : *t)
        row.fill(5);
    // Source and destination must be different tables: given the same one twice, the routine loses
    // the contents.
    copyfunztab(*t, *t);
    for (const auto &row : *t)
        for (Cell c : row)
            ASSERT_EQ(c, kUnset);
}

struct CopyCellsCase {
    int sr, dr;
    bool copies;
};

class CopyCellsRows : public ::testing::TestWithParam<CopyCellsCase> {};

TEST_P(CopyCellsRows, SelectsFlatOrRowSides)
{
    auto p = GetParam();
    Table2<3, 10> two{};
    Table1<10> one{};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 10; ++i)
            two[r][i] = static_cast<Cell>(r * 100 + i);
    for (int i = 0; i < 10; ++i)
        one[i] = static_cast<Cell>(1000 + i);

    Table2<3, 10> twoDst{};
    Table1<10> oneDst{};
    TableRef src = p.sr >= 0 ? tableRef(two) : tableRef(one);
    TableRef dst = p.dr >= 0 ? tableRef(twoDst) : tableRef(oneDst);
    copycells(src, p.sr, 2, dst, p.dr, 1, 3);

    std::vector<Cell> got;
    for (int i = 1; i <= 3; ++i)
        got.push_back(p.dr >= 0 ? twoDst[p.dr][i] : oneDst[i]);
    if (!p.copies) {
        EXPECT_EQ(got, (std::vector<Cell>{0, 0, 0}));
        return;
    }
    Cell base = p.sr >= 0 ? static_cast<Cell>(p.sr * 100) : 1000;
    EXPECT_EQ(got, (std::vector<Cell>{static_cast<Cell>(base + 2), static_cast<Cell>(base + 3),
                                       static_cast<Cell>(base + 4)}));
    // Nothing outside the three destination cells changes.
    if (p.dr >= 0) {
        EXPECT_EQ(twoDst[p.dr][4], 0);
    }
}

// A negative source row reads the flat table, and with a row destination even -7 will do. A flat
// destination needs exactly -1, and between two flat tables both rows must be -1; otherwise
// nothing is copied.
INSTANTIATE_TEST_SUITE_P(Cases, CopyCellsRows,
                         ::testing::Values(CopyCellsCase{-1, -1, true}, CopyCellsCase{2, 1, true},
                                           CopyCellsCase{-1, 2, true}, CopyCellsCase{-7, 0, true},
                                           CopyCellsCase{1, -1, true}, CopyCellsCase{2, -2, false},
                                           CopyCellsCase{-2, -1, false}, CopyCellsCase{-1, -3, false}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(TableRoutines, FillsRespectCountAndStayInsideTheTable)
{
    Table2<2, 5> t{};
    filltabrow(tableRef(t), 1, 3, 7, 10); // runs past the row: the rest is skipped
    EXPECT_EQ(t[1][3], 7);
    EXPECT_EQ(t[1][4], 7);
    EXPECT_EQ(t[0][0], 0);
    filltabrow(tableRef(t), 5, 0, 7, 3); // no such row
    filltabrow(tableRef(t), 0, 0, 7, 0);
    EXPECT_EQ(t[0][0], 0);

    Table1<5> a{};
    fillarray(tableRef(a), 1, -1, 2);
    EXPECT_EQ(a, (Table1<5>{0, -1, -1, 0, 0}));
    fillarray(tableRef(a), -2, 3, 3); // only index 0 lies inside
    EXPECT_EQ(a[0], 3);
    // A negative count writes nothing, so index 1 keeps the -1 from the first fill.
    fillarray(tableRef(a), 0, 9, -4);
    EXPECT_EQ(a[1], -1);
}

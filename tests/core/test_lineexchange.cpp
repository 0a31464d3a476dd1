/*
 * Moves a combination line between its stored record, the EditorLine value and the exchange block,
 * and expands a line into a series. LineExchange works directly on the Xchgblk it is given, so the
 * tests write through one and look at the other. The block carries a derived last output that the
 * stored record lacks.
 */
#include "combinations/core/lineexchange.h"
#include "support/lineeditormodel.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace marlune;

namespace {

EditorLine sampleLine() { return marlune::testing::makeLine(2, 3, 10, 5, {12, 5, 9, 0, 0, 0}, 11, LineCoupler); }

} // namespace

TEST(LineExchange, EditorFormCarriesTheDerivedLastOutputAfterTheFirstOutput)
{
    Xchgblk b{};
    LineExchange x(b);
    x.setLine(sampleLine());

    // The first 12 is the derived last output, 5 + (10 - 3); the second 12 is the first stop.
    const std::vector<Cell> expected{2, 3, 10, 5, 12, 12, 5, 9, 0, 0, 0, 11, LineCoupler};
    EXPECT_EQ(std::vector<Cell>(b.begin(), b.begin() + 13), expected);
    EXPECT_EQ(x.lastOutputWord(), 12);
    EXPECT_EQ(x.line(), sampleLine());
}

TEST(LineExchange, DerivedWordIsNeverReadBack)
{
    Xchgblk b{};
    LineExchange x(b);
    x.setLine(sampleLine());
    // A stale 99 here must not reach line(), which takes the line from the other words.
    b[xchg::LineLastOutput] = 99;
    EXPECT_EQ(x.line(), sampleLine());
}

TEST(LineExchange, LineRecordRoundTripsThroughTheEditorForm)
{
    LineWords stored{2, 3, 10, 5, 12, 5, 9, 0, 0, 0, 11, LineCoupler, 0, 0};
    Xchgblk b{};
    LineExchange x(b);
    x.setLine(lineFromWords(stored));
    EXPECT_EQ(wordsFromLine(x.line()), stored);

    Ctutab table{};
    putLine(table, 768, stored);
    EXPECT_EQ(lineAt(table, 768), stored);
    EXPECT_EQ(table[lineBase(768) + linectu::Kind], LineCoupler);
}

TEST(LineExchange, HandOverLeavesCommandAndSelectorFallback)
{
    Xchgblk b{};
    // The 7s make words that handOver leaves alone recognisable afterwards.
    b.fill(7);
    LineExchange x(b);
    x.handOver(sampleLine(), 4, 9);
    EXPECT_EQ(x.group(), 4);
    EXPECT_EQ(x.lineNumber(), 9);
    EXPECT_EQ(b[xchg::Zero1], 0);
    EXPECT_EQ(b[xchg::Zero2], 0);
    EXPECT_EQ(x.command(), 7);
    EXPECT_EQ(x.selectorFallback(), 7);
}

TEST(LineExchange, BackupAndRestoreBringBackTheFirstTwentyWords)
{
    Xchgblk b{};
    std::iota(b.begin(), b.end(), Cell{100});
    const Xchgblk before = b;
    LineExchange x(b);
    x.backup();
    // Words 0 to 19 are copied up by 20: the 100 of word 0 lands in BackupFirst, the 119 of word
    // 19 in word 39.
    EXPECT_EQ(b[xchg::BackupFirst], before[0]);
    EXPECT_EQ(b[39], before[19]);
    // The ascending copy overwrites word 20 before it reaches it.
    EXPECT_EQ(b[xchg::BackupLast], before[0]);

    for (int i = 0; i < 20; ++i)
        b[i] = -1;
    x.restore();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b[i], before[i]) << "word " << i;
}

TEST(LineExchange, SeriesWritesOneLinePerStopUpToTheLastLine)
{
    Xchgblk b{};
    LineExchange x(b);
    EditorLine l = sampleLine();
    l.stops = {10, 14, 3, 4, 5, 6};
    x.handOver(l, 1, 764);
    const auto lines = x.seriesLines();
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].first, 764 + i);
        const std::array<int, 6> stops{10 + i, 3, 4, 5, 6, 0};
        EXPECT_EQ(lines[i].second.stops, stops);
        EXPECT_EQ(lines[i].second.firstKey, l.firstKey);
        EXPECT_EQ(lines[i].second.lastOutput(), l.lastOutput());
    }
}

TEST(LineExchange, SeriesOfEqualStopsIsOneLineAndAFallingRangeNone)
{
    struct Case {
        int from, to;
        std::size_t lines;
    };
    // The number of lines is to - from + 1, so 12..12 gives one and 12..11 none.
    for (const Case c : {Case{12, 12, 1}, Case{12, 11, 0}}) {
        Xchgblk b{};
        LineExchange x(b);
        EditorLine l = sampleLine();
        l.stops = {c.from, c.to, 3, 0, 0, 0};
        x.handOver(l, 2, 5);
        const auto lines = x.seriesLines();
        ASSERT_EQ(lines.size(), c.lines) << c.from << ".." << c.to;
        if (c.lines == 1) {
            EXPECT_EQ(lines[0].first, 5);
            const std::array<int, 6> stops{12, 3, 0, 0, 0, 0};
            EXPECT_EQ(lines[0].second.stops, stops);
        }
    }
}

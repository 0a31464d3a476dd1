// The chart of a group's combination lines: the pieces both charts share,
// the chart of the combination-lines window and the chart window's drawing
// on the window and on paper, all on a recording surface that measures 100
// twips a character.

#include "support/recordingsurface.h"
#include "combinations/core/ctuchart.h"
#include "model/cells.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace marlune;

namespace {

// Stops fill the array from its first place and the rest keep their default, so a caller must not
// pass more stops than the array holds. Without further arguments the line is ordinary and has
// selector code 0.
EditorLine ln(int kbd, int fk, int lk, int fo, std::vector<int> stops = {}, int kind = LineOrdinary,
              int sel = 0)
{
    EditorLine l;
    l.keyboard = kbd;
    l.firstKey = fk;
    l.lastKey = lk;
    l.firstOutput = fo;
    for (std::size_t i = 0; i < stops.size(); ++i)
        l.stops[i] = stops[i];
    l.kind = kind;
    l.selector = sel;
    return l;
}

// Copies come back in drawing order, which lets tests take b[0] as the first row's bar and
// heads[1] as the second page's head.
std::vector<DrawOp> opsOf(const RecordingSurface &s, DrawOp::Kind kind)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : s.ops())
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The match is on the whole text and the first hit wins. The pointer leads into the surface's own
// record, so use it while the surface lives and before anything more is drawn; null means the text
// was not drawn.
const DrawOp *textOp(const RecordingSurface &s, const std::string &text)
{
    for (const DrawOp &op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

// The row number n as the chart window draws it, at the left edge.
const DrawOp *rowOp(const RecordingSurface &s, int n)
{
    // Output numbers on the scale are written in the same form, a number between two spaces, so
    // the text alone could match one of them. The fixed left position 600 tells the row number
    // apart.
    for (const DrawOp &op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.x1 == 600 && op.text == " " + std::to_string(n) + " ")
            return &op;
    return nullptr;
}

// Bars are the lines drawn along their row (y1 == y2) that are not the
// scale's marks, the erased bands or the grid.
std::vector<DrawOp> bars(const RecordingSurface &s, double scaleY)
{
    // End marks slant, so the test on equal heights drops them too. Tests of the chart window pass
    // -1 as scaleY, which excludes no row, because the outputs there are marked with boxes and not
    // with lines.
    std::vector<DrawOp> out;
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Line))
        if (op.y1 == op.y2 && op.y1 != scaleY && op.colour != kBgrWhite)
            out.push_back(op);
    return out;
}

// The combination-lines window at 10000 twips: marks from 800 to R = 9200,
// e = 160, p = 208.
constexpr double kWidth = 10000;
constexpr double kR = 9200;
// Row r has its bar at 1200 + r * kP, and its labels stand kE higher: row 1 gives a bar at 1408
// and labels at 1248.
constexpr double kE = 160;
constexpr double kP = 208;

LinesChart linesChart(RecordingSurface &s, std::vector<EditorLine> lines, int firstline = 1,
                      int rowsshown = -1, int total = 10, bool selectors = false)
{
    LinesChartInput in;
    in.lines = std::move(lines);
    in.firstline = firstline;
    // The count must come from in.lines, since the parameter was moved from above.
    in.rowsshown = rowsshown >= 0 ? rowsshown
                                  : std::clamp(static_cast<int>(in.lines.size()) - firstline + 1, 1, 24);
    in.ctutotal = total;
    in.selectors = selectors;
    in.width = kWidth;
    return ctuchart(s, in);
}

} // namespace

// ---- shared pieces ----------------------------------------------------------------------

TEST(ChartPieces, RowTextWritesStopOneAlwaysAndFurtherStopsAboveZero)
{
    // The first stop is written even when it is 0, as the second case shows; in the third, the
    // zeros between 7 and 9 leave no gap in the text.
    EXPECT_EQ(chartRowText(ln(2, 13, 24, 1, {5, 12})), "t 2 ( 13 -  24)   r 5 + r 12  ");
    EXPECT_EQ(chartRowText(ln(1, 1, 61, 1)), "t 1 ( 1 -  61)   r 0  ");
    EXPECT_EQ(chartRowText(ln(3, 1, 5, 1, {0, 7, 0, 0, 0, 9})), "t 3 ( 1 -  5)   r 0 + r 7 + r 9  ");
}

TEST(ChartPieces, SelectorTextNamesSelectorAndPosition)
{
    // Codes count eight positions to a selector, starting at 1. Code 18 gives (18 - 1) / 8 = 2, so
    // selector 3, and remainder 1, so position 2; 256 is the last position of selector 32. Code 0
    // means no selector and gives the placeholder passed in.
    struct Case {
        int code;
        const char *text;
    } cases[] = {{1, " S 1.1"}, {8, " S 1.8"}, {9, " S 2.1"}, {18, " S 3.2"}, {256, " S 32.8"}, {0, " -    "}};
    for (const Case &c : cases)
        EXPECT_EQ(chartSelectorText(c.code, kNoSelectorLines), c.text) << c.code;
    // Negative codes take the placeholder as well. The chart window's placeholder is one space
    // shorter than that of the combination-lines window, so the two must not be swapped.
    EXPECT_EQ(chartSelectorText(-3, kNoSelectorChart), " -   ");
}

TEST(ChartPieces, BarStylePerLineKind)
{
    // Colours hold blue in the high byte and red in the low one, so 0x000080 is a dark red and
    // 0x008000 a green.
    EXPECT_EQ(barStyle(LineLocked).colour, 0x000080u);
    EXPECT_EQ(barStyle(LineLocked).width, 2);
    EXPECT_EQ(barStyle(LineCoupler).colour, 0x008000u);
    EXPECT_EQ(barStyle(LineCoupler).width, 1);
    EXPECT_EQ(barStyle(LineOrdinary).colour, kBgrBlack);
    // A kind outside the known ones still gets a bar, with the ordinary width.
    EXPECT_EQ(barStyle(7).width, 2);
}

TEST(ChartPieces, ScaleRunsFromTheLeftEdgeToTheRightAndHoldsOutsidersAtTheEdges)
{
    // Positions are rounded to whole twips: output 12 lies at 800 + 11 / 23 * 8400 = 4817.4, which
    // gives 4817, and output 13 at 5182.6, which gives 5183.
    const ChartScale s({1, 12, 13, 24}, 800, 8400);
    EXPECT_EQ(s.x(1), 800);
    EXPECT_EQ(s.x(12), 4817);
    EXPECT_EQ(s.x(13), 5183);
    EXPECT_EQ(s.x(24), 9200);
    EXPECT_EQ(s.x(0), 800);
    EXPECT_EQ(s.x(200), 9200);
    // A single output leaves no range to divide by, so it must fall on the left edge, and the
    // scale then ends there too.
    const ChartScale one({7}, 1200, 9507, true);
    EXPECT_EQ(one.x(7), 1200);
    EXPECT_EQ(one.rightmost(), 1200);
    const ChartScale shifted({20, 30}, 1200, 9507, true);
    EXPECT_EQ(shifted.x(20), 1200);
    EXPECT_EQ(shifted.x(30), 10707);
}

TEST(ChartPieces, UnpacksAGroupsLinesAfterThoseOfTheGroupsBefore)
{
    auto m = marlune::testing::emptyProject();
    Grptab &g = m->grptab[1];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Lines] = 2;
    g[grprecBase(2) + grprec::Lines] = 1;
    putLine(m->ctutab[1], 1, wordsFromLine(ln(1, 1, 12, 1)));
    putLine(m->ctutab[1], 2, wordsFromLine(ln(2, 1, 12, 13)));
    putLine(m->ctutab[1], 3, wordsFromLine(ln(3, 5, 9, 40, {4}, LineLocked, 9)));
    const std::vector<EditorLine> lines = unpackGroupLines(*m, m->ctutab[1], 1, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], ln(3, 5, 9, 40, {4}, LineLocked, 9));
    // The last output follows from the key range: 40 + (9 - 5) = 44.
    EXPECT_EQ(lines[0].lastOutput(), 44);
    // A group beyond the body's count, or a body that was given no groups, yields an empty list
    // and not an error.
    EXPECT_TRUE(unpackGroupLines(*m, m->ctutab[1], 1, 3).empty());
    EXPECT_TRUE(unpackGroupLines(*m, m->ctutab[1], 0, 1).empty());
}

TEST(ChartPieces, UnpackingNeverReadsPastTheBodysLines)
{
    auto m = marlune::testing::emptyProject();
    Grptab &g = m->grptab[0];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Lines] = 700;
    g[grprecBase(2) + grprec::Lines] = 700;
    EXPECT_EQ(unpackGroupLines(*m, m->ctutab[0], 0, 2).size(), 68u);
}

TEST(ChartPieces, ChartedLinesEndAtTheFirstLineWithoutAKeyboard)
{
    // Charting stops at the line whose keyboard is 9 and does not skip over it: skipping would
    // leave two lines, since the third is valid again.
    const std::vector<EditorLine> lines = chartedLines({ln(1, 1, 2, 1), ln(9, 1, 2, 1), ln(1, 1, 2, 1)});
    EXPECT_EQ(lines.size(), 1u);
}

// ---- the chart inside the combination-lines window --------------------------------------------

TEST(LinesChart, GroupWithoutLinesShowsOnlyTheNewLineRow)
{
    RecordingSurface s(kWidth);
    // One row is asked for although there are no lines; that row is the place for the new line.
    const LinesChart c = linesChart(s, {}, 1, 1);
    EXPECT_TRUE(opsOf(s, DrawOp::Kind::Line).empty());
    EXPECT_TRUE(opsOf(s, DrawOp::Kind::Text).empty());
    // With no lines the new line takes label 0 and the first row's height, 1200 + 208 - 160 =
    // 1248. Once there are lines it moves to label 24.
    EXPECT_EQ(c.newLineLabel, 0);
    EXPECT_EQ(c.newLineNumber, 1);
    EXPECT_EQ(c.lineNumbers[0], 1);
    EXPECT_EQ(c.numbers[0].caption, "1");
    EXPECT_EQ(c.numbers[0].left, 400);
    EXPECT_EQ(c.numbers[0].top, 1200 + kP - kE);
    EXPECT_EQ(c.numbers[0].background, kBgrLabelFace);
    EXPECT_EQ(std::count_if(c.numbers.begin(), c.numbers.end(), [](const ChartLabel &l) { return l.visible; }), 1);

    RecordingSurface full(kWidth);
    const LinesChart none = linesChart(full, {}, 1, 1, kMaxLines);
    EXPECT_EQ(none.newLineLabel, -1);
    EXPECT_FALSE(none.numbers[0].visible);
    EXPECT_EQ(none.lineNumbers[0], 0);
}

TEST(LinesChart, LinesOfOneOutputSitAtTheLeftEdgeAsPoints)
{
    RecordingSurface s(kWidth);
    const LinesChart c = linesChart(s, {ln(1, 5, 5, 7), ln(2, 9, 9, 7)});
    // Four bar ends all fall on output 7, and the list keeps each value once.
    EXPECT_EQ(c.outputs, std::vector<int>{7});
    // Scale marks also run level, so their height 1200 is passed to keep them out of the bars.
    const std::vector<DrawOp> b = bars(s, 1200);
    ASSERT_EQ(b.size(), 2u);
    for (const DrawOp &op : b) {
        EXPECT_EQ(op.x1, 800);
        EXPECT_EQ(op.x2, 800);
        EXPECT_EQ(op.penWidth, 2);
    }
    // End marks of a point bar take the wider pen.
    int wideMarks = 0;
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Line))
        if (op.x1 == 850 && op.x2 == 750 && op.penWidth == 2)
            ++wideMarks;
    // Two bars with two such strokes each. An ordinary point bar would otherwise be hard to see,
    // as it has no length.
    EXPECT_EQ(wideMarks, 4);
}

TEST(LinesChart, TwoRangesGiveFourMarksFromLeftEdgeToRightLimit)
{
    RecordingSurface s(kWidth);
    const LinesChart c = linesChart(s, {ln(1, 1, 12, 1), ln(1, 1, 12, 13)});
    EXPECT_EQ(c.outputs, (std::vector<int>{1, 12, 13, 24}));
    EXPECT_EQ(c.right, kR);
    // A mark is a short level line centred on its output, so the middle of its two ends is the
    // position to compare.
    std::vector<double> marks;
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Line))
        if (op.y1 == 1200 && op.y2 == 1200)
            marks.push_back((op.x1 + op.x2) / 2);
    EXPECT_EQ(marks, (std::vector<double>{800, 4817, 5183, 9200}));
    const DrawOp *n24 = textOp(s, "24");
    ASSERT_NE(n24, nullptr);
    // The two digits measure 200 twips, so a centred number starts 100 to the left of its mark.
    EXPECT_EQ(n24->x1, 9200 - 100);
    EXPECT_EQ(n24->y1, 1200 - kE);
    // Bars: 1..12 and 13..24.
    const std::vector<DrawOp> b = bars(s, 1200);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].x1, 800);
    EXPECT_EQ(b[0].x2, 4817);
    EXPECT_EQ(b[1].x1, 5183);
    EXPECT_EQ(b[1].x2, 9200);
    EXPECT_EQ(b[0].y1, 1200 + kP);
    EXPECT_EQ(b[1].y1, 1200 + 2 * kP);
}

TEST(LinesChart, CrowdedNumbersStartThirtyTwipsAfterThePreviousOne)
{
    RecordingSurface s(kWidth);
    // On a scale from 1 to 100 output 2 lies only 85 twips after output 1, less than the width of
    // one digit.
    linesChart(s, {ln(1, 1, 2, 1), ln(1, 1, 1, 100)}); // outputs 1, 2, 100
    const DrawOp *one = textOp(s, "1");
    const DrawOp *two = textOp(s, "2");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->x1, 750);
    // The number 1 ends at 850, and 30 twips of space put the next at 880, to the right of its
    // centred place.
    EXPECT_EQ(two->x1, 750 + 100 + 30); // centred it would start at 835
    EXPECT_EQ(textOp(s, "100")->x1, kR - 150);
}

TEST(LinesChart, LongTextNearTheRightEdgeEndsBeforeTheLimit)
{
    RecordingSurface s(kWidth);
    const EditorLine last = ln(1, 1, 1, 50, {1, 2, 3});
    linesChart(s, {ln(1, 1, 1, 1), last});
    const std::string text = chartRowText(last);
    // The text has 33 characters and so measures 3300 twips. Placed right of its bar at 9200 it
    // would leave the chart, so it is moved back to 9200 - 3300 - 45 = 5855.
    const double w = 100.0 * static_cast<double>(text.size());
    const DrawOp *op = textOp(s, text);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->x1, kR - w - 45);
    EXPECT_EQ(op->y1, 1200 + 2 * kP - kE - 30);
    // The first line's text stands right of its bar start.
    EXPECT_EQ(textOp(s, chartRowText(ln(1, 1, 1, 1)))->x1, 900);
}

TEST(LinesChart, RowLabelsAlternateTheirBackgroundsAndTheNewLineRowFollows)
{
    RecordingSurface s(kWidth);
    std::vector<EditorLine> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(ln(1, 1, 12, 1 + i));
    // Four lines with rowsshown left out make four rows, and a total of 10 leaves room in the body
    // for a fifth.
    const LinesChart c = linesChart(s, lines, 1, -1, 10, true);
    for (int r = 0; r < 4; ++r) {
        const BgrColour face = r % 2 ? kBgrLabelFaceAlt : kBgrLabelFace;
        EXPECT_TRUE(c.numbers[r].visible);
        EXPECT_EQ(c.numbers[r].caption, std::to_string(r + 1));
        EXPECT_EQ(c.numbers[r].background, face);
        EXPECT_EQ(c.numbers[r].top, 1200 + (r + 1) * kP - kE);
        EXPECT_EQ(c.numbers[r].left, 800 - 100 - 100);
        EXPECT_EQ(c.selectors[r].background, face);
        EXPECT_EQ(c.selectors[r].left, kR + 100);
        EXPECT_EQ(c.selectors[r].caption, " -    ");
    }
    EXPECT_FALSE(c.numbers[4].visible);
    EXPECT_FALSE(c.selectors[4].visible);
    // Label 24, the last of the 25, is kept for the new line once the group has lines, so labels 0
    // to 23 stay free for rows. The label number therefore says nothing of its place, which is the
    // fifth row: 1200 + 5 * 208 - 160 = 2080.
    EXPECT_EQ(c.newLineLabel, 24);
    EXPECT_EQ(c.numbers[24].caption, "5");
    EXPECT_EQ(c.lineNumbers, (std::array<int, 25>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(c.numbers[24].top, 1200 + 5 * kP - kE);
    // Row five would have index 4, an even one, so the new row carries on the alternating
    // backgrounds.
    EXPECT_EQ(c.numbers[24].background, kBgrLabelFace);
}

TEST(LinesChart, SelectorsOnlyWhenInUse)
{
    const std::vector<EditorLine> lines{ln(1, 1, 2, 1, {}, 0, 1), ln(1, 1, 2, 1, {}, 0, 8),
                                        ln(1, 1, 2, 1, {}, 0, 9), ln(1, 1, 2, 1, {}, 0, 256),
                                        ln(1, 1, 2, 1, {}, 0, 0)};
    RecordingSurface s(kWidth);
    const LinesChart c = linesChart(s, lines, 1, -1, 10, true);
    const char *want[] = {" S 1.1", " S 1.8", " S 2.1", " S 32.8", " -    "};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(c.selectors[r].caption, want[r]);
    RecordingSurface t(kWidth);
    // The lines still carry their codes here; the flag alone hides the whole column.
    const LinesChart off = linesChart(t, lines, 1, -1, 10, false);
    EXPECT_TRUE(std::none_of(off.selectors.begin(), off.selectors.end(), [](const ChartLabel &l) { return l.visible; }));
}

TEST(LinesChart, AFullBodyOffersNoNewLineRow)
{
    RecordingSurface s(kWidth);
    // Room is judged by the body's total, not by this group's two lines.
    const LinesChart c = linesChart(s, {ln(1, 1, 2, 1), ln(1, 1, 2, 3)}, 1, -1, kMaxLines);
    EXPECT_EQ(c.newLineLabel, -1);
    EXPECT_FALSE(c.numbers[24].visible);
}

TEST(LinesChart, PagedRowsShowTheirLineNumbersAndNoNewLineRowBeforeTheLastLine)
{
    std::vector<EditorLine> lines;
    for (int i = 0; i < 5; ++i)
        lines.push_back(ln(1, 1, 2, 1 + i));
    RecordingSurface s(kWidth);
    const LinesChart c = linesChart(s, lines, 3, 2);
    EXPECT_EQ(c.numbers[0].caption, "3");
    EXPECT_EQ(c.numbers[1].caption, "4");
    EXPECT_FALSE(c.numbers[2].visible);
    EXPECT_EQ(c.newLineLabel, -1);
    // A double-click on a row edits the line it shows.
    EXPECT_EQ(c.lineNumbers[0], 3);
    EXPECT_EQ(c.lineNumbers[1], 4);
    EXPECT_EQ(std::count(c.lineNumbers.begin(), c.lineNumbers.end(), 0), 23);
    // Every one of the 24 row bands is erased.
    int bands = 0;
    // Erasing covers rows beyond the two in use, or bars of a fuller page would stay visible below
    // them.
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Line))
        if (op.colour == kBgrWhite && op.penWidth == 20)
            ++bands;
    EXPECT_EQ(bands, 24);
}

TEST(LinesChart, MoreThanFortyEightOutputsAllHaveTheirMarks)
{
    std::vector<EditorLine> lines;
    for (int i = 1; i <= 24; ++i)
        lines.push_back(ln(1, 1, 2, 5 * i, {}, i % 3)); // outputs 5i and 5i+1: 48 values
    lines.push_back(ln(1, 1, 3, 1)); // 1 and 3 make 50
    RecordingSurface s(kWidth);
    const LinesChart c = linesChart(s, lines);
    ASSERT_EQ(c.outputs.size(), 50u);
    std::set<double> marks;
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Line))
        if (op.y1 == 1200 && op.y2 == 1200)
            marks.insert((op.x1 + op.x2) / 2);
    EXPECT_EQ(marks.size(), 50u);
    const std::vector<DrawOp> b = bars(s, 1200);
    // The bars are compared with the marks by exact value: both must take their position from the
    // same rounded scale, or a bar would end beside its mark.
    ASSERT_EQ(b.size(), 24u);
    for (const DrawOp &op : b) {
        EXPECT_TRUE(marks.count(op.x1)) << op.x1;
        EXPECT_TRUE(marks.count(op.x2)) << op.x2;
        EXPECT_GE(op.x1, 800);
    }
    EXPECT_EQ(b[0].colour, 0x000080u); // line 1: kind 1
    EXPECT_EQ(b[1].colour, 0x008000u); // line 2: kind 2
    EXPECT_EQ(b[1].penWidth, 1);
}

// ---- the chart window -------------------------------------------------------------------------------

namespace {

// Body 1: group 1 "Grand" with `rows` lines, group 2 without lines, group 3
// with one line; body 2: no groups; body 3: one group of two lines.
std::unique_ptr<Model> chartModel(int rows, int selectors = 0)
{
    // Keys 1 to 12 start at output 1, 13, 25 or 37 in turn, so four rows or more use the whole
    // range 1 to 48. Every row has its own stop number, which makes each text unique.
    auto m = marlune::testing::emptyProject();
    m->ncorg = 3;
    m->prffile = "ORGAN.PRF";
    m->ling.lingtext["CORG"] = "Body";
    m->ling.lingtext["COMGR"] = "Group";
    m->funztab[FxMemorySelectors][memsel::Selectors] = static_cast<Cell>(selectors);
    m->grpname[0][0] = "g1   Grand";
    m->grpname[0][1] = "";
    m->grpname[0][2] = "g3   ";
    Grptab &g = m->grptab[0];
    g[grp::Count] = 3;
    g[grprecBase(1) + grprec::Lines] = static_cast<Cell>(rows);
    g[grprecBase(3) + grprec::Lines] = 1; // group 2's count stays "not set"
    int n = 1;
    for (int r = 0; r < rows; ++r)
        putLine(m->ctutab[0], n++, wordsFromLine(ln(1 + r % 3, 1, 12, 1 + (r % 4) * 12, {r + 1})));
    putLine(m->ctutab[0], n++, wordsFromLine(ln(2, 1, 1, 9)));
    m->grptab[2][grp::Count] = 1;
    m->grptab[2][grprecBase(1) + grprec::Lines] = 2;
    putLine(m->ctutab[2], 1, wordsFromLine(ln(1, 1, 5, 1)));
    putLine(m->ctutab[2], 2, wordsFromLine(ln(1, 6, 10, 6, {}, LineCoupler)));
    return m;
}

std::vector<DrawOp> textsStartingWith(const RecordingSurface &s, const std::string &head)
{
    std::vector<DrawOp> out;
    // Searching backwards from position 0 can match nowhere but at the start, which makes this a
    // test for a prefix.
    for (const DrawOp &op : opsOf(s, DrawOp::Kind::Text))
        if (op.text.rfind(head, 0) == 0)
            out.push_back(op);
    return out;
}

} // namespace

TEST(ChartWindow, JobsForEveryBodyOneBodyAndOneGroup)
{
    auto m = chartModel(3);
    auto pairs = [](const std::vector<ChartJob> &jobs) {
        std::vector<std::pair<int, int>> out;
        for (const ChartJob &j : jobs)
            out.emplace_back(j.body, j.group);
        return out;
    };
    using P = std::vector<std::pair<int, int>>;
    // The second argument picks the group, with 0 for all, and the third the body, with -1 for
    // all. Group 2 is listed although it has no lines; leaving it out is up to the caller.
    EXPECT_EQ(pairs(chartJobs(*m, 0, -1)), (P{{0, 1}, {0, 2}, {0, 3}, {2, 1}}));
    EXPECT_EQ(pairs(chartJobs(*m, 0, 2)), (P{{2, 1}}));
    EXPECT_EQ(pairs(chartJobs(*m, 3, 0)), (P{{0, 3}}));
    // Requests that fit nothing give an empty list: a group past the count, a body without groups,
    // one group without a chosen body, and a body past the third.
    EXPECT_TRUE(chartJobs(*m, 4, 0).empty());
    EXPECT_TRUE(chartJobs(*m, 0, 1).empty());
    EXPECT_TRUE(chartJobs(*m, 2, -1).empty());
    EXPECT_TRUE(chartJobs(*m, 0, 7).empty());
}

TEST(ChartWindow, TitleNamesBodyGroupNameFileAndDate)
{
    auto m = chartModel(3);
    const std::string date = chartDateText(7, 3, 2026, '/');
    // The date brings its own three leading spaces, since the title appends it as it stands, and
    // the year is cut to two digits.
    EXPECT_EQ(date, "   7/3/26");
    EXPECT_EQ(chartTitle(*m, 0, 1, date), "Body 1  -  Group 1   -   Grand  -  (file ORGAN.PRF)   7/3/26");
    // Only the g3 at the front is dropped and the three spaces after it remain, which explains the
    // wider gap than in group 2, whose name is empty altogether.
    EXPECT_EQ(chartTitle(*m, 0, 3, date), "Body 1  -  Group 3   -     -  (file ORGAN.PRF)   7/3/26");
    EXPECT_EQ(chartTitle(*m, 0, 2, date), "Body 1  -  Group 2   -  -  (file ORGAN.PRF)   7/3/26");
}

TEST(ChartWindow, AGroupWithoutLinesGetsNoChart)
{
    auto m = chartModel(3);
    const GroupChart c = groupChart(*m, 0, 2, "");
    EXPECT_TRUE(c.empty());
    RecordingSurface paper;
    // Having nothing to print counts as success; false is kept for a device that fails.
    EXPECT_TRUE(printChart(paper, c));
    EXPECT_TRUE(opsOf(paper, DrawOp::Kind::Text).empty());
}

TEST(ChartWindow, ThirtyFiveLinesPrintOnTwoPages)
{
    auto m = chartModel(35);
    const GroupChart c = groupChart(*m, 0, 1, "   1/1/26");
    ASSERT_EQ(c.lines.size(), 35u);
    // A page takes 30 rows, so 35 lines leave five for the second.
    EXPECT_EQ(c.pages(), 2);
    RecordingSurface paper;
    ASSERT_TRUE(printChart(paper, c));
    EXPECT_EQ(paper.pages(), 2);
    const std::vector<DrawOp> heads = textsStartingWith(paper, "Body 1");
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].text, c.title + "    1/2");
    EXPECT_EQ(heads[1].text, c.title + "    2/2");
    EXPECT_EQ(heads[0].font, (SurfaceFont{"Arial", 12, true}));
    EXPECT_EQ(heads[0].x1, 600);
    EXPECT_EQ(heads[0].y1, 630 - 80);
    // U = 160, P = 432: the first row of each page 2 U below the scale.
    const DrawOp *row1 = rowOp(paper, 1);
    // All pages go into one record, so a height alone does not tell the page. Row 31 has the same
    // height as row 1 because each page counts its rows afresh.
    const DrawOp *row30 = rowOp(paper, 30);
    const DrawOp *row31 = rowOp(paper, 31);
    ASSERT_TRUE(row1 && row30 && row31);
    EXPECT_EQ(row1->y1, 1555 + 320 - 80 - 30);
    EXPECT_EQ(row30->y1, row1->y1 + 29 * 432);
    EXPECT_EQ(row31->y1, row1->y1);
    EXPECT_EQ(rowOp(paper, 35)->y1, row1->y1 + 4 * 432);
    // Grid lines reach 2 U below the page's last row: 30 rows, then 5.
    std::vector<double> gridEnds;
    // Taking just the grid line at the left edge gives one entry for each page.
    for (const DrawOp &op : opsOf(paper, DrawOp::Kind::Line))
        if (op.colour == kBgrChartGrid && op.x1 == 1200)
            gridEnds.push_back(op.y2);
    EXPECT_EQ(gridEnds, (std::vector<double>{1555 + 30 * 432 + 320, 1555 + 5 * 432 + 320}));
    // Output boxes: 1, 13, 24, 25, 36, 37, 48 across the page.
    std::set<double> boxes;
    // Adding half the box width, 147.5, turns the left edge into the centre, and the set merges
    // the boxes repeated on page two.
    for (const DrawOp &op : opsOf(paper, DrawOp::Kind::Rect))
        boxes.insert(op.x1 + 147.5);
    EXPECT_EQ(boxes.size(), c.outputs.size());
    EXPECT_EQ(*boxes.begin(), 1200);
    EXPECT_EQ(*boxes.rbegin(), kPaperRight);
}

TEST(ChartWindow, WindowShowsTheFirstTwentyFourRows)
{
    auto m = chartModel(35);
    const GroupChart c = groupChart(*m, 0, 1, "");
    RecordingSurface win(9500);
    drawChartOnWindow(win, c);
    // Clearing has to come first, or it would wipe out what was drawn before it.
    EXPECT_EQ(win.ops().front().kind, DrawOp::Kind::Clear);
    EXPECT_NE(rowOp(win, 24), nullptr);
    // The window has no second page: rows 25 to 35 are left out, while the grid ends as for 24
    // rows, at 600 + 24 * 240 + 320 = 6680.
    EXPECT_EQ(rowOp(win, 25), nullptr);
    EXPECT_EQ(rowOp(win, 1)->y1, 600 + 240 - 80 - 30);
    const DrawOp *title = textOp(win, c.title);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y1, 175 - 80);
    std::set<double> gridEnds;
    for (const DrawOp &op : opsOf(win, DrawOp::Kind::Line))
        if (op.colour == kBgrChartGrid)
            gridEnds.insert(op.y2);
    EXPECT_EQ(gridEnds, (std::set<double>{600 + 24 * 240 + 320}));
    // Marks from 1200 to D - 1200.
    std::set<double> boxes;
    for (const DrawOp &op : opsOf(win, DrawOp::Kind::Rect))
        boxes.insert(op.x1 + 125);
    EXPECT_EQ(*boxes.begin(), 1200);
    EXPECT_EQ(*boxes.rbegin(), 9500 - 1200);
}

TEST(ChartWindow, LongTextNearTheRightEdgeOfTheWindowEndsBeforeTheLimit)
{
    auto m = chartModel(0);
    m->grptab[0][grprecBase(1) + grprec::Lines] = 2;
    const EditorLine longLine = ln(2, 1, 1, 90, {11, 12, 13, 14, 15, 16});
    putLine(m->ctutab[0], 1, wordsFromLine(ln(2, 1, 1, 1)));
    putLine(m->ctutab[0], 2, wordsFromLine(longLine));
    RecordingSurface win(9500);
    drawChartOnWindow(win, groupChart(*m, 0, 1, ""));
    const std::string text = chartRowText(longLine);
    const DrawOp *t = textOp(win, text);
    ASSERT_NE(t, nullptr);
    // With 57 characters the text starts at 9500 - 1200 - 50 - 5700 = 2550, far left of its own
    // bar at 8300.
    EXPECT_EQ(t->x1, 9500 - 1200 - 50 - 100.0 * static_cast<double>(text.size()));
    EXPECT_EQ(textOp(win, chartRowText(ln(2, 1, 1, 1)))->x1, 1200 + 100);
}

TEST(ChartWindow, PointBarsLongTextsAndSelectorsOnPaper)
{
    auto m = chartModel(0, 4);
    Grptab &g = m->grptab[0];
    g[grprecBase(1) + grprec::Lines] = 2;
    const EditorLine longLine = ln(2, 1, 1, 90, {11, 12, 13, 14, 15, 16}, LineOrdinary, 18);
    putLine(m->ctutab[0], 1, wordsFromLine(ln(2, 1, 1, 1, {}, LineLocked)));
    putLine(m->ctutab[0], 2, wordsFromLine(longLine));
    const GroupChart c = groupChart(*m, 0, 1, "");
    ASSERT_TRUE(c.selectors);
    RecordingSurface paper;
    ASSERT_TRUE(printChart(paper, c));
    // Output 1 and output 90 are the ends of the scale, so the two point bars sit on its two
    // edges.
    const std::vector<DrawOp> b = bars(paper, -1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].x1, 1200);
    EXPECT_EQ(b[0].x2, 1200);
    EXPECT_EQ(b[0].colour, 0x000080u);
    EXPECT_EQ(b[0].penWidth, 7);
    EXPECT_EQ(b[1].x1, kPaperRight);
    // Bars of one output have the wide end marks.
    int wideMarks = 0;
    for (const DrawOp &op : opsOf(paper, DrawOp::Kind::Line))
        if (op.penWidth == 8)
            ++wideMarks;
    EXPECT_EQ(wideMarks, 4);
    const std::string text = chartRowText(longLine);
    const DrawOp *t = textOp(paper, text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x1, kPaperRight - 100.0 * static_cast<double>(text.size()) - 10);
    // The first line has selector code 0 and shows the placeholder; the second has 18, which reads
    // as selector 3, position 2.
    EXPECT_EQ(textOp(paper, " -   ")->x1, kPaperRight + 100);
    EXPECT_EQ(textOp(paper, " S 3.2")->x1, kPaperRight + 100);
}

TEST(ChartPieces, SelectorsAreInUseFromOneToThirtyTwo)
{
    // The cast on kUnset gives every pair the same type, without which the braced list would not
    // compile. Values outside 1 to 32, unset among them, count as no selectors.
    for (const auto &[selectors, inUse] : {std::pair{0, false}, std::pair{1, true}, std::pair{32, true},
                                           std::pair{33, false}, std::pair{-1, false}, std::pair{int{kUnset}, false}}) {
        auto m = chartModel(1, selectors);
        EXPECT_EQ(selectorsInUse(*m), inUse) << selectors;
    }
}

TEST(ChartWindow, NoSelectorColumnWithoutMemorySelectors)
{
    auto m = chartModel(3, 33);
    const GroupChart c = groupChart(*m, 0, 1, "");
    EXPECT_FALSE(c.selectors);
    RecordingSurface paper;
    ASSERT_TRUE(printChart(paper, c));
    // A missing column means that even the placeholder for lines without a selector is not drawn.
    EXPECT_EQ(textOp(paper, " -   "), nullptr);
}

TEST(ChartWindow, CouplerBarsAreThinnerOnPaper)
{
    auto m = chartModel(3);
    const GroupChart c = groupChart(*m, 2, 1, "");
    RecordingSurface paper;
    ASSERT_TRUE(printChart(paper, c));
    const std::vector<DrawOp> b = bars(paper, -1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].penWidth, 7);
    EXPECT_EQ(b[1].penWidth, 5);
    EXPECT_EQ(b[1].colour, 0x008000u);
    // Keys 6 to 10 starting at output 6 end at output 10, the highest in the group, and so at the
    // right limit.
    EXPECT_EQ(b[1].x2, kPaperRight);
}

TEST(ChartWindow, MoreThanFortyEightOutputsOnPaper)
{
    auto m = chartModel(0);
    Grptab &g = m->grptab[0];
    g[grprecBase(1) + grprec::Lines] = 40;
    // Starting three apart and covering two outputs each, the lines share none: 40 * 2 = 80
    // values, from 3 to 121.
    for (int i = 1; i <= 40; ++i)
        putLine(m->ctutab[0], i, wordsFromLine(ln(1, 1, 2, 3 * i))); // 3i and 3i+1
    const GroupChart c = groupChart(*m, 0, 1, "");
    ASSERT_EQ(c.outputs.size(), 80u);
    RecordingSurface paper;
    ASSERT_TRUE(printChart(paper, c));
    EXPECT_EQ(paper.pages(), 2);
    std::set<double> boxes;
    for (const DrawOp &op : opsOf(paper, DrawOp::Kind::Rect))
        boxes.insert(op.x1 + 147.5);
    EXPECT_EQ(boxes.size(), 80u);
    // Comparing for equality is sound here because halves such as 147.5 are exact in a double.
    for (const DrawOp &op : bars(paper, -1)) {
        EXPECT_TRUE(boxes.count(op.x1));
        EXPECT_TRUE(boxes.count(op.x2));
    }
}

namespace {

// Ten twips a character for each point of size: a smaller font measures less.
double tenTwipsAPoint(const SurfaceFont &font, std::string_view text)
{
    return 10 * font.size * static_cast<double>(text.size());
}

} // namespace

TEST(ChartWindow, PageHeadKeepsItsPageNumbersWhole)
{
    auto m = chartModel(35);
    const GroupChart c = groupChart(*m, 0, 1, "");
    // A head is the title, four spaces and the page numbers, seven characters more than the title.
    // At 12 points each character measures 120 twips.
    const double titleWidth = 120.0 * static_cast<double>(c.title.size()); // at 12 points
    struct Case {
        const char *name;
        double paperWidth;
        std::string begins;
        bool shortened;
        double size;
    };
    // The last width leaves 1500 - 600 = 900 twips. The ellipsis and page numbers are ten
    // characters, which need 1200 at 12 points but exactly 900 at 9, so the font shrinks once the
    // title is gone. At 3000 there is room for 20 characters, ten of them from the title.
    const Case cases[] = {
        {"room for the whole head", 600 + titleWidth + 120 * 7, c.title, false, 12},
        {"one character short", 600 + titleWidth + 120 * 6, c.title.substr(0, 20), true, 12},
        {"room for a few characters", 3000, c.title.substr(0, 3), true, 12},
        {"not even the ellipsis fits", 1500, "...    ", true, 9},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        RecordingSurface paper(k.paperWidth, 15000, tenTwipsAPoint);
        ASSERT_TRUE(printChart(paper, c));
        std::vector<DrawOp> heads;
        // Bold type marks the heads, which cannot be found by the title here because it may be cut
        // away.
        for (const DrawOp &op : opsOf(paper, DrawOp::Kind::Text))
            if (op.font.bold)
                heads.push_back(op);
        ASSERT_EQ(heads.size(), 2u);
        for (int page = 1; page <= 2; ++page) {
            const DrawOp &head = heads[static_cast<std::size_t>(page - 1)];
            const std::string numbers = "    " + std::to_string(page) + "/2";
            EXPECT_EQ(head.text.substr(head.text.size() - numbers.size()), numbers);
            EXPECT_EQ(head.text.find("...") != std::string::npos, k.shortened) << head.text;
            EXPECT_EQ(head.text.rfind(k.begins, 0), 0u) << head.text;
            EXPECT_EQ(head.font.size, k.size);
            EXPECT_EQ(head.x1, 600);
            EXPECT_LE(head.x1 + tenTwipsAPoint(head.font, head.text), k.paperWidth);
        }
    }
}

TEST(ChartWindow, PrintedExtentReachesTheSelectorColumn)
{
    struct Case {
        int rows, selectors;
        double width, height;
    };
    // Without selectors the number of the last output, " 36 " centred on its
    // box, ends the chart; with them the selector texts (" -   " here) stand
    // past it, beyond the scale's 10707.
    const Case cases[] = {
        {3, 0, kPaperRight - 100 - 20 + 400, 1555 + 3 * 432 + 320},
        {3, 4, kPaperRight + 100 + 500, 1555 + 3 * 432 + 320},
        {35, 4, kPaperRight + 100 + 500, 1555 + 30 * 432 + 320},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(::testing::Message() << k.rows << " rows, " << k.selectors << " selectors");
        auto m = chartModel(k.rows, k.selectors);
        const GroupChart c = groupChart(*m, 0, 1, "");
        RecordingSurface paper;
        const DrawingExtent extent = printedChartExtent(paper, c);
        EXPECT_EQ(extent.width, k.width);
        EXPECT_EQ(extent.height, k.height);
        // Measuring draws nothing on the paper.
        EXPECT_TRUE(opsOf(paper, DrawOp::Kind::Text).empty());
        // Measuring a chart of two pages must not start a new page either.
        EXPECT_EQ(paper.pages(), 1);
    }
}

TEST(ChartWindow, APageTheDeviceRefusesEndsThePrinting)
{
    auto m = chartModel(35);
    RecordingSurface paper;
    // The device accepts page one and refuses page two, so printing has to stop there: carrying on
    // would put row 31 over the rows already on page one.
    paper.failNewPageFrom(2);
    EXPECT_FALSE(printChart(paper, groupChart(*m, 0, 1, "")));
    EXPECT_EQ(rowOp(paper, 31), nullptr);
}

TEST(ChartWindow, EveryBodyChartsEachGroupWithLines)
{
    auto m = chartModel(31);
    // This is a copy, compared at the end to show that listing and charting leave the stored lines
    // unchanged.
    const auto before = m->ctutab;
    int charts = 0, pages = 0;
    for (const ChartJob &j : chartJobs(*m, 0, -1)) {
        const GroupChart c = groupChart(*m, j.body, j.group, "");
        // The job list still contains group 2, so the loop passes over it here.
        if (c.empty())
            continue;
        ++charts;
        pages += c.pages();
    }
    EXPECT_EQ(charts, 3);
    // Group 1 has 31 lines, one more than a page takes, and so fills two pages; group 3 and the
    // third body's group take one each.
    EXPECT_EQ(pages, 2 + 1 + 1);
    EXPECT_EQ(m->ctutab, before);
}

// Connection and label sheets: the drawing of one sheet, and the runs that
// count and print them.

#include "support/recordingsurface.h"
#include "model/cells.h"
#include "print/core/sheetdraw.h"
#include "print/core/sheetrun.h"
#include "files/language.h"
#include "print/core/reportdriver.h"
#include "support/ioreportproject.h"
#include "support/recordingplatform.h"
#include "support/sheetfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

// ==== drawing one sheet ===========================================================

namespace {

std::string describe(const DrawOp &op)
{
    auto n = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
    switch (op.kind) {
    case DrawOp::Kind::Font:
        return "font " + op.font.name + " " + n(op.font.size) + (op.font.bold ? " bold" : "");
    case DrawOp::Kind::Text: return "text " + n(op.x1) + "," + n(op.y1) + " '" + op.text + "'";
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Rect:
        return std::string(op.kind == DrawOp::Kind::Line ? "line " : "rect ") + n(op.x1) + "," + n(op.y1) + "," +
               n(op.x2) + "," + n(op.y2) + " c" + std::to_string(op.colour) + " w" + std::to_string(op.penWidth);
    case DrawOp::Kind::Fill: return "fill";
    case DrawOp::Kind::Clear: return "clear";
    case DrawOp::Kind::NewPage: return "page";
    }
    return "?";
}

std::vector<std::string> describeAll(const std::vector<DrawOp> &ops, std::size_t from = 0)
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < ops.size(); ++i)
        out.push_back(describe(ops[i]));
    return out;
}

// What a drawing put on the paper: each text with the font it was drawn in
// ("text 4450,700 ' 0 ' in Arial 8"), lines and rectangles as describe()
// gives them. Font changes leave no mark of their own.
std::vector<std::string> drawnMarks(const std::vector<DrawOp> &ops)
{
    std::vector<std::string> out;
    std::string font;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Kind::Font)
            font = describe(op).substr(5);
        else if (op.kind == DrawOp::Kind::Text)
            out.push_back(describe(op) + " in " + font);
        else
            out.push_back(describe(op));
    }
    return out;
}

long timesDrawn(const std::vector<std::string> &marks, const std::string &mark)
{
    return static_cast<long>(std::count(marks.begin(), marks.end(), mark));
}

} // namespace

TEST(SheetDrawing, ConnectionSheetRowsOnPaper)
{
    Model m;
    consoleFixture(m);
    const auto l = conn(m, ConsoleTexts);
    RecordingSurface s;
    s.setFont(connPaperFont());
    ConnSheet sheet{&l->in, "IN", InputSheet, 0, 1, 1, 4, true};
    double textw = 0;
    paintConnSheet(&s, sheet, connPaperFont(), textw);
    const std::vector<std::string> marks = drawnMarks(s.ops());
    // Numbers and pin labels, all 60 rows of each column: h 500, rows of 213
    // from 700; the numbers at 4450 and 7150, the pin labels between 5000
    // and 7000, the right ones ending at 7000.
    for (int row = 0; row < 60; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string y = std::to_string(700 + 213 * row);
        const std::string right = " " + std::to_string(row + 61) + "  -";
        const std::string rightX = std::to_string(7000 - 100 * static_cast<int>(right.size()));
        for (const std::string &mark : {"text 4450," + y + " ' " + std::to_string(row) + " ' in Arial 8",
                                        "text 7150," + y + " ' " + std::to_string(row + 60) + " ' in Arial 8",
                                        "text 5000," + y + " '-  " + std::to_string(row + 1) + " ' in Arial 8",
                                        "text " + rightX + "," + y + " '" + right + "' in Arial 8"})
            EXPECT_EQ(timesDrawn(marks, mark), 1) << mark;
    }
    // The texts right-aligned on the block width, each heading on the row
    // of its block's first text; these are all the texts left of the pins.
    const std::vector<std::string> rows{
        "text 1650,700 '     REGCAP    ' in Arial 8",
        "text 3150,700 'r1   Bourdon' in Arial 8",
        "text 3150,913 'r2   Flute' in Arial 8",
        "text 3150,1126 'r3   Mixture' in Arial 8",
        "text 1450,1339 '    TASNUM  Great    ' in Arial 8",
        "text 3550,1339 't 1 -  1' in Arial 8",
        "text 3550,1552 't 1 -  2' in Arial 8",
        "text 3550,1765 't 1 -  3' in Arial 8",
        "text 3550,1978 't 1 -  4' in Arial 8",
        "text 2850,2191 '    RISERS    ' in Arial 8",
        "text 4250,2191 '-' in Arial 8",
        "text 2650,2404 '     RIPIEN    ' in Arial 8",
        "text 4150,2404 ' 1' in Arial 8",
        "text 4150,2617 ' 2' in Arial 8",
        "text 2650,2830 '     ANNGEN1PRN' in Arial 8",
        "text 4150,2830 ' 1' in Arial 8",
        "text 2650,3043 '     ANNULL    ' in Arial 8",
        "text 4150,3043 ' 1' in Arial 8",
        "text 4150,3256 ' 2' in Arial 8",
    };
    std::vector<std::string> leftOfPins;
    for (const std::string &mark : marks)
        if (mark.rfind("text ", 0) == 0 && std::stoi(mark.substr(5)) < 4400)
            leftOfPins.push_back(mark);
    EXPECT_EQ(leftOfPins, rows);
    EXPECT_EQ(textw, 200);
    EXPECT_EQ(connSheetResult(sheet), 1);
}

TEST(SheetDrawing, ConnectionSheetOnPaper)
{
    Model m;
    consoleFixture(m);
    const auto l = conn(m, ConsoleTexts);
    RecordingSurface s;
    s.setFont(connPaperFont());
    ConnSheet sheet{&l->out, "OUT", OutputSheet, 0, 1, 2, 4, false};
    double textw = 0;
    paintConnSheet(&s, sheet, connPaperFont(), textw);
    const std::vector<std::string> marks = drawnMarks(s.ops());
    // lh 160, h 500, rows of 213 from 700; the title at 12 points bold, the
    // rest in the paper font; two columns of boxes; numbering off.
    const std::vector<std::string> frame{
        "text 4850,340 ' 1  -  OUT  -  p. 2 / 4' in Arial 12 bold",
        "text 5441,2164 'p....A' in Arial 8",
        "text 5959,2164 'p....A' in Arial 8",
        "text 5441,8980 'p....B' in Arial 8",
        "text 5959,8980 'p....B' in Arial 8",
        "rect 5641,2404,5841,5812 c0 w4",
        "rect 6159,2404,6359,5812 c0 w4",
        "rect 5641,9220,5841,12628 c0 w4",
        "rect 6159,9220,6359,12628 c0 w4",
        "rect 4400,700,4900,14332 c0 w4",
        "text 3150,700 'r1   Bourdon' in Arial 8",
        "text 3150,913 'r2   Flute' in Arial 8",
    };
    for (const std::string &mark : frame)
        EXPECT_EQ(timesDrawn(marks, mark), 1) << mark;
}

namespace {

// Twenty twips a character for each point of size: the 7-point label font
// measures 140 twips a character, a smaller one less.
double twentyTwipsAPoint(const SurfaceFont &font, std::string_view text)
{
    return 20 * font.size * static_cast<double>(text.size());
}

} // namespace

TEST(SheetDrawing, LabelSheetOnPaper)
{
    Model m;
    consoleFixture(m);
    const auto l = labels(m, ConsoleTexts);
    RecordingSurface s(11000, 15000, twentyTwipsAPoint);
    s.setFont(labelPaperFont());
    LabelSheet sheet{&l->in, "IN", InputSheet, 0};
    double textw = 0;
    paintLabelSheet(&s, sheet, textw);
    const std::vector<std::string> marks = drawnMarks(s.ops());
    // Labels 2650 wide from 60, rows of 432 from 700.
    const std::vector<std::string> first{
        "text 965,420 '1 - IN' in Arial 7",
        // The heading is wider than its half of the strip (1225 twips): set
        // smaller, it ends where it should without leaving the strip.
        "text 95,560 '   LABREGCAP  ' in Arial 4",
        "text 60,700 ' 0 ' in Arial 7",
        "text 760,840 '. r1 ' in Arial 7",
        "line 35,268,35,1132 c0 w1",
        "line 2735,268,2735,1132 c0 w1",
        "text 60,1132 ' 1 ' in Arial 7",
        "text 760,1272 '. r2 ' in Arial 7",
        // Rows 32 on stand in the second strip, beside the first; rows past
        // the data are drawn empty.
        "text 2810,700 ' 32 ' in Arial 7",
        "text 3510,840 '. ' in Arial 7",
        // The right side: " ." and the number, right-aligned in the strip.
        "text 1730,700 ' . 60 ' in Arial 7",
    };
    for (const std::string &mark : first)
        EXPECT_EQ(timesDrawn(marks, mark), 1) << mark;
    // Label 1 met the end: label 2 is not drawn, everything lies within the
    // two strips of label 1 (35 to 5485).
    for (const DrawOp &op : s.ops()) {
        if (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Line) {
            EXPECT_TRUE(op.x1 >= 35 && op.x1 <= 5485 && op.x2 <= 5485) << describe(op);
        }
    }
    // Each of the six headings (key names wider than their 1225 twips) is
    // set smaller and back.
    const std::vector<std::string> ops = describeAll(s.ops(), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "font Arial 7"), 6);
    EXPECT_EQ(labelSheetResult(sheet), 1);
}

namespace {

std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Eleven twips a character for each point of size: about what Arial gives.
double elevenTwipsAPoint(const SurfaceFont &font, std::string_view text)
{
    return 11 * font.size * static_cast<double>(text.size());
}

// The strips of a printed label page, from their cut lines: each strip runs
// from the line left of it to the line right of it.
std::vector<std::pair<double, double>> stripsOf(const std::vector<DrawOp> &page)
{
    std::set<double> cuts;
    for (const DrawOp &op : page)
        if (op.kind == DrawOp::Kind::Line && op.x1 == op.x2)
            cuts.insert(op.x1);
    std::vector<std::pair<double, double>> strips;
    for (auto it = cuts.begin(); it != cuts.end() && std::next(it) != cuts.end(); std::advance(it, 2))
        strips.emplace_back(*it, *std::next(it));
    return strips;
}

} // namespace

// Printed in every language, a label page keeps each label's title inside
// the page and every other text inside its strip, between the cut lines: a
// heading too long for its half strip is set smaller, not moved out.
TEST(SheetDrawing, LabelTextsStayInsideTheirStripsInEveryLanguage)
{
    constexpr double kPageWidth = 11000;
    for (int digit = 0; digit <= 4; ++digit) {
        const std::string file = "CONSTF" + std::to_string(digit) + ".VBE";
        SCOPED_TRACE(file);
        Model m;
        ioReportProject(m);
        RecordingPlatform platform;
        ASSERT_EQ(loadlingBytes(m, platform, fileBytes(std::string(MARLUNE_LANG_DIR) + "/" + file)), 0);
        RecordingSurface paper(kPageWidth, 15300, elevenTwipsAPoint);
        struct Paper : SheetTargets {
            RecordingSurface &page;
            explicit Paper(RecordingSurface &p) : page(p) {}
            DrawingSurface &paper() override { return page; }
        } targets(paper);
        int noprint = 0, total = 0;
        std::string errtag;
        const SheetEnv env{m, modelTexts(m), elevenTwipsAPoint, "", true};
        runSheets(SheetBook::Label, kCountSheets, env, {noprint, total, errtag}, nullptr);
        ASSERT_EQ(runSheets(SheetBook::Label, kPrintEverySheet, env, {noprint, total, errtag}, &targets).status,
                  SheetRunOutcome::Done);

        std::vector<std::vector<DrawOp>> pages(1);
        for (const DrawOp &op : paper.ops()) {
            if (op.kind == DrawOp::Kind::NewPage)
                pages.emplace_back();
            else
                pages.back().push_back(op);
        }
        ASSERT_GE(pages.size(), 4u);
        SurfaceFont font;
        for (const std::vector<DrawOp> &page : pages) {
            const auto strips = stripsOf(page);
            ASSERT_FALSE(strips.empty());
            double titleY = 1e9;
            for (const DrawOp &op : page)
                if (op.kind == DrawOp::Kind::Text)
                    titleY = std::min(titleY, op.y1);
            for (const DrawOp &op : page) {
                if (op.kind == DrawOp::Kind::Font)
                    font = op.font;
                if (op.kind != DrawOp::Kind::Text)
                    continue;
                const double left = op.x1, right = op.x1 + elevenTwipsAPoint(font, op.text);
                if (op.y1 == titleY) {
                    EXPECT_TRUE(left >= 0 && right <= kPageWidth) << "title '" << op.text << "' " << left << ".." << right;
                    continue;
                }
                const bool inside = std::any_of(strips.begin(), strips.end(), [&](const auto &strip) {
                    return left >= strip.first && right <= strip.second;
                });
                EXPECT_TRUE(inside) << "'" << op.text << "' " << left << ".." << right;
            }
        }
    }
}

TEST(SheetDrawing, LabelWidthsAndEmptySheets)
{
    LabelSheet s{nullptr, "", GroupSheet, 0};
    EXPECT_EQ(labelWidth(s), 2360);
    s.kind = OutputSheet;
    EXPECT_EQ(labelWidth(s), 2650);
    EXPECT_TRUE(labelSheetEmpty(s));
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
}

// ==== runs ============================================================================

namespace {

struct FakeTargets : SheetTargets {
    RecordingSurface sheetPaper;
    int paperCalls = 0;
    DrawingSurface &paper() override
    {
        ++paperCalls;
        return sheetPaper;
    }
    int pagesPrinted() const { return paperCalls > 0 ? sheetPaper.pages() : 0; }
    // The paper's operations page by page.
    std::vector<std::vector<std::string>> pages() const
    {
        std::vector<std::vector<std::string>> out(1);
        for (const DrawOp &op : sheetPaper.ops()) {
            if (op.kind == DrawOp::Kind::NewPage)
                out.emplace_back();
            else
                out.back().push_back(describe(op));
        }
        return out;
    }
};

struct RunVars {
    int noprint = 0, total = 0;
    std::string errtag;
    SheetRunVars vars() { return {noprint, total, errtag}; }
};

SheetRunOutcome run(SheetBook book, SheetRun request, const Model &m, RunVars &v, FakeTargets &t)
{
    SheetEnv env{m, kKeyNames, hundredTwipsACharacter, "  (1/2/26)", true};
    return runSheets(book, request, env, v.vars(), &t);
}

} // namespace

TEST(SheetRuns, CountingDrawsNothingAndMatchesThePagesPrinted)
{
    Model m;
    consoleFixture(m);
    m.funztab[FxRipieni][fx::InFirst] = 200; // the inputs run onto a second connection sheet
    for (SheetBook book : {SheetBook::Connection, SheetBook::Label}) {
        RunVars v;
        FakeTargets count;
        const SheetRunOutcome c = run(book, kCountSheets, m, v, count);
        EXPECT_EQ(v.total, book == SheetBook::Connection ? 5 : 4);
        EXPECT_EQ(v.noprint, 1);
        EXPECT_EQ(count.paperCalls, 0);
        EXPECT_EQ(c.status, SheetRunOutcome::Done);

        FakeTargets print;
        const SheetRunOutcome p = run(book, kPrintEverySheet, m, v, print);
        EXPECT_EQ(p.status, SheetRunOutcome::Done);
        EXPECT_EQ(v.noprint, 0);
        EXPECT_EQ(p.pagesPrinted, v.total);
        EXPECT_EQ(print.pagesPrinted(), v.total);
        EXPECT_EQ(v.errtag, "");
    }
    // Titles carry the running number and the total.
    RunVars v;
    FakeTargets t;
    run(SheetBook::Connection, kCountSheets, m, v, t);
    run(SheetBook::Connection, kPrintEverySheet, m, v, t);
    const auto pages = t.pages();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[1][2], "text 3300,340 ' 2  -  INPP CONSL  -  ORGAN.PRF  (1/2/26)  -  p. 2 / 5'");
    EXPECT_EQ(pages[4][2].substr(pages[4][2].find('\'')),
              "' 1  -  OUTP CORGNGRPROP 1  -  ORGAN.PRF  (1/2/26)  -  p. 5 / 5'");
}

TEST(SheetRuns, EmptySectionTakesANumberButPrintsNothing)
{
    Model m;
    consoleFixture(m);
    m.regtab[reg::ConsOutputs] = 0;
    m.funztab[FxRipieni][fx::Lamps] = 0; // no console outputs at all
    RunVars v;
    FakeTargets t;
    run(SheetBook::Connection, kCountSheets, m, v, t);
    EXPECT_EQ(v.total, 4);
    const SheetRunOutcome all = run(SheetBook::Connection, kPrintEverySheet, m, v, t);
    EXPECT_EQ(all.pagesPrinted, 3);

    // Printing the empty section's sheet number: nothing to print, no document.
    FakeTargets one;
    const SheetRunOutcome two = run(SheetBook::Connection, printOneSheet(2), m, v, one);
    EXPECT_EQ(two.status, SheetRunOutcome::NothingToPrint);
    EXPECT_EQ(one.paperCalls, 0);
}

TEST(SheetRuns, SinglePrint)
{
    Model m;
    consoleFixture(m);
    RunVars v;
    FakeTargets t;
    run(SheetBook::Label, kCountSheets, m, v, t);
    ASSERT_EQ(v.total, 4);

    FakeTargets one;
    const SheetRunOutcome printed = run(SheetBook::Label, printOneSheet(3), m, v, one);
    EXPECT_EQ(printed.status, SheetRunOutcome::Done);
    EXPECT_EQ(printed.pagesPrinted, 1);
    EXPECT_EQ(v.noprint, 0);
    const auto pages = one.pages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_GE(pages[0].size(), 2u);
    EXPECT_EQ(pages[0][0], "font Arial 7");
    EXPECT_EQ(pages[0][1], "text 635,420 '1 - OUTP CORG01'");

    // Beyond the count: nothing at all.
    FakeTargets beyond;
    const SheetRunOutcome none = run(SheetBook::Label, printOneSheet(5), m, v, beyond);
    EXPECT_EQ(none.status, SheetRunOutcome::NotThere);
    EXPECT_EQ(beyond.paperCalls, 0);
}

TEST(SheetRuns, ASheetPrintedAloneMatchesItsPageInTheFullRun)
{
    Model m;
    consoleFixture(m);
    // Group 1 of organ body 1: 127 outputs from 200, over two label sheets.
    m.grptab[0][grprecBase(1) + grprec::OutFirst] = 200;
    m.grptab[0][grprecBase(1) + grprec::Outputs] = 127;
    RunVars v;
    FakeTargets t;
    run(SheetBook::Label, kCountSheets, m, v, t);
    ASSERT_EQ(v.total, 5);
    FakeTargets all;
    run(SheetBook::Label, kPrintEverySheet, m, v, all);
    FakeTargets alone;
    run(SheetBook::Label, printOneSheet(4), m, v, alone);
    ASSERT_EQ(alone.pages().size(), 1u);
    ASSERT_EQ(all.pages().size(), 5u);
    EXPECT_EQ(alone.pages()[0], all.pages()[3]);
    // Sheet 4 starts inside the group: its first right-side text stands on
    // the group's width (1000) read on sheet 3.
    EXPECT_NE(std::find(alone.pages()[0].begin(), alone.pages()[0].end(), "text 1010,840 'g 1 -  121'"),
              alone.pages()[0].end());
}

TEST(SheetRuns, FailingPrinterStopsTheRun)
{
    Model m;
    consoleFixture(m);
    RunVars v;
    FakeTargets t;
    run(SheetBook::Connection, kCountSheets, m, v, t);
    FakeTargets failing;
    failing.sheetPaper.failNewPageFrom(2);
    try {
        run(SheetBook::Connection, kPrintEverySheet, m, v, failing);
        FAIL() << "a refused page stops the run";
    } catch (const PrintFailure &e) {
        EXPECT_EQ(e.number(), kPrinterErrorNumber);
    }
}

TEST(SheetRuns, OutOfRangeAddressesAreReportedNotFatal)
{
    Model m;
    consoleFixture(m);
    m.funztab[FxRadio][fx::Count] = 1;
    RunVars v;
    FakeTargets t;
    const SheetRunOutcome c = run(SheetBook::Connection, kCountSheets, m, v, t);
    EXPECT_TRUE(c.outOfRange);
    EXPECT_FALSE(c.warnOutOfRange); // a count pass stays quiet
    EXPECT_EQ(v.total, 4);
    // Every run that shows or prints says so, each run once for all its sections.
    for (SheetRun request : {kPrintEverySheet, printOneSheet(1), printOneSheet(4)}) {
        const SheetRunOutcome shown = run(SheetBook::Connection, request, m, v, t);
        EXPECT_TRUE(shown.warnOutOfRange) << static_cast<int>(request.action) << " " << request.sheet;
    }
    Model clean;
    consoleFixture(clean);
    EXPECT_FALSE(run(SheetBook::Connection, kPrintEverySheet, clean, v, t).warnOutOfRange);
}

// Connection and label sheets: the drawing of one sheet, and the runs that
// count, preview and print them.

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

std::vector<std::string> slice(const std::vector<std::string> &v, std::size_t from, std::size_t count)
{
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

const std::string kNavy = "c" + std::to_string(kSheetNavy);

} // namespace

TEST(SheetDrawing, ConnectionSheetOnTheWindow)
{
    Model m;
    consoleFixture(m);
    const auto l = conn(m, ConsoleTexts);
    RecordingSurface s;
    s.setFont(connScreenFont());
    ConnSheet sheet{&l->in, "IN", InputSheet, 0, 1, 1, 4, true};
    double textw = 0;
    paintConnSheet(&s, SheetSurface::Window, sheet, connPaperFont(), textw);
    const std::vector<std::string> ops = describeAll(s.ops(), 1);
    ASSERT_EQ(ops.size(), 272u);
    // Title, captions, boxes: lh 120, h 500, rows of 120 from 180.
    const std::vector<std::string> frame{
        "clear",
        "text 3250,0 ' 1  -  IN  -  p. 1 / 4'",
        "text 4200,900 'p4A'",
        "text 4200,900 'p4A'",
        "text 4200,4500 'p4B'",
        "text 4200,4500 'p4B'",
        "rect 4250,1080,4450,2880 " + kNavy + " w1",
        "rect 4250,1080,4450,2880 " + kNavy + " w1",
        "rect 4250,4680,4450,6480 " + kNavy + " w1",
        "rect 4250,4680,4450,6480 " + kNavy + " w1",
        "rect 2750,180,3250,7380 " + kNavy + " w1",
        "rect 3350,180,5350,7380 " + kNavy + " w1",
        "rect 5450,180,5950,7380 " + kNavy + " w1",
    };
    EXPECT_EQ(slice(ops, 0, frame.size()), frame);
    // Numbers and pin labels, all 60 rows of each column.
    EXPECT_EQ(ops[13], "text 2800,180 ' 0 '");
    EXPECT_EQ(ops[72], "text 2800,7260 ' 59 '");
    EXPECT_EQ(ops[73], "text 5500,180 ' 60 '");
    EXPECT_EQ(ops[133], "text 3350,180 '-  1 '");
    EXPECT_EQ(ops[193], "text 4750,180 ' 61  -'");
    EXPECT_EQ(ops[252], "text 4650,7260 ' 120  -'");
    // The texts right-aligned on the block width, headings before them.
    const std::vector<std::string> rows{
        "text 0,180 '     REGCAP    '",
        "text 1500,180 'r1   Bourdon'",
        "text 1500,300 'r2   Flute'",
        "text 1500,420 'r3   Mixture'",
        "text -200,540 '    TASNUM  Great    '",
        "text 1900,540 't 1 -  1'",
        "text 1900,660 't 1 -  2'",
        "text 1900,780 't 1 -  3'",
        "text 1900,900 't 1 -  4'",
        "text 1200,1020 '    RISERS    '",
        "text 2600,1020 '-'",
        "text 1000,1140 '     RIPIEN    '",
        "text 2500,1140 ' 1'",
        "text 2500,1260 ' 2'",
        "text 1000,1380 '     ANNGEN1PRN'",
        "text 2500,1380 ' 1'",
        "text 1000,1500 '     ANNULL    '",
        "text 2500,1500 ' 1'",
        "text 2500,1620 ' 2'",
    };
    EXPECT_EQ(slice(ops, 253, rows.size()), rows);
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
    paintConnSheet(&s, SheetSurface::Paper, sheet, connPaperFont(), textw);
    const std::vector<std::string> ops = describeAll(s.ops(), 1);
    // lh 160, h 500, rows of 213 from 700; the title at 12 points bold, then
    // back; two columns of boxes; numbering off.
    const std::vector<std::string> frame{
        "font Arial 12 bold",
        "text 4850,340 ' 1  -  OUT  -  p. 2 / 4'",
        "font Arial 8",
        "text 5441,2164 'p....A'",
        "text 5959,2164 'p....A'",
        "text 5441,8980 'p....B'",
        "text 5959,8980 'p....B'",
        "rect 5641,2404,5841,5812 c0 w4",
        "rect 6159,2404,6359,5812 c0 w4",
        "rect 5641,9220,5841,12628 c0 w4",
        "rect 6159,9220,6359,12628 c0 w4",
        "rect 4400,700,4900,14332 c0 w4",
    };
    EXPECT_EQ(slice(ops, 0, frame.size()), frame);
    const auto row0 = std::find(ops.begin(), ops.end(), "text 3150,700 'r1   Bourdon'");
    EXPECT_NE(row0, ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "text 3150,913 'r2   Flute'"), ops.end());
}

namespace {

// Twenty twips a character for each point of size: the window's 5-point
// label font measures 100 twips a character, a smaller one less.
double twentyTwipsAPoint(const SurfaceFont &font, std::string_view text)
{
    return 20 * font.size * static_cast<double>(text.size());
}

} // namespace

TEST(SheetDrawing, LabelSheetOnTheWindow)
{
    Model m;
    consoleFixture(m);
    const auto l = labels(m, ConsoleTexts);
    RecordingSurface s(11000, 15000, twentyTwipsAPoint);
    s.setFont(labelScreenFont());
    LabelSheet sheet{&l->in, "IN", InputSheet, 0, false};
    double textw = 0;
    paintLabelSheet(&s, SheetSurface::Window, sheet, textw);
    const std::vector<std::string> ops = describeAll(s.ops(), 1);
    const std::vector<std::string> first{
        "clear",
        "text 800,0 '1 - IN'",
        // The heading is wider than its half of the strip (900 twips): set
        // smaller, it ends where it should without leaving the strip.
        "font Small Fonts 3",
        "text 160,100 '   LABREGCAP  '",
        "font Small Fonts 5",
        "text 100,200 ' 0 '",
        "text 600,300 '. r1 '",
        "line 75,0,75,400 " + kNavy + " w1",
        "line 2125,0,2125,400 " + kNavy + " w1",
        "text 100,400 ' 1 '",
        "text 600,500 '. r2 '",
    };
    EXPECT_EQ(slice(ops, 0, first.size()), first);
    // Rows 32 on stand in the second strip, beside the first; rows past the
    // data are drawn empty.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "text 2200,200 ' 32 '"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "text 2700,300 '. '"), ops.end());
    // The right side: " ." and the number, right-aligned in the strip.
    EXPECT_NE(std::find(ops.begin(), ops.end(), "text 1400,200 ' . 60 '"), ops.end());
    // Label 1 met the end: label 2 is not drawn. Each of the six headings
    // (key names wider than their 900 twips) is set smaller and back.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "font Small Fonts 5"), 6);
    EXPECT_EQ(ops.size(), 308u + 2 * 6);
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
            DrawingSurface *window() override { return nullptr; }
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
    LabelSheet s{nullptr, "", GroupSheet, 0, true};
    EXPECT_EQ(labelWidth(s, SheetSurface::Window), 2358);
    EXPECT_EQ(labelWidth(s, SheetSurface::Paper), 2360);
    s.kind = OutputSheet;
    EXPECT_EQ(labelWidth(s, SheetSurface::Window), 2650);
    s.fullScreen = false;
    EXPECT_EQ(labelWidth(s, SheetSurface::Window), 2000);
    EXPECT_TRUE(labelSheetEmpty(s));
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
}

// ==== runs ============================================================================

namespace {

struct FakeTargets : SheetTargets {
    RecordingSurface win;
    RecordingSurface sheetPaper;
    int paperCalls = 0;
    DrawingSurface *window() override { return &win; }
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
        EXPECT_TRUE(count.win.ops().empty());
        EXPECT_EQ(count.paperCalls, 0);
        EXPECT_TRUE(c.clearWindow);

        FakeTargets print;
        const SheetRunOutcome p = run(book, kPrintEverySheet, m, v, print);
        EXPECT_EQ(p.status, SheetRunOutcome::Done);
        EXPECT_EQ(v.noprint, 0);
        EXPECT_EQ(p.pagesPrinted, v.total);
        EXPECT_EQ(print.pagesPrinted(), v.total);
        EXPECT_TRUE(p.clearWindow);
        EXPECT_TRUE(print.win.ops().empty());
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
    EXPECT_TRUE(one.win.ops().empty());

    // Its preview leaves the window as it was.
    const SheetRunOutcome preview = run(SheetBook::Connection, previewSheet(2), m, v, one);
    EXPECT_EQ(preview.status, SheetRunOutcome::Done);
    EXPECT_FALSE(preview.windowDrawn);
    EXPECT_FALSE(preview.clearWindow);
}

TEST(SheetRuns, PreviewAndSinglePrint)
{
    Model m;
    consoleFixture(m);
    RunVars v;
    FakeTargets t;
    run(SheetBook::Label, kCountSheets, m, v, t);
    ASSERT_EQ(v.total, 4);

    FakeTargets preview;
    const SheetRunOutcome p = run(SheetBook::Label, previewSheet(3), m, v, preview);
    EXPECT_TRUE(p.windowDrawn);
    EXPECT_EQ(v.noprint, 1);
    EXPECT_EQ(preview.paperCalls, 0);
    ASSERT_GE(preview.win.ops().size(), 3u);
    EXPECT_EQ(describe(preview.win.ops()[0]), "font Small Fonts 5");
    EXPECT_EQ(describe(preview.win.ops()[1]), "clear");
    EXPECT_EQ(describe(preview.win.ops()[2]), "text 350,0 '1 - OUTP CORG01'");

    FakeTargets one;
    const SheetRunOutcome printed = run(SheetBook::Label, printOneSheet(3), m, v, one);
    EXPECT_EQ(printed.pagesPrinted, 1);
    EXPECT_TRUE(printed.windowDrawn);
    EXPECT_FALSE(printed.clearWindow);
    EXPECT_EQ(v.noprint, 0);

    // Beyond the count: nothing at all.
    FakeTargets beyond;
    const SheetRunOutcome none = run(SheetBook::Label, printOneSheet(5), m, v, beyond);
    EXPECT_EQ(none.status, SheetRunOutcome::NotThere);
    EXPECT_EQ(beyond.paperCalls, 0);
    EXPECT_TRUE(beyond.win.ops().empty());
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
    for (SheetRun request : {kPrintEverySheet, printOneSheet(1), previewSheet(1), previewSheet(4)}) {
        const SheetRunOutcome shown = run(SheetBook::Connection, request, m, v, t);
        EXPECT_TRUE(shown.warnOutOfRange) << static_cast<int>(request.action) << " " << request.sheet;
    }
    Model clean;
    consoleFixture(clean);
    EXPECT_FALSE(run(SheetBook::Connection, kPrintEverySheet, clean, v, t).warnOutOfRange);
}

// The text reports' content: section list, line layout, the report walk with
// its page markers and the table P report. The language lookup gives every
// key its own name, so the golden lists show where each text goes.
#include "model/cells.h"
#include "model/project.h"
#include "print/core/bodygroups.h"
#include "print/core/linelayout.h"
#include "print/core/printwindowlogic.h"
#include "print/core/reportdriver.h"
#include "print/core/tabpreport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace marlune;

namespace {

std::string keyName(std::string_view key) { return std::string(key); }
const TextLookup kKeys = keyName;

using Lines = std::vector<std::string>;

// Empties all 49 entries before filling the first ones, since a blank entry ends the list for
// buildseclist. Nothing checks the length: more than 49 entries would write past the array.
void setOrder(std::array<std::string, 49> &list, const Lines &entries)
{
    for (auto &e : list)
        e.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        list[i] = entries[i];
}

std::vector<int> cells(const Seclist &s, int from, int to)
{
    return std::vector<int>(s.begin() + from, s.begin() + to);
}

} // namespace

// ---- section list ---------------------------------------------------------------

TEST(SectionList, FollowsTheProjectsOrderOfKinds)
{
    struct Case {
        const char *name;
        Lines inputs, outputs;
        std::vector<int> console, organ;
    };
    // An entry without a section takes no cell: in the first case INPOR09 and INPOR18 drop out, so
    // seven inputs fill five cells. A reserve such as "INPOR14 2" turns into 1000 and "OUTOR16 4"
    // into 2000, without its number. In the second case the 4 comes from the INPOR04 before the
    // blank; the one behind it adds nothing.
    const Case cases[] = {
        {"kinds with reserves and kinds without a section",
         {"INPOR01", "INPOR02", "INPOR14 2", "INPOR09", "INPOR03", "INPOR19", "INPOR18"},
         {"OUTOR03", "OUTOR01", "OUTOR16 4", "OUTOR02", "OUTOR15", "OUTOR12"},
         {2, 1, 1000, 3, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {22, 2000, 20, 21, 0, 0, 0, 0, 0, 0}},
        {"every section in reverse, an empty entry ends the list",
         {"INPOR19", "INPOR17", "INPOR16", "INPOR15", "INPOR13", "INPOR12", "INPOR10", "INPOR08", "INPOR11",
          "INPOR07", "INPOR06", "INPOR05", "INPOR04", "INPOR03", "INPOR01", "INPOR02", "", "INPOR04"},
         {"OUTOR12", "OUTOR02", "", "OUTOR01"},
         {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0},
         {21, 20, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        setOrder(m.ingrlist, c.inputs);
        setOrder(m.usclist, c.outputs);
        const Seclist s = buildseclist(m, kKeys);
        EXPECT_EQ(cells(s, 0, 20), c.console);
        EXPECT_EQ(cells(s, 20, 30), c.organ);
        EXPECT_EQ(s[30], 0);
    }
}

// Thirty reserves meet the 20 console cells and fourteen meet the 10 organ cells. The surplus has
// to be dropped: a 1000 written on into cell 20 would read as an organ section, and an eleventh
// 2000 would land in cell 30.
TEST(SectionList, MoreEntriesThanRoomStayInTheirPart)
{
    Model m;
    Lines in, out;
    for (int i = 0; i < 30; ++i)
        in.push_back("INPOR14 " + std::to_string(i));
    for (int i = 0; i < 14; ++i)
        out.push_back("OUTOR16 " + std::to_string(i));
    out.push_back("OUTOR01");
    setOrder(m.ingrlist, in);
    setOrder(m.usclist, out);
    const Seclist s = buildseclist(m, kKeys);
    EXPECT_EQ(cells(s, 0, 20), std::vector<int>(20, 1000));
    EXPECT_EQ(cells(s, 20, 30), std::vector<int>(10, 2000));
    EXPECT_EQ(s[30], 0);
}

// ---- line layout -------------------------------------------------------------------

TEST(LineLayout, ColumnsFillWithBlanksAndNeverCut)
{
    // Columns count from 1. AB starts in column 2 and ends in 3, two blanks bring C to column 6,
    // and two more bring D to column 9. A text that already runs past the next column is followed
    // directly.
    EXPECT_EQ(tabcols3(2, "AB", 6, "C", 9, "D"), " AB  C  D");
    EXPECT_EQ(tabcols3(2, "SEVENAB", 5, "X", 7, "Y"), " SEVENABXY");
    EXPECT_EQ(tabcols3(1, "A", 0, "B", 0, "C"), "ABC");
    // Trailing blanks before an empty last column stay.
    EXPECT_EQ(tabcols3(2, "A", 32, "", 52, ""), " A" + std::string(49, ' '));
    EXPECT_EQ(tabcols8(2, "a", 4, "b", 6, "c", 8, "d", 10, "e", 12, "f", 14, "g", 17, ""),
              " a b c d e f g  ");
    EXPECT_EQ(tabcols3(-3, "A", 1, "B", 2, "C"), "ABC");
}

// The left margin is half the difference between width and length, and a half goes to the even
// neighbour: 5 in 10 leaves 2.5 and gives 2, while 3 in 10 leaves 3.5 and gives 4. Nothing is
// added on the right.
TEST(LineLayout, CentringRoundsHalvesToEven)
{
    struct Case {
        int length, width, blanks;
    };
    // Differences 1, 3, 5, 7, 67 and 69 give 0, 2, 2, 4, 34 and 34 blanks.
    for (const Case c : {Case{9, 10, 0}, Case{7, 10, 2}, Case{5, 10, 2}, Case{3, 10, 4}, Case{13, 80, 34},
                         Case{11, 80, 34}, Case{4, 10, 3}}) {
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        EXPECT_EQ(centretext(text, c.width), std::string(static_cast<std::size_t>(c.blanks), ' ') + text)
            << c.length << " in " << c.width;
    }
    // A text as wide as the line, or wider, comes back empty rather than uncentred or cut, so the
    // caller loses it entirely.
    EXPECT_EQ(centretext(std::string(80, 'x'), 80), "");
    EXPECT_EQ(centretext(std::string(81, 'x'), 80), "");
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
}

// signedForm keeps one place for the sign, a blank for zero and above, which is why a final line
// reads "Endpage 119" but "Endpage-1".
TEST(LineLayout, NumberForms)
{
    struct Case {
        long long v;
        const char *sign, *plain, *zeroEmpty;
    };
    for (const Case c : {Case{12, " 12", "12", "12"}, Case{0, " 0", "0", ""}, Case{-4, "-4", "-4", "-4"},
                         Case{10000, " 10000", "10000", "10000"}}) {
        EXPECT_EQ(signedForm(c.v), c.sign);
        EXPECT_EQ(plainForm(c.v), c.plain);
        EXPECT_EQ(zeroEmptyForm(c.v), c.zeroEmpty);
    }
}

// ---- the report walk -----------------------------------------------------------------

TEST(ReportDriver, WalksHeadersAndSectionsWithPageMarkers)
{
    Model m;
    m.ncorg = 2;
    Seclist s{};
    s[0] = 2;
    s[1] = 1000;
    s[20] = 22;
    s[21] = 20;
    // A step holds the section number, the organ body counted from 0 and, as the third value,
    // whether it is a page marker.
    const ReportStep mk{0, 0, true};
    struct Case {
        ReportMode mode;
        std::vector<ReportStep> steps;
    };
    // With two organ bodies the sections 22 and 20 run twice, under header 91 with body 0 and
    // under header 92 with body 1; the headers themselves carry body 0. The extended modes close
    // each part with a marker, and Compact has the steps of ExtendedAll without them.
    const Case cases[] = {
        {ExtendedAll,
         {{90, 0}, {2, 0}, {1000, 0}, mk, {91, 0}, {22, 0}, {20, 0}, mk, {92, 0}, {22, 1}, {20, 1}, mk}},
        {ExtendedConsole, {{90, 0}, {2, 0}, {1000, 0}, mk}},
        {ExtendedOrgan, {{91, 0}, {22, 0}, {20, 0}, mk, {92, 0}, {22, 1}, {20, 1}, mk}},
        {Compact, {{90, 0}, {2, 0}, {1000, 0}, {91, 0}, {22, 0}, {20, 0}, {92, 0}, {22, 1}, {20, 1}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reportSteps(m, s, c.mode), c.steps) << "mode " << c.mode;
    // The organ part stops at the bodies the tables hold, whatever ncorg says.
    m.ncorg = 9;
    // With an empty section list each body yields just its header and its marker, hence two steps
    // per body, although ncorg says 9.
    EXPECT_EQ(reportSteps(m, Seclist{}, ExtendedOrgan).size(), std::size_t(2 * kMaxBodies));
}

TEST(ReportDriver, SetsTheModeTextAndEndsWithTheFinalLine)
{
    Model m;
    m.ncorg = 1;
    for (int sysmode : {0, 1}) {
        m.sysmode = sysmode;
        for (ReportMode mode : {ExtendedAll, ExtendedConsole, ExtendedOrgan, Compact}) {
            ReportEnv env{m, kKeys, "  (1/2/03)", kStarLine, kDashLine, ""};
            const Lines lines = ioReportLines(env, Seclist{}, mode);
            EXPECT_EQ(env.modetext, sysmode == 1 ? "ORGMUL" : "ORGMON");
            // The project header, built after the text was set, carries it.
            const bool header = std::any_of(lines.begin(), lines.end(), [&](const std::string &l) {
                return l.find(env.modetext + ":  PRONCON") != std::string::npos;
            });
            EXPECT_EQ(header, mode != ExtendedOrgan) << mode;
            ASSERT_FALSE(lines.empty());
            // size() already includes the final line. With N lines before it the number is N - 1,
            // which is size() - 2.
            EXPECT_EQ(lines.back(), "Endpage" + signedForm(static_cast<long long>(lines.size()) - 2)) << mode;
        }
    }
}

TEST(ReportDriver, FinalLineCountsTheLinesBeforeItLessOne)
{
    Lines lines(120, "x");
    appendFinalLine(lines, kKeys);
    EXPECT_EQ(lines.back(), "Endpage 119");
    Lines none;
    appendFinalLine(none, kKeys);
    EXPECT_EQ(none.back(), "Endpage-1");
}

TEST(ReportDriver, PrintedLinesBreakAtMarkersAndLeaveTheFinalLineOut)
{
    const std::string mk = kPageMarker;
    // The marker after b puts c on a new page. The two markers after c make one break, carried by
    // d, so no empty page comes out, and the marker after d has no line left to move. Nine lines
    // become four.
    const Lines preview{"a", "b", mk, "c", mk, mk, "d", mk, "Endpage 7"};
    const auto printed = printedLines(preview, "      ", true);
    ASSERT_EQ(printed.size(), 4u);
    const std::vector<std::pair<bool, std::string>> want{
        {false, "      a"}, {false, "      b"}, {true, "      c"}, {true, "      d"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(printed[i].newPage, want[i].first) << i;
        EXPECT_EQ(printed[i].text, want[i].second) << i;
    }
    // Without marker breaks a marker is an ordinary line.
    const auto plain = printedLines({"a", mk, "Endpage 1"}, "  ", false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].text, "  " + mk);
    EXPECT_FALSE(plain[1].newPage);
}

// Sizes from 9 to just under 10 get a margin of six blanks; 8.25 below and 10 and 12 above get
// none. The size is not rounded first, or 9.99 would lose its margin.
TEST(ReportDriver, MarginFollowsTheRealisedFontSize)
{
    for (double size : {9.0, 9.75, 9.99})
        EXPECT_EQ(reportMargin(size), "      ") << size;
    for (double size : {10.0, 8.25, 12.0})
        EXPECT_EQ(reportMargin(size), "") << size;
}

// ---- table P report ----------------------------------------------------------------

namespace {

void tablePProject(Model &m)
{
    initproject(m, ProjectReset::Everything);
    m.prjbase = "ORGAN";
    m.tasttab[tast::Count] = 3;
    m.regtab[reg::Count] = 4;
    m.regname[0] = "r1   Flute";
    m.regname[1] = "r2   Principal";
    m.regname[2] = "r3   Octave 4";
    m.regname[3] = "r4   X";
    m.tabprows[0] = "R1    PPMFF\xB3P F F";
    m.tabprows[1] = "R2    \xB3\xB3";
    m.tabprows[2] = "R3";
    m.tabprows[3] = "R4    A";
    auto &p = m.funztab[FxTableP];
    p[tablep::pNumber(1)] = 7;
    p[tablep::pNumber(2)] = 42;
    p[tablep::pNumber(3)] = kUnset;
    p[tablep::pNumber(4)] = 123;
}

} // namespace

TEST(TablePReport, LegendRowsAndPNumbers)
{
    Model m;
    tablePProject(m);
    const std::string legend(14, ' ');
    const std::string stars = " " + std::string(23, '*');
    // The name column holds 13 characters: "r3   Octave 4" just fits, while "r2   Principal" is
    // one longer and becomes "r2   Princip.". The first six characters of a table row are dropped,
    // but "R3" is shorter than that and stays whole. The title has 21 characters, so (23 - 21) / 2
    // = 1 blank joins the one each star line starts with. Twelve lines precede the final one,
    // hence 11.
    const Lines want{
        stars,
        "  TABP  ORGAN  (5/3/26)",
        stars,
        legend + "PRNMENU50",
        legend + "PRNMENU51",
        legend + "PRNMENU52",
        legend + "PRNMENU53",
        "",
        "r1   Flute    PPMFF|P F F|..7",
        "r2   Princip. |||.42",
        "r3   Octave 4 R3|...",
        "r4   X        A|123",
        "Endpage 11",
    };
    EXPECT_EQ(tabpReportLines(m, kKeys, "  (5/3/26)"), want);
}

TEST(TablePReport, NoStopsTwoKeyboardsAndNoPNumbers)
{
    Model m;
    tablePProject(m);
    m.tasttab[tast::Count] = 2;
    m.funztab[FxTableP][tablep::pNumber(1)] = 0; // stop 1 without: no P column for any stop
    m.regtab[reg::Count] = 1;
    Lines lines = tabpReportLines(m, kKeys, "");
    ASSERT_EQ(lines.size(), 10u);
    // With two keyboards the fourth legend line is PRNMENU54 instead of PRNMENU53; the number of
    // legend lines stays the same.
    EXPECT_EQ(lines[6], std::string(14, ' ') + "PRNMENU54");
    // A missing number at another stop only gives "...", as for stop 3 in the full report; a 0 at
    // stop 1 takes the whole column and its | away.
    EXPECT_EQ(lines[8], "r1   Flute    PPMFF|P F F");
    EXPECT_EQ(lines[9], "Endpage 8");

    m.regtab[reg::Count] = 0;
    m.prjbase = "A_LONG_PROJECT_NAME";
    lines = tabpReportLines(m, kKeys, "  (5/3/26)");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], " "); // a title as wide as the legend or wider is left empty
    EXPECT_EQ(lines[8], "Endpage 7");
}

// The column has three characters, filled with dots from the left. Numbers 1 to 255 are shown; 0,
// negative values, 256 and kUnset count as no number and give three dots.
TEST(TablePReport, PColumnForEveryNumber)
{
    struct Case {
        Cell p;
        const char *text;
    };
    for (const Case c : {Case{1, "..1"}, Case{9, "..9"}, Case{10, ".10"}, Case{99, ".99"}, Case{100, "100"},
                         Case{255, "255"}, Case{0, "..."}, Case{256, "..."}, Case{-3, "..."}, Case{kUnset, "..."}})
        EXPECT_EQ(pNumberColumn(c.p), c.text) << c.p;
}

// ---- the print window's texts ------------------------------------------------------

TEST(PrintWindowTexts, QuestionsErrorReportAndDate)
{
    EXPECT_EQ(askprintText("PRNMENU8", true, kKeys), "PRNMENU8\nPRNCNUM\nGRPCONF");
    EXPECT_EQ(askprintText("PRNMENU8", false, kKeys), "PRNMENU8\nPRNCNONUM\nGRPCONF");
    EXPECT_EQ(askprintText("Co&mpact", true, kKeys), "Compact\nGRPCONF");
    // This lookup puts an ampersand into the question, to show that it is removed there as well as
    // in the menu text. The blanks on both sides of it stay, hence the two in "Go  print?".
    const TextLookup amp = [](std::string_view k) { return k == "GRPCONF" ? std::string("Go & print?") : std::string(k); };
    EXPECT_EQ(askprintText("Charts", true, amp), "Charts\nGo  print?");
    EXPECT_EQ(errorReportText(kKeys, 482, ""), "PRNERR 482  ");
    EXPECT_EQ(errorReportText(kKeys, -5, " coldrw1"), "PRNERR-5   coldrw1");
    EXPECT_EQ(prndateText(5, 3, 2026, '/'), "  (5/3/26)");
    EXPECT_EQ(prndateText(17, 12, 2005, '.'), "  (17.12.05)");
    EXPECT_EQ(dateSeparatorOf("dd.MM.yy"), '.');
    EXPECT_EQ(dateSeparatorOf("M/d/yy"), '/');
    EXPECT_EQ(dateSeparatorOf("yyyy-MM-dd"), '-');
    EXPECT_EQ(dateSeparatorOf("dMy"), '/');
    EXPECT_EQ(dateSeparatorOf("d MMM yyyy"), '/');
    EXPECT_EQ(dateSeparatorOf("d. M. yy"), '.');
}

TEST(PrintWindowTexts, GroupCountsAndPickers)
{
    Model m;
    m.grptab[1][grp::Count] = 3;
    // Of the two Proportional fields filled here only one is counted, so three groups split into 2
    // and 1. A plain test for "not zero" would count both.
    m.grptab[1][grprecBase(2) + grprec::Proportional] = 1;
    m.grptab[1][grprecBase(3) + grprec::Proportional] = 9999;
    const GroupTypeCounts c = countgrptypes(m, 1);
    EXPECT_EQ(c.grpcount, 2);
    EXPECT_EQ(c.gpcount, 1);
    m.grptab[2][grp::Count] = 40;
    EXPECT_EQ(countgrptypes(m, 2).grpcount, 0);
    EXPECT_EQ(countgrptypes(m, 7).grpcount, 0);

    struct Case {
        const char *text;
        int max;
        const char *keeps;
        int value;
    };
    // Too large a number is held to the maximum and the text is rewritten to match; an empty,
    // negative or non-numeric text becomes 0. With a maximum of 0 even a valid "2" turns into "0".
    for (const Case k : {Case{"3", 5, "3", 3}, Case{"9", 5, "5", 5}, Case{"", 5, "0", 0}, Case{"x", 5, "0", 0},
                         Case{"-2", 5, "0", 0}, Case{"2", 0, "0", 0}}) {
        const PickerValue v = pickerValue(k.text, k.max);
        EXPECT_EQ(v.text, k.keeps) << k.text;
        EXPECT_EQ(v.value, k.value) << k.text;
    }
    // Bodies count from 1 here and from 0 in countgrptypes, so body 2 reads grptab[1]. The 40 in
    // grptab[2] is held to 32, whereas countgrptypes answers 0 for it.
    EXPECT_EQ(pickerGroupCount(m, 2), 3);
    EXPECT_EQ(pickerGroupCount(m, 3), 32);
    EXPECT_EQ(sheetListEntries(3), (Lines{" 1", " 2", " 3"}));
}

TEST(PrintWindowTexts, ChartPanelHoldsItsRequestToTheBodiesAndGroups)
{
    Model m;
    m.grptab[0][grp::Count] = 4;
    m.grptab[1][grp::Count] = 2;
    m.grptab[2][grp::Count] = 0;
    struct Case {
        int ncorg;
        bool all;
        int group, body;
        ChartRequest want;
    };
    // The expected request lists the group counted from 1, with 0 for all groups, then the body
    // counted from 0, then whether the request stands. Bodies 1 to 3 have 4, 2 and 0 groups, so
    // group 3 of body 2 gives {3, 1, false}: the number is kept and the request refused, not
    // reduced to group 2.
    const Case cases[] = {
        {3, false, 2, 2, {2, 1, true}},  // group 2 of organ body 2
        {3, false, 3, 2, {3, 1, false}}, // organ body 2 has no group 3
        {3, false, 0, 1, {1, 0, true}},  // a group picker at 0 asks for group 1
        {3, true, 0, 3, {0, 2, true}},   // every group of a body without groups: nothing to chart, but asked
        {3, false, 1, 3, {1, 2, false}}, // one group of a body without groups
        {3, false, 4, 0, {4, 0, true}},  // a body picker at 0 reads as organ body 1
        {3, false, 4, 4, {4, 0, true}},  // a body picker past the bodies too
        {3, false, 1, -1, {1, 0, true}},
        {1, false, 2, 3, {2, 0, true}},  // one organ body: its picker is not read
        {2, false, 40, 2, {40, 1, false}},
    };
    for (const Case &c : cases) {
        m.ncorg = c.ncorg;
        EXPECT_EQ(chartRequest(m, c.all, c.group, c.body), c.want)
            << c.ncorg << " " << c.all << " " << c.group << " " << c.body;
    }

    // The pickers the button sets to 1 first.
    EXPECT_TRUE(groupPickerToOne(false, 0));
    // With all groups chosen a 0 is meant as it stands, so the button leaves the group picker
    // alone.
    EXPECT_FALSE(groupPickerToOne(true, 0));
    EXPECT_FALSE(groupPickerToOne(false, 2));
    m.ncorg = 2;
    EXPECT_TRUE(bodyPickerToOne(m, 0));
    EXPECT_FALSE(bodyPickerToOne(m, 2));
    m.ncorg = 1;
    EXPECT_FALSE(bodyPickerToOne(m, 0));
}

// The one-chart panel as the user works it: what each picker shows after
// the panel opens and after each change.
TEST(PrintWindowTexts, ChartPanelPickersFollowEachOther)
{
    Model m;
    m.grptab[0][grp::Count] = 4;
    m.grptab[1][grp::Count] = 2;
    m.grptab[2][grp::Count] = 0;
    using Step = std::function<void(ChartPanel &)>;
    struct Case {
        const char *what;
        int ncorg;
        Step step;
        NumberPicker body, group;
    };
    // Switched off, the body picker shows 1 although its value and maximum are 0, so its text and
    // value differ.
    const NumberPicker bodyOff{0, 0, "1", false};
    const Case cases[] = {
        {"opens on organ body 1, group picker at 0", 3, [](ChartPanel &) {}, {1, 3, "1", true}, {0, 4, "0", true}},
        {"one organ body: on group 1, body picker off", 1, [](ChartPanel &) {}, bodyOff, {1, 4, "1", true}},
        {"a body chosen puts the groups back to 0", 3, [](ChartPanel &c) { c.moveBody(2); },
         {2, 3, "2", true}, {0, 2, "0", true}},
        {"a body without groups", 3, [](ChartPanel &c) { c.moveBody(3); }, {3, 3, "3", true}, {0, 0, "0", true}},
        {"a typed body beyond the bodies", 3, [](ChartPanel &c) { c.typeBody("7"); },
         {3, 3, "3", true}, {0, 0, "0", true}},
        {"a typed body that is no number", 3, [](ChartPanel &c) { c.typeBody("x"); },
         {0, 3, "0", true}, {0, 4, "0", true}},
        {"a typed group beyond the body's groups", 3, [](ChartPanel &c) { c.typeGroup("9"); },
         {1, 3, "1", true}, {4, 4, "4", true}},
        {"a typed group kept as typed", 3, [](ChartPanel &c) { c.typeGroup("02"); },
         {1, 3, "1", true}, {2, 4, "02", true}},
        {"the group scroll bar writes its number", 3, [](ChartPanel &c) { c.moveGroup(3); },
         {1, 3, "1", true}, {3, 4, "3", true}},
        {"all groups empties and locks the group picker", 3,
         [](ChartPanel &c) {
             c.moveGroup(3);
             c.setAllGroups(true);
         },
         {1, 3, "1", true}, {0, 4, "0", false}},
        {"all groups off frees it again", 3,
         [](ChartPanel &c) {
             c.setAllGroups(true);
             c.setAllGroups(false);
         },
         {1, 3, "1", true}, {0, 4, "0", true}},
        {"the button puts a group picker at 0 on 1", 3, [](ChartPanel &c) { c.press(); },
         {1, 3, "1", true}, {1, 4, "1", true}},
        {"the button puts a body picker at 0 on 1, its groups back to 0", 3,
         [](ChartPanel &c) {
             // The button puts the body on 1, and a changed body sends the groups back to 0, so
             // the group picker does not end on 1 here. The request returned is for group 1 all
             // the same, as the next test checks.
             c.moveBody(0);
             c.press();
         },
         {1, 3, "1", true}, {0, 4, "0", true}},
        {"a body without groups keeps its group scroll bar at 0", 3,
         [](ChartPanel &c) {
             // The button writes 1 into the group text, but the maximum of 0 holds the value at 0,
             // so the two differ afterwards.
             c.moveBody(3);
             c.press();
         },
         {3, 3, "3", true}, {0, 0, "1", true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m.ncorg = c.ncorg;
        ChartPanel panel(m);
        c.step(panel);
        EXPECT_EQ(panel.body(), c.body);
        EXPECT_EQ(panel.group(), c.group);
    }
}

TEST(PrintWindowTexts, ChartPanelButtonAsksForTheChartThePickersShow)
{
    Model m;
    m.ncorg = 2;
    m.grptab[0][grp::Count] = 4;
    m.grptab[1][grp::Count] = 2;
    ChartPanel panel(m);
    EXPECT_EQ(panel.press(), (ChartRequest{1, 0, true}));
    panel.moveBody(2);
    panel.typeGroup("2");
    EXPECT_EQ(panel.press(), (ChartRequest{2, 1, true}));
    panel.setAllGroups(true);
    EXPECT_EQ(panel.press(), (ChartRequest{0, 1, true}));
    // A body picker at 0 charts organ body 1's first group.
    panel.setAllGroups(false);
    panel.moveBody(0);
    EXPECT_EQ(panel.press(), (ChartRequest{1, 0, true}));
    EXPECT_EQ(panel.body().value, 1);
}

TEST(PrintWindowTexts, ChartSelectionNamesItsPartOfTheChartsDocument)
{
    // A selection counts bodies from 0 and the job names count them from 1: {3, 0} is group 3 of
    // organ body 1. Group 0 leaves out the group part, and kEveryChart leaves out both.
    EXPECT_EQ(printJobName("ORGANO", PrintDocument::Charts, chartDocumentPart(kEveryChart)), "ORGANO-charts");
    EXPECT_EQ(printJobName("ORGANO", PrintDocument::Charts, chartDocumentPart({0, 1})), "ORGANO-charts-body2");
    EXPECT_EQ(printJobName("ORGANO", PrintDocument::Charts, chartDocumentPart({3, 0})),
              "ORGANO-charts-body1-group3");
}

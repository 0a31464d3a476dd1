// Connection and label sheets: the texts of each section.

#include "support/recordingsurface.h"
#include "model/cells.h"
#include "model/project.h"
#include "print/core/sheetdraw.h"
#include "print/core/sheetrun.h"
#include "print/core/sheettexts.h"
#include "support/sheetfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Checks the texts and headings of the connection and label sheets against golden rows. A test
// fills a model with consoleFixture or initproject, changes table cells where its case needs it,
// and has conn, labels or buildconntext produce the lists in, out and gp for one section.
// expectPair then compares a whole list, texts and headings alike, while the larger cases probe
// single entries. The table changes must come before the build call, since the lists are made from
// the tables as they stand then.
struct Row {
    int number;
    std::string text;
    // An empty optional demands that the entry has no heading; it does not mean that the heading
    // goes unchecked.
    std::optional<SheetHeading> head;
};

// A heading of the given width and title.
std::optional<SheetHeading> H(double width, std::string title) { return SheetHeading{width, std::move(title)}; }

// The pair holds exactly these rows, then end marks up to 1024.
void expectPair(const SheetPair &p, const std::vector<Row> &rows, const char *what)
{
    // The three lists of a section go through this same function, so the trace names the one that
    // failed.
    SCOPED_TRACE(what);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        // The number only guards the golden data: a row left out or typed twice would shift the
        // rows after it. A failed ASSERT leaves this function, not the calling test.
        ASSERT_EQ(r.number, static_cast<int>(i)) << "the golden rows run without a break";
        EXPECT_EQ(p.text[i], r.text) << "text at " << i;
        EXPECT_EQ(p.head[i], r.head) << "heading at " << i;
    }
    // Entries behind the rows must all be end marks, which catches a text written too far. ASSERT
    // stops at the first stray one instead of reporting each entry up to the end.
    for (std::size_t i = rows.size(); i < kSheetEntries; ++i) {
        ASSERT_EQ(p.text[i], kEndMark) << "text at " << i;
    }
}

// Without rows the first loop has nothing to do, and the end mark check starts at entry 0.
void expectAllEnded(const SheetPair &p, const char *what) { expectPair(p, {}, what); }

} // namespace

TEST(SheetTexts, ConnectionConsoleSection)
{
    Model m;
    consoleFixture(m);
    const auto l = conn(m, ConsoleTexts);
    // An address outside the list leaves no trace in the texts, so the flag is checked separately
    // from the rows.
    EXPECT_FALSE(l->outOfRange);
    // A heading stands on the first row of its block and nowhere else. Its width is 100 twips a
    // character: "r1   Bourdon" has 12 and gives 1200, "t 1 -  1" has 8 and gives 800. Entry 7
    // belongs to no control; because used entries follow it, it becomes a "-" row rather than an
    // end mark.
    expectPair(l->in,
               {
                   {0, "r1   Bourdon", H(1200, "     REGCAP    ")},
                   {1, "r2   Flute", {}},
                   {2, "r3   Mixture", {}},
                   {3, "t 1 -  1", H(800, "    TASNUM  Great    ")},
                   {4, "t 1 -  2", {}},
                   {5, "t 1 -  3", {}},
                   {6, "t 1 -  4", {}},
                   {7, "-", H(100, "    RISERS    ")},
                   {8, " 1", H(200, "     RIPIEN    ")},
                   {9, " 2", {}},
                   {10, " 1", H(200, "     ANNGEN1PRN")},
                   {11, " 1", H(200, "     ANNULL    ")},
                   {12, " 2", {}},
               },
               "inputs");
    // The console's own stop outputs come under LABREGCAP, while the stop inputs above and the
    // organ body's outputs use REGCAP.
    expectPair(l->out,
               {
                   {0, "r1   Bourdon", H(1200, "    LABREGCAP    ")},
                   {1, "r2   Flute", {}},
                   {2, "r3   Mixture", {}},
                   {3, " 1", H(200, "     RIPIEN    ")},
                   {4, " 2", {}},
               },
               "outputs");
    expectAllEnded(l->gp, "groups");
}

TEST(SheetTexts, ConnectionOrganBodyAndProportionalSections)
{
    Model m;
    consoleFixture(m);
    const auto body = conn(m, BodyOutputTexts, 4); // body 5 of one: body 1
    expectAllEnded(body->in, "inputs");
    // The body's stops begin at entry 5, so the five entries before them are filled as reserve
    // rows under one RISERS heading. Group 2 of the fixture is proportional and therefore missing
    // here.
    expectPair(body->out,
               {
                   {0, "-", H(100, "    RISERS    ")},
                   {1, "-", {}},
                   {2, "-", {}},
                   {3, "-", {}},
                   {4, "-", {}},
                   {5, "r1   Bourdon", H(1200, "     REGCAP    ")},
                   {6, "r2   Flute", {}},
                   {7, "r3   Mixture", {}},
                   {8, "g 1 -  1", H(800, "    NGRPAB  Pedal    ")},
                   {9, "g 1 -  2", {}},
                   {10, "g 1 -  3", {}},
               },
               "organ outputs");
    expectAllEnded(body->gp, "groups");

    // Proportional groups have a section and a list of their own, with addresses that start again
    // at 0. The other two lists stay empty.
    const auto gp = conn(m, ProportionalTexts);
    expectAllEnded(gp->in, "inputs");
    expectAllEnded(gp->out, "outputs");
    expectPair(gp->gp,
               {
                   {0, "gp 2 -  1", H(900, "    NGRPABNGRPROP 2    ")},
                   {1, "gp 2 -  2", {}},
               },
               "proportional groups");
}

TEST(SheetTexts, MultiCableConsoleCarriesOrganBodyOne)
{
    Model m;
    consoleFixture(m);
    // This mode alone makes the difference to ConnectionConsoleSection, where the outputs end
    // after entry 4.
    m.sysmode = 1;
    const auto l = conn(m, ConsoleTexts);
    // The body's rows keep the entries they have on its own sheet, 5 to 7 for the stops and 8 to
    // 10 for the group. Entries 0 to 4, reserve there, are taken by the console's outputs here.
    expectPair(l->out,
               {
                   {0, "r1   Bourdon", H(1200, "    LABREGCAP    ")},
                   {1, "r2   Flute", {}},
                   {2, "r3   Mixture", {}},
                   {3, " 1", H(200, "     RIPIEN    ")},
                   {4, " 2", {}},
                   {5, "r1   Bourdon", H(1200, "     REGCAP    ")},
                   {6, "r2   Flute", {}},
                   {7, "r3   Mixture", {}},
                   {8, "g 1 -  1", H(800, "    NGRPAB  Pedal    ")},
                   {9, "g 1 -  2", {}},
                   {10, "g 1 -  3", {}},
               },
               "outputs");
}

TEST(SheetTexts, LabelSections)
{
    Model m;
    consoleFixture(m);
    const auto l = labels(m, ConsoleTexts);
    // The labels use the same entries as the connection sheet with shorter texts. A stop loses its
    // name but keeps the blank after its number, so "r1 " is three characters and its heading 300
    // wide.
    expectPair(l->in,
               {
                   {0, "r1 ", H(300, "  LABREGCAP  ")},
                   {1, "r2 ", {}},
                   {2, "r3 ", {}},
                   {3, "t 1 -  1", H(800, "  LABTASNUM 1  ")},
                   {4, "t 1 -  2", {}},
                   {5, "t 1 -  3", {}},
                   {6, "t 1 -  4", {}},
                   {7, "-", H(100, "  RISERS  ")},
                   {8, " 1", H(200, "  LABRIPIEN  ")},
                   {9, " 2", {}},
                   {10, " 1", H(200, "   ANNGPRNL")},
                   {11, " 1", H(200, "  LABANNULL  ")},
                   {12, " 2", {}},
               },
               "inputs");
    expectPair(l->out,
               {
                   {0, "r1 ", H(300, "  LABREGCAP  ")},
                   {1, "r2 ", {}},
                   {2, "r3 ", {}},
                   {3, " 1", H(200, "  LABRIPIEN  ")},
                   {4, " 2", {}},
               },
               "outputs");

    const auto body = labels(m, BodyOutputTexts);
    expectPair(body->out,
               {
                   {0, "-", H(100, "  RISERS  ")},
                   {1, "-", {}},
                   {2, "-", {}},
                   {3, "-", {}},
                   {4, "-", {}},
                   {5, "r1 ", H(300, "  LABREGCAP  ")},
                   {6, "r2 ", {}},
                   {7, "r3 ", {}},
                   {8, "g 1 -  1", H(800, "  LABGRPUSC 1  ")},
                   {9, "g 1 -  2", {}},
                   {10, "g 1 -  3", {}},
               },
               "organ outputs");

    const auto gp = labels(m, ProportionalTexts);
    expectPair(gp->gp,
               {
                   {0, "gp 2 -  1", H(900, "  LABGRPUSC 2  ")},
                   {1, "gp 2 -  2", {}},
               },
               "proportional groups");
    expectAllEnded(gp->in, "inputs");
}

// An organ body with all 32 output groups: each group gets its labels, the
// last one (proportional) in its own series.
TEST(SheetTexts, LabelsOfAllThirtyTwoGroups)
{
    Model m;
    consoleFixture(m);
    // Body 1, whose group records count from 1.
    auto &g = m.grptab[0];
    g[grp::Count] = kMaxGroups;
    // Groups 1 to 31 get one output each at address 7 + n: group 1 at 8, right behind the
    // fixture's stops, and group 31 at 38.
    for (int n = 1; n < kMaxGroups; ++n) {
        g[grprecBase(n) + grprec::Outputs] = 1;
        g[grprecBase(n) + grprec::OutFirst] = static_cast<Cell>(7 + n);
        // The fixture makes group 2 proportional; without this reset it would leave a reserve row
        // at entry 9.
        g[grprecBase(n) + grprec::Proportional] = 0;
    }
    g[grprecBase(kMaxGroups) + grprec::Outputs] = 2;
    // Address 0 does not clash with the body's other outputs, since proportional groups are listed
    // in gp.
    g[grprecBase(kMaxGroups) + grprec::OutFirst] = 0;
    g[grprecBase(kMaxGroups) + grprec::Proportional] = 1;

    const auto body = labels(m, BodyOutputTexts);
    EXPECT_EQ(body->out.text[8], "g 1 -  1");
    EXPECT_EQ(body->out.head[8], H(800, "  LABGRPUSC 1  "));
    EXPECT_EQ(body->out.text[38], "g 31 -  1"); // nine characters of 100 twips
    EXPECT_EQ(body->out.head[38], H(900, "  LABGRPUSC 31  "));
    // Entry 39 would be next in line, so an end mark here shows that group 32 stayed out of this
    // list.
    EXPECT_EQ(body->out.text[39], kEndMark);

    const auto gp = labels(m, ProportionalTexts);
    // With a two-digit group number "gp 32 -  1" has ten characters, hence 1000 instead of the 900
    // of group 2.
    expectPair(gp->gp,
               {
                   {0, "gp 32 -  1", H(1000, "  LABGRPUSC 32  ")},
                   {1, "gp 32 -  2", {}},
               },
               "proportional groups");
}

TEST(SheetTexts, EveryConnectionSheetStartsUnderAHeading)
{
    Model m;
    consoleFixture(m);
    // Two keyboards of 61 keys: the second runs over the first sheet's end.
    m.tasttab[tast::Count] = 2;
    // Keyboard 1 takes entries 0 to 60 and keyboard 2 entries 61 to 121, without a gap.
    m.tasttab[tastrecBase(1) + tastrec::Keys] = 61;
    m.tasttab[tastrecBase(1) + tastrec::InFirst] = 0;
    m.tasttab[tastrecBase(2) + tastrec::Keys] = 61;
    m.tasttab[tastrecBase(2) + tastrec::InFirst] = 61;
    // The remaining inputs of the fixture are switched off, so the list must end right behind the
    // last key. The general canceller has a cell of its own beside the count.
    m.regtab[reg::Count] = 0;
    m.funztab[FxRipieni][fx::Count] = 0;
    m.funztab[FxCancellers][fx::Count] = 0;
    m.funztab[FxCancellers][cancellers::General] = 0;
    const auto c = conn(m, ConsoleTexts);
    // Key 1 of this keyboard is eight characters long, but the heading is 900 wide to fit the nine
    // of a two-digit key such as "t 2 -  61".
    EXPECT_EQ(c->in.head[61], H(900, "    TASNUM 2    "));
    // Entry 120 is key 60 of keyboard 2 (61 + 59). A new sheet begins there in the middle of the
    // keyboard, so the heading is repeated with the same width and title.
    EXPECT_EQ(c->in.head[120], c->in.head[61]);
    EXPECT_EQ(c->in.text[121], "t 2 -  61");
    EXPECT_EQ(c->in.text[122], kEndMark);
    // Labels have no such copies.
    const auto l = labels(m, ConsoleTexts);
    EXPECT_EQ(l->in.head[120], std::nullopt);
}

TEST(SheetTexts, MemorySelectorsAndSlidersAndFixedCombinations)
{
    Model m;
    consoleFixture(m);
    // The fixture's own inputs are removed first, as the selectors below are put at address 0.
    m.regtab[reg::Count] = 0;
    m.tasttab[tast::Count] = 0;
    m.funztab[FxRipieni][fx::Count] = 0;
    m.funztab[FxCancellers][fx::Count] = 0;
    m.funztab[FxCancellers][cancellers::General] = 0;
    auto &F = m.funztab;
    F[FxMemorySelectors][memsel::Selectors] = 2;
    F[FxMemorySelectors][fx::InFirst] = 0;
    F[FxMemorySelectors][fx::InLast] = 4;
    F[FxMemorySelectors][fx::LampFirst] = 0;
    F[FxMemorySelectors][fx::LampLast] = 8;
    F[FxFixedCombinations][fx::Count] = 4;
    F[FxFixedCombinations][fx::InFirst] = 5;
    F[FxFixedCombinations][fx::Lamps] = 0;
    // Unknown keys come back as their own text, so the expected rows can be spelled with key
    // names. The xx in front of S1 to S3 is there to be cut off: the lamp rows below show the
    // padding and then S1 or S3 without it.
    const TextLookup text = [](std::string_view key) -> std::string {
        if (key == "STRTD0") return "T0";
        if (key == "STRTD1") return "xxS1";
        if (key == "STRTD2") return "xxS2";
        if (key == "STRTD3") return "xxS3";
        return std::string(key);
    };
    SheetLists l;
    // Called directly rather than through conn, because this case brings its own text lookup.
    buildconntext(m, text, hundredTwipsACharacter, connPaperFont(), ConsoleTexts, 0, l);
    // "STRSLS 1 +" is 10 wide: the minus row is 9 blanks and "-".
    EXPECT_EQ(l.in.text[0], "STRSLS 1 +");
    EXPECT_EQ(l.in.text[1], std::string(9, ' ') + "-");
    EXPECT_EQ(l.in.head[0], H(1000, "     STRVAT    "));
    EXPECT_EQ(l.in.text[4], "STRPUL");
    // A title of blanks is still a heading with a width, here six characters of STRPUL, and
    // differs from having none.
    EXPECT_EQ(l.in.head[4], H(600, "        "));
    // "( 1) T0" is 7 wide: the pad is 6 blanks, the row 8 wide.
    EXPECT_EQ(l.out.text[0], "( 1) T0");
    EXPECT_EQ(l.out.text[1], "      S1");
    EXPECT_EQ(l.out.text[3], "      S3");
    // The width follows the first row, seven characters, although the rows below it are eight
    // wide.
    EXPECT_EQ(l.out.head[0], H(700, "     STRVAT    "));
    // The fourth fixed-combination set's mark is three characters long.
    EXPECT_EQ(l.in.text[5 + 18], "IV PP");
    EXPECT_EQ(l.in.text[5], "I   PP");
    // The fourth set starts 18 entries after the first, which is three sets of six. Both headings
    // are 1200 wide although their first rows have only six and five characters.
    EXPECT_EQ(l.in.head[5], H(1200, "     COMFIS  I    "));
    EXPECT_EQ(l.in.head[5 + 18], H(1200, "     COMFIS  IV    "));

    // Sliders: slider 1 with two outputs, slider 2 with none ends the walk.
    Model e;
    consoleFixture(e);
    e.sysmode = 2;
    auto &X = e.funztab[FxExpressions];
    X[expressions::OnOff] = 2;
    X[fx::InFirst] = 20;
    X[expressions::outputs(0)] = 2;
    X[expressions::outputs(1)] = 0;
    // Never reached: the walk stops at the zero of slider 2. If it went on, these three outputs
    // would show up from entry 24, where the end mark is expected below.
    X[expressions::outputs(2)] = 3;
    e.regusc[0][regusc::ExprOutFirst] = 20;
    const auto b = labels(e, BodyOutputTexts);
    EXPECT_EQ(b->out.text[20], "1");
    EXPECT_EQ(b->out.head[20], H(100, "   LABAPPREN  "));
    EXPECT_EQ(b->out.text[21], " 1");
    EXPECT_EQ(b->out.text[22], " 1. 1");
    // Slider number, then output number: the two outputs of slider 1 take entries 22 and 23. Five
    // characters give the heading its 500.
    EXPECT_EQ(b->out.text[23], " 1. 2");
    EXPECT_EQ(b->out.head[22], H(500, "   ESPPSLO  "));
    EXPECT_EQ(b->out.text[24], kEndMark);
}

TEST(SheetTexts, AddressesOutsideTheListsAreLeftOutAndReported)
{
    Model m;
    consoleFixture(m);
    m.funztab[FxRadio][fx::Count] = 1; // its input and lamp never assigned: 9999
    m.funztab[FxRipieni][fx::InFirst] = 1023; // runs past 1024
    const auto l = conn(m, ConsoleTexts);
    EXPECT_TRUE(l->outOfRange);
    // Two ripieni from 1023 fill entries 1023 and 1024, so entry 1024 still belongs to the list.
    EXPECT_EQ(l->in.text[1023], " 1");
    EXPECT_EQ(l->in.text[1024], " 2");
    EXPECT_EQ(l->in.text[8], "-"); // where the ripieni were
    const auto lab = labels(m, ConsoleTexts);
    EXPECT_TRUE(lab->outOfRange);

    // The counterpart: an unchanged fixture does not raise the flag, so it came from the two
    // changes above.
    Model clean;
    consoleFixture(clean);
    EXPECT_FALSE(conn(clean, ConsoleTexts)->outOfRange);
}

TEST(SheetTexts, NothingConfiguredEndsEverything)
{
    Model m;
    initproject(m, ProjectReset::Everything);
    // One organ body, so that the body sections have something to be asked for.
    m.ncorg = 1;
    for (int mode : {0, 1, 2}) {
        const auto c = conn(m, mode);
        const auto l = labels(m, mode);
        // The raw pointers are borrowed from c and l, which live until the end of the mode's pass.
        for (const SheetLists *s : {c.get(), l.get()}) {
            // Reserve rows fill gaps in front of used entries; with no used entry there must be no
            // "-" either.
            expectAllEnded(s->in, "inputs");
            expectAllEnded(s->out, "outputs");
            expectAllEnded(s->gp, "groups");
        }
    }
}


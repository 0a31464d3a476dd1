/*
 * Checks what a project reset clears, keeps and rebuilds, and the two text tables that go with it:
 * the coupler catalogue and the table P rows. The reset tests take a prepared model, mark its
 * cells, call initproject in one of three modes and look for the marks that should have gone or
 * stayed. The row tests run the other way round: they reset first, then set the stop, keyboard and
 * function counts, and only then call inittabprows, because the reset would clear those counts
 * again.
 */
#include "model/project.h"
#include "model/cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace marlune;

namespace {

// Both base lists hold 24 numbered names, with the reserve word put over the 14th input and the
// 16th output. The same word is stored under the two language keys, so a reset can recognise these
// entries and leave them out.
std::unique_ptr<Model> freshModel()
{
    auto m = std::make_unique<Model>();
    m->ling.lingtext["INPOR14"] = "Reserve";
    m->ling.lingtext["OUTOR16"] = "Reserve";
    for (int i = 0; i < 24; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "%02d", i + 1);
        m->baseingrlist[i] = std::string("in ") + key;
        m->baseusclist[i] = std::string("out ") + key;
    }
    m->baseingrlist[13] = "Reserve";
    m->baseusclist[15] = "Reserve";
    return m;
}

// Fills every cell the reset may touch with a marker value.
void scribble(Model &m)
{
    m.regtab.fill(5);
    m.tasttab.fill(5);
    for (auto &r : m.funztab)
        r.fill(5);
    // Runs over all kBodySlots, one of which is index 5, past the kMaxBodies bodies that a reset
    // clears; the marks left there show that the reset stops in time.
    for (int b = 0; b < kBodySlots; ++b) {
        m.grptab[b].fill(5);
        m.ctutab[b].fill(5);
        m.regusc[b].fill(5);
        for (auto &n : m.grpname[b])
            n = "x";
    }
    m.modnum = m.modtabp = m.modprf = -1;
    m.txport = m.txbaud = m.txtarget = 3;
    m.usccount = 12;
    m.sysmode = 2;
    m.ncorg = 4;
    m.prjbase = "DEMO";
    m.prffile = "DEMO.PRF";
    m.numfile = "DEMO.NUM";
    m.ascfile = "DEMO.ASC";
    m.prjdir = "/tmp/";
    m.openpath = "/tmp/DEMO.PRF";
    m.regname[6] = "r7   Bourdon";
    m.tabprows[0] = "old";
    // These last four values are marked to prove the opposite of the rest: they must survive even
    // a full reset.
    m.ctuwork.fill(5);
    m.xchgblk.fill(5);
    m.prjset[prj::OrganBodies] = "4";
    m.corgsel = 3;
}

} // namespace

TEST(InitProject, Mode0GivesAnEmptyProject)
{
    auto m = freshModel();
    scribble(*m);
    initproject(*m, ProjectReset::Everything);

    EXPECT_EQ(m->regtab[reg::Count], 0);
    // Cell 0 is the count and becomes 0; the cells after it become kUnset, so a cleared value can
    // be told from a real zero.
    for (int i = 1; i < kRegtabSize; ++i)
        EXPECT_EQ(m->regtab[i], kUnset);
    EXPECT_EQ(m->tasttab[tast::Count], 0);
    EXPECT_EQ(m->tasttab[kTasttabSize - 1], kUnset);
    for (int b = 0; b < kMaxBodies; ++b) {
        EXPECT_EQ(m->grptab[b][grp::Count], 0);
        EXPECT_EQ(m->grptab[b][grprecBase(32) + grprec::Spare2], kUnset);
        EXPECT_EQ(m->ctutab[b][0], 0);
        EXPECT_EQ(m->ctutab[b][10752], kUnset);
        EXPECT_EQ(m->regusc[b][0], kUnset);
        EXPECT_EQ(m->regusc[b][384], kUnset);
    }
    // The sixth body slot is never touched.
    EXPECT_EQ(m->grptab[5][grp::Count], 5);
    EXPECT_EQ(m->ctutab[5][100], 5);
    EXPECT_EQ(m->regusc[5][0], 5);
    EXPECT_EQ(m->grpname[5][0], "x");

    // Pairs of function row and parameter that a reset sets to 0, where the other parameters
    // become kUnset.
    const std::set<std::pair<int, int>> zeroed = {{4, 7}, {5, 1}, {6, 1}, {6, 10}, {9, 5}, {9, 9}, {9, 13}};
    for (int f = 0; f < kFunzRows; ++f) {
        EXPECT_EQ(m->funztab[f][0], 0);
        for (int p = 1; p < kFunzParams; ++p)
            EXPECT_EQ(m->funztab[f][p], zeroed.count({f, p}) ? 0 : kUnset) << f << "," << p;
    }

    EXPECT_EQ(m->modnum, 0);
    EXPECT_EQ(m->modtabp, 0);
    EXPECT_EQ(m->modprf, 0);
    EXPECT_EQ(m->txport + m->txbaud + m->txtarget, 0);
    EXPECT_EQ(m->usccount, 0);
    EXPECT_EQ(m->sysmode, 0);
    EXPECT_EQ(m->ncons, 1);
    EXPECT_EQ(m->ncorg, 1);
    EXPECT_EQ(m->curver, "PLXCF_FILEVER_21");

    // A cleared name keeps its label, padded to five characters, so "Bourdon" is gone but "r7   "
    // stays. Group labels restart in each body: index 31 of the fifth body is g32.
    EXPECT_EQ(m->regname[6], "r7   ");
    EXPECT_EQ(m->regname[99], "r100 ");
    EXPECT_EQ(m->regname[254], "r255 ");
    EXPECT_EQ(m->tastname[0], "t1   ");
    EXPECT_EQ(m->grpname[4][31], "g32  ");

    EXPECT_EQ(m->prjbase, "");
    EXPECT_EQ(m->prffile, "*.PRF");
    EXPECT_EQ(m->numfile, "");
    EXPECT_EQ(m->ascfile, "");
    EXPECT_EQ(m->prjdir, "");
    EXPECT_EQ(m->openpath, "");

    // Left alone by every reset.
    EXPECT_EQ(m->ctuwork[0], 5);
    EXPECT_EQ(m->xchgblk[0], 5);
    EXPECT_EQ(m->prjset[prj::OrganBodies], "4");
    EXPECT_EQ(m->corgsel, 3);
}

TEST(InitProject, Mode1KeepsTheFileNames)
{
    auto m = freshModel();
    scribble(*m);
    initproject(*m, ProjectReset::KeepFileNames);
    EXPECT_EQ(m->prffile, "DEMO.PRF");
    EXPECT_EQ(m->numfile, "DEMO.NUM");
    EXPECT_EQ(m->ascfile, "DEMO.ASC");
    EXPECT_EQ(m->openpath, "/tmp/DEMO.PRF");
    EXPECT_EQ(m->regtab[reg::Count], 0);
    EXPECT_EQ(m->modnum, 0);
}

TEST(InitProject, Mode2ChangesOnlyTheFileNames)
{
    auto m = freshModel();
    scribble(*m);
    auto before = std::make_unique<Model>(*m);
    initproject(*m, ProjectReset::FileNamesOnly);
    EXPECT_EQ(m->prffile, "*.PRF");
    EXPECT_EQ(m->prjbase, "");
    EXPECT_EQ(m->prjdir, "");
    EXPECT_EQ(m->openpath, "");
    EXPECT_EQ(m->numfile, "");
    EXPECT_EQ(m->ascfile, "");
    const Model &was = *before;
    // The casts pick the comparison of each base part, so a change to any field it compares fails
    // here without the test naming the field.
    EXPECT_TRUE(static_cast<const ProjectTables &>(*m) == static_cast<const ProjectTables &>(was));
    EXPECT_TRUE(static_cast<const RunningState &>(*m) == static_cast<const RunningState &>(was));
    EXPECT_EQ(m->modnum, -1);
    EXPECT_EQ(m->txport, 3);
    EXPECT_EQ(m->sysmode, 2);
}

TEST(InitProject, OrderListsComeFromTheBaseWithoutReserves)
{
    auto m = freshModel();
    initproject(*m, ProjectReset::Everything);
    EXPECT_EQ(m->ingrlist[0], "in 01");
    EXPECT_EQ(m->ingrlist[12], "in 13");
    // Base index 13 is the reserve, so index 14, "in 15", moves up into its place. The 23 names
    // left fill 0 to 22 and cell 23 stays empty; the outputs do the same from index 15.
    EXPECT_EQ(m->ingrlist[13], "in 15"); // the reserve is left out and the list packed
    EXPECT_EQ(m->ingrlist[22], "in 24");
    EXPECT_EQ(m->ingrlist[23], "");
    EXPECT_EQ(m->usclist[15], "out 17");
    EXPECT_EQ(m->usclist[23], "");
}

TEST(InitProject, OrderListThatIsNotEmptyStays)
{
    auto m = freshModel();
    m->ingrlist[0] = "custom";
    m->ingrlist[1] = "second";
    // A list with any entry is not topped up from the base, so cell 2 stays empty. Each list is
    // judged on its own.
    initproject(*m, ProjectReset::Everything);
    EXPECT_EQ(m->ingrlist[0], "custom");
    EXPECT_EQ(m->ingrlist[1], "second");
    EXPECT_EQ(m->ingrlist[2], "");
    EXPECT_EQ(m->usclist[0], "out 01"); // the other list was empty and is filled
}

TEST(InitProject, TablePRowsFollowTheProjectThatWasOpen)
{
    auto m = freshModel();
    initproject(*m, ProjectReset::Everything);
    m->regtab[reg::Count] = 3;
    m->funztab[FxFixedCombinations][fx::Count] = 1;
    // The length tells the two row forms apart: a stop in use has 84 characters, an unused one a
    // 6-character label and 82 dots, 88 in all. This reset still sees three stops, so row index 2
    // is short and index 3 long. It then clears the count, and the next reset finds no stop in
    // use.
    initproject(*m, ProjectReset::Everything);
    // Built from the tables before they were cleared: three stops in use.
    EXPECT_EQ(m->tabprows[2].size(), 84u);
    EXPECT_EQ(m->tabprows[3].size(), 88u);
    initproject(*m, ProjectReset::Everything);
    EXPECT_EQ(m->tabprows[0], "R1    " + std::string(82, '.'));
}

TEST(CouplerCatalogue, EntriesAsTheUnitExpectsThem)
{
    auto cat = buildCouplerCatalogue();
    EXPECT_EQ(cat[0], " I  4  I     ");
    EXPECT_EQ(cat[1], " I  16  I    ");
    EXPECT_EQ(cat[2], " I  4  II    ");
    EXPECT_EQ(cat[22], " I  16  Ped  ");
    EXPECT_EQ(cat[23], " II  4  II   ");
    EXPECT_EQ(cat[25], " II  4  I    ");
    // Has one blank before III where entry 30 has two. The text is compared character by
    // character, so the spacing counts.
    EXPECT_EQ(cat[29], " II  8 III   ");
    EXPECT_EQ(cat[30], " II  16 III  ");
    EXPECT_EQ(cat[46], " III  4  III ");
    EXPECT_EQ(cat[47], " III  16  III");
    EXPECT_EQ(cat[161], " Ped  4  Ped ");
    EXPECT_EQ(cat[163], " Ped  4  I   ");
    EXPECT_EQ(cat[183], " Ped  16  VII");
    EXPECT_EQ(cat[184], "");
    for (int i = 0; i < 184; ++i)
        EXPECT_EQ(cat[i].size(), 13u) << i;
}

TEST(TablePRows, TemplateFromFunctionSizes)
{
    auto m = freshModel();
    initproject(*m, ProjectReset::Everything);
    m->regtab[reg::Count] = 2;
    m->tasttab[tast::Count] = 4;
    m->funztab[FxFixedCombinations][fx::Count] = 2;
    m->funztab[FxRipieni][fx::Count] = 3;
    m->funztab[FxCrescendo][fx::Count] = 0;
    m->funztab[FxAutoPedal][fx::Count] = 1;
    m->funztab[FxCancellers][fx::Count] = 10;
    m->tabprows = inittabprows(*m);
    const std::string S(1, static_cast<char>(179));
    // Two fixed combinations dot two of the four blocks, and three ripieni dot 3 of 16 cells. Four
    // keyboards give three pedal cells, set to the right of their seven columns. Ten cancellers
    // fill one group of eight and two cells of the next.
    std::string expected = "R1    " + std::string(".....") + S + "....." + S + "     " + S + "     " + S +
                           "..." + std::string(13, ' ') + S + "  " + S + "    ..." + S + "........" + S +
                           ".." + std::string(6, ' ') + S + std::string(8, ' ');
    EXPECT_EQ(m->tabprows[0], expected);
    EXPECT_EQ(m->tabprows[1].substr(0, 6), "R2    ");
    EXPECT_EQ(m->tabprows[2], "R3    " + std::string(82, '.'));
    EXPECT_EQ(m->tabprows[254], "R255  " + std::string(82, '.'));
}

TEST(TablePRows, EdgeSizes)
{
    auto m = freshModel();
    initproject(*m, ProjectReset::Everything);
    m->regtab[reg::Count] = 1;
    m->tasttab[tast::Count] = 2;
    m->funztab[FxAutoPedal][fx::Count] = 1;  // automatic pedal with two keyboards: no cells
    m->funztab[FxCancellers][fx::Count] = 25; // out of range: no canceller part at all
    m->funztab[FxFixedCombinations][fx::Count] = 7;  // out of range: all four blocks blank
    m->tabprows = inittabprows(*m);
    const std::string &row = m->tabprows[0];
    ASSERT_EQ(row.size(), 84u);
    // The pedal part starts at column 50 and the canceller part at 58. An out-of-range canceller
    // count blanks all 26 columns, separators included, whereas the fixed blocks keep theirs, as
    // column 11 shows.
    EXPECT_EQ(row.substr(50, 7), std::string(7, ' '));
    EXPECT_EQ(row.substr(58), std::string(26, ' '));
    EXPECT_EQ(row.substr(6, 5), "     ");
    EXPECT_EQ(row[11], static_cast<char>(179));

    m->tasttab[tast::Count] = 8;
    m->funztab[FxCancellers][fx::Count] = 24;
    m->tabprows = inittabprows(*m);
    EXPECT_EQ(m->tabprows[0].substr(50, 7), ".......");
    EXPECT_EQ(m->tabprows[0].substr(58), "........" + std::string(1, char(179)) + "........" +
                                             std::string(1, char(179)) + "........");
}

TEST(TablePRows, LimitsOfEverySize)
{
    struct Case {
        int fixed, ripieni, crescendo, autoPedal, keyboards, cancellers;
        const char *fixedCells;  // four blocks of five
        int ripieniCells, crescendoCells, pedalCells, cancellerCells;
    };
    // A size above its limit blanks the part instead of being cut to the limit: 16 ripieni give 16
    // cells, 17 give none. The crescendo has two cells for any tested size from 1 to 99. The pedal
    // needs a setting of exactly 1 and 3 to 8 keyboards, and has one cell fewer than there are
    // keyboards.
    const Case cases[] = {
        {4, 16, 99, 1, 3, 24, "....................", 16, 2, 2, 24},
        {5, 17, 100, 1, 9, 25, "                    ", 0, 0, 0, 0},
        {1, 1, 1, 1, 8, 1, ".....               ", 1, 2, 7, 1},
        {0, 0, 0, 2, 8, 0, "                    ", 0, 0, 0, 0},
        {-1, -1, -1, 1, 2, -1, "                    ", 0, 0, 0, 0},
        {3, 15, 98, 0, 5, 9, "...............     ", 15, 2, 0, 9},
    };
    const char S = static_cast<char>(179);
    for (const Case &c : cases) {
        auto m = freshModel();
        initproject(*m, ProjectReset::Everything);
        m->regtab[reg::Count] = 1;
        m->tasttab[tast::Count] = static_cast<Cell>(c.keyboards);
        m->funztab[FxFixedCombinations][fx::Count] = static_cast<Cell>(c.fixed);
        m->funztab[FxRipieni][fx::Count] = static_cast<Cell>(c.ripieni);
        m->funztab[FxCrescendo][fx::Count] = static_cast<Cell>(c.crescendo);
        m->funztab[FxAutoPedal][fx::Count] = static_cast<Cell>(c.autoPedal);
        m->funztab[FxCancellers][fx::Count] = static_cast<Cell>(c.cancellers);
        m->tabprows[0] = std::string(300, 'x'); // whatever stood there goes
        m->tabprows = inittabprows(*m);
        auto dots = [](int n, int width) { return std::string(n, '.') + std::string(width - n, ' '); };
        const std::string f = c.fixedCells;
        std::string cancellers = c.cancellerCells == 0 ? std::string(26, ' ') : dots(c.cancellerCells, 24);
        // Splits the 24 cells into three groups of eight; with the two separators the part is 26
        // wide, the same as when blank.
        if (c.cancellerCells != 0)
            cancellers = cancellers.substr(0, 8) + S + cancellers.substr(8, 8) + S + cancellers.substr(16);
        const std::string expected = "R1    " + f.substr(0, 5) + S + f.substr(5, 5) + S + f.substr(10, 5) + S + f.substr(15, 5) + S +
                                     dots(c.ripieniCells, 16) + S + dots(c.crescendoCells, 2) + S +
                                     std::string(7 - c.pedalCells, ' ') + std::string(c.pedalCells, '.') + S + cancellers;
        EXPECT_EQ(m->tabprows[0], expected) << c.fixed << " " << c.ripieni << " " << c.crescendo << " " << c.keyboards;
        EXPECT_EQ(m->tabprows[1], "R2    " + std::string(82, '.'));
    }
}

TEST(TablePRows, StopCountDecidesWhichRowsAreInUse)
{
    // Unlike the function sizes, the stop count is clamped: -5 counts as 0, and 256 and 9999 as
    // 255.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {254, 254}, {255, 255}, {256, 255}, {9999, 255}};
    for (const auto &[count, inUse] : cases) {
        auto m = freshModel();
        initproject(*m, ProjectReset::Everything);
        m->regtab[reg::Count] = static_cast<Cell>(count);
        m->tabprows = inittabprows(*m);
        for (int n = 1; n <= kMaxStops; ++n) {
            const std::string &row = m->tabprows[static_cast<size_t>(n - 1)];
            std::string label = "R" + std::to_string(n);
            label.resize(6, ' ');
            // ASSERT ends the test at the first wrong row, where EXPECT could report up to 255 for
            // each count.
            ASSERT_EQ(row.substr(0, 6), label) << count;
            ASSERT_EQ(row.size(), n <= inUse ? 84u : 88u) << count << " row " << n;
        }
        EXPECT_EQ(m->tabprows[255], "") << count; // the row past the stops is never built
    }
}

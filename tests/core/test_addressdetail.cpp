/*
 * Checks how buildAddressDetail turns a project into the address detail view. Each test fills a
 * model by hand, picks the view through the DetailView cell, builds the detail and compares
 * captions, rows and summary. The view value selects keyboards, ordinary groups or proportional
 * groups; the group views use the organ body in corgsel. The texts are replaced by their own keys
 * in angle brackets, so an expected caption names the text it comes from. The summary test also
 * reads ctuwork, where building a group view leaves the merged lines.
 */
#include "combinations/core/addressdetail.h"

#include "files/language.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/emptyproject.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;

namespace {

// Filler that ends each row name; names() cuts off exactly this length.
const std::string kDots = " ........................................";

std::unique_ptr<Model> project()
{
    auto m = marlune::testing::emptyProject();
    for (std::string_view key : kTextKeys)
        m->ling.lingtext[std::string(key)] = "<" + std::string(key) + ">";
    return m;
}

// Twenty groups in organ body 2 of which groups 5 and 18 are proportional;
// group g's outputs run from 10g to 10g + 4.
std::unique_ptr<Model> twentyGroups()
{
    auto m = project();
    m->corgsel = 1;
    Grptab &g = m->grptab[1];
    g[grp::Count] = 20;
    for (int n = 1; n <= 20; ++n) {
        const int b = grprecBase(n);
        g[b + grprec::Lines] = 0;
        g[b + grprec::OutFirst] = static_cast<Cell>(10 * n);
        g[b + grprec::OutLast] = static_cast<Cell>(10 * n + 4);
        g[b + grprec::Proportional] = n == 5 || n == 18 ? 1 : 0;
        m->grpname[1][n - 1] = nameSlotPrefix('g', n) + "G" + std::to_string(n);
    }
    return m;
}

// Writes one combination line for a single key. The slot counts from 0 while lineBase counts from
// 1, hence the + 1; the whole line is zeroed first so that no cell of an earlier line survives.
void setLine(Model &m, int body, int slot, int keyboard, int key, int output, int stop)
{
    Cell *l = m.ctutab[body].data() + lineBase(slot + 1);
    std::fill_n(l, kLineWords, Cell(0));
    l[linectu::Keyboard] = static_cast<Cell>(keyboard);
    l[linectu::FirstKey] = l[linectu::LastKey] = static_cast<Cell>(key);
    l[linectu::FirstOutput] = static_cast<Cell>(output);
    l[linectu::StopsFirst] = static_cast<Cell>(stop);
}

// Strips the filler so that lists can be compared by short names. A name shorter than the filler
// would make the unsigned length wrap, and substr would then return it uncut.
std::vector<std::string> names(const std::vector<DetailItem> &items)
{
    std::vector<std::string> out;
    for (const DetailItem &i : items)
        out.push_back(i.name.substr(0, i.name.size() - kDots.size()));
    return out;
}

} // namespace

TEST(AddressDetail, KeyboardsListTheirInputAddressesAsTheyAre)
{
    auto m = project();
    m->xchgblk[xchg::DetailView] = 0;
    m->tasttab[tast::Count] = 2;
    m->tastname[0] = nameSlotPrefix('t', 1) + "Grand'organo";
    m->tastname[1] = nameSlotPrefix('t', 2) + "Ped";
    m->tasttab[tastrecBase(1) + tastrec::InFirst] = 0;
    m->tasttab[tastrecBase(1) + tastrec::InLast] = 60;
    // An unset first address is shown as the plain number 9999 for keyboards, while group
    // addresses of that size show a dash.
    m->tasttab[tastrecBase(2) + tastrec::InFirst] = kUnset;
    m->tasttab[tastrecBase(2) + tastrec::InLast] = 1100;
    const Ctutab work = m->ctuwork;

    AddressDetail d = buildAddressDetail(*m);
    EXPECT_EQ(d.mode, DetailMode::Keyboards);
    EXPECT_EQ(d.caption, "<FADDET>");
    EXPECT_EQ(d.frame1Caption, "");
    EXPECT_EQ(d.frame2Caption, "");
    ASSERT_EQ(d.frame1.size(), 2u);
    EXPECT_EQ(d.frame1[0].name, "t1   Grand'organo" + kDots);
    EXPECT_EQ(d.frame1[0].first, " 0");
    EXPECT_EQ(d.frame1[0].last, " 60");
    EXPECT_EQ(d.frame1[1].first, " 9999");
    EXPECT_EQ(d.frame1[1].last, " 1100");
    EXPECT_TRUE(d.frame2.empty());
    EXPECT_FALSE(d.summaryShown);
    EXPECT_EQ(m->ctuwork, work); // nothing merged for keyboards

    m->tasttab[tast::Count] = 0;
    d = buildAddressDetail(*m);
    EXPECT_TRUE(d.frame1.empty());
    EXPECT_FALSE(d.summaryShown);
}

TEST(AddressDetail, EachModeListsItsKindOfGroups)
{
    auto m = twentyGroups();
    m->xchgblk[xchg::DetailView] = 1;
    AddressDetail d = buildAddressDetail(*m);
    EXPECT_EQ(d.caption, "<FADDEG>");
    EXPECT_EQ(d.frame1Caption, "<GRPCMD1>");
    EXPECT_EQ(d.frame2Caption, "<GRPCMD2>");
    // The frames split by group number, not by row count: the first takes groups 1 to 16, so
    // leaving out group 5 gives it 15 rows and group 17 does not move up.
    EXPECT_EQ(names(d.frame1), (std::vector<std::string>{"g1   G1", "g2   G2", "g3   G3", "g4   G4", "g6   G6",
                                                         "g7   G7", "g8   G8", "g9   G9", "g10  G10", "g11  G11",
                                                         "g12  G12", "g13  G13", "g14  G14", "g15  G15",
                                                         "g16  G16"}));
    EXPECT_EQ(names(d.frame2), (std::vector<std::string>{"g17  G17", "g19  G19", "g20  G20"}));
    EXPECT_EQ(d.frame1[4].first, " 60");
    EXPECT_EQ(d.frame1[4].last, " 64");
    EXPECT_TRUE(d.summaryShown);

    // Every tested value other than 0 and 1 gives the proportional groups, -1 included.
    for (Cell mode : {2, 3, -1}) {
        m->xchgblk[xchg::DetailView] = mode;
        d = buildAddressDetail(*m);
        EXPECT_EQ(d.caption, "<FADDEG> (<NGRPROP>)") << mode;
        EXPECT_EQ(names(d.frame1), std::vector<std::string>{"g5   G5"}) << mode;
        EXPECT_EQ(names(d.frame2), std::vector<std::string>{"g18  G18"}) << mode;
    }
}

TEST(AddressDetail, GroupAddressesFrom1024OnShowAsDash)
{
    auto m = twentyGroups();
    m->xchgblk[xchg::DetailView] = 1;
    struct Case {
        Cell address;
        const char *shown;
    };
    // 1023 is the last address shown as a number. Zero and positive numbers carry a leading blank
    // where a negative one has its sign.
    const Case cases[] = {{0, " 0"}, {1023, " 1023"}, {1024, "-"}, {kUnset, "-"}, {-3, "-3"}};
    for (const Case &c : cases) {
        m->grptab[1][grprecBase(1) + grprec::OutFirst] = c.address;
        m->grptab[1][grprecBase(1) + grprec::OutLast] = c.address;
        AddressDetail d = buildAddressDetail(*m);
        EXPECT_EQ(d.frame1[0].first, c.shown) << c.address;
        EXPECT_EQ(d.frame1[0].last, c.shown) << c.address;
    }
}

TEST(AddressDetail, SummaryCountsMergedLines)
{
    auto m = project();
    m->xchgblk[xchg::DetailView] = 1;
    Grptab &g = m->grptab[0];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Lines] = 5;
    g[grprecBase(2) + grprec::Lines] = 12;
    g[grprecBase(1) + grprec::Proportional] = g[grprecBase(2) + grprec::Proportional] = 0;
    // Group 1: five lines, the last two equal to the first two in keyboard,
    // keys and first output: they merge into continuation lines.
    setLine(*m, 0, 0, 1, 10, 1, 3);
    setLine(*m, 0, 1, 1, 11, 2, 3);
    setLine(*m, 0, 2, 2, 12, 3, 3);
    setLine(*m, 0, 3, 1, 10, 1, 4);
    setLine(*m, 0, 4, 1, 11, 2, 5);
    // Group 2's lines start right after group 1's five, at slot 5; their keys 20 to 31 differ, so
    // none merge.
    for (int i = 0; i < 12; ++i)
        setLine(*m, 0, 5 + i, 1, 20 + i, 1, 1);

    AddressDetail d = buildAddressDetail(*m);
    // Group 1 counts 5 - 2 = 3 lines. Each number is padded to four characters, which explains the
    // trailing blanks.
    EXPECT_EQ(d.summary, "g1:3   g2:12  = 15  ");
    EXPECT_EQ(d.summaryCaption, "<COMOPT>15  ");
    // The merged lines are in the work table: the continuation follows its head.
    EXPECT_EQ(m->ctuwork[lineBase(2) + linectu::Keyboard], 0);
    // Keyboard 0 marks the continuation; its stop 4 comes from the line set in slot 3, now moved
    // up behind slot 0.
    EXPECT_EQ(m->ctuwork[lineBase(2) + linectu::StopsFirst], 4);

    // A group without lines ends the summary: group 3's lines are not counted.
    g[grp::Count] = 3;
    g[grprecBase(2) + grprec::Lines] = 0;
    g[grprecBase(3) + grprec::Lines] = 2;
    g[grprecBase(3) + grprec::Proportional] = 0;
    d = buildAddressDetail(*m);
    EXPECT_EQ(d.summary, "g1:3   = 3   ");
    EXPECT_EQ(d.summaryCaption, "<COMOPT>3   ");
}

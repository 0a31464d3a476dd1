#include "model/couplers.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace marlune;

namespace {

std::unique_ptr<Model> project(int keyboards, int stops)
{
    auto m = marlune::testing::emptyProject();
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    return m;
}

std::string stopEntry(int stop, const std::string &name) { return nameSlotPrefix('r', stop) + name; }

std::array<int, 5> entry(const Couplertab &t, int e) { return {t[0][e], t[1][e], t[2][e], t[3][e], t[4][e]}; }

void setLine(Model &m, int body, int slot, std::array<Cell, kLineWords> words)
{
    std::copy(words.begin(), words.end(), m.ctutab[body].begin() + 1 + kLineWords * slot);
}

std::array<Cell, kLineWords> workLine(const Model &m, int slot)
{
    std::array<Cell, kLineWords> l;
    std::copy_n(m.ctuwork.begin() + 1 + kLineWords * slot, kLineWords, l.begin());
    return l;
}

} // namespace

TEST(Parsecouplers, StopNameBecomesRecord)
{
    auto m = project(3, 20);
    std::vector<std::string> names = {stopEntry(1, "Principale"), stopEntry(12, " II  8  I    ")};
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, names, t), 1);
    EXPECT_EQ(entry(t, 0), (std::array<int, 5>{12, 2, 8, 1, 0}));
    EXPECT_EQ(t[0][1], 0);
}

TEST(Parsecouplers, AcceptsAndRejectsCatalogueTexts)
{
    struct Case {
        int keyboards;
        std::string text;
        bool accepted;
        std::array<int, 4> record; // source, pitch, destination when accepted
    };
    const Case cases[] = {
        {3, " II  8  I", true, {2, 8, 1}},
        {3, " Ped  8  I", true, {3, 8, 1}},
        {3, " III  8  I", false, {}},   // the last keyboard must be written Ped
        {3, " I  8  III", false, {}},
        {3, " II  5  I", false, {}},    // no such pitch
        {1, " Ped  8  I", false, {}},   // one keyboard has no pedalboard
        {1, " I  4  Ped", false, {}},
        {1, " I  4  I", true, {1, 4, 1}},
        {2, " V  4  I", false, {}},     // beyond the keyboard count
        {3, " II  16 Ped", true, {2, 16, 3}},
        {3, "II  8  I", false, {}},     // not a coupler text at all
    };
    for (const Case &c : cases) {
        auto m = project(c.keyboards, 10);
        std::vector<std::string> list = {c.text};
        Couplertab t;
        EXPECT_EQ(parsecouplers(*m, list, t), -1) << c.text; // no stop-name entry
        if (c.accepted)
            EXPECT_EQ(entry(t, 0), (std::array<int, 5>{0, c.record[0], c.record[1], c.record[2], 0})) << c.text;
        else
            EXPECT_EQ(entry(t, 0), (std::array<int, 5>{})) << c.text;
    }
}

TEST(Parsecouplers, RejectedEntryLeavesItsPlaceToTheNext)
{
    auto m = project(3, 20);
    std::vector<std::string> names = {stopEntry(3, " II  5  I"), stopEntry(4, " Ped  16  I"),
                                      stopEntry(25, " I  8  II"), stopEntry(5, " I  4  II")};
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, names, t), 2);
    EXPECT_EQ(entry(t, 0), (std::array<int, 5>{4, 3, 16, 1, 0}));
    EXPECT_EQ(entry(t, 1), (std::array<int, 5>{5, 1, 4, 2, 0}));
    EXPECT_EQ(t[0][2], 0);
}

TEST(Parsecouplers, CatalogueAndPlainNamesGiveMinusOne)
{
    auto m = project(8, 250);
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, m->couplercat, t), -1);
    // Every catalogue text fits a console of eight keyboards: 184 records,
    // each carrying its position in the list.
    EXPECT_EQ(entry(t, 183)[0], 183);
    EXPECT_EQ(entry(t, 183)[1], 8);
    EXPECT_EQ(t[0][184], 0);

    std::vector<std::string> names = {stopEntry(1, "Bordone"), stopEntry(2, "Flauto")};
    EXPECT_EQ(parsecouplers(*m, names, t), -1);
}

TEST(Parsecouplers, HostileListsStayInsideTheTable)
{
    auto m = project(8, 255);
    std::vector<std::string> names(600, " I  8  II");
    names.push_back("r");
    names.push_back("r    ");
    names.push_back(std::string(1, 'r') + std::string(40, 'r') + " ");
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, names, t), 254); // entries 1..254 carry positions above 0
    EXPECT_EQ(t[0][255], 255);

    m->tasttab[tast::Count] = 40; // a damaged count is read as no keyboards
    EXPECT_EQ(parsecouplers(*m, std::vector<std::string>{stopEntry(1, " Ped  8  I")}, t), 0);
}

TEST(Countgrplines, CountsEachGroupAndFindsTheFirstEmpty)
{
    auto m = project(2, 10);
    m->grptab[1][grp::Count] = 3;
    m->grptab[1][grprecBase(1)] = 4;
    m->grptab[1][grprecBase(2)] = 0;
    m->grptab[1][grprecBase(3)] = 2;
    EXPECT_EQ(countgrplines(*m, 1), 2);
    EXPECT_EQ(m->ctucount[0], 4);
    EXPECT_EQ(m->ctucount[2], 2);
    EXPECT_EQ(m->ctutotal, 6);

    m->grptab[1][grprecBase(2)] = -7; // damaged: no lines
    m->grptab[1][grp::Count] = 90;             // damaged: at most 32 groups are read
    EXPECT_EQ(countgrplines(*m, 1), 2);
    EXPECT_EQ(m->ctucount[1], 0);
    EXPECT_EQ(countgrplines(*m, 7), 0);
    EXPECT_EQ(m->ctutotal, 0);
}

TEST(Mergectulines, EqualLinesFollowTheirHeadLine)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1)] = 4;
    m->grptab[0][grprecBase(2)] = 5;
    // Group 1: lines 0 and 2 are equal in keyboard, keys and first output.
    setLine(*m, 0, 0, {1, 1, 12, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(*m, 0, 1, {2, 1, 30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(*m, 0, 2, {1, 1, 12, 1, 4, 5, 0, 0, 0, 0, 9, 1, 0, 0});
    setLine(*m, 0, 3, {1, 13, 24, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int l = 0; l < 5; ++l)
        setLine(*m, 0, 4 + l, {Cell(1 + l % 2), Cell(l + 1), Cell(l + 1), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    EXPECT_EQ(mergectulines(*m, 0), "g1:3   g2:5   = 8   ");
    EXPECT_EQ(m->ctuwork[0], 0);
    EXPECT_EQ(workLine(*m, 0)[4], 3);
    EXPECT_EQ(workLine(*m, 1), (std::array<Cell, kLineWords>{0, 0, 0, 0, 4, 5, 0, 0, 0, 0, 9, 1, 0, 0}));
    EXPECT_EQ(workLine(*m, 2)[0], 2);
    EXPECT_EQ(workLine(*m, 3)[1], 13);
    EXPECT_EQ(workLine(*m, 4)[1], 1); // group 2 starts after group 1's four slots
    EXPECT_EQ(workLine(*m, 9)[0], kUnset);
    EXPECT_EQ(m->ctutotal, 9);
}

TEST(Mergectulines, AGroupWithoutLinesEndsTheSummary)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 3;
    m->grptab[0][grprecBase(1)] = 1;
    m->grptab[0][grprecBase(2)] = 0;
    m->grptab[0][grprecBase(3)] = 1;
    setLine(*m, 0, 0, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(*m, 0, 1, {1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(mergectulines(*m, 0), "g1:1   = 1   ");
    EXPECT_EQ(workLine(*m, 1)[1], 2); // the lines are merged all the same
}

TEST(Mergectulines, LongGroupTextsAreCut)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 12;
    for (int g = 1; g <= 12; ++g)
        m->grptab[0][grprecBase(g)] = g == 12 ? 105 : 1;
    for (int l = 0; l < 116; ++l)
        setLine(*m, 0, l, {1, Cell(1 + l % 61), Cell(1 + l % 61), Cell(1 + l / 61), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::string s = mergectulines(*m, 0);
    EXPECT_EQ(s.substr(77), "g12:105= 116 ");
}

TEST(Mergectulines, DamagedCountsNeverLeaveTheTables)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 32;
    for (int g = 1; g <= 32; ++g)
        m->grptab[0][grprecBase(g)] = 9000;
    for (int l = 0; l < kMaxLines; ++l)
        setLine(*m, 0, l, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::string s = mergectulines(*m, 0);
    EXPECT_EQ(s, "g1:1   = 1   ");
    EXPECT_EQ(workLine(*m, kMaxLines - 1)[0], 0); // the last of 767 continuation lines
}

TEST(Findnumintext, Cases)
{
    struct Case {
        std::string text;
        int start;
        int result;
    };
    const Case cases[] = {
        {"r 12 Bordone", 1, 12}, {"Bordone", 1, -1},   {"1234567890", 1, -1}, {"r 12", 0, -1},
        {"", 1, -1},             {"r12 x 7", 4, 7},    {"32767", 1, 32767},   {"32768", 1, -1},
        {"a000012b", 1, 12},     {"r 12", 5, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findnumintext(c.text, c.start), c.result) << c.text << " from " << c.start;
}

TEST(Packword, LowByteFirst)
{
    EXPECT_EQ(packword(258), std::string("\x02\x01", 2));
    EXPECT_EQ(packword(0), std::string("\0\0", 2));
    EXPECT_EQ(packword(-5), "\xFF\xFF");
    EXPECT_EQ(packword(70000), "\xFF\xFF");
    EXPECT_EQ(packword(65535), "\xFF\xFF");
}

/*
 * Pins down two calculations on a Model: how many levels calcagglevels finds room for, and which
 * positions calcselectors gathers from the lines in ctutab. Tests start from an empty project,
 * write counts straight into its tables, call the function and compare. calcagglevels takes a
 * function table beside the model, so the tests edit a copy; calcselectors is judged by what it
 * leaves in the model. Both are also fed counts far out of range.
 */
#include "model/capacity.h"
#include "model/cells.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;

namespace {

std::unique_ptr<Model> project() { return marlune::testing::emptyProject(); }

// One row of the level table. selectors is passed as an argument, the other inputs are written
// into cells; groupStops has one stop count per group header, 0 where the braces leave it out.
struct Levels {
    int stops, pistons, passwords, extended, groups, perGroup, ownLevels, selectors, crescendo, pallet;
    std::array<int, 8> groupStops;
    int expected;
};

} // namespace

// A level costs one bit per stop, rounded up to whole bytes, for each piston: 250 stops take 32
// bytes, so 16 pistons need 512. The division rounds down and the result is held between 1 and
// 999.
TEST(Calcagglevels, Cases)
{
    // In the group rows the count is 3, so the fourth header's 7 stops must add nothing: 10, 30
    // and 0 stops give 2 + 4 + 0 bytes.
    const Levels cases[] = {
        // 40 stops, 8 pistons: 55900 / 40 = 1397 levels, capped.
        {40, 8, 0, 0, 0, 0, 0, 0, 0, 0, {}, 999},
        // 250 stops, 16 pistons, 2 passwords: (21675 - 750) / 512 = 40.
        {250, 16, 2, 0, 0, 0, 0, 0, 10, 0, {}, 40},
        // A crescendo above 99 steps keeps the password reserve out: 21675 / 512.
        {250, 16, 2, 0, 0, 0, 0, 0, 100, 0, {}, 42},
        // Extended memory without passwords: 252544 / (16 * 32) = 493.
        {250, 16, 0, 1, 0, 0, 0, 0, 0, 0, {}, 493},
        // Selectors and pallet opening: d = 512 + 16*2 + 8 = 552; 20925 / 552 = 37.
        {250, 16, 2, 0, 0, 0, 0, 3, 0, 1, {}, 37},
        // Particular groups on the general levels: d = 512 + 4 * (2 + 4) = 536; 55900 / 536 = 104.
        {250, 16, 0, 0, 3, 4, 0, 0, 0, 0, {10, 30, 0, 7}, 104},
        // The same groups with 10 own levels: (55900 - 4*6*10) / 512 = 108.
        {250, 16, 0, 0, 3, 4, 10, 0, 0, 0, {10, 30, 0, 7}, 108},
        // No pistons, no groups, no selectors: divisor 0.
        {250, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, 1},
        // Own levels with no stops: divisor 0.
        {0, 4, 0, 0, 2, 2, 5, 0, 0, 0, {3, 3}, 1},
        // More than fits: 0 levels become 1.
        {250, 16, 50, 0, 8, 8, 16, 32, 0, 1, {255, 255, 255, 255, 255, 255, 255, 255}, 1},
    };
    for (const Levels &c : cases) {
        auto m = project();
        m->regtab[reg::Count] = static_cast<Cell>(c.stops);
        m->funztab[FxCrescendo][fx::Count] = static_cast<Cell>(c.crescendo);
        m->funztab[FxPalletOpening][fx::Count] = static_cast<Cell>(c.pallet);
        // Copied after the crescendo and pallet counts are set, so model and copy agree on them.
        // The settings below go into the copy alone and count only if calcagglevels reads its
        // second argument.
        Funztab t = m->funztab;
        t[FxGeneralCombinations][generalcomb::Pistons] = static_cast<Cell>(c.pistons);
        t[FxGeneralCombinations][generalcomb::Passwords] = static_cast<Cell>(c.passwords);
        t[FxGeneralCombinations][generalcomb::ExtendedMemory] = static_cast<Cell>(c.extended);
        t[FxParticularCombinations][particularcomb::Groups] = static_cast<Cell>(c.groups);
        t[FxParticularCombinations][particularcomb::PistonsPerGroup] = static_cast<Cell>(c.perGroup);
        t[FxParticularCombinations][particularcomb::OwnLevels] = static_cast<Cell>(c.ownLevels);
        // Bit 8 lies above the stop count in a header word. 10 stops are stored as 266; taking the
        // whole word would give 34 bytes instead of 2.
        for (int i = 0; i < 8; ++i)
            t[FxParticularCombinations][particularcomb::HeaderFirst + i] = static_cast<Cell>(c.groupStops[i] | (1 << 8));
        EXPECT_EQ(calcagglevels(*m, t, c.selectors), c.expected)
            << c.stops << " stops, " << c.pistons << " pistons, " << c.passwords << " passwords";
    }
}

TEST(Calcagglevels, FewerPasswordsNeverGiveFewerLevels)
{
    auto m = project();
    m->regtab[reg::Count] = 180;
    Funztab t = m->funztab;
    t[FxGeneralCombinations][generalcomb::Pistons] = 12;
    // 999 is the cap on levels, so the first pass accepts whatever the function may return for 0
    // passwords.
    int previous = 999;
    for (int p = 0; p <= 50; ++p) {
        t[FxGeneralCombinations][generalcomb::Passwords] = static_cast<Cell>(p);
        int levels = calcagglevels(*m, t, 2);
        EXPECT_LE(levels, previous) << p;
        previous = levels;
    }
}

// If the count of 3000 were believed, the divisor would be 512 + 3000 and the result 15. The cells
// filled with 8 add one byte for each one read as a header, so reading too many shows in the
// result.
TEST(Calcagglevels, DamagedGroupCountReadsOnlyTheHeaders)
{
    auto m = project();
    m->regtab[reg::Count] = 255;
    Funztab t = m->funztab;
    t[FxGeneralCombinations][generalcomb::Pistons] = 16;
    t[FxGeneralCombinations][generalcomb::Passwords] = 0;
    t[FxGeneralCombinations][generalcomb::ExtendedMemory] = 0;
    t[FxParticularCombinations][particularcomb::Groups] = 3000;
    t[FxParticularCombinations][particularcomb::PistonsPerGroup] = 1;
    for (int i = 20; i < 300; ++i)
        t[FxParticularCombinations][i] = 8;
    // Eight headers of one unit each: 55900 / (16 * 32 + 8).
    EXPECT_EQ(calcagglevels(*m, t, 0), 107);
}

// A code is 8 * (selector - 1) + position, 0 meaning none. Group 1 owns slots 0 and 1, group 2
// slot 2. Selector 2 is named by no line and gets position 1; selectors beyond the count of 2 read
// 0.
TEST(Calcselectors, FirstAndHighestPositions)
{
    auto m = project();
    m->ncorg = 1;
    m->funztab[FxMemorySelectors][memsel::Selectors] = 2;
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1)] = 2;
    m->grptab[0][grprecBase(2)] = 1;
    auto setCode = [&](int slot, Cell code) { m->ctutab[0][1 + kLineWords * slot + 10] = code; };
    setCode(0, 2); // group 1's first line: selector 1, position 2
    setCode(1, 3); // selector 1, position 3
    setCode(2, 0);
    calcselectors(*m);
    const auto &row = m->funztab[FxMemorySelectors];
    EXPECT_EQ(row[memsel::firstPosition(1)], 2);
    EXPECT_EQ(row[memsel::highestPosition(1)], 3);
    EXPECT_EQ(row[memsel::firstPosition(2)], 1);
    EXPECT_EQ(row[memsel::highestPosition(2)], 1);
    EXPECT_EQ(row[memsel::firstPosition(3)], 0);
    EXPECT_EQ(row[memsel::highestPosition(32)], 0);
    EXPECT_EQ(m->ctutotal, 3);
}

// Position 5 from the second body's first group must survive the next group's leading line, which
// gives 2. Code 300 lies above 256, the code of selector 32 at position 8, and is passed over.
TEST(Calcselectors, LaterBodiesAndGroups)
{
    auto m = project();
    m->ncorg = 2;
    m->funztab[FxMemorySelectors][memsel::Selectors] = 4;
    m->grptab[0][grp::Count] = 1;
    m->grptab[0][grprecBase(1)] = 1;
    m->grptab[1][grp::Count] = 2;
    m->grptab[1][grprecBase(1)] = 1;
    m->grptab[1][grprecBase(2)] = 2;
    m->ctutab[0][1 + 10] = 0;
    m->ctutab[1][1 + 10] = 8 * 2 + 5;                 // selector 3, position 5
    m->ctutab[1][1 + kLineWords + 10] = 8 * 2 + 2;    // group 2's first line: selector 3, position 2
    m->ctutab[1][1 + 2 * kLineWords + 10] = 300;      // no selector code
    calcselectors(*m);
    const auto &row = m->funztab[FxMemorySelectors];
    EXPECT_EQ(row[memsel::firstPosition(3)], 5);
    EXPECT_EQ(row[memsel::highestPosition(3)], 5);
    EXPECT_EQ(row[memsel::firstPosition(1)], 1);
    EXPECT_EQ(row[memsel::firstPosition(4)], 1);
    EXPECT_EQ(row[memsel::firstPosition(5)], 0);
}

TEST(Calcselectors, WithoutSelectorsNothingChanges)
{
    for (Cell n : {Cell(0), Cell(33), Cell(-1)}) {
        auto m = project();
        m->funztab[FxMemorySelectors][memsel::Selectors] = n;
        // A marker: a run that went ahead despite a count outside 1 to 32 would replace the 7.
        m->funztab[FxMemorySelectors][memsel::firstPosition(1)] = 7;
        auto before = m->funztab;
        calcselectors(*m);
        EXPECT_EQ(m->funztab, before);
    }
}

TEST(Calcselectors, DamagedCountsStayInsideTheTables)
{
    auto m = project();
    m->ncorg = 9;
    m->funztab[FxMemorySelectors][memsel::Selectors] = 32;
    for (int b = 0; b < kMaxBodies; ++b) {
        m->grptab[b][grp::Count] = 32;
        for (int g = 1; g <= 32; ++g)
            m->grptab[b][grprecBase(g)] = g % 2 ? Cell(32000) : Cell(-300);
        // 256 is selector 32, position 8, so whichever lines are read, both of that selector's
        // cells must end at 8.
        m->ctutab[b].fill(256);
    }
    calcselectors(*m);
    EXPECT_EQ(m->funztab[FxMemorySelectors][16 + 31], 8);
    EXPECT_EQ(m->funztab[FxMemorySelectors][48 + 31], 8);
}

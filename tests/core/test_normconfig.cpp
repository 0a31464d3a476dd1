#include "model/normconfig.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace marlune;

namespace {

std::unique_ptr<Model> emptyModel() { return marlune::testing::emptyProject(); }

Cell &key(Model &m, int k, int word) { return m.tasttab[tastrecBase(k) + word]; }

// "" when the tables the normaliser works on are equal, else the first difference.
std::string difference(const Model &a, const Model &b)
{
    for (int f = 0; f < kFunzRows; ++f)
        for (int p = 0; p < kFunzParams; ++p)
            if (a.funztab[f][p] != b.funztab[f][p])
                return "F(" + std::to_string(f) + "," + std::to_string(p) + ")";
    for (int i = 0; i < kTasttabSize; ++i)
        if (a.tasttab[i] != b.tasttab[i])
            return "tasttab " + std::to_string(i);
    for (int i = 0; i < kRegtabSize; ++i)
        if (a.regtab[i] != b.regtab[i])
            return "regtab " + std::to_string(i);
    if (a.grptab != b.grptab)
        return "grptab";
    if (a.regusc != b.regusc)
        return "regusc";
    if (a.prjset != b.prjset)
        return "prjset";
    return "";
}

} // namespace

TEST(Normconfig, UnknownSectionsChangeNothing)
{
    auto m = emptyModel();
    m->tasttab[0] = 9;
    m->regtab[0] = 300;
    m->funztab[0][0] = 77;
    auto before = std::make_unique<Model>(*m);
    for (int code : {4, 10, 99, -1})
        normconfig(*m, code);
    EXPECT_EQ(difference(*m, *before), "");
}

TEST(Normconfig, KeyboardCountNineBlanksEveryKeyboard)
{
    auto m = emptyModel();
    m->tasttab.fill(3);
    m->tasttab[0] = 9;
    normconfig(*m, 1);
    EXPECT_EQ(m->tasttab[0], 0);
    for (int i = 1; i <= 56; ++i)
        EXPECT_EQ(m->tasttab[i], kUnset) << i;
    // The keyboard exchange is not the keyboards' business here.
    EXPECT_EQ(m->tasttab[57], 3);
    EXPECT_EQ(m->tasttab[70], 3);
}

TEST(Normconfig, ParallelGroupsAreDissolvedOrRenumbered)
{
    struct Case {
        int count;
        std::array<int, 8> before;
        std::array<int, 8> after; // keyboards beyond the count are blanked
    };
    const Case cases[] = {
        // Keyboards 3 and 4 with value 2 (keyboard 2 no member) become group 3;
        // keyboard 5 alone in group 5 is dissolved.
        {5, {0, 0, 2, 2, 5, 0, 0, 0}, {0, 0, 3, 3, 0, kUnset, kUnset, kUnset}},
        {4, {1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, kUnset, kUnset, kUnset, kUnset}},
        // Values outside 1..count leave the keyboard in no group.
        {3, {7, 7, -2, 0, 0, 0, 0, 0}, {0, 0, 0, kUnset, kUnset, kUnset, kUnset, kUnset}},
        // Two groups; group 4's members are numbered after keyboard 2.
        {6, {4, 4, 0, 4, 6, 6, 0, 0}, {1, 1, 0, 1, 5, 5, kUnset, kUnset}},
    };
    for (const Case &c : cases) {
        auto m = emptyModel();
        m->tasttab[0] = static_cast<Cell>(c.count);
        for (int k = 1; k <= 8; ++k) {
            key(*m, k, 0) = 61;
            key(*m, k, 3) = static_cast<Cell>(c.before[k - 1]);
        }
        normconfig(*m, 1);
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(key(*m, k, 3), c.after[k - 1]) << "count " << c.count << " keyboard " << k;
    }
}

TEST(Normconfig, KeyboardRecordsAndProportionalPercentages)
{
    // Contact keyboards outside the proportional mode.
    auto m = emptyModel();
    m->tasttab[0] = 2;
    key(*m, 1, 0) = 0;
    key(*m, 2, 0) = 70;
    m->funztab[FxProportionalMode][0] = 1;
    m->funztab[FxPalletOpening][0] = 1;
    normconfig(*m, 1);
    EXPECT_EQ(key(*m, 1, 0), 1);
    EXPECT_EQ(key(*m, 2, 0), 1);
    EXPECT_EQ(key(*m, 1, 1), 0); // 9999 inside a record becomes 0
    for (int k = 1; k <= 2; ++k)
        for (int w = 4; w <= 6; ++w)
            EXPECT_EQ(key(*m, k, w), kUnset);
    EXPECT_EQ(m->funztab[FxProportionalMode][0], 0);
    EXPECT_EQ(m->funztab[FxProportionalMode][1], kUnset);
    EXPECT_EQ(m->funztab[FxPalletOpening][0], 0);

    // The same keyboards in the proportional mode take keyboard 1's 1, 1, 1.
    m = emptyModel();
    m->sysmode = 2;
    m->tasttab[0] = 3;
    normconfig(*m, 1);
    for (int k = 1; k <= 3; ++k)
        for (int w = 4; w <= 6; ++w)
            EXPECT_EQ(key(*m, k, w), 1) << k << " " << w;

    // Proportional keyboards: gaps take keyboard 1's values.
    m = emptyModel();
    m->tasttab[0] = 2;
    key(*m, 1, 4) = 20;
    key(*m, 1, 5) = 30;
    key(*m, 1, 6) = 150;
    key(*m, 2, 4) = 0;
    key(*m, 2, 5) = 45;
    key(*m, 2, 6) = 0;
    normconfig(*m, 1);
    EXPECT_EQ(key(*m, 1, 6), 0);
    EXPECT_EQ(key(*m, 2, 4), 20);
    EXPECT_EQ(key(*m, 2, 5), 45);
    EXPECT_EQ(key(*m, 2, 6), 0);
}

TEST(Normconfig, StopOutputsArePacked)
{
    auto m = emptyModel();
    m->regtab[0] = 5;
    m->prjset[3] = "/data/other.NUM";
    const Cell list[] = {5, 0, 5, 300, 7, 9, 9};
    for (int b = 0; b < kMaxBodies; ++b)
        for (int i = 0; i < 7; ++i)
            m->regusc[b][i] = list[i];
    m->regusc[0][256] = 40;
    m->funztab[FxTableP][0] = 3;
    normconfig(*m, 2);
    for (int b = 0; b < kMaxBodies; ++b) {
        EXPECT_EQ(m->regusc[b][0], 5);
        EXPECT_EQ(m->regusc[b][1], 7);
        for (int i = 2; i <= 254; ++i)
            ASSERT_EQ(m->regusc[b][i], kUnset) << b << " " << i;
    }
    EXPECT_EQ(m->regusc[0][256], 40);
    EXPECT_EQ(m->funztab[FxTableP][0], 3);
    EXPECT_EQ(m->prjset[3], "/data/other.NUM");
}

TEST(Normconfig, NoStopsClearsStopOutputsAndTableP)
{
    for (Cell count : {Cell(0), Cell(256), Cell(-4)}) {
        auto m = emptyModel();
        m->regtab[0] = count;
        m->regtab[5] = 2;
        m->prjset[3] = "/data/other.NUM";
        m->regusc[2][0] = 1;
        m->regusc[2][257] = 12;
        m->funztab[FxTableP][256] = 4;
        normconfig(*m, 2);
        EXPECT_EQ(m->regtab[0], 0);
        EXPECT_EQ(m->regtab[5], kUnset);
        EXPECT_EQ(m->regusc[2][0], kUnset);
        EXPECT_EQ(m->regusc[2][257], kUnset);
        EXPECT_EQ(m->funztab[FxTableP][256], kUnset);
    }
}

TEST(Normconfig, ShortTranscodingPathIsCleared)
{
    auto m = emptyModel();
    m->regtab[0] = 10;
    m->prjset[3] = "a.NU";
    m->funztab[FxTableP][0] = 12;
    m->funztab[FxTableP][255] = 10;
    normconfig(*m, 2);
    EXPECT_EQ(m->prjset[3], "");
    EXPECT_EQ(m->funztab[FxTableP][0], kUnset);
    EXPECT_EQ(m->funztab[FxTableP][255], kUnset);
}

TEST(Normconfig, OutputGroups)
{
    auto m = emptyModel();
    m->grptab[0][0] = 2;
    m->grptab[0][grprecBase(1) + 1] = 0;
    m->grptab[0][grprecBase(2) + 1] = 200;
    m->grptab[0][grprecBase(2) + 2] = 9500;
    m->grptab[0][grprecBase(3)] = 4;
    m->grptab[1][0] = 40;
    m->grptab[1][1] = 5;
    normconfig(*m, 3);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + 1], 1);
    EXPECT_EQ(m->grptab[0][grprecBase(2) + 1], 1);
    EXPECT_EQ(m->grptab[0][grprecBase(2) + 2], 0);
    for (int i = 17; i <= 256; ++i)
        ASSERT_EQ(m->grptab[0][i], kUnset) << i;
    EXPECT_EQ(m->grptab[1][0], 0);
    EXPECT_EQ(m->grptab[1][1], kUnset);
}

TEST(Normconfig, AuxiliaryRows)
{
    auto m = emptyModel();
    auto &f = m->funztab;
    f[0][0] = 5;                    // too many fixed-combination sets
    f[1][0] = 4, f[1][5] = 3, f[1][6] = 0, f[1][7] = 2, f[1][8] = 6, f[1][3] = 10;
    f[2][0] = 20, f[2][6] = 0, f[2][5] = 3, f[2][16] = 0, f[2][13] = 5;
    f[4][0] = 0, f[4][7] = 1, f[4][1] = 30, f[4][3] = 31;
    f[11][0] = 1, f[11][5] = 0;
    f[15][0] = 17;
    normconfig(*m, 5);
    EXPECT_EQ(f[0][0], 0);
    EXPECT_EQ(f[0][1], kUnset);
    EXPECT_EQ(f[1][5], 1);
    EXPECT_EQ(f[1][7], 0);
    EXPECT_EQ(f[1][3], kUnset);
    EXPECT_EQ(f[1][8], 0);
    EXPECT_EQ(f[2][3], kUnset);
    EXPECT_EQ(f[2][6], kUnset);
    EXPECT_EQ(f[2][5], 0);
    EXPECT_EQ(f[2][13], kUnset);
    EXPECT_EQ(f[4][1], 30); // the general canceller keeps its input
    EXPECT_EQ(f[4][3], kUnset);
    EXPECT_EQ(f[4][6], kUnset);
    EXPECT_EQ(f[11][5], 1);
    EXPECT_EQ(f[11][6], 1);
    EXPECT_EQ(f[15][0], 0);
}

TEST(Normconfig, NoGeneralPistonsLosesTheReversibles)
{
    auto m = emptyModel();
    m->regtab[0] = 10;
    m->prjset[3] = "";
    auto &f = m->funztab;
    f[5][1] = 0;
    f[7][0] = 3;
    f[7][10] = 4;
    normconfig(*m, 0);
    EXPECT_EQ(f[7][0], 0);
    EXPECT_EQ(f[7][10], kUnset);
    EXPECT_EQ(f[7][29], kUnset);

    // With pistons the reversibles stay; bad stop numbers become 1.
    m = emptyModel();
    m->regtab[0] = 10;
    auto &g = m->funztab;
    g[5][1] = 4;
    g[7][0] = 3;
    g[7][10] = 4, g[7][11] = 0, g[7][12] = 11, g[7][13] = 5;
    g[7][6] = 0, g[7][3] = 8;
    normconfig(*m, 0);
    EXPECT_EQ(g[7][0], 3);
    EXPECT_EQ(g[7][10], 4);
    EXPECT_EQ(g[7][11], 1);
    EXPECT_EQ(g[7][12], 1);
    EXPECT_EQ(g[7][13], kUnset);
    EXPECT_EQ(g[7][5], 1);
    EXPECT_EQ(g[7][3], kUnset);
}

TEST(Normconfig, AdjustableCombinations)
{
    auto m = emptyModel();
    m->regtab[5] = 1;
    auto &f = m->funztab;
    f[5][1] = 8, f[5][0] = 0, f[5][11] = 5, f[5][12] = 60, f[5][10] = 20;
    f[6][0] = 2, f[6][1] = 4, f[6][20] = 0x0103, f[6][21] = 5, f[6][22] = 7, f[6][10] = 20, f[6][15] = 4;
    normconfig(*m, 6);
    EXPECT_EQ(f[5][0], 1);
    EXPECT_EQ(f[5][11], 0);
    EXPECT_EQ(f[5][12], 0);
    EXPECT_EQ(f[5][10], 0);
    EXPECT_EQ(f[6][20], 0x0103);
    EXPECT_EQ(f[6][21], 5);
    EXPECT_EQ(f[6][22], 0);
    EXPECT_EQ(f[6][10], 0);
    EXPECT_EQ(f[6][15], kUnset);

    // Push buttons: an impossible magnet time is not set at all.
    m->regtab[5] = 0;
    f[5][10] = -9;
    normconfig(*m, 6);
    EXPECT_EQ(f[5][10], kUnset);
}

TEST(Normconfig, Expressions)
{
    auto m = emptyModel();
    auto &f = m->funztab;
    f[9][0] = 0;
    f[9][3] = 100, f[9][4] = 104, f[9][30] = 2;
    normconfig(*m, 8);
    EXPECT_EQ(f[9][0], 0);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(f[9][p], kUnset);
    for (int p = 5; p <= 19; ++p)
        EXPECT_EQ(f[9][p], (p == 7 || p == 11 || p == 15) ? kUnset : 0) << p;
    EXPECT_EQ(f[9][30], 2);

    m = emptyModel();
    m->sysmode = 2;
    auto &g = m->funztab;
    g[9][0] = 0, g[9][3] = 100, g[9][4] = 104, g[9][17] = 3;
    normconfig(*m, 8);
    EXPECT_EQ(g[9][0], 1);
    EXPECT_EQ(g[9][1], kUnset);
    EXPECT_EQ(g[9][3], 100);
    EXPECT_EQ(g[9][4], 104);
    EXPECT_EQ(g[9][17], 3);

    // Slider outputs count towards the 64 outputs.
    m = emptyModel();
    auto &h = m->funztab;
    h[9][0] = 4, h[9][5] = 10, h[9][6] = 8, h[9][7] = 5, h[9][8] = 40;
    normconfig(*m, 8);
    EXPECT_EQ(h[9][0], 4);
    EXPECT_EQ(h[9][7], 1);
    EXPECT_EQ(h[9][8], 0);
    h[9][6] = 61;
    normconfig(*m, 8);
    EXPECT_EQ(h[9][0], 0);
    EXPECT_EQ(h[9][6], 0);

    // Too many outputs in the proportional mode: the row is emptied but keeps
    // the learning input, as the next run would give it anyway.
    m->sysmode = 2;
    h[9][0] = 1, h[9][1] = 5, h[9][2] = 5, h[9][5] = 10, h[9][6] = 64;
    normconfig(*m, 8);
    EXPECT_EQ(h[9][0], 1);
    EXPECT_EQ(h[9][1], kUnset);
    EXPECT_EQ(h[9][6], 0);
    EXPECT_EQ(h[9][7], kUnset);
}

TEST(Normconfig, MemorySelectorRowNeedsTheServiceMode)
{
    struct Case {
        const char *code;
        Cell selectors;
        bool kept;
    };
    const Case cases[] = {{"KTRB", 4, true}, {"ktrb", 4, false}, {"0", 4, false}, {"KTRB", 0, false},
                          {"KTRB", 33, false}};
    for (const Case &c : cases) {
        auto m = emptyModel();
        m->cfgset[6] = c.code;
        m->funztab[FxMemorySelectors][0] = c.selectors;
        m->funztab[FxMemorySelectors][7] = 1;
        normconfig(*m, 9);
        EXPECT_EQ(m->funztab[FxMemorySelectors][0], c.kept ? c.selectors : 0) << c.code;
        EXPECT_EQ(m->funztab[FxMemorySelectors][7], c.kept ? 1 : kUnset) << c.code;
    }
}

TEST(Normconfig, RowFourteenEmptiedWithoutTheServiceCode)
{
    auto m = emptyModel();
    m->cfgset[6] = "0";
    m->funztab[FxMemorySelectors][0] = 3;
    m->funztab[FxMemorySelectors][16] = 2;
    normconfig(*m, 0);
    EXPECT_EQ(m->funztab[FxMemorySelectors][0], 0);
    for (int p = 1; p <= 299; ++p)
        ASSERT_EQ(m->funztab[FxMemorySelectors][p], kUnset) << p;
}

TEST(Normconfig, RowSevenEmptiedWithoutGeneralPistons)
{
    auto m = emptyModel();
    m->regtab[0] = 20;
    m->funztab[5][1] = 0;
    m->funztab[7][0] = 2;
    m->funztab[7][10] = 3;
    m->funztab[7][11] = 4;
    normconfig(*m, 0);
    EXPECT_EQ(m->funztab[7][0], 0);
    for (int p = 1; p <= 29; ++p)
        EXPECT_EQ(m->funztab[7][p], kUnset) << p;
}

TEST(Normconfig, NegativeCountsBehaveAsZero)
{
    auto m = emptyModel();
    m->tasttab[0] = -3;
    m->grptab[1][0] = -1;
    m->funztab[0][0] = -2;
    m->funztab[4][0] = -5;
    m->funztab[7][0] = -1;
    m->funztab[9][0] = -7;
    normconfig(*m, 0);
    EXPECT_EQ(m->tasttab[0], 0);
    EXPECT_EQ(m->tasttab[1], kUnset);
    EXPECT_EQ(m->grptab[1][0], 0);
    EXPECT_EQ(m->grptab[1][1], kUnset);
    EXPECT_EQ(m->funztab[0][0], 0);
    EXPECT_EQ(m->funztab[4][0], 0);
    EXPECT_EQ(m->funztab[7][0], 0);
    EXPECT_EQ(m->funztab[9][0], 0);
}

// Normalising a normalised model changes nothing, whatever it held before.
TEST(Normconfig, RunningTwiceEqualsRunningOnce)
{
    std::mt19937 rng(20240611);
    const Cell interesting[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 24, 25, 32, 33, 50, 51, 61, 62, 64, 65,
                                99, 100, 127, 128, 255, 256, 300, 1023, 1024, 8999, 9000, 9001, 9999, -1, -4, -5,
                                -32768, 32767};
    auto pick = [&]() -> Cell {
        if (rng() % 3 == 0)
            return static_cast<Cell>(rng());
        return interesting[rng() % std::size(interesting)];
    };
    const char *paths[] = {"", "abcd", "/tmp/transcode.NUM"};
    const char *codes[] = {"KTRB", "ktrb", "0", ""};
    for (int round = 0; round < 200; ++round) {
        auto m = std::make_unique<Model>();
        for (auto &c : m->regtab)
            c = pick();
        for (auto &c : m->tasttab)
            c = pick();
        for (auto &row : m->funztab)
            for (auto &c : row)
                c = pick();
        for (int b = 0; b < kBodySlots; ++b) {
            for (auto &c : m->grptab[b])
                c = pick();
            for (auto &c : m->regusc[b])
                c = pick();
        }
        // Small counts now and then, so the valid branches run too.
        if (rng() % 2)
            m->regtab[0] = static_cast<Cell>(rng() % 20);
        if (rng() % 2)
            m->tasttab[0] = static_cast<Cell>(rng() % 9);
        if (rng() % 2)
            m->funztab[5][1] = static_cast<Cell>(rng() % 17);
        m->sysmode = static_cast<int>(rng() % 4) - 1;
        m->prjset[3] = paths[rng() % 3];
        m->cfgset[6] = codes[rng() % 4];

        normconfig(*m, 0);
        auto once = std::make_unique<Model>(*m);
        normconfig(*m, 0);
        ASSERT_EQ(difference(*m, *once), "") << "round " << round;
    }
}

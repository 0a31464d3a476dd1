/*
 * Puts out-of-range, missing or contradictory values into a Model, runs normconfig over it with a
 * section code and checks which cells are repaired, blanked or left alone. Codes 1 to 3 and 5 to 9
 * address single sections, and 0 runs them together, which matters where one table's contents
 * decide about another's. Apart from the random run, the tests start from emptyModel, set the
 * cells a rule looks at and read them back after the call. A table of limits near the end feeds
 * one parameterised test, and the random run checks that a second normalisation finds nothing left
 * to do.
 */
#include "model/normconfig.h"
#include "model/cells.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>

using namespace marlune;

namespace {

std::unique_ptr<Model> emptyModel() { return marlune::testing::emptyProject(); }

// Keyboards count from 1, while word is an offset from 0 within the keyboard's record. The
// reference lets a test write a cell before the run and read the same cell after it.
Cell &key(Model &m, int k, int word) { return m.tasttab[tastrecBase(k) + word]; }

// "" when the tables the normaliser works on are equal, else the first difference.
std::string difference(const Model &a, const Model &b)
{
    // The search stops at the first mismatch and returns its place, so a failed comparison with ""
    // prints which cell changed. sysmode and cfgset are not compared.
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
    // From here whole tables are compared at once, so the answer names the table but not the cell.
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
    // Each of these three counts is one that its own section would set to 0, so an unchanged model
    // shows that no section ran on it.
    m->tasttab[tast::Count] = 9;
    m->regtab[reg::Count] = 300;
    m->funztab[FxFixedCombinations][fx::Count] = 77;
    auto before = std::make_unique<Model>(*m);
    // The four calls work on the same model, one after the other, and the single comparison
    // afterwards covers them all.
    for (int code : {4, 10, 99, -1})
        normconfig(*m, code);
    EXPECT_EQ(difference(*m, *before), "");
}

TEST(Normconfig, KeyboardCountNineBlanksEveryKeyboard)
{
    auto m = emptyModel();
    // A fill value that is neither 0 nor kUnset tells the blanked cells from those left alone.
    m->tasttab.fill(3);
    // Nine is one more than the eight keyboards allowed. The count is then taken as 0 and not cut
    // down to 8, so all eight records, cells 1 to 56, are blanked.
    m->tasttab[tast::Count] = 9;
    normconfig(*m, 1);
    EXPECT_EQ(m->tasttab[tast::Count], 0);
    for (int i = 1; i <= 56; ++i)
        EXPECT_EQ(m->tasttab[i], kUnset) << i;
    // The keyboard exchange is not the keyboards' business here.
    EXPECT_EQ(m->tasttab[tastrecBase(kMaxKeyboards + 1)], 3);
    EXPECT_EQ(m->tasttab[tast::XchgCount], 3);
}

TEST(Normconfig, ParallelGroupsAreDissolvedOrRenumbered)
{
    struct Case {
        int count;
        std::array<int, 8> before;
        std::array<int, 8> after; // keyboards beyond the count are blanked
    };
    // A group with at least two members takes the number of its lowest member. In the last case
    // the 4 at keyboards 1, 2 and 4 becomes 1, and the 6 at keyboards 5 and 6 becomes 5. A group
    // left with one member becomes 0.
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
        m->tasttab[tast::Count] = static_cast<Cell>(c.count);
        // All eight records are written whatever the count, so the blanks expected beyond the
        // count must come from normconfig and were not there before. 61 keys is a valid number,
        // which keeps the key rule out of this test.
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
    m->tasttab[tast::Count] = 2;
    // 0 and 70 lie on either side of the valid 1 to 61 keys; both are repaired to 1, not to the
    // nearer end of the range.
    key(*m, 1, 0) = 0;
    key(*m, 2, 0) = 70;
    // Two auxiliary rows are switched on although section 1 is run: with contact keyboards outside
    // the proportional mode, the keyboard section also switches these rows off.
    m->funztab[FxProportionalMode][fx::Count] = 1;
    m->funztab[FxPalletOpening][fx::Count] = 1;
    normconfig(*m, 1);
    EXPECT_EQ(key(*m, 1, 0), 1);
    EXPECT_EQ(key(*m, 2, 0), 1);
    EXPECT_EQ(key(*m, 1, 1), 0); // 9999 inside a record becomes 0
    for (int k = 1; k <= 2; ++k)
        for (int w = 4; w <= 6; ++w)
            EXPECT_EQ(key(*m, k, w), kUnset);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::InFirst], kUnset);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Count], 0);

    // The same keyboards in the proportional mode take keyboard 1's 1, 1, 1.
    m = emptyModel();
    // The percentages are left as emptyModel gives them, as in the first part. There they ended
    // unset; with sysmode 2 they must end as usable numbers.
    m->sysmode = 2;
    m->tasttab[tast::Count] = 3;
    normconfig(*m, 1);
    for (int k = 1; k <= 3; ++k)
        for (int w = 4; w <= 6; ++w)
            EXPECT_EQ(key(*m, k, w), 1) << k << " " << w;

    // Proportional keyboards: gaps take keyboard 1's values.
    m = emptyModel();
    m->tasttab[tast::Count] = 2;
    key(*m, 1, 4) = 20;
    key(*m, 1, 5) = 30;
    // 150 is beyond the greatest percentage, 99, and becomes 0 for keyboard 1 itself.
    key(*m, 1, 6) = 150;
    key(*m, 2, 4) = 0;
    key(*m, 2, 5) = 45;
    key(*m, 2, 6) = 0;
    normconfig(*m, 1);
    EXPECT_EQ(key(*m, 1, 6), 0);
    EXPECT_EQ(key(*m, 2, 4), 20);
    EXPECT_EQ(key(*m, 2, 5), 45);
    // Keyboard 2 had no value of its own here and ends with the 0 that keyboard 1 was repaired to,
    // not with the 150 keyboard 1 held before the run.
    EXPECT_EQ(key(*m, 2, 6), 0);
}

TEST(Normconfig, StopOutputsArePacked)
{
    auto m = emptyModel();
    m->regtab[reg::Count] = 5;
    // The path is long enough to be kept; a shorter one would clear table P, whose cell is
    // expected to survive below.
    m->prjset[prj::TranscodingFile] = "/data/other.NUM";
    // With five stops, the entries 5, 0, 5, 300 and 7 count. The 0, the second 5 and the 300 are
    // dropped and the 7 moves up, leaving 5, 7. The two 9s stand beyond the fifth stop and go too.
    const Cell list[] = {5, 0, 5, 300, 7, 9, 9};
    for (int b = 0; b < kMaxBodies; ++b)
        for (int i = 0; i < 7; ++i)
            m->regusc[b][i] = list[i];
    // This cell lies outside the packed list, cells 0 to 254, and must keep its value while the
    // list is closed up.
    m->regusc[0][regusc::StopOutFirst] = 40;
    m->funztab[FxTableP][tablep::pNumber(1)] = 3;
    normconfig(*m, 2);
    for (int b = 0; b < kMaxBodies; ++b) {
        EXPECT_EQ(m->regusc[b][0], 5);
        EXPECT_EQ(m->regusc[b][1], 7);
        // ASSERT ends the test at the first wrong cell, where EXPECT could report hundreds of them
        // for each body.
        for (int i = 2; i <= 254; ++i)
            ASSERT_EQ(m->regusc[b][i], kUnset) << b << " " << i;
    }
    EXPECT_EQ(m->regusc[0][regusc::StopOutFirst], 40);
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(1)], 3);
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "/data/other.NUM");
}

TEST(Normconfig, NoStopsClearsStopOutputsAndTableP)
{
    // No stops, one more than the 255 allowed, and a negative number all have to end in the same
    // state, a count of 0 with the dependent cells unset.
    for (Cell count : {Cell(0), Cell(256), Cell(-4)}) {
        auto m = emptyModel();
        m->regtab[reg::Count] = count;
        m->regtab[reg::ControlKind] = 2;
        // With a path of sufficient length, the clearing of table P can be put down to the stop
        // count alone.
        m->prjset[prj::TranscodingFile] = "/data/other.NUM";
        m->regusc[2][0] = 1;
        m->regusc[2][regusc::StopOutLast] = 12;
        m->funztab[FxTableP][tablep::ExpressionTotal] = 4;
        normconfig(*m, 2);
        EXPECT_EQ(m->regtab[reg::Count], 0);
        EXPECT_EQ(m->regtab[reg::ControlKind], kUnset);
        EXPECT_EQ(m->regusc[2][0], kUnset);
        EXPECT_EQ(m->regusc[2][regusc::StopOutLast], kUnset);
        EXPECT_EQ(m->funztab[FxTableP][tablep::ExpressionTotal], kUnset);
    }
}

TEST(Normconfig, ShortTranscodingPathIsCleared)
{
    auto m = emptyModel();
    m->regtab[reg::Count] = 10;
    // Four characters are one too few. The stop count of 10 is valid, so it is the path that takes
    // the table P cells with it.
    m->prjset[prj::TranscodingFile] = "a.NU";
    m->funztab[FxTableP][tablep::pNumber(1)] = 12;
    m->funztab[FxTableP][tablep::StopCount] = 10;
    normconfig(*m, 2);
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "");
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(1)], kUnset);
    EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], kUnset);
}

TEST(Normconfig, OutputGroups)
{
    auto m = emptyModel();
    // Table 0 has a valid count, so its two groups are repaired field by field. Table 1 has 40
    // groups where 32 are allowed and is blanked as a whole, without touching table 0.
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1) + grprec::Outputs] = 0;
    m->grptab[0][grprecBase(2) + grprec::Outputs] = 200;
    m->grptab[0][grprecBase(2) + grprec::OutFirst] = 9500;
    // Group 3 lies beyond the count of 2, so its leftover value must go.
    m->grptab[0][grprecBase(3)] = 4;
    m->grptab[1][grp::Count] = 40;
    m->grptab[1][grprecBase(1) + grprec::Lines] = 5;
    normconfig(*m, 3);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + grprec::Outputs], 1);
    EXPECT_EQ(m->grptab[0][grprecBase(2) + grprec::Outputs], 1);
    EXPECT_EQ(m->grptab[0][grprecBase(2) + grprec::OutFirst], 0);
    // Groups 3 to 32 fill cells 17 to 256, which is 30 records of 8 cells.
    for (int i = 17; i <= 256; ++i)
        ASSERT_EQ(m->grptab[0][i], kUnset) << i;
    EXPECT_EQ(m->grptab[1][grp::Count], 0);
    EXPECT_EQ(m->grptab[1][grprecBase(1) + grprec::Lines], kUnset);
}

TEST(Normconfig, AuxiliaryRows)
{
    auto m = emptyModel();
    auto &f = m->funztab;
    f[FxFixedCombinations][fx::Count] = 5;                    // too many fixed-combination sets
    // The count of 4 is valid, so the row stays and its cells are judged one by one. A command
    // type of 3 becomes 1. A Tutti of 2 counts as off and takes its count of 6 with it, and
    // without lamps the first lamp number is unset.
    f[FxRipieni][fx::Count] = 4, f[FxRipieni][fx::CmdType] = 3, f[FxRipieni][fx::Lamps] = 0, f[FxRipieni][ripieni::Tutti] = 2, f[FxRipieni][ripieni::TuttiCount] = 6, f[FxRipieni][fx::LampFirst] = 10;
    // Again a valid count, here 20 steps. Having no lamps unsets both the lamp count and the first
    // lamp number, the same goes for the first pedal lamp cell without PdLamps, and a sensing
    // value of 3 falls back to 0.
    f[FxCrescendo][fx::Count] = 20, f[FxCrescendo][crescendo::LampCount] = 0, f[FxCrescendo][crescendo::Sensing] = 3, f[FxCrescendo][crescendo::PdLamps] = 0, f[FxCrescendo][crescendo::PdLampFirst] = 5;
    f[FxCancellers][fx::Count] = 0, f[FxCancellers][cancellers::General] = 1, f[FxCancellers][fx::InFirst] = 30, f[FxCancellers][fx::LampFirst] = 31;
    f[FxRadio][fx::Count] = 1, f[FxRadio][radio::LampSwitch] = 0;
    f[FxMidi][midi::Channels] = 17;
    normconfig(*m, 5);
    EXPECT_EQ(f[FxFixedCombinations][fx::Count], 0);
    EXPECT_EQ(f[FxFixedCombinations][fx::InFirst], kUnset);
    EXPECT_EQ(f[FxRipieni][fx::CmdType], 1);
    EXPECT_EQ(f[FxRipieni][ripieni::Tutti], 0);
    EXPECT_EQ(f[FxRipieni][fx::LampFirst], kUnset);
    EXPECT_EQ(f[FxRipieni][ripieni::TuttiCount], 0);
    EXPECT_EQ(f[FxCrescendo][fx::LampFirst], kUnset);
    EXPECT_EQ(f[FxCrescendo][crescendo::LampCount], kUnset);
    EXPECT_EQ(f[FxCrescendo][crescendo::Sensing], 0);
    EXPECT_EQ(f[FxCrescendo][crescendo::PdLampFirst], kUnset);
    EXPECT_EQ(f[FxCancellers][fx::InFirst], 30); // the general canceller keeps its input
    EXPECT_EQ(f[FxCancellers][fx::LampFirst], kUnset);
    EXPECT_EQ(f[FxCancellers][fx::Lamps], kUnset);
    EXPECT_EQ(f[FxRadio][radio::LampSwitch], 1);
    // The lamp cell was not set by this test; an active radio row gets 1 there in place of the
    // empty model's value.
    EXPECT_EQ(f[FxRadio][fx::Lamps], 1);
    EXPECT_EQ(f[FxMidi][midi::Channels], 0);
}

// The cancellers row: without cancellers and without the general canceller
// the whole row is unset, the general canceller's switch included; with
// cancellers a switch other than 1 means off.
TEST(Normconfig, CancellersRow)
{
    // The want fields are the state after one run. The input is 40 beforehand in all cases, so
    // wantInput shows directly whether the row was kept or emptied.
    struct Case {
        const char *what;
        Cell count, general;
        Cell wantCount, wantGeneral, wantInput;
    } cases[] = {
        {"nothing", 0, 0, 0, kUnset, kUnset},
        {"nothing, switch never set", 0, kUnset, 0, kUnset, kUnset},
        {"too many cancellers", 25, 0, 0, kUnset, kUnset},
        {"general canceller alone", 0, 1, 0, 1, 40},
        {"cancellers, switch 5", 3, 5, 3, 0, 40},
        {"cancellers and general canceller", 3, 1, 3, 1, 40},
    };
    for (const auto &c : cases) {
        auto m = emptyModel();
        auto &row = m->funztab[FxCancellers];
        row[fx::Count] = c.count, row[cancellers::General] = c.general;
        row[fx::InFirst] = 40, row[fx::CmdType] = 1, row[fx::Lamps] = 1;
        normconfig(*m, NormAuxiliary);
        EXPECT_EQ(row[fx::Count], c.wantCount) << c.what;
        EXPECT_EQ(row[cancellers::General], c.wantGeneral) << c.what;
        EXPECT_EQ(row[fx::InFirst], c.wantInput) << c.what;
        // Running it again changes nothing.
        const Funztab once = m->funztab;
        normconfig(*m, NormAuxiliary);
        EXPECT_EQ(m->funztab, once) << c.what;
    }
}

TEST(Normconfig, NoGeneralPistonsLosesTheReversibles)
{
    auto m = emptyModel();
    // Ten stops would allow reversibles, so their loss below comes from the missing general
    // pistons.
    m->regtab[reg::Count] = 10;
    m->prjset[prj::TranscodingFile] = "";
    auto &f = m->funztab;
    f[FxGeneralCombinations][generalcomb::Pistons] = 0;
    f[FxReversibles][fx::Count] = 3;
    f[FxReversibles][reversibles::StopFirst] = 4;
    // Code 0 is needed because the rule crosses rows: the piston count stands in the general
    // combinations row and the cells it empties in the reversibles row.
    normconfig(*m, 0);
    EXPECT_EQ(f[FxReversibles][fx::Count], 0);
    EXPECT_EQ(f[FxReversibles][reversibles::StopFirst], kUnset);
    EXPECT_EQ(f[FxReversibles][reversibles::ParamsLast], kUnset);

    // With pistons the reversibles stay; bad stop numbers become 1.
    m = emptyModel();
    m->regtab[reg::Count] = 10;
    // A second name is needed because assigning m has destroyed the first model, and f still
    // refers to that one's table. f must not be used from here on.
    auto &g = m->funztab;
    g[FxGeneralCombinations][generalcomb::Pistons] = 4;
    g[FxReversibles][fx::Count] = 3;
    // With 10 stops and 3 reversibles, 4 is kept, 0 and 11 lie outside 1 to 10 and become 1, and
    // the fourth number is beyond the count and is unset.
    g[FxReversibles][reversibles::StopFirst] = 4, g[FxReversibles][reversibles::StopFirst + 1] = 0, g[FxReversibles][reversibles::StopFirst + 2] = 11, g[FxReversibles][reversibles::StopFirst + 3] = 5;
    g[FxReversibles][fx::Lamps] = 0, g[FxReversibles][fx::LampFirst] = 8;
    normconfig(*m, 0);
    EXPECT_EQ(g[FxReversibles][fx::Count], 3);
    EXPECT_EQ(g[FxReversibles][reversibles::StopFirst], 4);
    EXPECT_EQ(g[FxReversibles][reversibles::StopFirst + 1], 1);
    EXPECT_EQ(g[FxReversibles][reversibles::StopFirst + 2], 1);
    EXPECT_EQ(g[FxReversibles][reversibles::StopFirst + 3], kUnset);
    EXPECT_EQ(g[FxReversibles][fx::CmdType], 1);
    EXPECT_EQ(g[FxReversibles][fx::LampFirst], kUnset);
}

TEST(Normconfig, AdjustableCombinations)
{
    auto m = emptyModel();
    // The control kind decides what an impossible magnet time turns into: 0 for this kind, unset
    // for the push buttons further down.
    m->regtab[reg::ControlKind] = 1;
    auto &f = m->funztab;
    // Eight pistons are valid and keep the row alive. The other four values are each refused: 0
    // levels becomes 1, while 5 for the advance, 60 passwords and a magnet time of 20 become 0,
    // the last two being over their limits of 50 and 10.
    f[FxGeneralCombinations][generalcomb::Pistons] = 8, f[FxGeneralCombinations][generalcomb::Levels] = 0, f[FxGeneralCombinations][generalcomb::AdvanceByLines] = 5, f[FxGeneralCombinations][generalcomb::Passwords] = 60, f[FxGeneralCombinations][generalcomb::MagnetTime] = 20;
    // Two groups mean two headers: 0x0103, which is more than one byte holds, and 5 are kept, and
    // the third header, 7, is cleared. Twenty own levels exceed 16 and become 0.
    f[FxParticularCombinations][particularcomb::Groups] = 2, f[FxParticularCombinations][particularcomb::PistonsPerGroup] = 4, f[FxParticularCombinations][particularcomb::HeaderFirst] = 0x0103, f[FxParticularCombinations][particularcomb::HeaderFirst + 1] = 5, f[FxParticularCombinations][particularcomb::HeaderFirst + 2] = 7, f[FxParticularCombinations][particularcomb::OwnLevels] = 20, f[FxParticularCombinations][particularcomb::Selector] = 4;
    normconfig(*m, 6);
    EXPECT_EQ(f[FxGeneralCombinations][generalcomb::Levels], 1);
    EXPECT_EQ(f[FxGeneralCombinations][generalcomb::AdvanceByLines], 0);
    EXPECT_EQ(f[FxGeneralCombinations][generalcomb::Passwords], 0);
    EXPECT_EQ(f[FxGeneralCombinations][generalcomb::MagnetTime], 0);
    EXPECT_EQ(f[FxParticularCombinations][particularcomb::HeaderFirst], 0x0103);
    EXPECT_EQ(f[FxParticularCombinations][particularcomb::HeaderFirst + 1], 5);
    EXPECT_EQ(f[FxParticularCombinations][particularcomb::HeaderFirst + 2], 0);
    EXPECT_EQ(f[FxParticularCombinations][particularcomb::OwnLevels], 0);
    EXPECT_EQ(f[FxParticularCombinations][particularcomb::Selector], kUnset);

    // Push buttons: an impossible magnet time is not set at all.
    m->regtab[reg::ControlKind] = 0;
    // The first run has already put 0 here, so a new bad value is needed. -9 lies below the
    // shortest permitted time, -4.
    f[FxGeneralCombinations][generalcomb::MagnetTime] = -9;
    normconfig(*m, 6);
    EXPECT_EQ(f[FxGeneralCombinations][generalcomb::MagnetTime], kUnset);
}

TEST(Normconfig, Expressions)
{
    auto m = emptyModel();
    auto &f = m->funztab;
    f[FxExpressions][expressions::OnOff] = 0;
    f[FxExpressions][expressions::OrgOutFirst] = 100, f[FxExpressions][expressions::OrgOutLast] = 104, f[FxExpressions][expressions::SpecialCount] = 2;
    normconfig(*m, 8);
    EXPECT_EQ(f[FxExpressions][expressions::OnOff], 0);
    for (int p = fx::InFirst; p <= expressions::OrgOutLast; ++p)
        EXPECT_EQ(f[FxExpressions][p], kUnset);
    // An unused slider has 0 in its cells except for the coding, which is unset; the three coding
    // cells are therefore picked out by their positions.
    for (int p = expressions::SlidersFirst; p <= expressions::SlidersLast; ++p) {
        const bool coding = p == expressions::coding(0) || p == expressions::coding(1) || p == expressions::coding(2);
        EXPECT_EQ(f[FxExpressions][p], coding ? kUnset : 0) << p;
    }
    EXPECT_EQ(f[FxExpressions][expressions::SpecialCount], 2);

    m = emptyModel();
    // In this mode an on/off count of 0 is raised to 1 for the learning input, and the output
    // range 100 to 104 is kept, which the first part saw unset.
    m->sysmode = 2;
    auto &g = m->funztab;
    g[FxExpressions][expressions::OnOff] = 0, g[FxExpressions][expressions::OrgOutFirst] = 100, g[FxExpressions][expressions::OrgOutLast] = 104, g[FxExpressions][expressions::SignalFirst] = 3;
    normconfig(*m, 8);
    EXPECT_EQ(g[FxExpressions][expressions::OnOff], 1);
    EXPECT_EQ(g[FxExpressions][fx::InFirst], kUnset);
    EXPECT_EQ(g[FxExpressions][expressions::OrgOutFirst], 100);
    EXPECT_EQ(g[FxExpressions][expressions::OrgOutLast], 104);
    EXPECT_EQ(g[FxExpressions][expressions::SignalFirst], 3);

    // Slider outputs count towards the 64 outputs.
    m = emptyModel();
    auto &h = m->funztab;
    // Four on/off inputs and eight slider outputs make 12 of 64, so the row stays. Within it a
    // coding of 5 becomes 1 and a signalling value of 40, over the limit of 32, becomes 0.
    h[FxExpressions][expressions::OnOff] = 4, h[FxExpressions][expressions::steps(0)] = 10, h[FxExpressions][expressions::outputs(0)] = 8, h[FxExpressions][expressions::coding(0)] = 5, h[FxExpressions][expressions::signalling(0)] = 40;
    normconfig(*m, 8);
    EXPECT_EQ(h[FxExpressions][expressions::OnOff], 4);
    EXPECT_EQ(h[FxExpressions][expressions::coding(0)], 1);
    EXPECT_EQ(h[FxExpressions][expressions::signalling(0)], 0);
    // 4 + 61 = 65 is one over the total, and the row is emptied rather than the slider's outputs
    // cut to fit.
    h[FxExpressions][expressions::outputs(0)] = 61;
    normconfig(*m, 8);
    EXPECT_EQ(h[FxExpressions][expressions::OnOff], 0);
    EXPECT_EQ(h[FxExpressions][expressions::outputs(0)], 0);

    // Too many outputs in the proportional mode: the row is emptied but keeps
    // the learning input, as the next run would give it anyway.
    m->sysmode = 2;
    // 1 + 64 = 65, again one too many. The inputs set to 5 show that the row really is emptied,
    // although the on/off count reads 1 before and after.
    h[FxExpressions][expressions::OnOff] = 1, h[FxExpressions][fx::InFirst] = 5, h[FxExpressions][fx::InLast] = 5, h[FxExpressions][expressions::steps(0)] = 10, h[FxExpressions][expressions::outputs(0)] = 64;
    normconfig(*m, 8);
    EXPECT_EQ(h[FxExpressions][expressions::OnOff], 1);
    EXPECT_EQ(h[FxExpressions][fx::InFirst], kUnset);
    EXPECT_EQ(h[FxExpressions][expressions::outputs(0)], 0);
    EXPECT_EQ(h[FxExpressions][expressions::coding(0)], kUnset);
}

TEST(Normconfig, MemorySelectorRowNeedsTheServiceMode)
{
    struct Case {
        const char *code;
        Cell selectors;
        bool kept;
    };
    // The row is kept when two things hold together: the code matches exactly, upper and lower
    // case included, and the number of selectors is from 1 to 32.
    const Case cases[] = {{"KTRB", 4, true}, {"ktrb", 4, false}, {"0", 4, false}, {"KTRB", 0, false},
                          {"KTRB", 33, false}};
    for (const Case &c : cases) {
        auto m = emptyModel();
        m->cfgset[6] = c.code;
        m->funztab[FxMemorySelectors][memsel::Selectors] = c.selectors;
        // This second cell shows whether the rest of the row goes with the count or stays with it.
        m->funztab[FxMemorySelectors][memsel::Memorise] = 1;
        normconfig(*m, 9);
        EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Selectors], c.kept ? c.selectors : 0) << c.code;
        EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Memorise], c.kept ? 1 : kUnset) << c.code;
    }
}

TEST(Normconfig, RowFourteenEmptiedWithoutTheServiceCode)
{
    auto m = emptyModel();
    m->cfgset[6] = "0";
    // Three selectors would be valid, so the row is lost through the code alone.
    m->funztab[FxMemorySelectors][memsel::Selectors] = 3;
    m->funztab[FxMemorySelectors][memsel::firstPosition(1)] = 2;
    // The run over everything has to apply the same rule as section 9 by itself.
    normconfig(*m, 0);
    EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Selectors], 0);
    for (int p = 1; p <= 299; ++p)
        ASSERT_EQ(m->funztab[FxMemorySelectors][p], kUnset) << p;
}

TEST(Normconfig, RowSevenEmptiedWithoutGeneralPistons)
{
    auto m = emptyModel();
    // Twenty stops make the stop numbers 3 and 4 valid, which leaves the missing pistons as the
    // cause for emptying the row.
    m->regtab[reg::Count] = 20;
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 0;
    m->funztab[FxReversibles][fx::Count] = 2;
    m->funztab[FxReversibles][reversibles::StopFirst] = 3;
    m->funztab[FxReversibles][reversibles::StopFirst + 1] = 4;
    normconfig(*m, 0);
    EXPECT_EQ(m->funztab[FxReversibles][fx::Count], 0);
    for (int p = fx::InFirst; p <= reversibles::ParamsLast; ++p)
        EXPECT_EQ(m->funztab[FxReversibles][p], kUnset) << p;
}

TEST(Normconfig, NegativeCountsBehaveAsZero)
{
    auto m = emptyModel();
    // A negative count must not merely be replaced by 0; the records behind it have to be blanked
    // too, as the checks on keyboard 1 and on group 1 show.
    m->tasttab[tast::Count] = -3;
    m->grptab[1][grp::Count] = -1;
    m->funztab[FxFixedCombinations][fx::Count] = -2;
    m->funztab[FxCancellers][fx::Count] = -5;
    m->funztab[FxReversibles][fx::Count] = -1;
    m->funztab[FxExpressions][expressions::OnOff] = -7;
    normconfig(*m, 0);
    EXPECT_EQ(m->tasttab[tast::Count], 0);
    EXPECT_EQ(m->tasttab[tastrecBase(1) + tastrec::Keys], kUnset);
    EXPECT_EQ(m->grptab[1][grp::Count], 0);
    EXPECT_EQ(m->grptab[1][grprecBase(1) + grprec::Lines], kUnset);
    EXPECT_EQ(m->funztab[FxFixedCombinations][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxCancellers][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxReversibles][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxExpressions][expressions::OnOff], 0);
}

// Normalising a normalised model changes nothing, whatever it held before.
TEST(Normconfig, RunningTwiceEqualsRunningOnce)
{
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back with the same numbers. Adding, removing or moving a call of rng or pick changes the
    // models of the rounds that follow.
    std::mt19937 rng(20240611);
    // Many of these are pairs of a limit and the value one past it, such as 8 and 9, 32 and 33,
    // 255 and 256, or -4 and -5. The last two are the ends of the 16-bit range.
    const Cell interesting[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 24, 25, 32, 33, 50, 51, 61, 62, 64, 65,
                                99, 100, 127, 128, 255, 256, 300, 1023, 1024, 8999, 9000, 9001, 9999, -1, -4, -5,
                                -32768, 32767};
    auto pick = [&]() -> Cell {
        // About one pick in three is an arbitrary number cut down to a Cell; the others come from
        // the list, since random numbers alone would seldom fall on a limit.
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
            m->regtab[reg::Count] = static_cast<Cell>(rng() % 20);
        // The remainder gives 0 to 8, the whole valid range of the keyboard count; the same is
        // done below for 0 to 16 general pistons.
        if (rng() % 2)
            m->tasttab[tast::Count] = static_cast<Cell>(rng() % 9);
        if (rng() % 2)
            m->funztab[FxGeneralCombinations][generalcomb::Pistons] = static_cast<Cell>(rng() % 17);
        // The remainder, 0 to 3, is converted to int before 1 is taken off, so that 0 gives -1
        // instead of wrapping round as an unsigned number. The results run from -1 to 2, with 2
        // the proportional mode.
        m->sysmode = static_cast<int>(rng() % 4) - 1;
        // The three paths stand for none, one a character too short, and one that is kept, so
        // table P is both cleared and repaired in the course of the rounds.
        m->prjset[prj::TranscodingFile] = paths[rng() % 3];
        m->cfgset[6] = codes[rng() % 4];

        normconfig(*m, 0);
        // The copy is taken after the first run, as that run may change anything; it is the second
        // one that must leave the tables alone.
        auto once = std::make_unique<Model>(*m);
        normconfig(*m, 0);
        ASSERT_EQ(difference(*m, *once), "") << "round " << round;
    }
}

namespace {

Cell &F(Model &m, FunzRow f, int p) { return m.funztab[f][p]; }

// One limit of the normaliser: with `prepare` the rule applies to `cell`;
// the value at the limit stays, the value one past it is repaired. A limit
// moved by one in either direction fails one of the two runs.
struct Limit {
    // The rule is also the source of the test's name, so it needs letters or digits that differ
    // from those of the other rows.
    const char *rule;
    int section;
    void (*prepare)(Model &);
    // Returning a reference lets the test set the cell and, after the run, read the result in the
    // same place.
    Cell &(*cell)(Model &);
    Cell atLimit, pastLimit, repaired;
};

// googletest finds this by the type of its argument and uses it to print the parameter, so a
// failure shows the rule and not the bytes of the struct.
void PrintTo(const Limit &l, std::ostream *os) { *os << l.rule; }

void noPreparation(Model &) {}
// The key count belongs to keyboard 1's record, and records beyond the keyboard count are blanked,
// so there has to be one keyboard.
void oneKeyboard(Model &m) { m.tasttab[tast::Count] = 1; }
// Keyboard 1's percentages make the keyboards proportional; keyboard 2
// takes them over where its own are unusable.
void proportionalKeyboards(Model &m)
{
    m.tasttab[tast::Count] = 2;
    // This 50 is the repaired value expected in the "down percentage" row: keyboard 2 keeps 99,
    // but its 100 is unusable and gives way to keyboard 1's 50.
    key(m, 1, tastrec::PropDown) = 50;
    key(m, 1, tastrec::PropUp) = 50;
}
void oneGroup(Model &m) { m.grptab[0][grp::Count] = 1; }
// Besides allowing reversibles at all, this sets the highest stop number they may name: 20 is kept
// and 21 becomes 1.
void twentyStops(Model &m) { m.regtab[reg::Count] = 20; }
void generalPistons(Model &m)
{
    F(m, FxGeneralCombinations, generalcomb::Pistons) = 1;
    m.regtab[reg::ControlKind] = 1; // tilting tablets: a repaired magnet time is 0
}
void particularPistons(Model &m)
{
    generalPistons(m);
    F(m, FxParticularCombinations, particularcomb::Groups) = 1;
    F(m, FxParticularCombinations, particularcomb::PistonsPerGroup) = 1;
}
void oneReversible(Model &m)
{
    // The stop count comes first in the rule as well: a reversible's stop number is judged against
    // it.
    twentyStops(m);
    F(m, FxReversibles, fx::Count) = 1;
}
void oneSlider(Model &m)
{
    // One input and one output make a total of 2, far below 64, so the rows for steps and
    // signalling are decided by their own cell and not by the total.
    F(m, FxExpressions, expressions::OnOff) = 1;
    F(m, FxExpressions, expressions::steps(0)) = 1;
    F(m, FxExpressions, expressions::outputs(0)) = 1;
    F(m, FxExpressions, expressions::signalling(0)) = 0;
}
// The code is taken from the model itself, so these rows stay valid if its value changes.
void serviceMode(Model &m) { m.cfgset[6] = m.serviceCode; }

// The lambdas capture nothing, which lets them convert to the function pointer in Limit. Their "->
// Cell &" is needed too, as a deduced return type would be a copy. The repaired value is mostly 0,
// but 1 for keys, group outputs and reversible stops. The magnet time has two rows because it is
// limited at both ends.
const Limit kNormaliserLimits[] = {
    {"keyboards", 1, noPreparation, [](Model &m) -> Cell & { return m.tasttab[tast::Count]; }, 8, 9, 0},
    {"keys", 1, oneKeyboard, [](Model &m) -> Cell & { return key(m, 1, tastrec::Keys); }, 61, 62, 1},
    {"down percentage", 1, proportionalKeyboards, [](Model &m) -> Cell & { return key(m, 2, tastrec::PropDown); }, 99, 100, 50},
    {"stops", 2, noPreparation, [](Model &m) -> Cell & { return m.regtab[reg::Count]; }, 255, 256, 0},
    {"groups", 3, noPreparation, [](Model &m) -> Cell & { return m.grptab[0][grp::Count]; }, 32, 33, 0},
    {"group outputs", 3, oneGroup, [](Model &m) -> Cell & { return m.grptab[0][grprecBase(1) + grprec::Outputs]; }, 127, 128, 1},
    {"fixed combinations", 5, noPreparation, [](Model &m) -> Cell & { return F(m, FxFixedCombinations, fx::Count); }, 4, 5, 0},
    {"ripieni", 5, noPreparation, [](Model &m) -> Cell & { return F(m, FxRipieni, fx::Count); }, 16, 17, 0},
    {"crescendo steps", 5, noPreparation, [](Model &m) -> Cell & { return F(m, FxCrescendo, fx::Count); }, 99, 100, 0},
    {"cancellers", 5, noPreparation, [](Model &m) -> Cell & { return F(m, FxCancellers, fx::Count); }, 24, 25, 0},
    {"MIDI channels", 5, noPreparation, [](Model &m) -> Cell & { return F(m, FxMidi, midi::Channels); }, 16, 17, 0},
    {"general pistons", 6, noPreparation, [](Model &m) -> Cell & { return F(m, FxGeneralCombinations, generalcomb::Pistons); }, 16, 17, 0},
    {"password count", 6, generalPistons, [](Model &m) -> Cell & { return F(m, FxGeneralCombinations, generalcomb::Passwords); }, 50, 51, 0},
    {"magnet time, longest", 6, generalPistons, [](Model &m) -> Cell & { return F(m, FxGeneralCombinations, generalcomb::MagnetTime); }, 10, 11, 0},
    {"magnet time, shortest", 6, generalPistons, [](Model &m) -> Cell & { return F(m, FxGeneralCombinations, generalcomb::MagnetTime); }, -4, -5, 0},
    {"particular groups", 6, particularPistons, [](Model &m) -> Cell & { return F(m, FxParticularCombinations, particularcomb::Groups); }, 8, 9, 0},
    {"pistons per group", 6, particularPistons, [](Model &m) -> Cell & { return F(m, FxParticularCombinations, particularcomb::PistonsPerGroup); }, 8, 9, 0},
    {"own levels", 6, particularPistons, [](Model &m) -> Cell & { return F(m, FxParticularCombinations, particularcomb::OwnLevels); }, 16, 17, 0},
    {"reversibles", 7, twentyStops, [](Model &m) -> Cell & { return F(m, FxReversibles, fx::Count); }, 16, 17, 0},
    {"reversible stop", 7, oneReversible, [](Model &m) -> Cell & { return F(m, FxReversibles, reversibles::stop(1)); }, 20, 21, 1},
    {"expression inputs", 8, noPreparation, [](Model &m) -> Cell & { return F(m, FxExpressions, expressions::OnOff); }, 64, 65, 0},
    // With one on/off input the slider's outputs bring the total to 64, or 65.
    {"expression total", 8, oneSlider, [](Model &m) -> Cell & { return F(m, FxExpressions, expressions::outputs(0)); }, 63, 64, 0},
    {"slider steps", 8, oneSlider, [](Model &m) -> Cell & { return F(m, FxExpressions, expressions::steps(0)); }, 127, 128, 0},
    {"signalling", 8, oneSlider, [](Model &m) -> Cell & { return F(m, FxExpressions, expressions::signalling(0)); }, 32, 33, 0},
    {"memory selectors", 9, serviceMode, [](Model &m) -> Cell & { return F(m, FxMemorySelectors, memsel::Selectors); }, 32, 33, 0},
};

// The fixture has no state of its own and just hands the test its Limit.
class NormaliserLimit : public ::testing::TestWithParam<Limit> {};

} // namespace

TEST_P(NormaliserLimit, ValueAtTheLimitStaysOnePastIsRepaired)
{
    const Limit &l = GetParam();
    for (bool past : {false, true}) {
        // Each pass gets a new model, so repairs from the first cannot influence the second.
        auto m = emptyModel();
        // The preparation has to come before the cell is set, because it may write the same cell:
        // particularPistons puts 1 into the group count that the "particular groups" row then sets
        // to 8 or 9.
        l.prepare(*m);
        l.cell(*m) = past ? l.pastLimit : l.atLimit;
        normconfig(*m, l.section);
        EXPECT_EQ(l.cell(*m), past ? l.repaired : l.atLimit) << (past ? "one past the limit" : "at the limit");
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, NormaliserLimit, ::testing::ValuesIn(kNormaliserLimits),
                         [](const auto &info) {
                             // googletest does not accept spaces or punctuation in a test name, so
                             // they are left out: "magnet time, longest" becomes
                             // "magnettimelongest".
                             std::string name;
                             for (const char *c = info.param.rule; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(Normconfig, TranscodingPathOfFiveCharactersStays)
{
    // Five and four characters, the two sides of the limit. The stop count in table P follows the
    // path: it stays 10 with the first and is unset with the second.
    for (const char *path : {"a.NUM", "a.NU"}) {
        auto m = emptyModel();
        m->regtab[reg::Count] = 10;
        m->prjset[prj::TranscodingFile] = path;
        m->funztab[FxTableP][tablep::StopCount] = 10;
        normconfig(*m, 2);
        const bool kept = std::string(path).size() >= 5;
        EXPECT_EQ(m->prjset[prj::TranscodingFile], kept ? path : "") << path;
        EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], kept ? 10 : kUnset) << path;
    }
}

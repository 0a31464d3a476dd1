#pragma once
// A small installation that uses every block of the control unit's image: a
// console and two organ bodies, twelve stops, three keyboards, reserves in
// the stop outputs, a proportional output group, adjustable combinations
// with two particular piston groups, a crescendo, two memory selectors and
// an edited table P. Every value is written here by hand, so the expected
// bytes of the image can be worked out from this file alone.

#include "model/cells.h"
#include "model/model.h"
#include "model/project.h"

#include <memory>
#include <string>

namespace marlune::testing {

// Row positions (from 1) of the separators of a used table P row.
inline constexpr int kTablePSeparators[] = {12, 18, 24, 30, 47, 50, 58, 67, 76};

// A used table P row: label "R<n>" padded to six, then the 69 cells with a
// separator (byte 179) put back in front of each group.
inline std::string tablePRow(int stop, const std::string &cells)
{
    std::string row = "R" + std::to_string(stop);
    row.resize(6, ' ');
    std::size_t c = 0;
    for (int pos = 7; pos <= 84; ++pos) {
        bool separator = false;
        for (int s : kTablePSeparators)
            separator = separator || s == pos;
        row += separator ? '\xb3' : (c < cells.size() ? cells[c++] : '.');
    }
    return row;
}

// The row of a stop beyond the stop count: label and 82 dots.
inline std::string unusedTablePRow(int stop)
{
    std::string row = "R" + std::to_string(stop);
    row.resize(6, ' ');
    return row + std::string(82, '.');
}

inline void setLine(Ctutab &t, int slot, std::initializer_list<int> words)
{
    int i = lineBase(slot);
    for (int w : words)
        t[i++] = static_cast<Cell>(w);
}

inline std::unique_ptr<Model> imageModel()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->ncons = 1;
    m->ncorg = 2;
    m->sysmode = 1;

    auto &r = m->regtab;
    r[reg::Count] = 12;
    r[reg::InFirst] = 100, r[reg::InLast] = 111;
    r[reg::OrgOutFirst] = 300, r[reg::OrgOutLast] = 309;
    r[reg::ControlKind] = 1;
    r[reg::ConsOutputs] = 1, r[reg::ConsOutFirst] = 200, r[reg::ConsOutLast] = 211;
    r[reg::UnisonFirst] = 5;

    auto &t = m->tasttab;
    t[tast::Count] = 3;
    const int keys[] = {61, 56, 30}, first[] = {1, 62, 118};
    for (int k = 1; k <= 3; ++k) {
        const int b = tastrecBase(k);
        t[b + tastrec::Keys] = static_cast<Cell>(keys[k - 1]);
        t[b + tastrec::InFirst] = static_cast<Cell>(first[k - 1]);
        t[b + tastrec::InLast] = static_cast<Cell>(first[k - 1] + keys[k - 1] - 1);
        t[b + tastrec::ParallelGroup] = 0;
    }
    t[tast::XchgCount] = 1, t[tast::XchgInFirst] = 150, t[tast::XchgInLast] = 150;
    t[tast::XchgSwitch] = 0, t[tast::XchgLamps] = 0;
    t[tast::xchgPair(0, 0)] = 1, t[tast::xchgPair(0, 1)] = 2;

    // Organ body 1: three groups, the third proportional, and a reserve
    // between the stop outputs (stop 11 and 12 have none here).
    auto &g0 = m->grptab[0];
    g0[grp::Count] = 3;
    const int lines0[] = {3, 2, 1}, outs0[] = {61, 56, 8}, from0[] = {1, 62, 118};
    for (int g = 1; g <= 3; ++g) {
        const int b = grprecBase(g);
        g0[b + grprec::Lines] = static_cast<Cell>(lines0[g - 1]);
        g0[b + grprec::Outputs] = static_cast<Cell>(outs0[g - 1]);
        g0[b + grprec::OutFirst] = static_cast<Cell>(from0[g - 1]);
        g0[b + grprec::OutLast] = static_cast<Cell>(from0[g - 1] + outs0[g - 1] - 1);
        g0[b + grprec::StripStops] = 0;
        g0[b + grprec::Proportional] = g == 3 ? 1 : 0;
    }
    for (int s = 0; s < 10; ++s)
        m->regusc[0][s] = static_cast<Cell>(s + 1);
    m->regusc[0][regusc::StopOutFirst] = 300, m->regusc[0][regusc::StopOutLast] = 309;
    m->regusc[0][regusc::ExprOutFirst] = 320, m->regusc[0][regusc::ExprOutLast] = 327;

    // Group 1: a line, a second one on keyboard 2 with six stops and a
    // selector, then a line equal to the first in keyboard, keys and output.
    auto &c0 = m->ctutab[0];
    setLine(c0, 1, {1, 1, 61, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(c0, 2, {2, 1, 56, 1, 1, 2, 3, 4, 5, 6, 10, 0, 0, 0});
    setLine(c0, 3, {1, 1, 61, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(c0, 4, {2, 1, 56, 1, 7, 0, 0, 0, 0, 0, 9, 0, 0, 0});
    setLine(c0, 5, {3, 1, 30, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(c0, 6, {1, 1, 8, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    // Organ body 2: one group of two lines, stops 3, 4, 11, 12.
    auto &g1 = m->grptab[1];
    g1[grp::Count] = 1;
    g1[grprecBase(1) + grprec::Lines] = 2;
    g1[grprecBase(1) + grprec::Outputs] = 4;
    g1[grprecBase(1) + grprec::OutFirst] = 500, g1[grprecBase(1) + grprec::OutLast] = 503;
    g1[grprecBase(1) + grprec::StripStops] = 0, g1[grprecBase(1) + grprec::Proportional] = 0;
    const int stops1[] = {3, 4, 11, 12};
    for (int s = 0; s < 4; ++s)
        m->regusc[1][s] = static_cast<Cell>(stops1[s]);
    m->regusc[1][regusc::StopOutFirst] = 400, m->regusc[1][regusc::StopOutLast] = 403;
    setLine(m->ctutab[1], 1, {3, 1, 30, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setLine(m->ctutab[1], 2, {1, 1, 61, 2, 12, 4, 0, 0, 0, 0, 0, 0, 0, 0});

    auto &F = m->funztab;
    auto row = [&](int f, int first, std::initializer_list<int> values) {
        int p = first;
        for (int v : values)
            F[f][p++] = static_cast<Cell>(v);
    };
    row(FxFixedCombinations, 0, {1, 160, 164, 220, 224, 0, 1});
    row(FxRipieni, 0, {2, 165, 166, 225, 226, 0, 1, 1, 2});
    row(FxCrescendo, 0, {20, 167, 168, 9999, 9999, 1, 20});
    row(FxCrescendo, 10, {1, 169, 169, 227, 227, 0, 1});
    row(FxAutoPedal, 0, {1, 170, 170, 228, 228, 1, 1});
    row(FxCancellers, 0, {3, 171, 173, 229, 231, 0, 1, 1});
    row(FxGeneralCombinations, 0, {10, 4, 180, 183, 184, 187, 232, 239, 240, 251, -4, 1, 0, 0});
    row(FxParticularCombinations, 0, {2, 3, 190, 195, 196, 197, 252, 257});
    row(FxParticularCombinations, 10, {0, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999});
    // Group 1: stops 1..6 (lowest 1, six stops); group 2: stops 7..11.
    F[FxParticularCombinations][particularcomb::HeaderFirst] = (1 << 8) | 6;
    F[FxParticularCombinations][particularcomb::HeaderFirst + 1] = (7 << 8) | 5;
    for (int h = 2; h < 8; ++h)
        F[FxParticularCombinations][particularcomb::HeaderFirst + h] = 0;
    for (int s = 0; s < 11; ++s)
        F[FxParticularCombinations][particularcomb::StopsFirst + s] = static_cast<Cell>(s + 1);
    row(FxReversibles, 0, {2, 200, 201, 260, 261, 1, 1});
    row(FxReversibles, reversibles::StopFirst, {3, 8});
    row(FxTransposer, 0, {1, 202, 203, 9999, 9999, 0, 0});
    row(FxExpressions, 0, {2, 204, 205});
    row(FxExpressions, 5, {8, 4, 1, 3, 0, 0, 9999, 0, 4, 2, 0, 2, 40});
    row(FxExpressions, expressions::SpecialCount, {1, 206, 206, 9999, 9999, 0, 0, 0});
    row(FxExpressions, expressions::SpecialWordsFirst, {1, 2, 3, 4});
    for (int s = 0; s < 12; ++s)
        F[FxTableP][tablep::pNumber(s + 1)] = static_cast<Cell>(101 + s);
    F[FxTableP][tablep::StopCount] = 12, F[FxTableP][tablep::ExpressionTotal] = 2;
    row(FxRadio, 0, {1, 210, 211, 9999, 9999, 1, 1});
    row(FxProportionalMode, 0, {1, 212, 212, 9999, 9999, 1, 0});
    row(FxPalletOpening, 0, {1, 213, 213, 9999, 9999, 0, 0});
    // Two selectors: inputs 214..217 and lamps 262..265, the last of each
    // being the memorise command's, a switch. The per-selector cells are
    // what the derivation before a transmission leaves.
    row(FxMemorySelectors, 0, {2, 214, 217, 262, 265, 0, 0, 1});
    for (int j = memsel::DerivedFirst; j <= memsel::DerivedLast; ++j)
        F[FxMemorySelectors][j] = 0;
    F[FxMemorySelectors][memsel::firstPosition(1)] = 1, F[FxMemorySelectors][memsel::firstPosition(2)] = 1;
    F[FxMemorySelectors][memsel::highestPosition(1)] = 1, F[FxMemorySelectors][memsel::highestPosition(2)] = 2;
    row(FxMidi, 0, {6, 1, 6, 9999, 9999, 0, 0});

    // Table P: stop 1 with set cells in every group, a crescendo step on
    // stops 1 and 3, an "A" step on 2, and cells that are blank or odd.
    const std::string dots20(20, '.'), dots16(16, '.'), dots7(7, '.'), dots24(24, '.');
    m->tabprows.fill("");
    m->tabprows[0] = tablePRow(1, "EA..E..............." "AE.............." "05" "E......" "A......................E");
    m->tabprows[1] = tablePRow(2, std::string(36, ' ') + "A3" + std::string(31, ' '));
    m->tabprows[2] = tablePRow(3, dots20 + "............EEEE" + "12" + dots7 + dots24);
    m->tabprows[3] = tablePRow(4, dots20 + dots16 + " A" + dots7 + dots24);
    m->tabprows[4] = tablePRow(5, dots20 + dots16 + "A0" + dots7 + dots24);
    for (int s = 6; s <= 12; ++s)
        m->tabprows[s - 1] = tablePRow(s, dots20 + dots16 + ".." + dots7 + dots24);
    for (int s = 13; s <= 255; ++s)
        m->tabprows[s - 1] = unusedTablePRow(s);
    return m;
}

} // namespace marlune::testing

#pragma once
// Installations for address tests and benchmarks: the kind texts of the
// profile tests in place of a language file, and the largest installation
// the tables can describe.

#include "model/model.h"
#include "model/cells.h"
#include "model/project.h"
#include "profilemodel.h"

#include <cstdio>
#include <string>

namespace marlune::testing {

inline std::string reserveEntry(int n) { return "Reserve " + std::to_string(n); }

// Kind texts, markers and the service mode, as a loaded language would give.
inline void loadKindTexts(Model &m, bool serviceMode = true)
{
    for (int k = 1; k <= 24; ++k) {
        m.ling.lingtext[kindKey("INPOR", k)] = inputKind(k);
        m.ling.lingtext[kindKey("OUTOR", k)] = outputKind(k);
    }
    m.ling.lingtext["PNTADD"] = "> ";
    m.ling.lingtext["AGGTOGS"] = "Combination stops";
    m.cfgset[6] = serviceMode ? m.serviceCode : "0";
}

// Every count at its largest: eight contact keyboards of 61 keys, 255 stops
// with tilting tablets and console stop outputs, every function used, five
// organ bodies of 32 groups (every fourth proportional) with every stop
// sounding in each, and both orders full with reserves between the kinds.
inline void largestInstallation(Model &m)
{
    initproject(m, ProjectReset::Everything);
    loadKindTexts(m);
    m.ncons = 1;
    m.ncorg = 5;
    m.sysmode = 1;

    auto &t = m.tasttab;
    t[tast::Count] = 8;
    for (int k = 1; k <= 8; ++k) {
        const int b = tastrecBase(k);
        t[b] = 61;
        t[b + tastrec::ParallelGroup] = 0;
        t[b + tastrec::PropDown] = t[b + tastrec::PropUp] = t[b + tastrec::PropOffset] = kUnset;
    }
    t[tast::XchgCount] = 8;
    t[tast::XchgSwitch] = 0;
    t[tast::XchgLamps] = 1;

    auto &r = m.regtab;
    r[reg::Count] = 255;
    r[reg::ControlKind] = 1;
    r[reg::ConsOutputs] = 1;

    auto &F = m.funztab;
    F[FxFixedCombinations][fx::Count] = 4, F[FxFixedCombinations][fx::Lamps] = 1;
    F[FxRipieni][fx::Count] = 16, F[FxRipieni][fx::Lamps] = 1;
    F[FxCrescendo][fx::Count] = 99, F[FxCrescendo][crescendo::Sensing] = 0, F[FxCrescendo][crescendo::LampCount] = 99, F[FxCrescendo][crescendo::PedalDisable] = 1, F[FxCrescendo][crescendo::PdLamps] = 1;
    F[FxAutoPedal][fx::Count] = 1, F[FxAutoPedal][fx::Lamps] = 1;
    F[FxCancellers][fx::Count] = 24, F[FxCancellers][fx::Lamps] = 1, F[FxCancellers][cancellers::General] = 1;
    F[FxGeneralCombinations][generalcomb::Pistons] = 16;
    F[FxParticularCombinations][particularcomb::Groups] = 8, F[FxParticularCombinations][particularcomb::PistonsPerGroup] = 8, F[FxParticularCombinations][particularcomb::OwnLevels] = 16, F[FxParticularCombinations][particularcomb::Lamps] = 1;
    F[FxReversibles][fx::Count] = 16, F[FxReversibles][fx::Lamps] = 1;
    F[FxTransposer][fx::Count] = 1, F[FxTransposer][fx::Lamps] = 1;
    F[FxExpressions][expressions::OnOff] = 16, F[FxExpressions][expressions::outputs(0)] = 16, F[FxExpressions][expressions::outputs(1)] = 16, F[FxExpressions][expressions::outputs(2)] = 16;
    F[FxExpressions][expressions::signalling(0)] = 32, F[FxExpressions][expressions::signalling(1)] = 32, F[FxExpressions][expressions::signalling(2)] = 32, F[FxExpressions][expressions::SpecialCount] = 6, F[FxExpressions][expressions::SpecialLamps] = 1;
    F[FxRadio][fx::Count] = 1, F[FxRadio][radio::LampSwitch] = 1;
    F[FxProportionalMode][fx::Count] = 1, F[FxProportionalMode][fx::Lamps] = 1;
    F[FxPalletOpening][fx::Count] = 1;
    F[FxMemorySelectors][memsel::Selectors] = 32;
    F[FxMidi][midi::Channels] = 16, F[FxMidi][fx::Lamps] = 1;

    for (int b = 0; b < kMaxBodies; ++b) {
        auto &g = m.grptab[b];
        g[grp::Count] = kMaxGroups;
        for (int n = 1; n <= kMaxGroups; ++n) {
            const int base = grprecBase(n);
            g[base] = 24;
            g[base + grprec::Outputs] = 127;
            g[base + grprec::StripStops] = 0;
            g[base + grprec::Proportional] = n % 4 == 0 ? 1 : 0;
        }
        for (int s = 0; s < kMaxStops; ++s)
            m.regusc[b][s] = static_cast<Cell>(s + 1);
    }

    int i = 0;
    for (int k = 1; k <= 24; ++k) {
        if (k == 14)
            continue;
        m.ingrlist[i++] = inputKind(k);
        m.ingrlist[i++] = reserveEntry(2);
    }
    i = 0;
    for (int k = 1; k <= 24; ++k) {
        if (k == 16)
            continue;
        m.usclist[i++] = reserveEntry(3);
        m.usclist[i++] = outputKind(k);
    }
}

} // namespace marlune::testing

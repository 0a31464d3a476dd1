#pragma once
// Installations for address tests and benchmarks: the kind texts of the
// profile tests in place of a language file, and the largest installation
// the tables can describe.

#include "model/model.h"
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
    initproject(m, 0);
    loadKindTexts(m);
    m.ncons = 1;
    m.ncorg = 5;
    m.sysmode = 1;

    auto &t = m.tasttab;
    t[0] = 8;
    for (int k = 1; k <= 8; ++k) {
        const int b = tastrecBase(k);
        t[b] = 61;
        t[b + 3] = 0;
        t[b + 4] = t[b + 5] = t[b + 6] = kUnset;
    }
    t[70] = 8;
    t[75] = 0;
    t[76] = 1;

    auto &r = m.regtab;
    r[0] = 255;
    r[5] = 1;
    r[7] = 1;

    auto &F = m.funztab;
    F[0][0] = 4, F[0][6] = 1;
    F[1][0] = 16, F[1][6] = 1;
    F[2][0] = 99, F[2][5] = 0, F[2][6] = 99, F[2][10] = 1, F[2][16] = 1;
    F[3][0] = 1, F[3][6] = 1;
    F[4][0] = 24, F[4][6] = 1, F[4][7] = 1;
    F[5][1] = 16;
    F[6][0] = 8, F[6][1] = 8, F[6][10] = 16, F[6][16] = 1;
    F[7][0] = 16, F[7][6] = 1;
    F[8][0] = 1, F[8][6] = 1;
    F[9][0] = 16, F[9][6] = 16, F[9][10] = 16, F[9][14] = 16;
    F[9][8] = 32, F[9][12] = 32, F[9][16] = 32, F[9][30] = 6, F[9][36] = 1;
    F[11][0] = 1, F[11][5] = 1;
    F[12][0] = 1, F[12][6] = 1;
    F[13][0] = 1;
    F[14][0] = 32;
    F[15][0] = 16, F[15][6] = 1;

    for (int b = 0; b < kMaxBodies; ++b) {
        auto &g = m.grptab[b];
        g[0] = kMaxGroups;
        for (int n = 1; n <= kMaxGroups; ++n) {
            const int base = grprecBase(n);
            g[base] = 24;
            g[base + 1] = 127;
            g[base + 4] = 0;
            g[base + 5] = n % 4 == 0 ? 1 : 0;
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

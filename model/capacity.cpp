#include "model/capacity.h"
#include "model/cells.h"

#include "model/couplers.h"
#include "model/inuse.h"
#include "model/tables.h"
#include "model/numbertext.h"

#include <algorithm>
#include <cmath>

namespace marlune {

namespace {

// The smallest whole number not below y / z (z > 0).
long long ceilDiv(long long y, long long z)
{
    long long q = y / z;
    return (y % z != 0 && y > 0) ? q + 1 : q;
}

} // namespace

int calcagglevels(const Model &m, const Funztab &t, int selectors)
{
    const long long n = m.regtab[reg::Count];
    const long long h = t[FxGeneralCombinations][generalcomb::Pistons];
    const long long p = t[FxGeneralCombinations][generalcomb::Passwords];
    const bool extended = t[FxGeneralCombinations][generalcomb::ExtendedMemory] != 0;
    const long long g = t[FxParticularCombinations][particularcomb::Groups];
    const long long w = t[FxParticularCombinations][particularcomb::PistonsPerGroup];
    const long long v = t[FxParticularCombinations][particularcomb::OwnLevels];

    const long long A = h * ceilDiv(n, 8);

    // Only the eight group headers of the particular row exist; a damaged group count
    // never reads the stop lists behind them as headers.
    long long o = 0;
    if (w >= 1) {
        for (long long i = 0; i < std::min<long long>(g, kMaxParticularGroups); ++i) {
            int c = static_cast<std::uint16_t>(t[FxParticularCombinations][particularcomb::HeaderFirst + i]) & 0xFF;
            if (c == 0)
                break;
            o += ceilDiv(c, 8);
        }
    }

    const long long crescendo = std::max<int>(m.funztab[FxCrescendo][fx::Count], 0);
    const long long C = (p > 0 && crescendo <= kMaxCrescendoSteps) ? 3 * n : 0;
    const long long D = selectors > 0 ? h * ceilDiv(selectors, 2) : 0;
    const long long P = (m.funztab[FxPalletOpening][fx::Count] == 1 && p > 0) ? ceilDiv(h, 2) : 0;

    double E;
    if (p <= 0)
        E = extended ? 252544 : 55900;
    else
        E = roundHalfEven((extended ? 261632.0 : 65024.0) / static_cast<double>(p + 1)) - static_cast<double>(C);

    double d, numerator;
    if (!ownLevelsInUse(t)) {
        d = static_cast<double>(A + w * o + D + P);
        numerator = E;
    } else {
        d = static_cast<double>(A + D + P);
        numerator = E - static_cast<double>(w * o * v);
    }
    if (d == 0)
        return 1;
    double levels = std::floor(numerator / d);
    if (levels > 999)
        return 999;
    if (levels <= 0)
        return 1;
    return static_cast<int>(levels);
}

void calcselectors(Model &m)
{
    auto &row = m.funztab[FxMemorySelectors];
    const int selectors = row[memsel::Selectors];
    if (selectors < 1 || selectors > kMaxSelectors)
        return;
    setcells(std::span(row).subspan(memsel::DerivedFirst, memsel::DerivedLast + 1 - memsel::DerivedFirst), 0);

    const int bodies = std::clamp(m.ncorg, 0, kMaxBodies);
    auto selectorOf = [](int code, int &sel, int &pos) {
        if (code < 1 || code > 256)
            return false;
        sel = (code - 1) / 8 + 1;
        pos = (code - 1) % 8 + 1;
        return true;
    };
    auto code = [&](int body, int slot) { return m.ctutab[body][lineBase(slot + 1) + linectu::Selector]; };

    for (int b = 0; b < bodies; ++b) {
        const Grptab &grp = m.grptab[b];
        const int groups = std::clamp<int>(grp[grp::Count], 0, kMaxGroups);
        int slot = 0;
        for (int g = 1; g <= groups && slot < kMaxLines; ++g) {
            int sel, pos;
            if (selectorOf(code(b, slot), sel, pos) && row[memsel::firstPosition(sel)] == 0)
                row[memsel::firstPosition(sel)] = static_cast<Cell>(pos);
            slot += std::max<Cell>(grp[grprecBase(g)], 0);
        }
    }
    for (int b = 0; b < bodies; ++b) {
        countgrplines(m, b);
        const int lines = std::min(m.ctutotal, kMaxLines);
        for (int slot = 0; slot < lines; ++slot) {
            int sel, pos;
            if (selectorOf(code(b, slot), sel, pos) && pos > row[memsel::highestPosition(sel)])
                row[memsel::highestPosition(sel)] = static_cast<Cell>(pos);
        }
    }
    for (int s = 1; s <= selectors; ++s) {
        if (row[memsel::firstPosition(s)] == 0)
            row[memsel::firstPosition(s)] = 1;
        if (row[memsel::highestPosition(s)] == 0)
            row[memsel::highestPosition(s)] = 1;
    }
}

} // namespace marlune

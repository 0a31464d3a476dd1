#include "model/addresses.h"

#include "model/normconfig.h"

#include <algorithm>

namespace marlune {

namespace {

Cell toCell(int v) { return static_cast<Cell>(std::clamp(v, -32768, 32767)); }

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// One numbering series as it walks an order: hands out blocks and keeps the
// range of the entry being served.
struct Series {
    int next = 0;
    RowRange range{};

    // n addresses: next .. next + n - 1.
    void take(int n)
    {
        if (!range.given) {
            range.given = true;
            range.first = next;
        }
        range.last = next + n - 1;
        next += n;
    }
    // n addresses whose first and last land in two cells.
    void block(int n, Cell &first, Cell &last)
    {
        first = toCell(next);
        last = toCell(next + n - 1);
        take(n);
    }
};

void unset(Cell &a, Cell &b) { a = b = kUnset; }

void assignInput(Model &m, const OrderEntry &e, Series &s)
{
    auto &F = m.funztab;
    auto &t = m.tasttab;
    switch (e.kind) {
    case kInputReserveKind:
        if (e.reserve > 0)
            s.take(e.reserve);
        break;
    case 1: { // keyboard keys, contact keyboards only
        const int count = t[0];
        if (!within(count, 1, kMaxKeyboards) || !(t[5] == 0 || t[5] > 99))
            break;
        for (int k = 1; k <= count; ++k) {
            const int base = tastrecBase(k);
            const int group = t[base + 3];
            if (group != 0 && group != k && within(group, 1, kMaxKeyboards)) {
                // A member of a parallel group shares its lowest keyboard's keys.
                t[base + 1] = t[tastrecBase(group) + 1];
                t[base + 2] = t[tastrecBase(group) + 2];
            } else {
                s.block(t[base], t[base + 1], t[base + 2]);
            }
        }
        break;
    }
    case 2:
        if (within(m.regtab[0], 1, kMaxStops))
            s.block(m.regtab[0], m.regtab[1], m.regtab[2]);
        break;
    case 3:
        if (within(F[0][0], 1, 4))
            s.block(6 * F[0][0], F[0][1], F[0][2]);
        break;
    case 4:
        if (within(F[1][0], 1, 16))
            s.block(F[1][0], F[1][1], F[1][2]);
        break;
    case 5:
        if (within(F[2][0], 1, 99)) {
            if (F[2][10] == 1)
                s.block(1, F[2][11], F[2][12]); // pedal-disable command first
            if (F[2][5] == 0)
                s.block(F[2][0], F[2][1], F[2][2]); // step contacts, not an encoder
        }
        break;
    case 6:
        if (F[3][0] == 1)
            s.block(1, F[3][1], F[3][2]);
        break;
    case 7: {
        const int total = (within(F[4][0], 1, 24) ? F[4][0] : 0) + (F[4][7] == 1 ? 1 : 0);
        if (total > 0)
            s.block(total, F[4][1], F[4][2]);
        break;
    }
    case 8:
        if (within(F[5][1], 1, 16)) {
            s.block(F[5][1], F[5][2], F[5][3]);
            if (within(F[6][1], 1, 8))
                s.block(F[6][1] * F[6][0], F[6][2], F[6][3]);
        }
        break;
    case 9:
        if (within(F[5][1], 1, 16)) {
            s.block(4, F[5][4], F[5][5]);
            if (within(F[6][1], 1, 8)) {
                s.block(F[6][0], F[6][4], F[6][5]);
                if (within(F[6][10], 1, 16))
                    s.block(F[6][10], F[6][11], F[6][12]);
            }
        }
        break;
    case 10:
        if (within(F[7][0], 1, 16))
            s.block(F[7][0], F[7][1], F[7][2]);
        break;
    case 11:
        if (F[8][0] == 1)
            s.block(8, F[8][1], F[8][2]);
        break;
    case 12:
        if (within(F[9][0], 1, 64))
            s.block(F[9][0], F[9][1], F[9][2]);
        if (within(F[9][30], 1, 6))
            s.block(F[9][30], F[9][31], F[9][32]);
        break;
    case 13:
        if (F[11][0] == 1)
            s.block(1, F[11][1], F[11][2]);
        break;
    case 15:
        if (F[12][0] == 1)
            s.block(1, F[12][1], F[12][2]);
        break;
    case 16:
        if (F[13][0] == 1)
            s.block(3, F[13][1], F[13][2]);
        break;
    case 17:
        if (m.serviceMode() && within(F[14][0], 1, 32))
            s.block(2 * F[14][0] + 1, F[14][1], F[14][2]);
        break;
    case 18:
        if (within(t[70], 1, 8))
            s.block(t[70], t[71], t[72]);
        break;
    case 19:
        if (within(F[15][0], 1, 16))
            s.block(F[15][0], F[15][1], F[15][2]);
        break;
    default: // kinds 20 to 24 have no elements; unknown entries take none
        break;
    }
}

void assignConsoleOutput(Model &m, const OrderEntry &e, Series &s)
{
    auto &F = m.funztab;
    auto &t = m.tasttab;
    auto &r = m.regtab;
    switch (e.kind) {
    case kOutputReserveKind:
        if (e.reserve > 0)
            s.take(e.reserve);
        break;
    case 3:
        if (F[0][6] == 1 && within(F[0][0], 1, 4))
            s.block(5 * F[0][0], F[0][3], F[0][4]);
        else
            unset(F[0][3], F[0][4]);
        break;
    case 4:
        if (F[1][6] == 1 && within(F[1][0], 1, 16))
            s.block(F[1][0], F[1][3], F[1][4]);
        else
            unset(F[1][3], F[1][4]);
        break;
    case 5:
        if (within(F[2][0], 1, 99)) {
            if (F[2][10] == 1 && F[2][16] == 1)
                s.block(1, F[2][13], F[2][14]); // pedal-disable lamp first
            else
                unset(F[2][13], F[2][14]);
            if (within(F[2][6], 1, 99))
                s.block(F[2][6], F[2][3], F[2][4]);
            else
                unset(F[2][3], F[2][4]);
        }
        break;
    case 6:
        if (F[3][0] == 1 && F[3][6] > 0)
            s.block(1, F[3][3], F[3][4]);
        else
            unset(F[3][3], F[3][4]);
        break;
    case 7: // the general canceller has no lamp
        if (F[4][6] == 1 && within(F[4][0], 1, 24))
            s.block(F[4][0], F[4][3], F[4][4]);
        else
            unset(F[4][3], F[4][4]);
        break;
    case 8:
        if (within(F[5][1], 1, 16)) {
            s.block(F[5][1], F[5][6], F[5][7]);
            if (within(F[6][1], 1, 8)) {
                s.block(F[6][1] * F[6][0], F[6][6], F[6][7]);
                if (within(F[6][10], 1, 16) && F[6][16] == 1)
                    s.block(F[6][10], F[6][13], F[6][14]);
            }
        } else {
            unset(F[5][6], F[5][7]);
            unset(F[6][6], F[6][7]);
        }
        break;
    case kCombinationStopsKind:
        // Push buttons need one output per stop; tilting tablets two, and
        // only when there are pistons to drive them.
        if (r[5] == 0)
            s.block(r[0], F[5][8], F[5][9]);
        else if (r[5] == 1 && within(F[5][1], 1, 16))
            s.block(2 * r[0], F[5][8], F[5][9]);
        else
            unset(F[5][8], F[5][9]);
        break;
    case 10:
        if (F[7][6] == 1 && within(F[7][0], 1, 16))
            s.block(F[7][0], F[7][3], F[7][4]);
        else
            unset(F[7][3], F[7][4]);
        break;
    case 11:
        if (F[8][6] == 1 && F[8][0] == 1)
            s.block(8, F[8][3], F[8][4]);
        else
            unset(F[8][3], F[8][4]);
        break;
    case 13: {
        const int signalling = F[9][8] + F[9][12] + F[9][16]; // the three sliders
        if (within(signalling, 1, 96))
            s.block(signalling, F[9][17], F[9][18]);
        else
            unset(F[9][17], F[9][18]);
        if (F[9][36] == 1 && within(F[9][30], 1, 6))
            s.block(F[9][30], F[9][33], F[9][34]);
        else
            unset(F[9][33], F[9][34]);
        break;
    }
    case 14:
        if (F[11][0] == 1 && F[11][5] == 1)
            s.block(1, F[11][3], F[11][4]);
        else
            unset(F[11][3], F[11][4]);
        break;
    case 17:
        if (F[12][0] == 1 && F[12][6] > 0)
            s.block(1, F[12][3], F[12][4]);
        break;
    case 18:
        if (F[13][0] == 1)
            s.block(5, F[13][3], F[13][4]);
        break;
    case 19:
        if (m.serviceMode() && within(F[14][0], 1, 32))
            s.block(4 * F[14][0] + 1, F[14][3], F[14][4]);
        break;
    case 20:
        if (r[7] == 1 && within(r[0], 1, kMaxStops))
            s.block(r[0], r[8], r[9]);
        else
            unset(r[8], r[9]);
        break;
    case 21:
        if (t[76] == 1 && within(t[70], 1, 8))
            s.block(t[70], t[73], t[74]);
        else
            unset(t[73], t[74]);
        break;
    case 22:
        if (F[15][6] == 1 && within(F[15][0], 1, 16))
            s.block(F[15][0], F[15][3], F[15][4]);
        else
            unset(F[15][3], F[15][4]);
        break;
    default: // the organ kinds never reach the console part; 23, 24 have no elements
        break;
    }
}

} // namespace

RowRanges assigningrcons(Model &m)
{
    const KindTexts kinds = inputKindTexts(m);
    RowRanges ranges{};
    Series s;
    for (int i = 0; i < kOrderEntries && !m.ingrlist[i].empty(); ++i) {
        s.range = {};
        assignInput(m, classifyEntry(kinds, m.ingrlist[i]), s);
        ranges[i] = s.range;
    }
    return ranges;
}

RowRanges assignusccons(Model &m)
{
    const KindTexts kinds = outputKindTexts(m);
    RowRanges ranges{};
    Series s;
    for (int i = 0; i < kOrderEntries && !m.usclistcons[i].empty(); ++i) {
        s.range = {};
        assignConsoleOutput(m, classifyEntry(kinds, m.usclistcons[i]), s);
        ranges[i] = s.range;
    }
    m.usccount = s.next;
    return ranges;
}

RowRanges assignusccorg(Model &m, int body)
{
    RowRanges ranges{};
    if (body < 0 || body >= kMaxBodies)
        return ranges;
    auto &grp = m.grptab[body];
    auto &usc = m.regusc[body];
    auto &F = m.funztab;

    const int groups = grp[0];
    const int shownGroups = std::clamp(groups, 0, kMaxGroups);
    for (int g = 1; g <= shownGroups; ++g)
        unset(grp[grprecBase(g) + 2], grp[grprecBase(g) + 3]);

    bool ordinary = false, proportional = false;
    if (within(groups, 1, kMaxGroups)) {
        for (int g = 1; g <= groups; ++g)
            (grp[grprecBase(g) + 5] == 1 ? proportional : ordinary) = true;
    }

    const KindTexts kinds = outputKindTexts(m);
    Series s;
    s.next = m.sysmode == 1 ? m.usccount : 0; // multi-cable: after the console outputs
    for (int i = 0; i < kOrderEntries && !m.usclistcorg[i].empty(); ++i) {
        s.range = {};
        const OrderEntry e = classifyEntry(kinds, m.usclistcorg[i]);
        switch (e.kind) {
        case kOutputReserveKind:
            if (e.reserve > 0)
                s.take(e.reserve);
            break;
        case kOrganStopsKind: {
            const int stops = m.regtab[0];
            if (within(stops, 1, kMaxStops)) {
                int j = 0;
                for (int p = 0; p < kMaxStops; ++p)
                    j += within(usc[p], 1, stops) ? 1 : 0;
                // Even a body without stop outputs keeps one address here.
                s.block(std::max(j, 1), usc[256], usc[257]);
            } else {
                unset(usc[256], usc[257]);
            }
            m.regtab[3] = m.regusc[0][256];
            m.regtab[4] = m.regusc[0][257];
            break;
        }
        case kOrganGroupsKind:
            if (ordinary) {
                for (int g = 1; g <= groups; ++g) {
                    const int base = grprecBase(g);
                    if (grp[base + 5] != 1)
                        s.block(grp[base + 1], grp[base + 2], grp[base + 3]);
                }
            }
            break;
        case kOrganProportionalKind:
            if (proportional) {
                // A series of its own: the organ counter does not move.
                Series own;
                for (int g = 1; g <= groups; ++g) {
                    const int base = grprecBase(g);
                    if (grp[base + 5] == 1)
                        own.block(grp[base + 1], grp[base + 2], grp[base + 3]);
                }
                s.range = own.range;
            }
            break;
        case kOrganExpressionsKind: {
            const int outputs = F[9][0] + F[9][6] + F[9][10] + F[9][14]; // on/off and three sliders
            if (within(outputs, 1, 64))
                s.block(outputs, usc[258], usc[259]);
            else
                unset(usc[258], usc[259]);
            F[9][3] = m.regusc[0][258];
            F[9][4] = m.regusc[0][259];
            break;
        }
        default:
            break;
        }
        ranges[i] = s.range;
    }
    return ranges;
}

void assignFurtherBodies(Model &m)
{
    const int bodies = std::min(m.ncorg, kMaxBodies);
    for (int b = 1; b < bodies; ++b)
        assignusccorg(m, b);
}

AddressRanges refreshlists(Model &m, int mode)
{
    AddressRanges r;
    if (mode == 1) {
        for (auto &e : m.usclistcons)
            e.clear();
        for (auto &e : m.usclistcorg)
            e.clear();
        return r;
    }
    if (mode != 0)
        return r;
    splitOutputOrder(m);
    normconfig(m, 0);
    r.inputs = assigningrcons(m);
    r.consoleOutputs = assignusccons(m);
    r.organOutputs = assignusccorg(m, m.corgsel);
    return r;
}

} // namespace marlune

#include "model/normconfig.h"

#include <algorithm>

namespace marlune {

namespace {

// Damaged files can hold negative counts. Every count and "used" cell below
// is judged by this value, so a negative one behaves exactly like 0 and no
// loop or blanking range ever runs on it.
int countOf(Cell v) { return v < 0 ? 0 : v; }

// "0 or above n": the count is not usable.
bool unusable(Cell v, int n)
{
    int c = countOf(v);
    return c == 0 || c > n;
}

class Normaliser {
public:
    explicit Normaliser(Model &m) : m_(m) {}

    void run(int section)
    {
        switch (section) {
        case 0:
            keyboards();
            stops();
            groups();
            auxiliary();
            combinations();
            reversibles();
            expressions();
            selectors();
            break;
        case 1: keyboards(); break;
        case 2: stops(); break;
        case 3: groups(); break;
        case 5: auxiliary(); break;
        case 6: combinations(); break;
        case 7: reversibles(); break;
        case 8: expressions(); break;
        case 9: selectors(); break;
        default: break;
        }
    }

private:
    Model &m_;

    Cell &F(int f, int p) { return m_.funztab[f][p]; }

    void fill(int f, int from, int to, Cell v)
    {
        for (int p = from; p <= to; ++p)
            F(f, p) = v;
    }
    void emptyRow(int f)
    {
        fill(f, 0, 9, kUnset);
        F(f, 0) = 0;
    }
    void clearLamps(int f)
    {
        F(f, 3) = kUnset;
        F(f, 4) = kUnset;
    }

    void keyboards()
    {
        Tasttab &t = m_.tasttab;
        int n = countOf(t[0]);
        if (n > kMaxKeyboards)
            n = 0;
        t[0] = static_cast<Cell>(n);

        if (n >= 1) {
            for (int k = 1; k <= kMaxKeyboards; ++k) {
                int b = tastrecBase(k);
                if (unusable(t[b], 61))
                    t[b] = 1;
                for (int i = 0; i < kTastrecWords; ++i)
                    if (t[b + i] > 9000)
                        t[b + i] = 0;
            }
            // Keyboard 1's down, up and offset percentages decide whether
            // the keyboards are proportional.
            Cell &down1 = t[5], &up1 = t[6], &offset1 = t[7];
            if (m_.sysmode == 2 && (unusable(down1, 99) || unusable(up1, 99))) {
                down1 = 1;
                up1 = 1;
                offset1 = 1;
            }
            auto inPercent = [](Cell v) { return v >= 1 && v <= 99; };
            if (!inPercent(down1) || !inPercent(up1)) {
                for (int k = 1; k <= kMaxKeyboards; ++k)
                    for (int i = 4; i <= 6; ++i)
                        t[tastrecBase(k) + i] = kUnset;
                fill(FxProportionalMode, 0, 9, kUnset);
                fill(FxPalletOpening, 0, 9, kUnset);
            } else {
                for (int k = 1; k <= kMaxKeyboards; ++k) {
                    int b = tastrecBase(k);
                    if (unusable(t[b + 4], 99))
                        t[b + 4] = down1;
                    if (unusable(t[b + 5], 99))
                        t[b + 5] = up1;
                }
                if (offset1 > 99)
                    offset1 = 0;
                for (int k = 1; k <= kMaxKeyboards; ++k) {
                    int b = tastrecBase(k);
                    if (unusable(t[b + 6], 99))
                        t[b + 6] = offset1;
                }
            }

            if (unusable(F(FxProportionalMode, 0), 1)) {
                emptyRow(FxProportionalMode);
            } else {
                if (F(FxProportionalMode, 5) > 1)
                    F(FxProportionalMode, 5) = 1;
                if (unusable(F(FxProportionalMode, 6), 1))
                    clearLamps(FxProportionalMode);
            }
            if (unusable(F(FxPalletOpening, 0), 1)) {
                emptyRow(FxPalletOpening);
            } else if (F(FxPalletOpening, 6) != 1) {
                clearLamps(FxPalletOpening);
            }

            parallelGroups(n);
        }

        for (int i = 7 * n + 1; i <= 56; ++i)
            t[i] = kUnset;
    }

    // A group of one is dissolved; every other group takes the number of its
    // lowest member; a value outside 1..n leaves the keyboard in no group.
    void parallelGroups(int n)
    {
        Tasttab &t = m_.tasttab;
        std::array<int, kMaxKeyboards + 1> v{};
        for (int k = 1; k <= kMaxKeyboards; ++k) {
            Cell &c = t[tastrecBase(k) + 3];
            v[k] = c;
            c = 0;
        }
        for (int g = 1; g <= n; ++g) {
            int members = 0, last = 0;
            for (int k = 1; k <= n; ++k)
                if (v[k] == g) {
                    ++members;
                    last = k;
                }
            if (members == 1)
                v[last] = 0;
        }
        for (int k = 1; k <= kMaxKeyboards; ++k) {
            int g = v[k];
            if (g < 1 || g > n)
                continue;
            for (int j = k; j <= kMaxKeyboards; ++j)
                if (v[j] == g) {
                    t[tastrecBase(j) + 3] = static_cast<Cell>(k);
                    v[j] = 0;
                }
        }
    }

    void stops()
    {
        Regtab &r = m_.regtab;
        int s = countOf(r[0]);
        if (s == 0 || s > kMaxStops) {
            r[0] = 0;
            std::fill(r.begin() + 1, r.end(), kUnset);
            for (int b = 0; b < kMaxBodies; ++b)
                m_.regusc[b].fill(kUnset);
            fill(FxTableP, 0, 256, kUnset);
        } else {
            if (r[5] > 2)
                r[5] = 1;
            if (r[7] != 1)
                r[7] = 0;
            for (int b = 0; b < kMaxBodies; ++b)
                packStopOutputs(m_.regusc[b], s);
        }
        if (m_.prjset[3].size() < 5) {
            fill(FxTableP, 0, 256, kUnset);
            m_.prjset[3].clear();
        }
    }

    // Positions from the stop count on are freed; the ones before it are
    // packed to the front without 0, numbers above 255 and repeats. A
    // negative number is no stop either and is dropped like 0.
    static void packStopOutputs(Regusc &u, int s)
    {
        std::array<bool, kMaxStops + 1> seen{};
        int kept = 0;
        for (int i = 0; i < s; ++i) {
            int v = u[i];
            if (v <= 0 || v > kMaxStops || seen[v])
                continue;
            seen[v] = true;
            u[kept++] = static_cast<Cell>(v);
        }
        for (int i = kept; i <= 254; ++i)
            u[i] = kUnset;
    }

    void groups()
    {
        for (int b = 0; b < kMaxBodies; ++b) {
            Grptab &g = m_.grptab[b];
            int count = countOf(g[0]);
            if (count > kMaxGroups)
                count = 0;
            g[0] = static_cast<Cell>(count);
            if (count > 0) {
                for (int k = 1; k <= kMaxGroups; ++k) {
                    int base = grprecBase(k);
                    if (unusable(g[base + 1], 127))
                        g[base + 1] = 1;
                    for (int i = 0; i < kGrprecWords; ++i)
                        if (g[base + i] > 9000)
                            g[base + i] = 0;
                }
            }
            for (int i = 8 * count + 1; i <= 256; ++i)
                g[i] = kUnset;
        }
    }

    void auxiliary()
    {
        // Fixed combinations.
        if (unusable(F(0, 0), 4)) {
            emptyRow(0);
        } else {
            if (F(0, 5) > 1)
                F(0, 5) = 1;
            if (unusable(F(0, 6), 1))
                clearLamps(0);
        }
        // Ripieni.
        if (unusable(F(1, 0), 16)) {
            emptyRow(1);
        } else {
            if (F(1, 5) > 1)
                F(1, 5) = 1;
            if (F(1, 7) != 1)
                F(1, 7) = 0;
            if (unusable(F(1, 6), 1))
                clearLamps(1);
            if (unusable(F(1, 8), F(1, 0)))
                F(1, 8) = 0;
        }
        // Crescendo.
        if (unusable(F(2, 0), 99)) {
            fill(2, 0, 19, kUnset);
            F(2, 0) = 0;
            F(2, 10) = 0;
        } else {
            if (unusable(F(2, 6), 99)) {
                F(2, 3) = kUnset;
                F(2, 4) = kUnset;
                F(2, 6) = kUnset;
            }
            if (F(2, 5) > 2)
                F(2, 5) = 0;
            if (F(2, 15) > 1)
                F(2, 15) = 1;
            if (F(2, 16) == 0) {
                F(2, 13) = kUnset;
                F(2, 14) = kUnset;
            }
        }
        // Automatic pedal.
        if (F(3, 0) != 1) {
            emptyRow(3);
        } else {
            if (F(3, 5) > 1)
                F(3, 5) = 1;
            if (F(3, 6) == 0)
                clearLamps(3);
        }
        cancellers();
        // Transposer.
        if (F(8, 0) != 1) {
            emptyRow(8);
        } else {
            if (F(8, 5) > 1)
                F(8, 5) = 1;
            if (F(8, 6) != 1)
                clearLamps(8);
        }
        // Radio.
        if (unusable(F(11, 0), 1)) {
            emptyRow(11);
        } else {
            F(11, 5) = 1;
            F(11, 6) = 1;
        }
        // MIDI.
        if (unusable(F(15, 0), 16))
            emptyRow(15);
    }

    void cancellers()
    {
        if (F(4, 0) > 24 || F(4, 0) < 0)
            F(4, 0) = 0;
        if (F(4, 7) != 1)
            F(4, 7) = 0;
        if (F(4, 0) > 0) {
            if (F(4, 5) > 1)
                F(4, 5) = 1;
            if (F(4, 6) != 1)
                clearLamps(4);
        } else if (F(4, 7) == 1) {
            // The general canceller alone keeps its input, not its lamps.
            fill(4, 3, 6, kUnset);
        } else {
            emptyRow(4);
            F(4, 7) = 0; // the general canceller is off, not unset
        }
    }

    void combinations()
    {
        if (unusable(F(5, 1), 16)) {
            fill(5, 0, 12, kUnset);
            F(5, 1) = 0;
            F(6, 0) = 0;
            F(6, 1) = 0;
            F(6, 10) = 0;
            F(FxReversibles, 0) = 0;
        }
        if (F(5, 1) > 0) {
            if (F(5, 0) <= 0)
                F(5, 0) = 1;
            if (F(5, 11) != 1)
                F(5, 11) = 0;
            if (F(5, 12) > 50 || F(5, 12) < 0)
                F(5, 12) = 0;
            if (F(5, 13) != 1)
                F(5, 13) = 0;
        }
        if (!unusable(F(6, 0), 8) && !unusable(F(6, 1), 8)) {
            fill(6, 20 + F(6, 0), 27, 0);
        } else {
            F(6, 0) = 0;
            F(6, 1) = 0;
            F(6, 10) = 0;
            fill(6, 20, 27, 0);
            fill(6, 30, 284, kUnset);
        }
        if (F(6, 10) >= 1 && F(6, 10) <= 16) {
            if (F(6, 15) != 1)
                F(6, 15) = 0;
            if (F(6, 16) != 1)
                F(6, 16) = 0;
        } else {
            fill(6, 10, 19, kUnset);
            F(6, 10) = 0;
        }
        if (F(5, 10) < -4 || F(5, 10) > 10)
            F(5, 10) = m_.regtab[5] == 0 ? kUnset : 0;
    }

    void reversibles()
    {
        int n = F(7, 0);
        if (unusable(F(7, 0), 16)) {
            fill(7, 0, 29, kUnset);
            F(7, 0) = 0;
            return;
        }
        int stops = m_.regtab[0];
        for (int i = 1; i <= 16; ++i) {
            Cell &stop = F(7, 9 + i);
            if (i <= n) {
                // A negative stop number is as unusable as 0.
                if (stop <= 0 || stop > stops)
                    stop = 1;
            } else {
                stop = kUnset;
            }
        }
        F(7, 5) = 1;
        if (F(7, 6) != 1)
            clearLamps(7);
    }

    void expressions()
    {
        if (unusable(F(9, 0), 64)) {
            F(9, 0) = 0;
            F(9, 1) = kUnset;
            F(9, 2) = kUnset;
            if (m_.sysmode == 2)
                F(9, 0) = 1;
        }
        int total = F(9, 0);
        for (int s = 0; s < 3; ++s) {
            Cell &steps = F(9, 5 + 4 * s);
            Cell &outputs = F(9, 6 + 4 * s);
            Cell &coding = F(9, 7 + 4 * s);
            Cell &signalling = F(9, 8 + 4 * s);
            if (unusable(steps, 127)) {
                steps = 0;
                outputs = 0;
                coding = kUnset;
                signalling = 0;
            } else {
                if (signalling > 32 || signalling < 0)
                    signalling = 0;
                if (coding != 0)
                    coding = 1;
                total += outputs;
            }
        }
        if (total <= 0 || total > 64) {
            fill(9, 0, 4, kUnset);
            F(9, 0) = 0;
            fill(9, 5, 19, 0);
            F(9, 7) = kUnset;
            F(9, 11) = kUnset;
            F(9, 15) = kUnset;
            // The proportional mode always has its learning input; the next
            // run would otherwise put it back and the row would never settle.
            if (m_.sysmode == 2)
                F(9, 0) = 1;
        }
    }

    void selectors()
    {
        Cell n = F(FxMemorySelectors, 0);
        if (m_.serviceMode() && n >= 1 && n <= 32)
            return;
        fill(FxMemorySelectors, 0, 299, kUnset);
        F(FxMemorySelectors, 0) = 0;
    }
};

} // namespace

void normconfig(Model &m, int section) { Normaliser(m).run(section); }

} // namespace marlune

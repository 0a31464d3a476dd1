/*
 * Brings the project tables of a model into a consistent state, in place. normconfig() hands the
 * model to a Normaliser, whose run() treats one section or, for section 0, all of them in a fixed
 * order. A section typically asks whether a feature is in use, then either blanks its cells to
 * kUnset with a count of 0, or replaces the values it cannot accept. Sections communicate through
 * the tables alone: reversibles() needs the stop count settled by stops(), and combinations() can
 * zero the count of the reversibles.
 */
#include "model/normconfig.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "model/tables.h"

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
    // With n = 61, the values 0, -3, 62 and kUnset (9999) are unusable, while 1 to 61 pass.
    int c = countOf(v);
    return c == 0 || c > n;
}

// Keeps nothing but a reference to the model, so the model must outlive it and every correction
// shows at once to the steps that follow.
class Normaliser {
public:
    explicit Normaliser(Model &m) : m_(m) {}

    // Section 0 must keep this order: stops() settles the stop count and the control kind before
    // reversibles() and combinations() read them, and combinations() may zero the reversibles'
    // count before reversibles() looks at it. Section 4 and other unlisted numbers change nothing.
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

    // Returns a reference into funztab, so assigning to F(...) changes the project itself. Neither
    // index is checked.
    Cell &F(int f, int p) { return m_.funztab[f][p]; }

    // Both ends are included. The test matters because a start beyond the end would give a
    // negative length, which turns into a huge unsigned one in subspan.
    void fill(int f, int from, int to, Cell v)
    {
        if (from <= to)
            setcells(std::span(m_.funztab[f]).subspan(from, to - from + 1), v);
    }
    // The count is written last, since the fill leaves kUnset there, and 9999 would read as a
    // positive count.
    void emptyRow(int f)
    {
        fill(f, fx::Count, fx::ResetLast, kUnset);
        F(f, fx::Count) = 0;
    }
    void clearLamps(int f)
    {
        F(f, fx::LampFirst) = kUnset;
        F(f, fx::LampLast) = kUnset;
    }

    // The count is settled first, then the records, then the proportional settings that depend on
    // keyboard 1, and last the parallel groups. Records past the count are blanked at the very
    // end, so the loops before that may run over all eight.
    void keyboards()
    {
        Tasttab &t = m_.tasttab;
        int n = countOf(t[tast::Count]);
        // Too high a count is not cut down to the limit: 9 or kUnset means no keyboards at all,
        // and every record is blanked below.
        if (n > kMaxKeyboards)
            n = 0;
        t[tast::Count] = static_cast<Cell>(n);

        if (n >= 1) {
            for (int k = 1; k <= kMaxKeyboards; ++k) {
                int b = tastrecBase(k);
                // The key count is repaired before the sweep over the record, so an unset count
                // ends as 1 and not as the 0 the sweep would give it.
                if (unusable(t[b + tastrec::Keys], kMaxKeys))
                    t[b + tastrec::Keys] = 1;
                // Values above 9000, kUnset among them, become 0 in the records; negative ones are
                // left to the checks of the single fields.
                for (int i = 0; i < kTastrecWords; ++i)
                    if (t[b + i] > 9000)
                        t[b + i] = 0;
            }
            // Keyboard 1's down, up and offset percentages decide whether
            // the keyboards are proportional.
            Cell &down1 = t[tastrecBase(1) + tastrec::PropDown], &up1 = t[tastrecBase(1) + tastrec::PropUp], &offset1 = t[tastrecBase(1) + tastrec::PropOffset];
            // down1, up1 and offset1 refer to the table cells themselves, so these writes change
            // what the next proportionalKeyboards() call reads. System mode 2 thereby starts from
            // 1 in all three percentages.
            if (m_.sysmode == 2 && (!proportionalKeyboards(t))) {
                down1 = 1;
                up1 = 1;
                offset1 = 1;
            }
            // Without proportional keyboards the percentages of all eight records are unset, and
            // the two rows that depend on them are wiped before their own in-use tests run.
            if (!proportionalKeyboards(t)) {
                for (int k = 1; k <= kMaxKeyboards; ++k)
                    for (int i = tastrec::PropDown; i <= tastrec::PropOffset; ++i)
                        t[tastrecBase(k) + i] = kUnset;
                fill(FxProportionalMode, fx::Count, fx::ResetLast, kUnset);
                fill(FxPalletOpening, fx::Count, fx::ResetLast, kUnset);
            } else {
                // Keyboard 1 supplies the value for every keyboard whose own is unusable; for k =
                // 1 the assignment changes nothing.
                for (int k = 1; k <= kMaxKeyboards; ++k) {
                    int b = tastrecBase(k);
                    if (unusable(t[b + tastrec::PropDown], kMaxPercent))
                        t[b + tastrec::PropDown] = down1;
                    if (unusable(t[b + tastrec::PropUp], kMaxPercent))
                        t[b + tastrec::PropUp] = up1;
                }
                // Must come before the loop, which copies offset1 to other keyboards; an offset
                // above the limit would otherwise spread.
                if (offset1 > kMaxPercent)
                    offset1 = 0;
                // An offset of 0 counts as unusable here, so a keyboard holding 0 takes keyboard
                // 1's offset.
                for (int k = 1; k <= kMaxKeyboards; ++k) {
                    int b = tastrecBase(k);
                    if (unusable(t[b + tastrec::PropOffset], kMaxPercent))
                        t[b + tastrec::PropOffset] = offset1;
                }
            }

            if (!proportionalModeInUse(m_.funztab)) {
                emptyRow(FxProportionalMode);
            } else {
                if (F(FxProportionalMode, fx::CmdType) > 1)
                    F(FxProportionalMode, fx::CmdType) = 1;
                // With a limit of 1, the lamps cell keeps its lamp range only when it is exactly
                // 1.
                if (unusable(F(FxProportionalMode, fx::Lamps), 1))
                    clearLamps(FxProportionalMode);
            }
            if (!palletOpeningInUse(m_.funztab)) {
                emptyRow(FxPalletOpening);
            } else if (F(FxPalletOpening, fx::Lamps) != 1) {
                clearLamps(FxPalletOpening);
            }

            parallelGroups(n);
        }

        // Blanks the records n+1 to 8. With n = 2 that is cells 15 to 56; with n = 8 the length is
        // 0, and with n = 0 all eight records go.
        setcells(std::span(t).subspan(tastrecBase(n + 1), tastrecBase(kMaxKeyboards + 1) - tastrecBase(n + 1)), kUnset);
    }

    // A group of one is dissolved; every other group takes the number of its
    // lowest member; a value outside 1..n leaves the keyboard in no group.
    void parallelGroups(int n)
    {
        // The old numbers move to v and the cells start at 0, so a keyboard that gets no new
        // number below is in no group.
        Tasttab &t = m_.tasttab;
        std::array<int, kMaxKeyboards + 1> v{};
        for (int k = 1; k <= kMaxKeyboards; ++k) {
            Cell &c = t[tastrecBase(k) + tastrec::ParallelGroup];
            v[k] = c;
            c = 0;
        }
        // With n = 4 and the numbers 3, 0, 3, 2, group 2 has only keyboard 4 and is dissolved;
        // group 3 has two members and stays.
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
        // Going upwards, the first keyboard found with a number is the lowest of its group. The
        // example above ends as 1, 0, 1, 0.
        for (int k = 1; k <= kMaxKeyboards; ++k) {
            int g = v[k];
            if (g < 1 || g > n)
                continue;
            // Clearing v[j] marks the member as done, so a later k cannot renumber it. Keyboards
            // above n may get a number here too; the caller blanks their records afterwards.
            for (int j = k; j <= kMaxKeyboards; ++j)
                if (v[j] == g) {
                    t[tastrecBase(j) + tastrec::ParallelGroup] = static_cast<Cell>(k);
                    v[j] = 0;
                }
        }
    }

    // A count of 0, below 0 or above 255 discards everything that refers to stops: the rest of
    // regtab, the stop outputs of each body and table P. A usable count keeps them and repairs
    // single cells.
    void stops()
    {
        Regtab &r = m_.regtab;
        int s = countOf(r[reg::Count]);
        if (s == 0 || s > kMaxStops) {
            r[reg::Count] = 0;
            setcells(std::span(r).subspan(1), kUnset);
            for (int b = 0; b < kMaxBodies; ++b)
                setcells(m_.regusc[b], kUnset);
            fill(FxTableP, tablep::First, tablep::ExpressionTotal, kUnset);
        } else {
            if (r[reg::ControlKind] > 2)
                r[reg::ControlKind] = 1;
            if (r[reg::ConsOutputs] != 1)
                r[reg::ConsOutputs] = 0;
            for (int b = 0; b < kMaxBodies; ++b)
                packStopOutputs(m_.regusc[b], s);
        }
        // P numbers mean nothing without the project they refer to.
        if (m_.prjset[prj::TranscodingFile].size() < kShortestTranscodingPath) {
            // Applies whatever the stop count: a path of four characters or fewer is emptied and
            // table P unset with it.
            fill(FxTableP, tablep::First, tablep::ExpressionTotal, kUnset);
            m_.prjset[prj::TranscodingFile].clear();
        }
    }

    // Positions from the stop count on are freed; the ones before it are
    // packed to the front without 0, numbers above 255 and repeats. A
    // negative number is no stop either and is dropped like 0.
    static void packStopOutputs(Regusc &u, int s)
    {
        std::array<bool, kMaxStops + 1> seen{};
        int kept = 0;
        // With s = 6, the cells 5, 0, 5, 300, 2, -1 are packed to 5, 2. Packing in place works
        // because kept never passes i, so no unread cell is overwritten.
        for (int i = 0; i < s; ++i) {
            int v = u[i];
            if (v <= 0 || v > kMaxStops || seen[v])
                continue;
            seen[v] = true;
            u[kept++] = static_cast<Cell>(v);
        }
        // Starts at kept, not at s, so the gap left by dropped entries is freed as well.
        if (kept <= regusc::StopsLast)
            setcells(std::span(u).subspan(kept, regusc::StopsLast + 1 - kept), kUnset);
    }

    // Works like the keyboard records: a count above 32 becomes 0, all 32 records are repaired if
    // groups remain, and those past the count are blanked afterwards. The sixth body slot is not
    // touched.
    void groups()
    {
        for (int b = 0; b < kMaxBodies; ++b) {
            Grptab &g = m_.grptab[b];
            int count = countOf(g[grp::Count]);
            if (count > kMaxGroups)
                count = 0;
            g[grp::Count] = static_cast<Cell>(count);
            if (count > 0) {
                for (int k = 1; k <= kMaxGroups; ++k) {
                    int base = grprecBase(k);
                    if (unusable(g[base + grprec::Outputs], kMaxGroupOutputs))
                        g[base + grprec::Outputs] = 1;
                    for (int i = 0; i < kGrprecWords; ++i)
                        if (g[base + i] > 9000)
                            g[base + i] = 0;
                }
            }
            // With 3 groups, cells 25 to 256 are unset; with 32 the length is 0.
            setcells(std::span(g).subspan(grprecBase(count + 1), grprecBase(kMaxGroups + 1) - grprecBase(count + 1)), kUnset);
        }
    }

    void auxiliary()
    {
        // Fixed combinations.
        if (!fixedCombinationsInUse(m_.funztab)) {
            emptyRow(FxFixedCombinations);
        } else {
            // An unset type is 9999 and so also becomes 1; the same rule serves the other command
            // types in this section.
            if (F(FxFixedCombinations, fx::CmdType) > 1)
                F(FxFixedCombinations, fx::CmdType) = 1;
            if (unusable(F(FxFixedCombinations, fx::Lamps), 1))
                clearLamps(FxFixedCombinations);
        }
        // Ripieni.
        if (!ripieniInUse(m_.funztab)) {
            emptyRow(FxRipieni);
        } else {
            if (F(FxRipieni, fx::CmdType) > 1)
                F(FxRipieni, fx::CmdType) = 1;
            if (F(FxRipieni, ripieni::Tutti) != 1)
                F(FxRipieni, ripieni::Tutti) = 0;
            if (unusable(F(FxRipieni, fx::Lamps), 1))
                clearLamps(FxRipieni);
            // The limit is the row's own count: with a count of 4, a value of 5 becomes 0.
            if (unusable(F(FxRipieni, ripieni::TuttiCount), F(FxRipieni, fx::Count)))
                F(FxRipieni, ripieni::TuttiCount) = 0;
        }
        // Crescendo.
        if (!crescendoInUse(m_.funztab)) {
            // This row has its own last parameter, so emptyRow() is not used. The fill also unsets
            // the two cells that must read 0, hence the writes after it.
            fill(FxCrescendo, fx::Count, crescendo::ParamsLast, kUnset);
            F(FxCrescendo, fx::Count) = 0;
            F(FxCrescendo, crescendo::PedalDisable) = 0;
        } else {
            if (!crescendoLampsInUse(m_.funztab)) {
                F(FxCrescendo, fx::LampFirst) = kUnset;
                F(FxCrescendo, fx::LampLast) = kUnset;
                F(FxCrescendo, crescendo::LampCount) = kUnset;
            }
            if (F(FxCrescendo, crescendo::Sensing) > 2)
                F(FxCrescendo, crescendo::Sensing) = 0;
            if (F(FxCrescendo, crescendo::PdCmdType) > 1)
                F(FxCrescendo, crescendo::PdCmdType) = 1;
            if (F(FxCrescendo, crescendo::PdLamps) == 0) {
                F(FxCrescendo, crescendo::PdLampFirst) = kUnset;
                F(FxCrescendo, crescendo::PdLampLast) = kUnset;
            }
        }
        // Automatic pedal.
        if (!autoPedalInUse(m_.funztab)) {
            emptyRow(FxAutoPedal);
        } else {
            if (F(FxAutoPedal, fx::CmdType) > 1)
                F(FxAutoPedal, fx::CmdType) = 1;
            // Only a 0 drops the lamp range here; any other value keeps it.
            if (F(FxAutoPedal, fx::Lamps) == 0)
                clearLamps(FxAutoPedal);
        }
        cancellers();
        // Transposer.
        if (!transposerInUse(m_.funztab)) {
            emptyRow(FxTransposer);
        } else {
            if (F(FxTransposer, fx::CmdType) > 1)
                F(FxTransposer, fx::CmdType) = 1;
            if (F(FxTransposer, fx::Lamps) != 1)
                clearLamps(FxTransposer);
        }
        // Radio.
        if (!radioInUse(m_.funztab)) {
            emptyRow(FxRadio);
        } else {
            F(FxRadio, radio::LampSwitch) = 1;
            F(FxRadio, fx::Lamps) = 1;
        }
        // MIDI.
        if (!midiInUse(m_.funztab))
            emptyRow(FxMidi);
    }

    void cancellers()
    {
        // Both cells are settled first because the three branches below choose by them.
        if (F(FxCancellers, fx::Count) > kMaxCancellers || F(FxCancellers, fx::Count) < 0)
            F(FxCancellers, fx::Count) = 0;
        if (F(FxCancellers, cancellers::General) != 1)
            F(FxCancellers, cancellers::General) = 0;
        if (F(FxCancellers, fx::Count) > 0) {
            if (F(FxCancellers, fx::CmdType) > 1)
                F(FxCancellers, fx::CmdType) = 1;
            if (F(FxCancellers, fx::Lamps) != 1)
                clearLamps(FxCancellers);
        } else if (F(FxCancellers, cancellers::General) == 1) {
            // The general canceller alone keeps its input, not its lamps.
            fill(FxCancellers, fx::LampFirst, fx::Lamps, kUnset);
        } else {
            // Neither cancellers nor the general canceller: the whole row
            // is unset, the general canceller's switch with it.
            emptyRow(FxCancellers);
        }
    }

    // The pistons come first: without them the counts tested further down are zeroed. Run alone,
    // this section changes only the count of the reversibles; the rest of that row waits for
    // reversibles().
    void combinations()
    {
        if (!pistonsInUse(m_.funztab)) {
            fill(FxGeneralCombinations, generalcomb::Levels, generalcomb::Passwords, kUnset);
            F(FxGeneralCombinations, generalcomb::Pistons) = 0;
            F(FxParticularCombinations, particularcomb::Groups) = 0;
            F(FxParticularCombinations, particularcomb::PistonsPerGroup) = 0;
            F(FxParticularCombinations, particularcomb::OwnLevels) = 0;
            F(FxReversibles, fx::Count) = 0;
        }
        if (F(FxGeneralCombinations, generalcomb::Pistons) > 0) {
            if (F(FxGeneralCombinations, generalcomb::Levels) <= 0)
                F(FxGeneralCombinations, generalcomb::Levels) = 1;
            if (F(FxGeneralCombinations, generalcomb::AdvanceByLines) != 1)
                F(FxGeneralCombinations, generalcomb::AdvanceByLines) = 0;
            if (F(FxGeneralCombinations, generalcomb::Passwords) > 50 || F(FxGeneralCombinations, generalcomb::Passwords) < 0)
                F(FxGeneralCombinations, generalcomb::Passwords) = 0;
            if (F(FxGeneralCombinations, generalcomb::ExtendedMemory) != 1)
                F(FxGeneralCombinations, generalcomb::ExtendedMemory) = 0;
        }
        // Headers of groups past the count are set to 0. With 3 groups the first three stay and
        // clearing starts at the fourth.
        if (particularGroupsInUse(m_.funztab) && particularPistonsInUse(m_.funztab)) {
            fill(FxParticularCombinations, particularcomb::HeaderFirst + F(FxParticularCombinations, particularcomb::Groups),
                 particularcomb::HeaderLast, 0);
        } else {
            F(FxParticularCombinations, particularcomb::Groups) = 0;
            F(FxParticularCombinations, particularcomb::PistonsPerGroup) = 0;
            F(FxParticularCombinations, particularcomb::OwnLevels) = 0;
            fill(FxParticularCombinations, particularcomb::HeaderFirst, particularcomb::HeaderLast, 0);
            fill(FxParticularCombinations, particularcomb::StopsFirst, particularcomb::StopsLast, kUnset);
        }
        if (ownLevelsInUse(m_.funztab)) {
            if (F(FxParticularCombinations, particularcomb::Selector) != 1)
                F(FxParticularCombinations, particularcomb::Selector) = 0;
            if (F(FxParticularCombinations, particularcomb::Lamps) != 1)
                F(FxParticularCombinations, particularcomb::Lamps) = 0;
        } else {
            // The range begins with the own-levels cell itself, so its 0 has to be written back
            // after the fill.
            fill(FxParticularCombinations, particularcomb::OwnLevels, particularcomb::ParamsLast, kUnset);
            F(FxParticularCombinations, particularcomb::OwnLevels) = 0;
        }
        // Outside -4 to 10, the control kind picks the replacement: kUnset for kind 0, otherwise
        // 0. For kind 0 an unset time fails the test again and is simply rewritten as kUnset, so
        // repeated runs agree.
        if (F(FxGeneralCombinations, generalcomb::MagnetTime) < -4 || F(FxGeneralCombinations, generalcomb::MagnetTime) > 10)
            F(FxGeneralCombinations, generalcomb::MagnetTime) = m_.regtab[reg::ControlKind] == 0 ? kUnset : 0;
    }

    void reversibles()
    {
        int n = F(FxReversibles, fx::Count);
        if (!reversiblesInUse(m_.funztab)) {
            fill(FxReversibles, fx::Count, reversibles::ParamsLast, kUnset);
            F(FxReversibles, fx::Count) = 0;
            return;
        }
        int stops = m_.regtab[reg::Count];
        // With 40 stops and n = 3, the stop numbers 12, 0, 41 become 12, 1, 1, and the slots from
        // 4 on are unset.
        for (int i = 1; i <= kMaxReversibles; ++i) {
            Cell &stop = F(FxReversibles, reversibles::stop(i));
            if (i <= n) {
                // A negative stop number is as unusable as 0.
                if (stop <= 0 || stop > stops)
                    stop = 1;
            } else {
                stop = kUnset;
            }
        }
        F(FxReversibles, fx::CmdType) = 1;
        if (F(FxReversibles, fx::Lamps) != 1)
            clearLamps(FxReversibles);
    }

    // Judges the on/off expressions, then each slider, then the sum of their outputs. System mode
    // 2 keeps an on/off count of at least 1 on both paths that reset it.
    void expressions()
    {
        if (!onOffExpressionsInUse(m_.funztab)) {
            F(FxExpressions, expressions::OnOff) = 0;
            F(FxExpressions, fx::InFirst) = kUnset;
            F(FxExpressions, fx::InLast) = kUnset;
            if (m_.sysmode == 2)
                F(FxExpressions, expressions::OnOff) = 1;
        }
        int total = F(FxExpressions, expressions::OnOff);
        for (int s = 0; s < expressions::Sliders; ++s) {
            Cell &steps = F(FxExpressions, expressions::steps(s));
            Cell &outputs = F(FxExpressions, expressions::outputs(s));
            Cell &coding = F(FxExpressions, expressions::coding(s));
            Cell &signalling = F(FxExpressions, expressions::signalling(s));
            // Without usable steps a slider is cleared and adds nothing to the total, whatever its
            // outputs cell held.
            if (unusable(steps, kMaxSliderSteps)) {
                steps = 0;
                outputs = 0;
                coding = kUnset;
                signalling = 0;
            } else {
                if (signalling > kMaxSignalling || signalling < 0)
                    signalling = 0;
                // Only 0 and 1 remain as codings; an unset one becomes 1 once the slider has
                // steps.
                if (coding != 0)
                    coding = 1;
                total += outputs;
            }
        }
        // Exceeding the limit resets the whole row instead of trimming it: 4 on/off plus sliders
        // of 30 and 31 outputs make 65, one above 64.
        if (total <= 0 || total > kMaxExpressionOutputs) {
            fill(FxExpressions, expressions::OnOff, expressions::OrgOutLast, kUnset);
            F(FxExpressions, expressions::OnOff) = 0;
            fill(FxExpressions, expressions::SlidersFirst, expressions::SlidersLast, 0);
            // The fill has just written 0, which is a valid coding; kUnset matches what the slider
            // loop gives a slider without steps.
            F(FxExpressions, expressions::coding(0)) = kUnset;
            F(FxExpressions, expressions::coding(1)) = kUnset;
            F(FxExpressions, expressions::coding(2)) = kUnset;
            // The proportional mode always has its learning input; the next
            // run would otherwise put it back and the row would never settle.
            if (m_.sysmode == 2)
                F(FxExpressions, expressions::OnOff) = 1;
        }
    }

    void selectors()
    {
        if (memorySelectorsInUse(m_))
            return;
        // The range stops just before fx::Unused, and the selector count, unset by the fill, is
        // put back to 0.
        fill(FxMemorySelectors, memsel::Selectors, fx::Unused - 1, kUnset);
        F(FxMemorySelectors, memsel::Selectors) = 0;
    }
};

} // namespace

// Changes m directly and reports nothing back; the Normaliser lives only for this call.
void normconfig(Model &m, int section) { Normaliser(m).run(section); }

} // namespace marlune

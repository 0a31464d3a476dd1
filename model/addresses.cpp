/*
 * Hands out consecutive addresses to a project's console inputs, console outputs and organ
 * outputs, and writes the first and last address of each element into the model's tables. Each
 * pass walks an order list, turns the entry into a kind and takes from a running Series as many
 * addresses as the tables call for; the range an entry took goes back to the caller at the entry's
 * own index. An entry that needs nothing leaves the counter alone, so what follows moves up. The
 * console pass must run before the organ pass, which may continue from the usccount it leaves.
 */
#include "model/addresses.h"
#include "model/cells.h"
#include "model/inuse.h"

#include "model/normconfig.h"

#include <algorithm>

namespace marlune {

namespace {

// One numbering series as it walks an order: hands out blocks and keeps the
// range of the entry being served.
struct Series {
    // The next free address. In a series that began at 0 it is also the number of addresses handed
    // out so far, which is how usccount is found.
    int next = 0;
    // Covers everything taken since the caller last emptied it. The walks empty it before each
    // entry but leave next alone.
    RowRange range{};

    // n addresses: next .. next + n - 1.
    void take(int n)
    {
        // Only the first take of an entry sets the start, so an entry served in several blocks
        // reports one span. With next at 0, take(3) and then take(2) give the range 0 to 4 and
        // leave next at 5.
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
        // The cells are written before take() moves next on. With next at 5, a block of 8 writes 5
        // and 12, and next becomes 13. Only the cells are clamped; the series itself goes on
        // counting in int.
        first = clampToCell(next);
        last = clampToCell(next + n - 1);
        take(n);
    }
};

// Marks a first and last pair as having no address, so that numbers from an earlier run do not
// stay in the tables once the element has gone out of use.
void unset(Cell &a, Cell &b) { a = b = kUnset; }

// Serves one entry of the input order. The table cells decide how many addresses the kind takes;
// an element that is not in use takes none, and its address cells are not written here.
void assignInput(Model &m, const OrderEntry &e, Series &s)
{
    auto &F = m.funztab;
    auto &t = m.tasttab;
    switch (e.kind) {
    case inkind::Reserve:
        if (e.reserve > 0)
            s.take(e.reserve);
        break;
    case inkind::KeyboardKeys: {
        // Contact keyboards only: keyboard 1 without a down percentage. This
        // asks less than proportionalKeyboards, which wants both percentages.
        const int count = t[tast::Count];
        // A value above kMaxPercent counts as no percentage, just as 0 does. Keyboard 1 alone
        // decides for all the keyboards.
        const int down = t[tastrecBase(1) + tastrec::PropDown];
        if (!keyboardsInUse(t) || !(down == 0 || down > kMaxPercent))
            break;
        for (int k = 1; k <= count; ++k) {
            const int base = tastrecBase(k);
            const int group = t[base + tastrec::ParallelGroup];
            // A group number of 0, the keyboard's own number or one outside 1 to kMaxKeyboards
            // means the keyboard gets keys of its own. The copy takes no addresses and relies on
            // the lower keyboard having been served earlier in this loop. With three keyboards of
            // 61 keys, the third in group 1, the first gets 0 to 60, the second 61 to 121, the
            // third 0 to 60 again, and next stands at 122.
            if (group != 0 && group != k && within(group, 1, kMaxKeyboards)) {
                // A member of a parallel group shares its lowest keyboard's keys.
                t[base + tastrec::InFirst] = t[tastrecBase(group) + tastrec::InFirst];
                t[base + tastrec::InLast] = t[tastrecBase(group) + tastrec::InLast];
            } else {
                s.block(t[base], t[base + tastrec::InFirst], t[base + tastrec::InLast]);
            }
        }
        break;
    }
    case inkind::StopTabs:
        if (stopsInUse(m.regtab))
            s.block(m.regtab[reg::Count], m.regtab[reg::InFirst], m.regtab[reg::InLast]);
        break;
    // Six inputs for each combination, against five lamps each on the output side: a count of 2
    // takes 12 inputs and 10 lamps.
    case inkind::FixedCombinations:
        if (fixedCombinationsInUse(F))
            s.block(6 * F[FxFixedCombinations][fx::Count], F[FxFixedCombinations][fx::InFirst], F[FxFixedCombinations][fx::InLast]);
        break;
    case inkind::Ripieni:
        if (ripieniInUse(F))
            s.block(F[FxRipieni][fx::Count], F[FxRipieni][fx::InFirst], F[FxRipieni][fx::InLast]);
        break;
    // Up to two blocks, each with its own pair of cells, while the entry's range spans both. From
    // address 40, a pedal-disable command and 10 step contacts get 40 and 41 to 50, and the entry
    // shows 40 to 50.
    case inkind::Crescendo:
        if (crescendoInUse(F)) {
            if (F[FxCrescendo][crescendo::PedalDisable] == 1)
                s.block(1, F[FxCrescendo][crescendo::PdInFirst], F[FxCrescendo][crescendo::PdInLast]); // pedal-disable command first
            if (F[FxCrescendo][crescendo::Sensing] == 0)
                s.block(F[FxCrescendo][fx::Count], F[FxCrescendo][fx::InFirst], F[FxCrescendo][fx::InLast]); // step contacts, not an encoder
        }
        break;
    case inkind::AutoPedal:
        if (autoPedalInUse(F))
            s.block(1, F[FxAutoPedal][fx::InFirst], F[FxAutoPedal][fx::InLast]);
        break;
    case inkind::Cancellers: {
        // The general canceller has no cells of its own: it adds one address to the cancellers'
        // block. Three cancellers with it take 4 addresses, and the general one alone still takes
        // 1.
        const int total = (cancellersInUse(F) ? F[FxCancellers][fx::Count] : 0) + (generalCancellerInUse(F) ? 1 : 0);
        if (total > 0)
            s.block(total, F[FxCancellers][fx::InFirst], F[FxCancellers][fx::InLast]);
        break;
    }
    case inkind::Pistons:
        // The particular pistons are looked at only when the general test passes, so without it
        // neither kind takes an address. Their number is a product: 5 pistons for each of 3 groups
        // take 15 addresses after the general ones.
        if (pistonsInUse(F)) {
            s.block(F[FxGeneralCombinations][generalcomb::Pistons], F[FxGeneralCombinations][generalcomb::PistonInFirst], F[FxGeneralCombinations][generalcomb::PistonInLast]);
            if (particularPistonsInUse(F))
                s.block(F[FxParticularCombinations][particularcomb::PistonsPerGroup] * F[FxParticularCombinations][particularcomb::Groups], F[FxParticularCombinations][particularcomb::PistonInFirst], F[FxParticularCombinations][particularcomb::PistonInLast]);
        }
        break;
    case inkind::CombinationCommands:
        // Up to three blocks in a fixed order: four general commands, one for each group, one for
        // each own level. With 3 groups and 2 own levels that makes 9 addresses. Each later block
        // depends on the tests before it.
        if (pistonsInUse(F)) {
            s.block(4, F[FxGeneralCombinations][generalcomb::CmdInFirst], F[FxGeneralCombinations][generalcomb::CmdInLast]);
            if (particularPistonsInUse(F)) {
                s.block(F[FxParticularCombinations][particularcomb::Groups], F[FxParticularCombinations][particularcomb::CmdInFirst], F[FxParticularCombinations][particularcomb::CmdInLast]);
                if (ownLevelsInUse(F))
                    s.block(F[FxParticularCombinations][particularcomb::OwnLevels], F[FxParticularCombinations][particularcomb::LevelInFirst], F[FxParticularCombinations][particularcomb::LevelInLast]);
            }
        }
        break;
    case inkind::Reversibles:
        if (reversiblesInUse(F))
            s.block(F[FxReversibles][fx::Count], F[FxReversibles][fx::InFirst], F[FxReversibles][fx::InLast]);
        break;
    case inkind::Transposer:
        if (transposerInUse(F))
            s.block(8, F[FxTransposer][fx::InFirst], F[FxTransposer][fx::InLast]);
        break;
    case inkind::Expressions:
        if (onOffExpressionsInUse(F))
            s.block(F[FxExpressions][expressions::OnOff], F[FxExpressions][fx::InFirst], F[FxExpressions][fx::InLast]);
        if (specialCommandsInUse(F))
            s.block(F[FxExpressions][expressions::SpecialCount], F[FxExpressions][expressions::SpecialInFirst], F[FxExpressions][expressions::SpecialInLast]);
        break;
    case inkind::Radio:
        if (radioInUse(F))
            s.block(1, F[FxRadio][fx::InFirst], F[FxRadio][fx::InLast]);
        break;
    case inkind::ProportionalMode:
        if (proportionalModeInUse(F))
            s.block(1, F[FxProportionalMode][fx::InFirst], F[FxProportionalMode][fx::InLast]);
        break;
    case inkind::PalletOpening:
        if (palletOpeningInUse(F))
            s.block(3, F[FxPalletOpening][fx::InFirst], F[FxPalletOpening][fx::InLast]);
        break;
    case inkind::MemorySelectors:
        // Two inputs for each selector and one more for the whole set, so 2 selectors take 5
        // inputs; the outputs are four each and one more, 9 in all.
        if (memorySelectorsInUse(m))
            s.block(2 * F[FxMemorySelectors][memsel::Selectors] + 1, F[FxMemorySelectors][fx::InFirst], F[FxMemorySelectors][fx::InLast]);
        break;
    case inkind::KeyboardExchange:
        if (keyboardExchangeInUse(t))
            s.block(t[tast::XchgCount], t[tast::XchgInFirst], t[tast::XchgInLast]);
        break;
    case inkind::Midi:
        if (midiInUse(F))
            s.block(F[FxMidi][midi::Channels], F[FxMidi][fx::InFirst], F[FxMidi][fx::InLast]);
        break;
    default: // kinds 20 to 24 have no elements; unknown entries take none
        break;
    }
}

// Serves one entry of the console output order, in the same way as the inputs. Many kinds also set
// their pair to kUnset when the lamps are switched off or the element is out of use, so that the
// tables show no address for them.
void assignConsoleOutput(Model &m, const OrderEntry &e, Series &s)
{
    auto &F = m.funztab;
    auto &t = m.tasttab;
    auto &r = m.regtab;
    switch (e.kind) {
    case outkind::Reserve:
        if (e.reserve > 0)
            s.take(e.reserve);
        break;
    case outkind::FixedCombinationLamps:
        if (F[FxFixedCombinations][fx::Lamps] == 1 && fixedCombinationsInUse(F))
            s.block(5 * F[FxFixedCombinations][fx::Count], F[FxFixedCombinations][fx::LampFirst], F[FxFixedCombinations][fx::LampLast]);
        else
            unset(F[FxFixedCombinations][fx::LampFirst], F[FxFixedCombinations][fx::LampLast]);
        break;
    case outkind::RipieniLamps:
        if (F[FxRipieni][fx::Lamps] == 1 && ripieniInUse(F))
            s.block(F[FxRipieni][fx::Count], F[FxRipieni][fx::LampFirst], F[FxRipieni][fx::LampLast]);
        else
            unset(F[FxRipieni][fx::LampFirst], F[FxRipieni][fx::LampLast]);
        break;
    case outkind::CrescendoLamps:
        // The pedal-disable lamp and the step lamps are tested separately, so either can be unset
        // while the other is numbered. The first block, when present, pushes the second one up by
        // one address.
        if (crescendoInUse(F)) {
            if (crescendoPedalLampInUse(F))
                s.block(1, F[FxCrescendo][crescendo::PdLampFirst], F[FxCrescendo][crescendo::PdLampLast]); // pedal-disable lamp first
            else
                unset(F[FxCrescendo][crescendo::PdLampFirst], F[FxCrescendo][crescendo::PdLampLast]);
            if (crescendoLampsInUse(F))
                s.block(F[FxCrescendo][crescendo::LampCount], F[FxCrescendo][fx::LampFirst], F[FxCrescendo][fx::LampLast]);
            else
                unset(F[FxCrescendo][fx::LampFirst], F[FxCrescendo][fx::LampLast]);
        }
        break;
    case outkind::AutoPedalLamp:
        if (autoPedalInUse(F) && F[FxAutoPedal][fx::Lamps] > 0)
            s.block(1, F[FxAutoPedal][fx::LampFirst], F[FxAutoPedal][fx::LampLast]);
        else
            unset(F[FxAutoPedal][fx::LampFirst], F[FxAutoPedal][fx::LampLast]);
        break;
    case outkind::CancellerLamps: // the general canceller has no lamp
        if (F[FxCancellers][fx::Lamps] == 1 && cancellersInUse(F))
            s.block(F[FxCancellers][fx::Count], F[FxCancellers][fx::LampFirst], F[FxCancellers][fx::LampLast]);
        else
            unset(F[FxCancellers][fx::LampFirst], F[FxCancellers][fx::LampLast]);
        break;
    case outkind::CombinationLamps:
        // General lamps come first, then the particular ones, then the own levels. Only the level
        // lamps have a switch of their own here, so they can be absent while the other two blocks
        // are numbered.
        if (pistonsInUse(F)) {
            s.block(F[FxGeneralCombinations][generalcomb::Pistons], F[FxGeneralCombinations][generalcomb::LampFirst], F[FxGeneralCombinations][generalcomb::LampLast]);
            if (particularPistonsInUse(F)) {
                s.block(F[FxParticularCombinations][particularcomb::PistonsPerGroup] * F[FxParticularCombinations][particularcomb::Groups], F[FxParticularCombinations][particularcomb::LampFirst], F[FxParticularCombinations][particularcomb::LampLast]);
                if (ownLevelsInUse(F) && F[FxParticularCombinations][particularcomb::Lamps] == 1)
                    s.block(F[FxParticularCombinations][particularcomb::OwnLevels], F[FxParticularCombinations][particularcomb::LevelLampFirst], F[FxParticularCombinations][particularcomb::LevelLampLast]);
            }
        } else {
            unset(F[FxGeneralCombinations][generalcomb::LampFirst], F[FxGeneralCombinations][generalcomb::LampLast]);
            unset(F[FxParticularCombinations][particularcomb::LampFirst], F[FxParticularCombinations][particularcomb::LampLast]);
        }
        break;
    case outkind::CombinationStops:
        // Push buttons need one output per stop; tilting tablets two, and
        // only when there are pistons to drive them.
        if (r[reg::ControlKind] == 0)
            s.block(r[reg::Count], F[FxGeneralCombinations][generalcomb::StopOutFirst], F[FxGeneralCombinations][generalcomb::StopOutLast]);
        else if (r[reg::ControlKind] == 1 && pistonsInUse(F))
            s.block(2 * r[reg::Count], F[FxGeneralCombinations][generalcomb::StopOutFirst], F[FxGeneralCombinations][generalcomb::StopOutLast]);
        else
            unset(F[FxGeneralCombinations][generalcomb::StopOutFirst], F[FxGeneralCombinations][generalcomb::StopOutLast]);
        break;
    case outkind::ReversibleLamps:
        if (F[FxReversibles][fx::Lamps] == 1 && reversiblesInUse(F))
            s.block(F[FxReversibles][fx::Count], F[FxReversibles][fx::LampFirst], F[FxReversibles][fx::LampLast]);
        else
            unset(F[FxReversibles][fx::LampFirst], F[FxReversibles][fx::LampLast]);
        break;
    case outkind::TransposerLamps:
        if (F[FxTransposer][fx::Lamps] == 1 && transposerInUse(F))
            s.block(8, F[FxTransposer][fx::LampFirst], F[FxTransposer][fx::LampLast]);
        else
            unset(F[FxTransposer][fx::LampFirst], F[FxTransposer][fx::LampLast]);
        break;
    case outkind::ExpressionSignalling: {
        const int signalling = F[FxExpressions][expressions::signalling(0)] + F[FxExpressions][expressions::signalling(1)] + F[FxExpressions][expressions::signalling(2)]; // the three sliders
        // The sum is tested, not each slider: 0 means nothing to signal, and a sum beyond what the
        // sliders can hold together takes no addresses, so a damaged cell cannot push the later
        // entries far up.
        if (within(signalling, 1, expressions::Sliders * kMaxSignalling))
            s.block(signalling, F[FxExpressions][expressions::SignalFirst], F[FxExpressions][expressions::SignalLast]);
        else
            unset(F[FxExpressions][expressions::SignalFirst], F[FxExpressions][expressions::SignalLast]);
        if (F[FxExpressions][expressions::SpecialLamps] == 1 && specialCommandsInUse(F))
            s.block(F[FxExpressions][expressions::SpecialCount], F[FxExpressions][expressions::SpecialOutFirst], F[FxExpressions][expressions::SpecialOutLast]);
        else
            unset(F[FxExpressions][expressions::SpecialOutFirst], F[FxExpressions][expressions::SpecialOutLast]);
        break;
    }
    case outkind::RadioLamp:
        if (radioInUse(F) && F[FxRadio][radio::LampSwitch] == 1)
            s.block(1, F[FxRadio][fx::LampFirst], F[FxRadio][fx::LampLast]);
        else
            unset(F[FxRadio][fx::LampFirst], F[FxRadio][fx::LampLast]);
        break;
    case outkind::ProportionalModeLamp:
        if (proportionalModeInUse(F) && F[FxProportionalMode][fx::Lamps] > 0)
            s.block(1, F[FxProportionalMode][fx::LampFirst], F[FxProportionalMode][fx::LampLast]);
        break;
    case outkind::PalletOpening:
        if (palletOpeningInUse(F))
            s.block(5, F[FxPalletOpening][fx::LampFirst], F[FxPalletOpening][fx::LampLast]);
        break;
    case outkind::MemorySelectors:
        if (memorySelectorsInUse(m))
            s.block(4 * F[FxMemorySelectors][memsel::Selectors] + 1, F[FxMemorySelectors][fx::LampFirst], F[FxMemorySelectors][fx::LampLast]);
        break;
    case outkind::ConsoleStops:
        if (r[reg::ConsOutputs] == 1 && stopsInUse(r))
            s.block(r[reg::Count], r[reg::ConsOutFirst], r[reg::ConsOutLast]);
        else
            unset(r[reg::ConsOutFirst], r[reg::ConsOutLast]);
        break;
    case outkind::ExchangeLamps:
        if (t[tast::XchgLamps] == 1 && keyboardExchangeInUse(t))
            s.block(t[tast::XchgCount], t[tast::XchgLampFirst], t[tast::XchgLampLast]);
        else
            unset(t[tast::XchgLampFirst], t[tast::XchgLampLast]);
        break;
    case outkind::Midi:
        if (F[FxMidi][fx::Lamps] == 1 && midiInUse(F))
            s.block(F[FxMidi][midi::Channels], F[FxMidi][fx::LampFirst], F[FxMidi][fx::LampLast]);
        else
            unset(F[FxMidi][fx::LampFirst], F[FxMidi][fx::LampLast]);
        break;
    default: // the organ kinds never reach the console part; 23, 24 have no elements
        break;
    }
}

} // namespace

// Numbers the inputs from 0 in the order of ingrlist. The walk ends at the first empty entry, so
// anything after a gap is not numbered, and its range stays as it was created.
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
    // The series began at 0, so next is the number of console outputs, reserves included.
    // assignusccorg starts there when sysmode is 1, so this has to be up to date before it runs.
    m.usccount = s.next;
    return ranges;
}

// Numbers the outputs of one organ body, counted from 0. A body outside the tables gets empty
// ranges and nothing in the model changes.
RowRanges assignusccorg(Model &m, int body)
{
    RowRanges ranges{};
    if (body < 0 || body >= kMaxBodies)
        return ranges;
    // These references share their names with the namespaces of cell numbers. In grp[grp::Count]
    // the name before the :: is looked up among namespaces and types only, so both meanings can
    // stand side by side.
    auto &grp = m.grptab[body];
    auto &usc = m.regusc[body];
    auto &F = m.funztab;

    const int groups = grp[grp::Count];
    // Only the clearing uses the clamped count. A damaged count above kMaxGroups clears every
    // group's pair, but the numbering below then skips the groups altogether.
    const int shownGroups = std::clamp(groups, 0, kMaxGroups);
    // Cleared before the walk because the order list may hold no entry for a group's kind; such a
    // group must not keep an address from an earlier run.
    for (int g = 1; g <= shownGroups; ++g)
        unset(grp[grprecBase(g) + grprec::OutFirst], grp[grprecBase(g) + grprec::OutLast]);

    // Tells which kinds of group occur at all. Both stay false when the count is out of range, and
    // that keeps the group loops further down from indexing past the table.
    bool ordinary = false, proportional = false;
    if (within(groups, 1, kMaxGroups)) {
        for (int g = 1; g <= groups; ++g)
            (grp[grprecBase(g) + grprec::Proportional] == 1 ? proportional : ordinary) = true;
    }

    const KindTexts kinds = outputKindTexts(m);
    Series s;
    s.next = m.sysmode == 1 ? m.usccount : 0; // multi-cable: after the console outputs
    for (int i = 0; i < kOrderEntries && !m.usclistcorg[i].empty(); ++i) {
        s.range = {};
        const OrderEntry e = classifyEntry(kinds, m.usclistcorg[i]);
        switch (e.kind) {
        case outkind::Reserve:
            if (e.reserve > 0)
                s.take(e.reserve);
            break;
        case outkind::OrganStops: {
            const int stops = m.regtab[reg::Count];
            if (stopsInUse(m.regtab)) {
                // Counts the cells of this body that name an existing stop. With 20 stops, cells
                // holding 1, 2, 3, 25 and 9999 give 3.
                int j = 0;
                for (int p = 0; p < kMaxStops; ++p)
                    j += within(usc[p], 1, stops) ? 1 : 0;
                // Even a body without stop outputs keeps one address here.
                s.block(std::max(j, 1), usc[regusc::StopOutFirst], usc[regusc::StopOutLast]);
            } else {
                unset(usc[regusc::StopOutFirst], usc[regusc::StopOutLast]);
            }
            // regtab has room for one pair only, and it repeats that of body 0 whichever body is
            // being numbered. Body 0 therefore has to be numbered for the copy to be current.
            m.regtab[reg::OrgOutFirst] = m.regusc[0][regusc::StopOutFirst];
            m.regtab[reg::OrgOutLast] = m.regusc[0][regusc::StopOutLast];
            break;
        }
        case outkind::OrganGroups:
            if (ordinary) {
                for (int g = 1; g <= groups; ++g) {
                    const int base = grprecBase(g);
                    if (grp[base + grprec::Proportional] != 1)
                        s.block(grp[base + grprec::Outputs], grp[base + grprec::OutFirst], grp[base + grprec::OutLast]);
                }
            }
            break;
        case outkind::OrganProportional:
            if (proportional) {
                // A series of its own: the organ counter does not move.
                Series own;
                // Two proportional groups of 32 outputs get 0 to 31 and 32 to 63, whatever came
                // before them. The range is handed to s only so that the entry's row can show it;
                // s.next stays put for the entry after.
                for (int g = 1; g <= groups; ++g) {
                    const int base = grprecBase(g);
                    if (grp[base + grprec::Proportional] == 1)
                        own.block(grp[base + grprec::Outputs], grp[base + grprec::OutFirst], grp[base + grprec::OutLast]);
                }
                s.range = own.range;
            }
            break;
        case outkind::OrganExpressions: {
            const int outputs = F[FxExpressions][expressions::OnOff] + F[FxExpressions][expressions::outputs(0)] + F[FxExpressions][expressions::outputs(1)] + F[FxExpressions][expressions::outputs(2)]; // on/off and three sliders
            // As with the signalling, the total is what is tested: 0 or more than
            // kMaxExpressionOutputs leaves the pair unset and the counter where it was.
            if (within(outputs, 1, kMaxExpressionOutputs))
                s.block(outputs, usc[regusc::ExprOutFirst], usc[regusc::ExprOutLast]);
            else
                unset(usc[regusc::ExprOutFirst], usc[regusc::ExprOutLast]);
            // The same arrangement as for the stops: the expressions row repeats the pair of body
            // 0, not that of the body in hand.
            F[FxExpressions][expressions::OrgOutFirst] = m.regusc[0][regusc::ExprOutFirst];
            F[FxExpressions][expressions::OrgOutLast] = m.regusc[0][regusc::ExprOutLast];
            break;
        }
        default:
            break;
        }
        ranges[i] = s.range;
    }
    return ranges;
}

// Numbers the bodies after the first; with ncorg at 0 or 1 there are none. Each call starts a new
// series over the same usclistcorg, and in sysmode 1 from the same usccount, so assignusccons must
// have run. The ranges are dropped: only the table cells are wanted here.
void assignFurtherBodies(Model &m)
{
    const int bodies = std::min(m.ncorg, kMaxBodies);
    for (int b = 1; b < bodies; ++b)
        assignusccorg(m, b);
}

// Brings the lists and all addresses up to date and returns the ranges of the three passes. Organ
// outputs are numbered for the selected body only; assignFurtherBodies is a separate call. With
// Empty only the two split output lists are cleared, while ingrlist and the address cells stay as
// they are.
AddressRanges refreshlists(Model &m, ListRefresh refresh)
{
    AddressRanges r;
    if (refresh == ListRefresh::Empty) {
        for (auto &e : m.usclistcons)
            e.clear();
        for (auto &e : m.usclistcorg)
            e.clear();
        return r;
    }
    // The passes read the lists and table cells as they stand, so splitting and normalising come
    // first; numbering earlier would count from values that these two steps may still change.
    splitOutputOrder(m);
    normconfig(m, 0);
    r.inputs = assigningrcons(m);
    r.consoleOutputs = assignusccons(m);
    r.organOutputs = assignusccorg(m, m.corgsel);
    return r;
}

} // namespace marlune

/*
 * Fills a Model in memory with fixed values, so that what a report prints can be checked against
 * numbers known in advance. ioReportProject resets the model, has keyNameTexts fill the language
 * table, then writes the console's tables and last those of the two organ bodies. Addresses are
 * literals, not computed from the counts, and both ends of a range belong to it. Changing a count
 * therefore means changing its last address too, and often the ranges after it.
 */
#pragma once
// A small project with every kind of input and output and hand-picked
// addresses, for the input/output reports: two contact keyboards with a
// keyboard exchange, three push-button stops whose console outputs start at
// address 0, every console function, and two organ bodies (the first with
// ordinary and proportional groups, the second with one group and no stop
// outputs). The language gives every key its own name.

#include "files/language.h"
#include "model/cells.h"
#include "model/model.h"
#include "model/project.h"

#include <string>

namespace marlune::testing {

inline void keyNameTexts(Model &m)
{
    // A report line then shows which key it was looked up under; a text already stored under one
    // of these keys is replaced.
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = std::string(key);
}

inline void ioReportProject(Model &m)
{
    // Comes first, so that the values below land on a reset model; a cell not assigned here keeps
    // what initproject leaves in it.
    initproject(m, ProjectReset::Everything);
    keyNameTexts(m);
    m.prffile = "ORGAN.PRF";
    m.prjbase = "ORGAN";
    m.ncons = 1;
    m.ncorg = 2;
    m.sysmode = 0;

    auto &r = m.regtab;
    r[reg::Count] = 3;
    r[reg::InFirst] = 10, r[reg::InLast] = 12;
    r[reg::ControlKind] = 0;
    r[reg::ConsOutputs] = 1, r[reg::ConsOutFirst] = 0, r[reg::ConsOutLast] = 2;
    // The label fills the first five characters ("r1" and three spaces) and the name starts at the
    // sixth; the keyboard and group names below are built alike.
    m.regname[0] = "r1   Principale 8";
    m.regname[1] = "r2   Ottava";
    m.regname[2] = "r3   Flauto";

    auto &t = m.tasttab;
    t[tast::Count] = 2;
    // Keyboards are numbered from 1 here but from 0 in tastname. Their inputs follow on from the
    // stops: 13 + 61 - 1 = 73, then 74 + 56 - 1 = 129, and the exchange takes 130 and 131.
    const int k1 = tastrecBase(1), k2 = tastrecBase(2);
    t[k1 + tastrec::Keys] = 61, t[k1 + tastrec::InFirst] = 13, t[k1 + tastrec::InLast] = 73;
    t[k2 + tastrec::Keys] = 56, t[k2 + tastrec::InFirst] = 74, t[k2 + tastrec::InLast] = 129;
    for (int k : {k1, k2})
        t[k + tastrec::ParallelGroup] = 0, t[k + tastrec::PropDown] = t[k + tastrec::PropUp] =
                                               t[k + tastrec::PropOffset] = kUnset;
    m.tastname[0] = "t1   Manuale I";
    m.tastname[1] = "t2   Pedale";
    t[tast::XchgCount] = 2, t[tast::XchgInFirst] = 130, t[tast::XchgInLast] = 131;
    t[tast::XchgLampFirst] = 5, t[tast::XchgLampLast] = 6, t[tast::XchgSwitch] = 0, t[tast::XchgLamps] = 1;
    // The second pair is the first reversed, so a report that mixed up the two places of a pair
    // would show it.
    t[tast::xchgPair(0, 0)] = 1, t[tast::xchgPair(0, 1)] = 2;
    t[tast::xchgPair(1, 0)] = 2, t[tast::xchgPair(1, 1)] = 1;

    // Returns a reference, which the callers bind with auto &; a copy at either point would leave
    // funztab unchanged. The input ranges of the rows below together fill 20 to 92 without a gap,
    // so widening one moves those after it.
    auto row = [&m](int f) -> auto & { return m.funztab[static_cast<std::size_t>(f)]; };
    auto &fc = row(FxFixedCombinations);
    // The ranges are wider than the count: 2 combinations go with twelve inputs (20 to 31) and ten
    // lamps (100 to 109).
    fc[fx::Count] = 2, fc[fx::InFirst] = 20, fc[fx::InLast] = 31, fc[fx::LampFirst] = 100, fc[fx::LampLast] = 109;
    fc[fx::CmdType] = 0, fc[fx::Lamps] = 1;

    auto &rp = row(FxRipieni);
    // The case without lamps: the switch is 0 and both lamp addresses are explicitly unset. The
    // transposer below also has the switch at 0 but leaves its lamp addresses as initproject set
    // them.
    rp[fx::Count] = 3, rp[fx::InFirst] = 32, rp[fx::InLast] = 34, rp[fx::LampFirst] = kUnset,
    rp[fx::LampLast] = kUnset;
    rp[fx::CmdType] = 1, rp[fx::Lamps] = 0, rp[ripieni::Tutti] = 1, rp[ripieni::TuttiCount] = 2;

    auto &cr = row(FxCrescendo);
    cr[fx::Count] = 10, cr[crescendo::PedalDisable] = 1, cr[crescendo::PdInFirst] = cr[crescendo::PdInLast] = 35;
    cr[crescendo::Sensing] = 0, cr[fx::InFirst] = 36, cr[fx::InLast] = 45;
    // The lamps are fewer than the steps: ten inputs, 36 to 45, against four lamps, 121 to 124.
    cr[crescendo::LampCount] = 4, cr[fx::LampFirst] = 121, cr[fx::LampLast] = 124;
    cr[crescendo::PdLamps] = 1, cr[crescendo::PdLampFirst] = cr[crescendo::PdLampLast] = 120;
    cr[crescendo::PdCmdType] = 1;

    auto &ap = row(FxAutoPedal);
    ap[fx::Count] = 1, ap[fx::InFirst] = ap[fx::InLast] = 46, ap[fx::Lamps] = 1;
    ap[fx::LampFirst] = ap[fx::LampLast] = 125, ap[fx::CmdType] = 0;

    auto &ca = row(FxCancellers);
    // The general canceller adds an input but no lamp: 3 + 1 = 4 inputs, 47 to 50, and three
    // lamps, 126 to 128.
    ca[fx::Count] = 3, ca[cancellers::General] = 1, ca[fx::InFirst] = 47, ca[fx::InLast] = 50;
    ca[fx::Lamps] = 1, ca[fx::LampFirst] = 126, ca[fx::LampLast] = 128, ca[fx::CmdType] = 1;

    auto &tr = row(FxTransposer);
    tr[fx::Count] = 1, tr[fx::InFirst] = 51, tr[fx::InLast] = 58, tr[fx::Lamps] = 0, tr[fx::CmdType] = 1;

    auto &gc = row(FxGeneralCombinations);
    gc[generalcomb::Levels] = 8, gc[generalcomb::Pistons] = 2;
    // The inputs interleave with the next row's: pistons 59 and 60 here, 61 to 64 there, then
    // commands 65 to 68 here and 69 and 70 there.
    gc[generalcomb::PistonInFirst] = 59, gc[generalcomb::PistonInLast] = 60;
    gc[generalcomb::CmdInFirst] = 65, gc[generalcomb::CmdInLast] = 68;
    gc[generalcomb::LampFirst] = 130, gc[generalcomb::LampLast] = 131;
    gc[generalcomb::StopOutFirst] = 40, gc[generalcomb::StopOutLast] = 42;
    gc[generalcomb::Passwords] = 5, gc[generalcomb::ExtendedMemory] = 1;

    auto &pc = row(FxParticularCombinations);
    pc[particularcomb::Groups] = 2, pc[particularcomb::PistonsPerGroup] = 2;
    pc[particularcomb::PistonInFirst] = 61, pc[particularcomb::PistonInLast] = 64;
    pc[particularcomb::CmdInFirst] = 69, pc[particularcomb::CmdInLast] = 70;
    pc[particularcomb::LampFirst] = 132, pc[particularcomb::LampLast] = 135;
    pc[particularcomb::OwnLevels] = 2, pc[particularcomb::LevelInFirst] = 71, pc[particularcomb::LevelInLast] = 72;
    pc[particularcomb::LevelLampFirst] = 140, pc[particularcomb::LevelLampLast] = 141;
    pc[particularcomb::Selector] = 0, pc[particularcomb::Lamps] = 1;

    auto &rv = row(FxReversibles);
    rv[fx::Count] = 2, rv[fx::InFirst] = 73, rv[fx::InLast] = 74, rv[fx::Lamps] = 1;
    rv[fx::LampFirst] = 150, rv[fx::LampLast] = 151;
    // Stop numbers sit in consecutive cells, one per reversible, and are deliberately not
    // ascending.
    rv[reversibles::StopFirst] = 3, rv[reversibles::StopFirst + 1] = 1;

    auto &ex = row(FxExpressions);
    ex[expressions::OnOff] = 2, ex[fx::InFirst] = 75, ex[fx::InLast] = 76;
    // The signalling counts share one output range: 1 + 2 + 0 = 3, hence 160 to 162. The last of
    // the three has no outputs at all.
    ex[expressions::outputs(0)] = 3, ex[expressions::signalling(0)] = 1;
    ex[expressions::outputs(1)] = 2, ex[expressions::signalling(1)] = 2;
    ex[expressions::outputs(2)] = 0, ex[expressions::signalling(2)] = 0;
    ex[expressions::SignalFirst] = 160, ex[expressions::SignalLast] = 162;
    ex[expressions::SpecialCount] = 2, ex[expressions::SpecialInFirst] = 77, ex[expressions::SpecialInLast] = 78;
    ex[expressions::SpecialOutFirst] = 163, ex[expressions::SpecialOutLast] = 164;
    ex[expressions::SpecialType] = 0, ex[expressions::SpecialLamps] = 1, ex[expressions::ParallelMode] = 2;

    auto &ra = row(FxRadio);
    ra[fx::Count] = 1, ra[fx::InFirst] = ra[fx::InLast] = 79, ra[fx::LampFirst] = ra[fx::LampLast] = 165;

    auto &pm = row(FxProportionalMode);
    pm[fx::Count] = 1, pm[fx::InFirst] = pm[fx::InLast] = 80, pm[fx::Lamps] = 1;
    pm[fx::LampFirst] = pm[fx::LampLast] = 166, pm[fx::CmdType] = 0;

    auto &po = row(FxPalletOpening);
    po[fx::Count] = 1, po[fx::InFirst] = 81, po[fx::InLast] = 83, po[fx::LampFirst] = 167, po[fx::LampLast] = 171;

    auto &ms = row(FxMemorySelectors);
    ms[memsel::Selectors] = 2, ms[fx::InFirst] = 84, ms[fx::InLast] = 88;
    ms[fx::LampFirst] = 172, ms[fx::LampLast] = 180, ms[memsel::Memorise] = 1;

    auto &mi = row(FxMidi);
    mi[midi::Channels] = 4, mi[fx::InFirst] = 89, mi[fx::InLast] = 92, mi[fx::Lamps] = 1;
    mi[fx::LampFirst] = 181, mi[fx::LampLast] = 184, mi[fx::CmdType] = 0;

    // Organ body 1: stop 3 sounds first, then stop 1; stop 2 has no output here.
    auto &u = m.regusc[0];
    // Slots count from 0 and stop numbers from 1. Two filled slots match the two outputs 5 and 6.
    u[0] = 3, u[1] = 1;
    u[regusc::StopOutFirst] = 5, u[regusc::StopOutLast] = 6;
    u[regusc::ExprOutFirst] = 7, u[regusc::ExprOutLast] = 13;
    auto &g = m.grptab[0];
    g[grp::Count] = 3;
    // Takes the group number from 1, whereas grpname counts from 0. It leaves grp::Count alone, so
    // each body sets that itself.
    auto group = [](Grptab &gt, int n, int outputs, int first, int last, int proportional) {
        const int b = grprecBase(n);
        gt[static_cast<std::size_t>(b + grprec::Outputs)] = static_cast<Cell>(outputs);
        gt[static_cast<std::size_t>(b + grprec::OutFirst)] = static_cast<Cell>(first);
        gt[static_cast<std::size_t>(b + grprec::OutLast)] = static_cast<Cell>(last);
        gt[static_cast<std::size_t>(b + grprec::Proportional)] = static_cast<Cell>(proportional);
    };
    group(g, 1, 61, 14, 74, 0);
    // The proportional group starts again at 0 and is left out of the ordinary sequence: group 1
    // ends at 74 and group 3 goes on at 75.
    group(g, 2, 8, 0, 7, 1);
    group(g, 3, 30, 75, 104, 0);
    m.grpname[0][0] = "g1   Grand'Organo";
    m.grpname[0][1] = "g2   Espressivo";
    m.grpname[0][2] = "g3   Pedale";

    // Organ body 2: one group, no stop outputs.
    auto &u2 = m.regusc[1];
    // Both ends are 10 although no stop is entered; the group below ends at 9 and the expression
    // outputs start at 11.
    u2[regusc::StopOutFirst] = 10, u2[regusc::StopOutLast] = 10;
    u2[regusc::ExprOutFirst] = 11, u2[regusc::ExprOutLast] = 17;
    m.grptab[1][grp::Count] = 1;
    group(m.grptab[1], 1, 10, 0, 9, 0);
    m.grpname[1][0] = "g1   Positivo";
}

} // namespace marlune::testing

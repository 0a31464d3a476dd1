#pragma once
// A small installation for the sheet tests, with every language key reading
// as its own name.

#include "support/recordingsurface.h"
#include "model/cells.h"
#include "model/project.h"
#include "print/core/sheettexts.h"

#include <memory>
#include <string>

namespace marlune::testing {

// Every key reads as its own name, so the lists show where each text comes from.
inline const TextLookup kKeyNames = [](std::string_view key) { return std::string(key); };

// A small console: three stops (inputs 0..2, console stop outputs 0..2), one
// keyboard of four keys (inputs 3..6), a spare input 7, two ripieni with
// lamps (inputs 8..9, outputs 3..4), the general canceller and two
// cancellers (inputs 10..12). Organ body 1: the three stops sounding from
// output 5, an ordinary group of three outputs from 8, a proportional group
// of two outputs from 0 of its own series.
inline void consoleFixture(Model &m)
{
    initproject(m, ProjectReset::Everything);
    m.ncons = 1;
    m.ncorg = 1;
    m.sysmode = 0;
    m.prffile = "ORGAN.PRF";
    m.regtab[reg::Count] = 3;
    m.regtab[reg::InFirst] = 0;
    m.regtab[reg::ControlKind] = 2;
    m.regtab[reg::ConsOutputs] = 1;
    m.regtab[reg::ConsOutFirst] = 0;
    m.regname[0] = "r1   Bourdon";
    m.regname[1] = "r2   Flute";
    m.regname[2] = "r3   Mixture";
    m.tasttab[tast::Count] = 1;
    m.tasttab[tastrecBase(1) + tastrec::Keys] = 4;
    m.tasttab[tastrecBase(1) + tastrec::InFirst] = 3;
    m.tastname[0] = "t1   Great";
    auto &F = m.funztab;
    F[FxRipieni][fx::Count] = 2;
    F[FxRipieni][fx::InFirst] = 8;
    F[FxRipieni][fx::LampFirst] = 3;
    F[FxRipieni][fx::Lamps] = 1;
    F[FxCancellers][fx::Count] = 2;
    F[FxCancellers][fx::InFirst] = 10;
    F[FxCancellers][cancellers::General] = 1;
    F[FxCancellers][fx::Lamps] = 0;
    F[FxMemorySelectors][memsel::Selectors] = 0;

    auto &g = m.grptab[0];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Outputs] = 3;
    g[grprecBase(1) + grprec::OutFirst] = 8;
    g[grprecBase(1) + grprec::Proportional] = 0;
    g[grprecBase(2) + grprec::Outputs] = 2;
    g[grprecBase(2) + grprec::OutFirst] = 0;
    g[grprecBase(2) + grprec::Proportional] = 1;
    m.grpname[0][0] = "g1   Pedal";
    m.grpname[0][1] = "g2";
    for (int s = 0; s < 3; ++s)
        m.regusc[0][static_cast<std::size_t>(s)] = static_cast<Cell>(s + 1);
    m.regusc[0][regusc::StopOutFirst] = 5;
}

inline std::unique_ptr<SheetLists> conn(const Model &m, int mode, int body = 0)
{
    auto l = std::make_unique<SheetLists>();
    buildconntext(m, kKeyNames, hundredTwipsACharacter, connPaperFont(), mode, body, *l);
    return l;
}

inline std::unique_ptr<SheetLists> labels(const Model &m, int mode, int body = 0)
{
    auto l = std::make_unique<SheetLists>();
    buildlabeltext(m, kKeyNames, hundredTwipsACharacter, labelPaperFont(), mode, body, *l);
    return l;
}

} // namespace marlune::testing

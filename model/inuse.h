#pragma once
// When a function of the console is in use, and the limits of its counts.
// A function counts as present only while its count lies inside its range:
// a count of 0 means the organ has none, and anything beyond the limit comes
// from a damaged file and is treated as none too, so the address assignment,
// the normaliser, the menus, the reports and the sheets all agree on which
// functions an organ has. They take the tables (not the whole model), so the
// editors can ask the same of their working copies.

#include "model/cells.h"
#include "model/limits.h"
#include "model/model.h"
#include "model/ranges.h"

namespace marlune {

// ---- the limits of the console's functions ----
inline constexpr int kMaxFixedCombinations = 4; // sets of fixed combinations (pp .. ff and cancel)
inline constexpr int kMaxRipieni = 16;
inline constexpr int kMaxCrescendoSteps = 99;
inline constexpr int kMaxCrescendoLamps = 99;
inline constexpr int kMaxCancellers = 24;      // numbered cancellers; the general one comes on top
inline constexpr int kMaxPistons = 16;         // general adjustable-combination pistons
inline constexpr int kMaxParticularGroups = 8; // groups of particular pistons
inline constexpr int kMaxPistonsPerGroup = 8;  // particular pistons of one group
inline constexpr int kMaxOwnLevels = 16;       // memory levels of the particular combinations
inline constexpr int kMaxReversibles = 16;
inline constexpr int kMaxMidiChannels = 16;
inline constexpr int kMaxExchangeCommands = 8; // keyboard-exchange commands
inline constexpr int kMaxSpecialCommands = 6;  // special commands of the expressions

inline constexpr int kMaxPercent = 99; // the proportional keyboards' percentages

// ---- the console ----
inline bool stopsInUse(const Regtab &r) { return within(r[reg::Count], 1, kMaxStops); }
inline bool keyboardsInUse(const Tasttab &t) { return within(t[tast::Count], 1, kMaxKeyboards); }
inline bool keyboardExchangeInUse(const Tasttab &t) { return within(t[tast::XchgCount], 1, kMaxExchangeCommands); }
// Keyboard 1 carries both percentages of a proportional console: its keys
// then have no addresses worth listing one by one.
inline bool proportionalKeyboards(const Tasttab &t)
{
    return within(t[tastrecBase(1) + tastrec::PropDown], 1, kMaxPercent) && within(t[tastrecBase(1) + tastrec::PropUp], 1, kMaxPercent);
}

// ---- functions counted in a range ----
inline bool fixedCombinationsInUse(const Funztab &F) { return within(F[FxFixedCombinations][fx::Count], 1, kMaxFixedCombinations); }
inline bool ripieniInUse(const Funztab &F) { return within(F[FxRipieni][fx::Count], 1, kMaxRipieni); }
inline bool crescendoInUse(const Funztab &F) { return within(F[FxCrescendo][fx::Count], 1, kMaxCrescendoSteps); }
inline bool crescendoLampsInUse(const Funztab &F) { return within(F[FxCrescendo][crescendo::LampCount], 1, kMaxCrescendoLamps); }
// The lamp of the crescendo's pedal-disable command: a crescendo, its
// pedal-disable command and the command's lamp switch. The address
// assignment gives it the first output of the crescendo's block only then,
// and the sheets and the extended report list it only then.
inline bool crescendoPedalLampInUse(const Funztab &F)
{
    return crescendoInUse(F) && F[FxCrescendo][crescendo::PedalDisable] == 1 && F[FxCrescendo][crescendo::PdLamps] == 1;
}
// The numbered cancellers; the general canceller has a switch of its own.
inline bool cancellersInUse(const Funztab &F) { return within(F[FxCancellers][fx::Count], 1, kMaxCancellers); }
// The general adjustable combinations: without their pistons there are no
// particular combinations, commands, levels or reversibles either.
inline bool pistonsInUse(const Funztab &F) { return within(F[FxGeneralCombinations][generalcomb::Pistons], 1, kMaxPistons); }
// Pistons per particular group in range; the group count is judged apart,
// since the address assignment multiplies by it as it stands.
inline bool particularPistonsInUse(const Funztab &F) { return within(F[FxParticularCombinations][particularcomb::PistonsPerGroup], 1, kMaxPistonsPerGroup); }
inline bool particularGroupsInUse(const Funztab &F) { return within(F[FxParticularCombinations][particularcomb::Groups], 1, kMaxParticularGroups); }
inline bool ownLevelsInUse(const Funztab &F) { return within(F[FxParticularCombinations][particularcomb::OwnLevels], 1, kMaxOwnLevels); }
inline bool reversiblesInUse(const Funztab &F) { return within(F[FxReversibles][fx::Count], 1, kMaxReversibles); }
inline bool midiInUse(const Funztab &F) { return within(F[FxMidi][midi::Channels], 1, kMaxMidiChannels); }
inline bool specialCommandsInUse(const Funztab &F) { return within(F[FxExpressions][expressions::SpecialCount], 1, kMaxSpecialCommands); }
inline bool onOffExpressionsInUse(const Funztab &F) { return within(F[FxExpressions][expressions::OnOff], 1, kMaxExpressionOutputs); }
// The on/off expressions plus one cell of each of the three sliders (its
// outputs or its signalling outputs), summed as plain numbers.
inline int onOffPlusSliders(const Funztab &F, int (*sliderCell)(int))
{
    int total = F[FxExpressions][expressions::OnOff];
    for (int s = 0; s < expressions::Sliders; ++s)
        total += F[FxExpressions][sliderCell(s)];
    return total;
}
// On/off expressions and the three sliders' outputs together: the organ's
// expression outputs, and what the extended report and the sheets list.
inline bool expressionOutputsInUse(const Funztab &F) { return within(onOffPlusSliders(F, expressions::outputs), 1, kMaxExpressionOutputs); }

// ---- what the printed documents list by a rule of their own ----
// The particular combinations are listed when there are pistons per group
// and at least one group (the address assignment asks only the former).
inline bool particularCombinationsListed(const Funztab &F) { return particularPistonsInUse(F) && F[FxParticularCombinations][particularcomb::Groups] >= 1; }
// The compact report's expression section counts the sliders' signalling
// outputs beside the on/off expressions, where the extended report counts
// their outputs (expressionOutputsInUse).
inline bool compactExpressionsListed(const Funztab &F) { return within(onOffPlusSliders(F, expressions::signalling), 1, kMaxExpressionOutputs); }

// The reports and the connection sheet list any positive selector count:
// they show what the project holds, service mode or not.
inline bool memorySelectorsListed(const Funztab &F) { return F[FxMemorySelectors][memsel::Selectors] >= 1; }

// ---- functions switched on by a count of exactly 1 ----
inline bool autoPedalInUse(const Funztab &F) { return F[FxAutoPedal][fx::Count] == 1; }
inline bool transposerInUse(const Funztab &F) { return F[FxTransposer][fx::Count] == 1; }
inline bool radioInUse(const Funztab &F) { return F[FxRadio][fx::Count] == 1; }
inline bool proportionalModeInUse(const Funztab &F) { return F[FxProportionalMode][fx::Count] == 1; }
inline bool palletOpeningInUse(const Funztab &F) { return F[FxPalletOpening][fx::Count] == 1; }
inline bool generalCancellerInUse(const Funztab &F) { return F[FxCancellers][cancellers::General] == 1; }

// The memory selectors take addresses only in the service mode, and only
// up to the structure's limit.
inline bool memorySelectorsInUse(const Model &m) { return m.serviceMode() && within(m.funztab[FxMemorySelectors][memsel::Selectors], 1, kMaxSelectors); }

} // namespace marlune

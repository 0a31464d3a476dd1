#include "model/inuse.h"

#include "model/cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace marlune;

namespace {

// One function's count and the values around its range: below it, its ends,
// just beyond it and the "not set" mark a damaged file may leave.
struct CountCase {
    std::string name;
    int row;
    int param;
    std::function<bool(const Model &)> inUse;
    int first; // lowest count in use
    int last;  // highest count in use
};

std::vector<CountCase> countCases()
{
    return {
        {"fixed combinations", FxFixedCombinations, fx::Count, [](const Model &m) { return fixedCombinationsInUse(m.funztab); }, 1, 4},
        {"ripieni", FxRipieni, fx::Count, [](const Model &m) { return ripieniInUse(m.funztab); }, 1, 16},
        {"crescendo", FxCrescendo, fx::Count, [](const Model &m) { return crescendoInUse(m.funztab); }, 1, 99},
        {"crescendo lamps", FxCrescendo, crescendo::LampCount, [](const Model &m) { return crescendoLampsInUse(m.funztab); }, 1, 99},
        {"cancellers", FxCancellers, fx::Count, [](const Model &m) { return cancellersInUse(m.funztab); }, 1, 24},
        {"general pistons", FxGeneralCombinations, generalcomb::Pistons, [](const Model &m) { return pistonsInUse(m.funztab); }, 1, 16},
        {"pistons per group", FxParticularCombinations, particularcomb::PistonsPerGroup, [](const Model &m) { return particularPistonsInUse(m.funztab); }, 1, 8},
        {"particular groups", FxParticularCombinations, particularcomb::Groups, [](const Model &m) { return particularGroupsInUse(m.funztab); }, 1, 8},
        {"own levels", FxParticularCombinations, particularcomb::OwnLevels, [](const Model &m) { return ownLevelsInUse(m.funztab); }, 1, 16},
        {"reversibles", FxReversibles, fx::Count, [](const Model &m) { return reversiblesInUse(m.funztab); }, 1, 16},
        {"MIDI", FxMidi, midi::Channels, [](const Model &m) { return midiInUse(m.funztab); }, 1, 16},
        {"special commands", FxExpressions, expressions::SpecialCount, [](const Model &m) { return specialCommandsInUse(m.funztab); }, 1, 6},
        {"on/off expressions", FxExpressions, expressions::OnOff, [](const Model &m) { return onOffExpressionsInUse(m.funztab); }, 1, 64},
        {"automatic pedal", FxAutoPedal, fx::Count, [](const Model &m) { return autoPedalInUse(m.funztab); }, 1, 1},
        {"transposer", FxTransposer, fx::Count, [](const Model &m) { return transposerInUse(m.funztab); }, 1, 1},
        {"radio", FxRadio, fx::Count, [](const Model &m) { return radioInUse(m.funztab); }, 1, 1},
        {"proportional mode", FxProportionalMode, fx::Count, [](const Model &m) { return proportionalModeInUse(m.funztab); }, 1, 1},
        {"pallet opening", FxPalletOpening, fx::Count, [](const Model &m) { return palletOpeningInUse(m.funztab); }, 1, 1},
        {"general canceller", FxCancellers, cancellers::General, [](const Model &m) { return generalCancellerInUse(m.funztab); }, 1, 1},
    };
}

// Every function is in use exactly from its first count to its last: the
// values at both ends count, the ones just outside and a damaged cell do not.
TEST(InUse, EachFunctionCountsOnlyInsideItsRange)
{
    for (const CountCase &c : countCases()) {
        for (int v : {-1, 0, c.first - 1, c.first, c.first + 1, c.last - 1, c.last, c.last + 1, int{kUnset}, -32768}) {
            Model m;
            m.funztab[c.row][c.param] = static_cast<Cell>(v);
            EXPECT_EQ(c.inUse(m), v >= c.first && v <= c.last) << c.name << " with " << v;
        }
    }
}

TEST(InUse, ConsoleCountsAtTheirLimits)
{
    struct Case {
        int value;
        bool stops;
        bool keyboards;
        bool exchange;
    };
    for (const Case &c : std::vector<Case>{
             {-1, false, false, false}, {0, false, false, false}, {1, true, true, true}, {8, true, true, true},
             {9, true, false, false}, {255, true, false, false}, {256, false, false, false}, {kUnset, false, false, false}}) {
        Model m;
        m.regtab[reg::Count] = static_cast<Cell>(c.value);
        m.tasttab[tast::Count] = static_cast<Cell>(c.value);
        m.tasttab[tast::XchgCount] = static_cast<Cell>(c.value);
        EXPECT_EQ(stopsInUse(m.regtab), c.stops) << c.value;
        EXPECT_EQ(keyboardsInUse(m.tasttab), c.keyboards) << c.value;
        EXPECT_EQ(keyboardExchangeInUse(m.tasttab), c.exchange) << c.value;
    }
}

// Proportional keyboards need both of keyboard 1's percentages, each 1..99.
TEST(InUse, ProportionalKeyboardsNeedBothPercentages)
{
    struct Case {
        int down, up;
        bool proportional;
    };
    for (const Case &c : std::vector<Case>{{1, 1, true}, {99, 99, true}, {50, 0, false}, {0, 50, false},
                                           {100, 50, false}, {50, 100, false}, {-1, 50, false}, {kUnset, kUnset, false}}) {
        Model m;
        m.tasttab[tastrecBase(1) + tastrec::PropDown] = static_cast<Cell>(c.down);
        m.tasttab[tastrecBase(1) + tastrec::PropUp] = static_cast<Cell>(c.up);
        EXPECT_EQ(proportionalKeyboards(m.tasttab), c.proportional) << c.down << "/" << c.up;
    }
}

// The memory selectors take addresses only in the service mode and up to
// 32; the printed documents list any positive count, service mode or not.
TEST(InUse, MemorySelectorsNeedTheServiceMode)
{
    struct Case {
        bool service;
        int selectors;
        bool inUse;
        bool listed;
    };
    for (const Case &c : std::vector<Case>{{true, 0, false, false}, {true, 1, true, true}, {true, 32, true, true},
                                           {true, 33, false, true}, {false, 1, false, true}, {false, 32, false, true},
                                           {true, -1, false, false}}) {
        Model m;
        m.serviceCode = "KTRB";
        m.cfgset[6] = c.service ? "KTRB" : "0";
        m.funztab[FxMemorySelectors][memsel::Selectors] = static_cast<Cell>(c.selectors);
        EXPECT_EQ(memorySelectorsInUse(m), c.inUse) << c.service << " " << c.selectors;
        EXPECT_EQ(memorySelectorsListed(m.funztab), c.listed) << c.service << " " << c.selectors;
    }
}

// The two expression totals: the extended report, the sheets and the organ
// outputs add the sliders' outputs to the on/off expressions, the compact
// report adds their signalling outputs. Each is in use from 1 to 64.
TEST(InUse, ExpressionTotalsOfTheirOwn)
{
    struct Case {
        int onOff, outputs, signalling;
        bool outputsInUse, compactListed;
    };
    for (const Case &c : std::vector<Case>{{0, 0, 0, false, false},   {1, 0, 0, true, true},    {0, 1, 0, true, false},
                                           {0, 0, 1, false, true},    {64, 0, 0, true, true},   {60, 4, 0, true, true},
                                           {60, 5, 0, false, true},   {60, 0, 5, true, false},  {65, 0, 0, false, false},
                                           {0, 22, 10, true, true}}) {
        Model m;
        m.funztab[FxExpressions][expressions::OnOff] = static_cast<Cell>(c.onOff);
        // Spread over the three sliders, as an organ builder would.
        for (int s = 0; s < expressions::Sliders; ++s) {
            m.funztab[FxExpressions][expressions::outputs(s)] = static_cast<Cell>(c.outputs / 3 + (s == 0 ? c.outputs % 3 : 0));
            m.funztab[FxExpressions][expressions::signalling(s)] = static_cast<Cell>(c.signalling / 3 + (s == 0 ? c.signalling % 3 : 0));
        }
        EXPECT_EQ(expressionOutputsInUse(m.funztab), c.outputsInUse) << c.onOff << "+" << c.outputs;
        EXPECT_EQ(compactExpressionsListed(m.funztab), c.compactListed) << c.onOff << "+" << c.signalling;
    }
}

// The printed documents list the particular combinations only when there is
// a group as well as pistons per group.
TEST(InUse, ParticularCombinationsListedNeedAGroup)
{
    struct Case {
        int groups, perGroup;
        bool inUse, listed;
    };
    for (const Case &c : std::vector<Case>{{0, 0, false, false}, {0, 4, true, false}, {1, 4, true, true},
                                           {3, 8, true, true}, {3, 9, false, false}, {-1, 4, true, false}}) {
        Model m;
        m.funztab[FxParticularCombinations][particularcomb::Groups] = static_cast<Cell>(c.groups);
        m.funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = static_cast<Cell>(c.perGroup);
        EXPECT_EQ(particularPistonsInUse(m.funztab), c.inUse) << c.groups << "x" << c.perGroup;
        EXPECT_EQ(particularCombinationsListed(m.funztab), c.listed) << c.groups << "x" << c.perGroup;
    }
}

} // namespace

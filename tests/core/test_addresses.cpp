/*
 * Checks how the input and output orders of a project become address ranges. Most tests build one
 * worked installation, change a few cells, run refreshlists or the single assignments, and compare
 * the returned row ranges and the cells written into the model tables with numbers worked out by
 * hand. Inputs, console outputs and organ outputs are separate series; in the multi-cable mode the
 * organ series goes on where the console outputs end, so the console part has to be assigned
 * first. Random installations are checked against rules instead of numbers: blocks follow each
 * other without gaps, and cells agree with rows.
 */
#include "model/addresses.h"
#include "model/cells.h"

#include "model/project.h"
#include "setup/core/addresslists.h"
#include "support/installations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

constexpr int kNone = -1; // "no addresses" in the expectation tables

// Both ends are inclusive, so a block of n addresses ends at first + n - 1; a single address has
// first equal to last.
struct Range {
    int first, last;
};

// The worked installation: three contact keyboards (61, 56, 30 keys), 20
// stops on tilting tablets with console stop outputs, every function in use
// (ripieni and transposer without lamps), and two organ bodies:
//   body 1: groups of 10 (ordinary), 4 (proportional), 7 (ordinary); stops
//           1..12 sound in it; expressions 2 on/off + 8 slider outputs
//   body 2: groups of 6 (proportional), 20 (ordinary); no stop outputs
// Input order and output order both carry reserves; the output order has an
// organ reserve (before OUTOR02) and two console reserves (before a console
// kind, and at the end).
std::unique_ptr<Model> workedInstallation(int sysmode)
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    loadKindTexts(*m);
    m->ncorg = 2;
    m->sysmode = sysmode;

    auto &t = m->tasttab;
    t[tast::Count] = 3;
    // 61 + 56 + 30 = 147 keys in all, the size of the keyboard block in the contact modes.
    const int keys[3] = {61, 56, 30};
    for (int k = 1; k <= 3; ++k) {
        // The record's own base cell holds the number of keys; a ParallelGroup of 0 gives the
        // keyboard inputs of its own.
        const int b = tastrecBase(k);
        t[b] = static_cast<Cell>(keys[k - 1]);
        t[b + tastrec::ParallelGroup] = 0;
    }
    // Only mode 2 fills these cells, and only for keyboard 1; the key inputs of all three
    // keyboards then disappear from the input series.
    if (sysmode == 2) { // proportional keyboards
        t[tastrecBase(1) + tastrec::PropDown] = 50;
        t[tastrecBase(1) + tastrec::PropUp] = 40;
        t[tastrecBase(1) + tastrec::PropOffset] = 10;
    }
    t[tast::XchgCount] = 2, t[tast::XchgLamps] = 1;

    // Twenty stops of control kind 1 take two combination outputs each (40 in all), and
    // ConsOutputs adds one console output per stop (20).
    m->regtab[reg::Count] = 20, m->regtab[reg::ControlKind] = 1, m->regtab[reg::ConsOutputs] = 1;

    auto &F = m->funztab;
    F[FxFixedCombinations][fx::Count] = 2, F[FxFixedCombinations][fx::Lamps] = 1;
    // Ripieni have inputs but no lamps, so their output kind stays in the order as a row without
    // addresses and its lamp cells become 9999.
    F[FxRipieni][fx::Count] = 3, F[FxRipieni][fx::Lamps] = 0;
    // Ten steps plus one pedal-disable input make an input block of 11; four lamps plus the
    // pedal-disable lamp make an output block of 5.
    F[FxCrescendo][fx::Count] = 10, F[FxCrescendo][crescendo::Sensing] = 0, F[FxCrescendo][crescendo::PedalDisable] = 1, F[FxCrescendo][crescendo::PdLamps] = 1, F[FxCrescendo][crescendo::LampCount] = 4;
    F[FxAutoPedal][fx::Count] = 1, F[FxAutoPedal][fx::Lamps] = 1;
    // The general canceller adds an input but no lamp: 5 + 1 = 6 inputs against 5 lamps.
    F[FxCancellers][fx::Count] = 5, F[FxCancellers][cancellers::General] = 1, F[FxCancellers][fx::Lamps] = 1;
    F[FxGeneralCombinations][generalcomb::Pistons] = 8;
    // Two pistons in each of three groups give 6 particular pistons, which follow the 8 general
    // ones: 14 inputs in one block. The own levels add 4 inputs and 4 lamps.
    F[FxParticularCombinations][particularcomb::PistonsPerGroup] = 2, F[FxParticularCombinations][particularcomb::Groups] = 3, F[FxParticularCombinations][particularcomb::OwnLevels] = 4, F[FxParticularCombinations][particularcomb::Lamps] = 1;
    F[FxReversibles][fx::Count] = 4, F[FxReversibles][fx::Lamps] = 1;
    F[FxTransposer][fx::Count] = 1, F[FxTransposer][fx::Lamps] = 0;
    // The organ side gets 2 on/off outputs plus 8 of the first slider, 10 in each body.
    F[FxExpressions][expressions::OnOff] = 2, F[FxExpressions][expressions::SpecialCount] = 2, F[FxExpressions][expressions::outputs(0)] = 8, F[FxExpressions][expressions::outputs(1)] = 0, F[FxExpressions][expressions::outputs(2)] = 0;
    F[FxExpressions][expressions::steps(0)] = 16, F[FxExpressions][expressions::signalling(0)] = 3, F[FxExpressions][expressions::signalling(1)] = 0, F[FxExpressions][expressions::signalling(2)] = 0, F[FxExpressions][expressions::SpecialLamps] = 1;
    F[FxRadio][fx::Count] = 1, F[FxRadio][radio::LampSwitch] = 1;
    F[FxProportionalMode][fx::Count] = 1, F[FxProportionalMode][fx::Lamps] = 1;
    F[FxPalletOpening][fx::Count] = 1, F[FxPalletOpening][fx::Lamps] = 1;
    F[FxMemorySelectors][memsel::Selectors] = 2;
    F[FxMidi][midi::Channels] = 2, F[FxMidi][fx::Lamps] = 1;

    // Fills one group record: cell 1 holds the number of outputs, cell 5 the proportional flag.
    // Cells 2 and 3 are left out because they receive the first and last address, which is what
    // the tests look at.
    auto group = [&](int b, int g, int outputs, int proportional) {
        const int base = grprecBase(g);
        m->grptab[b][base] = 0;
        m->grptab[b][base + 1] = static_cast<Cell>(outputs);
        m->grptab[b][base + 4] = 0;
        m->grptab[b][base + 5] = static_cast<Cell>(proportional);
    };
    m->grptab[0][grp::Count] = 3;
    group(0, 1, 10, 0);
    group(0, 2, 4, 1);
    group(0, 3, 7, 0);
    m->grptab[1][grp::Count] = 2;
    group(1, 1, 6, 1);
    group(1, 2, 20, 0);
    for (int s = 0; s < 12; ++s)
        m->regusc[0][s] = static_cast<Cell>(s + 1);

    // The proportional-mode and pallet-opening functions come last in both
    // orders: with contact keyboards the normaliser empties their rows.
    m->ingrlist = {};
    const std::vector<std::string> inputs = {
        inputKind(19), inputKind(2),  inputKind(1),  reserveEntry(4), inputKind(5),  inputKind(7),  inputKind(8),
        inputKind(9),  inputKind(3),  inputKind(4),  inputKind(6),    inputKind(10), inputKind(11), inputKind(12),
        inputKind(13), inputKind(17), inputKind(18), inputKind(20),   inputKind(15), inputKind(16)};
    std::copy(inputs.begin(), inputs.end(), m->ingrlist.begin());

    // Clearing first leaves the slots after the 25 entries empty, and an empty slot ends the
    // order.
    m->usclist = {};
    // Console and organ kinds are mixed: the organ kinds 1, 2, 15 and 12 are taken out of this
    // list into their own part. A reserve goes with the entry after it, so the 5 before kind 2 is
    // an organ reserve and the 3 before kind 14 a console one.
    const std::vector<std::string> outputs = {
        outputKind(3),   outputKind(1),  outputKind(4),  reserveEntry(5), outputKind(2),   outputKind(5),
        outputKind(6),   outputKind(7),  outputKind(8),  outputKind(9),   outputKind(15),  outputKind(10),
        outputKind(11),  outputKind(12), outputKind(13), reserveEntry(3), outputKind(14),  outputKind(19),
        outputKind(20),  outputKind(21), outputKind(22), outputKind(23),  reserveEntry(2), outputKind(17),
        outputKind(18)};
    std::copy(outputs.begin(), outputs.end(), m->usclist.begin());
    return m;
}

// One expected row: the order text at that position and its range; a range starting with kNone
// means that the row has no addresses.
struct EntryExpect {
    std::string entry;
    Range range;
};

// Compares rows by position, since ranges are given per order entry and not per kind. The order
// text is checked as well, so a wrong split of the order shows up as a wrong entry and not only as
// shifted numbers. The ASSERT checks end only this helper; the calling test goes on.
void expectRows(const RowRanges &got, const std::array<std::string, 49> &order, const std::vector<EntryExpect> &want)
{
    ASSERT_LE(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i) + " " + want[i].entry);
        EXPECT_EQ(order[i], want[i].entry);
        if (want[i].range.first == kNone) {
            EXPECT_FALSE(got[i].given);
        } else {
            ASSERT_TRUE(got[i].given);
            EXPECT_EQ(got[i].first, want[i].range.first);
            EXPECT_EQ(got[i].last, want[i].range.last);
        }
    }
    // The entry after the last expected one must be empty, which catches surplus entries. It needs
    // a free slot, so the expected rows may number 48 at most.
    EXPECT_TRUE(order[want.size()].empty());
}

using CellRef = std::function<Cell &(Model &)>;
// The cell is found through a function and not a pointer, so that one table of expectations serves
// every freshly built model.
struct CellExpect {
    const char *what;
    CellRef cell;
    int value;
};

void expectCells(Model &m, const std::vector<CellExpect> &want)
{
    for (const auto &w : want)
        EXPECT_EQ(w.cell(m), w.value) << w.what;
}

// Builders of cell references. The lambdas capture only the indexes and take the model at call
// time. The explicit Cell & return type is needed: without it they would return a copy, and
// marking a cell through the reference would be impossible.
CellRef F(int f, int p)
{
    return [f, p](Model &m) -> Cell & { return m.funztab[f][p]; };
}
// Indexes here are plain positions in tasttab: 2, 9 and 16 are the first-key cells of keyboards 1
// to 3, each record being 7 cells long.
CellRef T(int i)
{
    return [i](Model &m) -> Cell & { return m.tasttab[i]; };
}
CellRef R(int i)
{
    return [i](Model &m) -> Cell & { return m.regtab[i]; };
}
CellRef U(int b, int i)
{
    return [b, i](Model &m) -> Cell & { return m.regusc[b][i]; };
}
// The body counts from 0 and the group from 1; word 2 is the first and word 3 the last output
// address.
CellRef G(int b, int g, int w)
{
    return [b, g, w](Model &m) -> Cell & { return m.grptab[b][grprecBase(g) + w]; };
}

// The three assignments without the normaliser, to see each rule on its own.
AddressRanges assignOnly(Model &m)
{
    // The split fills the console and organ parts that the output assignments walk. The console
    // outputs then come before the organ outputs, because a multi-cable organ series starts at the
    // console count.
    splitOutputOrder(m);
    AddressRanges r;
    r.inputs = assigningrcons(m);
    r.consoleOutputs = assignusccons(m);
    r.organOutputs = assignusccorg(m, m.corgsel);
    return r;
}

// Console inputs with contact keyboards (the proportional-mode and pallet
// functions emptied by the normaliser).
const std::vector<EntryExpect> kContactInputs = {
    {inputKind(19), {0, 1}},     {inputKind(2), {2, 21}},      {inputKind(1), {22, 168}},    {reserveEntry(4), {169, 172}},
    {inputKind(5), {173, 183}},  {inputKind(7), {184, 189}},   {inputKind(8), {190, 203}},   {inputKind(9), {204, 214}},
    {inputKind(3), {215, 226}},  {inputKind(4), {227, 229}},   {inputKind(6), {230, 230}},   {inputKind(10), {231, 234}},
    {inputKind(11), {235, 242}}, {inputKind(12), {243, 246}},  {inputKind(13), {247, 247}},  {inputKind(17), {248, 252}},
    {inputKind(18), {253, 254}}, {inputKind(20), {kNone, 0}},  {inputKind(15), {kNone, 0}},  {inputKind(16), {kNone, 0}},
};

// Cells of the same contact run. Where one input kind serves several functions, its block is
// divided in a fixed order: kind 8 covers 190 to 203, 8 general pistons up to 197 and then 2 * 3 =
// 6 particular ones. Kind 9 holds 4 general commands, 3 particular ones and 4 own levels (204 to
// 214). In kind 5 the pedal-disable input 173 precedes the steps from 174.
const std::vector<CellExpect> kContactInputCells = {
    {"kbd1 first", T(2), 22},     {"kbd1 last", T(3), 82},      {"kbd2 first", T(9), 83},
    {"kbd2 last", T(10), 138},    {"kbd3 first", T(16), 139},   {"kbd3 last", T(17), 168},
    {"stops", R(1), 2},           {"stops last", R(2), 21},     {"fixed", F(FxFixedCombinations, fx::InFirst), 215},
    {"fixed last", F(FxFixedCombinations, fx::InLast), 226}, {"ripieni", F(FxRipieni, fx::InFirst), 227},    {"ripieni last", F(FxRipieni, fx::InLast), 229},
    {"pedal off", F(FxCrescendo, crescendo::PdInFirst), 173}, {"pedal off last", F(FxCrescendo, crescendo::PdInLast), 173}, {"steps", F(FxCrescendo, fx::InFirst), 174},
    {"steps last", F(FxCrescendo, fx::InLast), 183}, {"auto pedal", F(FxAutoPedal, fx::InFirst), 230}, {"auto pedal last", F(FxAutoPedal, fx::InLast), 230},
    {"cancellers", F(FxCancellers, fx::InFirst), 184}, {"cancellers last", F(FxCancellers, fx::InLast), 189}, {"general pistons", F(FxGeneralCombinations, generalcomb::PistonInFirst), 190},
    {"general pistons last", F(FxGeneralCombinations, generalcomb::PistonInLast), 197}, {"particular pistons", F(FxParticularCombinations, particularcomb::PistonInFirst), 198},
    {"particular pistons last", F(FxParticularCombinations, particularcomb::PistonInLast), 203}, {"general commands", F(FxGeneralCombinations, generalcomb::CmdInFirst), 204},
    {"general commands last", F(FxGeneralCombinations, generalcomb::CmdInLast), 207}, {"particular commands", F(FxParticularCombinations, particularcomb::CmdInFirst), 208},
    {"particular commands last", F(FxParticularCombinations, particularcomb::CmdInLast), 210}, {"own levels", F(FxParticularCombinations, particularcomb::LevelInFirst), 211}, {"own levels last", F(FxParticularCombinations, particularcomb::LevelInLast), 214},
    {"reversibles", F(FxReversibles, fx::InFirst), 231}, {"reversibles last", F(FxReversibles, fx::InLast), 234}, {"transposer", F(FxTransposer, fx::InFirst), 235},
    {"transposer last", F(FxTransposer, fx::InLast), 242}, {"expressions", F(FxExpressions, fx::InFirst), 243}, {"expressions last", F(FxExpressions, fx::InLast), 244},
    {"special commands", F(FxExpressions, expressions::SpecialInFirst), 245}, {"special commands last", F(FxExpressions, expressions::SpecialInLast), 246}, {"radio", F(FxRadio, fx::InFirst), 247},
    {"radio last", F(FxRadio, fx::InLast), 247}, {"selectors", F(FxMemorySelectors, fx::InFirst), 248}, {"selectors last", F(FxMemorySelectors, fx::InLast), 252},
    {"exchange", T(71), 253},     {"exchange last", T(72), 254}, {"midi", F(FxMidi, fx::InFirst), 0},
    {"midi last", F(FxMidi, fx::InLast), 1},   {"prop mode emptied", F(FxProportionalMode, fx::InFirst), 9999}, {"pallet emptied", F(FxPalletOpening, fx::InFirst), 9999},
};

// With proportional keyboards the keys take no inputs and the rest moves up;
// the proportional-mode and pallet inputs close the order.
const std::vector<EntryExpect> kProportionalInputs = {
    {inputKind(19), {0, 1}},     {inputKind(2), {2, 21}},      {inputKind(1), {kNone, 0}},   {reserveEntry(4), {22, 25}},
    {inputKind(5), {26, 36}},    {inputKind(7), {37, 42}},     {inputKind(8), {43, 56}},     {inputKind(9), {57, 67}},
    {inputKind(3), {68, 79}},    {inputKind(4), {80, 82}},     {inputKind(6), {83, 83}},     {inputKind(10), {84, 87}},
    {inputKind(11), {88, 95}},   {inputKind(12), {96, 99}},    {inputKind(13), {100, 100}},  {inputKind(17), {101, 105}},
    {inputKind(18), {106, 107}}, {inputKind(20), {kNone, 0}},  {inputKind(15), {108, 108}},  {inputKind(16), {109, 111}},
};

// Only the cells new in this mode and two shifted ones are listed. Without the 147 keys the
// entries behind them move down by 147: the crescendo steps from 174 to 27, the end of the
// exchange from 254 to 107.
const std::vector<CellExpect> kProportionalInputCells = {
    {"prop mode", F(FxProportionalMode, fx::InFirst), 108}, {"prop mode last", F(FxProportionalMode, fx::InLast), 108}, {"pallet", F(FxPalletOpening, fx::InFirst), 109},
    {"pallet last", F(FxPalletOpening, fx::InLast), 111}, {"steps", F(FxCrescendo, fx::InFirst), 27}, {"exchange last", T(72), 107},
};

// Console outputs: the console part of the order. The proportional-mode
// lamp and the pallet outputs exist with proportional keyboards only.
std::vector<EntryExpect> consoleOutputs(bool proportional)
{
    // The organ kinds 1, 2, 12 and 15 and the reserve in front of kind 2 are absent, as they
    // belong to the other part, and the series runs on past them without a gap. Both contact modes
    // end at 126 (127 outputs); with proportional keyboards one lamp and five pallet outputs
    // follow, up to 132.
    return {
        {outputKind(3), {0, 9}},        {outputKind(4), {kNone, 0}},  {outputKind(5), {10, 14}},
        {outputKind(6), {15, 15}},      {outputKind(7), {16, 20}},    {outputKind(8), {21, 38}},
        {outputKind(9), {39, 78}},      {outputKind(10), {79, 82}},   {outputKind(11), {kNone, 0}},
        {outputKind(13), {83, 87}},     {reserveEntry(3), {88, 90}},  {outputKind(14), {91, 91}},
        {outputKind(19), {92, 100}},    {outputKind(20), {101, 120}}, {outputKind(21), {121, 122}},
        {outputKind(22), {123, 124}},   {outputKind(23), {kNone, 0}}, {reserveEntry(2), {125, 126}},
        {outputKind(17), proportional ? Range{127, 127} : Range{kNone, 0}},
        {outputKind(18), proportional ? Range{128, 132} : Range{kNone, 0}},
    };
}

// Holds in all three modes, because the kinds that depend on the mode come last in the console
// order. Kind 8 again divides one block: 8 general lamps from 21, 6 particular ones from 29, 4
// level lamps from 35. Kind 13 has 3 signalling outputs from 83, then 2 special lamps.
const std::vector<CellExpect> kConsoleOutputCells = {
    {"fixed lamps", F(FxFixedCombinations, fx::LampFirst), 0},        {"fixed lamps last", F(FxFixedCombinations, fx::LampLast), 9},   {"ripieni lamps", F(FxRipieni, fx::LampFirst), 9999},
    {"ripieni lamps last", F(FxRipieni, fx::LampLast), 9999}, {"pedal off lamp", F(FxCrescendo, crescendo::PdLampFirst), 10}, {"pedal off lamp last", F(FxCrescendo, crescendo::PdLampLast), 10},
    {"cresc lamps", F(FxCrescendo, fx::LampFirst), 11},       {"cresc lamps last", F(FxCrescendo, fx::LampLast), 14},  {"auto pedal lamp", F(FxAutoPedal, fx::LampFirst), 15},
    {"auto pedal lamp last", F(FxAutoPedal, fx::LampLast), 15}, {"canceller lamps", F(FxCancellers, fx::LampFirst), 16}, {"canceller lamps last", F(FxCancellers, fx::LampLast), 20},
    {"general lamps", F(FxGeneralCombinations, generalcomb::LampFirst), 21},     {"general lamps last", F(FxGeneralCombinations, generalcomb::LampLast), 28}, {"particular lamps", F(FxParticularCombinations, particularcomb::LampFirst), 29},
    {"particular lamps last", F(FxParticularCombinations, particularcomb::LampLast), 34}, {"own level lamps", F(FxParticularCombinations, particularcomb::LevelLampFirst), 35}, {"own level lamps last", F(FxParticularCombinations, particularcomb::LevelLampLast), 38},
    {"combination stops", F(FxGeneralCombinations, generalcomb::StopOutFirst), 39}, {"combination stops last", F(FxGeneralCombinations, generalcomb::StopOutLast), 78}, {"reversible lamps", F(FxReversibles, fx::LampFirst), 79},
    {"reversible lamps last", F(FxReversibles, fx::LampLast), 82}, {"transposer lamps", F(FxTransposer, fx::LampFirst), 9999}, {"transposer lamps last", F(FxTransposer, fx::LampLast), 9999},
    {"signalling", F(FxExpressions, expressions::SignalFirst), 83},       {"signalling last", F(FxExpressions, expressions::SignalLast), 85},  {"special lamps", F(FxExpressions, expressions::SpecialOutFirst), 86},
    {"special lamps last", F(FxExpressions, expressions::SpecialOutLast), 87}, {"radio lamp", F(FxRadio, fx::LampFirst), 91},     {"radio lamp last", F(FxRadio, fx::LampLast), 91},
    {"selector outputs", F(FxMemorySelectors, fx::LampFirst), 92}, {"selector outputs last", F(FxMemorySelectors, fx::LampLast), 100}, {"console stops", R(8), 101},
    {"console stops last", R(9), 120},  {"exchange lamps", T(73), 121},     {"exchange lamps last", T(74), 122},
    {"midi outputs", F(FxMidi, fx::LampFirst), 123},    {"midi outputs last", F(FxMidi, fx::LampLast), 124},
};

// The organ part of the order: OUTOR01, the reserve before OUTOR02,
// OUTOR02, OUTOR15, OUTOR12.
std::vector<EntryExpect> organRows(Range groups, Range reserve, Range stops, Range proportional, Range expressions)
{
    // The rows are fixed to the output order of the worked installation; only the ranges change
    // with body and mode. The proportional row stands between stops and expressions but does not
    // move the series, so the expressions go on directly after the stops.
    return {{outputKind(1), groups},
            {reserveEntry(5), reserve},
            {outputKind(2), stops},
            {outputKind(15), proportional},
            {outputKind(12), expressions}};
}

struct ModeCase {
    const char *name;
    int sysmode;
    int usccount;
    std::vector<EntryExpect> body1, body2;
    std::vector<CellExpect> cells; // after body 2 then body 1 were assigned
};

std::vector<ModeCase> modeCases()
{
    // Single-cable and proportional: each organ series from 0.
    const auto fromZero1 = organRows({0, 16}, {17, 21}, {22, 33}, {0, 3}, {34, 43});
    // Body 2: 20 ordinary outputs, 5 reserved, then a single address at 25 although the body has
    // no stops, so the expressions start at 26.
    const auto fromZero2 = organRows({0, 19}, {20, 24}, {25, 25}, {0, 5}, {26, 35});
    // The regtab and funztab mirrors repeat body 1's stop and expression ranges. The body 2 cells
    // are listed too, so a later assignment of body 1 that disturbed them would be noticed.
    const std::vector<CellExpect> fromZeroCells = {
        {"b1 g1", G(0, 1, 2), 0},      {"b1 g1 last", G(0, 1, 3), 9},   {"b1 g2 prop", G(0, 2, 2), 0},
        {"b1 g2 prop last", G(0, 2, 3), 3}, {"b1 g3", G(0, 3, 2), 10},  {"b1 g3 last", G(0, 3, 3), 16},
        {"b1 stops", U(0, 256), 22},   {"b1 stops last", U(0, 257), 33}, {"b1 expr", U(0, 258), 34},
        {"b1 expr last", U(0, 259), 43}, {"b2 g1 prop", G(1, 1, 2), 0}, {"b2 g1 prop last", G(1, 1, 3), 5},
        {"b2 g2", G(1, 2, 2), 0},      {"b2 g2 last", G(1, 2, 3), 19},  {"b2 stops", U(1, 256), 25},
        {"b2 stops last", U(1, 257), 25}, {"b2 expr", U(1, 258), 26},   {"b2 expr last", U(1, 259), 35},
        {"regtab mirror", R(3), 22},   {"regtab mirror last", R(4), 33}, {"expr mirror", F(FxExpressions, expressions::OrgOutFirst), 34},
        {"expr mirror last", F(FxExpressions, expressions::OrgOutLast), 43},
    };
    auto single = fromZeroCells;
    single.insert(single.end(), kContactInputCells.begin(), kContactInputCells.end());
    auto proportional = fromZeroCells;
    proportional.insert(proportional.end(), kProportionalInputCells.begin(), kProportionalInputCells.end());
    // These cells have addresses only in this mode; kConsoleOutputCells leaves them out because it
    // is checked in all three.
    proportional.insert(proportional.end(), {{"prop lamp", F(FxProportionalMode, fx::LampFirst), 127},
                                             {"prop lamp last", F(FxProportionalMode, fx::LampLast), 127},
                                             {"pallet outputs", F(FxPalletOpening, fx::LampFirst), 128},
                                             {"pallet outputs last", F(FxPalletOpening, fx::LampLast), 132}});

    // Multi-cable: the organ series continue after the 127 console outputs;
    // proportional groups still count from 0.
    const auto multi1 = organRows({127, 143}, {144, 148}, {149, 160}, {0, 3}, {161, 170});
    // 127 + 20 - 1 = 146; each body starts again at 127, since the bodies do not follow one
    // another in one series.
    const auto multi2 = organRows({127, 146}, {147, 151}, {152, 152}, {0, 5}, {153, 162});
    std::vector<CellExpect> multi = {
        {"b1 g1", G(0, 1, 2), 127},    {"b1 g1 last", G(0, 1, 3), 136}, {"b1 g2 prop", G(0, 2, 2), 0},
        {"b1 g2 prop last", G(0, 2, 3), 3}, {"b1 g3", G(0, 3, 2), 137}, {"b1 g3 last", G(0, 3, 3), 143},
        {"b1 stops", U(0, 256), 149},  {"b1 stops last", U(0, 257), 160}, {"b1 expr", U(0, 258), 161},
        {"b1 expr last", U(0, 259), 170}, {"b2 g1 prop", G(1, 1, 2), 0}, {"b2 g1 prop last", G(1, 1, 3), 5},
        {"b2 g2", G(1, 2, 2), 127},    {"b2 g2 last", G(1, 2, 3), 146}, {"b2 stops", U(1, 256), 152},
        {"b2 stops last", U(1, 257), 152}, {"b2 expr", U(1, 258), 153}, {"b2 expr last", U(1, 259), 162},
        {"regtab mirror", R(3), 149},  {"regtab mirror last", R(4), 160}, {"expr mirror", F(FxExpressions, expressions::OrgOutFirst), 161},
        {"expr mirror last", F(FxExpressions, expressions::OrgOutLast), 170},
    };
    multi.insert(multi.end(), kContactInputCells.begin(), kContactInputCells.end());
    return {
        {"single-cable", 0, 127, fromZero1, fromZero2, single},
        {"multi-cable", 1, 127, multi1, multi2, multi},
        {"proportional", 2, 133, fromZero1, fromZero2, proportional},
    };
}

TEST(AddressAssignment, WorkedInstallationInEveryMode)
{
    for (const auto &mc : modeCases()) {
        SCOPED_TRACE(mc.name);
        auto m = workedInstallation(mc.sysmode);

        // Body 2 first, as a change of organ body would do, then body 1: the
        // mirrors into regtab and funztab always follow body 1.
        m->corgsel = 1;
        const AddressRanges r2 = refreshlists(*m, ListRefresh::Recompute);
        expectRows(r2.organOutputs, m->usclistcorg, mc.body2);
        m->corgsel = 0;
        const AddressRanges r1 = refreshlists(*m, ListRefresh::Recompute);
        expectRows(r1.organOutputs, m->usclistcorg, mc.body1);

        expectRows(r1.inputs, m->ingrlist, mc.sysmode == 2 ? kProportionalInputs : kContactInputs);
        expectRows(r1.consoleOutputs, m->usclistcons, consoleOutputs(mc.sysmode == 2));
        EXPECT_EQ(m->usccount, mc.usccount);
        expectCells(*m, kConsoleOutputCells);
        // Checked after both calls, so body 2's cells also prove that assigning body 1 left them
        // alone.
        expectCells(*m, mc.cells);
    }
}

TEST(AddressAssignment, ProportionalKeyboardsKeepTheirKeyCells)
{
    auto m = workedInstallation(2);
    // Marker values that no assignment here would produce: in mode 2 the keys take no inputs, and
    // the cells must stay as they are instead of turning to 9999.
    m->tasttab[tastrecBase(1) + tastrec::InFirst] = 1234;
    m->tasttab[tastrecBase(1) + tastrec::InLast] = 1235;
    refreshlists(*m, ListRefresh::Recompute);
    EXPECT_EQ(m->tasttab[tastrecBase(1) + tastrec::InFirst], 1234);
    EXPECT_EQ(m->tasttab[tastrecBase(1) + tastrec::InLast], 1235);
}

TEST(AddressAssignment, MirrorsFollowBodyOneWhicheverBodyIsAssigned)
{
    auto m = workedInstallation(0);
    refreshlists(*m, ListRefresh::Recompute); // body 1
    // Values that differ from the computed ones, so the copies can only have come from these
    // cells. Body 1 is not assigned again below; its stored ranges are copied although body 2 is
    // the one assigned.
    m->regusc[0][regusc::StopOutFirst] = 700;
    m->regusc[0][regusc::StopOutLast] = 701;
    m->regusc[0][regusc::ExprOutFirst] = 702;
    m->regusc[0][regusc::ExprOutLast] = 703;
    assignusccorg(*m, 1);
    EXPECT_EQ(m->regtab[reg::OrgOutFirst], 700);
    EXPECT_EQ(m->regtab[reg::OrgOutLast], 701);
    EXPECT_EQ(m->funztab[FxExpressions][expressions::OrgOutFirst], 702);
    EXPECT_EQ(m->funztab[FxExpressions][expressions::OrgOutLast], 703);
    EXPECT_EQ(m->regusc[1][regusc::StopOutFirst], 25);
}

TEST(AddressAssignment, ParallelKeyboardsShareTheLowestMembersKeys)
{
    auto m = workedInstallation(0);
    // The group is named by the number of its lowest member, and here that member carries the
    // number too.
    m->tasttab[tastrecBase(2) + tastrec::ParallelGroup] = 2;
    m->tasttab[tastrecBase(3) + tastrec::ParallelGroup] = 2;
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    // Keyboards 1 and 2 take 61 + 56 keys from 22; keyboard 3 copies 2.
    EXPECT_EQ(r.inputs[2].first, 22);
    EXPECT_EQ(r.inputs[2].last, 22 + 61 + 56 - 1);
    EXPECT_EQ(m->tasttab[tastrecBase(3) + tastrec::InFirst], 83);
    // Keyboard 3 has 30 keys but takes over keyboard 2's whole range of 56, so the reserve starts
    // 30 addresses earlier than the 169 of three separate keyboards.
    EXPECT_EQ(m->tasttab[tastrecBase(3) + tastrec::InLast], 138);
    EXPECT_EQ(r.inputs[3].first, 139); // the reserve follows directly
}

// A kind whose condition fails: the marked cells hold 4321 before the
// assignment and `expected` after it (4321: left alone).
struct EmptyCase {
    const char *name;
    int inputKind; // the input kind whose row must stay empty; 0 for outputs
    std::function<void(Model &)> empty;
    std::vector<CellRef> cells;
    int expected;
};

// The cells are marked after the change and before the assignment, so 4321 surviving means that
// the assignment did not write there, and 9999 means that it cleared the cell. assignOnly is used
// because the normaliser could empty rows itself and hide which rule acted.
void expectEmptyCases(const std::vector<EmptyCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto m = workedInstallation(0);
        c.empty(*m);
        for (const auto &cell : c.cells)
            cell(*m) = 4321;
        const AddressRanges r = assignOnly(*m);
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(c.cells[i](*m), c.expected) << "cell " << i;
        if (c.inputKind > 0) {
            // Rows go by position in the order, so the row is found through its kind text. The
            // ASSERT keeps the index below from pointing past the list.
            const auto at = std::find(m->ingrlist.begin(), m->ingrlist.end(), inputKind(c.inputKind));
            ASSERT_NE(at, m->ingrlist.end());
            EXPECT_FALSE(r.inputs[at - m->ingrlist.begin()].given);
        }
    }
}

// Input kinds without elements take no addresses and leave their cells.
TEST(AddressAssignment, InputKindsWithoutElementsKeepTheirCells)
{
    // The conditions include upper limits as well as zeros: 5 fixed combinations, 17 pistons, 17
    // channels and 7 special commands are too many, and an unset exchange count counts as none.
    // The cancellers need both cells at 0, since the general canceller alone still takes one
    // input. With 0 pistons the particular pistons go too, although their own counts are
    // untouched. The selectors depend on cfgset[6] as well as on their count, hence two rows.
    const std::vector<EmptyCase> cases = {
        {"keyboards", 1, [](Model &m) { m.tasttab[tast::Count] = 0; }, {T(2), T(3)}, 4321},
        {"stops", 2, [](Model &m) { m.regtab[reg::Count] = 0; }, {R(1), R(2)}, 4321},
        {"fixed", 3, [](Model &m) { m.funztab[FxFixedCombinations][fx::Count] = 5; }, {F(FxFixedCombinations, fx::InFirst), F(FxFixedCombinations, fx::InLast)}, 4321},
        {"ripieni", 4, [](Model &m) { m.funztab[FxRipieni][fx::Count] = 0; }, {F(FxRipieni, fx::InFirst), F(FxRipieni, fx::InLast)}, 4321},
        {"crescendo", 5, [](Model &m) { m.funztab[FxCrescendo][fx::Count] = 0; }, {F(FxCrescendo, fx::InFirst), F(FxCrescendo, fx::InLast), F(FxCrescendo, crescendo::PdInFirst), F(FxCrescendo, crescendo::PdInLast)}, 4321},
        {"auto pedal", 6, [](Model &m) { m.funztab[FxAutoPedal][fx::Count] = 0; }, {F(FxAutoPedal, fx::InFirst), F(FxAutoPedal, fx::InLast)}, 4321},
        {"cancellers", 7, [](Model &m) { m.funztab[FxCancellers][fx::Count] = 0, m.funztab[FxCancellers][cancellers::General] = 0; }, {F(FxCancellers, fx::InFirst), F(FxCancellers, fx::InLast)}, 4321},
        {"pistons", 8, [](Model &m) { m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0; }, {F(FxGeneralCombinations, generalcomb::PistonInFirst), F(FxGeneralCombinations, generalcomb::PistonInLast), F(FxParticularCombinations, particularcomb::PistonInFirst), F(FxParticularCombinations, particularcomb::PistonInLast)}, 4321},
        {"commands", 9, [](Model &m) { m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 17; }, {F(FxGeneralCombinations, generalcomb::CmdInFirst), F(FxGeneralCombinations, generalcomb::CmdInLast), F(FxParticularCombinations, particularcomb::CmdInFirst), F(FxParticularCombinations, particularcomb::CmdInLast), F(FxParticularCombinations, particularcomb::LevelInFirst), F(FxParticularCombinations, particularcomb::LevelInLast)}, 4321},
        {"reversibles", 10, [](Model &m) { m.funztab[FxReversibles][fx::Count] = 0; }, {F(FxReversibles, fx::InFirst), F(FxReversibles, fx::InLast)}, 4321},
        {"transposer", 11, [](Model &m) { m.funztab[FxTransposer][fx::Count] = 0; }, {F(FxTransposer, fx::InFirst), F(FxTransposer, fx::InLast)}, 4321},
        {"expressions", 12, [](Model &m) { m.funztab[FxExpressions][expressions::OnOff] = 0, m.funztab[FxExpressions][expressions::SpecialCount] = 7; }, {F(FxExpressions, fx::InFirst), F(FxExpressions, fx::InLast), F(FxExpressions, expressions::SpecialInFirst), F(FxExpressions, expressions::SpecialInLast)}, 4321},
        {"radio", 13, [](Model &m) { m.funztab[FxRadio][fx::Count] = 0; }, {F(FxRadio, fx::InFirst), F(FxRadio, fx::InLast)}, 4321},
        {"prop mode", 15, [](Model &m) { m.funztab[FxProportionalMode][fx::Count] = 0; }, {F(FxProportionalMode, fx::InFirst), F(FxProportionalMode, fx::InLast)}, 4321},
        {"pallet", 16, [](Model &m) { m.funztab[FxPalletOpening][fx::Count] = 0; }, {F(FxPalletOpening, fx::InFirst), F(FxPalletOpening, fx::InLast)}, 4321},
        {"selectors off", 17, [](Model &m) { m.cfgset[6] = "ktrb"; }, {F(FxMemorySelectors, fx::InFirst), F(FxMemorySelectors, fx::InLast)}, 4321},
        {"selectors none", 17, [](Model &m) { m.funztab[FxMemorySelectors][memsel::Selectors] = 0; }, {F(FxMemorySelectors, fx::InFirst), F(FxMemorySelectors, fx::InLast)}, 4321},
        {"exchange", 18, [](Model &m) { m.tasttab[tast::XchgCount] = kUnset; }, {T(71), T(72)}, 4321},
        {"midi", 19, [](Model &m) { m.funztab[FxMidi][midi::Channels] = 17; }, {F(FxMidi, fx::InFirst), F(FxMidi, fx::InLast)}, 4321},
    };
    expectEmptyCases(cases);
}

// Console output kinds without elements: most write 9999, the
// proportional-mode lamp, pallet opening and memory selectors leave theirs.
TEST(AddressAssignment, ConsoleOutputKindsWithoutElements)
{
    // 9999 marks a kind that was cleared, 4321 one that was skipped. The crescendo shows both:
    // lamp counts of 0 clear its four cells, while a crescendo count of 0 leaves them. Without
    // pistons the general and particular lamp cells are cleared, but the own-level lamp cells are
    // not touched. The combination outputs of the stops need pistons when the control kind is 1
    // and do not exist for kind 2.
    const std::vector<EmptyCase> cases = {
        {"fixed", 0, [](Model &m) { m.funztab[FxFixedCombinations][fx::Lamps] = 0; }, {F(FxFixedCombinations, fx::LampFirst), F(FxFixedCombinations, fx::LampLast)}, 9999},
        {"ripieni", 0, [](Model &m) { m.funztab[FxRipieni][fx::Count] = 0; }, {F(FxRipieni, fx::LampFirst), F(FxRipieni, fx::LampLast)}, 9999},
        {"crescendo lamps", 0, [](Model &m) { m.funztab[FxCrescendo][crescendo::LampCount] = 0, m.funztab[FxCrescendo][crescendo::PdLamps] = 0; },
         {F(FxCrescendo, fx::LampFirst), F(FxCrescendo, fx::LampLast), F(FxCrescendo, crescendo::PdLampFirst), F(FxCrescendo, crescendo::PdLampLast)}, 9999},
        {"no crescendo", 0, [](Model &m) { m.funztab[FxCrescendo][fx::Count] = 0; }, {F(FxCrescendo, fx::LampFirst), F(FxCrescendo, fx::LampLast), F(FxCrescendo, crescendo::PdLampFirst), F(FxCrescendo, crescendo::PdLampLast)}, 4321},
        {"auto pedal", 0, [](Model &m) { m.funztab[FxAutoPedal][fx::Lamps] = 0; }, {F(FxAutoPedal, fx::LampFirst), F(FxAutoPedal, fx::LampLast)}, 9999},
        {"cancellers", 0, [](Model &m) { m.funztab[FxCancellers][fx::Count] = 0; }, {F(FxCancellers, fx::LampFirst), F(FxCancellers, fx::LampLast)}, 9999},
        {"adjustable", 0, [](Model &m) { m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0; }, {F(FxGeneralCombinations, generalcomb::LampFirst), F(FxGeneralCombinations, generalcomb::LampLast), F(FxParticularCombinations, particularcomb::LampFirst), F(FxParticularCombinations, particularcomb::LampLast)}, 9999},
        {"own levels untouched", 0, [](Model &m) { m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0; }, {F(FxParticularCombinations, particularcomb::LevelLampFirst), F(FxParticularCombinations, particularcomb::LevelLampLast)}, 4321},
        {"tablets without pistons", 0, [](Model &m) { m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0; }, {F(FxGeneralCombinations, generalcomb::StopOutFirst), F(FxGeneralCombinations, generalcomb::StopOutLast)}, 9999},
        {"automatic stops", 0, [](Model &m) { m.regtab[reg::ControlKind] = 2; }, {F(FxGeneralCombinations, generalcomb::StopOutFirst), F(FxGeneralCombinations, generalcomb::StopOutLast)}, 9999},
        {"reversibles", 0, [](Model &m) { m.funztab[FxReversibles][fx::Lamps] = 0; }, {F(FxReversibles, fx::LampFirst), F(FxReversibles, fx::LampLast)}, 9999},
        {"transposer", 0, [](Model &m) { m.funztab[FxTransposer][fx::Count] = 0; }, {F(FxTransposer, fx::LampFirst), F(FxTransposer, fx::LampLast)}, 9999},
        {"signalling", 0, [](Model &m) { m.funztab[FxExpressions][expressions::signalling(0)] = 0, m.funztab[FxExpressions][expressions::SpecialLamps] = 0; },
         {F(FxExpressions, expressions::SignalFirst), F(FxExpressions, expressions::SignalLast), F(FxExpressions, expressions::SpecialOutFirst), F(FxExpressions, expressions::SpecialOutLast)}, 9999},
        {"radio", 0, [](Model &m) { m.funztab[FxRadio][radio::LampSwitch] = 0; }, {F(FxRadio, fx::LampFirst), F(FxRadio, fx::LampLast)}, 9999},
        {"prop mode", 0, [](Model &m) { m.funztab[FxProportionalMode][fx::Lamps] = 0; }, {F(FxProportionalMode, fx::LampFirst), F(FxProportionalMode, fx::LampLast)}, 4321},
        {"pallet", 0, [](Model &m) { m.funztab[FxPalletOpening][fx::Count] = 0; }, {F(FxPalletOpening, fx::LampFirst), F(FxPalletOpening, fx::LampLast)}, 4321},
        {"selectors", 0, [](Model &m) { m.cfgset[6] = "0"; }, {F(FxMemorySelectors, fx::LampFirst), F(FxMemorySelectors, fx::LampLast)}, 4321},
        {"console stops", 0, [](Model &m) { m.regtab[reg::ConsOutputs] = 0; }, {R(8), R(9)}, 9999},
        {"exchange lamps", 0, [](Model &m) { m.tasttab[tast::XchgLamps] = 0; }, {T(73), T(74)}, 9999},
        {"midi", 0, [](Model &m) { m.funztab[FxMidi][fx::Lamps] = 0; }, {F(FxMidi, fx::LampFirst), F(FxMidi, fx::LampLast)}, 9999},
    };
    expectEmptyCases(cases);
}

TEST(AddressAssignment, OrganKindsWithoutElements)
{
    auto m = workedInstallation(0);
    m->regtab[reg::Count] = 0;                                   // no stops
    m->funztab[FxExpressions][expressions::OnOff] = 0, m->funztab[FxExpressions][expressions::outputs(0)] = 0;         // no expression outputs
    m->grptab[0][grp::Count] = 0;                                // no groups
    m->grptab[0][grprecBase(1) + grprec::OutFirst] = 4321;             // beyond the count: left alone
    const AddressRanges r = assignOnly(*m);
    EXPECT_EQ(m->regusc[0][regusc::StopOutFirst], kUnset);
    EXPECT_EQ(m->regusc[0][regusc::StopOutLast], kUnset);
    EXPECT_EQ(m->regtab[reg::OrgOutFirst], kUnset);
    EXPECT_EQ(m->regusc[0][regusc::ExprOutFirst], kUnset);
    EXPECT_EQ(m->funztab[FxExpressions][expressions::OrgOutLast], kUnset);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + grprec::OutFirst], 4321);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.organOutputs[i].given, i == 1) << i; // only the reserve
    // Nothing in front of it takes addresses, so the reserve starts the series.
    EXPECT_EQ(r.organOutputs[1].first, 0);

    // Groups of one sort only: the other sort's row stays empty and every
    // group's old range is cleared first.
    auto p = workedInstallation(0);
    // Now 10, 4 and 7 outputs form one ordinary series, and group 2 follows group 1's 0 to 9 at
    // address 10.
    p->grptab[0][grprecBase(2) + grprec::Proportional] = 0;
    const AddressRanges q = assignOnly(*p);
    EXPECT_FALSE(q.organOutputs[3].given);
    EXPECT_EQ(p->grptab[0][grprecBase(2) + grprec::OutFirst], 10);
}

TEST(AddressAssignment, StopOutputsOfAnEmptyListStillTakeOneAddress)
{
    auto m = workedInstallation(0);
    // Fills the whole row, the address cells included, before two entries are set that do not
    // count as stops.
    m->regusc[0].fill(kUnset);
    m->regusc[0][0] = 0;   // not a stop
    m->regusc[0][1] = 21;  // beyond the stop count
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    // 10 + 7 group outputs and 5 reserved put the stops at 22. The block has length 1 instead of
    // 0, so the expressions start at 23.
    EXPECT_EQ(r.organOutputs[2].first, 22);
    EXPECT_EQ(r.organOutputs[2].last, 22);
    EXPECT_EQ(r.organOutputs[4].first, 23);
}

TEST(AddressAssignment, EdgeCountsOfSingleKinds)
{
    auto m = workedInstallation(0);
    auto &F = m->funztab;
    // With Sensing 1 the 10 steps take no inputs, so without the pedal-disable input the whole
    // kind is empty.
    F[FxCrescendo][crescendo::Sensing] = 1, F[FxCrescendo][crescendo::PedalDisable] = 0;          // encoder crescendo without pedal-disable
    F[FxCancellers][fx::Count] = 0, F[FxCancellers][cancellers::General] = 1;           // only the general canceller
    // Control kind 0 still gets its combination outputs without pistons, one per stop, where kind
    // 1 gets two per stop with pistons and none without.
    m->regtab[reg::ControlKind] = 0, F[FxGeneralCombinations][generalcomb::Pistons] = 0;      // push buttons without pistons
    m->ingrlist[3] = reserveEntry(0);   // a reserve of nothing
    const AddressRanges r = assignOnly(*m);
    EXPECT_FALSE(r.inputs[3].given);
    EXPECT_FALSE(r.inputs[4].given);    // crescendo
    EXPECT_EQ(r.inputs[5].first, r.inputs[5].last); // one canceller input
    EXPECT_EQ(F[FxGeneralCombinations][generalcomb::StopOutLast] - F[FxGeneralCombinations][generalcomb::StopOutFirst] + 1, 20); // one output per stop
    EXPECT_FALSE(r.inputs[6].given);    // no pistons, no commands
    EXPECT_FALSE(r.inputs[7].given);

    // The pedal-disable input alone now makes a block of one address, and its own cell points to
    // it.
    F[FxCrescendo][crescendo::PedalDisable] = 1;
    const AddressRanges r2 = assignOnly(*m);
    EXPECT_EQ(r2.inputs[4].first, r2.inputs[4].last);
    EXPECT_EQ(F[FxCrescendo][crescendo::PdInFirst], r2.inputs[4].first);
}

// The expression blocks take their addresses only up to their limits: 96
// signalling outputs of the three sliders (console), 64 expression outputs
// (organ). One past the limit the block's cells become 9999.
TEST(AddressAssignment, ExpressionBlocksUpToTheirLimits)
{
    // Describes one block with its limit. The lambdas in the table capture nothing, so they
    // convert to plain function pointers; set spreads a total over the cells that are added up.
    struct Limit {
        const char *block;
        void (*set)(Model &, int);
        Cell &(*first)(Model &);
        Cell &(*last)(Model &);
        int limit;
    };
    using namespace expressions;
    const Limit limits[] = {
        {"signalling outputs",
         [](Model &m, int total) {
             // Two sliders hold 32 each, the third takes the rest: 32 for a total of 96, 33 for
             // 97.
             m.funztab[FxExpressions][signalling(0)] = 32, m.funztab[FxExpressions][signalling(1)] = 32;
             m.funztab[FxExpressions][signalling(2)] = static_cast<Cell>(total - 64);
         },
         [](Model &m) -> Cell & { return m.funztab[FxExpressions][SignalFirst]; },
         [](Model &m) -> Cell & { return m.funztab[FxExpressions][SignalLast]; }, 96},
        {"expression outputs",
         [](Model &m, int total) {
             // Three cells hold 1 each and the third slider the rest: 61 for a total of 64, 62 for
             // 65.
             m.funztab[FxExpressions][OnOff] = 1, m.funztab[FxExpressions][outputs(0)] = 1;
             m.funztab[FxExpressions][outputs(1)] = 1;
             m.funztab[FxExpressions][outputs(2)] = static_cast<Cell>(total - 3);
         },
         [](Model &m) -> Cell & { return m.regusc[0][regusc::ExprOutFirst]; },
         [](Model &m) -> Cell & { return m.regusc[0][regusc::ExprOutLast]; }, 64},
    };
    for (const Limit &l : limits)
        for (int total : {l.limit, l.limit + 1}) {
            auto m = workedInstallation(0);
            l.set(*m, total);
            assignOnly(*m);
            if (total <= l.limit) {
                EXPECT_EQ(l.last(*m) - l.first(*m) + 1, total) << l.block;
            } else {
                EXPECT_EQ(l.first(*m), kUnset) << l.block << " one past the limit";
                EXPECT_EQ(l.last(*m), kUnset) << l.block << " one past the limit";
            }
        }
}

TEST(AddressAssignment, KindsMissingFromTheOrdersKeepTheirCells)
{
    auto m = workedInstallation(0);
    // Kind 20 takes no addresses here, so a second entry of it does not move the series, and no
    // entry of kind 2 remains.
    m->ingrlist[1] = inputKind(20);   // stop tabs out of the input order
    *std::find(m->usclist.begin(), m->usclist.end(), outputKind(20)) = outputKind(24); // console stop outputs out
    // Markers in cells whose kind is no longer in the order: the assignment walks the order
    // entries, so it does not come to these cells, and not even 9999 is written.
    m->regtab[reg::InFirst] = m->regtab[reg::InLast] = 555;
    m->regtab[reg::ConsOutFirst] = m->regtab[reg::ConsOutLast] = 556;
    refreshlists(*m, ListRefresh::Recompute);
    EXPECT_EQ(m->regtab[reg::InFirst], 555);
    EXPECT_EQ(m->regtab[reg::ConsOutFirst], 556);
}

TEST(AddressAssignment, OutputReservesBelongWhereTheNextEntrySays)
{
    auto m = workedInstallation(0);
    m->usclist = {};
    // Console kinds, OUTOR01, then a reserve: a console reserve at the end.
    m->usclist[0] = outputKind(3);
    m->usclist[1] = outputKind(1);
    m->usclist[2] = reserveEntry(5);
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    EXPECT_EQ(m->usclistcons[1], reserveEntry(5));
    // Kind 1 goes to the organ part, so the reserve follows kind 3's ten lamps directly: 10 to 14,
    // and 15 console outputs in all.
    EXPECT_EQ(r.consoleOutputs[1].first, 10);
    EXPECT_EQ(r.consoleOutputs[1].last, 14);
    EXPECT_EQ(m->usccount, 15);

    // A reserve before the first organ kind takes organ addresses 0..4.
    m->usclist[1] = reserveEntry(5);
    m->usclist[2] = outputKind(2);
    // The same reserve, now followed by an organ kind: it changes parts and pushes the stops to 5.
    const AddressRanges o = refreshlists(*m, ListRefresh::Recompute);
    EXPECT_EQ(m->usclistcorg[0], reserveEntry(5));
    EXPECT_EQ(o.organOutputs[0].first, 0);
    EXPECT_EQ(o.organOutputs[0].last, 4);
    EXPECT_EQ(m->regusc[0][regusc::StopOutFirst], 5);
}

TEST(AddressAssignment, RefreshModeOneEmptiesBothParts)
{
    auto m = workedInstallation(0);
    refreshlists(*m, ListRefresh::Recompute);
    // Makes sure there was something to empty, or the checks below would prove nothing.
    ASSERT_FALSE(m->usclistcorg[0].empty());
    const AddressRanges r = refreshlists(*m, ListRefresh::Empty);
    for (int i = 0; i < 49; ++i) {
        EXPECT_TRUE(m->usclistcons[i].empty());
        EXPECT_TRUE(m->usclistcorg[i].empty());
    }
    EXPECT_FALSE(r.inputs[0].given);
    EXPECT_EQ(m->usclist[0], outputKind(3)); // the order itself stays
}

TEST(AddressAssignment, AnOrganBodyOutsideTheTablesChangesNothing)
{
    auto m = workedInstallation(0);
    // The body index is out of range; only the organ part is skipped, inputs are still assigned.
    m->corgsel = 7;
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    EXPECT_FALSE(r.organOutputs[0].given);
    EXPECT_TRUE(r.inputs[0].given);
    for (int b : {-1, 5, 6})
        EXPECT_FALSE(assignusccorg(*m, b)[0].given);
}

TEST(AddressAssignment, FurtherBodiesAreAssignedForOutput)
{
    auto m = workedInstallation(1);
    refreshlists(*m, ListRefresh::Recompute);
    // Spoils an address of the body that is not selected; recomputing the selected body alone
    // would leave it at 0.
    m->grptab[1][grprecBase(2) + grprec::OutFirst] = 0;
    assignFurtherBodies(*m);
    EXPECT_EQ(m->grptab[1][grprecBase(2) + grprec::OutFirst], 127);
    EXPECT_EQ(m->grptab[1][grprecBase(2) + grprec::OutLast], 146);
}

TEST(AddressAssignment, HugeReservesSaturateTheCellsWithoutOverflow)
{
    auto m = workedInstallation(0);
    // This reserve replaces the first entry and takes 0 to 32766, so the stops start exactly at
    // the largest value a cell can hold.
    m->ingrlist[0] = reserveEntry(32767);
    // The number exceeds a 32-bit int, so reading it must not overflow either; the entry after it
    // still has to start above 32767.
    m->ingrlist[3] = "Reserve 99999999999";
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    // The rows keep the real value, 32934, while cells stop at 32767.
    EXPECT_EQ(r.inputs[3].first, 32767 + 20 + 147); // after the stop tabs and 147 keys
    EXPECT_EQ(m->regtab[reg::InFirst], 32767);   // stop tabs start at 32767
    // Computed as 32767 + 20 + 61 - 1 = 32847, stored as 32767.
    EXPECT_EQ(m->tasttab[tastrecBase(1) + tastrec::InLast], 32767);  // keyboard 1's last key lies beyond
    EXPECT_GT(r.inputs[4].first, 32767);
}

// ---- random valid installations ----------------------------------------

std::unique_ptr<Model> randomInstallation(std::mt19937 &rng)
{
    // All random choices draw from one generator in a fixed sequence, so an added or moved pick
    // changes every installation that follows. The result also depends on the standard library,
    // whose distributions are not prescribed exactly.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    loadKindTexts(*m, pick(0, 1) == 1);
    m->sysmode = pick(0, 2);
    m->ncorg = pick(1, 5);

    auto &t = m->tasttab;
    t[tast::Count] = static_cast<Cell>(pick(0, 8));
    for (int k = 1; k <= t[tast::Count]; ++k) {
        const int b = tastrecBase(k);
        t[b] = static_cast<Cell>(pick(1, 61));
        // A parallel group names its lowest member, which is not itself.
        t[b + tastrec::ParallelGroup] = static_cast<Cell>(k > 1 && pick(0, 3) == 0 ? pick(1, k - 1) : 0);
        // Resolves a chain to its head: if keyboard 2 is parallel to 1 and keyboard 3 picks 2,
        // keyboard 3 is given 1. One step is enough because the earlier keyboards have already
        // been resolved.
        if (t[b + tastrec::ParallelGroup] != 0 && t[tastrecBase(t[b + tastrec::ParallelGroup]) + tastrec::ParallelGroup] != 0)
            t[b + tastrec::ParallelGroup] = t[tastrecBase(t[b + tastrec::ParallelGroup]) + tastrec::ParallelGroup];
    }
    if (m->sysmode == 2 && pick(0, 1) == 1)
        t[tastrecBase(1) + tastrec::PropDown] = static_cast<Cell>(pick(1, 99)), t[tastrecBase(1) + tastrec::PropUp] = static_cast<Cell>(pick(1, 99));
    t[tast::XchgCount] = static_cast<Cell>(pick(0, 1) ? pick(1, 8) : kUnset);
    t[tast::XchgLamps] = static_cast<Cell>(pick(0, 1));

    m->regtab[reg::Count] = static_cast<Cell>(pick(1, 255));
    m->regtab[reg::ControlKind] = static_cast<Cell>(pick(0, 2));
    m->regtab[reg::ConsOutputs] = static_cast<Cell>(pick(0, 1));

    auto &F = m->funztab;
    // Largest count per function, by its index in funztab; a 0 skips the pick, and the cell keeps
    // its reset value unless a line below sets it.
    const int maxCount[16] = {4, 16, 99, 1, 24, 0, 8, 16, 1, 64, 0, 1, 1, 1, 32, 16};
    for (int f = 0; f < 16; ++f) {
        if (maxCount[f] > 0)
            F[f][0] = static_cast<Cell>(pick(0, maxCount[f]));
        F[f][6] = static_cast<Cell>(pick(0, 1));
    }
    // The picks for single functions come after the loop, so they win where they use the same
    // cells.
    F[FxCrescendo][crescendo::Sensing] = static_cast<Cell>(pick(0, 1)), F[FxCrescendo][crescendo::PedalDisable] = static_cast<Cell>(pick(0, 1));
    F[FxCrescendo][crescendo::PdLamps] = static_cast<Cell>(pick(0, 1)), F[FxCrescendo][crescendo::LampCount] = static_cast<Cell>(pick(0, 99));
    F[FxCancellers][cancellers::General] = static_cast<Cell>(pick(0, 1));
    F[FxGeneralCombinations][generalcomb::Pistons] = static_cast<Cell>(pick(0, 16));
    F[FxParticularCombinations][particularcomb::PistonsPerGroup] = static_cast<Cell>(pick(0, 8)), F[FxParticularCombinations][particularcomb::Groups] = static_cast<Cell>(pick(1, 8));
    F[FxParticularCombinations][particularcomb::OwnLevels] = static_cast<Cell>(pick(0, 16)), F[FxParticularCombinations][particularcomb::Lamps] = static_cast<Cell>(pick(0, 1));
    F[FxExpressions][expressions::OnOff] = static_cast<Cell>(pick(0, 16));
    // Up to 16 per cell keeps both sums within their limits: 3 * 16 = 48 signalling outputs of 96,
    // and 16 + 3 * 16 = 64 expression outputs of 64.
    for (int p : {expressions::outputs(0), expressions::outputs(1), expressions::outputs(2), expressions::signalling(0),
                  expressions::signalling(1), expressions::signalling(2)})
        F[FxExpressions][p] = static_cast<Cell>(pick(0, 16));
    F[FxExpressions][expressions::SpecialCount] = static_cast<Cell>(pick(0, 6)), F[FxExpressions][expressions::SpecialLamps] = static_cast<Cell>(pick(0, 1));
    F[FxRadio][radio::LampSwitch] = static_cast<Cell>(pick(0, 1));

    // Every body is filled, also those beyond ncorg; only corgsel is limited to the bodies in use.
    for (int b = 0; b < kMaxBodies; ++b) {
        auto &g = m->grptab[b];
        g[grp::Count] = static_cast<Cell>(pick(0, 32));
        for (int n = 1; n <= g[grp::Count]; ++n) {
            g[grprecBase(n) + grprec::Outputs] = static_cast<Cell>(pick(1, 127));
            g[grprecBase(n) + grprec::Proportional] = static_cast<Cell>(pick(0, 3) == 0 ? 1 : 0);
        }
        // The sounding stops are numbered from 1 without gaps and stay within the stop count; 0 of
        // them is possible and still takes one output address.
        const int sounding = pick(0, m->regtab[reg::Count]);
        for (int s = 0; s < sounding; ++s)
            m->regusc[b][s] = static_cast<Cell>(s + 1);
    }

    // Every kind once, shuffled, with reserves (some large) in between.
    auto order = [&](std::array<std::string, 49> &list, auto kindText, int reserveKind) {
        std::vector<std::string> entries;
        // Kind number 14 of the inputs and 16 of the outputs are left out, as reserves are added
        // separately, with their size in the text.
        for (int k = 1; k <= 24; ++k)
            if (k != reserveKind)
                entries.push_back(kindText(k));
        std::shuffle(entries.begin(), entries.end(), rng);
        list = {};
        int i = 0;
        for (const auto &e : entries) {
            // Each place is checked on its own, because a reserve may take the last free slot and
            // leave none for the kind after it. About one kind in five gets a reserve in front;
            // one in four of these is large, 100 to 600, and a small one may be 0 and then takes
            // nothing.
            if (i < kOrderEntries && pick(0, 4) == 0)
                list[i++] = reserveEntry(pick(0, 3) == 0 ? pick(100, 600) : pick(0, 9));
            if (i < kOrderEntries)
                list[i++] = e;
        }
    };
    order(m->ingrlist, inputKind, 14);
    order(m->usclist, outputKind, 16);
    m->corgsel = pick(0, m->ncorg - 1);
    return m;
}

// The blocks of one series follow the walked order without gaps or
// overlaps, from the series' start; returns the next free address.
int expectContiguous(const RowRanges &ranges, const std::array<std::string, 49> &order, int start,
                     std::vector<int> skip = {})
{
    // Walks up to the first empty entry and expects each block to start where the one before it
    // ended: 0 to 1 and then 2 to 21 leave 22 as the next address. Rows without addresses and the
    // skipped positions do not move the count; if no block is left, the start value is returned.
    int next = start;
    for (int i = 0; i < kOrderEntries && !order[i].empty(); ++i) {
        if (!ranges[i].given || std::find(skip.begin(), skip.end(), i) != skip.end())
            continue;
        EXPECT_EQ(ranges[i].first, next) << "entry " << i << " " << order[i];
        EXPECT_GE(ranges[i].last, ranges[i].first) << "entry " << i << " " << order[i];
        next = ranges[i].last + 1;
    }
    return next;
}

TEST(AddressAssignment, RandomInstallationsGiveContiguousBlocksInOrder)
{
    std::mt19937 rng(20240611);
    int beyondLimit = 0;
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto m = randomInstallation(rng);
        const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
        const int inputsEnd = expectContiguous(r.inputs, m->ingrlist, 0);
        const int consoleEnd = expectContiguous(r.consoleOutputs, m->usclistcons, 0);
        // The first free console address equals the number of console outputs, because the series
        // starts at 0 and has no gaps.
        EXPECT_EQ(m->usccount, consoleEnd);

        // The proportional groups are a series of their own from 0 and do
        // not move the organ counter.
        std::vector<int> proportionalRows;
        // These positions are handed to the walk as skipped, as their 0 would otherwise break the
        // running series.
        for (int i = 0; i < kOrderEntries; ++i)
            if (m->usclistcorg[i] == outputKind(15))
                proportionalRows.push_back(i);
        const int organStart = m->sysmode == 1 ? m->usccount : 0;
        expectContiguous(r.organOutputs, m->usclistcorg, organStart, proportionalRows);
        for (int i : proportionalRows) {
            if (r.organOutputs[i].given) {
                EXPECT_EQ(r.organOutputs[i].first, 0);
            }
        }

        // Cells agree with the rows: every keyboard's keys lie inside the
        // keyboard row; ordinary and proportional groups each follow one
        // another in group order, the proportional ones from 0.
        for (int i = 0; i < kOrderEntries; ++i) {
            if (m->ingrlist[i] != inputKind(1) || !r.inputs[i].given)
                continue;
            for (int k = 1; k <= m->tasttab[tast::Count]; ++k) {
                EXPECT_GE(m->tasttab[tastrecBase(k) + tastrec::InFirst], r.inputs[i].first);
                EXPECT_LE(m->tasttab[tastrecBase(k) + tastrec::InLast], r.inputs[i].last);
            }
        }
        auto &g = m->grptab[m->corgsel];
        // Expected start per sort, index 1 for proportional groups. The ordinary start is unknown
        // at first, as it depends on where kind 1 stands in the order, so -1 skips the check for
        // the first ordinary group. With groups of 10 ordinary, 4 proportional and 7 ordinary
        // outputs from 0, the third must start at 10.
        int next[2] = {-1, 0};
        for (int n = 1; n <= g[grp::Count]; ++n) {
            const int base = grprecBase(n);
            int &expected = next[g[base + grprec::Proportional] == 1 ? 1 : 0];
            if (expected >= 0) {
                EXPECT_EQ(g[base + grprec::OutFirst], expected) << "group " << n;
            }
            EXPECT_EQ(g[base + grprec::OutLast] - g[base + grprec::OutFirst] + 1, g[base + grprec::Outputs]) << "group " << n;
            expected = g[base + grprec::OutLast] + 1;
        }

        // Addresses of 1024 and above are given and shown like any other.
        if (inputsEnd > kAddressLimit || consoleEnd > kAddressLimit)
            ++beyondLimit;
        const auto rows = listRows(*m, OrderList::Inputs, r.inputs);
        for (int i = 0; i < kConsoleListRows; ++i) {
            EXPECT_EQ(rows[i].first, r.inputs[i].given ? std::to_string(r.inputs[i].first) : "");
            EXPECT_EQ(rows[i].last, r.inputs[i].given ? std::to_string(r.inputs[i].last) : "");
        }
    }
    EXPECT_GT(beyondLimit, 10); // the generator does reach past the limit
}

TEST(AddressAssignment, AddressesBeyondTheLimitAreWrittenAsComputed)
{
    auto m = workedInstallation(1);
    // A reserve in front pushes every console output past 1023.
    std::copy_backward(m->usclist.begin(), m->usclist.begin() + 25, m->usclist.begin() + 26);
    // The entries have moved up by one, copied from the back because source and target overlap;
    // this fills the freed first slot. A console kind follows, so the reserve is a console
    // reserve.
    m->usclist[0] = reserveEntry(1000);
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    // The fixed lamps move from 0 to 1000 and the later console blocks by the same amount, which
    // makes the total 1000 + 127 = 1127.
    EXPECT_EQ(m->funztab[FxFixedCombinations][fx::LampFirst], 1000);
    EXPECT_EQ(m->funztab[FxFixedCombinations][fx::LampLast], 1009);
    EXPECT_EQ(m->usccount, 1127);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + grprec::OutFirst], 1127); // multi-cable organ series
    // Row 0 is the reserve, so the fixed lamps are in row 1.
    const auto rows = listRows(*m, OrderList::ConsoleOutputs, r.consoleOutputs);
    EXPECT_EQ(rows[1].first, "1000");
    EXPECT_EQ(rows[1].last, "1009");
}

} // namespace

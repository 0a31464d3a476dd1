#include "files/convert.h"
#include "model/cells.h"

#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <array>

namespace marlune {

namespace {

// Where the tables lie in a version-20 number file, by position.
constexpr std::size_t kOldRegtab = 0;       // stops elements 0..12
constexpr int kOldRegtabCells = 13;
constexpr std::size_t kOldTasttab = 13;     // keyboards elements 0..56
constexpr int kOldTasttabCells = 57;
constexpr std::size_t kOldGrptab = 70;      // output groups 0..256
constexpr std::size_t kOldCtutab = 327;     // combination lines 0..10752
constexpr std::size_t kOldLegacy = 11080;   // legacy parameters w0..w1000
constexpr int kLegacyWords = 1001;
constexpr std::size_t kOldRegusc = 12081;   // stop outputs 0..384
constexpr std::size_t kOldSize = 12466;

// Version 10 differs in its combination lines: six words each.
constexpr std::size_t kV10Lines = 327;      // element 0, then 768 lines of 6
constexpr int kV10LineWords = 6;
constexpr std::size_t kV10Tail = 4936;      // legacy block and stop outputs
constexpr std::size_t kV10End = 6321;

void shiftLinesDown(std::vector<std::string_view> &lines)
{
    // Line k moves to k + 1; the first line keeps its old text.
    const std::size_t top = std::min<std::size_t>(lines.size(), 1024);
    for (std::size_t k = top; k-- > 1;)
        lines[k] = lines[k - 1];
}

// Splits a 16-bit word into the two bytes packed into it.
Cell highByte(Cell w) { return static_cast<Cell>(w >= 0 ? w / 256 : -((-w + 255) / 256)); }
Cell lowByte(Cell w) { return static_cast<Cell>(w & 0xFF); }

// Stores `count` values from position `from` on into `cells`: 6 when one
// does not fit 16 bits (the cells before it keep theirs).
int storeCells(const NumValues &v, std::size_t from, Cell *cells, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const long long x = v[from + i];
        if (!fitsCell(x))
            return ErrOverflow;
        cells[i] = static_cast<Cell>(x);
    }
    return ErrNone;
}

// Turns the six-word lines of version 10 into the fourteen-word lines of
// version 20 and moves the tail to its version-20 place.
int convertFrom10(NumValues &v)
{
    for (std::size_t i = kV10End + 1; i-- > kV10Tail;) {
        v[kOldLegacy + (i - kV10Tail)] = v[i];
        v[i] = kUnset;
    }
    std::array<Cell, 1 + kMaxLines * kV10LineWords> work{};
    const int err = storeCells(v, kV10Lines, work.data(), work.size());
    if (err)
        return err;
    std::fill_n(v.begin() + kV10Lines, work.size(), kUnset);
    v[kOldCtutab] = 0;
    for (int n = 1; n <= kMaxLines; ++n) {
        const Cell *w = &work[1 + (n - 1) * kV10LineWords];
        if (w[0] == 0 || w[0] > kMaxKeyboards)
            break;
        const Cell line[kLineWords] = {w[0], highByte(w[1]), lowByte(w[1]), w[2], w[3], w[4], lowByte(w[5]),
                                       0,    0,              0,             highByte(w[5]), 0, 0, 0};
        std::size_t at = kOldCtutab + 1 + static_cast<std::size_t>(kLineWords * (n - 1));
        for (int j = 0; j < kLineWords; ++j)
            v[at + j] = line[j];
    }
    return ErrNone;
}

// The legacy block's words of the unison stops (stops elements 14..20) and
// of the particular combinations' group headers.
constexpr int kLegacyUnisonStops = 670;
constexpr int kLegacyGroupHeaders = 61;
constexpr int kLegacyGroupHeaderCount = 8;

// A run of the legacy parameter block that goes to a function row as it
// stands: `count` words from word `word` on, to row `row` from parameter
// `param` on.
struct LegacyRun {
    int row, param, word, count;
};

// Every such run, in the order of the function rows.
constexpr LegacyRun kLegacyRuns[] = {
    {FxFixedCombinations, fx::Count, 0, 10},
    {FxRipieni, fx::Count, 10, 10},
    {FxCrescendo, fx::Count, 20, 10},
    {FxCrescendo, crescendo::PedalDisable, 810, 10},
    {FxAutoPedal, fx::Count, 30, 10},
    {FxCancellers, fx::Count, 40, 10},
    {FxGeneralCombinations, generalcomb::Levels, 50, 1},
    {FxGeneralCombinations, generalcomb::Pistons, 53, 1},
    {FxGeneralCombinations, generalcomb::PistonInFirst, 51, 1},
    {FxGeneralCombinations, generalcomb::PistonInLast, 52, 1},
    {FxGeneralCombinations, generalcomb::CmdInFirst, 55, 1},
    {FxGeneralCombinations, generalcomb::CmdInLast, 56, 5},
    {FxGeneralCombinations, generalcomb::MagnetTime, 69, 1},
    {FxParticularCombinations, particularcomb::PistonsPerGroup, 54, 1},
    {FxParticularCombinations, particularcomb::OwnLevels, 800, 10},
    {FxParticularCombinations, particularcomb::HeaderFirst, kLegacyGroupHeaders, kLegacyGroupHeaderCount},
    {FxParticularCombinations, particularcomb::StopsFirst, 400, 255},
    {FxReversibles, fx::Count, 70, 1},
    {FxReversibles, fx::InFirst, 71, 1},
    {FxReversibles, fx::InLast, 72, 1},
    {FxReversibles, fx::LampFirst, 74, 1},
    {FxReversibles, fx::LampLast, 75, 1},
    {FxReversibles, fx::Lamps, 73, 1},
    {FxReversibles, reversibles::StopFirst, 76, 16},
    {FxTransposer, fx::Count, 100, 10},
    {FxExpressions, expressions::OnOff, 110, 19},
    {FxTableP, tablep::First, 130, 257},
    {FxRadio, fx::Count, 660, 10},
    {FxProportionalMode, fx::Count, 680, 10},
    {FxPalletOpening, fx::Count, 690, 10},
    {FxMemorySelectors, memsel::Selectors, 700, 80},
};

// The parameters the earlier versions kept in one flat block, spread over
// the function rows and the unison stops.
void mapLegacy(Model &m, Funztab &F, const std::array<Cell, kLegacyWords> &w)
{
    for (int i = 0; i < reg::UnisonSlots; ++i)
        m.regtab[reg::UnisonFirst + i] = w[kLegacyUnisonStops + i];
    for (const LegacyRun &run : kLegacyRuns)
        std::copy_n(w.begin() + run.word, run.count, F[run.row].begin() + run.param);
    // The stops element the earlier versions kept the line advance in.
    F[FxGeneralCombinations][generalcomb::AdvanceByLines] = m.regtab[reg::LegacyLevels];
    m.regtab[reg::LegacyLevels] = 0;
    const Cell pistons = F[FxParticularCombinations][particularcomb::PistonsPerGroup];
    if (pistons >= 1 && pistons <= 8) {
        Cell used = 0;
        for (int i = 0; i < kLegacyGroupHeaderCount; ++i)
            used += w[kLegacyGroupHeaders + i] > 0;
        F[FxParticularCombinations][particularcomb::Groups] = used;
    }
    F[FxReversibles][fx::CmdType] = 1;
}

int convertFrom20(Model &m, NumValues &v, Funztab &scratch, int body)
{
    if (body == 0) {
        if (int err = storeCells(v, kOldRegtab, m.regtab.data(), kOldRegtabCells))
            return err;
        if (int err = storeCells(v, kOldTasttab, m.tasttab.data(), kOldTasttabCells))
            return err;
    }
    if (int err = storeCells(v, kOldGrptab, m.grptab[body].data(), kGrptabSize))
        return err;
    if (int err = storeCells(v, kOldCtutab, m.ctutab[body].data(), kCtutabSize))
        return err;
    if (int err = storeCells(v, kOldRegusc, m.regusc[body].data(), kReguscSize))
        return err;
    std::array<Cell, kLegacyWords> legacy{};
    if (int err = storeCells(v, kOldLegacy, legacy.data(), kLegacyWords))
        return err;
    mapLegacy(m, scratch, legacy);

    NumValues stream;
    buildNumStream(m, scratch, body, stream);
    v = std::move(stream);
    return ErrNone;
}

} // namespace

namespace {
bool knownVersion(const std::string &version)
{
    return version == kVersionTag10 || version == kVersionTag20 || version == kCurrentVersionTag;
}
} // namespace

VersionResult convertProjectLines(const std::string &version, std::vector<std::string_view> &lines)
{
    if (!knownVersion(version))
        return {version, ErrNone};
    if (version == kVersionTag10)
        shiftLinesDown(lines);
    return {kCurrentVersionTag, ErrNone};
}

VersionResult convertNumberValues(Model &m, Platform &p, const std::string &version, NumValues &values,
                                  Funztab &scratch, int body)
{
    if (!knownVersion(version))
        return {version, ErrNone};
    if (version == kCurrentVersionTag)
        return {kCurrentVersionTag, ErrNone};
    if (body < 0 || body >= kMaxBodies)
        return {version, ErrInvalidArgument};
    if (values.size() < kOldSize)
        values.resize(kOldSize, kUnset);
    if (version == kVersionTag10) {
        p.beep();
        if (int err = convertFrom10(values))
            return {version, err};
    }
    p.beep();
    if (int err = convertFrom20(m, values, scratch, body))
        return {version, err};
    return {kCurrentVersionTag, ErrNone};
}

} // namespace marlune

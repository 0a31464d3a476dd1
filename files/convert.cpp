#include "files/convert.h"
#include "model/cells.h"

#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"

#include <algorithm>
#include <array>
#include <cstdlib>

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

// Values set to the unset mark are copied from a block of them rather than
// stored one by one: the block covers a whole version-20 set.
static_assert(kOldSize >= 1 + kMaxLines * kV10LineWords && kOldSize >= kV10End + 1 - kV10Tail);

const NumValues &unsetValues()
{
    static const NumValues unset(kOldSize, kUnset);
    return unset;
}

// Sets `count` values from `at` on to the unset mark.
void fillUnset(NumValues::iterator at, std::size_t count)
{
    std::copy_n(unsetValues().begin(), std::min(count, kOldSize), at);
}

// Fills `v` with the unset mark up to the size of a version-20 set.
void padUnset(NumValues &v)
{
    if (v.size() < kOldSize)
        v.insert(v.end(), unsetValues().begin(), unsetValues().begin() + static_cast<std::ptrdiff_t>(kOldSize - v.size()));
}

// Splits a 16-bit word into the two bytes packed into it.
Cell highByte(Cell w) { return static_cast<Cell>(w >= 0 ? w / 256 : -((-w + 255) / 256)); }
Cell lowByte(Cell w) { return static_cast<Cell>(w & 0xFF); }

// Turns the six-word lines of version 10 into the fourteen-word lines of
// version 20 and moves the tail to its version-20 place.
int convertFrom10(NumValues &v)
{
    // The tail moves up past its old place (the two ranges do not meet).
    std::copy(v.begin() + kV10Tail, v.begin() + kV10End + 1, v.begin() + kOldLegacy);
    fillUnset(v.begin() + kV10Tail, kV10End + 1 - kV10Tail);
    // Filled whole before it is read; kept from one conversion to the next.
    thread_local std::array<Cell, 1 + kMaxLines * kV10LineWords> work;
    const std::size_t taken = storeFittingCells(v.data() + kV10Lines, work.size(), work.data());
    fillUnset(v.begin() + kV10Lines, taken);
    if (taken != work.size())
        return ErrOverflow;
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

int storeCells(const NumValues &v, std::size_t from, Cell *cells, int count)
{
    const std::size_t n = static_cast<std::size_t>(count);
    return storeFittingCells(v.data() + from, n, cells) == n ? ErrNone : ErrOverflow;
}

// The parameters the earlier versions kept in one flat block, spread over
// the function rows and the unison stops.
void mapLegacy(Model &m, Funztab &F, const std::array<Cell, kLegacyWords> &w)
{
    // Each range is checked once against its row and the block, then
    // copied whole.
    auto map = [&](int row, int param, int word, int count) {
        if (param < 0 || word < 0 || count < 0 || param + count > kFunzParams || word + count > kLegacyWords)
            std::abort();
        std::copy_n(w.begin() + word, count, F[row].begin() + param);
    };
    for (int i = 0; i < reg::UnisonSlots; ++i)
        m.regtab[reg::UnisonFirst + i] = w[670 + i];
    map(FxFixedCombinations, fx::Count, 0, 10);
    map(FxRipieni, fx::Count, 10, 10);
    map(FxCrescendo, fx::Count, 20, 10);
    map(FxCrescendo, crescendo::PedalDisable, 810, 10);
    map(FxAutoPedal, fx::Count, 30, 10);
    map(FxCancellers, fx::Count, 40, 10);
    F[FxGeneralCombinations][generalcomb::Levels] = w[50];
    F[FxGeneralCombinations][generalcomb::Pistons] = w[53];
    F[FxGeneralCombinations][generalcomb::PistonInFirst] = w[51];
    F[FxGeneralCombinations][generalcomb::PistonInLast] = w[52];
    F[FxGeneralCombinations][generalcomb::CmdInFirst] = w[55];
    map(FxGeneralCombinations, generalcomb::CmdInLast, 56, 5);
    F[FxGeneralCombinations][generalcomb::MagnetTime] = w[69];
    F[FxGeneralCombinations][generalcomb::AdvanceByLines] = m.regtab[reg::LegacyLevels];
    m.regtab[reg::LegacyLevels] = 0;
    F[FxParticularCombinations][particularcomb::PistonsPerGroup] = w[54];
    if (F[FxParticularCombinations][particularcomb::PistonsPerGroup] >= 1 && F[FxParticularCombinations][particularcomb::PistonsPerGroup] <= 8) {
        Cell used = 0;
        for (int i = 61; i <= 68; ++i)
            used += w[i] > 0;
        F[FxParticularCombinations][particularcomb::Groups] = used;
    }
    map(FxParticularCombinations, particularcomb::OwnLevels, 800, 10);
    map(FxParticularCombinations, particularcomb::HeaderFirst, 61, 8);
    map(FxParticularCombinations, particularcomb::StopsFirst, 400, 255);
    F[FxReversibles][fx::Count] = w[70];
    F[FxReversibles][fx::InFirst] = w[71];
    F[FxReversibles][fx::InLast] = w[72];
    F[FxReversibles][fx::LampFirst] = w[74];
    F[FxReversibles][fx::LampLast] = w[75];
    F[FxReversibles][fx::CmdType] = 1;
    F[FxReversibles][fx::Lamps] = w[73];
    map(FxReversibles, reversibles::StopFirst, 76, 16);
    map(FxTransposer, fx::Count, 100, 10);
    map(FxExpressions, expressions::OnOff, 110, 19);
    map(FxTableP, tablep::First, 130, 257);
    map(FxRadio, fx::Count, 660, 10);
    map(FxProportionalMode, fx::Count, 680, 10);
    map(FxPalletOpening, fx::Count, 690, 10);
    map(FxMemorySelectors, memsel::Selectors, 700, 80);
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
    thread_local std::array<Cell, kLegacyWords> legacy;
    if (int err = storeCells(v, kOldLegacy, legacy.data(), kLegacyWords))
        return err;
    mapLegacy(m, scratch, legacy);

    // The stream is built in a buffer kept from one conversion to the next
    // and then trades places with the old values.
    thread_local NumValues stream;
    stream.clear();
    buildNumStream(m, scratch, body, stream);
    v.swap(stream);
    return ErrNone;
}

} // namespace

VersionResult convfilever(Model &m, Platform &p, const std::string &version, std::vector<std::string_view> *lines,
                          NumValues *values, Funztab *scratch, int body, int mode)
{
    const bool v10 = version == kVersionTag10;
    const bool v20 = version == kVersionTag20;
    const bool known = v10 || v20 || version == kCurrentVersionTag;
    if (!known || (mode != ConvertLines && mode != ConvertNumbers))
        return {version, ErrNone};

    if (mode == ConvertLines) {
        if (v10 && lines)
            shiftLinesDown(*lines);
        return {kCurrentVersionTag, ErrNone};
    }

    if (!v10 && !v20)
        return {kCurrentVersionTag, ErrNone};
    if (!values || !scratch || body < 0 || body >= kMaxBodies)
        return {version, ErrInvalidArgument};
    padUnset(*values);
    if (v10) {
        p.beep();
        if (int err = convertFrom10(*values))
            return {version, err};
    }
    p.beep();
    if (int err = convertFrom20(m, *values, *scratch, body))
        return {version, err};
    return {kCurrentVersionTag, ErrNone};
}

} // namespace marlune

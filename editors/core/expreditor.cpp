#include "editors/core/expreditor.h"

#include "model/cells.h"
#include "model/normconfig.h"
#include "model/numbertext.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>
#include <cmath>

namespace marlune {

namespace ex = expressions;

namespace {

constexpr Cell kNone = 9999;

// The slider a command's box names, 0 for a blank or non-numeric text.
int commandSlider(const std::string &text)
{
    const double v = numericValueReal(text);
    if (!(v > 0) || v > 1000)
        return 0;
    return static_cast<int>(roundHalfEven(v));
}

std::string sliderCaption(int x) { return x > 0 ? " " + std::to_string(x) : std::string(); }

} // namespace

int binaryDigits(int steps)
{
    int digits = 0;
    for (unsigned v = steps > 0 ? static_cast<unsigned>(steps) : 0u; v != 0; v >>= 1)
        ++digits;
    return digits;
}

int sliderOutputs(int steps, bool decimal)
{
    if (steps <= 0)
        return 0;
    return decimal ? steps : binaryDigits(steps);
}

SlidboxResult slidbox(const CommandMatrix &in, const std::array<int, kExprSliders> &steps, bool pack)
{
    SlidboxResult r;
    CommandMatrix &mx = r.matrix;
    mx = in;

    std::array<int, kSpecialCommands> x{};
    for (int c = 0; c < kSpecialCommands; ++c)
        x[static_cast<std::size_t>(c)] = commandSlider(mx.sliderText[static_cast<std::size_t>(c)]);
    int k = 0;
    while (k < kExprSliders && steps[static_cast<std::size_t>(k)] >= 1)
        ++k;

    // Without steps on slider 1 there is nothing to command.
    if (steps[0] == 0)
        mx.mode = ParallelMode::Independent;

    if (mx.mode == ParallelMode::Independent) {
        // The matrix stays visible as it was, so that choosing a parallel
        // mode again offers it back.
        mx.switchesEnabled = false;
        mx.offered.fill(false);
        mx.textsEnabled = false;
        return r;
    }

    mx.switchesEnabled = true;
    for (int &v : x) {
        if (mx.mode == ParallelMode::ParallelExpressions && v > 1)
            v = 1;
        if (v > k)
            v = 0;
    }
    for (int c = 0; c < kSpecialCommands; ++c)
        for (int e = 0; e < 3; ++e) {
            const auto b = static_cast<std::size_t>(3 * c + e);
            mx.offered[b] = e < k;
            if (e >= k)
                mx.ticked[b] = false;
        }
    mx.textsEnabled = true;

    std::size_t w = 0;
    for (int c = 0; c < kSpecialCommands; ++c) {
        const int xc = x[static_cast<std::size_t>(c)];
        if (xc > 0) {
            ++r.count;
            r.words[w] = xc;
            bool any = false;
            for (int e = 0; e < 3; ++e) {
                const auto b = static_cast<std::size_t>(3 * c + e);
                r.words[w + 1 + static_cast<std::size_t>(e)] = mx.ticked[b] ? 1 : (mx.offered[b] ? 256 : 0);
                any = any || mx.ticked[b];
            }
            if (pack) {
                if (any) {
                    w += 4;
                } else {
                    for (std::size_t i = 0; i < 4; ++i)
                        r.words[w + i] = 0;
                    --r.count;
                }
            }
        }
        if (!pack)
            w += 4;
    }

    for (int m = 0; m < kSpecialCommands; ++m) {
        const auto g = static_cast<std::size_t>(4 * m);
        mx.sliderText[static_cast<std::size_t>(m)] = sliderCaption(static_cast<int>(r.words[g]));
        for (int e = 0; e < 3; ++e) {
            const auto b = static_cast<std::size_t>(3 * m + e);
            Cell &word = r.words[g + 1 + static_cast<std::size_t>(e)];
            if (word != 0) {
                word &= 1;
                mx.offered[b] = true;
                mx.ticked[b] = word == 1;
            } else {
                mx.offered[b] = false;
                mx.ticked[b] = false;
            }
        }
    }
    return r;
}

ExprEditor::ExprEditor(Model &m) : m_(m)
{
    openSection(m_, NormExpressions);
    copyfunztab(m_.funztab, funz_);

    if (m_.sysmode == 2) {
        cell(ex::OnOff) -= 1; // the stored count includes the learning input
        learn = 1;
    }
    if (cell(ex::OnOff) > kExprOutputLimit || cell(ex::OnOff) < 0)
        cell(ex::OnOff) = 0;
    setOnOff(static_cast<int>(cell(ex::OnOff)));

    for (int s = 0; s < kExprSliders; ++s) {
        auto &sl = sliders[static_cast<std::size_t>(s)];
        sl.steps = std::clamp(static_cast<int>(cell(ex::steps(s))), kStepsRule.minimum, kStepsRule.maximum);
        sl.signalling =
            std::clamp(static_cast<int>(cell(ex::signalling(s))), kSignallingRule.minimum, kSignallingRule.maximum);
        sl.decimal = cell(ex::coding(s)) != 0;
        stepsText[static_cast<std::size_t>(s)] = barPair(sl.steps, kStepsRule).text;
        signallingText[static_cast<std::size_t>(s)] = barPair(sl.signalling, kSignallingRule).text;
    }
    refresh();

    const Cell n = cell(ex::SpecialCount);
    const Cell pm = cell(ex::ParallelMode);
    if (n >= 1 && n <= kSpecialCommands)
        matrix.mode = (pm == 1 || pm == 2) ? ParallelMode::ParallelExpressions : ParallelMode::ParallelSliders;
    else
        matrix.mode = ParallelMode::Independent;
    selector = switchFromCell(cell(ex::SpecialType));
    lamps = switchFromCell(cell(ex::SpecialLamps));
    for (int c = 0; c < kSpecialCommands; ++c) {
        const Cell x = cell(ex::specialWord(c, 0));
        matrix.sliderText[static_cast<std::size_t>(c)] = (x >= 1 && x <= 3) ? sliderCaption(static_cast<int>(x)) : "";
        for (int e = 0; e < 3; ++e)
            matrix.ticked[static_cast<std::size_t>(3 * c + e)] = cell(ex::specialWord(c, 1 + e)) == 1;
    }
    runSlidbox(true);
}

std::array<int, kExprSliders> ExprEditor::steps() const
{
    return {sliders[0].steps, sliders[1].steps, sliders[2].steps};
}

bool ExprEditor::sliderEnabled(int s) const
{
    for (int i = 0; i < s; ++i)
        if (sliders[static_cast<std::size_t>(i)].steps < 1)
            return false;
    return true;
}

bool ExprEditor::signallingEnabled(int s) const
{
    return sliderEnabled(s) && sliders[static_cast<std::size_t>(s)].steps >= 1;
}

int ExprEditor::outputs(int s) const
{
    if (!sliderEnabled(s))
        return 0;
    const auto &sl = sliders[static_cast<std::size_t>(s)];
    return sliderOutputs(sl.steps, sl.decimal);
}

int ExprEditor::total() const
{
    int t = learn + onOff;
    for (int s = 0; s < kExprSliders; ++s)
        t += outputs(s);
    return t;
}

void ExprEditor::refresh()
{
    // The output cells follow the sliders that count; a disabled slider's
    // cell stays as it was until OK.
    for (int s = 0; s < kExprSliders; ++s)
        if (sliderEnabled(s))
            cell(ex::outputs(s)) = outputs(s);
}

void ExprEditor::runSlidbox(bool pack)
{
    const SlidboxResult r = slidbox(matrix, steps(), pack);
    matrix = r.matrix;
    if (pack) {
        for (int p = ex::SpecialWordsFirst; p <= ex::SpecialWordsLast; ++p)
            cell(p) = kNone;
        for (int i = 0; i < 4 * r.count; ++i)
            cell(ex::SpecialWordsFirst + i) = r.words[static_cast<std::size_t>(i)];
    }
    lastCount_ = r.count;
}

void ExprEditor::typeOnOff(std::string_view text)
{
    const PairState st = typedPair(text, onOff, kOnOffRule);
    onOffText = st.text;
    onOff = st.value;
}

void ExprEditor::setOnOff(int value)
{
    const PairState st = barPair(std::clamp(value, kOnOffRule.minimum, kOnOffRule.maximum), kOnOffRule);
    onOffText = st.text;
    onOff = st.value;
}

void ExprEditor::typeSteps(int s, std::string_view text)
{
    const PairState st = typedPair(text, sliders[static_cast<std::size_t>(s)].steps, kStepsRule);
    stepsText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].steps = st.value;
    refresh();
    runSlidbox(false);
}

void ExprEditor::setSteps(int s, int value)
{
    const PairState st = barPair(std::clamp(value, kStepsRule.minimum, kStepsRule.maximum), kStepsRule);
    stepsText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].steps = st.value;
    refresh();
    runSlidbox(false);
}

void ExprEditor::typeSignalling(int s, std::string_view text)
{
    const PairState st = typedPair(text, sliders[static_cast<std::size_t>(s)].signalling, kSignallingRule);
    signallingText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].signalling = st.value;
}

void ExprEditor::setSignalling(int s, int value)
{
    const PairState st =
        barPair(std::clamp(value, kSignallingRule.minimum, kSignallingRule.maximum), kSignallingRule);
    signallingText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].signalling = st.value;
}

void ExprEditor::setDecimal(int s, bool decimal)
{
    sliders[static_cast<std::size_t>(s)].decimal = decimal;
    refresh();
}

void ExprEditor::setMode(ParallelMode mode)
{
    matrix.mode = mode;
    runSlidbox(false);
}

void ExprEditor::typeCommand(int c, std::string_view text)
{
    std::string t(text);
    if (numericValueReal(t) > 3)
        t.clear();
    matrix.sliderText[static_cast<std::size_t>(c)] = t;
    runSlidbox(false);
}

void ExprEditor::tick(int c, int e, bool on)
{
    matrix.ticked[static_cast<std::size_t>(3 * c + e)] = on;
    runSlidbox(false);
}

ExprRefusal ExprEditor::check(Platform &p)
{
    auto tooMany = [&] {
        p.message(m_.text("ESPERR") + " " + std::to_string(kExprOutputLimit), MsgButtons::Ok, MsgIcon::Error,
                  kProgramName);
        return ExprRefusal::TooManyOutputs;
    };
    if (overLimit())
        return tooMany();

    cell(ex::OnOff) = onOff + learn;
    runSlidbox(true);
    const int n = lastCount_;
    if (n < 1) {
        for (int q = ex::SpecialCount; q <= ex::SpecialWordsLast; ++q)
            cell(q) = kNone;
    } else {
        cell(ex::SpecialCount) = n;
        cell(ex::SpecialType) = switchToCell(selector);
        cell(ex::SpecialLamps) = switchToCell(lamps);
        cell(ex::ParallelMode) = 0;
        if (matrix.mode == ParallelMode::ParallelExpressions) {
            std::array<int, 3> on{};
            for (int j = 0; j < n; ++j)
                for (int e = 0; e < 3; ++e)
                    if (cell(ex::specialWord(j, 1 + e)) != 0)
                        ++on[static_cast<std::size_t>(e)];
            if (on[0] == 0 || on[1] == 0) {
                p.message(m_.text("ESPSPERR"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
                return ExprRefusal::ParallelWithoutExpressions;
            }
            const int pm = on[2] > 0 ? 2 : 1;
            cell(ex::ParallelMode) = pm;
            // Parallel expressions move together: the copies take slider 1's
            // steps and coding and signal nothing of their own.
            for (int s = 1; s <= pm; ++s) {
                auto &sl = sliders[static_cast<std::size_t>(s)];
                sl.signalling = 0;
                sl.decimal = sliders[0].decimal;
                signallingText[static_cast<std::size_t>(s)] = barPair(0, kSignallingRule).text;
                setSteps(s, sliders[0].steps);
            }
            if (overLimit())
                return tooMany();
        }
    }

    for (int s = 0; s < kExprSliders; ++s) {
        auto &sl = sliders[static_cast<std::size_t>(s)];
        const int st = sliderEnabled(s) ? sl.steps : 0;
        cell(ex::steps(s)) = st;
        cell(ex::signalling(s)) = sl.signalling;
        cell(ex::coding(s)) = (st >= 1 && st <= 127) ? (sl.decimal ? 1 : 0) : kNone;
    }
    writeBackFunztab(m_, funz_);
    closeSection(m_, NormExpressions);
    return ExprRefusal::None;
}

} // namespace marlune

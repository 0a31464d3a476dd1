/*
 * Edits the expression sliders and the special commands that act on them. The constructor copies
 * the function table into funz_ and reads the sliders and the command matrix from it; check()
 * validates, stores the final values and writes the table back. In between, changes to steps,
 * mode, command or tick pass through slidbox(), which returns a corrected matrix without touching
 * its input. Its Refresh mode keeps each command in its column, while PackAndStore closes the gaps
 * and has the words stored.
 */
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

// Marks a cell whose entry is not in use.
constexpr Cell kNone = 9999;

// The slider a command's box names, 0 for a blank or non-numeric text.
int commandSlider(const std::string &text)
{
    // The negated test turns away zero, negative values and NaN alike, and the upper bound keeps
    // the conversion to int in range. Halves round to the even number: 1.5 and 2.5 both name
    // slider 2, and 0.5 gives 0.
    const double v = numericValueReal(text);
    if (!(v > 0) || v > 1000)
        return 0;
    return static_cast<int>(roundHalfEven(v));
}

std::string sliderCaption(int x) { return x > 0 ? " " + std::to_string(x) : std::string(); }

} // namespace

// Counts the bits needed to write the number of steps: 5 is 101 and gives 3, 8 is 1000 and gives
// 4. Zero and negative steps give 0.
int binaryDigits(int steps)
{
    int digits = 0;
    for (unsigned v = steps > 0 ? static_cast<unsigned>(steps) : 0u; v != 0; v >>= 1)
        ++digits;
    return digits;
}

// Decimal coding takes one output per step, binary one per digit: 12 steps need 12 outputs or 4.
int sliderOutputs(int steps, bool decimal)
{
    if (steps <= 0)
        return 0;
    return decimal ? steps : binaryDigits(steps);
}

namespace {

// An expression's word of a command while the matrix is read: a box not
// offered, one offered but not ticked, one ticked. Stored, a word is 1 for
// a ticked box and 0 for any other.
constexpr Cell kWordNotOffered = 0, kWordTicked = 1, kWordOfferedUnticked = 256;

// Boxes and words are stored command after command. Word 0 of a command is its slider, and the
// expressions follow from word 1.
std::size_t boxOf(int command, int expression) { return static_cast<std::size_t>(kExprSliders * command + expression); }
std::size_t wordOf(int position, int word) { return static_cast<std::size_t>(kCommandWords * position + word); }

// The sliders a command can use: from slider 1 on, up to the first
// without steps.
int usableSliders(const std::array<int, kExprSliders> &steps)
{
    // Steps of 5, 0 and 8 give 1: the third slider does not count while the second has no steps.
    int usable = 0;
    while (usable < kExprSliders && steps[static_cast<std::size_t>(usable)] >= 1)
        ++usable;
    return usable;
}

// Each command's slider as the matrix allows it: parallel expressions all
// follow slider 1, and a slider that cannot be used names none (0).
std::array<int, kSpecialCommands> allowedSliders(const CommandMatrix &mx, int usable)
{
    std::array<int, kSpecialCommands> sliders{};
    for (int c = 0; c < kSpecialCommands; ++c) {
        int slider = commandSlider(mx.sliderText[static_cast<std::size_t>(c)]);
        // Reduced to 1 before the comparison with the usable sliders, so a command naming slider 3
        // still works when the expressions are parallel. In the other parallel mode, with only one
        // usable slider, a 2 or 3 becomes 0.
        if (mx.mode == ParallelMode::ParallelExpressions && slider > 1)
            slider = 1;
        if (slider > usable)
            slider = 0;
        sliders[static_cast<std::size_t>(c)] = slider;
    }
    return sliders;
}

// Expressions 1..usable are offered to every command, the others unticked.
void offerUsableExpressions(CommandMatrix &mx, int usable)
{
    for (int c = 0; c < kSpecialCommands; ++c)
        for (int e = 0; e < kExprSliders; ++e) {
            mx.offered[boxOf(c, e)] = e < usable;
            // The tick is really lost, not just hidden: runSlidbox() keeps the returned matrix, so
            // giving the slider steps again offers the box unticked.
            if (e >= usable)
                mx.ticked[boxOf(c, e)] = false;
        }
}

// The commands' words, column by column; returns how many commands they hold.
int readCommands(const CommandMatrix &mx, const std::array<int, kSpecialCommands> &sliders, SlidboxMode mode,
                 std::array<Cell, kCommandWords * kSpecialCommands> &words)
{
    // When packing, position moves on only after a command with a tick. If columns 0 and 2 act on
    // something and column 1 does not, column 2 lands in position 1 and the result is 2. position
    // never passes c, so the words cannot overrun. Refresh counts every column with a slider,
    // ticked or not.
    int commands = 0;
    int position = 0;
    for (int c = 0; c < kSpecialCommands; ++c) {
        const int slider = sliders[static_cast<std::size_t>(c)];
        if (mode == SlidboxMode::Refresh) {
            // Every column keeps its own words, used or not.
            position = c;
        }
        if (slider <= 0)
            continue;
        words[wordOf(position, 0)] = slider;
        bool actsOnAny = false;
        for (int e = 0; e < kExprSliders; ++e) {
            const std::size_t b = boxOf(c, e);
            words[wordOf(position, 1 + e)] = mx.ticked[b] ? kWordTicked : (mx.offered[b] ? kWordOfferedUnticked : kWordNotOffered);
            actsOnAny = actsOnAny || mx.ticked[b];
        }
        if (mode == SlidboxMode::Refresh) {
            ++commands;
        } else if (actsOnAny) {
            ++commands;
            ++position;
        } else {
            // A command that acts on nothing is dropped; its place is taken by the next.
            for (int w = 0; w < kCommandWords; ++w)
                words[wordOf(position, w)] = 0;
        }
    }
    return commands;
}

// The matrix shows the commands as the words hold them, position by
// position; a word of an expression becomes what is stored of it.
void showCommands(CommandMatrix &mx, std::array<Cell, kCommandWords * kSpecialCommands> &words)
{
    for (int position = 0; position < kSpecialCommands; ++position) {
        mx.sliderText[static_cast<std::size_t>(position)] = sliderCaption(static_cast<int>(words[wordOf(position, 0)]));
        for (int e = 0; e < kExprSliders; ++e) {
            const std::size_t b = boxOf(position, e);
            Cell &word = words[wordOf(position, 1 + e)];
            // The offer is read before the word is reduced, since 256 and 0 both become 0 on the
            // next line. Afterwards the words hold only what may be stored. After packing, the
            // matrix columns have moved along with their commands.
            mx.offered[b] = word != kWordNotOffered;
            word = word == kWordTicked ? 1 : 0;
            mx.ticked[b] = word == 1;
        }
    }
}

} // namespace

SlidboxResult slidbox(const CommandMatrix &in, const std::array<int, kExprSliders> &steps, SlidboxMode mode)
{
    SlidboxResult r;
    r.matrix = in;
    CommandMatrix &mx = r.matrix;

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
    mx.textsEnabled = true;
    // The order matters: the sliders are taken from the typed texts before showCommands() rewrites
    // those texts, and the offers are settled before readCommands() turns them into words.
    const int usable = usableSliders(steps);
    const std::array<int, kSpecialCommands> sliders = allowedSliders(mx, usable);
    offerUsableExpressions(mx, usable);
    r.commands = readCommands(mx, sliders, mode, r.words);
    showCommands(mx, r.words);
    return r;
}

// Loads the editor from the table. The section opened here is closed only by a check() that
// succeeds.
ExprEditor::ExprEditor(Model &m) : m_(m)
{
    openSection(m_, NormExpressions);
    copyfunztab(m_.funztab, funz_);

    if (m_.sysmode == 2) {
        // A stored 5 is edited as 4, counted as 4 + 1 in total() and stored as 5 again by check().
        // A stored 0 would become -1, which the range test below turns into 0.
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
        // Any value but 0 reads as decimal, including the mark check() leaves for a slider without
        // steps.
        sl.decimal = cell(ex::coding(s)) != 0;
        stepsText[static_cast<std::size_t>(s)] = barPair(sl.steps, kStepsRule).text;
        signallingText[static_cast<std::size_t>(s)] = barPair(sl.signalling, kSignallingRule).text;
    }
    refresh();

    const Cell n = cell(ex::SpecialCount);
    const Cell pm = cell(ex::ParallelMode);
    // The count decides first: outside 1..kSpecialCommands there are no commands and the mode is
    // independent. Otherwise 1 or 2 in the mode cell, the values check() stores for parallel
    // expressions, selects those, and anything else parallel sliders.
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
    // Packs at once, so the command cells have the same form after loading as after check(), with
    // the unused ones marked.
    runSlidbox(SlidboxMode::PackAndStore);
}

std::array<int, kExprSliders> ExprEditor::steps() const
{
    return {sliders[0].steps, sliders[1].steps, sliders[2].steps};
}

// Only the sliders before this one are asked, so slider 0 is always enabled and the first slider
// without steps still is, which lets it be given some. With steps of 4, 0 and 7, sliders 0 and 1
// are enabled and slider 2 is not, so its 7 steps add no outputs.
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

// With a learning input, 2 on-off outputs, 5 binary steps and 4 decimal steps the total is 1 + 2 +
// 3 + 4 = 10.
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

void ExprEditor::runSlidbox(SlidboxMode mode)
{
    const SlidboxResult r = slidbox(matrix, steps(), mode);
    matrix = r.matrix;
    // All word cells are marked unused first, so that fewer commands than before leave no old
    // words behind the packed ones. Refresh changes no cell, which is why check() has to pack
    // again before it reads them.
    if (mode == SlidboxMode::PackAndStore) {
        for (int p = ex::SpecialWordsFirst; p <= ex::SpecialWordsLast; ++p)
            cell(p) = kNone;
        for (int i = 0; i < kCommandWords * r.commands; ++i)
            cell(ex::SpecialWordsFirst + i) = r.words[static_cast<std::size_t>(i)];
    }
    // After a Refresh this also counts commands without a tick; only after packing is it the
    // number stored.
    lastCount_ = r.commands;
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

// Steps decide both the output count and which sliders the commands may use, so the output cells
// and the matrix are brought up to date together.
void ExprEditor::typeSteps(int s, std::string_view text)
{
    const PairState st = typedPair(text, sliders[static_cast<std::size_t>(s)].steps, kStepsRule);
    stepsText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].steps = st.value;
    refresh();
    runSlidbox(SlidboxMode::Refresh);
}

void ExprEditor::setSteps(int s, int value)
{
    const PairState st = barPair(std::clamp(value, kStepsRule.minimum, kStepsRule.maximum), kStepsRule);
    stepsText[static_cast<std::size_t>(s)] = st.text;
    sliders[static_cast<std::size_t>(s)].steps = st.value;
    refresh();
    runSlidbox(SlidboxMode::Refresh);
}

// Signalling enters neither the output count nor the matrix, so nothing else has to follow.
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
    // The coding changes the number of outputs, but slidbox() looks at the steps alone, so the
    // matrix need not run.
    refresh();
}

void ExprEditor::setMode(ParallelMode mode)
{
    matrix.mode = mode;
    runSlidbox(SlidboxMode::Refresh);
}

void ExprEditor::typeCommand(int c, std::string_view text)
{
    std::string t(text);
    // A number above 3 is cleared at once. Smaller ones may still be blanked by slidbox() when
    // their slider is not usable, and in a parallel mode the text comes back in the form
    // sliderCaption() gives it.
    if (numericValueReal(t) > 3)
        t.clear();
    matrix.sliderText[static_cast<std::size_t>(c)] = t;
    runSlidbox(SlidboxMode::Refresh);
}

void ExprEditor::tick(int c, int e, bool on)
{
    matrix.ticked[static_cast<std::size_t>(3 * c + e)] = on;
    runSlidbox(SlidboxMode::Refresh);
}

// Validates and stores on OK. A refusal returns before writeBackFunztab() and closeSection(), so
// the model's table keeps its values and the section stays open for another attempt, although
// cells of the working table may already have changed.
ExprRefusal ExprEditor::check(Platform &p)
{
    auto tooMany = [&] {
        p.message(m_.text("ESPERR") + " " + std::to_string(kExprOutputLimit), MsgButtons::Ok, MsgIcon::Error,
                  kProgramName);
        return ExprRefusal::TooManyOutputs;
    };
    if (overLimit())
        return tooMany();

    // The learning input taken off in the constructor is added back.
    cell(ex::OnOff) = onOff + learn;
    runSlidbox(SlidboxMode::PackAndStore);
    const int n = lastCount_;
    // Without commands the whole block is marked unused, from the count to the last word.
    if (n < 1) {
        for (int q = ex::SpecialCount; q <= ex::SpecialWordsLast; ++q)
            cell(q) = kNone;
    } else {
        cell(ex::SpecialCount) = n;
        cell(ex::SpecialType) = switchToCell(selector);
        cell(ex::SpecialLamps) = switchToCell(lamps);
        cell(ex::ParallelMode) = 0;
        if (matrix.mode == ParallelMode::ParallelExpressions) {
            // Counts, per expression, the commands acting on it: ticks of 1,1,0 and 0,1,0 give 1,
            // 2 and 0. Parallel expressions need at least the first two in use, and the third
            // decides between mode 1 and 2, which is also the number of copies made below.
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
                // Set before setSteps(), whose refresh() counts the copy's outputs by this coding.
                sl.decimal = sliders[0].decimal;
                signallingText[static_cast<std::size_t>(s)] = barPair(0, kSignallingRule).text;
                setSteps(s, sliders[0].steps);
            }
            // The copies may have gained outputs since the first test: with 10 binary steps on
            // slider 1 and two copies, the sliders take 3 * 4 = 12.
            if (overLimit())
                return tooMany();
        }
    }

    for (int s = 0; s < kExprSliders; ++s) {
        auto &sl = sliders[static_cast<std::size_t>(s)];
        // A slider behind one without steps is stored with 0 steps, whatever it shows. Its coding
        // cell is then marked unused, as it is for any step count outside 1..127.
        const int st = sliderEnabled(s) ? sl.steps : 0;
        cell(ex::steps(s)) = st;
        cell(ex::signalling(s)) = sl.signalling;
        cell(ex::coding(s)) = (st >= 1 && st <= 127) ? (sl.decimal ? 1 : 0) : kNone;
    }
    // Reached only when nothing was refused; the table goes back to the model before the section
    // is closed.
    writeBackFunztab(m_, funz_);
    closeSection(m_, NormExpressions);
    return ExprRefusal::None;
}

} // namespace marlune

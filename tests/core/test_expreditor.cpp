/*
 * Checks the expression editor from typed counts to stored cells, and the slidbox function that
 * lays out its special commands. A test builds a Model, opens an ExprEditor on it, changes the
 * editor's own copy and calls check or ok with a RecordingPlatform that collects the messages.
 * Changes reach the model's expression row and modnum through ok, so a test can compare the whole
 * table before and after a refusal. Stored results are read through row, or by opening a second
 * editor on the same model.
 */
#include "editors/core/expreditor.h"
#include "model/cells.h"
#include "model/normconfig.h"
#include "support/emptyproject.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

using namespace marlune;
using marlune::testing::emptyProject;
namespace ex = expressions;

namespace {

// Returns a reference into the model, so a test can set cells before an editor opens and read what
// ok stored.
auto &row(Model &m) { return m.funztab[FxExpressions]; }

std::unique_ptr<Model> project(int sysmode = 0)
{
    auto m = emptyProject();
    marlune::testing::keysAsTexts(*m);
    m->sysmode = sysmode;
    normconfig(*m, NormExpressions);
    // Cleared last, so a flag found raised later comes from the editor and not from this setup.
    m->modnum = 0;
    return m;
}

// The ticks are box numbers: column times 3 plus expression, both counted from 0, so box 13 is
// expression 2 in the fifth column.
CommandMatrix parallel(ParallelMode mode, std::array<const char *, 6> texts, std::vector<int> ticks)
{
    CommandMatrix mx;
    mx.mode = mode;
    for (std::size_t c = 0; c < 6; ++c)
        mx.sliderText[c] = texts[c];
    for (int b : ticks)
        mx.ticked[static_cast<std::size_t>(b)] = true;
    return mx;
}

} // namespace

TEST(ExprOutputs, BinarySliderNeedsItsBinaryDigits)
{
    // The pairs sit around the powers of two: 7 steps fit in 3 binary digits, 8 need a fourth. No
    // steps take no output.
    const std::vector<std::pair<int, int>> cases{{0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},   {7, 3},   {8, 4},
                                                 {15, 4}, {16, 5}, {31, 5}, {32, 6}, {63, 6},  {64, 7},  {127, 7}};
    for (auto [steps, digits] : cases) {
        EXPECT_EQ(sliderOutputs(steps, false), digits) << steps;
        EXPECT_EQ(sliderOutputs(steps, true), steps) << steps;
    }
}

TEST(ExprEditor, SixtyFourOutputsPassAndSixtyFiveAreRefusedWithNothingWritten)
{
    auto m = project();
    RecordingPlatform p;
    {
        ExprEditor ed(*m);
        ed.typeOnOff("60");
        ed.setDecimal(0, false);
        ed.setSteps(0, 9); // binary: 4 outputs
        EXPECT_EQ(ed.total(), 64);
        EXPECT_FALSE(ed.overLimit());
        ASSERT_TRUE(ed.ok(p));
        EXPECT_TRUE(p.messages.empty());
        EXPECT_EQ(row(*m)[ex::OnOff], 60);
        EXPECT_EQ(row(*m)[ex::steps(0)], 9);
        EXPECT_EQ(row(*m)[ex::outputs(0)], 4);
        EXPECT_EQ(row(*m)[ex::coding(0)], 0);
        EXPECT_EQ(m->modnum, kFlagTrue);
    }
    // Taken after the first ok, so the next editor opens with 60 on/off inputs. 60 + 5 passes the
    // limit of 64 by one, and the refusal must leave the table equal to this copy.
    const Funztab before = m->funztab;
    m->modnum = 0;
    ExprEditor ed(*m);
    ed.setSteps(0, 16); // 5 outputs: 65
    EXPECT_EQ(ed.total(), 65);
    EXPECT_EQ(ed.check(p), ExprRefusal::TooManyOutputs);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "ESPERR 64");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.messages[0].title, "Marlune");
    EXPECT_EQ(m->funztab, before);
    EXPECT_EQ(m->modnum, 0);
}

// Each field has its own range: 0 to 64 on/off inputs, 0 to 127 steps, 0 to 32 signalling outputs.
// Fields within their ranges can still add up to more than 64, which is why check tests the total
// separately.
TEST(ExprEditor, TypedCountsAreClampedByThePairs)
{
    auto m = project();
    ExprEditor ed(*m);
    ed.typeOnOff("99");
    EXPECT_EQ(ed.onOffText, "64");
    EXPECT_EQ(ed.onOff, 64);
    ed.typeOnOff("-5");
    EXPECT_EQ(ed.onOff, 0);
    ed.typeSteps(0, "-20");
    EXPECT_EQ(ed.sliders[0].steps, 0);
    ed.typeSteps(0, "300");
    EXPECT_EQ(ed.stepsText[0], "127");
    ed.typeSignalling(0, "40");
    EXPECT_EQ(ed.sliders[0].signalling, 32);
}

TEST(ExprEditor, LearningInputCountsOnceAndIsStoredWithTheOnOffInputs)
{
    // With sysmode 2 the stored on/off cell includes the learning input: 5 opens as 4 plus 1, and
    // ok adds the two together again.
    auto m = project(2);
    row(*m)[ex::OnOff] = 5;
    RecordingPlatform p;
    {
        ExprEditor ed(*m);
        EXPECT_EQ(ed.learn, 1);
        EXPECT_EQ(ed.onOff, 4);
        EXPECT_EQ(ed.total(), 5);
        ASSERT_TRUE(ed.ok(p));
        EXPECT_EQ(row(*m)[ex::OnOff], 5);
    }
    // 64 on/off inputs and the learning input are one too many.
    ExprEditor ed(*m);
    // The on/off field still takes 64 here; it is the total with the learning input that is
    // refused.
    ed.typeOnOff("64");
    EXPECT_EQ(ed.total(), 65);
    EXPECT_EQ(ed.check(p), ExprRefusal::TooManyOutputs);
    EXPECT_EQ(row(*m)[ex::OnOff], 5);
}

TEST(ExprEditor, ParallelExpressionsCopySliderOneOrAreRefused)
{
    auto m = project();
    RecordingPlatform p;
    {
        ExprEditor ed(*m);
        ed.setSteps(0, 30);
        ed.setDecimal(0, true);
        ed.setSteps(1, 1);
        ed.setSignalling(1, 5);
        ed.setMode(ParallelMode::ParallelExpressions);
        ed.typeCommand(0, "1");
        ed.tick(0, 0, true);
        ed.typeCommand(1, "2"); // parallel expressions use slider 1 only
        EXPECT_EQ(ed.matrix.sliderText[1], " 1");
        ed.tick(1, 1, true);
        // A command is ticked for expression 2, so ok copies slider 1 over slider 2: 1 step and 5
        // signalling outputs give way to 30 and 0. The total passes at 30 + 30 = 60.
        ASSERT_TRUE(ed.ok(p));
        EXPECT_EQ(row(*m)[ex::steps(1)], 30);
        EXPECT_EQ(row(*m)[ex::outputs(1)], 30);
        EXPECT_EQ(row(*m)[ex::signalling(1)], 0);
        EXPECT_EQ(row(*m)[ex::coding(1)], 1);
        EXPECT_EQ(row(*m)[ex::ParallelMode], 1);
        EXPECT_EQ(row(*m)[ex::SpecialCount], 2);
    }
    // A command on expression 3 copies slider 3 too: 90 outputs, refused.
    const Funztab before = m->funztab;
    {
        ExprEditor ed(*m);
        ASSERT_EQ(ed.matrix.mode, ParallelMode::ParallelExpressions);
        ed.setSteps(2, 1);
        ed.tick(0, 2, true);
        EXPECT_EQ(ed.check(p), ExprRefusal::TooManyOutputs);
        // Slider 1 is copied before the total is tested, so the editor's own sliders hold 30
        // although check refused. Only the model's table stays as it was.
        EXPECT_EQ(ed.sliders[1].steps, 30);
        EXPECT_EQ(ed.sliders[2].steps, 30);
        EXPECT_EQ(m->funztab, before);
    }
    // No command on expression 2: refused with its own message.
    p.messages.clear();
    // A fresh editor starts from the stored row, without the edits refused above. Unticking this
    // box leaves a command for expression 1 alone, which parallel expressions do not accept.
    ExprEditor ed(*m);
    ed.tick(1, 1, false);
    EXPECT_EQ(ed.check(p), ExprRefusal::ParallelWithoutExpressions);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "ESPSPERR");
    EXPECT_EQ(m->funztab, before);
}

TEST(ExprEditor, CommandsArePackedStoredAndReopenedAtTheFront)
{
    auto m = project();
    RecordingPlatform p;
    {
        ExprEditor ed(*m);
        ed.setSteps(0, 4);
        ed.setSteps(1, 4);
        ed.setMode(ParallelMode::ParallelSliders);
        ed.typeCommand(1, "1");
        ed.tick(1, 0, true);
        ed.tick(1, 1, true);
        ed.typeCommand(4, "2");
        ed.tick(4, 1, true);
        // A slider number without a tick: ok drops this command when it packs the columns, so two
        // are counted below.
        ed.typeCommand(2, "1");
        ed.selector = true;
        ASSERT_TRUE(ed.ok(p));
    }
    const auto &r = row(*m);
    EXPECT_EQ(r[ex::SpecialCount], 2);
    EXPECT_EQ(r[ex::SpecialType], 1);
    EXPECT_EQ(r[ex::SpecialLamps], 0);
    EXPECT_EQ(r[ex::ParallelMode], 0);
    // Four words per command: the slider number, then 1 or 0 for each of the three expressions.
    // The second and fifth columns land in the first two places: slider 1 on expressions 1 and 2,
    // slider 2 on expression 2.
    const std::vector<Cell> words{1, 1, 1, 0, 2, 0, 1, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r[static_cast<std::size_t>(ex::SpecialWordsFirst + i)], words[static_cast<std::size_t>(i)]) << i;
    for (int q = ex::SpecialWordsFirst + 8; q <= ex::SpecialWordsLast; ++q)
        EXPECT_EQ(r[static_cast<std::size_t>(q)], 9999) << q;

    // The row keeps no column numbers, so reopening fills the columns from the first one on.
    ExprEditor ed(*m);
    EXPECT_EQ(ed.matrix.mode, ParallelMode::ParallelSliders);
    EXPECT_EQ(ed.matrix.sliderText[0], " 1");
    EXPECT_EQ(ed.matrix.sliderText[1], " 2");
    EXPECT_EQ(ed.matrix.sliderText[2], "");
    EXPECT_TRUE(ed.selector);
}

TEST(ExprEditor, NoCommandsStoreNothingAndEscWritesNothing)
{
    auto m = project();
    RecordingPlatform p;
    const Funztab before = m->funztab;
    {
        ExprEditor ed(*m);
        ed.setSteps(0, 20);
        ed.typeOnOff("3");
    } // ESC: the editor is dropped
    EXPECT_EQ(m->funztab, before);
    EXPECT_EQ(m->modnum, 0);

    ExprEditor ed(*m);
    ed.setSteps(0, 20);
    ASSERT_TRUE(ed.ok(p));
    // Without commands the count itself is 9999 and not 0, like the words after it.
    for (int q = ex::SpecialCount; q <= ex::SpecialWordsLast; ++q)
        EXPECT_EQ(row(*m)[static_cast<std::size_t>(q)], 9999) << q;
}

// Runs slidbox on plain matrices, with no editor or model. Refresh leaves the commands in their
// columns, while PackAndStore also drops those without ticks and closes the gaps. In the first
// case slider 3 has no steps, so its number goes, box 5 loses its tick, and the second column
// offers boxes 3 and 4 only.
TEST(Slidbox, LaysOutTheMatrixForTheSliders)
{
    struct Case {
        const char *name;
        CommandMatrix in;
        std::array<int, 3> steps;
        bool pack;
        int count;
        std::array<const char *, 6> texts;
        std::vector<int> ticked;  // boxes ticked afterwards
        std::vector<int> offered; // boxes enabled afterwards
        std::vector<Cell> words;  // leading words
    };
    using PM = ParallelMode;
    const std::vector<Case> cases{
        {"slider 3 without steps drops its number and expression 3",
         parallel(PM::ParallelSliders, {" 3", " 2", "", "", "", ""}, {0, 3, 5}), {5, 5, 0}, false, 1,
         {"", " 2", "", "", "", ""}, {3}, {3, 4}, {0, 0, 0, 0, 2, 1, 0, 0}},
        {"pack drops a command without ticks and moves the rest forward",
         parallel(PM::ParallelSliders, {"", " 1", " 1", "", " 2", ""}, {3, 4, 13}), {4, 4, 0}, true, 2,
         {" 1", " 2", "", "", "", ""}, {0, 1, 4}, {0, 1, 3, 4}, {1, 1, 1, 0, 2, 0, 1, 0}},
        {"a new column offers expressions 1 to k unticked",
         parallel(PM::ParallelSliders, {"", "", "2", "", "", ""}, {}), {1, 1, 1}, false, 1,
         {"", "", " 2", "", "", ""}, {}, {6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
        {"parallel expressions use slider 1 only",
         parallel(PM::ParallelExpressions, {" 2", " 3", "", "", "", ""}, {0, 4}), {2, 2, 2}, false, 2,
         {" 1", " 1", "", "", "", ""}, {0, 4}, {0, 1, 2, 3, 4, 5}, {1, 1, 0, 0, 1, 0, 1, 0}},
        {"slider 1 without steps falls back to independent sliders and keeps the ticks",
         parallel(PM::ParallelSliders, {" 1", "", "", "", "", ""}, {0}), {0, 0, 0}, true, 0,
         {" 1", "", "", "", "", ""}, {0}, {}, {0, 0, 0, 0}},
        {"all six columns used fill every word",
         parallel(PM::ParallelSliders, {"1", "1", "1", "1", "1", "1"}, {0, 3, 6, 9, 12, 15}), {1, 0, 0}, true, 6,
         {" 1", " 1", " 1", " 1", " 1", " 1"}, {0, 3, 6, 9, 12, 15}, {0, 3, 6, 9, 12, 15},
         {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SlidboxResult r = slidbox(c.in, c.steps, c.pack ? SlidboxMode::PackAndStore : SlidboxMode::Refresh);
        // When slider 1 has no steps, no command is counted and the words stay 0, though the text
        // and the tick remain in the matrix.
        EXPECT_EQ(r.commands, c.count);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(r.matrix.sliderText[i], c.texts[i]) << i;
        // The short lists become full sets of 18 boxes, so a box that is ticked or offered without
        // being listed fails too.
        std::array<bool, 18> ticked{}, offered{};
        for (int b : c.ticked)
            ticked[static_cast<std::size_t>(b)] = true;
        for (int b : c.offered)
            offered[static_cast<std::size_t>(b)] = true;
        EXPECT_EQ(r.matrix.ticked, ticked);
        EXPECT_EQ(r.matrix.offered, offered);
        for (std::size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(r.words[i], c.words[i]) << i;
    }
}

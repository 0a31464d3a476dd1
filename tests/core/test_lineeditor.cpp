/*
 * Drives the line editor without a window, from the exchange block it reads to the block it leaves
 * behind. A line is first written into the Model's xchgblk, then a LineEditor is built on that
 * Model, edited through the calls a user's clicks and typing would make, and ended with a command
 * such as accept, series or leave. Questions go to a RecordingPlatform, which hands back the
 * queued replies and keeps the messages for checking. The outcome is read from the command cell
 * and the line cells of the same block, so anything a test prepares in the Model has to be in
 * place before the editor is built.
 */
#include "combinations/core/lineeditor.h"
#include "support/lineeditormodel.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <functional>

using namespace marlune;
using namespace marlune::testing;

namespace {

constexpr int kGroupWide = 1;  // 61 outputs
constexpr int kGroupSmall = 2; // 10 outputs

// Builds a Model whose exchange block holds the given line, ready for an editor. The command cell
// is set after the handover, so its starting value is known whatever the handover leaves there,
// and a different code found later comes from the editor or the test.
std::unique_ptr<Model> withLine(const EditorLine &line, int group = kGroupWide, int number = 5)
{
    auto m = lineEditorModel();
    handOverLine(*m, line, group, number);
    m->xchgblk[xchg::Command] = linecmd::Applied;
    return m;
}

// Copies the first 20 cells by value, so later edits to the block do not reach the copy. The range
// has to include the command cell, because DeleteAnswersAndEscape indexes the copy with
// xchg::Command.
std::vector<Cell> head(const Model &m)
{
    return {m.xchgblk.begin(), m.xchgblk.begin() + 20};
}

} // namespace

// Bad values are not all treated alike. A last key past the end is cut to the keyboard's size (40
// becomes 30), while a first key or first output out of range falls back to 1. An unknown keyboard
// discards the whole range and gives keyboard 1 with keys 1 to 61. When the keys outnumber the
// group's outputs, the first key moves up: with 10 outputs and last key 61 it becomes 61 - 10 + 1
// = 52.
TEST(LineEditorLoad, StoredValuesAreClippedIntoTheirRanges)
{
    struct Case {
        const char *what;
        EditorLine stored;
        int group;
        int keyboard, s, e, o;
    } cases[] = {
        {"single key", makeLine(1, 7, 7, 3, {5}), kGroupWide, 1, 7, 7, 3},
        {"first key above last", makeLine(1, 9, 4, 3, {5}), kGroupWide, 1, 1, 4, 3},
        {"last key 0", makeLine(1, 3, 0, 3, {5}), kGroupWide, 1, 1, 1, 3},
        {"first key 0, last key set", makeLine(1, 0, 12, 3, {5}), kGroupWide, 1, 1, 12, 3},
        {"negative first key", makeLine(1, -5, 12, 3, {5}), kGroupWide, 1, 1, 12, 3},
        {"last key beyond the keyboard", makeLine(2, 3, 40, 1, {5}), kGroupWide, 2, 3, 30, 1},
        {"first output beyond the group", makeLine(1, 1, 8, 70, {5}), kGroupWide, 1, 1, 8, 1},
        {"negative first output", makeLine(1, 1, 8, -3, {5}), kGroupWide, 1, 1, 8, 1},
        {"empty row", makeLine(0, 0, 0, 0, {}), kGroupWide, 1, 1, 61, 1},
        {"keyboard that no longer exists", makeLine(5, 4, 9, 3, {5}), kGroupWide, 1, 1, 61, 1},
        {"range wider than the group", makeLine(1, 1, 61, 1, {5}), kGroupSmall, 1, 52, 61, 1},
        {"negative keyboard", makeLine(-2, 4, 9, 3, {5}), kGroupWide, 1, 1, 61, 1},
    };
    for (const auto &c : cases) {
        auto m = withLine(c.stored, c.group);
        LineEditor ed(*m);
        EXPECT_EQ(ed.keyboardText(), std::to_string(c.keyboard)) << c.what;
        EXPECT_EQ(ed.pickers().first(), c.s) << c.what;
        EXPECT_EQ(ed.pickers().last(), c.e) << c.what;
        EXPECT_EQ(ed.pickers().output(), c.o) << c.what;
        EXPECT_EQ(ed.pickers().text(Picker::FirstKey), std::to_string(c.s)) << c.what;
    }
}

TEST(LineEditorLoad, StopsOutsideTheStopCountAreDroppedAndTheGroupWordIsGuarded)
{
    // Of the six stored stops, 0, 25 and -1 are dropped and the rest close up in their old order,
    // so 12, 5 and 3 fill boxes 0 to 2 and box 3 is empty. Group 0 is still printed as 0 in the
    // heading, but the editor works with 61 outputs.
    auto m = withLine(makeLine(1, 1, 8, 1, {12, 0, 25, 5, -1, 3}), 0);
    LineEditor ed(*m);
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{12, 5, 3}));
    EXPECT_EQ(ed.stopText(0), "12");
    EXPECT_EQ(ed.stopText(3), "");
    EXPECT_EQ(ed.groupOutputs(), 61);
    EXPECT_EQ(ed.summary(), "t1(1-8) r12+r5+r3");
    EXPECT_EQ(ed.heading(), "<COMSEL> 0 (1.. 61) -- <COMBP> 5");
    EXPECT_EQ(inCodePage(ed.title()), "<COMPCTU> -  ORG.PRF");
    // Eight keys starting at output 1 end at output 1 + (8 - 1) = 8.
    EXPECT_EQ(ed.lastOutputShown(), 8);
}

// Each case makes one field invalid, checks the refusal, then repairs the field in the same editor
// and accepts again. This shows that answering Yes leaves the editor usable and that the block
// carries no change until a valid line is accepted.
TEST(LineEditorValidation, EachRefusedFieldAsksAndYesKeepsTheEditorOpen)
{
    struct Case {
        const char *field;
        std::function<void(Model &)> prepare;
        std::function<void(LineEditor &)> fail, pass;
    } cases[] = {
        {"TASNUM", [](Model &) {}, [](LineEditor &ed) { ed.typeKeyboard("0"); },
         [](LineEditor &ed) { ed.typeKeyboard("1"); }},
        {"GRPUSC",
         [](Model &m) { m.grptab[0][grprecBase(kGroupWide) + grprec::Outputs] = 200; },
         [](LineEditor &ed) { ed.setPicker(Picker::FirstOutput, 128); },
         [](LineEditor &ed) { ed.setPicker(Picker::FirstOutput, 127); }},
        {"REGCAP", [](Model &) {}, [](LineEditor &ed) { ed.typeStop(0, ""); },
         [](LineEditor &ed) { ed.typeStop(0, "4"); }},
    };
    for (const auto &c : cases) {
        auto m = withLine(makeLine(1, 1, 1, 1, {5}));
        // Runs before the editor is built, so that the editor loads the altered group. With 200
        // outputs, output 128 lies inside the group, and its refusal comes from the limit of 127
        // and not from the group's size.
        c.prepare(*m);
        LineEditor ed(*m);
        c.fail(ed);
        RecordingPlatform p;
        p.replies = {MsgResult::Yes};
        EXPECT_EQ(ed.accept(p), EditorExit::StayOpen) << c.field;
        ASSERT_EQ(p.messages.size(), 1u) << c.field;
        EXPECT_EQ(p.messages[0].text, std::string("<msgergen><") + c.field + ">  <msgcorrez>");
        EXPECT_EQ(p.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(p.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(p.messages[0].title, "Marlune");
        EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::NoChange) << c.field;

        // For the keyboard case only the number is typed again. The line still passes the stop
        // check, so typing "0" must have left its stop in place, unlike a change to another
        // existing keyboard.
        c.pass(ed);
        RecordingPlatform ok;
        EXPECT_EQ(ed.accept(ok), EditorExit::Close) << c.field;
        EXPECT_TRUE(ok.messages.empty()) << c.field;
        EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::Replace) << c.field;
    }
}

TEST(LineEditorValidation, NoRestoresTheBlockAndCloses)
{
    auto m = withLine(makeLine(1, 2, 6, 3, {5}));
    m->xchgblk[xchg::Command] = linecmd::Reload;
    // Taken before the editor exists and after Reload is set, so the comparison covers the command
    // cell too. Answering No has to bring back the code that was there on opening; writing
    // NoChange would fail here.
    const auto before = head(*m);
    LineEditor ed(*m);
    ed.typeKeyboard("2"); // a new keyboard clears the stops
    RecordingPlatform p;
    p.replies = {MsgResult::No};
    EXPECT_EQ(ed.insertLine(p), EditorExit::Close);
    EXPECT_EQ(p.messages.at(0).text, "<msgergen><REGCAP>  <msgcorrez>");
    EXPECT_EQ(head(*m), before);
    EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::Reload);
}

TEST(LineEditorCommands, ReplaceAndInsertReturnTheEditedLine)
{
    for (int code : {linecmd::Replace, linecmd::Insert}) {
        auto m = withLine(makeLine(1, 2, 6, 3, {5, 12}));
        LineEditor ed(*m);
        // Widens the range to keys 2 to 9. With first output 3, the last output word below is 3 +
        // (9 - 2) = 10.
        ed.setPicker(Picker::LastKey, 9);
        ed.typeStop(2, "5"); // a repeat is written once
        ed.typeStop(3, "9");
        RecordingPlatform p;
        const EditorExit exit = code == linecmd::Replace ? ed.accept(p) : ed.insertLine(p);
        EXPECT_EQ(exit, EditorExit::Close);
        LineExchange x(m->xchgblk);
        EXPECT_EQ(x.command(), code);
        EXPECT_EQ(x.line(), makeLine(1, 2, 9, 3, {5, 12, 9}));
        EXPECT_EQ(x.lastOutputWord(), 10);
        EXPECT_EQ(x.group(), kGroupWide);
        EXPECT_EQ(x.lineNumber(), 5);
    }
}

TEST(LineEditorCommands, DeleteAnswersAndEscape)
{
    auto m = withLine(makeLine(1, 2, 6, 3, {5}));
    // The three blocks share this Model, so each later one resets the command before building its
    // own editor. Deleting leaves the line cells as they were, which lets the next block start
    // from the same line.
    const auto before = head(*m);
    {
        LineEditor ed(*m);
        RecordingPlatform p;
        p.replies = {MsgResult::Yes};
        EXPECT_EQ(ed.deleteLine(p), EditorExit::Close);
        EXPECT_EQ(p.messages.at(0).text, "<msgelcom>");
        EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::Delete);
        // Only the first 13 cells are compared, since the command cell now holds Delete and no
        // longer matches the copy.
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 13, m->xchgblk.begin()));
    }
    {
        m->xchgblk[xchg::Command] = linecmd::Applied;
        LineEditor ed(*m);
        RecordingPlatform p;
        p.replies = {MsgResult::No};
        // Unlike a refused series, a refused deletion also closes the editor; only the command
        // tells the two answers apart.
        EXPECT_EQ(ed.deleteLine(p), EditorExit::Close);
        EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::NoChange);
    }
    {
        m->xchgblk[xchg::Command] = linecmd::Applied;
        // The edits below switch to keyboard 2, which clears the stops, and add stop 12. Leaving
        // with the escape flag set must undo both, so the block equals this copy except for the
        // command, and the flag itself is reset to 0.
        const auto opened = head(*m);
        LineEditor ed(*m);
        ed.doubleClickKeyboard(1);
        ed.doubleClickStop(11);
        m->escflag = kFlagTrue;
        ed.leave();
        auto expected = opened;
        expected[xchg::Command] = linecmd::NoChange;
        EXPECT_EQ(head(*m), expected);
        EXPECT_EQ(m->escflag, 0);
    }
}

// The first two stops span the series and the remaining ones are repeated in each line, so 10 and
// 14 with 3 need five lines. Starting at 764 they end at 764 + 4 = 768, the last line allowed;
// starting at 765 they would reach 769, and the editor refuses without writing anything.
TEST(LineEditorCommands, SeriesStopsAtTheLastLine)
{
    struct Case {
        int line;
        bool accepted;
    } cases[] = {{765, false}, {764, true}};
    for (const auto &c : cases) {
        auto m = withLine(makeLine(1, 1, 8, 1, {10, 14, 3}), kGroupWide, c.line);
        LineEditor ed(*m);
        RecordingPlatform p;
        p.replies = {MsgResult::Yes};
        const EditorExit exit = ed.series(p);
        // Fatal on purpose: the checks that follow index messages[0], which must not be read from
        // an empty vector.
        ASSERT_EQ(p.messages.size(), 1u);
        if (!c.accepted) {
            EXPECT_EQ(exit, EditorExit::StayOpen);
            EXPECT_EQ(p.messages[0].text, "<msgcom1> 768");
            EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
            EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::NoChange);
            continue;
        }
        EXPECT_EQ(exit, EditorExit::Close);
        EXPECT_EQ(p.messages[0].text, "<msgcom3>\r<msgcom3a>10...14) + 3");
        LineExchange x(m->xchgblk);
        EXPECT_EQ(x.command(), linecmd::Series);
        const auto lines = x.seriesLines();
        // Stops the test before front() and back(), which are undefined on an empty vector.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines.front().first, 764);
        EXPECT_EQ(lines.back().first, 768);
        EXPECT_EQ(lines.back().second.stops, (std::array<int, 6>{14, 3, 0, 0, 0, 0}));
    }
}

TEST(LineEditorCommands, SeriesNeedsARisingPairAndAYes)
{
    auto m = withLine(makeLine(1, 1, 8, 1, {14, 10}));
    LineEditor ed(*m);
    RecordingPlatform p;
    EXPECT_EQ(ed.series(p), EditorExit::StayOpen);
    EXPECT_EQ(p.messages.at(0).text, "<msgcom2>");

    // Turns the pair into 3 and 10, which rises, so the editor gets as far as asking. A No here
    // keeps the editor open, whereas a No to a refused field in accept or insertLine closes it.
    ed.typeStop(0, "3");
    RecordingPlatform no;
    no.replies = {MsgResult::No};
    EXPECT_EQ(ed.series(no), EditorExit::StayOpen);
    EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::NoChange);
}

TEST(LineEditorStops, ListEditing)
{
    auto m = withLine(makeLine(1, 1, 8, 1, {1, 2, 3, 4, 5, 6}));
    m->tasttab[tast::Count] = 1; // inserting does not depend on the keyboards
    LineEditor ed(*m);

    // Rows count from 0 and stops from 1, so row 9 selects stop 10. Inserting takes three steps:
    // select the stop, arm the insertion, then click the place in the line.
    ed.clickStop(9);
    EXPECT_TRUE(ed.insertEnabled());
    ed.armInsert();
    ed.clickLineStop(2);
    // The new stop goes in front of the clicked row. The line already held six, so the last one,
    // 6, falls out; adding by double click below drops the first one instead.
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{1, 2, 10, 3, 4, 5}));
    EXPECT_EQ(ed.stopText(2), "10");
    EXPECT_FALSE(ed.insertEnabled());

    ed.clickStop(11);
    ed.doubleClickStop(11); // a seventh stop drops the first
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{2, 10, 3, 4, 5, 12}));

    ed.clickLineStop(0);
    EXPECT_TRUE(ed.removeEnabled());
    ed.removeLineStop();
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{10, 3, 4, 5, 12}));
    EXPECT_EQ(ed.stopText(5), "");

    ed.typeStop(1, "99"); // beyond the stop count: the box empties
    EXPECT_EQ(ed.stopText(1), "");
    // Emptied boxes do not close up at once. Box 1 held 3 and is now blank, so box 2 still holds
    // 4, and clearing it leaves 10, 5 and 12. Had the boxes moved up, this call would have removed
    // 5.
    ed.typeStop(2, "-4");
    EXPECT_EQ(ed.stopText(2), "");
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{10, 5, 12}));
}

// The arrow keys in the line's stops: while an insertion is armed they only
// choose where it goes; otherwise they choose a stop to remove, as a click.
TEST(LineEditorStops, PointingAtTheLineStops)
{
    auto m = withLine(makeLine(1, 1, 8, 1, {1, 2, 3}));
    LineEditor ed(*m);
    ed.clickStop(9);
    ed.armInsert();
    ed.pointAtLineStop(2);
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ed.lineStopSelected(), 2);
    EXPECT_TRUE(ed.insertArmed());
    EXPECT_FALSE(ed.removeEnabled());
    ed.pointAtLineStop(7); // no such row: the place stays
    EXPECT_EQ(ed.lineStopSelected(), 2);
    // The click carries out the armed insertion at the row chosen by pointing and disarms it. With
    // only three stops there is room, so none drops out.
    ed.clickLineStop(ed.lineStopSelected());
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{1, 2, 10, 3}));
    EXPECT_FALSE(ed.insertArmed());

    ed.pointAtLineStop(1);
    EXPECT_EQ(ed.lineStopSelected(), 1);
    EXPECT_TRUE(ed.removeEnabled());
    ed.removeLineStop();
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{1, 10, 3}));
}

TEST(LineEditorStops, ClearingAsksFirst)
{
    auto m = withLine(makeLine(2, 3, 9, 2, {5}));
    LineEditor ed(*m);
    RecordingPlatform cancel;
    cancel.replies = {MsgResult::Cancel};
    ed.clearLine(cancel);
    EXPECT_EQ(ed.lineStops().size(), 1u);
    EXPECT_EQ(cancel.messages.at(0).icon, MsgIcon::Warning);

    // No reply is queued, yet the line is cleared, so the recorder's default answer counts as
    // consent. A test that needs a refusal has to queue one.
    RecordingPlatform ok;
    ed.clearLine(ok);
    EXPECT_TRUE(ed.lineStops().empty());
    EXPECT_EQ(ed.keyboardText(), "");
    EXPECT_EQ(ed.lineKeyboard(), 0);
    EXPECT_EQ(ed.pickers().first(), 1);
    // Clearing gives the range 1 to 1, not the full keyboard that a change of keyboard gives.
    EXPECT_EQ(ed.pickers().last(), 1);
    EXPECT_EQ(ed.summary(), "");
    // The pickers follow keyboard 1, on which the emptied line falls back.
    EXPECT_EQ(ed.pickers().keys(), 61);
    ed.typeKeyboard("1");
    EXPECT_EQ(ed.lineKeyboard(), 1);
}

TEST(LineEditorKeyboard, AnotherKeyboardStartsTheLineAfresh)
{
    auto m = withLine(makeLine(1, 4, 9, 6, {5, 12}));
    LineEditor ed(*m);
    ed.doubleClickKeyboard(0); // the same keyboard: nothing
    EXPECT_EQ(ed.lineStops().size(), 2u);

    // Row 1 is keyboard 2, which has 30 keys. The old range 4 to 9 and output 6 are not carried
    // over: the range becomes the whole keyboard and the output 1.
    ed.doubleClickKeyboard(1);
    EXPECT_TRUE(ed.lineStops().empty());
    EXPECT_EQ(ed.stopText(0), "");
    EXPECT_EQ(ed.keyboardText(), "2");
    EXPECT_EQ(ed.pickers().first(), 1);
    EXPECT_EQ(ed.pickers().last(), 30);
    EXPECT_EQ(ed.pickers().output(), 1);
    EXPECT_EQ(ed.strip(Picker::FirstKey).cells.size(), 31u);

    ed.typeStop(0, "5");
    ed.typeKeyboard("9"); // above the count: the last keyboard, already shown
    EXPECT_EQ(ed.keyboardText(), "2");
    EXPECT_EQ(ed.lineStops(), (std::vector<int>{5}));
    ed.typeKeyboard("1");
    EXPECT_TRUE(ed.lineStops().empty());
    EXPECT_EQ(ed.pickers().last(), 61);
    // A negative number empties the box, while one above the count is cut to the last keyboard.
    ed.typeKeyboard("-1");
    EXPECT_EQ(ed.keyboardText(), "");
}

// After "clear" the line falls back on keyboard 1: stops chosen then stay
// when that same keyboard is typed, and only another keyboard starts afresh.
TEST(LineEditorKeyboard, TypingAKeyboardAfterClearingKeepsTheStopsOnlyForTheSameKeyboard)
{
    struct Case {
        const char *typed;
        int keyboard;
        std::vector<int> stops;
        int first, last;
    };
    // Typing 1 keeps the range 1 to 1 left by clearing as well as the stops. Both "2" and "9" end
    // at keyboard 2, so they lose the stops and take its full range.
    const Case cases[] = {
        {"1", 1, {2, 3, 4, 5, 6, 7}, 1, 1},
        {"2", 2, {}, 1, 30},
        {"9", 2, {}, 1, 30}, // above the count: the last keyboard
    };
    for (const Case &c : cases) {
        auto m = withLine(makeLine(1, 4, 9, 6, {5, 12}));
        LineEditor ed(*m);
        RecordingPlatform ok;
        ed.clearLine(ok);
        for (int row = 1; row <= 6; ++row)
            ed.doubleClickStop(row);
        ASSERT_EQ(ed.lineStops(), (std::vector<int>{2, 3, 4, 5, 6, 7})) << c.typed;

        ed.typeKeyboard(c.typed);
        EXPECT_EQ(ed.lineStops(), c.stops) << c.typed;
        // Goes through the boxes beyond the list too, where a text left over from a cleared stop
        // would show up.
        for (int box = 0; box < kStopBoxes; ++box)
            EXPECT_EQ(ed.stopText(box), box < static_cast<int>(c.stops.size()) ? std::to_string(c.stops[box]) : "")
                << c.typed << " box " << box;
        EXPECT_EQ(ed.lineKeyboard(), c.keyboard) << c.typed;
        EXPECT_EQ(ed.keyboardText(), std::to_string(c.keyboard)) << c.typed;
        EXPECT_EQ(ed.pickers().first(), c.first) << c.typed;
        EXPECT_EQ(ed.pickers().last(), c.last) << c.typed;
    }
}

// The selector boxes show only in the service mode; hidden, they keep the
// line's selector for OK. Without memory selectors every line loses its own.
TEST(LineEditorSelector, OnlyTheServiceModeShowsTheSelectorAndHiddenItIsKept)
{
    // A selector and its position share one number, 8 * (selector - 1) + position, so the stored
    // 10 is selector 2, position 2. With a single selector that is out of range and is written as
    // 1, selector 1, position 1. With none, 0 is written whether or not the boxes are shown.
    struct Case {
        const char *what;
        const char *code;
        int selectors;
        int stored;
        bool shown;
        int written;
    } cases[] = {
        {"service mode", "KTRB", 4, 10, true, 10},
        {"no selectors", "KTRB", 0, 10, false, 0},
        {"no service mode", "0", 4, 10, false, 10},
        {"no service mode, line without selector", "0", 4, 0, false, 0},
        {"no service mode, selector beyond the count", "0", 1, 10, false, 1},
        {"no service mode, no selectors", "0", 0, 10, false, 0},
    };
    for (const auto &c : cases) {
        auto m = withLine(makeLine(1, 1, 8, 1, {5}, c.stored));
        m->cfgset[6] = c.code;
        m->funztab[FxMemorySelectors][memsel::Selectors] = static_cast<Cell>(c.selectors);
        LineEditor ed(*m);
        EXPECT_EQ(ed.selectorShown(), c.shown) << c.what;
        ed.typeStop(1, "12"); // the organ builder only adds a stop
        RecordingPlatform p;
        ed.accept(p);
        EXPECT_EQ(m->xchgblk[xchg::Command], linecmd::Replace) << c.what;
        EXPECT_EQ(m->xchgblk[xchg::LineSelector], c.written) << c.what;
        // The second cell receives the same number, and it is the one a new line takes its
        // selector from in the next test.
        EXPECT_EQ(m->xchgblk[xchg::SelectorAgain], c.written) << c.what;
    }
}

TEST(LineEditorSelector, NewLineTakesTheLastSelectorAndBoxesStayInRange)
{
    auto m = withLine(makeLine(0, 0, 0, 0, {}));
    m->cfgset[6] = "KTRB";
    m->funztab[FxMemorySelectors][memsel::Selectors] = 4;
    // Set after the line is handed over and before the editor is built. The line itself is empty
    // and has no selector, so the 3 and 2 shown below can come only from this cell.
    m->xchgblk[xchg::SelectorAgain] = 8 * 2 + 2; // selector 3, position 2
    LineEditor ed(*m);
    EXPECT_EQ(ed.selectorText(), "3");
    EXPECT_EQ(ed.positionText(), "2");
    EXPECT_EQ(ed.selectorSummary(), " S3.2 ");
    EXPECT_EQ(ed.selectorCaption(), "<STRVNSEL> (Max  4)");

    ed.typeSelector("9");
    EXPECT_EQ(ed.selectorText(), "4");
    ed.typeSelector("-2");
    EXPECT_EQ(ed.selectorText(), "0");
    EXPECT_FALSE(ed.positionEnabled());
    ed.stepSelector(+1);
    EXPECT_TRUE(ed.positionEnabled());
    // A 0 is corrected to 1 by the time the box is left, which is why leavePosition has to come
    // before the text is checked.
    ed.typePosition("0");
    ed.leavePosition();
    EXPECT_EQ(ed.positionText(), "1");
    ed.stepPosition(+1);
    ed.stepPosition(+1); // two keyboards: two positions
    EXPECT_EQ(ed.positionText(), "2");

    ed.typeStop(0, "5");
    RecordingPlatform p;
    ed.accept(p);
    // Selector 1, position 2 gives 8 * 0 + 2 = 2.
    EXPECT_EQ(m->xchgblk[xchg::LineSelector], 2);
}

// The kind written on accept follows an order of precedence: the lock wins over a coupler stop, a
// coupler stop makes an ordinary line a coupler line, and with neither the line is ordinary. The
// stored kind does not survive by itself, as the unlocked case shows.
TEST(LineEditorKind, CouplerStopsAndTheLock)
{
    struct Case {
        const char *what;
        EditorLine stored;
        bool lock;
        int kind;
    } cases[] = {
        {"coupler stop", makeLine(1, 1, 8, 1, {5, kCouplerStop}), false, LineCoupler},
        {"locked coupler line", makeLine(1, 1, 8, 1, {kCouplerStop}, 0, LineCoupler), true, LineLocked},
        {"unlocked", makeLine(1, 1, 8, 1, {5}, 0, LineLocked), false, LineOrdinary},
    };
    for (const auto &c : cases) {
        auto m = withLine(c.stored);
        LineEditor ed(*m);
        ed.setLocked(c.lock);
        RecordingPlatform p;
        ed.accept(p);
        EXPECT_EQ(m->xchgblk[xchg::LineKind], c.kind) << c.what;
    }
}

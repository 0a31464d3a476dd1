/*
 * Checks the stops editor, the logic behind the window that sets the number of stops, their kind,
 * their outputs and the unison stops. console builds a project, a StopsEditor loads its lists from
 * the tables, and the tests then act on it with the gestures of the window. The tables stay as
 * they are until ok, which refuses with a message or writes the result and marks the project as
 * changed. RecordingPlatform keeps the messages and answers them from replies in order, so the
 * answers must be set before the call that asks.
 */
#include "editors/core/stopseditor.h"
#include "model/cells.h"
#include "model/normconfig.h"
#include "support/emptyproject.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"
#include "support/stopentries.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Both ends are included: range(1, 5) has five numbers. If b lies below a the result is empty; the
// maximum is taken before the cast, as a negative difference would become a huge size.
std::vector<int> range(int a, int b)
{
    std::vector<int> v(static_cast<std::size_t>(std::max(0, b - a + 1)));
    std::iota(v.begin(), v.end(), a);
    return v;
}

// A console of `stops` tilting tablets and `keyboards` keyboards; organ
// body 1 gives outputs to `outputs` in that order.
std::unique_ptr<Model> console(int stops, int keyboards, const std::vector<int> &outputs)
{
    auto m = marlune::testing::emptyProject();
    // Texts are now their own keys, which is why the tests can expect headings and messages such
    // as "REGOULIST".
    marlune::testing::keysAsTexts(*m);
    m->prffile = "ORGAN.PRF";
    m->ncorg = 1;
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->regtab[reg::ControlKind] = 1;
    m->regtab[reg::ConsOutputs] = 1;
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    // Names go to every possible stop, not just the first `stops`, so a test can raise the count
    // and still find entries.
    for (int s = 1; s <= kMaxStops; ++s)
        m->regname[static_cast<std::size_t>(s - 1)] = stopEntry(s);
    for (std::size_t i = 0; i < outputs.size(); ++i)
        m->regusc[0][i] = static_cast<Cell>(outputs[i]);
    normconfig(*m, NormAll);
    // Comes last, after the tables are filled and normalised, so that a set modnum later on can
    // only stem from what the test does.
    m->modnum = 0;
    return m;
}

} // namespace

TEST(StopEntries, NumberBetweenTheLeadingRAndTheFirstBlank)
{
    // The blank is what ends the number: "r12" without one is no stop entry, while "r" followed
    // directly by a blank is one with number 0.
    struct Case {
        const char *text;
        EntryStop want;
    } cases[] = {
        {"r12  Bourdon 8'", {true, 12}},
        {"r255 Tromba", {true, 255}},
        {"r  Nothing between", {true, 0}},
        {"r2.5 Half", {true, 2}}, // rounded, halves to even
        {"t1   Manual I", {false, 0}},
        {"r12", {false, 0}},
        {"", {false, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(entryStop(c.text), c.want) << c.text;
}

TEST(StopKinds, MapBothWays)
{
    struct Case {
        Cell stored;
        StopKind shown;
        Cell written;
    } cases[] = {
        {0, StopKind::PushButton, 0},
        {1, StopKind::TiltingTablet, 1},
        {2, StopKind::AutoManual, 2},
        {9999, StopKind::TiltingTablet, 1},
        {-1, StopKind::TiltingTablet, 1},
    };
    // Values outside 0 to 2 show as tilting tablet and are written back as 1, so the round trip
    // does not always return the stored value.
    for (const auto &c : cases) {
        EXPECT_EQ(stopKindFromCell(c.stored), c.shown) << c.stored;
        EXPECT_EQ(stopKindToCell(stopKindFromCell(c.stored)), c.written) << c.stored;
    }
    // What the window loads is what OK writes back.
    for (Cell stored : {Cell{0}, Cell{1}, Cell{2}}) {
        auto m = console(4, 2, {1});
        // Set after console, which stores a kind itself, and before the editor is built, which
        // reads it then.
        m->regtab[reg::ControlKind] = stored;
        StopsEditor ed(*m);
        RecordingPlatform p;
        ASSERT_TRUE(ed.ok(p));
        EXPECT_EQ(m->regtab[reg::ControlKind], stored);
        // OK without a change must not mark the project as changed.
        EXPECT_EQ(m->modnum, 0);
    }
    // The opposite case: a kind that really differs is written and sets the mark.
    auto m = console(4, 2, {1});
    StopsEditor ed(*m);
    ed.setKind(StopKind::AutoManual);
    RecordingPlatform p;
    ASSERT_TRUE(ed.ok(p));
    EXPECT_EQ(m->regtab[reg::ControlKind], 2);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(StopsEditor, LoadsTheListsFromTheTables)
{
    auto m = console(12, 3, {4, 2, 9});
    // Three keyboards allow two unison stops, so the first two cells are listed and the third is
    // not.
    m->regtab[reg::UnisonFirst] = 7;
    m->regtab[reg::UnisonFirst + 1] = 11;
    m->regtab[reg::UnisonFirst + 2] = 5; // beyond keyboards - 1: not shown
    StopsEditor ed(*m);
    EXPECT_EQ(ed.count(), 12);
    EXPECT_EQ(ed.countText(), "12");
    EXPECT_EQ(ed.listedStops(), 12);
    EXPECT_EQ(ed.outputs().items, stopEntries({4, 2, 9}));
    EXPECT_EQ(ed.unisons().items, stopEntries({7, 11}));
    EXPECT_EQ(ed.rightList(), RightList::Outputs);
    EXPECT_EQ(ed.rightHeading(), "REGOULIST");
    EXPECT_TRUE(ed.consoleOutputs());
    // Insert needs a stop chosen on the left and Remove a row chosen on the right; a window just
    // opened has neither.
    EXPECT_FALSE(ed.insEnabled());
    EXPECT_FALSE(ed.canEnabled());
    EXPECT_TRUE(ed.allEnabled());
    ed.chooseList(RightList::Unisons);
    // Two key texts joined, REGUNI and REGUNISEL.
    EXPECT_EQ(ed.rightHeading(), "REGUNIREGUNISEL");
    EXPECT_FALSE(ed.allEnabled());
    ed.chooseList(RightList::Outputs);
    // Returning to the outputs gives another heading than the one at opening.
    EXPECT_EQ(ed.rightHeading(), "REGOUTPRG");
}

TEST(StopsEditor, TypedCounts)
{
    struct Case {
        const char *typed;
        const char *shown;
        int count;
    } cases[] = {{"300", "250", 250}, {"abc", "0", 0}, {"2.5", "2", 2}, {"-4", "0", 0}, {"007", "7", 7}};
    // The shown text is corrected together with the count: "300" is cut to 250, "007" loses its
    // zeros, and text that is no number counts as 0.
    for (const auto &c : cases) {
        auto m = console(10, 2, {});
        StopsEditor ed(*m);
        ed.typeCount(c.typed);
        EXPECT_EQ(ed.countText(), c.shown) << c.typed;
        EXPECT_EQ(ed.count(), c.count) << c.typed;
    }
}

// Up to the tables' 255 stops, a stored count above the window's 250 opens
// as it is and OK keeps every stop and every output.
TEST(StopsEditor, AStoredCountAbove250IsKept)
{
    for (int n : {251, 253, 255}) {
        auto m = console(n, 2, range(1, n));
        StopsEditor ed(*m);
        EXPECT_EQ(ed.count(), n);
        // The upper limit grows with the stored count: for 253 stops it is 253 instead of 250.
        // Otherwise opening the window would already cut stops off.
        EXPECT_EQ(ed.countRule().maximum, n);
        RecordingPlatform p;
        ASSERT_TRUE(ed.ok(p)) << n;
        EXPECT_EQ(m->regtab[reg::Count], n);
        EXPECT_EQ(bodyRow(*m, 0), range(1, n));
        EXPECT_EQ(m->modnum, 0) << n;

        // Opened again from the written tables, the limit is still the stored count, so 300 is cut
        // to n and not to 250.
        StopsEditor again(*m);
        again.typeCount("300");
        EXPECT_EQ(again.count(), n);
        EXPECT_EQ(again.countText(), std::to_string(n));
    }
}

TEST(StopsEditor, OutOfRangeIsRefusedWithNothingWritten)
{
    auto m = console(10, 2, range(1, 10));
    // A full copy to compare with, taken before the editor can touch anything.
    const Model before = *m;
    StopsEditor ed(*m);
    // The outputs still run to stop 10. With eight stops the first nine entries are checked, and
    // the ninth is stop 9, so OK has to refuse.
    ed.typeCount("8");
    RecordingPlatform p;
    EXPECT_FALSE(ed.ok(p));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "REGOUTOFFR");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(p.messages[0].title, "Marlune");
    // The cast narrows the comparison to the project tables and leaves the rest of the model out.
    EXPECT_TRUE(static_cast<const ProjectTables &>(*m) == static_cast<const ProjectTables &>(before));
    EXPECT_EQ(m->modnum, 0);
}

TEST(StopsEditor, ARepeatCanNoLongerPushAValidStopOut)
{
    // Stops 1..8 with a repeat of 3 inserted before the fourth: nine entries
    // for eight stops. The repeat goes, stop 8 keeps its output.
    auto m = console(10, 2, range(1, 8));
    StopsEditor ed(*m);
    // Rows count from 0, so row 3 is the fourth entry. The list takes the ninth entry without
    // losing one because the count is still 10.
    insertBefore(ed, 3, 3);
    ASSERT_EQ(ed.outputs().items, stopEntries({1, 2, 3, 3, 4, 5, 6, 7, 8}));
    ed.typeCount("8");
    RecordingPlatform p;
    // The nine entries checked all name stops up to 8, stop 8 being the ninth. Dropping the second
    // 3 leaves the eight that fit.
    ASSERT_TRUE(ed.ok(p));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(m->regtab[reg::Count], 8);
    EXPECT_EQ(bodyRow(*m, 0), range(1, 8));
}

// OK checks the entries the count can hold, one more than the stops: a
// stop beyond the count there refuses. Entries further down, left from a
// larger count, are not refused: their stops are gone and so are they,
// while every listed stop keeps its output, each once, in list order.
TEST(StopsEditor, OkChecksOnlyTheEntriesTheCountCanHold)
{
    // The fourth case, traced: for eight stops the nine entries 1 to 8 and 3 are checked and pass.
    // The 12 in tenth place is not checked and goes, as does the second 3, which leaves 1 to 8. In
    // the last case the 7 stands among the first three entries for two stops and refuses.
    struct Case {
        std::vector<int> list;
        int count;
        bool passes;
        std::vector<int> row;
    } cases[] = {
        {range(1, 10), 8, false, {}},          // stop 9 where stop 9 could stand
        {{1, 2, 3, 4, 5, 6, 7, 8, 12}, 8, false, {}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 3, 12}, 8, true, range(1, 8)},
        {{1, 2, 3, 3, 4, 5, 6, 7, 8, 9}, 8, true, range(1, 8)}, // stop 8 keeps its output
        {{2, 1, 2, 2, 9, 11}, 2, true, {2, 1}},
        {{7, 1, 2}, 2, false, {}},
    };
    for (const auto &c : cases) {
        auto m = console(12, 2, {});
        StopsEditor ed(*m);
        // Appending needs the count of 12 from console: with a smaller one the list would be full
        // and start to rotate. The count is therefore lowered after this loop.
        for (int s : c.list)
            ed.doubleClickStop(s);
        ASSERT_EQ(ed.outputs().items, stopEntries(c.list));
        ed.typeCount(std::to_string(c.count));
        RecordingPlatform p;
        EXPECT_EQ(ed.ok(p), c.passes) << ::testing::PrintToString(c.list);
        if (c.passes) {
            EXPECT_TRUE(p.messages.empty());
            EXPECT_EQ(m->regtab[reg::Count], c.count);
        } else {
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].text, "REGOUTOFFR");
            EXPECT_EQ(m->regtab[reg::Count], 12);
        }
        // For a refused case the expected row is empty, because console stored no outputs and
        // nothing may have been added.
        EXPECT_EQ(bodyRow(*m, 0), c.row) << ::testing::PrintToString(c.list);
    }
}

TEST(StopsEditor, NoOutputsAsksAndNoKeepsTheWindowOpen)
{
    auto m = console(6, 2, {});
    StopsEditor ed(*m);
    RecordingPlatform p;
    // An empty output list is a question, not an error; answering No makes ok return false with
    // the project unmarked.
    p.replies = {MsgResult::No};
    EXPECT_FALSE(ed.ok(p));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "REGOUTNOPRG");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(m->modnum, 0);
}

TEST(StopsEditor, YesWithCountZeroResetsTheStopTables)
{
    auto m = console(10, 4, range(1, 10));
    m->ncorg = 2;
    // The second body gets outputs too, since the reset has to reach more than the body being
    // edited.
    for (int i = 0; i < 5; ++i)
        m->regusc[1][i] = static_cast<Cell>(i + 1);
    m->regtab[reg::UnisonFirst] = 3;
    m->prjset[prj::TranscodingFile] = "C:\\ORGAN.TRC";
    // Gives table P something to lose; with cells already unset the check below would prove
    // nothing.
    for (int s = 1; s <= 10; ++s)
        m->funztab[FxTableP][tablep::pNumber(s)] = static_cast<Cell>(100 + s);
    StopsEditor ed(*m);
    ed.typeCount("0");
    // Clicks in the lists do nothing without stops.
    ed.doubleClickStop(1);
    ed.clickRow(0);
    // Neither the lowered count nor the clicks shorten the list; it still holds the ten outputs
    // from the table.
    EXPECT_EQ(ed.outputs().size(), 10);
    EXPECT_FALSE(ed.canEnabled());
    RecordingPlatform p;
    // Two questions in this order: Ok answers clearAll, Yes answers the empty list when ok is
    // called.
    p.replies = {MsgResult::Ok, MsgResult::Yes};
    ed.clearAll(p);
    EXPECT_TRUE(ed.outputs().items.empty());
    ASSERT_TRUE(ed.ok(p));
    ASSERT_EQ(p.messages.size(), 2u);
    EXPECT_EQ(p.messages[0].text, "msgannull");
    EXPECT_EQ(p.messages[1].text, "REGOUTNOPRG");
    EXPECT_EQ(m->regtab[reg::Count], 0);
    // Starts at 1 because the count itself is 0 and not kUnset.
    for (int i = 1; i < kRegtabSize; ++i)
        EXPECT_EQ(m->regtab[i], kUnset) << i;
    // Covers bodies beyond the two in use as well.
    for (int b = 0; b < kMaxBodies; ++b)
        for (int i = 0; i < kReguscSize; ++i)
            ASSERT_EQ(m->regusc[b][i], kUnset) << b << ' ' << i;
    for (int i = 0; i <= tablep::ExpressionTotal; ++i)
        EXPECT_EQ(m->funztab[FxTableP][i], kUnset) << i;
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(StopsEditor, UnisonsAreLimitedToKeyboardsLessOneAndRotate)
{
    auto m = console(10, 4, {1});
    StopsEditor ed(*m);
    ASSERT_TRUE(ed.unisonChoiceEnabled());
    ed.chooseList(RightList::Unisons);
    // Four keyboards less one.
    EXPECT_EQ(ed.limit(), 3);
    for (int s : {1, 2, 3, 4})
        ed.doubleClickStop(s);
    // The fourth stop finds the list of three full: it is added at the end and stop 1 drops out at
    // the front.
    EXPECT_EQ(ed.unisons().items, stopEntries({2, 3, 4}));
    insertBefore(ed, 5, 0);
    // Inserting works the other way round from appending: 5 goes in at the front and the last
    // entry, 4, is lost.
    EXPECT_EQ(ed.unisons().items, stopEntries({5, 2, 3}));
    EXPECT_EQ(ed.outputs().items, stopEntries({1})); // the other list is untouched
    RecordingPlatform p;
    ASSERT_TRUE(ed.ok(p));
    EXPECT_EQ(m->regtab[reg::UnisonFirst], 5);
    EXPECT_EQ(m->regtab[reg::UnisonFirst + 1], 2);
    EXPECT_EQ(m->regtab[reg::UnisonFirst + 2], 3);
    // The cells behind the three unisons are expected unset up to the last one, so no old value is
    // left over.
    for (int c = reg::UnisonFirst + 3; c <= reg::UnisonLast; ++c)
        EXPECT_EQ(m->regtab[c], kUnset) << c;

    // One keyboard: no unison list to choose.
    for (int k : {0, 1}) {
        auto one = console(10, k, {1});
        StopsEditor single(*one);
        EXPECT_FALSE(single.unisonChoiceEnabled());
        // The request is ignored, and the outputs stay the chosen list.
        single.chooseList(RightList::Unisons);
        EXPECT_EQ(single.rightList(), RightList::Outputs);
    }
}

TEST(StopsEditor, AFullListRotatesOnAppendAndLosesItsLastOnInsert)
{
    auto m = console(5, 2, range(1, 5));
    StopsEditor ed(*m);
    // Choosing a stop is what makes Insert available; once the stop has been used, Insert is off
    // again.
    ed.clickStop(3);
    EXPECT_TRUE(ed.insEnabled());
    ed.doubleClickStop(3);
    // Stop 1 leaves at the front and the second 3 joins at the end. Repeats are allowed while
    // editing; ok removes them.
    EXPECT_EQ(ed.outputs().items, stopEntries({2, 3, 4, 5, 3}));
    EXPECT_FALSE(ed.insEnabled());
    insertBefore(ed, 1, 2);
    // From 2, 3, 4, 5, 3 the 1 goes in before row 2 and the last 3 is pushed out.
    EXPECT_EQ(ed.outputs().items, stopEntries({2, 3, 1, 4, 5}));
    EXPECT_FALSE(ed.insEnabled());
    EXPECT_FALSE(ed.canEnabled());
}

// After an insertion no row is chosen, but the keys stand on the entry
// inserted, even when the full list lost its last entry to it; the
// gestures that change the list from elsewhere leave no such row.
TEST(StopsEditor, TheKeysStandOnTheEntryJustInserted)
{
    struct Case {
        const char *what;
        int row;         // inserted before
        int current;     // the keys' row afterwards
    } cases[] = {{"first", 0, 0}, {"middle", 2, 2}, {"last of a full list", 4, 4}};
    for (const auto &c : cases) {
        auto m = console(5, 2, range(1, 5));
        StopsEditor ed(*m);
        ed.clickStop(3);
        // The order matters: choose the stop, arm the insertion, then click the row. Without
        // arming, the click would choose the row for Remove.
        ed.armInsert();
        ed.pointAtRow(c.row); // the keys only point while Insert waits
        EXPECT_EQ(ed.outputs().current, c.row) << c.what;
        ed.clickRow(c.row);
        // Also holds for row 4 of five: the new 3 takes the place of stop 5, which is pushed out,
        // and the keys stay on row 4 instead of pointing past the end.
        EXPECT_EQ(ed.outputs().items[static_cast<std::size_t>(c.row)], stopEntry(3)) << c.what;
        EXPECT_EQ(ed.outputs().selected, -1) << c.what;
        EXPECT_EQ(ed.outputs().current, c.current) << c.what;
        EXPECT_FALSE(ed.canEnabled()) << c.what;
    }
    auto m = console(5, 2, range(1, 5));
    StopsEditor ed(*m);
    insertBefore(ed, 3, 1);
    ed.doubleClickStop(2);
    EXPECT_EQ(ed.outputs().current, -1);
    // Inserts again so that current stands on a row before the next gesture; otherwise the -1
    // would be left over from the one before.
    insertBefore(ed, 3, 1);
    ed.allStops();
    EXPECT_EQ(ed.outputs().current, -1);
    ed.clickRow(2);
    ed.removeChosen();
    EXPECT_EQ(ed.outputs().current, -1);
}

TEST(StopsEditor, ChoosingARowOffersRemove)
{
    auto m = console(5, 2, {4, 5, 1});
    StopsEditor ed(*m);
    ed.clickRow(1);
    EXPECT_TRUE(ed.canEnabled());
    EXPECT_EQ(ed.outputs().selected, 1);
    // Removes the chosen row and the choice with it, so a second call has nothing to act on.
    ed.removeChosen();
    EXPECT_EQ(ed.outputs().items, stopEntries({4, 1}));
    EXPECT_FALSE(ed.canEnabled());
    // Nothing chosen: Remove removes nothing.
    ed.removeChosen();
    EXPECT_EQ(ed.outputs().size(), 2);
    // Clear all asks; Cancel keeps the list.
    RecordingPlatform p;
    p.replies = {MsgResult::Cancel};
    ed.clearAll(p);
    EXPECT_EQ(ed.outputs().size(), 2);
    EXPECT_EQ(p.messages.size(), 1u);
}

TEST(StopsEditor, AllStopsGivesEveryStopAnOutputInOrder)
{
    auto m = console(5, 2, {3});
    StopsEditor ed(*m);
    // The list is replaced, not extended: the output that stop 3 already had does not appear
    // twice.
    ed.allStops();
    EXPECT_EQ(ed.outputs().items, stopEntries(range(1, 5)));
    RecordingPlatform p;
    ASSERT_TRUE(ed.ok(p));
    EXPECT_EQ(bodyRow(*m, 0), range(1, 5));
}

TEST(StopsEditor, ListCommandsActOnTheCurrentCount)
{
    // The names have not caught up with the new count yet (the debounce is
    // still running); every command first brings them up to date.
    auto m = console(5, 2, {});
    StopsEditor ed(*m);
    ed.typeCount("7");
    // A new count does not refill the names at once, it only notes that this is due.
    EXPECT_TRUE(ed.refillDue());
    ed.allStops();
    EXPECT_FALSE(ed.refillDue());
    EXPECT_EQ(ed.outputs().items, stopEntries(range(1, 7)));

    ed.typeCount("3");
    ed.doubleClickStop(5); // a stale row: stop 5 is gone
    EXPECT_EQ(ed.outputs().size(), 7);
    // The click on the vanished stop adds nothing, but it has brought the names up to date.
    EXPECT_EQ(ed.listedStops(), 3);
    ed.doubleClickStop(2); // a list of seven for three stops: one rotates out
    // Seven entries stay seven although the count is 3: stop 1 goes out for the appended 2.
    // Appending does not shorten a list that is too long.
    EXPECT_EQ(ed.outputs().items, stopEntries({2, 3, 4, 5, 6, 7, 2}));
    insertBefore(ed, 1, 0); // an insertion cuts it back to three
    EXPECT_EQ(ed.outputs().items, stopEntries({1, 2, 3}));
}

TEST(StopsEditor, OrganBody2WritesOnlyItsOwnRow)
{
    auto m = console(10, 2, range(1, 10));
    m->ncorg = 3;
    // The rows differ, 1 to 4 for body 2 and 2 to 5 for body 3, so writing into the wrong body
    // would show.
    for (int b : {1, 2})
        for (int i = 0; i < 4; ++i)
            m->regusc[b][i] = static_cast<Cell>(b + i);
    m->regusc[1][regusc::StopOutFirst] = 30;
    m->regusc[1][regusc::StopOutLast] = 33;
    // Counts from 0, so this is organ body 2. It has to be set before the editor is built, which
    // loads that body's row.
    m->corgsel = 1;
    const Model before = *m;
    StopsEditor ed(*m);
    EXPECT_FALSE(ed.countEnabled());
    EXPECT_FALSE(ed.kindEnabled());
    EXPECT_FALSE(ed.unisonChoiceEnabled());
    // Count and kind can be changed with body 1 chosen, not here, so both calls must have no
    // effect.
    ed.typeCount("4");
    ed.setKind(StopKind::PushButton);
    EXPECT_EQ(ed.count(), 10);
    EXPECT_EQ(ed.outputs().items, stopEntries({1, 2, 3, 4}));
    ed.doubleClickStop(9);
    RecordingPlatform p;
    ASSERT_TRUE(ed.ok(p));
    EXPECT_EQ(bodyRow(*m, 1), (std::vector<int>{1, 2, 3, 4, 9}));
    EXPECT_EQ(m->regusc[0], before.regusc[0]);
    EXPECT_EQ(m->regusc[2], before.regusc[2]);
    // The body's output addresses sit in the same row as its stops, and ok leaves them as they
    // were.
    EXPECT_EQ(m->regusc[1][regusc::StopOutFirst], 30);
    EXPECT_EQ(m->regusc[1][regusc::StopOutLast], 33);
    EXPECT_EQ(m->regtab, before.regtab);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(StopsEditor, MultiCableModeWritesNoConsoleStopOutputs)
{
    auto m = console(6, 2, {1});
    // Set after console, which has stored 1 for the console outputs; the editor nevertheless opens
    // with them off.
    m->sysmode = 1;
    StopsEditor ed(*m);
    EXPECT_FALSE(ed.consoleOutputs());
    EXPECT_FALSE(ed.consoleOutputsEnabled());
    // Switching them on is ignored in this mode.
    ed.setConsoleOutputs(true);
    EXPECT_FALSE(ed.consoleOutputs());
    RecordingPlatform p;
    ASSERT_TRUE(ed.ok(p));
    // OK replaces the stored 1 with 0 without the user changing anything.
    EXPECT_EQ(m->regtab[reg::ConsOutputs], 0);
}

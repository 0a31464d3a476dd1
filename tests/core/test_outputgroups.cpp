/*
 * Checks the window for a body's output groups: loadOutputGroups repairs the model's records and
 * copies them into a form, the editing functions change that form, and acceptOutputGroups writes
 * it back unless the user cancels the deletion of lines. Groups count from 1 and form rows from 0,
 * so row 2 is group 3; page 1 covers rows 0 to 15 and page 2 rows 16 to 31. modnum shows whether
 * accepting changed anything. Output addresses follow the new counts once refreshlists has run
 * again.
 */
#include "combinations/core/outputgroups.h"

#include "files/language.h"
#include "model/addresses.h"
#include "model/cells.h"
#include "support/emptyproject.h"
#include "support/recordingplatform.h"
#include "support/installations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marlune;

namespace {

// Gives each text its own key in angle brackets, so an expected message shows which texts it was
// built from and in what order.
void tagTexts(Model &m)
{
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = "<" + std::string(key) + ">";
}

// body counts from 0 but g from 1. The result is a reference into grptab, so tests read and write
// the record through it.
Cell &rec(Model &m, int body, int g, int word) { return m.grptab[body][grprecBase(g) + word]; }

// Organ body 2 of a two-body project, with `groups` groups of 3 + g outputs.
std::unique_ptr<Model> project(int groups, int sysmode = 2)
{
    auto m = marlune::testing::emptyProject();
    tagTexts(*m);
    m->ncorg = 2;
    m->corgsel = 1;
    m->sysmode = sysmode;
    m->grptab[1][grp::Count] = static_cast<Cell>(groups);
    // The records in use get valid words, so that accepting an unedited form finds nothing to
    // change; records past the count stay unset.
    for (int g = 1; g <= groups; ++g) {
        rec(*m, 1, g, grprec::Lines) = 0;
        rec(*m, 1, g, grprec::Outputs) = static_cast<Cell>(3 + g);
        rec(*m, 1, g, grprec::OutFirst) = 0;
        rec(*m, 1, g, grprec::OutLast) = 0;
        rec(*m, 1, g, grprec::StripStops) = 0;
        rec(*m, 1, g, grprec::Proportional) = 0;
        rec(*m, 1, g, grprec::Spare1) = 0;
        rec(*m, 1, g, grprec::Spare2) = 0;
        m->grpname[1][g - 1] = "g" + std::to_string(g) + "   Group" + std::to_string(g);
    }
    return m;
}

// Fills `count` lines of body b from slot `from` on, keyboard 1, first key k.
void addLines(Model &m, int body, int from, int count, int key)
{
    // s counts slots from 0 while lineBase counts lines from 1, hence the + 1. The line is zeroed
    // first so that no unset word remains in it.
    for (int s = from; s < from + count; ++s) {
        Cell *l = m.ctutab[body].data() + lineBase(s + 1);
        std::fill_n(l, kLineWords, Cell(0));
        l[linectu::Keyboard] = 1;
        l[linectu::FirstKey] = static_cast<Cell>(key);
        l[linectu::LastKey] = static_cast<Cell>(key);
        l[linectu::FirstOutput] = static_cast<Cell>(s - from + 1);
    }
}

} // namespace

TEST(OutputGroups, LoadRepairsFirstAndShowsTheBodysGroups)
{
    auto m = project(3);
    rec(*m, 1, 2, grprec::Outputs) = kUnset; // normalised to 1 before the copy
    rec(*m, 1, 3, grprec::Outputs) = -4;     // damaged file: repaired to 1 as well
    rec(*m, 1, 1, grprec::StripStops) = 1;
    rec(*m, 1, 3, grprec::Proportional) = 1;
    RecordingPlatform p;
    // Raised beforehand, so that the check after loading shows that loadOutputGroups lowers it.
    p.busy = true;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    EXPECT_FALSE(p.busy);
    EXPECT_EQ(f.body, 1);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.outputs[0], "4");
    EXPECT_EQ(f.outputs[1], "1");
    EXPECT_EQ(f.outputs[2], "1");
    EXPECT_EQ(f.outputs[3], "0"); // unset record beyond the count
    EXPECT_TRUE(f.sp[0]);
    EXPECT_TRUE(f.gp[2]);
    EXPECT_EQ(f.page, 1);

    GroupRowView in = groupRow(*m, f, 2), out = groupRow(*m, f, 3);
    EXPECT_EQ(in.name, "g3   Group3");
    EXPECT_TRUE(in.inUse && in.boxEnabled && in.gpVisible && in.gpEnabled);
    EXPECT_EQ(out.name, "");
    EXPECT_EQ(in.caption, "g3   Group3");
    EXPECT_EQ(out.caption, "g4   "); // an unused row is still told apart by its group
    EXPECT_FALSE(out.inUse || out.boxEnabled || out.gpEnabled);
    EXPECT_TRUE(out.gpVisible);

    // With sysmode 1 the stored 1 does not reach the form: gp comes up false and its switch is
    // hidden.
    auto single = project(3, 1);
    rec(*single, 1, 3, grprec::Proportional) = 1;
    OutputGroupsForm s = loadOutputGroups(*single, p);
    EXPECT_FALSE(s.gp[2]);
    EXPECT_FALSE(groupRow(*single, s, 0).gpVisible);
}

TEST(OutputGroups, AGroupCountAboveTheTableOpensAsNone)
{
    auto m = project(3);
    m->grptab[1][grp::Count] = 40;
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    // A count the table cannot hold is taken as 0, not cut down to the largest possible one, so no
    // bar works.
    EXPECT_EQ(f.count, 0);
    EXPECT_FALSE(secondPageAvailable(f));
    for (int bar = 0; bar < kGroupRowsPerColumn; ++bar)
        EXPECT_FALSE(barEnabled(f, bar));
}

TEST(OutputGroups, PagesServeTheirColumn)
{
    auto m = project(20);
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    EXPECT_TRUE(secondPageAvailable(f));
    f.outputs[25] = "9";
    showGroupPage(f, 2);
    // Bar 3 on page 2 serves row 16 + 3 = 19, which is group 20, the last in use. Turning the page
    // has also put row 25, above the count, back to "0".
    EXPECT_EQ(rowOfBar(f, 3), 19);
    EXPECT_TRUE(barEnabled(f, 3));
    EXPECT_FALSE(barEnabled(f, 4)); // group 21 is above the count
    EXPECT_EQ(f.outputs[25], "0");
    EXPECT_FALSE(groupRow(*m, f, 0).boxEnabled);
    EXPECT_TRUE(groupRow(*m, f, 0).inUse); // its switches stay usable
    EXPECT_TRUE(groupRow(*m, f, 17).boxEnabled);
    EXPECT_STREQ(pageLabelKey(f), "GRPRIGHT");

    // Lowering the count goes back to page 1.
    setGroupCount(f, 16);
    EXPECT_EQ(f.page, 1);
    EXPECT_FALSE(secondPageAvailable(f));
    EXPECT_TRUE(barEnabled(f, 15));
    // 16 groups fill page 1 exactly, so 17 is the smallest count that opens page 2.
    setGroupCount(f, 17);
    EXPECT_TRUE(secondPageAvailable(f));

    // With 16 groups or fewer page 2 changes only its label.
    setGroupCount(f, 5);
    f.outputs[20] = "7";
    showGroupPage(f, 2);
    EXPECT_EQ(f.outputs[20], "7");
    // Bar 0 is off although group 1 is in use.
    EXPECT_FALSE(barEnabled(f, 0));
}

TEST(OutputGroups, BoxesStandForOutputsWithinRange)
{
    struct Case {
        const char *text;
        int outputs;
    };
    // Negative values and text that is no number give 0, and 127 is the upper limit. A half can go
    // down: 126.5 gives 126.
    const Case cases[] = {{"12", 12}, {"0", 0}, {"", 0}, {"abc", 0}, {"-7", 0}, {"200", 127}, {"126.5", 126}};
    for (const Case &c : cases)
        EXPECT_EQ(outputsOfBox(c.text), c.outputs) << c.text;
}

// Typed key by key into row 0's box, then left: "5.5" keeps its point
// until the bar's rounding changes the value, never becoming 55.
TEST(OutputGroups, OutputsTypedKeyByKeyKeepTheirDecimalPoint)
{
    auto m = project(4);
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    f.outputs[0] = "0";
    std::vector<std::string> shown;
    for (char k : std::string("2.5")) {
        // A box showing "0" is replaced by the first key instead of being added to. "2." and "2.5"
        // both still stand for 2, the value already set, so the text is left alone and the point
        // survives.
        typeOutputs(f, 0, (f.outputs[0] == "0" ? std::string() : f.outputs[0]) + k);
        shown.push_back(f.outputs[0]);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "2.", "2.5"}));
    EXPECT_EQ(outputsOfBox(f.outputs[0]), 2);
    // Leaving the box writes the whole number back. Further down, 2.6 rounds to 3, which differs
    // from 2, so there the text is replaced at once.
    leaveOutputs(f, 0);
    EXPECT_EQ(f.outputs[0], "2");
    typeOutputs(f, 0, "2.6");
    EXPECT_EQ(f.outputs[0], "3");
    typeOutputs(f, 0, "300");
    EXPECT_EQ(f.outputs[0], "127");
}

TEST(OutputGroups, EnterMovesToTheNextBoxOfThePage)
{
    auto m = project(20);
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    EXPECT_EQ(nextOutputsRow(f, 0), 1);
    EXPECT_EQ(nextOutputsRow(f, 15), 0); // group 17's box is on the other page
    showGroupPage(f, 2);
    EXPECT_EQ(nextOutputsRow(f, 16), 17);
    // Enter wraps within the page: on page 2 it returns to row 16 after the last group in use,
    // which is row 19 for 20 groups and row 31 for 32.
    EXPECT_EQ(nextOutputsRow(f, 19), 16); // after the last group
    setGroupCount(f, 32);
    showGroupPage(f, 2);
    EXPECT_EQ(nextOutputsRow(f, 31), 16);
}

TEST(OutputGroups, OkWritesTheRowAndRaisesModnum)
{
    auto m = project(3);
    rec(*m, 1, 2, grprec::OutFirst) = 40; // passes through
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    ASSERT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_EQ(m->modnum, 0); // nothing changed

    f = loadOutputGroups(*m, p);
    // Groups 4 and 5 are new and their records still unset. Their boxes get 0 and -7, and both are
    // stored as 1, the least a group in use may have.
    setGroupCount(f, 5);
    f.outputs[0] = "12";
    f.outputs[3] = "0"; // the normaliser stores 1
    f.outputs[4] = "-7";
    f.sp[1] = true;
    f.gp[2] = true;
    ASSERT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_EQ(m->modnum, kFlagTrue);
    EXPECT_EQ(m->grptab[1][grp::Count], 5);
    EXPECT_EQ(rec(*m, 1, 1, grprec::Outputs), 12);
    EXPECT_EQ(rec(*m, 1, 2, grprec::StripStops), 1);
    EXPECT_EQ(rec(*m, 1, 2, grprec::OutFirst), 40);
    EXPECT_EQ(rec(*m, 1, 3, grprec::Proportional), 1);
    EXPECT_EQ(rec(*m, 1, 4, grprec::Outputs), 1);
    EXPECT_EQ(rec(*m, 1, 5, grprec::Outputs), 1);
    EXPECT_EQ(rec(*m, 1, 4, grprec::Lines), 0); // a new group's unset words become 0
    EXPECT_EQ(rec(*m, 1, 6, grprec::Outputs), kUnset);
    EXPECT_EQ(m->grptab[0][grp::Count], 0); // body 1 untouched
    EXPECT_TRUE(p.messages.empty());
}

TEST(OutputGroups, OutsideTheProportionalModeOkClearsGp)
{
    auto m = project(2, 1);
    // OK turns this stored 1 into 0, and that difference is what raises modnum.
    rec(*m, 1, 2, grprec::Proportional) = 1;
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    f.gp[1] = true; // cannot be ticked in this mode; OK ignores it anyway
    ASSERT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_EQ(rec(*m, 1, 2, grprec::Proportional), 0);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(OutputGroups, NoGroupsResetsEveryRecord)
{
    auto m = project(4);
    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    // The four groups have no lines, so going down to none needs no answer from the user.
    // Afterwards the words of the former records are unset too, not just the count lowered.
    setGroupCount(f, 0);
    ASSERT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_EQ(m->grptab[1][grp::Count], 0);
    for (int i = 1; i <= 256; ++i)
        ASSERT_EQ(m->grptab[1][i], kUnset) << i;
}

TEST(OutputGroups, LoweringTheCountDeletesTheRemovedGroupsLines)
{
    auto m = project(4);
    // Group 1: 2 lines, group 2: none, group 3: 3 lines, group 4: 1 line.
    rec(*m, 1, 1, grprec::Lines) = 2;
    // Lines lie in the table in group order: group 1 takes slots 0 and 1, group 3 slots 2 to 4,
    // group 4 slot 5. The Lines words must agree with the lines added below, since a group's first
    // slot is the sum of the counts before it.
    rec(*m, 1, 3, grprec::Lines) = 3;
    rec(*m, 1, 4, grprec::Lines) = 1;
    addLines(*m, 1, 0, 2, 10);
    addLines(*m, 1, 2, 3, 20);
    addLines(*m, 1, 5, 1, 30);
    const Ctutab before = m->ctutab[1];
    const Grptab groupsBefore = m->grptab[1];

    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(*m, p);
    setGroupCount(f, 2);
    // Groups 3 and 4 go, with 3 + 1 = 4 lines; the message names this number.
    EXPECT_EQ(linesOfRemovedGroups(*m, f), 4);

    // Cancel keeps the window open and the model as it was.
    p.replies = {MsgResult::Cancel};
    EXPECT_FALSE(acceptOutputGroups(*m, p, f));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<msggrpdel> 4\n<msggrpdel1>");
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(m->ctutab[1], before);
    EXPECT_EQ(m->grptab[1], groupsBefore);
    EXPECT_EQ(m->modnum, 0);

    // The form still holds the lowered count after Cancel, so it can be accepted again without
    // reloading.
    ASSERT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_EQ(m->grptab[1][grp::Count], 2);
    EXPECT_EQ(m->modnum, kFlagTrue);
    // Group 1's lines stay; the lines from slot 2 on are gone.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + lineBase(3), m->ctutab[1].begin()));
    // Groups 1 and 2 own 2 + 0 lines, so slot 2 is the first to go; lines count from 1, which
    // makes lineBase(3) its first word.
    for (int i = lineBase(3); i < kCtutabSize; ++i)
        ASSERT_EQ(m->ctutab[1][i], kUnset) << i;

    // Lowering the count over groups without lines asks nothing.
    p.messages.clear();
    f = loadOutputGroups(*m, p);
    setGroupCount(f, 1);
    EXPECT_EQ(linesOfRemovedGroups(*m, f), 0);
    EXPECT_TRUE(acceptOutputGroups(*m, p, f));
    EXPECT_TRUE(p.messages.empty());
}

TEST(OutputGroups, AddressListsFollowTheNewOutputs)
{
    Model m;
    marlune::testing::largestInstallation(m);
    m.corgsel = 0;
    refreshlists(m, ListRefresh::Recompute);
    const Cell group2First = rec(m, 0, 2, grprec::OutFirst);
    const Cell group1Outputs = rec(m, 0, 1, grprec::Outputs);
    // Group 2 starts right behind group 1, which is what the final check relies on.
    ASSERT_EQ(group2First, rec(m, 0, 1, grprec::OutFirst) + group1Outputs);

    RecordingPlatform p;
    OutputGroupsForm f = loadOutputGroups(m, p);
    f.outputs[0] = std::to_string(group1Outputs - 1);
    ASSERT_TRUE(acceptOutputGroups(m, p, f));
    // Accepting passes the old first address through, so the lists must be recomputed before group
    // 2 moves. One output fewer in group 1 then starts group 2 one address earlier.
    refreshlists(m, ListRefresh::Recompute);
    EXPECT_EQ(rec(m, 0, 2, grprec::OutFirst), group2First - 1);
}

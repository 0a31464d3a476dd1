/*
 * Builds small projects in memory, opens KbdEditor on them without a window, and checks both what
 * the boxes show and what commit writes back to the model. The usual path is: keyboards() fills
 * the key table, extra cells are set, the editor is constructed and loads them, calls such as
 * typeKeys, setCount or chooseContact change its state, and commit stores the result. Cells
 * therefore have to be set before the editor is constructed. Questions and errors go to a
 * RecordingPlatform, whose defaultReply plays the user's answer. Keyboards are numbered from 1 in
 * the model but rows from 0 in the editor.
 */
#include "editors/core/kbdeditor.h"
#include "support/recordingplatform.h"

#include "model/cells.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marlune;

namespace {

// Returns a reference, so the same call sets a cell before the editor opens and reads it after
// commit. k counts from 1: the editor's row 2 is kbd(m, 3, ...).
Cell &kbd(Model &m, int k, int field) { return m.tasttab[tastrecBase(k) + field]; }

// Contact keyboards with the given key counts and the language texts the
// window uses.
std::unique_ptr<Model> keyboards(const std::vector<int> &keys, int sysmode = 0)
{
    auto m = std::make_unique<Model>();
    // The reset has to come before the cells below are filled, or it would overwrite them. It also
    // leaves modnum at 0, which the tests for an unchanged window rely on.
    initproject(*m, ProjectReset::Everything);
    m->sysmode = sysmode;
    // The pairing question is put together from these texts and the two keyboard numbers, as in
    // "Join: 2 - 3      Go ahead?", so the expected strings depend on the exact wording here.
    m->ling.lingtext["TASPARON"] = "Join:";
    m->ling.lingtext["TASPAROF"] = "Leave:";
    m->ling.lingtext["TASCONF"] = "Go ahead?";
    m->ling.lingtext["TASPANP"] = "Different keys";
    // Ends as the number of keyboards. With an empty list the loop does not run and a count of 0
    // is stored, which is a project without keyboards.
    int k = 0;
    for (int n : keys) {
        ++k;
        kbd(*m, k, tastrec::Keys) = static_cast<Cell>(n);
        kbd(*m, k, tastrec::ParallelGroup) = 0;
        // In system mode 0, keyboards with these three cells unset open as contact keyboards.
        // setProportional fills them to get the other type.
        for (int f : {tastrec::PropDown, tastrec::PropUp, tastrec::PropOffset})
            kbd(*m, k, f) = kUnset;
    }
    m->tasttab[tast::Count] = static_cast<Cell>(k);
    return m;
}

// Stores the values as given, without limits. A test can thus put in an up above the down, or an
// offset between two steps, and watch the editor correct it at load.
void setProportional(Model &m, int k, int down, int up, int offset)
{
    kbd(m, k, tastrec::PropDown) = static_cast<Cell>(down);
    kbd(m, k, tastrec::PropUp) = static_cast<Cell>(up);
    kbd(m, k, tastrec::PropOffset) = static_cast<Cell>(offset);
}

// Covers the rows in use only, so a comparison with an expected list checks the number of rows as
// well as their texts.
std::vector<std::string> groups(const KbdEditor &e)
{
    std::vector<std::string> g;
    for (int i = 0; i < e.count(); ++i)
        g.push_back(e.groupText(i));
    return g;
}

} // namespace

// ---- load, counts and key counts ---------------------------------------------

TEST(KbdEditorLoad, ShowsCountsKeysAndStoredGroups)
{
    auto m = keyboards({61, 61, 56});
    kbd(*m, 1, tastrec::ParallelGroup) = 1;
    kbd(*m, 2, tastrec::ParallelGroup) = 1;
    KbdEditor e(*m);
    EXPECT_EQ(e.count(), 3);
    EXPECT_EQ(e.countText(), "3");
    EXPECT_EQ(e.keys(2), 56);
    EXPECT_EQ(e.keysText(2), "56");
    // Row 3 lies past the count of three: it shows 0 keys, and both the row and its group box are
    // disabled.
    EXPECT_EQ(e.keysText(3), "0");
    EXPECT_FALSE(e.rowEnabled(3));
    EXPECT_FALSE(e.proportional());
    EXPECT_TRUE(e.contactEnabled());
    // A stored group of 0 means no group and shows as an empty box.
    EXPECT_EQ(groups(e), (std::vector<std::string>{"1", "1", ""}));
    EXPECT_TRUE(e.groupEnabled(2));
    EXPECT_FALSE(e.groupEnabled(3));
    EXPECT_FALSE(e.panelEnabled());
    EXPECT_EQ(e.slotName(0), m->tastname[0]);
}

// Every count the installation allows opens as stored, and OK keeps it with
// the last keyboard (the pedalboard) and its keys.
TEST(KbdEditorLoad, EveryStoredCountUpToEightIsKept)
{
    for (int n : {1, 7, 8}) {
        auto m = keyboards({});
        // The last keyboard gets 32 keys and the others 61, so a last row that was lost or mixed
        // up with a neighbour would show the wrong number.
        for (int k = 1; k <= n; ++k)
            kbd(*m, k, tastrec::Keys) = static_cast<Cell>(k == n ? 32 : 61);
        m->tasttab[tast::Count] = static_cast<Cell>(n);
        KbdEditor e(*m);
        EXPECT_EQ(e.count(), n);
        EXPECT_EQ(e.keys(n - 1), 32) << n;
        EXPECT_TRUE(e.rowEnabled(n - 1)) << n;
        e.commit();
        EXPECT_EQ(m->tasttab[tast::Count], n);
        EXPECT_EQ(kbd(*m, n, tastrec::Keys), 32) << n;
        EXPECT_EQ(m->modnum, 0) << n;
    }
}

// Lowering the count to 2 sets the dropped rows to 0 keys, so raising it again cannot bring back
// the stored 56 and 44. The rows start over with 61.
TEST(KbdEditorCount, RaisingAndLoweringTheCount)
{
    auto m = keyboards({61, 32, 56, 44});
    kbd(*m, 3, tastrec::ParallelGroup) = 3;
    kbd(*m, 4, tastrec::ParallelGroup) = 3;
    KbdEditor e(*m);
    e.setCount(2);
    EXPECT_EQ(e.keysText(2), "0");
    EXPECT_EQ(e.groupText(2), "3"); // a disabled box keeps its text
    // Typed here to be lost: raising the count puts the loaded group texts back into the boxes,
    // and row 0 had none.
    e.typeGroup(0, "7");
    e.setCount(4);
    // Keyboards 3 and 4 come back with 61 keys; the boxes show the groups
    // as they were when the window opened.
    EXPECT_EQ(e.keys(2), 61);
    EXPECT_EQ(e.keysText(3), "61");
    EXPECT_EQ(groups(e), (std::vector<std::string>{"", "", "3", "3"}));
}

TEST(KbdEditorCount, TypedCountFollowsThePairRule)
{
    auto m = keyboards({61, 32});
    KbdEditor e(*m);
    // A count above 8 is cut to 8 in the box as well as in the value. Rows 2 to 7 are new and get
    // 61 keys.
    e.typeCount("75");
    EXPECT_EQ(e.countText(), "8");
    EXPECT_EQ(e.count(), 8);
    EXPECT_EQ(e.keysText(7), "61");
    // An emptied count box shows 0 at once, and a negative number ends the same way. With no
    // keyboards there is no type to choose, so both type buttons are disabled too.
    e.typeCount("");
    EXPECT_EQ(e.countText(), "0");
    EXPECT_EQ(e.count(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(e.rowEnabled(i));
    EXPECT_FALSE(e.contactEnabled());
    EXPECT_FALSE(e.proportionalEnabled());
    e.typeCount("-3");
    EXPECT_EQ(e.countText(), "0");
    EXPECT_EQ(e.count(), 0);
}

TEST(KbdEditorCount, EnterMovesThroughTheRowsInUse)
{
    auto m = keyboards({61, 32});
    KbdEditor e(*m);
    // The result is the row to go to next: 0 from the count box, then 1. After the last row in use
    // it is -1, and from the count box it is -2 when no row is in use.
    EXPECT_EQ(e.enterFromCount(), 0);
    EXPECT_EQ(e.enterFromKeys(0), 1);
    EXPECT_EQ(e.enterFromKeys(1), -1);
    e.setCount(0);
    EXPECT_EQ(e.enterFromCount(), -2);
}

TEST(KbdEditorOk, ZeroKeysAreStoredAndRepairedToOne)
{
    auto m = keyboards({61, 32});
    KbdEditor e(*m);
    // 0 is accepted while typing and stays visible, whereas 99 is cut to 61 at once. Only commit
    // raises the 0 to 1, and the changed key count then sets modnum.
    e.typeKeys(1, "0");
    EXPECT_EQ(e.keysText(1), "0");
    e.typeKeys(0, "99");
    EXPECT_EQ(e.keysText(0), "61");
    e.commit();
    EXPECT_EQ(kbd(*m, 2, tastrec::Keys), 1);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

// ---- keyboard type -------------------------------------------------------------

TEST(KbdEditorType, ProportionalSystemWithoutKeyboards)
{
    // System mode 2 allows proportional keyboards only. Without keyboards no type is shown as
    // chosen. The first keyboard added makes the type proportional, and the contact button stays
    // disabled.
    auto m = keyboards({}, 2);
    KbdEditor e(*m);
    EXPECT_FALSE(e.proportional());
    EXPECT_FALSE(e.contactEnabled());
    EXPECT_FALSE(e.proportionalEnabled());
    EXPECT_FALSE(e.functionsEnabled());
    e.setCount(1);
    EXPECT_TRUE(e.proportional());
    EXPECT_FALSE(e.contactEnabled());
    EXPECT_TRUE(e.proportionalEnabled());
    EXPECT_TRUE(e.functionsEnabled());
    EXPECT_TRUE(e.f12Enabled(0));
    EXPECT_FALSE(e.f12Enabled(1)); // only while the function is used
    // Switch 0 says whether the function is used, and switches 1 and 2 are enabled by it.
    e.setF12(0, true);
    EXPECT_TRUE(e.f12Enabled(2));
}

TEST(KbdEditorType, ChoosingProportionalDropsTheGroups)
{
    auto m = keyboards({61, 61});
    kbd(*m, 1, tastrec::ParallelGroup) = 1;
    kbd(*m, 2, tastrec::ParallelGroup) = 1;
    KbdEditor e(*m);
    e.chooseProportional();
    EXPECT_TRUE(e.proportional());
    EXPECT_EQ(groups(e), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(e.groupEnabled(0));
    EXPECT_FALSE(e.groupHeadingEnabled());
    EXPECT_FALSE(e.functionsEnabled()); // not in proportional system mode
    // Going back to contact enables the group boxes again but does not restore their texts, so
    // commit stores group 0 where 1 was loaded.
    e.chooseContact();
    EXPECT_TRUE(e.groupEnabled(0));
    EXPECT_EQ(e.groupText(0), "");
    e.commit();
    EXPECT_EQ(kbd(*m, 1, tastrec::ParallelGroup), 0);
}

// ---- parallel groups -----------------------------------------------------------

TEST(KbdEditorPairing, SameBoxTwiceChangesNothing)
{
    auto m = keyboards({61, 61});
    RecordingPlatform p;
    KbdEditor e(*m);
    // The first double-click marks the box with *** and waits for a second box. Choosing the same
    // box again cancels the pairing without a question.
    e.doubleClickGroup(0, p);
    EXPECT_EQ(e.groupText(0), "***");
    EXPECT_TRUE(e.pairingPending());
    e.doubleClickGroup(0, p);
    EXPECT_EQ(e.groupText(0), "");
    EXPECT_FALSE(e.pairingPending());
    EXPECT_TRUE(p.messages.empty());
}

// A completed pairing of two boxes: the question it asks (join or leave,
// with both keyboards' numbers) and the groups the boxes show after the
// answer, groups of one dissolved.
TEST(KbdEditorPairing, TwoDoubleClicksJoinOrLeave)
{
    struct Case {
        const char *what;
        std::vector<Cell> stored; // each keyboard's group at load
        int first, second;        // the boxes double-clicked
        MsgResult reply;
        std::string question;
        std::vector<std::string> shown;
    };
    // The question names the boxes in the order they were clicked, counted from 1: boxes 2 and 0
    // give "3 - 1". In the last case groups 1 and 3 are taken, so the new group is 2. Keyboards 2
    // and 4 are then alone in their old groups and lose them. In the leaving case keyboards 1 and
    // 2 both leave, which leaves keyboard 3 alone, so it is cleared as well. A newly given number
    // has a leading blank, a loaded one has none.
    const std::vector<Case> cases{
        {"two free keyboards take the lowest free group", {0, 0, 0}, 1, 2, MsgResult::Yes,
         "Join: 2 - 3      Go ahead?", {"", " 1", " 1"}},
        {"No gives both boxes back their texts", {0, 0}, 0, 1, MsgResult::No, "Join: 1 - 2      Go ahead?", {"", ""}},
        {"a free keyboard joins an existing group", {1, 1, 0}, 2, 0, MsgResult::Yes, "Join: 3 - 1      Go ahead?",
         {"1", "1", "1"}},
        {"leaving a group dissolves what is left alone", {1, 1, 1}, 0, 1, MsgResult::Yes,
         "Leave: 1 - 2      Go ahead?", {"", "", ""}},
        {"No keeps the group", {1, 1, 1}, 0, 1, MsgResult::No, "Leave: 1 - 2      Go ahead?", {"1", "1", "1"}},
        {"members of two groups form a new one", {1, 1, 3, 3}, 0, 2, MsgResult::Yes, "Join: 1 - 3      Go ahead?",
         {" 2", "", " 2", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = keyboards(std::vector<int>(c.stored.size(), 61));
        for (std::size_t k = 0; k < c.stored.size(); ++k)
            kbd(*m, static_cast<int>(k) + 1, tastrec::ParallelGroup) = c.stored[k];
        RecordingPlatform p;
        // The reply has to be set before the second double-click, because the question is asked
        // and answered inside that call.
        p.defaultReply = c.reply;
        KbdEditor e(*m);
        e.doubleClickGroup(c.first, p);
        e.doubleClickGroup(c.second, p);
        // An assertion that ends the test, since messages[0] is read right after it and must
        // exist.
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, c.question);
        EXPECT_EQ(p.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(p.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(p.messages[0].title, "Marlune");
        EXPECT_EQ(groups(e), c.shown);
        EXPECT_FALSE(e.pairingPending());
    }
}

TEST(KbdEditorPairing, UnequalKeysAreRefused)
{
    auto m = keyboards({61, 56, 61});
    kbd(*m, 2, tastrec::ParallelGroup) = 2;
    kbd(*m, 3, tastrec::ParallelGroup) = 2;
    RecordingPlatform p;
    // The reply would be Yes, so the groups stay as they are because of the refusal and not
    // because of a No.
    p.defaultReply = MsgResult::Yes;
    KbdEditor e(*m);
    // Groups at load are kept as stored, even of unequal keyboards; only
    // a new pairing compares the key counts.
    e.doubleClickGroup(0, p);
    e.doubleClickGroup(1, p);
    // Exactly one message: after the error the join question is not asked. The *** of the first
    // box is gone as well.
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "Different keys");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(groups(e), (std::vector<std::string>{"", "2", "2"}));
    // Changing a grouped keyboard's keys later keeps its group.
    e.typeKeys(2, "30");
    EXPECT_EQ(e.groupText(2), "2");
}

TEST(KbdEditorPairing, GroupsAreRenumberedToTheirLowestKeyboardAfterOk)
{
    auto m = keyboards({61, 61, 61, 61, 61});
    RecordingPlatform p;
    p.defaultReply = MsgResult::Yes;
    {
        KbdEditor e(*m);
        // The typed 1 takes that number for now, so the pairing below gets 2, the lowest one free.
        e.typeGroup(0, "1"); // a lone typed group is dissolved by the normaliser
        e.doubleClickGroup(2, p);
        e.doubleClickGroup(4, p);
        EXPECT_EQ(e.groupText(2), " 2");
        e.commit();
    }
    EXPECT_EQ(kbd(*m, 1, tastrec::ParallelGroup), 0);
    // Rows 2 and 4 are keyboards 3 and 5. On commit their group 2 becomes 3, the number of its
    // lowest keyboard, and a newly opened editor shows it without the leading blank.
    EXPECT_EQ(kbd(*m, 3, tastrec::ParallelGroup), 3);
    EXPECT_EQ(kbd(*m, 5, tastrec::ParallelGroup), 3);
    KbdEditor again(*m);
    EXPECT_EQ(again.groupText(2), "3");
    EXPECT_EQ(again.groupText(4), "3");
}

// ---- proportional panel --------------------------------------------------------

TEST(KbdEditorPanel, LoadClampsUpToDownAndOffsetsToSteps)
{
    auto m = keyboards({61, 61, 61});
    // Each keyboard tries another correction. The offset 37 goes down to 35, the next multiple of
    // 5. For keyboard 2 the up of 70 is cut to its down of 60, and the offset 80 loads as 0.
    // Keyboard 3 is within the rules and loads unchanged.
    setProportional(*m, 1, 50, 40, 37);
    setProportional(*m, 2, 60, 70, 80);
    setProportional(*m, 3, 30, 20, 15);
    KbdEditor e(*m);
    ASSERT_TRUE(e.proportional());
    // The main values are those of keyboard 1.
    EXPECT_EQ(e.mainDown(), 50);
    EXPECT_EQ(e.mainUp(), 40);
    EXPECT_EQ(e.mainText(0), "50");
    EXPECT_EQ(e.down(1), 60);
    EXPECT_EQ(e.up(1), 60);
    EXPECT_EQ(e.upLabel(1), " 60%");
    EXPECT_EQ(e.mainOffset(), 35);
    EXPECT_EQ(e.offsetText(), "35");
    EXPECT_EQ(e.offset(0), 35);
    EXPECT_EQ(e.offset(1), 0);
    EXPECT_EQ(e.offset(2), 15);
    EXPECT_EQ(e.offsetLabel(2), " 15%");
    EXPECT_EQ(e.downLabel(3), ""); // not in use: never refreshed
    EXPECT_TRUE(e.slotPanelEnabled(2));
    EXPECT_FALSE(e.slotPanelEnabled(3));
    e.commit();
    EXPECT_EQ(kbd(*m, 1, tastrec::PropOffset), 35);
    EXPECT_EQ(kbd(*m, 2, tastrec::PropUp), 60);
    // The normaliser gives an offset of 0 the offset of keyboard 1.
    EXPECT_EQ(kbd(*m, 2, tastrec::PropOffset), 35);
}

TEST(KbdEditorPanel, MainBoxesClampAndKeepUpBelowDown)
{
    auto m = keyboards({61, 61});
    setProportional(*m, 1, 50, 40, 0);
    setProportional(*m, 2, 50, 40, 0);
    KbdEditor e(*m);
    // The limits depend on what the calls before have left, so their order matters. Here the up of
    // 80 is cut to the down of 50; further on, a down of 20 pulls that 50 along. A main value is
    // also passed on to the single keyboards.
    e.typeMain(1, "80");
    EXPECT_EQ(e.mainUp(), 50);
    EXPECT_EQ(e.mainText(1), "50");
    e.typeMain(0, "150");
    EXPECT_EQ(e.mainDown(), 99);
    EXPECT_EQ(e.mainText(0), "99");
    EXPECT_EQ(e.down(1), 99);
    e.typeMain(0, "20"); // lowering the down below the up brings the up along
    EXPECT_EQ(e.mainDown(), 20);
    EXPECT_EQ(e.mainUp(), 20);
    EXPECT_EQ(e.mainText(1), "20");
    EXPECT_EQ(e.up(0), 20);
    // Empty input counts as the lowest value, 1. The bar moves from 20 to 1, and that move
    // rewrites the box.
    e.typeMain(1, "");
    EXPECT_EQ(e.mainUp(), 1);
    EXPECT_EQ(e.up(1), 1);
    EXPECT_EQ(e.mainText(1), "1"); // its bar moved
    e.typeMain(1, "");
    EXPECT_EQ(e.mainText(1), ""); // the bar stayed: the box stays empty ...
    e.leaveMain(1);
    EXPECT_EQ(e.mainText(1), "1"); // ... until it loses the focus
    e.typeMain(0, "-5");
    EXPECT_EQ(e.mainDown(), 1);
    e.setMain(0, 100); // the bar's end settles at 99
    EXPECT_EQ(e.mainDown(), 99);
    EXPECT_EQ(e.mainText(0), "99");
    e.setMain(1, 100);
    EXPECT_EQ(e.mainUp(), 99);
}

TEST(KbdEditorPanel, IndividualBarsAndOffsets)
{
    auto m = keyboards({61, 61, 61});
    for (int k = 1; k <= 3; ++k)
        setProportional(*m, k, 50, 40, 10);
    KbdEditor e(*m);
    e.setDown(2, 100);
    EXPECT_EQ(e.down(2), 1);
    EXPECT_EQ(e.up(2), 1);
    // A single up bar is limited by the down of its own keyboard, so 70 becomes 50.
    e.setUp(1, 70);
    EXPECT_EQ(e.up(1), 50);
    // The main offset overwrites the offsets of all three keyboards. A single offset set
    // afterwards changes its own keyboard only, again rounded down: 47 gives 45.
    e.setMainOffset(20);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(e.offset(i), 20);
    e.setOffset(1, 47);
    EXPECT_EQ(e.offset(1), 45);
    EXPECT_EQ(e.offset(0), 20);
    EXPECT_EQ(e.offsetLabel(1), " 45%");
}

TEST(KbdEditorPanel, TypedOffsetKeepsTheTextUntilLeft)
{
    auto m = keyboards({61, 61});
    setProportional(*m, 1, 50, 40, 0);
    setProportional(*m, 2, 50, 40, 0);
    KbdEditor e(*m);
    // An offset between two steps is used rounded down while the box keeps what was typed, so
    // typing is not disturbed. Leaving the box writes the value in its own format, with a leading
    // blank. Input outside 0 to 75 is corrected in the box at once.
    e.typeOffset("17");
    EXPECT_EQ(e.offsetText(), "17");
    EXPECT_EQ(e.mainOffset(), 15);
    EXPECT_EQ(e.offset(1), 15);
    e.leaveOffset();
    EXPECT_EQ(e.offsetText(), " 15");
    e.typeOffset("90");
    EXPECT_EQ(e.offsetText(), "75");
    EXPECT_EQ(e.mainOffset(), 75);
    e.typeOffset("-5");
    EXPECT_EQ(e.offsetText(), "0");
    EXPECT_EQ(e.mainOffset(), 0);
}

TEST(KbdEditorPanel, CountChangeAndTypeChangeTakeTheMainValues)
{
    auto m = keyboards({61, 61});
    setProportional(*m, 1, 50, 40, 0);
    setProportional(*m, 2, 60, 30, 0);
    KbdEditor e(*m);
    EXPECT_EQ(e.down(1), 60);
    // A change of the count gives all rows the main values, so keyboard 2 loses its own 60 and 30.
    e.setCount(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.down(i), 50);
        EXPECT_EQ(e.up(i), 40);
    }

    auto c = keyboards({61, 61});
    KbdEditor contact(*c);
    EXPECT_FALSE(contact.panelEnabled());
    // Contact keyboards have no stored percentages, so the bars start at their lowest value, 1,
    // and the offsets at 0.
    contact.chooseProportional();
    EXPECT_TRUE(contact.panelEnabled());
    EXPECT_EQ(contact.down(0), 1);
    EXPECT_EQ(contact.up(1), 1);
    EXPECT_EQ(contact.offset(1), 0);
    EXPECT_EQ(contact.downLabel(1), " 1%");
}

// ---- OK ------------------------------------------------------------------------

TEST(KbdEditorOk, ContactKeyboardsClearPercentagesAndFunctions)
{
    auto m = keyboards({61, 61}, 2);
    setProportional(*m, 1, 50, 40, 10);
    setProportional(*m, 2, 50, 40, 10);
    m->funztab[FxProportionalMode][fx::Count] = 1;
    m->funztab[FxPalletOpening][fx::Count] = 1;
    // In mode 2 the contact type could not be chosen, so the mode is changed before the editor
    // opens.
    m->sysmode = 0;
    KbdEditor e(*m);
    EXPECT_TRUE(e.f12(0)); // loaded, shown disabled outside proportional system mode
    e.chooseContact();
    e.commit();
    for (int k = 1; k <= 2; ++k)
        for (int f : {tastrec::PropDown, tastrec::PropUp, tastrec::PropOffset})
            EXPECT_EQ(kbd(*m, k, f), kUnset);
    // A function switched off keeps a count of 0, while the percentages above go back to unset.
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Count], 0);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(KbdEditorOk, ProportionalKeyboardsStoreBarsAndFunctions)
{
    auto m = keyboards({61, 61, 61}, 2);
    for (int k = 1; k <= 3; ++k)
        setProportional(*m, k, 50, 40, 10);
    m->funztab[FxProportionalMode][fx::Count] = 1;
    m->funztab[FxProportionalMode][fx::InFirst] = 12;
    m->funztab[FxPalletOpening][fx::Count] = 1;
    KbdEditor e(*m);
    e.setCount(2);
    // The single bar is set after the count, because setCount gives the rows the main values and
    // would overwrite the 20.
    e.setUp(1, 20);
    e.setF12(1, true);
    e.setF12(2, true);
    e.setF13(0, false);
    e.commit();
    EXPECT_EQ(kbd(*m, 2, tastrec::PropUp), 20);
    EXPECT_EQ(kbd(*m, 3, tastrec::PropDown), kUnset);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 1);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::InFirst], 12); // kept for the address assignment
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::CmdType], 1);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Lamps], 1);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Count], 0);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::CmdType], kUnset);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Lamps], kUnset);
}

TEST(KbdEditorOk, UncheckedFunctionTwelveDropsItsAddresses)
{
    auto m = keyboards({61}, 2);
    setProportional(*m, 1, 50, 40, 10);
    m->funztab[FxProportionalMode][fx::Count] = 1;
    m->funztab[FxProportionalMode][fx::InFirst] = 12;
    m->funztab[FxProportionalMode][fx::InLast] = 12;
    KbdEditor e(*m);
    e.setF12(0, false);
    e.commit();
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 0);
    // Starts at 1 to leave out the count, which is 0 and not unset like the cells after it.
    for (int p = 1; p < fx::Unused; ++p)
        EXPECT_EQ(m->funztab[FxProportionalMode][p], kUnset) << p;
}

TEST(KbdEditorOk, UnchangedWindowLeavesModnumAlone)
{
    auto m = keyboards({61, 32});
    KbdEditor e(*m);
    e.commit();
    EXPECT_EQ(m->modnum, 0);
}

TEST(KbdEditorOk, MidiFollowsANewKeyboardCount)
{
    struct Case {
        int midi, newCount, expected;
    } const cases[] = {
        {4, 3, 6},   // used: twice the new count
        {4, 8, 16},
        {4, 2, 4},   // count unchanged
        {0, 3, 0},   // not used: stays so
        {4, 0, 0},   // no keyboards: no channels
    };
    for (const auto &c : cases) {
        auto m = keyboards({61, 32});
        // Two keyboards are stored in all cases. Commit writes twice the new count if channels
        // were in use, so 3 keyboards turn 4 channels into 6.
        m->funztab[FxMidi][midi::Channels] = static_cast<Cell>(c.midi);
        KbdEditor e(*m);
        e.setCount(c.newCount);
        e.commit();
        EXPECT_EQ(m->funztab[FxMidi][midi::Channels], c.expected) << c.midi << " " << c.newCount;
    }
}

// ---- keyboard exchange ---------------------------------------------------------

TEST(KbdEditorExchange, EachBoxHoldsOneKeyboardOrABlank)
{
    auto m = keyboards({61, 61, 61, 61});
    KbdEditor e(*m);
    // The results follow the last character alone: "12" gives 2 and not the highest keyboard 4,
    // and "4x" gives a blank. A digit above the count is cut to it, so 9 becomes 4.
    const std::pair<const char *, const char *> cases[] = {
        {"9", "4"}, {"x", " "}, {"12", "2"}, {"3", "3"}, {"0", " "}, {"", " "}, {"4x", " "}, {" 2", "2"},
    };
    for (const auto &[typed, shown] : cases) {
        e.typeXchg(0, typed);
        EXPECT_EQ(e.xchgText(0), shown) << typed;
    }
}

TEST(KbdEditorExchange, CompletePairsArePackedAndStored)
{
    auto m = keyboards({61, 61, 61, 61});
    m->tasttab[tast::XchgCount] = 1;
    m->tasttab[tast::XchgInFirst] = 40;
    m->tasttab[tast::xchgPair(0, 0)] = 2;
    m->tasttab[tast::xchgPair(0, 1)] = 2;
    KbdEditor e(*m);
    EXPECT_TRUE(e.xchgEnabled());
    EXPECT_EQ(e.xchgText(0), "2");
    // Boxes 2n and 2n+1 form a pair. The second pair is left empty on purpose, so packing has to
    // move 3 and 4 from boxes 4 and 5 to boxes 2 and 3.
    e.typeXchg(0, "1");
    e.typeXchg(1, "2");
    e.typeXchg(4, "3");
    e.typeXchg(5, "4");
    e.typeXchg(6, "2"); // a pair with one number is dropped
    e.leaveXchg(4);     // leaving a first box does not pack
    EXPECT_EQ(e.xchgText(4), "3");
    e.leaveXchg(5);
    EXPECT_EQ(e.xchgText(2), "3");
    EXPECT_EQ(e.xchgText(3), "4");
    EXPECT_EQ(e.xchgText(4), " ");
    EXPECT_EQ(e.xchgText(6), " ");
    e.setXchgSwitch(1, true);
    e.commit();
    EXPECT_EQ(m->tasttab[tast::XchgCount], 2);
    EXPECT_EQ(m->tasttab[tast::XchgInFirst], 40);
    EXPECT_EQ(m->tasttab[tast::XchgSwitch], 1);
    EXPECT_EQ(m->tasttab[tast::XchgLamps], 0);
    const Cell pairs[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->tasttab[tast::XchgPairsFirst + i], pairs[i]);
    for (int c = tast::XchgPairsFirst + 4; c <= tast::XchgPairsLast; ++c)
        EXPECT_EQ(m->tasttab[c], kUnset);
}

TEST(KbdEditorExchange, UnusedOrEmptyExchangeClearsTheBlock)
{
    for (bool used : {false, true}) {
        auto m = keyboards({61, 61, 61, 61});
        m->tasttab[tast::XchgCount] = 1;
        m->tasttab[tast::xchgPair(0, 0)] = 1;
        m->tasttab[tast::xchgPair(0, 1)] = 4;
        KbdEditor e(*m);
        if (used)
            e.setCount(3); // keyboard 4 is gone: the pair is dropped at OK
        else
            e.setXchgSwitch(0, false);
        // Neither way clears the box at once: the pair stays visible and goes at commit.
        EXPECT_EQ(e.xchgText(1), "4");
        e.commit();
        for (int c = tast::XchgCount; c <= tast::XchgPairsLast; ++c)
            EXPECT_EQ(m->tasttab[c], kUnset) << c;
        KbdEditor again(*m);
        EXPECT_FALSE(again.xchgEnabled());
        EXPECT_EQ(again.xchgText(0), " ");
    }
}

TEST(KbdEditorOk, FunctionsKeepTheirValuesOutsideProportionalSystemMode)
{
    auto m = keyboards({61, 61});
    setProportional(*m, 1, 50, 40, 10);
    setProportional(*m, 2, 50, 40, 10);
    m->funztab[FxProportionalMode][fx::Count] = 1;
    m->funztab[FxProportionalMode][fx::Lamps] = 1;
    m->funztab[FxPalletOpening][fx::Count] = 1;
    KbdEditor e(*m);
    ASSERT_TRUE(e.proportional());
    EXPECT_FALSE(e.functionsEnabled());
    EXPECT_FALSE(e.f12Enabled(0));
    // The switches are disabled but still hold what was loaded, and commit writes those values
    // back instead of clearing them.
    e.commit();
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 1);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Lamps], 1);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Count], 1);
    EXPECT_EQ(m->funztab[FxPalletOpening][fx::Lamps], 1);
}

/*
 * Exercises the editing logic for general and particular combinations, from packed group headers
 * to the texts of its number boxes. A test builds a Model with console, may patch cells directly,
 * and then constructs AdjCombEditor, which takes its starting state from the model at that moment.
 * Edits stay in the editor until ok accepts them and writes the function table; modnum then moves
 * from 0 to -1 if stored values changed. RecordingPlatform collects the messages and supplies
 * scripted replies, so refusals and questions can be checked without a window.
 */
#include "combinations/core/adjcombs.h"
#include "model/cells.h"
#include "model/normconfig.h"
#include "model/textform.h"
#include "support/emptyproject.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace marlune;
using marlune::testing::emptyProject;

namespace {

// Returns a reference into the model's table, so assigning through gen or par changes the stored
// cells at once, bypassing the editor.
auto &gen(Model &m) { return m.funztab[FxGeneralCombinations]; }
auto &par(Model &m) { return m.funztab[FxParticularCombinations]; }

// A console with `stops` stops, push buttons, `pistons` general pistons and
// the given piston groups (two pistons each) stored in row 6.
std::unique_ptr<Model> console(int stops, int pistons, const std::vector<std::vector<int>> &groups = {})
{
    // Inner lists must not be empty, because the lowest stop is read through min_element. Tests
    // that need an empty group assign it to the editor's lists afterwards.
    auto m = emptyProject();
    marlune::testing::keysAsTexts(*m);
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->regtab[reg::ControlKind] = 0;
    // The padding keeps the word at a fixed column: stop 7 becomes "r7   Stop" and stop 12 becomes
    // "r12  Stop", both with the word starting at index 5. A number of more than four digits would
    // make the pad length wrap around.
    for (int s = 1; s <= stops; ++s)
        m->regname[s - 1] = "r" + std::to_string(s) + std::string(4 - std::to_string(s).size(), ' ') + "Stop";
    gen(*m)[generalcomb::Pistons] = static_cast<Cell>(pistons);
    gen(*m)[generalcomb::Levels] = 1;
    if (!groups.empty()) {
        par(*m)[particularcomb::Groups] = static_cast<Cell>(groups.size());
        par(*m)[particularcomb::PistonsPerGroup] = 2;
        // The position runs on across groups, so their stops lie back to back with no separator
        // and only the header counts tell where a group ends. For {{5, 30, 6}, {7, 8}} the second
        // group starts at StopsFirst + 3.
        int pos = particularcomb::StopsFirst;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const auto &list = groups[g];
            par(*m)[particularcomb::HeaderFirst + static_cast<int>(g)] =
                packGroupHeader(static_cast<int>(list.size()), *std::min_element(list.begin(), list.end()));
            for (int s : list)
                par(*m)[pos++] = static_cast<Cell>(s);
        }
    }
    normconfig(*m, 0);
    // Cleared last, so that a nonzero value seen by a test comes from what happens after the
    // console is built.
    m->modnum = 0;
    return m;
}

// Both ends are included: range(2, 5) gives 2, 3, 4, 5. The end b may be no lower than a - 1, or
// the size turns negative before the cast.
std::vector<int> range(int a, int b)
{
    std::vector<int> v(static_cast<std::size_t>(b - a + 1));
    std::iota(v.begin(), v.end(), a);
    return v;
}

} // namespace

TEST(PistonGroupHeader, PacksLowByteCountHighByteLowestAsSignedWord)
{
    // The stored value is count + 256 * lowest, less 65536 once it passes 32767. For 3 stops from
    // 130 on that is 33283 - 65536 = -32253.
    struct Case {
        int count, lowest;
        Cell stored;
    } cases[] = {
        {151, 50, 151 + 256 * 50},
        {3, 130, static_cast<Cell>(3 + 256 * 130 - 65536)}, // 33283 does not fit a cell
        {220, 1, 220 + 256},
        {1, 253, static_cast<Cell>(1 + 256 * 253 - 65536)},
    };
    for (const auto &c : cases) {
        const Cell h = packGroupHeader(c.count, c.lowest);
        EXPECT_EQ(h, c.stored) << c.count << "/" << c.lowest;
        int count = 0, lowest = 0;
        // Unpacking has to undo the sign as well: from -32253 it must return 3 and 130, not a
        // negative lowest stop.
        unpackGroupHeader(h, count, lowest);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(lowest, c.lowest);
    }
}

TEST(PistonGroups, StoredGroupsOpenAndStoreAgainUnchanged)
{
    // 151 stops from 50 on, and a group whose lowest stop is 230 (negative header).
    auto m = console(255, 4, {range(50, 200), {230, 240, 235}});
    // A full copy of the table, so the later comparison also catches a write to a row the test
    // does not look at.
    const Funztab before = m->funztab;
    RecordingPlatform p;
    AdjCombEditor e(*m);
    ASSERT_EQ(e.lists[0], range(50, 200));
    // The order of entry is kept. Only the header knows that 230 is the lowest, here as 3 + 256 *
    // 230 - 65536 = -6653.
    ASSERT_EQ(e.lists[1], (std::vector<int>{230, 240, 235}));
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(par(*m)[particularcomb::HeaderFirst], 151 + 256 * 50);
    EXPECT_LT(par(*m)[particularcomb::HeaderFirst + 1], 0);
    EXPECT_EQ(m->funztab, before);
    // Storing identical values must not mark the project as changed.
    EXPECT_EQ(m->modnum, 0);
    EXPECT_TRUE(p.messages.empty());
}

TEST(PistonGroups, GroupWithAStopAboveTheStopCountOpensEmptyOthersKeepTheirStops)
{
    auto m = console(40, 4, {{5, 30, 6}, {7, 8}});
    // Lowered after the groups were stored, so the table still holds stop 30. The whole first
    // group is dropped on opening, not just that stop, while its count of 3 is still needed to
    // find where the second group begins.
    m->regtab[reg::Count] = 20; // stop 30 is gone
    AdjCombEditor e(*m);
    EXPECT_TRUE(e.lists[0].empty());
    EXPECT_EQ(e.lists[1], (std::vector<int>{7, 8}));
}

TEST(PistonGroups, AcceptedRepeatsSurviveTheNextOpening)
{
    // Lowest stop + count - 1 runs past the stop count only because of the
    // repeat; the group is still made of valid stops.
    auto m = console(20, 4, {{18, 19, 20, 18}});
    AdjCombEditor e(*m);
    EXPECT_EQ(e.lists[0], (std::vector<int>{18, 19, 20, 18}));
}

TEST(PistonGroups, OkRefusesWhatCannotBeStoredAndWritesNothing)
{
    // The limit of 220 covers all groups together: 150 + 150 = 300 and 200 + 21 = 221 both fail.
    // Those two cases also repeat stops between groups, yet just the error appears, without the
    // question about repeats. Stop 254 is refused even though the console has 255 stops.
    struct Case {
        const char *name;
        int stops;
        std::vector<std::vector<int>> lists;
        std::string message;
    } cases[] = {
        {"two groups of 150", 255, {range(1, 150), range(100, 249)},
         "AGGPAROWF 220AGGPARCORR"},
        {"221 stops", 255, {range(1, 200), range(1, 21)}, "AGGPAROWF 220AGGPARCORR"},
        {"stop 254", 255, {{3, 254, 4}, {5}}, "AGGPARHIGH 254)AGGPARCORR"},
        {"empty group", 30, {{1, 2}, {}}, "AGGPARNOPRGAGGPARCORR"},
    };
    for (const auto &c : cases) {
        auto m = console(c.stops, 4, {{1}, {2}});
        const Funztab before = m->funztab;
        RecordingPlatform p;
        AdjCombEditor e(*m);
        e.lists[0] = c.lists[0];
        e.lists[1] = c.lists[1];
        EXPECT_FALSE(e.ok(p)) << c.name;
        ASSERT_EQ(p.messages.size(), 1u) << c.name;
        // Expected messages are built from text keys with the number set between them, so they do
        // not depend on any translation.
        EXPECT_EQ(p.messages[0].text, c.message) << c.name;
        EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(m->funztab, before) << c.name;
        EXPECT_EQ(m->modnum, 0) << c.name;
    }
}

TEST(PistonGroups, ExactlyTwoHundredTwentyStopsAreStored)
{
    auto m = console(255, 4, {{1}, {2}});
    RecordingPlatform p;
    AdjCombEditor e(*m);
    e.lists[0] = range(1, 200);
    e.lists[1] = range(201, 220);
    ASSERT_TRUE(e.ok(p));
    // Index 219 holds the 220th stop, the last one allowed; the following cell must stay unset.
    EXPECT_EQ(par(*m)[particularcomb::StopsFirst + 219], 220);
    EXPECT_EQ(par(*m)[particularcomb::StopsFirst + 220], kUnset);
    // The second group has 20 stops from 201 on, so its header is 20 + 51456 - 65536 = -14060.
    EXPECT_EQ(par(*m)[particularcomb::HeaderFirst + 1], static_cast<Cell>(20 + 256 * 201 - 65536));
    EXPECT_EQ(m->modnum, -1);
}

TEST(PistonGroups, RepeatedStopIsAskedAboutAndNoKeepsTheWindowOpen)
{
    // Stop 12 stands in the first and third groups, so the search for repeats must reach beyond
    // neighbouring groups. A repeat is a question and not an error: Yes stores both lists as they
    // are, No leaves the table untouched.
    for (MsgResult reply : {MsgResult::No, MsgResult::Yes}) {
        auto m = console(30, 4, {{1}, {2}, {3}});
        const Funztab before = m->funztab;
        RecordingPlatform p;
        p.replies = {reply};
        AdjCombEditor e(*m);
        e.lists[0] = {12, 13};
        e.lists[2] = {11, 12};
        EXPECT_EQ(e.ok(p), reply == MsgResult::Yes);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "AGGPARWORN 12)AGGPARCONF");
        EXPECT_EQ(p.messages[0].buttons, MsgButtons::YesNo);
        if (reply == MsgResult::No) {
            EXPECT_EQ(m->funztab, before);
        } else {
            AdjCombEditor again(*m);
            EXPECT_EQ(again.lists[0], (std::vector<int>{12, 13}));
            EXPECT_EQ(again.lists[2], (std::vector<int>{11, 12}));
        }
    }
}

TEST(PistonGroups, NoGeneralPistonsClearsTheGroupsAtOk)
{
    auto m = console(30, 4, {{1, 2}, {3}});
    RecordingPlatform p;
    AdjCombEditor e(*m);
    // The groups are still stored at this point; it is ok that wipes them.
    e.setPistons(0);
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(par(*m)[particularcomb::Groups], 0);
    // Emptied headers hold 0, whereas an emptied stop cell holds kUnset. The two must not be
    // interchanged.
    for (int i = particularcomb::HeaderFirst; i <= particularcomb::HeaderLast; ++i)
        EXPECT_EQ(par(*m)[i], 0);
    EXPECT_EQ(par(*m)[particularcomb::StopsFirst], kUnset);
}

TEST(PistonGroupLists, EditingGestures)
{
    auto m = console(30, 4, {{1}});
    RecordingPlatform p;
    AdjCombEditor e(*m);
    ASSERT_EQ(e.selected, 0);

    e.allStops();
    EXPECT_EQ(e.lists[0], range(1, 30));

    // A double-click on a full list drops the first entry and appends.
    e.doubleClickStop(7);
    EXPECT_EQ(e.lists[0].front(), 2);
    EXPECT_EQ(e.lists[0].back(), 7);
    EXPECT_EQ(e.lists[0].size(), 30u);

    // Inserting into a full list keeps the inserted stop and drops the last.
    e.clickStop();
    EXPECT_TRUE(e.insEnabled);
    e.armInsert();
    e.clickGroupRow(0, 9);
    // The list is now 9, 2..30: the 7 appended before was the last entry and fell out.
    EXPECT_EQ(e.lists[0].front(), 9);
    EXPECT_EQ(e.lists[0].size(), 30u);
    EXPECT_EQ(e.lists[0].back(), 30);
    EXPECT_FALSE(e.insertArmed);

    // Without an armed insertion a click marks the row for removal.
    e.clickGroupRow(1, 9);
    EXPECT_TRUE(e.canEnabled);
    e.removeRow(1);
    EXPECT_EQ(e.lists[0].size(), 29u);

    // Clear asks first; Cancel keeps the list.
    p.replies = {MsgResult::Cancel, MsgResult::Ok};
    e.clearGroup(p);
    EXPECT_EQ(e.lists[0].size(), 29u);
    e.clearGroup(p);
    EXPECT_TRUE(e.lists[0].empty());
    EXPECT_EQ(p.messages.back().text, "msgannull");
}

TEST(PistonGroupLists, FillRangeNeedsTwoStopsLowerFirst)
{
    auto m = console(30, 4, {{1}});
    RecordingPlatform p;
    AdjCombEditor e(*m);
    // The first entry is the lower end and the second the upper end. A reversed pair is reported
    // and left alone, not swapped.
    e.lists[0] = {5, 2};
    e.fillRange(p);
    EXPECT_EQ(e.lists[0], (std::vector<int>{5, 2}));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "regfillnok");

    e.lists[0] = {2, 5};
    e.fillRange(p);
    EXPECT_EQ(e.lists[0], range(2, 5));
    EXPECT_EQ(p.messages.size(), 1u);
}

TEST(AdjCombLevels, NoGeneralPistonsShowsNineHundredNinetyNineAndDisablesThePairs)
{
    auto m = console(30, 0);
    AdjCombEditor e(*m);
    EXPECT_EQ(e.levelsCaption, "AGGLIV - ( 999)");
    EXPECT_EQ(e.levelsMax, 999);
    EXPECT_FALSE(e.levelsEnabled);
    EXPECT_FALSE(e.magnetEnabled);
    EXPECT_FALSE(e.perGroupEnabled);
    EXPECT_FALSE(e.groupsEnabled);
    EXPECT_FALSE(e.advanceEnabled);
    EXPECT_FALSE(e.listsEnabled);
    // Giving the console pistons again must bring the stored single level back instead of keeping
    // the 999 shown without pistons.
    e.setPistons(2);
    EXPECT_TRUE(e.levelsEnabled);
    EXPECT_FALSE(e.magnetEnabled); // push buttons have no magnets
    EXPECT_TRUE(e.advanceEnabled);
    EXPECT_EQ(e.levels, 1);
}

TEST(AdjCombLevels, PasswordsGiveWayUntilFiveLevelsFit)
{
    // 255 stops and 16 pistons: 32 bytes a piston, 512 a level. With p
    // passwords the memory is round(65024 / (p + 1)) less 3 per stop:
    // 18 passwords leave 2657 bytes (5 levels), 19 leave 2486 (4). Without
    // passwords it is 55900 bytes (109 levels).
    auto m = console(255, 16);
    // Written straight into the table, so the reduction from 50 to 18 happens while the editor
    // opens, without any edit.
    gen(*m)[generalcomb::Passwords] = 50;
    AdjCombEditor e(*m);
    EXPECT_EQ(e.passwords, 18);
    EXPECT_EQ(e.agglevels, 5);
    // The caption counts levels over all memories: 5 levels times 19, the 18 passwords plus one,
    // gives 95.
    EXPECT_EQ(e.levelsCaption, "AGGLIV - ( 95)");
    e.setPasswords(0);
    EXPECT_EQ(e.agglevels, 109);
}

TEST(AdjCombLevels, StoredLevelsAboveTheCapacityFallToIt)
{
    auto m = console(255, 16);
    gen(*m)[generalcomb::Levels] = 500;
    RecordingPlatform p;
    AdjCombEditor e(*m);
    EXPECT_EQ(e.levels, 109);
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(gen(*m)[generalcomb::Levels], 109);
    // Nothing was edited, but the stored 500 became 109, and that counts as a change.
    EXPECT_EQ(m->modnum, -1);
}

TEST(AdjCombLevels, OwnLevelsCaptionFollowsTheCheckBox)
{
    auto m = console(30, 4, {{1}});
    AdjCombEditor e(*m);
    EXPECT_EQ(e.ownCaption, "AGGP999 (" + std::to_string(e.agglevels) + ")");
    // Unchecked, the caption shows the general capacity; checked, it shows the fixed range of 1 to
    // 16.
    e.setOwnChecked(true);
    EXPECT_EQ(e.ownCaption, "AGGP16 (1.. 16)");
    EXPECT_TRUE(e.ownCompanionsVisible);
}

TEST(AdjCombEditor, OkWithNothingChangedRaisesNoFlagAndWithoutOkNothingIsWritten)
{
    auto m = console(30, 4, {{1, 2}});
    const Funztab before = m->funztab;
    {
        // The inner scope destroys the first editor without ok, so its edits must not be visible
        // to the second one.
        AdjCombEditor e(*m);
        e.setPistons(9);
        e.setMagnet(7);
        e.lists[0] = {3};
    } // ESC: the copy is dropped
    EXPECT_EQ(m->funztab, before);
    RecordingPlatform p;
    AdjCombEditor e(*m);
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(m->modnum, 0);
    EXPECT_EQ(m->funztab, before);
}

TEST(AdjCombEditor, OkStoresTheGeneralValuesAndOwnLevels)
{
    auto m = console(30, 4, {{1, 2}});
    RecordingPlatform p;
    // Has to precede the editor, which decides on opening whether the magnet box is enabled. Kind
    // 0, set by console, leaves it disabled.
    m->regtab[reg::ControlKind] = 1;
    AdjCombEditor e(*m);
    EXPECT_TRUE(e.magnetEnabled);
    e.setMagnet(-3);
    e.setPasswords(2);
    e.setExtended(true);
    e.setAdvanceByLines(true);
    e.setOwnChecked(true);
    e.setOwnLevels(6);
    e.setSelector(true);
    e.setLamps(true);
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(gen(*m)[generalcomb::MagnetTime], -3);
    EXPECT_EQ(gen(*m)[generalcomb::Passwords], 2);
    EXPECT_EQ(gen(*m)[generalcomb::ExtendedMemory], 1);
    EXPECT_EQ(gen(*m)[generalcomb::AdvanceByLines], 1);
    EXPECT_EQ(par(*m)[particularcomb::OwnLevels], 6);
    EXPECT_EQ(par(*m)[particularcomb::Selector], 1);
    EXPECT_EQ(par(*m)[particularcomb::Lamps], 1);
}

TEST(AdjCombEditor, AutomaticManualStopControlHasNoParticularCombinations)
{
    auto m = console(30, 4, {{1, 2}});
    m->regtab[reg::ControlKind] = 2;
    RecordingPlatform p;
    AdjCombEditor e(*m);
    EXPECT_FALSE(e.frameEnabled);
    EXPECT_EQ(e.perGroup, 0);
    EXPECT_EQ(e.groups, 0);
    // The setter must ignore the request, otherwise ok would store groups that this kind of
    // control does not have.
    e.setGroups(3);
    EXPECT_EQ(e.groups, 0);
    ASSERT_TRUE(e.ok(p));
    // Zeros replace the 2 pistons per group and the 1 group stored by console, so ok clears the
    // old setup here too.
    EXPECT_EQ(par(*m)[particularcomb::PistonsPerGroup], 0);
    EXPECT_EQ(par(*m)[particularcomb::Groups], 0);
}

TEST(AdjCombBoxes, TypedTextsOfTheSpecialBoxes)
{
    // Typed over a bar standing elsewhere (at 5), so a new value shows.
    struct Case {
        // A rule takes the typed text and the bar's present value, and returns the text to show
        // with the new value. Text is rewritten when the value moves, as "2.5" over 5 becomes "
        // 2", but is kept when the bar already stands there, as with " 5.".
        PairState (*rule)(std::string_view, int);
        const char *typed;
        const char *shown;
        int value;
    } cases[] = {
        {magnetTimeText, "-", "-", 0},
        {magnetTimeText, "-5", "-4", -4},
        {magnetTimeText, "12", "10", 10},
        {magnetTimeText, "x", "0", 0},
        {magnetTimeText, "3-", "-", 0},
        {magnetTimeText, "-2", "-2", -2},
        {ownLevelsText, "", " ", 1},
        {ownLevelsText, "0", " ", 1},
        {ownLevelsText, "-3", " ", 1},
        {ownLevelsText, " 7", "7", 7},
        {ownLevelsText, "123", "16", 16},
        {passwordsText, "12", " 12", 12},
        {passwordsText, "77", " 50", 50},
        {passwordsText, "-2", "0", 0},
        {passwordsText, "", "0", 0},
        {passwordsText, " 5.", " 5.", 5},  // the bar already holds 5: typing goes on
        {passwordsText, "2.5", " 2", 2},
    };
    for (const auto &c : cases) {
        const PairState t = c.rule(c.typed, 5);
        EXPECT_EQ(t.text, c.shown) << c.typed;
        EXPECT_EQ(t.value, c.value) << c.typed;
    }
}

namespace {

// Everything a number box of the window can change.
struct AdjState {
    int pistons, levels, levelsMax, passwords, magnet, perGroup, groups, ownLevels, agglevels;
    std::string levelsCaption, ownCaption;
    bool levelsEnabled, groupsEnabled, listsEnabled;
    // The defaulted comparison covers all members, so a field added here is compared automatically
    // once stateOf fills it.
    bool operator==(const AdjState &) const = default;
};

AdjState stateOf(const AdjCombEditor &e)
{
    // Values are matched by position. Swapping two of the ints would still compile, so this order
    // must follow the declaration.
    return {e.pistons,       e.levels,    e.levelsMax,     e.passwords,     e.magnet,
            e.perGroup,      e.groups,    e.ownLevels,     e.agglevels,     e.levelsCaption,
            e.ownCaption,    e.levelsEnabled, e.groupsEnabled, e.listsEnabled};
}

// 200 stops, 16 pistons, one group of two pistons with two stops and its
// own levels: every box can change the capacity.
std::unique_ptr<Model> busyConsole()
{
    auto m = console(200, 16, {{1, 2}});
    // Kind 1 enables the magnet box, which the Magnet case below relies on.
    m->regtab[reg::ControlKind] = 1;
    par(*m)[particularcomb::OwnLevels] = 4;
    return m;
}

} // namespace

// Typing a number into a box ends in the same state as moving its bar to
// that number: the levels are recomputed, the passwords give way, the
// levels stay within the capacity.
TEST(AdjCombBoxes, TypedFieldEndsWhereItsBarWould)
{
    struct Case {
        AdjField field;
        const char *typed;
        int bar;
    } cases[] = {
        {AdjField::Pistons, "3", 3},
        {AdjField::Pistons, "0", 0},
        {AdjField::Levels, "999", 999},
        {AdjField::Levels, "7", 7},
        {AdjField::Passwords, "50", 50},
        {AdjField::Passwords, "3", 3},
        {AdjField::Magnet, "-3", -3},
        {AdjField::PerGroup, "0", 0},
        {AdjField::PerGroup, "5", 5},
        {AdjField::Groups, "0", 0},
        {AdjField::Groups, "3", 3},
        {AdjField::OwnLevels, "16", 16},
        {AdjField::OwnLevels, "9", 9},
    };
    for (const auto &c : cases) {
        auto typedModel = busyConsole();
        auto barModel = busyConsole();
        // Separate models keep the two editors independent, so neither result can leak into the
        // other.
        AdjCombEditor typed(*typedModel), bar(*barModel);
        typed.typeField(c.field, c.typed);
        bar.setField(c.field, c.bar);
        EXPECT_EQ(stateOf(typed), stateOf(bar)) << c.typed;
        // Texts are compared only after leaving the box, because a typed text may keep its own
        // form, such as "9" without the padding, until then.
        typed.leaveField(c.field);
        EXPECT_EQ(typed.text(c.field), bar.text(c.field)) << c.typed;
    }
}

TEST(AdjCombBoxes, TypedPasswordsThatDoNotFitGiveWayAndOkStoresWhatFits)
{
    auto m = console(200, 16);
    RecordingPlatform p;
    AdjCombEditor e(*m);
    // Read before any password is set, since passwords take memory away from the levels.
    const int levelsWithout = e.levelsMax;
    e.typeField(AdjField::Passwords, "50");
    EXPECT_LT(e.passwords, 50);
    EXPECT_GE(e.agglevels, 5);
    EXPECT_LT(e.levelsMax, levelsWithout);
    EXPECT_EQ(e.text(AdjField::Passwords), " " + std::to_string(e.passwords));
    e.typeField(AdjField::Levels, "999");
    EXPECT_EQ(e.levels, e.levelsMax);
    EXPECT_EQ(e.text(AdjField::Levels), std::to_string(e.levelsMax));
    const int passwords = e.passwords, levels = e.levels;
    ASSERT_TRUE(e.ok(p));
    EXPECT_EQ(gen(*m)[generalcomb::Passwords], passwords);
    EXPECT_EQ(gen(*m)[generalcomb::Levels], levels);

    // Opening again must not reduce the values further: what ok stored already fits the capacity.
    AdjCombEditor again(*m);
    EXPECT_EQ(again.passwords, passwords);
    EXPECT_EQ(again.levels, levels);
}

// A number typed part-way keeps its point while the bar holds its rounded
// value; leaving the box shows the bar's whole number in the box's form.
TEST(AdjCombBoxes, NumberTypedPartWayIsSettledWhenTheBoxIsLeft)
{
    auto m = console(30, 4);
    AdjCombEditor e(*m);
    // Entering 2 first puts the bar on 2, so the next two texts do not move it and stay as typed.
    // Typed directly over another value, "2.5" would be rewritten at once.
    e.typeField(AdjField::Passwords, "2");
    e.typeField(AdjField::Passwords, " 2.");
    e.typeField(AdjField::Passwords, " 2.5");
    EXPECT_EQ(e.passwords, 2);
    EXPECT_EQ(e.text(AdjField::Passwords), " 2.5");
    e.leaveField(AdjField::Passwords);
    EXPECT_EQ(e.text(AdjField::Passwords), " 2");

    e.typeField(AdjField::OwnLevels, "");
    EXPECT_EQ(e.text(AdjField::OwnLevels), " ");
    EXPECT_EQ(e.ownLevels, 1);
    // Leaving turns the blank into the value the bar fell back to, the minimum of 1.
    e.leaveField(AdjField::OwnLevels);
    EXPECT_EQ(e.text(AdjField::OwnLevels), " 1");

    e.typeField(AdjField::Magnet, "-");
    EXPECT_EQ(e.text(AdjField::Magnet), "-");
    e.leaveField(AdjField::Magnet);
    EXPECT_EQ(e.text(AdjField::Magnet), "0");
}

TEST(AdjCombBoxes, LevelsRuleFollowsTheCapacity)
{
    auto m = console(200, 16);
    AdjCombEditor e(*m);
    EXPECT_EQ(e.rule(AdjField::Levels).maximum, e.agglevels);
    // Without pistons the capacity no longer sets the limit, so the rule has to follow the
    // editor's present state and not the one it opened with.
    e.setField(AdjField::Pistons, 0);
    EXPECT_EQ(e.rule(AdjField::Levels).maximum, kMaxMemoryLevels);
}

/*
 * Decides which menu items and strip buttons can be used for the state of a project, and covers
 * the timing of tooltips and the choice of the strip's wipe. On each tick updatemenus reads the
 * model and changes a MenuStates in place; setstrip then derives the buttons from those states and
 * the model, so it has to run after updatemenus to be current. Besides the menu states,
 * updatemenus writes the language lock into the model, where it outlives the project. Tooltips and
 * wipe depend on their own small inputs and not on the menus.
 */
#include "setup/core/menustate.h"
#include "model/cells.h"
#include "model/project.h"
#include "model/settingslist.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marlune;
using MI = MenuItem;
using marlune::testing::emptyProject;

namespace {

// An open project with its files named, organ body 1 current.
std::unique_ptr<Model> openProject(int stops, int keyboards, int groups)
{
    // All three names are filled in because the language lock depends on the files being named,
    // not just on the project having a base name.
    auto m = emptyProject();
    m->prjbase = "ORGAN";
    m->prffile = "ORGAN.PRF";
    m->numfile = "ORGAN.NUM";
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    m->grptab[0][grp::Count] = static_cast<Cell>(groups);
    return m;
}

// The items come out in the order of the MenuItem values, so an expected list must be written in
// that order or the comparison fails.
std::vector<MI> disabled(const MenuStates &s)
{
    std::vector<MI> out;
    for (int i = 0; i < kMenuItemCount; ++i)
        if (!s.enabled[i])
            out.push_back(static_cast<MI>(i));
    return out;
}

} // namespace

// One tick from the designed start (every item enabled) on a project of a
// shape: the items it leaves disabled.
struct ShapeCase {
    const char *shape;
    // If false, the three counts below are not used, as the model is then left empty.
    bool open;
    int stops, keyboards, groups; // of organ body 1
    int body;                     // the current organ body, 0 for the first
    int furtherGroups;            // output groups of organ body 2
    std::vector<MI> disabled;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, DisableWhatTheProjectCannotUseYet)
{
    const ShapeCase &c = GetParam();
    auto m = c.open ? openProject(c.stops, c.keyboards, c.groups) : emptyProject();
    // For body 0 the second organ body is not set up at all, and furtherGroups has no effect.
    if (c.body > 0) {
        m->ncorg = 2;
        m->corgsel = c.body;
        m->grptab[1][grp::Count] = static_cast<Cell>(c.furtherGroups);
    }
    MenuStates s;
    updatemenus(*m, false, s);
    EXPECT_EQ(disabled(s), c.disabled);
}

// Without a project the Functions menu is closed as a whole and the entries under it, such as
// OutputGroups, keep their enabled flag. An enabled flag alone therefore does not mean that an
// item can be reached. With organ body 2 current, its own group count decides about
// CombinationLines: 3 groups open it although body 1 has none.
INSTANTIATE_TEST_SUITE_P(
    MenuStates, Shapes,
    ::testing::Values(
        ShapeCase{"no project", false, 0, 0, 0, 0, 0,
                  {MI::ConfigMenu, MI::FunctionsMenu, MI::TablePMenu, MI::Save, MI::SaveAs, MI::Reopen,
                   MI::GlobalTest, MI::Transmission, MI::Print}},
        // Table P has nothing to hold without stops; the files are named, so
        // the language is fixed from here on.
        ShapeCase{"empty project", true, 0, 0, 0, 0, 0,
                  {MI::TablePMenu, MI::GroupsSubmenu, MI::AuxFunctions, MI::Adjustable, MI::Reversibles,
                   MI::Expressions, MI::OutputGroups, MI::CombinationLines, MI::Language}},
        ShapeCase{"stops only", true, 10, 0, 0, 0, 0,
                  {MI::GroupsSubmenu, MI::Reversibles, MI::OutputGroups, MI::CombinationLines, MI::Language}},
        ShapeCase{"stops and keyboards", true, 10, 2, 0, 0, 0,
                  {MI::Reversibles, MI::CombinationLines, MI::Language}},
        ShapeCase{"stops, keyboards and groups", true, 10, 2, 1, 0, 0, {MI::Reversibles, MI::Language}},
        ShapeCase{"groups left without stops", true, 0, 0, 1, 0, 0,
                  {MI::TablePMenu, MI::Reversibles, MI::Language}},
        ShapeCase{"organ body 2 with groups", true, 10, 2, 0, 1, 3,
                  {MI::FileMenu, MI::ProfileMenu, MI::TablePMenu, MI::ProjectStructure, MI::Keyboards,
                   MI::AuxFunctions, MI::Adjustable, MI::Reversibles, MI::Expressions, MI::Language,
                   MI::Transmission, MI::Print}},
        ShapeCase{"organ body 2 without groups", true, 10, 2, 0, 1, 0,
                  {MI::FileMenu, MI::ProfileMenu, MI::TablePMenu, MI::ProjectStructure, MI::Keyboards,
                   MI::AuxFunctions, MI::Adjustable, MI::Reversibles, MI::Expressions, MI::CombinationLines,
                   MI::Language, MI::Transmission, MI::Print}}),
    [](const ::testing::TestParamInfo<ShapeCase> &info) {
        // Test names may hold only letters, digits and underscores, so blanks and commas are
        // dropped: "stops only" becomes "stopsonly". Two shapes must still differ after that,
        // because the names have to be unique.
        std::string name;
        for (const char *c = info.param.shape; *c; ++c)
            if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                name += *c;
        return name;
    });

TEST(MenuStates, OutputGroupsCloseWhenTheKeyboardsGo)
{
    // Whatever an earlier tick gave it, stops without keyboards and without
    // output groups leave nothing for output groups to combine.
    auto m = openProject(10, 2, 0);
    MenuStates s;
    updatemenus(*m, false, s);
    ASSERT_TRUE(s[MI::OutputGroups]);
    // The same MenuStates is kept for the next tick, so updatemenus has to close items that it
    // left open before, not merely leave them alone.
    m->tasttab[tast::Count] = 0;
    updatemenus(*m, false, s);
    EXPECT_FALSE(s[MI::OutputGroups]);
    EXPECT_FALSE(s[MI::GroupsSubmenu]);
}

struct ReversibleCase {
    int stopKind;
    int pistons;
    bool enabled;
};

class Reversibles : public ::testing::TestWithParam<ReversibleCase> {};

TEST_P(Reversibles, NeedStopsNonPushButtonsAndPistons)
{
    auto m = openProject(5, 1, 0);
    m->regtab[reg::ControlKind] = static_cast<Cell>(GetParam().stopKind);
    // The piston count must lie within 1 to 16: the cases accept 4 and 16 and refuse 0, 17 and -3.
    // A stop kind of 0 closes the item even with a valid count.
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = static_cast<Cell>(GetParam().pistons);
    MenuStates s;
    updatemenus(*m, false, s);
    EXPECT_EQ(s[MI::Reversibles], GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(MenuStates, Reversibles,
                         ::testing::Values(ReversibleCase{1, 4, true}, ReversibleCase{2, 16, true},
                                           ReversibleCase{0, 4, false}, ReversibleCase{1, 0, false},
                                           ReversibleCase{1, 17, false}, ReversibleCase{1, -3, false}));

TEST(MenuStates, BackFromAFurtherOrganBody)
{
    auto m = openProject(10, 2, 0);
    m->ncorg = 2;
    m->grptab[1][grp::Count] = 3;
    MenuStates s;
    m->corgsel = 1;
    // This tick closes items such as FileMenu in s. The next one must open them again, and the
    // result has to match that of a project that never left body 1.
    updatemenus(*m, false, s);
    m->corgsel = 0;
    updatemenus(*m, false, s);
    EXPECT_EQ(disabled(s), (std::vector<MI>{MI::Reversibles, MI::CombinationLines, MI::Language}));
}

TEST(MenuStates, StartupPictureFreezesEverythingButLanguage)
{
    auto m = emptyProject();
    MenuStates s;
    updatemenus(*m, true, s);
    // A copy is needed because the following ticks change s itself.
    const MenuStates noProject = s;
    m->prjbase = "ORGAN";
    m->regtab[reg::Count] = 3;
    // The startup picture keeps the states of the tick without a project, even though there are
    // stops now. The base name alone does not lock the language either.
    updatemenus(*m, true, s);
    EXPECT_EQ(s.enabled, noProject.enabled);
    m->prffile = "ORGAN.PRF";
    m->numfile = "ORGAN.NUM";
    // With both files named the language closes even during the startup picture, while
    // FunctionsMenu stays closed from the first tick.
    updatemenus(*m, true, s);
    EXPECT_FALSE(s[MI::Language]);
    EXPECT_FALSE(s[MI::FunctionsMenu]);
}

TEST(MenuStates, LanguageLockOutlivesTheProject)
{
    auto m = openProject(0, 0, 0);
    MenuStates s;
    updatemenus(*m, false, s);
    // The lock is stored in the model by updatemenus, not in the menu states.
    EXPECT_EQ(m->linglock, 1);
    EXPECT_FALSE(s[MI::Language]);
    EXPECT_FALSE(setstrip(*m, s)[stripIndex(StripId::Language)]);
    initproject(*m, ProjectReset::Everything); // back to no project: the menu item comes back, the button does not
    updatemenus(*m, true, s);
    EXPECT_TRUE(s[MI::Language]);
    // The button also looks at linglock, which initproject leaves at 1. This is why setstrip needs
    // the model in addition to the menu states.
    EXPECT_FALSE(setstrip(*m, s)[stripIndex(StripId::Language)]);
    EXPECT_EQ(m->linglock, 1);
}

TEST(Strip, ButtonsFollowTheirMenuEntries)
{
    auto m = openProject(10, 2, 0);
    MenuStates s;
    updatemenus(*m, false, s);
    auto usable = setstrip(*m, s);
    EXPECT_TRUE(usable[stripIndex(StripId::New)]);
    // A button needs the whole chain of menus above its entry to be open, not just the entry.
    EXPECT_TRUE(usable[stripIndex(StripId::OutputGroups)]); // Functions, tasgru, gruusc
    EXPECT_FALSE(usable[stripIndex(StripId::CombinationLines)]); // no groups
    EXPECT_TRUE(usable[stripIndex(StripId::TableP)]);
    EXPECT_TRUE(usable[stripIndex(StripId::Exit)]);
    m->corgsel = 1;
    m->ncorg = 2;
    // The states must be brought up to date before setstrip runs again, or the buttons would still
    // follow organ body 1.
    updatemenus(*m, false, s);
    usable = setstrip(*m, s);
    EXPECT_FALSE(usable[stripIndex(StripId::New)]);
    EXPECT_FALSE(usable[stripIndex(StripId::Transmission)]);
    EXPECT_FALSE(usable[stripIndex(StripId::Print)]);
    EXPECT_TRUE(usable[stripIndex(StripId::Stops)]);
    EXPECT_TRUE(usable[stripIndex(StripId::Exit)]);
    // Exit survives every menu state.
    MenuStates none;
    none.enabled.fill(false);
    EXPECT_TRUE(setstrip(*m, none)[stripIndex(StripId::Exit)]);
}

TEST(Strip, TableOrderAndCommands)
{
    // The flag command.file tells which half of a command counts: fileCommand if it is set, window
    // if not.
    const auto &b = stripButtons();
    EXPECT_EQ(b[3].id, StripId::Exit);
    EXPECT_TRUE(b[3].command.file);
    EXPECT_EQ(b[3].command.fileCommand, FileExit);
    EXPECT_FALSE(stripButton(StripId::Language)->command.file);
    EXPECT_EQ(stripButton(StripId::Language)->command.window, WindowCode::Language);
    EXPECT_EQ(stripButton(StripId::Transmission)->left, 5160);
    // The lookup returns a null pointer for an id without a button, so a caller that may pass None
    // has to check the result.
    EXPECT_EQ(stripButton(StripId::None), nullptr);
}

TEST(Tooltip, ShowsOnTheThirdTickAndCapsTheCount)
{
    TipState t;
    t.tippending = 1;
    EXPECT_FALSE(tipDelayTick(t));
    EXPECT_FALSE(tipDelayTick(t));
    EXPECT_TRUE(tipDelayTick(t));
    for (int i = 0; i < 20; ++i)
        tipDelayTick(t);
    // After 3 + 20 ticks the count stands at 10 and not at 23, so a tip left pending for long
    // cannot make it grow without end.
    EXPECT_EQ(t.tiptick, 10);
    t.tippending = 0;
    // A tick with nothing pending sets the count back to 0, so the next tip waits its full delay
    // again.
    EXPECT_FALSE(tipDelayTick(t));
    EXPECT_EQ(t.tiptick, 0);
}

struct PacingCase {
    const char *element;
    int count;
    WipeMode mode;
};

class WipePacing : public ::testing::TestWithParam<PacingCase> {};

// The wipe reads the pacing counts as the transmission does: a count the
// transmission takes for uncalibrated does not animate either.
TEST_P(WipePacing, AnimatesOnlyOnCalibratedFastMachines)
{
    ProgramSettings s;
    // settingText gives access to the stored text itself, so the assignment changes s before the
    // counts are read from it.
    settingText(s, SettingElement::PacingCounts) = GetParam().element;
    EXPECT_EQ(pacingCounts(s)[0], GetParam().count);
    // Animated is a request that wipeMode turns into AtOnce when the first count is below 450.
    EXPECT_EQ(wipeMode(WipeMode::Animated, s), GetParam().mode);
}

// The limit is inclusive: 450 animates and 449 does not. A lone " 500" reads as 0 because the
// second count is missing, and a number too large to hold reads as 0 as well. Digits before a
// stray letter still count, so " 12x 5" gives 12. A leading blank makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Strip, WipePacing,
    ::testing::Values(PacingCase{" 0 0", 0, WipeMode::AtOnce}, PacingCase{"", 0, WipeMode::AtOnce},
                      PacingCase{" 500", 0, WipeMode::AtOnce}, PacingCase{" 450 12", 450, WipeMode::Animated},
                      PacingCase{" 449 12", 449, WipeMode::AtOnce}, PacingCase{"450 3", 450, WipeMode::Animated},
                      PacingCase{" 99999999999999 1", 0, WipeMode::AtOnce},
                      PacingCase{" 12x 5", 12, WipeMode::AtOnce}));

/*
 * Checks the editor of the reversibles, the list of stops kept in one row of funztab. The editor
 * takes its list from the row when it is built, the clicks change that list, and ok() stores it
 * back and normalises. Double-clicking a stop appends it; clicking one, arming Insert and clicking
 * a row puts it before that row. The last test ties the menu to the model, since normconfig can
 * empty the stored row again.
 */
#include "editors/core/reveditor.h"
#include "model/cells.h"
#include "setup/core/menustate.h"
#include "model/normconfig.h"
#include "support/emptyproject.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"
#include "support/stopentries.h"

#include <gtest/gtest.h>

using namespace marlune;
using namespace marlune::testing;

namespace {

// A reference into the model, so a test can write the row directly and see what ok() stored. It is
// valid only as long as the model lives.
auto &row7(Model &m) { return m.funztab[FxReversibles]; }

// A console of `stops` tilting tablets with four general pistons and the
// reversibles `revs` stored in row 7.
std::unique_ptr<Model> console(int stops, const std::vector<int> &revs, bool lamps = true)
{
    auto m = marlune::testing::emptyProject();
    marlune::testing::keysAsTexts(*m);
    m->prjbase = "ORGAN";
    m->prffile = "ORGAN.PRF";
    m->numfile = "ORGAN.NUM";
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->regtab[reg::ControlKind] = 1;
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
    // Names are filled for all possible stops and not just the first `stops`, so a test can change
    // the count afterwards. Stop numbers start at 1, the array at 0.
    for (int s = 1; s <= kMaxStops; ++s)
        m->regname[static_cast<std::size_t>(s - 1)] = stopEntry(s);
    row7(*m)[fx::Count] = static_cast<Cell>(revs.size());
    // The caller must pass no more than the 16 stops a list can hold; nothing is checked here.
    for (std::size_t i = 0; i < revs.size(); ++i)
        row7(*m)[reversibles::StopFirst + static_cast<int>(i)] = static_cast<Cell>(revs[i]);
    row7(*m)[fx::Lamps] = lamps ? 1 : 0;
    row7(*m)[fx::LampFirst] = 40;
    row7(*m)[fx::LampLast] = 42;
    normconfig(*m, NormAll);
    // Cleared last, so that a flag found later was raised by the editor and not by this
    // preparation.
    m->modnum = 0;
    return m;
}

} // namespace

TEST(ReversiblesEditor, StopsBeyondTheCountBecomeStop1BeforeTheListIsShown)
{
    auto m = console(45, {5, 40, 7});
    // Lowered only after console() has normalised the row for 45 stops. Stop 40 is therefore still
    // stored when the editor opens, and it is the editor that has to turn it into 1, in its place
    // between 5 and 7.
    m->regtab[reg::Count] = 30;
    ReversiblesEditor ed(*m);
    EXPECT_EQ(ed.list().items, stopEntries({5, 1, 7}));
    EXPECT_EQ(ed.stopCount(), 30);
    EXPECT_TRUE(ed.lamps());
    // Slots count from 0 but are labelled from 1. The sixteenth has its label although only three
    // are filled.
    EXPECT_EQ(ed.slotLine(0), "REVN 1");
    EXPECT_EQ(ed.slotLine(15), "REVN 16");
    EXPECT_FALSE(ed.insEnabled());
    EXPECT_FALSE(ed.canEnabled());
}

TEST(ReversiblesEditor, RepeatsAreStoredInListOrder)
{
    auto m = console(20, {});
    ReversiblesEditor ed(*m);
    // A stop may stand in the list more than once, so the second 12 becomes an entry of its own
    // and the count is 3.
    for (int s : {12, 4, 12})
        ed.doubleClickStop(s);
    ed.setLamps(true);
    ed.ok();
    const auto &r = row7(*m);
    EXPECT_EQ(r[fx::Count], 3);
    EXPECT_EQ(r[reversibles::StopFirst], 12);
    EXPECT_EQ(r[reversibles::StopFirst + 1], 4);
    EXPECT_EQ(r[reversibles::StopFirst + 2], 12);
    for (int p = reversibles::StopFirst + 3; p <= 29; ++p)
        EXPECT_EQ(r[p], kUnset) << p;
    EXPECT_EQ(r[fx::CmdType], 1);
    EXPECT_EQ(r[fx::Lamps], 1);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(ReversiblesEditor, NoLampsClearTheLampRange)
{
    auto m = console(20, {1, 2, 3});
    ReversiblesEditor ed(*m);
    ed.setLamps(false);
    // Switching the lamps off keeps the three stops but gives up the range 40 to 42 that console()
    // stored.
    ed.ok();
    const auto &r = row7(*m);
    EXPECT_EQ(r[fx::Count], 3);
    EXPECT_EQ(r[fx::Lamps], 0);
    EXPECT_EQ(r[fx::LampFirst], kUnset);
    EXPECT_EQ(r[fx::LampLast], kUnset);
}

TEST(ReversiblesEditor, AnEmptyListResetsTheRow)
{
    auto m = console(20, {3, 4});
    ReversiblesEditor ed(*m);
    RecordingPlatform p;
    // No answer is queued, yet the list is emptied: the recording platform's reply without one
    // counts as consent here.
    ed.clearAll(p);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "msgannull");
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(ed.list().items.empty());
    // Clear all asks even when there is nothing to clear.
    ed.clearAll(p);
    EXPECT_EQ(p.messages.size(), 2u);
    ed.ok();
    const auto &r = row7(*m);
    EXPECT_EQ(r[fx::Count], 0);
    for (int c = 1; c <= 29; ++c)
        EXPECT_EQ(r[c], kUnset) << c;
}

TEST(ReversiblesEditor, AFullListRotatesAndInsertionPushesTheLastOut)
{
    std::vector<int> sixteen;
    for (int s = 1; s <= 16; ++s)
        sixteen.push_back(s);
    auto m = console(20, sixteen);
    ReversiblesEditor ed(*m);
    ASSERT_EQ(ed.list().size(), 16);
    ed.clickStop(20);
    ed.doubleClickStop(20);
    // Appending to a full list drops its first entry: 1 to 16 becomes 2 to 16 followed by 20.
    std::vector<int> want(sixteen.begin() + 1, sixteen.end());
    want.push_back(20);
    EXPECT_EQ(ed.list().items, stopEntries(want));

    insertBefore(ed, 18, 2);
    // Inserting drops the last entry instead: 18 goes in third, before 4, and the 20 just appended
    // falls out.
    want.insert(want.begin() + 2, 18);
    want.pop_back();
    EXPECT_EQ(ed.list().items, stopEntries(want));
    EXPECT_FALSE(ed.insEnabled());

    ed.clickRow(0);
    EXPECT_TRUE(ed.canEnabled());
    ed.removeChosen();
    EXPECT_EQ(ed.list().size(), 15);
    EXPECT_FALSE(ed.canEnabled());
}

// The arrow keys on the reversibles: a row chosen as by a click, but while
// Insert waits only the row it will go before is marked, so that walking
// down the list inserts nothing; Return (the click) then inserts there.
TEST(ReversiblesEditor, ArrowsChooseARowButOnlyPointWhileInsertWaits)
{
    auto m = console(8, {1, 2, 3});
    ReversiblesEditor ed(*m);
    ed.pointAtRow(1);
    EXPECT_EQ(ed.list().selected, 1);
    EXPECT_TRUE(ed.canEnabled());

    // From here a stop waits to be inserted, so pointing moves the mark but leaves the row
    // unchosen, and removal stays disabled.
    ed.clickStop(7);
    ed.armInsert();
    for (int row : {0, 1, 2})
        ed.pointAtRow(row);
    EXPECT_EQ(ed.list().items, stopEntries({1, 2, 3}));
    EXPECT_EQ(ed.list().selected, 2);
    EXPECT_FALSE(ed.canEnabled());
    // The mark stands on index 2, so 7 goes before the 3.
    ed.clickRow(ed.list().selected);
    EXPECT_EQ(ed.list().items, stopEntries({1, 2, 7, 3}));
    EXPECT_FALSE(ed.insEnabled());

    // Rows that are not there change nothing.
    for (int row : {4, -1})
        ed.pointAtRow(row);
    // The list now has rows 0 to 3, so 4 lies just past its end. Inserting had left no row chosen,
    // and that stays so.
    EXPECT_EQ(ed.list().selected, -1);
    EXPECT_FALSE(ed.canEnabled());
}

TEST(ReversiblesEditor, NoStopsShowNothingAndStoreAnEmptyRow)
{
    auto m = console(0, {1, 1});
    ReversiblesEditor ed(*m);
    EXPECT_EQ(ed.stopCount(), 0);
    EXPECT_TRUE(ed.list().items.empty());
    // Without stops there is nothing to add, so the double click is ignored and OK stores count 0.
    ed.doubleClickStop(1);
    EXPECT_TRUE(ed.list().items.empty());
    ed.ok();
    EXPECT_EQ(row7(*m)[fx::Count], 0);
    EXPECT_EQ(row7(*m)[reversibles::StopFirst], kUnset);
}

// The menu opens the window only where what OK stores survives the next
// normalisation of the whole model: without 1..16 general pistons that
// normalisation empties the row again.
TEST(ReversiblesEditor, TheMenuOpensItOnlyWhereTheRowSurvives)
{
    struct Case {
        int pistons;
        int kind;
        bool open;
    } cases[] = {
        {4, 1, true}, {16, 2, true}, {1, 1, true}, {0, 1, false}, {-3, 1, false}, {17, 1, false}, {4, 0, false},
    };
    for (const auto &c : cases) {
        auto m = console(10, {});
        // Written after console() has normalised, so that values such as -3 or 17 reach
        // updatemenus as they stand.
        m->regtab[reg::ControlKind] = static_cast<Cell>(c.kind);
        m->funztab[FxGeneralCombinations][generalcomb::Pistons] = static_cast<Cell>(c.pistons);
        MenuStates s;
        updatemenus(*m, false, s);
        EXPECT_EQ(s[MenuItem::Reversibles], c.open) << c.pistons << ' ' << c.kind;

        // The editor is opened even where the menu would not allow it, to see what would become of
        // its row.
        ReversiblesEditor ed(*m);
        ed.doubleClickStop(3);
        ed.ok();
        ASSERT_EQ(row7(*m)[fx::Count], 1); // the window's own normalisation keeps it
        normconfig(*m, NormAll);
        const bool survives = row7(*m)[fx::Count] == 1;
        // The rule runs one way: where the menu opens the window, the row must survive. For
        // control kind 0 with 4 pistons the menu is closed and survival is left open.
        if (s[MenuItem::Reversibles]) {
            EXPECT_TRUE(survives) << c.pistons << ' ' << c.kind;
        }
        if (c.pistons < 1 || c.pistons > 16) {
            EXPECT_FALSE(survives) << c.pistons;
        }
    }
}

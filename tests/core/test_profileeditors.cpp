/*
 * Drives the two profile editors as a user would, by choosing modes, clicking rows, entering names
 * and pressing OK, and then reads the model back. An editor offers a source to pick from and
 * builds a destination, whose edits last across modes until accept writes them. A stored change
 * raises modcfg for the base profile and modprf for the project profile. Questions and warnings go
 * to a RecordingPlatform, which supplies the answers and keeps the messages. An insertion needs
 * three steps in order: a click on the source, pressInsert, then a destination row.
 */
#include "setup/core/profileeditors.h"
#include "model/cells.h"
#include "support/profilemodel.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace marlune;
using marlune::testing::inputKind;
using marlune::testing::orderRows;
using marlune::testing::outputKind;
using marlune::testing::profileModel;

namespace {

// Matches the whole row text and gives -1 when there is none. Most tests pass the result straight
// to the editors, so a misspelt text would arrive there as row -1.
int rowOf(const PickList &list, const std::string &text)
{
    auto it = std::find(list.rows.begin(), list.rows.end(), text);
    return it == list.rows.end() ? -1 : static_cast<int>(it - list.rows.begin());
}

} // namespace

// ===================== base profile =====================================

TEST(BaseProfile, OpenAndOkChangesNothing)
{
    auto m = profileModel();
    auto before = m->baseingrlist;
    BaseProfileEditor e(*m);
    EXPECT_EQ(e.mode(), ModeInputOrder);
    EXPECT_EQ(e.source().size(), 23);
    // For an order the destination opens empty, not with the stored order, and OK on an empty one
    // keeps what is stored.
    EXPECT_TRUE(e.dest().rows.empty());
    e.accept();
    EXPECT_EQ(m->modcfg, 0);
    EXPECT_EQ(m->baseingrlist, before);
}

TEST(BaseProfile, NewOrderStartsWithTheChosenKinds)
{
    auto m = profileModel();
    BaseProfileEditor e(*m);
    // Kind 7 is chosen twice and stands twice in the destination, which makes four rows. OK drops
    // the repeat and adds the kinds not chosen in their former order: 7, 2, 19, then 1 onwards, 23
    // in all, with an empty entry behind them.
    for (int kind : {7, 2, 7, 19})
        e.doubleClickSource(rowOf(e.source(), inputKind(kind)));
    EXPECT_EQ(e.dest().size(), 4);
    e.accept();
    EXPECT_EQ(m->modcfg, kFlagTrue);
    EXPECT_EQ(m->baseingrlist[0], inputKind(7));
    EXPECT_EQ(m->baseingrlist[1], inputKind(2));
    EXPECT_EQ(m->baseingrlist[2], inputKind(19));
    EXPECT_EQ(m->baseingrlist[3], inputKind(1));
    EXPECT_EQ(m->baseingrlist[22], inputKind(24));
    EXPECT_EQ(m->baseingrlist[23], "");
}

TEST(BaseProfile, FullDestinationDropsFirstOnAppendAndLastOnInsert)
{
    auto m = profileModel();
    BaseProfileEditor e(*m);
    e.chooseMode(ModeOutputOrder);
    for (int r = 0; r < e.source().size(); ++r)
        e.doubleClickSource(r);
    ASSERT_EQ(e.dest().size(), e.source().size());
    // The destination is full at 23 rows, so this append pushes out row 0: source rows 1 to 22 and
    // then 5 remain. The insertion further down pushes out the other end, so the 5 just added goes
    // and source row 22 is last again.
    e.doubleClickSource(5);
    EXPECT_EQ(e.dest().size(), 23);
    EXPECT_EQ(e.dest().rows.front(), e.source().rows[1]);
    EXPECT_EQ(e.dest().rows.back(), e.source().rows[5]);

    e.clickSource(9);
    EXPECT_TRUE(e.insertEnabled());
    e.pressInsert();
    e.clickDest(2);
    EXPECT_FALSE(e.insertRequested());
    EXPECT_FALSE(e.removeEnabled());
    EXPECT_EQ(e.dest().size(), 23);
    EXPECT_EQ(e.dest().rows[2], e.source().rows[9]);
    EXPECT_EQ(e.dest().rows.back(), e.source().rows[22]);
}

// Sorting ignores case: choir comes before Great, where a comparison by bytes would put it last.
// The names are stored although the mode is changed before OK.
TEST(BaseProfile, NamesAreKeptSortedAndStoredSorted)
{
    auto m = profileModel();
    m->basetastname[0] = "Swell";
    m->basetastname[1] = "Great";
    BaseProfileEditor e(*m);
    e.chooseMode(ModeKeyboardNames);
    EXPECT_EQ(e.dest().rows, (Rows{"Great", "Swell"}));
    EXPECT_TRUE(e.enterName("Pedal"));
    EXPECT_TRUE(e.enterName("choir"));
    EXPECT_FALSE(e.enterName(""));
    EXPECT_EQ(e.dest().rows, (Rows{"choir", "Great", "Pedal", "Swell"}));
    e.chooseMode(ModeInputOrder);
    e.accept();
    EXPECT_EQ(m->modcfg, kFlagTrue);
    EXPECT_EQ(m->basetastname[0], "choir");
    EXPECT_EQ(m->basetastname[3], "Swell");
    EXPECT_EQ(m->basetastname[4], "");
}

// The vocabulary is sorted as a reader of the program's language reads it.
TEST(BaseProfile, NamesSortInTheProgramsLanguage)
{
    auto m = profileModel();
    m->cfgset[4] = "2";
    m->basetastname[0] = "Positif";
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // escape. By byte value \xe9 lies above o, so a plain comparison would put the name entered
    // below after Positif.
    m->basetastname[1] = "R\xe9" "cit";
    BaseProfileEditor e(*m);
    e.chooseMode(ModeKeyboardNames);
    EXPECT_TRUE(e.enterName("P\xe9" "dale"));
    EXPECT_EQ(e.dest().rows, (Rows{"P\xe9" "dale", "Positif", "R\xe9" "cit"}));
}

// From the keyboard: walking the new order while an insertion waits only
// marks the row; Return or Space places the kind there. Without a waiting
// insertion the walk chooses rows, and Return removes as the double-click.
TEST(BaseProfile, KeyboardWalkInsertsOnlyWhenConfirmed)
{
    auto m = profileModel();
    BaseProfileEditor e(*m);
    for (int kind : {1, 2, 3})
        e.doubleClickSource(rowOf(e.source(), inputKind(kind)));
    e.clickSource(rowOf(e.source(), inputKind(9)));
    e.pressInsert();
    // pointDest only moves the mark; a clickDest at this point would place the waiting kind at
    // once.
    e.pointDest(0);
    e.pointDest(1);
    EXPECT_EQ(e.dest().rows, (Rows{inputKind(1), inputKind(2), inputKind(3)}));
    EXPECT_EQ(e.dest().selected, 1);
    EXPECT_TRUE(e.insertRequested());
    e.activateDest(1);
    EXPECT_EQ(e.dest().rows, (Rows{inputKind(1), inputKind(9), inputKind(2), inputKind(3)}));
    EXPECT_FALSE(e.insertRequested());

    e.pointDest(3);
    EXPECT_TRUE(e.removeEnabled());
    e.activateDest(3);
    EXPECT_EQ(e.dest().rows, (Rows{inputKind(1), inputKind(9), inputKind(2)}));
}

TEST(BaseProfile, EntryBoxClosesWhenTheVocabularyIsFull)
{
    auto m = profileModel();
    // These 511 names leave one place of 512. Once that is taken, the entry box closes and
    // enterName returns false; removing a name opens it again.
    for (int i = 0; i < 511; ++i)
        m->basegrpname[i] = "g" + std::to_string(i);
    BaseProfileEditor e(*m);
    e.chooseMode(ModeGroupNames);
    EXPECT_TRUE(e.entryEnabled());
    EXPECT_TRUE(e.enterName("last"));
    EXPECT_FALSE(e.entryEnabled());
    EXPECT_FALSE(e.enterName("one more"));
    EXPECT_EQ(e.dest().size(), 512);
    e.doubleClickDest(0);
    EXPECT_TRUE(e.entryEnabled());
    EXPECT_EQ(e.dest().size(), 511);
}

// The user empties a vocabulary on purpose; OK must store it empty.
TEST(BaseProfile, EmptiedVocabularyIsStoredEmpty)
{
    // Both ways to an empty list have to end alike at OK: no old name remains in the model, and
    // the flag is raised. For an order list, by contrast, empty means no new order.
    for (bool byClearAll : {true, false}) {
        auto m = profileModel();
        m->baseregname[0] = "Bourdon";
        m->baseregname[1] = "Flute";
        BaseProfileEditor e(*m);
        e.chooseMode(ModeStopNames);
        RecordingPlatform p;
        if (byClearAll) {
            e.clearAll(p);
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].text, "Drop the changes?");
            EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
            EXPECT_EQ(p.messages[0].buttons, MsgButtons::OkCancel);
        } else {
            while (e.dest().size() > 0) {
                e.clickDest(0);
                e.remove();
            }
        }
        e.accept();
        EXPECT_EQ(m->baseregname[0], "") << byClearAll;
        EXPECT_EQ(m->baseregname[1], "") << byClearAll;
        EXPECT_EQ(m->modcfg, kFlagTrue);
    }
}

TEST(BaseProfile, ClearAllCancelledKeepsTheList)
{
    auto m = profileModel();
    BaseProfileEditor e(*m);
    e.doubleClickSource(0);
    RecordingPlatform p;
    p.defaultReply = MsgResult::Cancel;
    e.clearAll(p);
    EXPECT_EQ(e.dest().size(), 1);
}

TEST(BaseProfile, ClearedOrderListIsNoNewOrder)
{
    auto m = profileModel();
    auto before = m->baseusclist;
    BaseProfileEditor e(*m);
    e.chooseMode(ModeOutputOrder);
    e.doubleClickSource(4);
    RecordingPlatform p;
    e.clearAll(p);
    e.accept();
    EXPECT_EQ(m->baseusclist, before);
    EXPECT_EQ(m->modcfg, 0);
}

TEST(BaseProfile, CloseAsksOnlyWhenSomethingChanged)
{
    auto m = profileModel();
    {
        BaseProfileEditor e(*m);
        RecordingPlatform p;
        // The flag is raised by hand to show that mayClose takes it back to 0 even when there is
        // nothing to ask.
        m->escflag = kFlagTrue;
        EXPECT_TRUE(e.mayClose(p));
        EXPECT_TRUE(p.messages.empty());
        EXPECT_EQ(m->escflag, 0);
    }
    BaseProfileEditor e(*m);
    e.chooseMode(ModeStopNames);
    e.enterName("Quintaton");
    RecordingPlatform p;
    // The replies are used in order: Cancel keeps the editor open with its edit, then Ok lets it
    // close. Closing stores nothing, so the model never receives the new name.
    p.replies = {MsgResult::Cancel, MsgResult::Ok};
    EXPECT_FALSE(e.mayClose(p));
    EXPECT_EQ(e.dest().rows, (Rows{"Quintaton"}));
    EXPECT_TRUE(e.mayClose(p));
    EXPECT_EQ(p.messages.size(), 2u);
    EXPECT_EQ(m->baseregname[0], "");
    EXPECT_EQ(m->modcfg, 0);
}

TEST(BaseProfile, ReloadTakesImportedVocabularies)
{
    auto m = profileModel();
    BaseProfileEditor e(*m);
    e.chooseMode(ModeKeyboardNames);
    m->basetastname[0] = "Imported";
    e.reloadVocabularies();
    EXPECT_EQ(e.dest().rows, (Rows{"Imported"}));
}

// ===================== project profile ==================================

namespace {

// The counts decide how many name slots the editor shows, and a count of 0 closes the matching
// name mode. Only the first organ body gets its groups here; a test of another body has to set
// that count itself.
std::unique_ptr<Model> projectModel(int stops = 4, int keyboards = 3, int groups = 2)
{
    auto m = profileModel();
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    m->grptab[0][grp::Count] = static_cast<Cell>(groups);
    m->baseregname[0] = "Bourdon 8";
    m->baseregname[1] = "Flute 4";
    m->basetastname[0] = "Great";
    m->basegrpname[0] = "Bass";
    return m;
}

// The blanks inside and around these texts belong to them: behind the slot prefix "r2   " the
// second one reads "r2    Ped  8  I   ", with four blanks before Ped.
const Rows kCouplers = {" II  8  I    ", " Ped  8  I   "};

} // namespace

TEST(ProjectProfile, OptionsFollowTheProject)
{
    auto m = projectModel(0, 0, 0);
    ProjectProfileEditor e(*m, kCouplers);
    EXPECT_EQ(e.mode(), ModeInputOrder);
    EXPECT_EQ(inCodePage(e.title()), " Tavon - Marlune V2.2 - Project profile  -  ORGAN.PRF");
    for (int mode : {ModeStopNames, ModeKeyboardNames, ModeGroupNames, ModeUnused})
        EXPECT_FALSE(e.optionEnabled(mode)) << mode;
    EXPECT_TRUE(e.optionEnabled(ModeOutputOrder));
}

TEST(ProjectProfile, FurtherOrganBodyShowsOnlyItsGroupNames)
{
    for (int bodies : {1, 3}) {
        auto m = projectModel();
        // With corgsel at 1 the editor works on grptab[1] and grpname[1] even when ncorg is 1;
        // here ncorg only decides whether the title names the organ body.
        m->ncorg = bodies;
        m->corgsel = 1;
        m->grptab[1][grp::Count] = 3;
        m->grpname[1][0] = "g1   Treble";
        ProjectProfileEditor e(*m, kCouplers);
        EXPECT_EQ(e.mode(), ModeGroupNames);
        EXPECT_EQ(e.slotcount(), 3);
        EXPECT_EQ(e.dest().rows[0], "g1   Treble");
        for (int mode = ModeInputOrder; mode <= ModeKeyboardNames; ++mode)
            EXPECT_FALSE(e.optionEnabled(mode));
        EXPECT_EQ(inCodePage(e.title()), bodies > 1 ? " Tavon - Marlune V2.2 - Project profile - Organ body 2 - ORGAN.PRF"
                                        : " Tavon - Marlune V2.2 - Project profile -  ORGAN.PRF");
        e.doubleClickSource(0);
        RecordingPlatform p;
        ASSERT_TRUE(e.accept(p));
        // Slot 1 already holds Treble, so the double-click fills the next empty slot. The same
        // slot of the first organ body has its bare prefix and must not receive the name.
        EXPECT_EQ(m->grpname[1][1], "g2   Bass");
        EXPECT_EQ(m->grpname[0][1], "g2   ");
        EXPECT_EQ(m->modprf, kFlagTrue);
    }
}

TEST(ProjectProfile, ClearedInputOrderBecomesTheBaseOrder)
{
    auto m = projectModel();
    m->ingrlist.fill("");
    m->ingrlist[0] = inputKind(5);
    m->ingrlist[1] = "Reserve 3";
    ProjectProfileEditor e(*m, kCouplers);
    RecordingPlatform p;
    e.clearAll(p);
    EXPECT_TRUE(e.dest().rows.empty());
    ASSERT_TRUE(e.accept(p));
    // In the project profile an emptied order is replaced by all 23 kinds of the base order, and
    // the old reserve is gone. The base profile keeps its stored order in the same situation.
    Rows expected(m->baseingrlist.begin(), m->baseingrlist.begin() + 23);
    EXPECT_EQ(orderRows(m->ingrlist), expected);
    EXPECT_EQ(m->modprf, kFlagTrue);
}

TEST(ProjectProfile, ReserveItemsNextToEachOtherJoin)
{
    auto m = projectModel();
    ProjectProfileEditor e(*m, kCouplers);
    const int r5 = rowOf(e.source(), "Reserve 5");
    const int r10 = rowOf(e.source(), "Reserve 10");
    e.clickSource(r5);
    e.pressInsert();
    e.clickDest(0);
    e.clickSource(r10);
    e.pressInsert();
    e.clickDest(1);
    e.clickSource(r10);
    e.pressInsert();
    e.clickDest(3);
    // Each insertion goes in before the clicked row, giving Reserve 5, Reserve 10, kind 1, Reserve
    // 10, kind 2. OK adds up neighbouring reserves: 5 + 10 becomes Reserve 15, while the last one
    // has kind 1 in between and stays at 10. The rows on display are not joined before that.
    EXPECT_EQ(e.dest().rows[0], "Reserve 5");
    EXPECT_EQ(e.dest().rows[1], "Reserve 10");
    EXPECT_EQ(e.dest().rows[3], "Reserve 10");
    RecordingPlatform p;
    ASSERT_TRUE(e.accept(p));
    EXPECT_EQ(m->ingrlist[0], "Reserve 15");
    EXPECT_EQ(m->ingrlist[1], inputKind(1));
    EXPECT_EQ(m->ingrlist[2], "Reserve 10");
    EXPECT_EQ(m->ingrlist[3], inputKind(2));
}

TEST(ProjectProfile, RemovedKindReturnsAtTheEnd)
{
    auto m = projectModel();
    ProjectProfileEditor e(*m, kCouplers);
    e.clickDest(0);
    EXPECT_TRUE(e.removeEnabled());
    // Removing a kind cannot lose it: OK puts missing kinds at the end, so kind 1 goes from row 0
    // to index 22.
    e.remove();
    EXPECT_EQ(e.dest().rows[0], inputKind(2));
    RecordingPlatform p;
    ASSERT_TRUE(e.accept(p));
    EXPECT_EQ(m->ingrlist[0], inputKind(2));
    EXPECT_EQ(m->ingrlist[22], inputKind(1));
}

TEST(ProjectProfile, OutputOrderIsShownInSections)
{
    auto m = projectModel();
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeOutputOrder);
    // Console kinds, "-", then the four organ kinds in base order.
    const int sep = rowOf(e.dest(), "-");
    EXPECT_EQ(sep, 19);
    EXPECT_EQ(e.dest().rows[sep + 1], outputKind(1));

    // A reserve placed after an organ kind moves into the organ section.
    e.clickSource(rowOf(e.source(), "Reserve 5"));
    e.pressInsert();
    e.clickDest(sep + 2);
    EXPECT_EQ(e.dest().rows[sep + 2], "Reserve 5");
    // One appended at the end of the console section shows after the "-".
    e.clickSource(rowOf(e.source(), "Reserve 2"));
    e.pressInsert();
    e.clickDest(sep);
    EXPECT_EQ(e.dest().rows[sep], "-");
    EXPECT_EQ(e.dest().rows[sep + 1], "Reserve 2");
    RecordingPlatform p;
    ASSERT_TRUE(e.accept(p));
    // The "-" exists on display only, so rows below it are stored one place higher up: Reserve 2
    // in row 20 goes to 19, and Reserve 5, now in row 22, to 21. Nineteen console kinds, two
    // reserves and four organ kinds fill 0 to 24, which leaves 25 empty.
    EXPECT_EQ(m->usclist[19], "Reserve 2");
    EXPECT_EQ(m->usclist[20], outputKind(1));
    EXPECT_EQ(m->usclist[21], "Reserve 5");
    EXPECT_EQ(m->usclist[22], outputKind(2));
    EXPECT_EQ(m->usclist[25], "");
}

TEST(ProjectProfile, FullOutputOrderKeepsItsLastRow)
{
    auto m = projectModel();
    m->usclist.fill("");
    int k = 0;
    // The 23 pairs of kind and reserve make 46 rows, and two more reserves bring 48. On display
    // the "-" adds a 49th, which must not cost the last reserve when the rows are taken back into
    // uscwork.
    for (int i = 0; i < 23; ++i) {
        m->usclist[k++] = m->baseusclist[i];
        m->usclist[k++] = "Reserve 1";
    }
    m->usclist[k++] = "Reserve 7";
    m->usclist[k++] = "Reserve 8";
    ASSERT_EQ(k, 48);
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeOutputOrder);
    EXPECT_EQ(e.dest().size(), 49);
    e.doubleClickSource(0); // no room: nothing appended
    EXPECT_EQ(e.dest().size(), 49);
    e.chooseMode(ModeInputOrder);
    EXPECT_EQ(orderRows(e.uscwork).size(), 48u);
    EXPECT_NE(std::find(e.uscwork.begin(), e.uscwork.end(), "Reserve 8"), e.uscwork.end());
}

TEST(ProjectProfile, OrderWithoutRoomForEveryKindIsRefused)
{
    auto m = projectModel();
    m->ingrlist.fill("");
    // 48 rows: 22 kinds each followed by a reserve row, then four rows of
    // kinds the language no longer knows; kind 24 is missing.
    int k = 0;
    for (int i = 0; i < 22; ++i) {
        m->ingrlist[k++] = m->baseingrlist[i];
        m->ingrlist[k++] = "Reserve 1";
    }
    for (const char *old : {"old a", "old b", "old c", "old d"})
        m->ingrlist[k++] = old;
    auto before = m->ingrlist;
    ProjectProfileEditor e(*m, kCouplers);
    // Removing the last row leaves 47 and the appended reserve makes 48 again, so the list is
    // changed but still full. OK would have to add kind 24 as a 49th row; it refuses with a
    // warning and leaves the model as it was.
    e.clickDest(47);
    e.remove();
    e.doubleClickSource(rowOf(e.source(), "Reserve 2"));
    RecordingPlatform p;
    EXPECT_FALSE(e.accept(p));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].text.find("Input order"), std::string::npos);
    EXPECT_NE(p.messages[0].text.find(inputKind(24)), std::string::npos);
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(m->ingrlist, before);
    EXPECT_EQ(m->modprf, 0);

    // Making room lets OK through.
    e.clickDest(46);
    // Row 46 is "old c". Without it the reserve moves up to 46 and kind 24 takes the freed place
    // at 47.
    e.remove();
    ASSERT_TRUE(e.accept(p));
    EXPECT_EQ(m->ingrlist[47], inputKind(24));
}

TEST(ProjectProfile, StopSlotsTakeNamesAndCouplers)
{
    auto m = projectModel(3);
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeStopNames);
    EXPECT_TRUE(e.couplersShown());
    EXPECT_EQ(e.couplers().rows, kCouplers);
    EXPECT_EQ(e.dest().rows, (Rows{"r1   ", "r2   ", "r3   "}));
    e.doubleClickSource(0);
    e.doubleClickCoupler(1);
    e.doubleClickSource(1);
    // A double-click fills the first empty slot, whether the name comes from the vocabulary or the
    // couplers, so the three land in the order chosen. The prefixes r1 to r3 belong to the slots;
    // only the names behind them move.
    EXPECT_EQ(e.dest().rows, (Rows{"r1   Bourdon 8", "r2    Ped  8  I   ", "r3   Flute 4"}));
    e.doubleClickCoupler(0); // every slot named: nothing happens
    EXPECT_EQ(e.dest().rows[2], "r3   Flute 4");

    // Inserting a coupler into the full list drops the last name.
    e.clickCoupler(0);
    EXPECT_TRUE(e.couplerSource());
    e.pressInsert();
    e.clickDest(0);
    EXPECT_FALSE(e.couplerSource());
    EXPECT_EQ(e.dest().rows, (Rows{"r1    II  8  I    ", "r2   Bourdon 8", "r3    Ped  8  I   "}));

    // Removing slot 1 moves the names up and empties the last slot.
    e.clickDest(0);
    e.remove();
    EXPECT_EQ(e.dest().rows, (Rows{"r1   Bourdon 8", "r2    Ped  8  I   ", "r3   "}));

    RecordingPlatform p;
    e.clearAll(p);
    EXPECT_EQ(e.dest().rows, (Rows{"r1   ", "r2   ", "r3   "}));
}

// From the keyboard: walking the name slots while an insertion waits only
// marks the slot; confirming places the chosen name there.
TEST(ProjectProfile, KeyboardWalkInsertsOnlyWhenConfirmed)
{
    auto m = profileModel();
    m->regtab[reg::Count] = 3;
    m->baseregname[0] = "Bourdon 8";
    m->baseregname[1] = "Flute 4";
    ProjectProfileEditor e(*m, {});
    e.chooseMode(ModeStopNames);
    const Rows empty = e.dest().rows;
    e.clickSource(1);
    e.pressInsert();
    e.pointDest(0);
    e.pointDest(2);
    EXPECT_EQ(e.dest().rows, empty);
    EXPECT_EQ(e.dest().selected, 2);
    // While an insertion waits, the mark tells where the name would go and does not choose the
    // slot for removal. After the name is placed, pointing at the same slot does.
    EXPECT_FALSE(e.removeEnabled());
    e.activateDest(2);
    EXPECT_EQ(e.dest().rows[2], "r3   Flute 4");
    EXPECT_EQ(e.dest().rows[0], empty[0]);
    EXPECT_FALSE(e.insertRequested());
    e.pointDest(2);
    EXPECT_TRUE(e.removeEnabled());
    EXPECT_EQ(e.dest().rows[2], "r3   Flute 4");
}

TEST(ProjectProfile, OkRebuildsStopNamesBeyondTheCount)
{
    auto m = projectModel(2);
    // Slot 5 lies beyond the two stops of this project, so its name is not on display. OK still
    // rewrites it to the bare prefix.
    m->regname[4] = "r5   Stale";
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeStopNames);
    e.doubleClickSource(1);
    RecordingPlatform p;
    ASSERT_TRUE(e.accept(p));
    EXPECT_EQ(m->regname[0], "r1   Flute 4");
    EXPECT_EQ(m->regname[4], "r5   ");
    EXPECT_EQ(m->modprf, kFlagTrue);
}

// Choosing the mode tidies the vocabulary at once: leading blanks go, and an entry of blanks alone
// is offered as "-". The model's own list changes with it, without any OK, as the last check
// shows.
TEST(ProjectProfile, StopVocabularyIsOfferedWithoutLeadingBlanks)
{
    auto m = projectModel();
    m->baseregname[2] = "  Gamba";
    m->baseregname[3] = "   ";
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeStopNames);
    EXPECT_EQ(e.source().rows[2], "Gamba");
    EXPECT_EQ(e.source().rows[3], "-");
    EXPECT_EQ(m->baseregname[2], "Gamba");
}

// Looking through the name modes must not count as a change. A flag raised earlier has to survive
// too, so OK without an edit neither sets nor clears it.
TEST(ProjectProfile, OkWithoutChangeLeavesTheFlag)
{
    for (int flag : {0, kFlagTrue}) {
        auto m = projectModel();
        m->modprf = flag;
        ProjectProfileEditor e(*m, kCouplers);
        for (int mode : {ModeStopNames, ModeKeyboardNames, ModeGroupNames})
            e.chooseMode(mode);
        RecordingPlatform p;
        ASSERT_TRUE(e.accept(p));
        EXPECT_EQ(m->modprf, flag);
    }
}

TEST(ProjectProfile, EditsOfSeveralModesAreCommittedTogether)
{
    auto m = projectModel();
    ProjectProfileEditor e(*m, kCouplers);
    e.chooseMode(ModeKeyboardNames);
    e.doubleClickSource(0);
    e.chooseMode(ModeGroupNames);
    e.doubleClickSource(0);
    e.chooseMode(ModeGroupNames); // showing the mode again keeps its edits
    EXPECT_EQ(e.dest().rows[0], "g1   Bass");
    RecordingPlatform p;
    ASSERT_TRUE(e.accept(p));
    EXPECT_EQ(m->tastname[0], "t1   Great");
    EXPECT_EQ(m->grpname[0][0], "g1   Bass");
}

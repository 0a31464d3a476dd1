/*
 * Checks the order lists of inputs and outputs: how an entry's text is recognised as a kind or a
 * reserve, how the output order is split into a console and an organ part, how rows are named, and
 * how dragging a row rewrites the order. modelWith fills ingrlist and usclist; usclistcons and
 * usclistcorg are derived from usclist by splitOutputOrder or refreshlists. The tests therefore
 * split before they read or move output rows, and split again once moveKind has changed usclist.
 * Results are compared through used, which closes gaps, or by index where the position matters.
 */
#include "model/orderlists.h"
#include "model/cells.h"
#include "setup/core/addresslists.h"

#include "model/addresses.h"
#include "support/installations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

// listRows appends this filler, with its leading blank, to the name of a row that holds an entry;
// an empty row's name stays empty.
const std::string kDots = " ........................................";

// Writes the entries from index 0 on without a bounds check, so neither vector may be longer than
// the 49 elements of its list. The output parts are not split here.
std::unique_ptr<Model> modelWith(const std::vector<std::string> &inputs, const std::vector<std::string> &outputs)
{
    auto m = std::make_unique<Model>();
    loadKindTexts(*m);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        m->ingrlist[i] = inputs[i];
    for (std::size_t i = 0; i < outputs.size(); ++i)
        m->usclist[i] = outputs[i];
    // With ControlKind 1 the row of out 09 shows its kind text; tests that want the stops label
    // set it to 0.
    m->regtab[reg::ControlKind] = 1;
    return m;
}

// Skips empty elements, so two lists that differ just by a gap compare equal; where a position
// matters, the tests index the array directly.
std::vector<std::string> used(const std::array<std::string, 49> &list)
{
    std::vector<std::string> v;
    for (int i = 0; i < kOrderEntries; ++i)
        if (!list[i].empty())
            v.push_back(list[i]);
    return v;
}

// Kinds count from 1 and rows from 0, so element k - 1 holds kind k.
std::vector<std::string> firstInputs(int n)
{
    std::vector<std::string> v;
    for (int k = 1; k <= n; ++k)
        v.push_back(inputKind(k));
    return v;
}

// An entry has to match a kind's text exactly, so "in 5" is no match for "in 05" and gives kind 0.
// Reserves give kind 14 whatever their number. The number after the blank is read as a whole
// number: "Reserve 2.5" reserves 2, while "Reserve" and "Reserve-3" reserve 0.
TEST(OrderEntries, KindsAndReservesAreRecognisedByTheirTexts)
{
    auto m = modelWith({}, {});
    const KindTexts in = inputKindTexts(*m);
    struct Case {
        std::string entry;
        int kind, reserve;
    };
    for (const Case &c : std::vector<Case>{{"in 05", 5, 0},
                                           {"Reserve 7", 14, 7},
                                           {"Reserve", 14, 0},
                                           {"Reserve-3", 14, 0},
                                           {"Reserve 2.5", 14, 2},
                                           {"in 5", 0, 0},
                                           {"", 0, 0},
                                           {"out 05", 0, 0}}) {
        const OrderEntry e = classifyEntry(in, c.entry);
        EXPECT_EQ(e.kind, c.kind) << c.entry;
        EXPECT_EQ(e.reserve, c.reserve) << c.entry;
    }
    // Outside the service mode the memory-selector kinds read "-".
    m->cfgset[6] = "KTRBX";
    EXPECT_EQ(inputKindTexts(*m).text[17], "-");
    EXPECT_EQ(outputKindTexts(*m).text[19], "-");
    // With its text replaced by "-", kind 19 can no longer be found through "out 19".
    EXPECT_EQ(classifyEntry(outputKindTexts(*m), "out 19").kind, 0);
}

// Only the two memory-selector keys are hidden, and only outside the
// service mode; the language table and the kind lists ask the same rule.
TEST(OrderEntries, OnlyTheMemorySelectorKindsHideOutsideTheServiceMode)
{
    struct Case {
        const char *key;
        bool hiddenWithoutCode;
    };
    // The key is compared whole and with its case: prefix and number must belong together, so
    // INPOR19 and OUTOR17 stay visible, as do a lower-case key and one with a trailing blank.
    for (const Case &c : std::vector<Case>{{"INPOR17", true},
                                           {"OUTOR19", true},
                                           {"INPOR19", false},
                                           {"OUTOR17", false},
                                           {"INPOR16", false},
                                           {"inpor17", false},
                                           {"INPOR17 ", false}}) {
        Model m;
        m.cfgset[6] = m.serviceCode;
        EXPECT_FALSE(hidesKindKey(m, c.key)) << c.key;
        m.cfgset[6] = "0";
        EXPECT_EQ(hidesKindKey(m, c.key), c.hiddenWithoutCode) << c.key;
    }
}

// A reserve goes to the part of the kind that follows it. Reserves 2 and 3 stand before the organ
// kinds 1 and 2 and join the organ part; reserves 1 and 4 stand before the console kinds 3 and 5.
// Reserve 6 ends the order with no kind behind it and falls to the console part.
TEST(OutputSplit, ReservesJoinTheOrganPartOnlyBeforeAnOrganKind)
{
    auto m = modelWith({}, {reserveEntry(1), outputKind(3), reserveEntry(2), outputKind(1), outputKind(4), reserveEntry(3),
                            outputKind(2), outputKind(12), reserveEntry(4), outputKind(5), outputKind(15), reserveEntry(6)});
    splitOutputOrder(*m);
    EXPECT_EQ(used(m->usclistcons),
              (std::vector<std::string>{reserveEntry(1), outputKind(3), outputKind(4), reserveEntry(4), outputKind(5),
                                        reserveEntry(6)}));
    EXPECT_EQ(used(m->usclistcorg), (std::vector<std::string>{reserveEntry(2), outputKind(1), reserveEntry(3),
                                                               outputKind(2), outputKind(12), outputKind(15)}));
}

TEST(OutputSplit, ThePartsAreClearedBeforeTheyAreRefilled)
{
    // This order fills one element in each part, so old text left behind that element would show
    // in the comparison.
    auto m = modelWith({}, {outputKind(3), outputKind(1)});
    for (auto &e : m->usclistcons)
        e = "stale";
    for (auto &e : m->usclistcorg)
        e = "stale";
    splitOutputOrder(*m);
    EXPECT_EQ(used(m->usclistcons), (std::vector<std::string>{outputKind(3)}));
    EXPECT_EQ(used(m->usclistcorg), (std::vector<std::string>{outputKind(1)}));
    EXPECT_TRUE(m->usclistcons[48].empty());
}

TEST(OutputSplit, TheOrganPartHoldsEveryOrganEntryOfAHandEditedOrder)
{
    // Apart from the leading kind 3 everything belongs to the organ part: five reserves and five
    // kinds. Kind 1 occurs twice and is not merged; its second entry stands at index 9.
    auto m = modelWith({}, {outputKind(3), reserveEntry(1), outputKind(1), reserveEntry(2), outputKind(2), reserveEntry(3),
                            outputKind(12), reserveEntry(4), outputKind(15), reserveEntry(5), outputKind(1)});
    const AddressRanges r = refreshlists(*m, ListRefresh::Recompute);
    ASSERT_EQ(used(m->usclistcorg).size(), 10u);
    EXPECT_EQ(m->usclistcorg[9], outputKind(1));
    // Entries past the shown rows still take their addresses.
    EXPECT_TRUE(r.organOutputs[8].given); // reserve 5, after reserves 1 to 4
    // Reserve n takes n addresses and counting starts at 0: reserves 1 to 4 use 0 to 9, so the
    // fifth begins at 10. The kinds between them take none in this model.
    EXPECT_EQ(r.organOutputs[8].first, 1 + 2 + 3 + 4);
}

TEST(ListRows, NamesCarryMarkersLabelsAndDots)
{
    auto m = modelWith({inputKind(2), inputKind(1), reserveEntry(4)},
                       {outputKind(9), outputKind(1), reserveEntry(5), outputKind(2), outputKind(15)});
    m->tasttab[tast::Count] = 2;
    // With both words unset keyboard 1 is not proportional, which lets in 01 carry its marker.
    m->tasttab[tastrecBase(1) + tastrec::PropDown] = kUnset;
    m->tasttab[tastrecBase(1) + tastrec::PropUp] = kUnset;
    splitOutputOrder(*m);
    RowRanges ranges{};
    // Ranges are matched by row, not by kind: index 1 is the second row, here in 01. Row 0 has no
    // given range, so its addresses stay blank.
    ranges[1] = {true, 1024, 1100};

    const auto in = listRows(*m, OrderList::Inputs, ranges);
    ASSERT_EQ(in.size(), 22u);
    EXPECT_EQ(in[0].name, " in 02" + kDots);
    EXPECT_EQ(in[0].first, "");
    EXPECT_EQ(in[1].name, "> in 01" + kDots);
    EXPECT_EQ(in[1].first, "1024");
    EXPECT_EQ(in[1].last, "1100");
    EXPECT_EQ(in[2].name, " Reserve 4" + kDots);
    EXPECT_EQ(in[3].name, "");

    const auto organ = listRows(*m, OrderList::OrganOutputs, {});
    ASSERT_EQ(organ.size(), 6u);
    EXPECT_EQ(organ[0].name, "> out 01" + kDots);
    EXPECT_EQ(organ[1].name, " Reserve 5" + kDots);
    EXPECT_EQ(organ[2].name, " out 02" + kDots);
    EXPECT_EQ(organ[3].name, "> out 15" + kDots);

    // Tilting tablets keep the kind text; push buttons show the stops label.
    EXPECT_EQ(listRows(*m, OrderList::ConsoleOutputs, {})[0].name, " out 09" + kDots);
    m->regtab[reg::ControlKind] = 0;
    EXPECT_EQ(listRows(*m, OrderList::ConsoleOutputs, {})[0].name, " Combination stops" + kDots);

    // Proportional keyboards: no marker, no detail view.
    m->tasttab[tastrecBase(1) + tastrec::PropDown] = 30;
    m->tasttab[tastrecBase(1) + tastrec::PropUp] = 99;
    EXPECT_EQ(listRows(*m, OrderList::Inputs, {})[1].name, " in 01" + kDots);
    // -1 means that the row opens no view. A PropUp of 99 still counts as proportional and 100
    // does not, so the view comes back at 100.
    EXPECT_EQ(detailView(*m, OrderList::Inputs, 1), -1);
    m->tasttab[tastrecBase(1) + tastrec::PropUp] = 100;
    EXPECT_EQ(detailView(*m, OrderList::Inputs, 1), 0);
}

TEST(ListRows, DetailViewsOpenFromTheirRowsOnly)
{
    auto m = modelWith({inputKind(1)}, {outputKind(3), outputKind(1), reserveEntry(5), outputKind(2), outputKind(15)});
    m->tasttab[tast::Count] = 1;
    m->tasttab[tastrecBase(1) + tastrec::PropDown] = kUnset;
    splitOutputOrder(*m);
    // The result tells which view opens: 0 for in 01, 1 for out 01, 2 for out 15. The reserve, the
    // empty input row, the console row and a row past the six organ rows give -1.
    EXPECT_EQ(detailView(*m, OrderList::Inputs, 0), 0);
    EXPECT_EQ(detailView(*m, OrderList::Inputs, 1), -1);
    EXPECT_EQ(detailView(*m, OrderList::ConsoleOutputs, 0), -1);
    EXPECT_EQ(detailView(*m, OrderList::OrganOutputs, 0), 1);
    EXPECT_EQ(detailView(*m, OrderList::OrganOutputs, 1), -1);
    EXPECT_EQ(detailView(*m, OrderList::OrganOutputs, 3), 2);
    EXPECT_EQ(detailView(*m, OrderList::OrganOutputs, 6), -1);
    m->tasttab[tast::Count] = 0;
    // Without keyboards in 01 has no detail view, although its row is still there.
    EXPECT_EQ(detailView(*m, OrderList::Inputs, 0), -1);
}

// Both row numbers refer to the list before the move. Taking out a row above the target shifts the
// target up by one, so a drag from 1 to 3 inserts at index 2 and gives 1, 3, 2, 4, 5; a drag from
// 3 to 1 inserts at index 1 directly.
TEST(MoveKind, RowsLandBeforeTheRowTheyAreDroppedOn)
{
    const auto five = firstInputs(5);
    struct Case {
        const char *name;
        int from, to;
        std::vector<int> kinds;
    };
    for (const Case &c : std::vector<Case>{
             {"fourth onto second", 3, 1, {1, 4, 2, 3, 5}},
             {"second onto fourth", 1, 3, {1, 3, 2, 4, 5}},
             {"to the top", 4, 0, {5, 1, 2, 3, 4}},
             {"top onto an empty row", 0, 12, {2, 3, 4, 5, 1}},
             {"onto the row below", 1, 2, {1, 2, 3, 4, 5}},
         }) {
        SCOPED_TRACE(c.name);
        auto m = modelWith(five, {});
        ASSERT_TRUE(moveKind(*m, OrderList::Inputs, c.from, c.to));
        std::vector<std::string> want;
        for (int k : c.kinds)
            want.push_back(inputKind(k));
        EXPECT_EQ(used(m->ingrlist), want);
        // The flag is raised even for the drop onto the row below, which counts as a move though
        // the order comes out the same.
        EXPECT_EQ(m->modprf, kFlagTrue);
    }
}

TEST(MoveKind, DropsThatMoveNothingChangeNothing)
{
    auto m = modelWith({inputKind(1), "-", inputKind(2)}, {});
    m->cfgset[6] = "0";
    const auto before = m->ingrlist;
    // In turn: a row onto itself, the "-" row, an empty row, a source before the list, a target
    // past the 22 rows and one before them. One model serves for the whole loop because a refused
    // move leaves the list and modprf alone.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 0}, {-1, 0}, {0, 22}, {0, -1}}) {
        EXPECT_FALSE(moveKind(*m, OrderList::Inputs, from, to)) << from << "->" << to;
        EXPECT_EQ(m->ingrlist, before);
        EXPECT_EQ(m->modprf, 0);
    }
    EXPECT_FALSE(moveKind(*m, OrderList::OrganOutputs, 0, 6));
}

TEST(MoveKind, EntriesBeyondTheShownRowsStayBehindThem)
{
    auto inputs = firstInputs(24);
    inputs[13] = reserveEntry(2);
    auto m = modelWith(inputs, {});
    // Rows 0 to 21 are shown, so this drags the last shown row; entries 22 and 23 keep their
    // places behind it.
    ASSERT_TRUE(moveKind(*m, OrderList::Inputs, 21, 0));
    auto want = inputs;
    want.erase(want.begin() + 21);
    want.insert(want.begin(), inputs[21]);
    EXPECT_EQ(used(m->ingrlist), want);

    // Dropped below the last shown row: it stays among the shown rows.
    auto full = modelWith(inputs, {});
    full->ingrlist[10].clear(); // a gap: rows after it are kept, not lost
    ASSERT_TRUE(moveKind(*full, OrderList::Inputs, 0, 10));
    // Row 0 leaves and rows 1 to 9 move up, so a drop before row 10 lands at index 9. The cleared
    // row 10 is closed up, which brings entry 11 to index 10 and leaves 23 of the 24 entries.
    EXPECT_EQ(full->ingrlist[9], inputs[0]);
    EXPECT_EQ(full->ingrlist[10], inputs[11]);
    EXPECT_EQ(used(full->ingrlist).size(), 23u);
}

TEST(MoveKind, ConsoleListKeepsTheOrganEntriesAndTheCombinationStopsKind)
{
    auto m = modelWith({}, {outputKind(3), reserveEntry(5), outputKind(1), outputKind(9), outputKind(2), outputKind(4)});
    m->regtab[reg::ControlKind] = 0; // the OUTOR09 row shows the stops label
    splitOutputOrder(*m);
    ASSERT_EQ(m->usclistcons[1], outputKind(9));
    ASSERT_TRUE(moveKind(*m, OrderList::ConsoleOutputs, 1, 0));
    // The shown rows of the moved list go to the front of usclist and the remaining entries follow
    // in their former order: console kinds 9, 3, 4, then reserve 5 and kinds 1 and 2.
    EXPECT_EQ(used(m->usclist), (std::vector<std::string>{outputKind(9), outputKind(3), outputKind(4), reserveEntry(5),
                                                           outputKind(1), outputKind(2)}));
}

TEST(MoveKind, OrganListWithReservesBetweenTheKinds)
{
    // Organ rows: reserve 5, OUTOR01, OUTOR02.
    auto m = modelWith({}, {outputKind(3), reserveEntry(5), outputKind(1), outputKind(2), outputKind(4)});
    splitOutputOrder(*m);
    ASSERT_EQ(used(m->usclistcorg), (std::vector<std::string>{reserveEntry(5), outputKind(1), outputKind(2)}));

    // The reserve dragged below OUTOR02 stands before a console kind: it
    // becomes the first console row.
    ASSERT_TRUE(moveKind(*m, OrderList::OrganOutputs, 0, 4));
    EXPECT_EQ(used(m->usclist), (std::vector<std::string>{outputKind(1), outputKind(2), reserveEntry(5), outputKind(3),
                                                           outputKind(4)}));
    refreshlists(*m, ListRefresh::Recompute);
    EXPECT_EQ(m->usclistcons[0], reserveEntry(5));
    EXPECT_EQ(used(m->usclistcorg), (std::vector<std::string>{outputKind(1), outputKind(2)}));

    // Reserves between organ kinds stay where they are when a kind is
    // dragged past them: OUTOR02 above the reserve-led OUTOR01.
    auto r = modelWith({}, {reserveEntry(2), outputKind(1), reserveEntry(3), outputKind(2), outputKind(12), outputKind(3)});
    splitOutputOrder(*r);
    ASSERT_TRUE(moveKind(*r, OrderList::OrganOutputs, 3, 0));
    EXPECT_EQ(used(r->usclist), (std::vector<std::string>{outputKind(2), reserveEntry(2), outputKind(1), reserveEntry(3),
                                                           outputKind(12), outputKind(3)}));
    splitOutputOrder(*r);
    // Reserve 3 now stands before kind 12, still an organ kind, so the organ part keeps its five
    // entries.
    EXPECT_EQ(used(r->usclistcorg).size(), 5u);
}

TEST(MoveKind, OrganListNeverDropsEntriesItCannotShow)
{
    const std::vector<std::string> order = {outputKind(3),      reserveEntry(1), outputKind(1),      reserveEntry(2),
                                            outputKind(2),      reserveEntry(3), outputKind(12),     reserveEntry(4),
                                            outputKind(15),     outputKind(4)};
    auto m = modelWith({}, order);
    splitOutputOrder(*m);
    ASSERT_EQ(used(m->usclistcorg).size(), 8u);
    ASSERT_TRUE(moveKind(*m, OrderList::OrganOutputs, 5, 0)); // OUTOR12 to the top
    // The two organ entries past the sixth row keep their place after the
    // console entry that stood before them.
    EXPECT_EQ(used(m->usclist), (std::vector<std::string>{outputKind(12), reserveEntry(1), outputKind(1), reserveEntry(2),
                                                           outputKind(2), reserveEntry(3), outputKind(3), reserveEntry(4),
                                                           outputKind(15), outputKind(4)}));
    splitOutputOrder(*m);
    // Reserve 3 now stands before console kind 3 and goes over to the console part. Seven organ
    // entries remain, and reserve 4 moves up from index 6 to 5, into the shown rows.
    EXPECT_EQ(m->usclistcorg[5], reserveEntry(4));
    EXPECT_EQ(m->usclistcorg[6], outputKind(15));
}

TEST(MoveKind, ARoundTripRestoresTheOrder)
{
    auto inputs = firstInputs(8);
    auto m = modelWith(inputs, {outputKind(3), outputKind(4), outputKind(5), outputKind(1), outputKind(2), outputKind(12)});
    splitOutputOrder(*m);
    const auto ingr = m->ingrlist;
    const auto usc = m->usclist;

    // Kind 7 dropped on row 1 gives 1, 7, 2, 3, 4, 5, 6, 8. The way back has to name row 7, where
    // kind 8 stands; row 6 would put it before kind 6.
    ASSERT_TRUE(moveKind(*m, OrderList::Inputs, 6, 1));
    EXPECT_NE(m->ingrlist, ingr);
    ASSERT_TRUE(moveKind(*m, OrderList::Inputs, 1, 7)); // back before the row that followed it
    EXPECT_EQ(m->ingrlist, ingr);

    ASSERT_TRUE(moveKind(*m, OrderList::ConsoleOutputs, 0, 2));
    // Rebuilds the console rows between the two moves, so that row 1 is the kind that was just
    // moved there.
    splitOutputOrder(*m);
    ASSERT_TRUE(moveKind(*m, OrderList::ConsoleOutputs, 1, 0));
    splitOutputOrder(*m);
    // The console rows came first and stay first; the organ kinds follow.
    EXPECT_EQ(m->usclist, usc);
}

} // namespace

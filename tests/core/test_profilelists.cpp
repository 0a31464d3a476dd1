/*
 * Pins down how the row lists of a profile are edited: merging an order with its base, splitting
 * output rows into sections, shifting names between labelled slots, sorting names by language and
 * offering couplers by keyboard count. A case gives the input rows and the exact result expected,
 * so order counts as much as text. Two helpers pad short lists into the fixed arrays that the
 * order functions take; the coupler test alone needs a model.
 */
#include "setup/core/profilelists.h"
#include "model/cells.h"
#include "support/profilemodel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace marlune;
using marlune::testing::orderRows;

namespace {

// Kinds that lstout places after the "-" separator; a kind absent from this list goes before it.
const Rows kOrgan = {"out 01", "out 02", "out 12", "out 15"};
const std::string kReserve = "Reserve";

std::array<std::string, 25> baseOf(const Rows &rows)
{
    std::array<std::string, 25> a{};
    for (size_t i = 0; i < rows.size(); ++i)
        a[i] = rows[i];
    return a;
}

// An order takes 48 rows although its array has 49 cells: in the full-order test, 48 rows leave no
// room for M1 or M2.
std::array<std::string, 49> orderOf(const Rows &rows)
{
    std::array<std::string, 49> a{};
    for (size_t i = 0; i < rows.size() && i < 49; ++i)
        a[i] = rows[i];
    return a;
}

} // namespace

TEST(BaseOrder, UserRowsFirstThenTheOtherKindsInFormerOrder)
{
    auto base = baseOf({"A", "B", "C", "D", "E"});
    auto copy = baseOf({"D", "", "B", "D", "A"});
    // The blank cell and the second "D" drop out, leaving D, B, A; C and E, missing from the copy,
    // follow in the order they have in base.
    normaliseBaseOrder(copy, base);
    EXPECT_EQ(copy, baseOf({"D", "B", "A", "C", "E"}));
}

TEST(OutputSections, RowsGoToTheirSections)
{
    struct Case {
        const char *what;
        Rows rows;
        Rows expected;
    };
    // A reserve row takes its section from its neighbours. After "out 01" it stays with that organ
    // kind; after "out 03" with no further console kind to come, it lands behind the separator,
    // ahead of "out 02".
    const Case cases[] = {
        {"reserve after an organ kind joins the organ section",
         {"out 03", "out 01", "Reserve 5", "out 04"},
         {"out 03", "out 04", "-", "out 01", "Reserve 5"}},
        {"reserve ending the console section is shown after the separator",
         {"out 03", "Reserve 5", "Reserve 2", "out 02"},
         {"out 03", "-", "Reserve 5", "Reserve 2", "out 02"}},
        {"no console rows: the separator comes first",
         {"out 02", "out 01"},
         {"-", "out 02", "out 01"}},
        {"an old separator is skipped and does not interrupt a run",
         {"out 12", "-", "Reserve 3", "out 05"},
         {"out 05", "-", "out 12", "Reserve 3"}},
        {"empty order", {}, {"-"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lstout(c.rows, kOrgan, kReserve), c.expected) << c.what;
}

TEST(OutputSections, KeepsAtMostFortyEightRealRows)
{
    Rows rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back("kind " + std::to_string(i));
    Rows out = lstout(rows, kOrgan, kReserve);
    EXPECT_EQ(realRowCount(out), 48);
    EXPECT_EQ(out.back(), "-");
    EXPECT_EQ(out[47], "kind 47");
}

TEST(OrderMerge, RebuildsTheOrder)
{
    const auto base = baseOf({"A", "B", "Reserve", "C"});
    struct Case {
        const char *what;
        Rows work;
        Rows expected;
    };
    // Rows fall free in two ways. In {A, A, B} the second A leaves a hole that C fills in place,
    // while joining 5 and 10 into "Reserve 15" closes the list up and A is appended after B. Holes
    // that no missing kind needs are closed too.
    const Case cases[] = {
        {"cleared order becomes the base order without the reserve kind", {}, {"A", "B", "C"}},
        {"adjacent reserve rows are joined", {"C", "Reserve 5", "Reserve 10", "B"}, {"C", "Reserve 15", "B", "A"}},
        {"a kind between reserve rows keeps them apart",
         {"Reserve 5", "A", "Reserve 10"},
         {"Reserve 5", "A", "Reserve 10", "B", "C"}},
        {"a kind placed twice keeps its first place", {"B", "A", "B", "C", "B"}, {"B", "A", "C"}},
        {"a missing kind takes the row a duplicate left", {"A", "A", "B"}, {"A", "C", "B"}},
        {"a reserve row without a count counts nothing", {"Reserve", "Reserve 2"}, {"Reserve 2", "A", "B", "C"}},
        {"unknown rows stay", {"old kind", "C"}, {"old kind", "C", "A", "B"}},
    };
    for (const Case &c : cases) {
        OrderMerge r = mergeOrder(orderOf(c.work), base, "Reserve", "Reserve");
        EXPECT_EQ(orderRows(r.rows), c.expected) << c.what;
        EXPECT_TRUE(r.leftOut.empty()) << c.what;
    }
}

TEST(OrderMerge, ReserveCountsStayWithinACell)
{
    // 30000 + 30000 is 60000, beyond the signed 16-bit maximum, so the joined row is held at 32767
    // instead of wrapping.
    OrderMerge r = mergeOrder(orderOf({"Reserve 30000", "Reserve 30000", "Reserve -5"}), baseOf({"A"}), "Reserve",
                              "Reserve");
    EXPECT_EQ(orderRows(r.rows), (Rows{"Reserve 32767", "A"}));
}

TEST(OrderMerge, FullOrderNamesTheKindsThatFindNoRow)
{
    // 48 rows that no join can shorten, and two base kinds missing.
    Rows work;
    for (int i = 0; i < 24; ++i) {
        work.push_back("kind " + std::to_string(i));
        work.push_back("Reserve 1");
    }
    auto base = baseOf({"kind 0", "kind 5", "M1", "M2"});
    OrderMerge r = mergeOrder(orderOf(work), base, "Reserve", "Reserve");
    EXPECT_EQ(r.leftOut, (Rows{"M1", "M2"}));
}

TEST(OrderMerge, JoiningReserveRowsMakesRoom)
{
    Rows work = {"kind", "Reserve 1", "Reserve 2"};
    // Fills up to 48 rows with x3 to x47. Joining 1 and 2 moves the rest up by one, so the row
    // that falls free is the last, index 47.
    while (work.size() < 48)
        work.push_back("x" + std::to_string(work.size()));
    OrderMerge r = mergeOrder(orderOf(work), baseOf({"kind", "M1"}), "Reserve", "Reserve");
    EXPECT_TRUE(r.leftOut.empty());
    EXPECT_EQ(r.rows[1], "Reserve 3");
    EXPECT_EQ(r.rows[47], "M1");
}

TEST(NameSlots, InsertAndRemoveShiftNamesAndKeepLabels)
{
    const Rows labels = {"r1   ", "r2   ", "r3   "};
    Rows rows = {"r1   A", "r2   B", "r3   "};
    // Names move down while the five-character labels stay put, and the text goes in verbatim,
    // blanks included. The next insert finds all slots taken and pushes the last name, B, out.
    shiftslots(rows, labels, 0, SlotShift::Insert, " I  8  II    ");
    EXPECT_EQ(rows, (Rows{"r1    I  8  II    ", "r2   A", "r3   B"}));
    shiftslots(rows, labels, 1, SlotShift::Insert, "C");
    EXPECT_EQ(rows, (Rows{"r1    I  8  II    ", "r2   C", "r3   A"}));
    shiftslots(rows, labels, 0, SlotShift::Remove);
    EXPECT_EQ(rows, (Rows{"r1   C", "r2   A", "r3   "}));
    shiftslots(rows, labels, 7, SlotShift::Remove);
    EXPECT_EQ(rows, (Rows{"r1   C", "r2   A", "r3   "}));
}

TEST(NameSlots, FillFirstEmptySlot)
{
    const Rows labels = {"t1   ", "t2   "};
    Rows rows = {"t1   Great", "t2   "};
    // A slot is empty when its row holds the label alone. The result is a zero-based index, or -1
    // with the rows untouched when no slot is free.
    EXPECT_EQ(fillFirstEmptySlot(rows, labels, "Swell"), 1);
    EXPECT_EQ(rows[1], "t2   Swell");
    EXPECT_EQ(fillFirstEmptySlot(rows, labels, "Choir"), -1);
    EXPECT_EQ(rows, (Rows{"t1   Great", "t2   Swell"}));
}

TEST(NameSlots, StopVocabularyEntriesLoseLeadingBlanks)
{
    EXPECT_EQ(normaliseStopVocabularyEntry("   Flute 4"), "Flute 4");
    EXPECT_EQ(normaliseStopVocabularyEntry("   "), "-");
    EXPECT_EQ(normaliseStopVocabularyEntry("Bourdon "), "Bourdon ");
    EXPECT_EQ(normaliseStopVocabularyEntry(""), "");
}

TEST(SortedNames, CaseBlindOrder)
{
    Rows rows;
    // "viola" goes in first and "Viola" last, yet "Viola" ends ahead: names equal but for case do
    // not keep their typing order.
    for (const char *n : {"viola", "Bourdon", "Aeoline", "bassoon", "Viola"})
        insertSorted(rows, n, NameOrder{'1'});
    EXPECT_EQ(rows, (Rows{"Aeoline", "bassoon", "Bourdon", "Viola", "viola"}));
}

// Accented names sort among their letters, as a reader of the language
// expects, not after "Z". The names are Windows-1252 bytes.
TEST(SortedNames, AccentedNamesSortAsTheLanguageReads)
{
    struct Case {
        char language;
        std::vector<std::string> typed, sorted;
    };
    // Literals are split because a hex escape takes every hex digit after it: unsplit, "\xe9" and
    // "dale" would give the single escape \xe9da. The byte \x9c sorts as "oe", which puts it
    // between "Octave" and "Orgue".
    const std::vector<Case> cases = {
        {'2', {"Positif", "Zimbelstern", "P\xe9" "dale", "R\xe9" "cit", "Pedale"},
         {"Pedale", "P\xe9" "dale", "Positif", "R\xe9" "cit", "Zimbelstern"}},
        {'3', {"Oboe", "\xdc" "berblasend", "Ober", "\xd6" "ffner", "Unda maris", "Fl\xf6" "te", "Flute", "Stre\xdf"},
         {"Fl\xf6" "te", "Flute", "Ober", "Oboe", "\xd6" "ffner", "Stre\xdf", "\xdc" "berblasend", "Unda maris"}},
        {'0', {"Voce umana", "\xc8" "co", "Eco", "Ottava"}, {"Eco", "\xc8" "co", "Ottava", "Voce umana"}},
        // Spanish: the n with tilde is a letter of its own between n and o;
        // elsewhere it sorts as n.
        {'4', {"Ca\xf1" "o", "Cano", "Caoba", "Cantor"}, {"Cano", "Cantor", "Ca\xf1" "o", "Caoba"}},
        {'1', {"Ca\xf1" "o", "Cano", "Caoba", "Cantor"}, {"Cano", "Ca\xf1" "o", "Cantor", "Caoba"}},
        {'2', {"Orgue", "\x9c" "il", "Octave"}, {"Octave", "\x9c" "il", "Orgue"}},
    };
    for (const Case &c : cases) {
        Rows rows;
        for (const std::string &n : c.typed)
            insertSorted(rows, n, NameOrder{c.language});
        EXPECT_EQ(rows, c.sorted) << "language " << c.language;
    }
}

TEST(ReserveText, EmptyTextMatchesNothing)
{
    EXPECT_FALSE(beginsWithText("Reserve 5", ""));
    EXPECT_FALSE(containsText("Reserve 5", ""));
    EXPECT_TRUE(beginsWithText("Reserve 5", "Reserve"));
}

TEST(OfferedCouplers, OnlyCouplersThatFitTheKeyboards)
{
    auto m = marlune::testing::profileModel();
    m->tasttab[tast::Count] = 3;
    Rows offered = offeredCouplers(*m);
    // Captures offered by reference, so it also searches the list rebuilt further down. The search
    // texts end in a blank, without which " I  4  II" would match a coupler to III as well.
    auto has = [&](const std::string &text) {
        return std::any_of(offered.begin(), offered.end(), [&](const std::string &o) { return o.rfind(text, 0) == 0; });
    };
    EXPECT_TRUE(has(" I  4  II "));
    EXPECT_TRUE(has(" Ped  8  I "));
    EXPECT_FALSE(has(" III  8  I ")); // the third keyboard is the pedalboard
    EXPECT_FALSE(has(" IV  8  I "));
    EXPECT_EQ(offered.front(), m->couplercat[0]);

    m->tasttab[tast::Count] = 1;
    offered = offeredCouplers(*m);
    EXPECT_FALSE(has(" Ped  8  I "));
    m->tasttab[tast::Count] = 0;
    EXPECT_TRUE(offeredCouplers(*m).empty());
}

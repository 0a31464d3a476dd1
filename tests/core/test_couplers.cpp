/*
 * Exercises the coupler code in two halves. parsecouplers turns texts such as " II  8  I" into
 * records packed from entry 0 of a Couplertab; countgrplines and mergectulines work on the lines
 * in the model's ctutab, where the lines of a body's groups lie one after another in slots.
 * Merging writes its result to ctuwork and returns a short summary, so the tests look at both.
 * findnumintext and packword are checked on their own at the end. Many cases feed in broken texts
 * or counts.
 */
#include "model/couplers.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/emptyproject.h"
#include "support/linefields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace marlune;
using marlune::testing::LineFields;
using marlune::testing::lineWords;
using marlune::testing::Words;

namespace {

// Both counts act as limits for the parser: the keyboard count also decides which keyboard is
// written Ped, and the stop count bounds the accepted stop numbers.
std::unique_ptr<Model> project(int keyboards, int stops)
{
    auto m = marlune::testing::emptyProject();
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    return m;
}

// Builds a stop's name entry. A coupler name has to start with a blank, because the parser looks
// for one right after the prefix.
std::string stopEntry(int stop, const std::string &name) { return nameSlotPrefix('r', stop) + name; }

// An entry's stop, source, pitch, destination and spare field.
std::array<int, 5> entry(const Couplertab &t, int e)
{
    // The table is indexed by field first and entry second, so one record is gathered across five
    // rows.
    return {t[coupler::Stop][e], t[coupler::Source][e], t[coupler::Pitch][e], t[coupler::Destination][e],
            t[coupler::Spare][e]};
}

// Slots count from 0 through the whole body, not per group: with 4 lines in group 1, group 2
// starts at slot 4. The 1 skips the word in front of the first line.
void setLine(Model &m, int body, int slot, const LineFields &fields)
{
    const Words words = lineWords(fields);
    std::copy(words.begin(), words.end(), m.ctutab[body].begin() + 1 + kLineWords * slot);
}

// Reads a slot of the merged result; ctuwork has the same layout as a body's table in ctutab, with
// one leading word.
Words workLine(const Model &m, int slot)
{
    Words l;
    std::copy_n(m.ctuwork.begin() + 1 + kLineWords * slot, kLineWords, l.begin());
    return l;
}

} // namespace

TEST(Parsecouplers, StopNameBecomesRecord)
{
    auto m = project(3, 20);
    std::vector<std::string> names = {stopEntry(1, "Principale"), stopEntry(12, " II  8  I    ")};
    Couplertab t;
    // Only stop 12 counts. The plain name of stop 1 leaves no gap, so the coupler lands in entry
    // 0, and the 0 in entry 1 marks the end.
    EXPECT_EQ(parsecouplers(*m, names, t), 1);
    EXPECT_EQ(entry(t, 0), (std::array<int, 5>{12, 2, 8, 1, 0}));
    EXPECT_EQ(t[coupler::Stop][1], 0);
}

// Ped stands for the last keyboard and is stored as its number: 3 on a three-keyboard console.
// With a single keyboard there is no Ped, so " I  4  I" passes while " Ped  8  I" fails.
TEST(Parsecouplers, AcceptsAndRejectsCatalogueTexts)
{
    struct Case {
        int keyboards;
        std::string text;
        bool accepted;
        std::array<int, 4> record; // source, pitch, destination when accepted
    };
    const Case cases[] = {
        {3, " II  8  I", true, {2, 8, 1}},
        {3, " Ped  8  I", true, {3, 8, 1}},
        {3, " III  8  I", false, {}},   // the last keyboard must be written Ped
        {3, " I  8  III", false, {}},
        {3, " II  5  I", false, {}},    // no such pitch
        {1, " Ped  8  I", false, {}},   // one keyboard has no pedalboard
        {1, " I  4  Ped", false, {}},
        {1, " I  4  I", true, {1, 4, 1}},
        {2, " V  4  I", false, {}},     // beyond the keyboard count
        {3, " II  16 Ped", true, {2, 16, 3}},
        {3, "II  8  I", false, {}},     // not a coupler text at all
    };
    for (const Case &c : cases) {
        auto m = project(c.keyboards, 10);
        std::vector<std::string> list = {c.text};
        Couplertab t;
        EXPECT_FALSE(parsecouplers(*m, list, t).has_value()) << c.text; // no stop-name entry
        // A text without a stop prefix stores its place in the list as the stop, here 0. A
        // rejected text must leave the whole first entry at zero, not a half-written record.
        if (c.accepted)
            EXPECT_EQ(entry(t, 0), (std::array<int, 5>{0, c.record[0], c.record[1], c.record[2], 0})) << c.text;
        else
            EXPECT_EQ(entry(t, 0), (std::array<int, 5>{})) << c.text;
    }
}

// Pitch 5 and stop 25 of 20 are refused. The two good texts move up to entries 0 and 1, so a
// record's index says nothing about its place in the list.
TEST(Parsecouplers, RejectedEntryLeavesItsPlaceToTheNext)
{
    auto m = project(3, 20);
    std::vector<std::string> names = {stopEntry(3, " II  5  I"), stopEntry(4, " Ped  16  I"),
                                      stopEntry(25, " I  8  II"), stopEntry(5, " I  4  II")};
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, names, t), 2);
    EXPECT_EQ(entry(t, 0), (std::array<int, 5>{4, 3, 16, 1, 0}));
    EXPECT_EQ(entry(t, 1), (std::array<int, 5>{5, 1, 4, 2, 0}));
    EXPECT_EQ(t[coupler::Stop][2], 0);
}

TEST(Parsecouplers, CatalogueAndPlainNamesGiveNoCount)
{
    auto m = project(8, 250);
    Couplertab t;
    EXPECT_FALSE(parsecouplers(*m, m->couplercat, t).has_value());
    // Every catalogue text fits a console of eight keyboards: 184 records,
    // each carrying its position in the list.
    EXPECT_EQ(t[coupler::Stop][183], 183);
    EXPECT_EQ(t[coupler::Source][183], 8);
    EXPECT_EQ(t[coupler::Stop][184], 0);

    // Plain stop names have no blank after the prefix, so they do not count as entries and the
    // result is none, not 0.
    std::vector<std::string> names = {stopEntry(1, "Bordone"), stopEntry(2, "Flauto")};
    EXPECT_FALSE(parsecouplers(*m, names, t).has_value());
}

// 600 coupler texts are far more than the table takes, and the odd r texts test reading beyond a
// short prefix. They also make the list count as stop names, which is why a number comes back.
TEST(Parsecouplers, HostileListsStayInsideTheTable)
{
    auto m = project(8, 255);
    std::vector<std::string> names(600, " I  8  II");
    names.push_back("r");
    names.push_back("r    ");
    names.push_back(std::string(1, 'r') + std::string(40, 'r') + " ");
    Couplertab t;
    EXPECT_EQ(parsecouplers(*m, names, t), 254); // entries 1..254 carry positions above 0
    EXPECT_EQ(t[coupler::Stop][255], 255);

    m->tasttab[tast::Count] = 40; // a damaged count is read as no keyboards
    // The refused Ped still gives 0 and not none, because the text was a stop's name entry.
    EXPECT_EQ(parsecouplers(*m, std::vector<std::string>{stopEntry(1, " Ped  8  I")}, t), 0);
}

// Two results must be kept apart: none when no text was a name entry, 0 when there was one but
// nothing was accepted.
TEST(Parsecouplers, EdgeCasesOfTheEntryForms)
{
    struct Case {
        int keyboards;
        std::vector<std::string> lines;
        std::optional<int> result; // none: no text was a stop's name entry
        std::vector<std::array<int, 5>> records; // the records packed from entry 0
    };
    // Rejected texts keep their place in the numbering: after the tab and the empty text the third
    // one is stored as position 2. In the last row the bare coupler at position 2 is counted
    // beside stop 4, because the list holds a stop entry and its position is above 0.
    const Case cases[] = {
        {3, {"r1003  II  8  I"}, 1, {{3, 2, 8, 1, 0}}},      // numbers from 1000 on lose 1000
        {3, {"r r12 II 8 I"}, 1, {{12, 2, 8, 1, 0}}},         // blanks and r before the number
        {3, {"r12a  II  8  I"}, 1, {{12, 2, 8, 1, 0}}},       // the number ends at a non-digit
        {3, {"r 7 I 8 II"}, 1, {{7, 1, 8, 2, 0}}},
        {3, {"r     II  8  I"}, 0, {}},                       // no number: the keyboard is taken for it
        {3, {"r1"}, 0, {}},                                   // a stop entry without a coupler
        {3, {"r     1000020  II  8  I"}, 0, {}},              // far beyond the stops
        {3, {"r12345 II 8 I"}, std::nullopt, {}},             // no blank after the prefix: no entry
        {3, {stopEntry(20, " II  8  I"), stopEntry(21, " II  8  I"), stopEntry(0, " II  8  I")}, 1, {{20, 2, 8, 1, 0}}},
        {3, {" II  08  I", " I  16x  II", "    II 4 I"}, std::nullopt, {{0, 2, 8, 1, 0}, {1, 1, 16, 2, 0}, {2, 2, 4, 1, 0}}},
        {3, {" II\t8\tI", "", " II  8  I"}, std::nullopt, {{2, 2, 8, 1, 0}}}, // a tab is no blank; "" is a text
        {8, {" VIII  8  I", " VII  4  Ped"}, std::nullopt, {{1, 7, 4, 8, 0}}},
        {2, {stopEntry(1, " Ped  8  I"), stopEntry(2, " II  8  I")}, 1, {{1, 2, 8, 1, 0}}},
        {3, {"x", stopEntry(4, " I  16  Ped"), " I 4 II", "r"}, 2, {{4, 1, 16, 3, 0}, {2, 1, 4, 2, 0}}},
    };
    for (const Case &c : cases) {
        auto m = project(c.keyboards, 20);
        Couplertab t;
        t[coupler::Stop].fill(77); // cleared by the parser
        EXPECT_EQ(parsecouplers(*m, c.lines, t), c.result) << c.lines[0];
        // Goes one entry beyond the expected records, so leftovers of the 77 fill or a surplus
        // record are caught.
        for (size_t e = 0; e <= c.records.size(); ++e) {
            std::array<int, 5> expected = e < c.records.size() ? c.records[e] : std::array<int, 5>{};
            EXPECT_EQ(entry(t, static_cast<int>(e)), expected) << c.lines[0] << " entry " << e;
        }
    }
}

// The coupler stands at position 40000, more than a cell can hold. It is stored as 32767 rather
// than wrapping to a negative number.
TEST(Parsecouplers, CataloguePositionsStopAtTheCellLimit)
{
    auto m = project(3, 20);
    std::vector<std::string> lines(40000, "x");
    lines.push_back(" II  8  I");
    Couplertab t;
    EXPECT_FALSE(parsecouplers(*m, lines, t).has_value());
    EXPECT_EQ(entry(t, 0), (std::array<int, 5>{32767, 2, 8, 1, 0}));
}

TEST(Countgrplines, CountsEachGroupAndFindsTheFirstEmpty)
{
    auto m = project(2, 10);
    m->grptab[1][grp::Count] = 3;
    m->grptab[1][grprecBase(1)] = 4;
    m->grptab[1][grprecBase(2)] = 0;
    m->grptab[1][grprecBase(3)] = 2;
    // The result is the number of the first group without lines, counted from 1, while ctucount is
    // indexed from 0. The scan goes on past the empty group: 4 + 0 + 2 lines make the total of 6.
    EXPECT_EQ(countgrplines(*m, 1), 2);
    EXPECT_EQ(m->ctucount[0], 4);
    EXPECT_EQ(m->ctucount[2], 2);
    EXPECT_EQ(m->ctutotal, 6);

    m->grptab[1][grprecBase(2)] = -7; // damaged: no lines
    m->grptab[1][grp::Count] = 90;             // damaged: at most 32 groups are read
    EXPECT_EQ(countgrplines(*m, 1), 2);
    EXPECT_EQ(m->ctucount[1], 0);
    // Body index 7 must return 0 and also reset the total left by the call before.
    EXPECT_EQ(countgrplines(*m, 7), 0);
    EXPECT_EQ(m->ctutotal, 0);
}

TEST(Mergectulines, EqualLinesFollowTheirHeadLine)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1)] = 4;
    m->grptab[0][grprecBase(2)] = 5;
    // Group 1: lines 0 and 2 are equal in keyboard, keys and first output.
    const LineFields group1[] = {
        {.keyboard = 1, .firstKey = 1, .lastKey = 12, .firstOutput = 1, .stops = {3}},
        {.keyboard = 2, .firstKey = 1, .lastKey = 30, .firstOutput = 1},
        {.keyboard = 1, .firstKey = 1, .lastKey = 12, .firstOutput = 1, .stops = {4, 5}, .selector = 9, .kind = LineLocked},
        {.keyboard = 1, .firstKey = 13, .lastKey = 24, .firstOutput = 13},
    };
    for (int l = 0; l < 4; ++l)
        setLine(*m, 0, l, group1[l]);
    // Five lines with different keys, so nothing in group 2 merges.
    for (int l = 0; l < 5; ++l)
        setLine(*m, 0, 4 + l, {.keyboard = 1 + l % 2, .firstKey = l + 1, .lastKey = l + 1, .firstOutput = 1});

    // The summary counts head lines only: group 1 has 4 lines, one of which joins another, leaving
    // 3. Numbers are padded to four characters. ctutotal below still counts all 9 lines.
    EXPECT_EQ(mergectulines(*m, 0), "g1:3   g2:5   = 8   ");
    EXPECT_EQ(m->ctuwork[0], 0);
    EXPECT_EQ(workLine(*m, 0)[linectu::StopsFirst], 3);
    // The continuation line keeps all but its keyboard, keys and first output.
    EXPECT_EQ(workLine(*m, 1), lineWords({.stops = {4, 5}, .selector = 9, .kind = LineLocked}));
    EXPECT_EQ(workLine(*m, 2)[linectu::Keyboard], 2);
    EXPECT_EQ(workLine(*m, 3)[linectu::FirstKey], 13);
    EXPECT_EQ(workLine(*m, 4)[linectu::FirstKey], 1); // group 2 starts after group 1's four slots
    // The first slot after the 9 merged lines must be unset, otherwise a reader would run on into
    // old data.
    EXPECT_EQ(workLine(*m, 9)[linectu::Keyboard], kUnset);
    EXPECT_EQ(m->ctutotal, 9);
}

// The summary stops at group 2, so group 3 is missing from both the text and its total of 1,
// although its line does reach slot 1.
TEST(Mergectulines, AGroupWithoutLinesEndsTheSummary)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 3;
    m->grptab[0][grprecBase(1)] = 1;
    m->grptab[0][grprecBase(2)] = 0;
    m->grptab[0][grprecBase(3)] = 1;
    setLine(*m, 0, 0, {.keyboard = 1, .firstKey = 1, .lastKey = 1, .firstOutput = 1});
    setLine(*m, 0, 1, {.keyboard = 1, .firstKey = 2, .lastKey = 2, .firstOutput = 1});
    EXPECT_EQ(mergectulines(*m, 0), "g1:1   = 1   ");
    EXPECT_EQ(workLine(*m, 1)[linectu::FirstKey], 2); // the lines are merged all the same
}

// Group texts are cut to 7 characters. Eleven of them take 77, "g10:1" and "g11:1" included, and
// "g12:105" fills its share without a blank before the total of 11 + 105 = 116.
TEST(Mergectulines, LongGroupTextsAreCut)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 12;
    for (int g = 1; g <= 12; ++g)
        m->grptab[0][grprecBase(g)] = g == 12 ? 105 : 1;
    for (int l = 0; l < 116; ++l)
        setLine(*m, 0, l, {.keyboard = 1, .firstKey = 1 + l % 61, .lastKey = 1 + l % 61, .firstOutput = 1 + l / 61});
    std::string s = mergectulines(*m, 0);
    EXPECT_EQ(s.substr(77), "g12:105= 116 ");
}

// 32 groups of 9000 lines claim far more than the table holds. Group 1 takes all kMaxLines slots,
// where equal lines leave one head; nothing remains for group 2, which ends the summary.
TEST(Mergectulines, DamagedCountsNeverLeaveTheTables)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 32;
    for (int g = 1; g <= 32; ++g)
        m->grptab[0][grprecBase(g)] = 9000;
    for (int l = 0; l < kMaxLines; ++l)
        setLine(*m, 0, l, {.keyboard = 1, .firstKey = 1, .lastKey = 1, .firstOutput = 1});
    std::string s = mergectulines(*m, 0);
    EXPECT_EQ(s, "g1:1   = 1   ");
    EXPECT_EQ(workLine(*m, kMaxLines - 1)[linectu::Keyboard], 0); // the last of 767 continuation lines
}

TEST(Mergectulines, OrderOfHeadAndContinuationLines)
{
    // A line is its keyboard, first and last key and first output; its
    // first stop tags it so that the merged order can be read back.
    struct Line {
        Cell keyboard, first, last, output, tag;
    };
    struct Case {
        const char *what;
        std::vector<Line> lines;
        std::vector<std::pair<int, bool>> merged; // tag, continuation
    };
    // Tag 99 appears in no expected order, so an unset line that slipped into the result would
    // fail.
    const Line U{kUnset, 0, 0, 0, 99};
    // Heads keep their original order and each is followed at once by its equals. After an unset
    // line the rest of the group is no longer merged, even lines equal to each other. Keyboards 0,
    // -1 and 10000 are dropped from the result, while 9998 still counts as a line.
    const Case cases[] = {
        {"equal lines follow their first", {{1, 1, 9, 1, 1}, {2, 1, 9, 1, 2}, {1, 1, 9, 1, 3}, {3, 1, 9, 1, 4}, {2, 1, 9, 1, 5}},
         {{1, false}, {3, true}, {2, false}, {5, true}, {4, false}}},
        {"interleaved", {{1, 1, 9, 1, 1}, {2, 1, 9, 1, 2}, {1, 1, 9, 1, 3}, {2, 1, 9, 1, 4}, {1, 1, 9, 1, 5}, {2, 1, 9, 1, 6}},
         {{1, false}, {3, true}, {5, true}, {2, false}, {4, true}, {6, true}}},
        {"an unset line ends the search", {{1, 1, 9, 1, 1}, U, {1, 1, 9, 1, 3}, {1, 1, 9, 1, 4}},
         {{1, false}, {3, false}, {4, false}}},
        {"an unset line before the head", {{2, 1, 9, 1, 1}, U, {1, 1, 9, 1, 3}, {1, 1, 9, 1, 4}},
         {{1, false}, {3, false}, {4, false}}},
        {"lines that are no lines", {{0, 1, 9, 1, 1}, {-1, 1, 9, 1, 2}, {10000, 1, 9, 1, 3}, {9998, 1, 9, 1, 4}, {0, 1, 9, 1, 5}},
         {{4, false}}},
        {"keys and output must all match", {{1, 1, 9, 1, 1}, {1, 2, 9, 1, 2}, {1, 1, 8, 1, 3}, {1, 1, 9, 2, 4}, {1, 1, 9, 1, 5}},
         {{1, false}, {5, true}, {2, false}, {3, false}, {4, false}}},
        {"a used-looking line is left out", {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 2}, {1, 0, 0, 0, 3}},
         {{2, false}, {3, true}}},
        {"negative words", {{1, -3, -3, -3, 1}, {1, -3, -3, -3, 2}}, {{1, false}, {2, true}}},
    };
    for (const Case &c : cases) {
        auto m = project(2, 10);
        m->grptab[0][grp::Count] = 1;
        m->grptab[0][grprecBase(1)] = static_cast<Cell>(c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const Line &l = c.lines[i];
            setLine(*m, 0, static_cast<int>(i),
                    {.keyboard = l.keyboard, .firstKey = l.first, .lastKey = l.last, .firstOutput = l.output, .stops = {l.tag, 7}});
        }
        mergectulines(*m, 0);
        for (size_t o = 0; o < c.merged.size(); ++o) {
            const auto [tag, continuation] = c.merged[o];
            const auto line = workLine(*m, static_cast<int>(o));
            // Finds the source line by its tag. The ASSERT ends the test when there is none,
            // because from is dereferenced just below.
            const auto from = std::find_if(c.lines.begin(), c.lines.end(), [tag](const Line &l) { return l.tag == tag; });
            ASSERT_NE(from, c.lines.end()) << c.what << " slot " << o;
            EXPECT_EQ(line[linectu::StopsFirst], tag) << c.what << " slot " << o;
            EXPECT_EQ(line[linectu::StopsFirst + 1], 7) << c.what << " slot " << o;
            // A head must match its source in full; a continuation has only its stops left. The
            // second stop, 7, shows that the stops move as a whole and not just the tag.
            const Words head = continuation ? lineWords({.stops = {tag, 7}})
                                            : lineWords({.keyboard = from->keyboard, .firstKey = from->first, .lastKey = from->last,
                                                         .firstOutput = from->output, .stops = {tag, 7}});
            EXPECT_EQ(line, head) << c.what << " slot " << o;
        }
        // After the last expected line the slot has to be unset in all its words, which also
        // proves that dropped lines leave no gap or tail.
        Words unset;
        unset.fill(kUnset);
        EXPECT_EQ(workLine(*m, static_cast<int>(c.merged.size())), unset) << c.what;
        EXPECT_EQ(m->ctuwork[0], 0) << c.what;
        EXPECT_EQ(m->ctuwork.back(), kUnset) << c.what;
    }
}

TEST(Mergectulines, GroupsAreMergedEachOnItsOwn)
{
    auto m = project(2, 10);
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1)] = 2;
    m->grptab[0][grprecBase(2)] = 2;
    // Keyboard and stop of each line; every line on keys 1..9 from output 1.
    const std::array<std::pair<int, int>, 4> lines = {{{1, 1}, {2, 2}, {2, 3}, {1, 4}}};
    for (int slot = 0; slot < 4; ++slot)
        setLine(*m, 0, slot, {.keyboard = lines[slot].first, .firstKey = 1, .lastKey = 9, .firstOutput = 1, .stops = {lines[slot].second}});
    EXPECT_EQ(mergectulines(*m, 0), "g1:2   g2:2   = 4   ");
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(workLine(*m, slot)[linectu::StopsFirst], slot + 1);
        EXPECT_NE(workLine(*m, slot)[linectu::Keyboard], 0);
    }
}

TEST(Mergectulines, EveryLineDifferentAndEveryLineEqual)
{
    auto m = project(8, 10);
    m->grptab[0][grp::Count] = 1;
    m->grptab[0][grprecBase(1)] = kMaxLines;
    // Keyboard and first key together number the lines: l = 8 is back on keyboard 1 but on key 2.
    // The stop carries l, so the loop below can confirm that the order is unchanged.
    for (int l = 0; l < kMaxLines; ++l)
        setLine(*m, 0, l, {.keyboard = 1 + l % 8, .firstKey = 1 + l / 8, .lastKey = 61, .firstOutput = 1, .stops = {l}});
    EXPECT_EQ(mergectulines(*m, 0), "g1:768 = 768 ");
    for (int l = 0; l < kMaxLines; ++l)
        EXPECT_EQ(workLine(*m, l)[linectu::StopsFirst], l);

    // Overwrites the same slots with equal lines, so the second merge also has to replace what the
    // first left in ctuwork. One head is left, followed by 767 continuations in their old order.
    for (int l = 0; l < kMaxLines; ++l)
        setLine(*m, 0, l, {.keyboard = 1, .firstKey = 1, .lastKey = 61, .firstOutput = 1, .stops = {l}});
    EXPECT_EQ(mergectulines(*m, 0), "g1:1   = 1   ");
    EXPECT_EQ(workLine(*m, 0)[linectu::Keyboard], 1);
    for (int l = 1; l < kMaxLines; ++l) {
        EXPECT_EQ(workLine(*m, l)[linectu::Keyboard], 0);
        EXPECT_EQ(workLine(*m, l)[linectu::StopsFirst], l);
    }
}

// start counts from 1, so 0 and a start beyond the text both give -1. The search skips to the
// first digits from there on: in "r12 x 7" start 4 is past the 12 and finds 7. Values above 32767
// give -1, leading zeros do no harm.
TEST(Findnumintext, Cases)
{
    struct Case {
        std::string text;
        int start;
        int result;
    };
    const Case cases[] = {
        {"r 12 Bordone", 1, 12}, {"Bordone", 1, -1},   {"1234567890", 1, -1}, {"r 12", 0, -1},
        {"", 1, -1},             {"r12 x 7", 4, 7},    {"32767", 1, 32767},   {"32768", 1, -1},
        {"a000012b", 1, 12},     {"r 12", 5, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findnumintext(c.text, c.start), c.result) << c.text << " from " << c.start;
}

// 258 is 1 * 256 + 2, so byte 2 comes first and byte 1 second. Values outside 0 to 65535 become
// two FF bytes, negative ones too, which makes them look the same as 65535.
TEST(Packword, LowByteFirst)
{
    // The length is given because a string built from the literal alone would end at its first
    // zero byte, which the next line's expected value starts with.
    EXPECT_EQ(packword(258), std::string("\x02\x01", 2));
    EXPECT_EQ(packword(0), std::string("\0\0", 2));
    EXPECT_EQ(packword(-5), "\xFF\xFF");
    EXPECT_EQ(packword(70000), "\xFF\xFF");
    EXPECT_EQ(packword(65535), "\xFF\xFF");
}

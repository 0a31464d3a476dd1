/*
 * Turns marker layout text into strips of clickable cells and keeps the start key, end key and
 * first output of a line consistent with each other. A layout is chosen by markerLayout, split by
 * parsemarkers and drawn by keyStrip or outputStrip; a click on a strip then ends in LinePickers
 * like a typed or set value. The three values depend on each other through the number of outputs,
 * so setting one can move another, and the order of the calls matters.
 */
#include "combinations/core/linepickers.h"
#include "files/settings.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

using namespace marlune;

namespace {

// Slots behind the given numbers stay 0, which is how a shorter group compares equal. The list
// must fit into MarkerSlots, since the index is not checked.
MarkerSlots slots(std::initializer_list<int> numbers)
{
    MarkerSlots s{};
    int i = 0;
    for (int n : numbers)
        s[i++] = n;
    return s;
}

// The limits come first because the setters work against them, and the output comes last because
// its highest value depends on the key range already set.
LinePickers pickers(int keys, int outputs, int s, int e, int o)
{
    LinePickers p;
    p.setLimits(keys, outputs);
    p.setFirst(s);
    p.setLast(e);
    p.setOutput(o);
    return p;
}

} // namespace

TEST(MarkerLayout, DefaultGroupTwo)
{
    auto m = marlune::testing::emptyProject();
    m->cfgset[1] = "";
    EXPECT_EQ(parsemarkers(markerLayout(*m), 2), slots({1, 8, 13, 25, 32, 44, 49, 56, 61}));
}

TEST(MarkerLayout, OwnLayoutOnlyWhenItLooksLikeOne)
{
    auto m = marlune::testing::emptyProject();
    // A leading ">" alone is not enough: ">1 5" falls back to the default layout while ">1 5 9" is
    // taken. Text that starts with a number is refused even if a group follows later.
    struct Case {
        const char *element;
        bool own;
    } cases[] = {{">1 5 9", true}, {">1 5", false}, {"1 8 >2 3", false}, {"", false}};
    for (const auto &c : cases) {
        m->cfgset[1] = c.element;
        EXPECT_EQ(markerLayout(*m), c.own ? c.element : kDefaultMarkerLayout) << c.element;
    }
}

TEST(MarkerLayout, ReadingAGroup)
{
    struct Case {
        const char *text;
        int group;
        MarkerSlots expected;
    } cases[] = {
        {">1 3 7 >2 4", 2, slots({4})},
        {">1 3 7 >2 4", 3, slots({})},                 // missing group
        {">1 3 7 ", 1, slots({3, 7})},                 // ends with a blank
        {">1 3 x 9.6", 1, slots({3, 0, 10})},          // a token without a number is 0
        {">1 3 7>2 4", 1, slots({3})},                 // ">" ends the group, not the token
        {">1", 1, slots({})},                          // no blank after the label
        {">1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", 1,
         slots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
    };
    // The longest case lists 17 numbers and expects the first 15; the rest are dropped.
    for (const auto &c : cases)
        EXPECT_EQ(parsemarkers(c.text, c.group), c.expected) << c.text << " group " << c.group;
}

TEST(PickerStrips, GraphicKeyStripOfSixtyOneKeys)
{
    // The cell index is the key number, so 61 keys need 62 cells and cell 0 is a column one twip
    // wide.
    const Strip s = keyStrip(PickerStyle::Graphic, kDefaultMarkerLayout, 61);
    ASSERT_EQ(s.cells.size(), 62u);
    EXPECT_EQ(s.cells[0].twips, 1);
    for (int c : {1, 8, 13, 25, 32, 44, 49, 56, 61}) {
        EXPECT_TRUE(s.cells[c].marked) << c;
        EXPECT_EQ(s.cells[c].twips, 250) << c;
        EXPECT_EQ(s.cells[c].text, stripNumber(c)) << c;
    }
    // Key 25 is missing from this list because a marker's number takes the place of the dot.
    for (int c : {5, 15, 35, 45, 55})
        EXPECT_EQ(s.cells[c].text, ".") << c;
    for (int c : {10, 20, 30, 40, 50, 60})
        EXPECT_EQ(s.cells[c].text, ":") << c;
    EXPECT_EQ(s.cells[25].text, "25");
    EXPECT_EQ(s.cells[2].twips, 125);
    EXPECT_EQ(s.cells[2].text, "");
    // The text is two characters wide: a single digit gets a blank in front, and 100 keeps its
    // last two digits.
    EXPECT_EQ(stripNumber(8), " 8");
    EXPECT_EQ(stripNumber(100), "00");
}

TEST(PickerStrips, NumericThirtyKeysUseTheirOwnGroups)
{
    // A numeric strip has 16 cells filled in slot order, so here the index is not the key number.
    // Cells without a marker show "#".
    const Strip keys = keyStrip(PickerStyle::Numeric, kDefaultMarkerLayout, 30);
    ASSERT_EQ(keys.cells.size(), 16u);
    const char *expected[] = {" 1", " 8", "13", "20", "26", "30", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(keys.cells[i].text, expected[i]) << i;

    // Group 4 for the outputs of a 30-key line; 10 outputs hide the rest.
    const Strip outs = outputStrip(PickerStyle::Numeric, kDefaultMarkerLayout, 30, 10);
    EXPECT_EQ(outs.cells[1].text, " 8");
    EXPECT_EQ(outs.cells[2].text, "#");
}

TEST(PickerStrips, GraphicOutputStripStopsAtSixtyOne)
{
    const Strip s = outputStrip(PickerStyle::Graphic, kDefaultMarkerLayout, 61, 100);
    ASSERT_EQ(s.cells.size(), 62u);
    EXPECT_EQ(s.cells[61].text, "61");
    EXPECT_EQ(s.cells[61].twips, 250);

    // A last cell that is no marker is still shown wide with its number.
    const Strip small = outputStrip(PickerStyle::Graphic, kDefaultMarkerLayout, 61, 10);
    ASSERT_EQ(small.cells.size(), 11u);
    EXPECT_EQ(small.cells[10].text, "10");
    EXPECT_TRUE(small.cells[10].marked);

    // O = 80 is reached with the scroll bar or the box.
    LinePickers p = pickers(61, 100, 1, 1, 1);
    // With a single key the highest output is the full 100, so values past the end of the strip
    // are still accepted.
    p.typed(Picker::FirstOutput, "80");
    EXPECT_EQ(p.output(), 80);
    p.setOutput(81);
    EXPECT_EQ(p.output(), 81);
}

TEST(PickerCoupling, EndKeyPullsTheStartKeyAndLimitsTheOutput)
{
    LinePickers p = pickers(61, 10, 1, 1, 10);
    // Keys 1 to 15 would need 15 outputs but there are 10, so the start key moves to 15 - 10 + 1 =
    // 6. Ten keys then fit only from output 1, which pulls the output down from 10.
    p.setLast(15);
    EXPECT_EQ(p.first(), 6);
    EXPECT_EQ(p.last(), 15);
    EXPECT_EQ(p.output(), 1);
    EXPECT_EQ(p.text(Picker::FirstKey), "6");

    p.setFirst(12);
    EXPECT_EQ(p.last(), 15);
    // Keys 12 to 15 reach three outputs past the first, so the highest first output is 10 - 3 = 7.
    p.setOutput(10);
    EXPECT_EQ(p.output(), 7);
    EXPECT_EQ(p.text(Picker::FirstOutput), "7");

    // Moving the start key past the end key takes the end key along.
    p.setFirst(20);
    EXPECT_EQ(p.last(), 20);
    EXPECT_EQ(p.text(Picker::LastKey), "20");
}

TEST(PickerCoupling, TypedEndKeyWaitsUntilTheBoxIsLeft)
{
    LinePickers p = pickers(61, 32, 5, 9, 1);
    // A 3 below the start key may still become 30 while typing, so the box keeps the text and the
    // value stays 9. Leaving the box settles it at the start key, 5.
    p.typed(Picker::LastKey, "3");
    EXPECT_EQ(p.last(), 9);
    EXPECT_EQ(p.text(Picker::LastKey), "3");
    p.left(Picker::LastKey);
    EXPECT_EQ(p.last(), 5);
    EXPECT_EQ(p.text(Picker::LastKey), "5");

    // A number above the key limit is cut at once, without waiting for the box to be left. The
    // start key follows to 61 - 32 + 1 = 30.
    p.typed(Picker::LastKey, "70");
    EXPECT_EQ(p.text(Picker::LastKey), "61");
    EXPECT_EQ(p.last(), 61); // the group's 32 outputs pull the start key up
    EXPECT_EQ(p.first(), 30);
}

TEST(PickerCoupling, NegativeInputTakesTheLowestValue)
{
    LinePickers p = pickers(61, 32, 5, 9, 3);
    p.typed(Picker::FirstKey, "-4");
    EXPECT_EQ(p.first(), 1);
    EXPECT_EQ(p.text(Picker::FirstKey), "1");
    p.typed(Picker::LastKey, "-4");
    // The end key falls back to the start key, which the entry before has already brought to 1.
    p.left(Picker::LastKey);
    EXPECT_EQ(p.last(), 1);
    p.typed(Picker::FirstOutput, "-2");
    EXPECT_EQ(p.output(), 1);
}

TEST(PickerCoupling, StripClicks)
{
    const Strip graphic = keyStrip(PickerStyle::Graphic, kDefaultMarkerLayout, 61);
    // With as many outputs as keys no range is too long, so a click on the end key strip cannot
    // pull the start key.
    LinePickers p = pickers(61, 61, 10, 20, 1);
    p.clickStrip(Picker::LastKey, graphic, 10); // at S: nothing
    EXPECT_EQ(p.last(), 20);
    p.clickStrip(Picker::LastKey, graphic, 5);
    EXPECT_EQ(p.last(), 20);
    p.clickStrip(Picker::LastKey, graphic, 30);
    EXPECT_EQ(p.last(), 30);
    p.clickStrip(Picker::FirstKey, graphic, 0); // the hidden column counts as 1
    EXPECT_EQ(p.first(), 1);

    const Strip numeric = keyStrip(PickerStyle::Numeric, kDefaultMarkerLayout, 30);
    LinePickers q = pickers(30, 30, 5, 10, 1);
    // The click takes the number shown in cell 2, not its index. A "#" cell has no number and
    // gives 1.
    q.clickStrip(Picker::FirstKey, numeric, 2); // "13"
    EXPECT_EQ(q.first(), 13);
    q.clickStrip(Picker::FirstKey, numeric, 9); // "#"
    EXPECT_EQ(q.first(), 1);
}

TEST(PickerPlaces, NumericStyleSetsEachPickerInOneRow)
{
    for (Picker pk : {Picker::FirstKey, Picker::LastKey, Picker::FirstOutput}) {
        const PickerPlace g = pickerPlace(PickerStyle::Graphic, pk);
        const PickerPlace n = pickerPlace(PickerStyle::Numeric, pk);
        // Strip, bar and box must follow from left to right without overlapping; touching edges
        // are allowed.
        EXPECT_LE(n.strip.left + n.strip.width, n.bar.left);
        EXPECT_LE(n.bar.left + n.bar.width, n.box.left);
        EXPECT_EQ(n.title, g.title);
    }
    EXPECT_EQ(pickerPlace(PickerStyle::Graphic, Picker::FirstKey).box.top, 4990);
    EXPECT_EQ(pickerPlace(PickerStyle::Numeric, Picker::LastKey).bar.left, 4670);
}

#include "model/editorkit.h"

#include "model/cells.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace marlune;

namespace {

struct PairCase {
    const char *typed;
    int minimum, maximum;
    const char *zeroText;
    const char *shown;
    int value;
};

} // namespace

// Each text typed over a box whose bar stood elsewhere (at 40, 41 when
// that is the answer), so a bar value that changes rewrites the text.
TEST(EditorKitPair, TypedTextGivesShownTextAndStoredValue)
{
    const PairCase cases[] = {
        {"5", 0, 8, "0", "5", 5},
        {"75", 0, 8, "0", "8", 8},          // above the maximum: the maximum
        {"9", 0, 8, "0", "8", 8},
        {"8", 0, 8, "0", "8", 8},           // the maximum itself
        {"", 0, 8, "0", "0", 0},            // empty
        {"x", 0, 61, "0", "0", 0},          // not a number
        {"0", 0, 61, "0", "0", 0},
        {"-5", 0, 61, "0", "0", 0},         // negative input refused
        {"-", 0, 61, "0", "0", 0},
        {"12ab", 0, 61, "0", "12", 12},     // leading number
        {"007", 0, 61, "0", "7", 7},        // shown as the whole number
        {"2.5", 0, 61, "0", "2", 2},        // halves to even
        {"3.5", 0, 61, "0", "4", 4},
        {"60.6", 0, 61, "0", "61", 61},
        {"61.6", 0, 61, "0", "61", 61},     // above the maximum as written
        {"99999999999", 0, 61, "0", "61", 61},
        {"0", 1, 99, "", "", 1},            // a box that shows nothing for 0
        {"-3", 1, 99, "", "", 1},           // never below the minimum
        {"3", 5, 99, "0", "5", 5},          // below the minimum: the bar's least value
        {"-7", -4, 10, "0", "-4", -4},      // a range with negative values takes them
        {"-2", -4, 10, "0", "-2", -2},
        {"-2.5", -4, 10, "0", "-2", -2},
    };
    for (const auto &c : cases) {
        const int elsewhere = c.value == 40 ? 41 : 40;
        const PairState s = typedPair(c.typed, elsewhere, {c.minimum, c.maximum, c.zeroText});
        EXPECT_EQ(s.text, c.shown) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(s.value, c.value) << "typed \"" << c.typed << "\"";
    }
}

// A number typed key by key into a box showing "0" that the first key
// replaces: the text shown and the bar after each key.
TEST(EditorKitPair, NumberTypedKeyByKeyKeepsItsDecimalPoint)
{
    struct Case {
        const char *keys;
        int maximum;
        std::vector<std::string> shown; // after each key
        int value;                      // the bar at the end
    } cases[] = {
        {"2.5", 250, {"2", "2.", "2.5"}, 2},     // the bar already holds 2: the text stays
        {"5.5", 61, {"5", "5.", "6"}, 6},        // rounds to 6: the box shows it
        {"3.6", 24, {"3", "3.", "4"}, 4},
        {"25", 250, {"2", "25"}, 25},
        {"300", 250, {"3", "30", "250"}, 250},
        {"0.5", 8, {"0", "0", "5"}, 5},          // "0." reads as 0 and shows "0"
        {"07", 8, {"0", "7"}, 7},
    };
    const PairRule base{0, 0};
    for (const auto &c : cases) {
        PairRule rule = base;
        rule.maximum = c.maximum;
        PairState s{"", 0};
        std::vector<std::string> shown;
        for (const char *k = c.keys; *k; ++k) {
            s = typedPair(s.text + *k, s.value, rule);
            shown.push_back(s.text);
        }
        EXPECT_EQ(shown, c.shown) << c.keys;
        EXPECT_EQ(s.value, c.value) << c.keys;
    }
}

TEST(EditorKitPair, LeavingSettlesOnlyANumberTypedPartWay)
{
    EXPECT_TRUE(pairTextUnsettled("2.", 2));
    EXPECT_TRUE(pairTextUnsettled("2.5", 2));
    EXPECT_TRUE(pairTextUnsettled("07", 7));
    EXPECT_TRUE(pairTextUnsettled("-2.5", -2));
    EXPECT_FALSE(pairTextUnsettled("2", 2));
    EXPECT_FALSE(pairTextUnsettled(" 12", 12)); // a box's own blank before the digits
    EXPECT_FALSE(pairTextUnsettled("", 0));     // nothing typed
    EXPECT_FALSE(pairTextUnsettled(" ", 1));    // the own-levels box's blank
    EXPECT_FALSE(pairTextUnsettled("-", 0));    // the start of a negative number
}

TEST(EditorKitPair, BarWritesItsValueIntoTheBox)
{
    EXPECT_EQ(barPair(7, {0, 8}), (PairState{"7", 7}));
    EXPECT_EQ(barPair(0, {0, 8}), (PairState{"0", 0}));
    EXPECT_EQ(barPair(12, {0, 8}), (PairState{"8", 8}));
    EXPECT_EQ(barPair(-1, {1, 99}), (PairState{"1", 1}));
}

TEST(EditorKitSwitch, StoredCellGivesStateCaptionAndStoredCell)
{
    struct Case {
        Cell stored;
        SwitchKeys keys;
        bool checked;
        const char *caption;
        Cell written;
    } const cases[] = {
        {1, kUsedSwitch, true, "FUNZUS", 1},      {0, kUsedSwitch, false, "FUNZNO", 0},
        {9999, kUsedSwitch, false, "FUNZNO", 0},  {2, kCommandSwitch, false, "COMMOM", 0},
        {1, kCommandSwitch, true, "COMPER", 1},   {1, kSelectorSwitch, true, "COMSLC", 1},
        {0, kSelectorSwitch, false, "COMMOM", 0}, {1, kLampSwitch, true, "SEGNON", 1},
        {-1, kLampSwitch, false, "SEGNOF", 0},
    };
    for (const auto &c : cases) {
        const bool on = switchFromCell(c.stored);
        EXPECT_EQ(on, c.checked) << c.stored;
        EXPECT_STREQ(switchCaptionKey(c.keys, on), c.caption) << c.stored;
        EXPECT_EQ(switchToCell(on), c.written) << c.stored;
    }
}

TEST(EditorKitWorkingCopy, WriteBackComparesTheGivenCellsAndWritesAll)
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    Tasttab copy = m->tasttab;

    EXPECT_FALSE(writeBack(*m, copy, m->tasttab, 100));
    EXPECT_EQ(m->modnum, 0);

    copy[100] = 5; // outside the compared cells: written, not counted
    EXPECT_FALSE(writeBack(*m, copy, m->tasttab, 100));
    EXPECT_EQ(m->modnum, 0);
    EXPECT_EQ(m->tasttab[kTasttabSize - 1], 5);

    copy[tast::Count] = 3;
    EXPECT_TRUE(writeBack(*m, copy, m->tasttab, 100));
    EXPECT_EQ(m->modnum, kFlagTrue);
    EXPECT_EQ(m->tasttab[tast::Count], 3);

    // An unchanged table keeps a modified flag raised earlier.
    EXPECT_FALSE(writeBack(*m, copy, m->tasttab, 100));
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(EditorKitWorkingCopy, FunctionTableWriteBackRaisesModnumAndClearsTheLastParameter)
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    Funztab copy;
    copyfunztab(m->funztab, copy);
    m->modnum = 0;
    EXPECT_FALSE(writeBackFunztab(*m, copy));
    EXPECT_EQ(m->modnum, 0);

    copy[FxProportionalMode][fx::Count] = 1;
    copy[FxMidi][fx::Unused] = 7;
    EXPECT_TRUE(writeBackFunztab(*m, copy));
    EXPECT_EQ(m->modnum, kFlagTrue);
    EXPECT_EQ(m->funztab[FxProportionalMode][fx::Count], 1);
    EXPECT_EQ(m->funztab[FxMidi][fx::Unused], kUnset);
}

TEST(EditorKitWorkingCopy, SectionRunsTheNormaliserAtLoadAndAfterOk)
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->tasttab[tast::Count] = 9; // out of range: the keyboards section repairs it
    openSection(*m, NormKeyboards);
    EXPECT_EQ(m->tasttab[tast::Count], 0);
    m->tasttab[tast::Count] = 2;
    m->tasttab[tastrecBase(1) + tastrec::Keys] = 0;
    closeSection(*m, NormKeyboards);
    EXPECT_EQ(m->tasttab[tastrecBase(1) + tastrec::Keys], 1);
}

TEST(EditorKitEscFlag, CleanUpRunsOnlyForEscOrTheCloseBox)
{
    auto m = std::make_unique<Model>();
    // OK: the close handler sees escflag 0 and no close box.
    EXPECT_FALSE(closeCleanupDue(*m, false));
    EXPECT_TRUE(closeCleanupDue(*m, true));
    escPressed(*m);
    EXPECT_EQ(m->escflag, kFlagTrue);
    EXPECT_TRUE(closeCleanupDue(*m, false));
    closeHandled(*m);
    EXPECT_EQ(m->escflag, 0);
    EXPECT_FALSE(closeCleanupDue(*m, false));
}

TEST(EditorKitTitle, PrefixTextAndFileWithTheBodyWhereItCounts)
{
    auto m = std::make_unique<Model>();
    m->ling.lingtext["CORG"] = "Organ body ";
    m->prffile = "ORGAN.PRF";
    m->ncorg = 1;
    EXPECT_EQ(inCodePage(editorTitle(*m, "Keyboards", false)), " Tavon - Marlune V2.2 - Keyboards -  ORGAN.PRF");
    EXPECT_EQ(inCodePage(editorTitle(*m, "Stops", true)), " Tavon - Marlune V2.2 - Stops -  ORGAN.PRF");
    m->ncorg = 3;
    m->corgsel = 1;
    EXPECT_EQ(inCodePage(editorTitle(*m, "Stops", true)), " Tavon - Marlune V2.2 - Stops - Organ body 2 - ORGAN.PRF");
    EXPECT_EQ(inCodePage(editorTitle(*m, "Keyboards", false)), " Tavon - Marlune V2.2 - Keyboards -  ORGAN.PRF");
}

// The file system names files in UTF-8 while the program's words are
// single-byte: the name is kept apart as the file system has it, and only
// its printed form goes through the code page, where a letter the code page
// lacks becomes a plain "?".
TEST(EditorKitTitle, FileNameKeptAsTheFileSystemHasIt)
{
    struct Case {
        const char *fileName; // UTF-8, as on disk
        const char *printed;  // in the code page
    };
    const Case cases[] = {
        {"Orgue Saint-R\xC3\xA9my.PRF", "Orgue Saint-R\xE9my.PRF"},
        {"\xC5\x81\xC3\xB3\xC5\xBA.PRF", "?\xF3?.PRF"},      // Lodz with its Polish letters
        {"\xE5\xA4\xA7\xE8\x81\x96\xE5\xA0\x82.PRF", "???.PRF"}, // a CJK name
        {"ORGAN.PRF", "ORGAN.PRF"},
    };
    auto m = std::make_unique<Model>();
    m->ling.lingtext["KEYS"] = "Tastiere \xE0";
    for (const Case &c : cases) {
        m->prffile = c.fileName;
        const NamedText t = editorTitle(*m, m->text("KEYS"), false);
        EXPECT_EQ(t.name, c.fileName);
        EXPECT_EQ(inCodePage(t), " Tavon - Marlune V2.2 - Tastiere \xE0 -  " + std::string(c.printed));
    }
}

/*
 * Feeds small language files to the loader and checks what it leaves in the model: texts, help
 * lines, entries nobody asked for, beeps and messages. A read puts the entries into linglines as
 * KEY=text. The load then looks up the known keys, takes each entry it finds out of the table, and
 * beeps for what is missing. cfgset[4] chooses the file in lingdir and cfgset[6] unlocks two
 * hidden texts, so both have to be set before the load. loadlingBytes does the same from memory,
 * and the last tests run it beside the load from disk to show that both end alike.
 */
#include "files/language.h"
#include "model/errors.h"
#include "support/langfixture.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

using namespace marlune;
using marlune::testing::crlfLines;
using marlune::testing::fullLanguage;
using marlune::testing::TempDir;

namespace {

// One load with everything it needs. A test that wants other settings, such as cfgset[6], changes
// m before it calls load.
struct Loaded {
    TempDir dir;
    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingPlatform p;

    // Names the file after the digit and puts the same digit into cfgset[4], so loadling finds
    // exactly this file. It may be a digit the program ships no language for, such as 7.
    void load(const std::string &bytes, const std::string &digit = "0")
    {
        dir.write("CONSTF" + digit + ".VBE", bytes);
        m->lingdir = dir.str();
        m->cfgset[4] = digit;
        loadling(*m, p);
    }
};

} // namespace

TEST(LanguageKeys, KeyListIsComplete)
{
    std::set<std::string_view> unique(kTextKeys.begin(), kTextKeys.end());
    EXPECT_EQ(unique.size(), kTextKeys.size()) << "a key is listed twice";
    EXPECT_EQ(kTextKeys.front(), "POK");
    EXPECT_EQ(kTextKeys.back(), "TABPH");
    // A load matches an entry's key against the whole text before its equals sign.
    for (std::string_view key : kTextKeys)
        EXPECT_EQ(key.find('='), std::string_view::npos) << key;
    int helpLines = 0;
    for (const auto &t : kHelpTopicKeys) {
        helpLines += t.lines;
        // A help lookup matches every key that begins with the topic's key.
        for (std::string_view key : kTextKeys)
            EXPECT_NE(key.substr(0, t.key.size()), t.key) << key;
    }
    // Pins the total, so a change to the line count of one topic is noticed here.
    EXPECT_EQ(helpLines, 598);
    // Each text and each help line takes a slot of its own. If a complete file did not fit, its
    // read would end with ErrSubscript, as in SlotLimit.
    EXPECT_LE(kTextKeyCount + helpLines, kLingSlots);
}

struct ReaderCase {
    const char *name;
    std::vector<std::string> lines;
    std::vector<std::pair<const char *, const char *>> expected; // key, text
};

// googletest calls this to print the parameter; without it a failure would show the bytes of the
// struct instead of the case's name.
void PrintTo(const ReaderCase &c, std::ostream *os) { *os << c.name; }

class LanguageReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LanguageReader, FindsTheTexts)
{
    Loaded l;
    l.load(crlfLines(GetParam().lines));
    // Nearly all keys are missing in these files, which makes the load beep but must not bring up
    // a message.
    EXPECT_TRUE(l.p.messages.empty());
    for (auto [key, text] : GetParam().expected)
        EXPECT_EQ(l.m->text(key), text) << key;
}

// An entry runs from its key to the closing quote, over line ends if need be, and the line ends
// themselves are left out. So in UnclosedQuoteSwallowsTheNextEntry the text of PUSC goes on with
// POK= and ends at the quote that was meant to open POK's text, which gives "xPOK=". The rest of
// that line is dropped, and PINS on the next line reads normally. If no closing quote follows at
// all, the entry is not stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageReader,
    ::testing::Values(
        ReaderCase{"Plain", {"POK=\"OK\"", "PUSC=\"Exit\""}, {{"POK", "OK"}, {"PUSC", "Exit"}}},
        ReaderCase{"LeadingBlankKeepsTheKeyFromMatching", {" POK=\"OK\"", "\tPUSC=\"x\""}, {{"POK", "??"}, {"PUSC", "??"}}},
        ReaderCase{"BlanksBeforeTheEqualsSignDropped", {"POK \t =\"OK\""}, {{"POK", "OK"}}},
        ReaderCase{"ApostropheBeforeEqualsIsAComment", {"'POK=\"OK\"", "PUSC ' x=\"y\""}, {{"POK", "??"}, {"PUSC", "??"}}},
        ReaderCase{"ApostropheInTheTextIsText", {"POK=\"l'OK\" ' remark"}, {{"POK", "l'OK"}}},
        ReaderCase{"TextOverSeveralLines", {"POK=\"one ", "two", " three\""}, {{"POK", "one two three"}}},
        ReaderCase{"TwoEntriesOnOneLineOnlyTheFirst", {"POK=\"a\" PUSC=\"b\""}, {{"POK", "a"}, {"PUSC", "??"}}},
        ReaderCase{"DuplicateKeyFirstWins", {"POK=\"first\"", "POK=\"second\""}, {{"POK", "first"}}},
        ReaderCase{"EqualsSignInTheText", {"POK=\"a=b\""}, {{"POK", "a=b"}}},
        ReaderCase{"OtherLetterCaseNotFound", {"pok=\"x\""}, {{"POK", "??"}}},
        ReaderCase{"EmptyText", {"POK=\"\""}, {{"POK", ""}}},
        ReaderCase{"UnclosedQuoteSwallowsTheNextEntry", {"PUSC=\"x", "POK=\"a\"", "PINS=\"i\""}, {{"PUSC", "xPOK="}, {"POK", "??"}, {"PINS", "i"}}},
        ReaderCase{"UnclosedQuoteAtTheEndIsDropped", {"POK=\"a\"", "PUSC=\"never"}, {{"POK", "a"}, {"PUSC", "??"}}},
        ReaderCase{"LinesWithoutQuotesIgnored", {"[Captions]", "", "POK = OK", "PUSC=\"x\""}, {{"POK", "??"}, {"PUSC", "x"}}},
        ReaderCase{"EqualsAfterTheQuoteIsNoEntry", {"POK \"x\" = \"y\""}, {{"POK", "??"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LanguageReader, BlankInsideAKeyStays)
{
    Loaded l;
    // Blanks are dropped only between the key and the equals sign: "P OK  " is stored as "P OK",
    // which is not the key POK.
    l.load(crlfLines({"P OK  =\"x\"", "Q=\"y\""}));
    EXPECT_EQ(l.m->text("POK"), "??");
    // Unknown keys stay unconsumed in the table.
    EXPECT_EQ(l.m->ling.linglines[0], "P OK=x");
    EXPECT_EQ(l.m->ling.linglines[1], "Q=y");
    // The index of the last entry, not their number: two entries give 1, and an empty file gives
    // -1.
    EXPECT_EQ(l.m->ling.linglast, 1);
}

TEST(LanguageReader, AcceptsLfAndCrLineEnds)
{
    Loaded l;
    // The three entries are separated by a lone LF and a lone CR. The last one has no closing
    // quote before the file ends, so it is not stored.
    l.load("POK=\"a\"\nPUSC=\"b\"\rPINS=\"c");
    EXPECT_EQ(l.m->text("POK"), "a");
    EXPECT_EQ(l.m->text("PUSC"), "b");
    EXPECT_EQ(l.m->text("PINS"), "??");
}

TEST(LanguageReader, SlotLimit)
{
    // 1201 entries fill slots 0 to 1200. One more makes the read fail with ErrSubscript, but the
    // entries before it stay in the table, and the busy state is switched off in both cases.
    for (int entries : {1201, 1202}) {
        TempDir d;
        std::vector<std::string> lines;
        for (int i = 0; i < entries; ++i)
            lines.push_back("K" + std::to_string(i) + "=\"v\"");
        d.write("CONSTF0.VBE", crlfLines(lines));
        auto m = std::make_unique<Model>();
        m->lingdir = d.str();
        RecordingPlatform p;
        int err = readlingfile(*m, p);
        EXPECT_EQ(err, entries == 1201 ? ErrNone : ErrSubscript);
        EXPECT_EQ(m->ling.linglines[1200], "K1200=v");
        EXPECT_FALSE(p.busy);
    }
}

// An apostrophe anywhere before the equals sign makes the line a comment,
// one character before it included; from the equals sign on an apostrophe
// is part of the entry.
TEST(LanguageReader, CommentRuleEndsAtTheEqualsSign)
{
    struct Case {
        const char *line;
        const char *stored; // "" = no entry
    };
    // The third line shows the border: the apostrophe after the equals sign does not start a
    // comment, and being outside the quotes it is not part of the text either.
    const Case cases[] = {
        {"'K=\"x\"", ""},
        {"K'=\"x\"", ""},
        {"K='\"x\"", "K=x"},
        {"K=\"'x\"", "K='x"},
    };
    for (const Case &c : cases) {
        TempDir d;
        d.write("CONSTF0.VBE", crlfLines({c.line}));
        auto m = std::make_unique<Model>();
        m->lingdir = d.str();
        RecordingPlatform p;
        EXPECT_EQ(readlingfile(*m, p), ErrNone) << c.line;
        EXPECT_EQ(m->ling.linglines[0], c.stored) << c.line;
    }
}

TEST(LanguageReader, KeyOfOnlyBlanksStopsTheRead)
{
    // With the blanks dropped both keys are empty. That ends the read with ErrInvalidArgument: the
    // entry before stays, and the one after it is not read.
    for (const char *line : {"=\"x\"", " \t =\"x\""}) {
        TempDir d;
        d.write("CONSTF0.VBE", crlfLines({"POK=\"a\"", line, "PUSC=\"b\""}));
        auto m = std::make_unique<Model>();
        m->lingdir = d.str();
        RecordingPlatform p;
        EXPECT_EQ(readlingfile(*m, p), ErrInvalidArgument) << line;
        EXPECT_EQ(m->ling.linglines[0], "POK=a");
        EXPECT_EQ(m->ling.linglines[1], "");
    }
}

TEST(LanguageLoad, MissingKeyBeepsFourTimes)
{
    Loaded l;
    std::string file = fullLanguage("t");
    // Drop one key.
    std::string line = "PUSC=\"tPUSC\"\r\n";
    // The line has to match to the letter, its line end included. If it were not found, erase
    // would throw and the test would fail here rather than at a misleading later check.
    file.erase(file.find(line), line.size());
    l.load(file);
    EXPECT_EQ(l.m->text("PUSC"), "??");
    EXPECT_EQ(l.m->text("POK"), "tPOK");
    // One missing text makes four beeps, so other counts in these tests are multiples of 4 plus
    // one for each missing help topic.
    EXPECT_EQ(l.p.beeps, 4);
    EXPECT_TRUE(l.p.messages.empty());
}

TEST(LanguageLoad, QuestionMarksFromTheFileBeepToo)
{
    Loaded l;
    std::string file = fullLanguage("t");
    std::string line = "PUSC=\"tPUSC\"";
    file.replace(file.find(line), line.size(), "PUSC=\"??\"");
    l.load(file);
    EXPECT_EQ(l.p.beeps, 4);
}

TEST(LanguageLoad, EmptyFileGivesQuestionMarksWithoutMessage)
{
    Loaded l;
    l.load("");
    EXPECT_TRUE(l.p.messages.empty());
    EXPECT_EQ(l.m->text("POK"), "??");
    EXPECT_EQ(l.m->ling.linglast, -1);
    // Every key four beeps (the hidden memory-selector kinds too: they are
    // looked up before they are hidden), every missing help topic one; the
    // keys an earlier translation may lack take the program's own texts.
    EXPECT_EQ(l.p.beeps, 4 * (kTextKeyCount - kLaterTextKeyCount) + kHelpTopics);
    EXPECT_EQ(l.m->text("TXPORTOK"), "presente");
}

// A translation made for an earlier version lacks the keys added since: it
// loads without a beep, and those keys show the program's own texts in the
// file's language, in English for a language the program ships none in.
TEST(LanguageLoad, KeysAddedSinceAreOptional)
{
    std::string earlier = fullLanguage("t");
    for (const LaterTextKey &k : kLaterTextKeys) {
        const std::string line = std::string(k.key) + "=\"t" + std::string(k.key) + "\"\r\n";
        earlier.erase(earlier.find(line), line.size());
    }
    struct Case {
        const char *digit;
        const char *portPresent; // TXPORTOK
        const char *german;      // LINGNAM3
    };
    for (const Case &c : {Case{"0", "presente", "Tedesco"}, Case{"3", "vorhanden", "Deutsch"},
                          Case{"7", "present", "German"}}) {
        // A new model and platform for each case, so the beep count starts at 0 and no text of the
        // case before can hide a missing one.
        Loaded l;
        l.load(earlier, c.digit);
        EXPECT_EQ(l.p.beeps, 0) << c.digit;
        EXPECT_TRUE(l.p.messages.empty()) << c.digit;
        EXPECT_EQ(l.m->text("POK"), "tPOK") << c.digit;
        EXPECT_EQ(l.m->text("TXPORTOK"), c.portPresent) << c.digit;
        EXPECT_EQ(l.m->text("LINGNAM3"), c.german) << c.digit;
        for (std::string_view key : kTextKeys)
            EXPECT_NE(l.m->text(key), "??") << c.digit << " " << key;
    }
    // A file that has them keeps its own texts; the earlier keys still beep
    // when missing.
    Loaded l;
    std::string file = fullLanguage("t");
    const std::string line = "POK=\"tPOK\"\r\n";
    file.erase(file.find(line), line.size());
    l.load(file);
    EXPECT_EQ(l.m->text("TXPORTOK"), "tTXPORTOK");
    EXPECT_EQ(l.p.beeps, 4);
}

TEST(LanguageLoad, DigitChoice)
{
    // element is the stored setting, and expectPrefix tells which file the texts came from.
    // fallback is set where the chosen file does not exist and file 0 is taken instead.
    struct Case {
        const char *element;
        const char *expectPrefix;
        bool fallback;
    };
    for (Case c : {Case{"x3", "three", false}, Case{"", "zero", false}, Case{"7", "zero", true}}) {
        TempDir d;
        d.write("CONSTF0.VBE", fullLanguage("zero"));
        // Written in lower case, so the file has to be found whatever the case of its name.
        d.write("constf3.vbe", fullLanguage("three"));
        auto m = std::make_unique<Model>();
        m->lingdir = d.str();
        m->cfgset[4] = c.element;
        RecordingPlatform p;
        loadling(*m, p);
        EXPECT_EQ(m->text("POK"), std::string(c.expectPrefix) + "POK") << c.element;
        if (c.fallback) {
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].text,
                      d.str() + "/CONSTF0.VBE:\n\n"
                                "- ERRORE GENERICO SU FILE : Lingua selezionata INCOMPATIBILE con lingua del File.\n"
                                "- GENERAL FILE ERROR: Selected language INCOMPATIBLE with the language on the file.");
            EXPECT_EQ(p.messages[0].title, "Marlune");
            EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
            EXPECT_EQ(p.messages[0].buttons, MsgButtons::Ok);
            // After the fallback the setting itself is changed to 0 and marked as changed. Without
            // one it stays as it was, even in the form "x3" or empty.
            EXPECT_EQ(m->cfgset[4], "0");
            EXPECT_EQ(m->modcfg, kFlagTrue);
        } else {
            EXPECT_TRUE(p.messages.empty());
            EXPECT_EQ(m->cfgset[4], c.element);
            EXPECT_EQ(m->modcfg, 0);
        }
    }
}

TEST(LanguageLoad, BrokenFileFallsBackToLanguageZero)
{
    TempDir d;
    d.write("CONSTF0.VBE", fullLanguage("zero"));
    // The first entry is good and is read before the empty key stops the read. It must not
    // survive: POK has to come from file 0.
    d.write("CONSTF2.VBE", crlfLines({"POK=\"two\"", " =\"broken\""}));
    auto m = std::make_unique<Model>();
    m->lingdir = d.str();
    m->cfgset[4] = "2";
    RecordingPlatform p;
    loadling(*m, p);
    EXPECT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(m->text("POK"), "zeroPOK");
}

TEST(LanguageLoad, NoLanguageFileAtAll)
{
    TempDir d;
    auto m = std::make_unique<Model>();
    m->lingdir = d.str();
    RecordingPlatform p;
    loadling(*m, p);
    ASSERT_EQ(p.messages.size(), 1u);
    // The message names the folder looked in and the files expected.
    EXPECT_EQ(p.messages[0].text, "- Nessun file di lingua nella cartella:\n   " + d.str() +
                                      "\n  File attesi: CONSTF0.VBE, CONSTF1.VBE, CONSTF2.VBE, CONSTF3.VBE, CONSTF4.VBE"
                                      "\n\n- No language file in the folder:\n   " +
                                      d.str() +
                                      "\n  Files expected: CONSTF0.VBE, CONSTF1.VBE, CONSTF2.VBE, CONSTF3.VBE, CONSTF4.VBE");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(m->text("PUSC"), "??");
    // The failed load must switch the busy state off again too.
    EXPECT_FALSE(p.busy);
}

TEST(LanguageLoad, ServiceCodeUnlocksTheMemorySelectorKinds)
{
    struct Case {
        const char *code;
        bool unlocked;
    };
    for (Case c : {Case{"KTRB", true}, Case{"ktrb", false}, Case{"0", false}, Case{"KTRB ", false}}) {
        Loaded l;
        l.m->cfgset[6] = c.code;
        l.load(fullLanguage("t"));
        EXPECT_EQ(l.m->text("INPOR17"), c.unlocked ? "tINPOR17" : "-") << c.code;
        EXPECT_EQ(l.m->text("OUTOR19"), c.unlocked ? "tOUTOR19" : "-") << c.code;
        EXPECT_EQ(l.m->text("INPOR18"), "tINPOR18");
    }
    // The code is compared with the model's own serviceCode, so another code there unlocks the
    // same texts.
    Loaded other;
    other.m->serviceCode = "ABCD";
    other.m->cfgset[6] = "ABCD";
    other.load(fullLanguage("t"));
    EXPECT_EQ(other.m->text("INPOR17"), "tINPOR17");
}

TEST(LanguageLoad, ReloadReplacesEverything)
{
    Loaded l;
    l.load(fullLanguage("a", 5));
    // Holds a single key, so a text or help line left over from the first file would show up
    // below.
    l.dir.write("CONSTF1.VBE", crlfLines({"POK=\"b\""}));
    l.m->cfgset[4] = "1";
    loadling(*l.m, l.p);
    EXPECT_EQ(l.m->text("POK"), "b");
    EXPECT_EQ(l.m->text("PUSC"), "??");
    EXPECT_TRUE(helpWindowLines(*l.m, 1).empty());
}

TEST(HelpTopics, LinesUpToTheFirstEmptyOne)
{
    std::vector<std::string> lines{"POK=\"OK\""};
    for (int i = 1; i <= 10; ++i)
        lines.push_back("HLAGG=\"line " + std::to_string(i) + "\"");
    lines.push_back("HLAGG=\"\"");
    for (int i = 12; i <= 16; ++i)
        lines.push_back("HLAGG=\"line " + std::to_string(i) + "\"");
    // Numbered keys count as lines of their topic.
    lines.push_back("HLAUTLINE001=\"a\"");
    lines.push_back("HLAUTLINE002=\"b = c\"");
    Loaded l;
    l.load(crlfLines(lines));
    auto shown = helpWindowLines(*l.m, 1);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "line 1");
    EXPECT_EQ(shown.back(), "line 10");
    // The topic has its full number of slots whatever the file supplies; those without a line are
    // empty.
    EXPECT_EQ(l.m->ling.hlplines[0].size(), 41u);
    EXPECT_EQ(l.m->ling.hlplines[0][11], "line 12");
    EXPECT_EQ(helpWindowLines(*l.m, 2), (std::vector<std::string>{"a", "b = c"}));
    // Topic 4 is valid but has no lines in this file, while 0 and 9 are outside the range 1 to 8.
    // All three give an empty list.
    EXPECT_TRUE(helpWindowLines(*l.m, 4).empty());
    EXPECT_TRUE(helpWindowLines(*l.m, 0).empty());
    EXPECT_TRUE(helpWindowLines(*l.m, 9).empty());
}

TEST(HelpTopics, TopicNumbersAndSurplusLines)
{
    std::vector<std::string> lines;
    // Gives every topic three lines more than it can take, to see that the surplus does not run
    // into the next topic.
    for (const auto &t : kHelpTopicKeys)
        for (int i = 0; i < t.lines + 3; ++i)
            lines.push_back(std::string(t.key) + "=\"" + std::string(t.key) + "\"");
    Loaded l;
    l.load(crlfLines(lines));
    const char *byTopic[] = {"HLAGG", "HLAUTLINE", "HCTU", "HLIST", "HTAS", "HLTP", "HLESP", "HLRIPI"};
    for (int topic = 1; topic <= 8; ++topic) {
        auto shown = helpWindowLines(*l.m, topic);
        // The topic numbers of the help window and the order of the key table differ, so
        // helpTopicSlot has to translate: topic 5 is HTAS, which sits in slot 1.
        const auto &info = kHelpTopicKeys[static_cast<std::size_t>(helpTopicSlot(topic))];
        EXPECT_EQ(info.key, byTopic[topic - 1]);
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(info.lines));
        EXPECT_EQ(shown.front(), byTopic[topic - 1]);
    }
    // The surplus lines stay unconsumed.
    int left = 0;
    for (const auto &s : l.m->ling.linglines)
        left += !s.empty();
    EXPECT_EQ(left, 3 * kHelpTopics);
}

// The "?" buttons are told apart by their topics' headings; a topic
// without one leaves the word alone, and a file without the word (made
// before it was added) gives the program's own in the file's language.
TEST(HelpTopics, HelpButtonNameIsTheWordThenTheHeading)
{
    Loaded l;
    // The heading is the first line of a topic with the blanks around it removed. That of HTAS is
    // nothing but blanks and counts as none, in which case the word also loses its colon.
    l.load(crlfLines({"HLPBTN=\"Aide :\"", "HLIST=\"  EDITEURS DE LISTES \"", "HLIST=\"ligne\"", "HTAS=\"   \""}));
    EXPECT_EQ(helpButtonName(*l.m, 4), "Aide : EDITEURS DE LISTES");
    EXPECT_EQ(helpButtonName(*l.m, 5), "Aide");
    EXPECT_EQ(helpButtonName(*l.m, 1), "Aide");
    EXPECT_EQ(helpButtonName(*l.m, 0), "Aide");
    Loaded older;
    older.load(crlfLines({"HTAS=\"TASTIERE\""}));
    EXPECT_EQ(helpButtonName(*older.m, 5), "Aiuto: TASTIERE");
}

TEST(LanguageWindowChoices, PresentFilesAndStartDigit)
{
    TempDir d;
    d.write("CONSTF1.VBE", "");
    d.write("constf3.vbe", "");
    // A folder with the name of a language file must not count as a language.
    std::filesystem::create_directory(d.path() / "CONSTF4.VBE");
    auto m = std::make_unique<Model>();
    m->lingdir = d.str();
    EXPECT_EQ(presentLanguages(*m), (std::array<bool, 5>{false, true, false, true, false}));
    struct Case {
        const char *element;
        int langsel;
    };
    // The setting is read as a number without its sign and fraction: "-1" gives 1 and " 2.5" gives
    // 2. Text that is no number, a number without a language and one too large for an int all give
    // 0.
    for (Case c : {Case{"3", 3}, Case{"7", 0}, Case{"x", 0}, Case{"-1", 1}, Case{" 2.5", 2}, Case{"99999999999", 0}}) {
        m->cfgset[4] = c.element;
        EXPECT_EQ(initialLangsel(*m), c.langsel) << c.element;
    }
}

// What one load leaves behind for a file: the texts and help lines found,
// the entries nobody asked for, the two scan bounds and the beeps.
struct LookupCase {
    const char *name;
    std::vector<std::string> lines;
    std::vector<std::pair<const char *, const char *>> texts;        // key, text
    std::vector<std::pair<int, std::vector<std::string>>> help;      // topic slot, leading lines
    std::vector<std::string> left;                                   // unconsumed entries in order
    // linglast is the index of the last entry read. linglow is the lower bound of the scan: the
    // slots before it are used up, but it may itself stand on a used one. In
    // DuplicateKeyFirstWinsSecondStays it is 1, although only slot 2 still holds an entry.
    int linglast, linglow;
    int missingKeys, missingTopics;
};

void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

class LanguageLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LanguageLookup, LeavesTheTableAsExpected)
{
    const LookupCase &c = GetParam();
    auto m = std::make_unique<Model>();
    RecordingPlatform p;
    loadlingBytes(*m, p, crlfLines(c.lines));
    for (auto [key, text] : c.texts)
        EXPECT_EQ(m->text(key), text) << key;
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic) {
        // Starts with all lines of the topic empty and fills in the leading ones, so a line loaded
        // too far down fails the comparison as well.
        std::vector<std::string> expected(static_cast<std::size_t>(kHelpTopicKeys[topic].lines));
        for (const auto &[slot, lines] : c.help)
            if (static_cast<std::size_t>(slot) == topic)
                std::copy(lines.begin(), lines.end(), expected.begin());
        EXPECT_EQ(m->ling.hlplines[topic], expected) << kHelpTopicKeys[topic].key;
    }
    std::vector<std::string> left;
    for (const std::string &s : m->ling.linglines)
        if (!s.empty())
            left.push_back(s);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(m->ling.linglast, c.linglast);
    EXPECT_EQ(m->ling.linglow, c.linglow);
    EXPECT_EQ(m->ling.lingtext.size(), kTextKeys.size());
    // None of the cases holds a key added since the earlier translations:
    // those are missing too, and never beep.
    EXPECT_EQ(p.beeps, 4 * (c.missingKeys - kLaterTextKeyCount) + c.missingTopics);
}

// Text keys match whole, help keys by their beginning: HLAGG9 adds a line to HLAGG, while XHLAGG
// stays in the table. A topic is judged by its first line. In ShortTopicAndEmptyFirstLine HLIST
// begins with an empty line and still beeps, although its second line is loaded, so only HCTU is
// taken off the missing topics. INPOR17 and OUTOR19 are used up without a beep even though they
// show as "-".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLookup,
    ::testing::Values(
        LookupCase{"NoEntries", {"' nothing here"}, {{"POK", "??"}}, {}, {}, -1, 0, kTextKeyCount, kHelpTopics},
        LookupCase{"DuplicateKeyFirstWinsSecondStays",
                   {"POK=\"first\"", "PUSC=\"u\"", "POK=\"second\""},
                   {{"POK", "first"}, {"PUSC", "u"}},
                   {},
                   {"POK=second"},
                   2, 1, kTextKeyCount - 2, kHelpTopics},
        LookupCase{"KeysThatArePrefixesOfOthersMatchOnlyWhole",
                   {"POKX=\"x\"", "PP=\"pp\"", "P=\"p\"", "POK=\"ok\"", "PPP=\"3\"", "P =\"p2\""},
                   {{"POK", "ok"}, {"PP", "pp"}, {"P", "p"}},
                   {},
                   {"POKX=x", "PPP=3", "P=p2"},
                   5, 0, kTextKeyCount - 3, kHelpTopics},
        LookupCase{"HelpLinesBetweenTextKeys",
                   {"' comment POK=\"no\"", "HLAGG=\"h1\"", "POK=\"ok\"", "HLAGG9=\"h2\"", "HTAS=\"t1\"",
                    "PUSC=\"u\"", "HLAGG=\"h3 = x\"", "XHLAGG=\"no\""},
                   {{"POK", "ok"}, {"PUSC", "u"}},
                   {{0, {"h1", "h2", "h3 = x"}}, {1, {"t1"}}},
                   {"XHLAGG=no"},
                   6, 5, kTextKeyCount - 2, kHelpTopics - 2},
        LookupCase{"ShortTopicAndEmptyFirstLine",
                   {"HLIST=\"\"", "HLIST=\"second\"", "HCTU=\"c1\"", "POK=\"\""},
                   {{"POK", ""}},
                   {{2, {"", "second"}}, {3, {"c1"}}},
                   {},
                   3, 3, kTextKeyCount - 1, kHelpTopics - 1},
        LookupCase{"BlanksAndControlsBeforeTheEqualsSign",
                   {"POK \t=\"a\"", "PUSC\x01=\"b\"", "PINS= \"c\""},
                   {{"POK", "a"}, {"PUSC", "b"}, {"PINS", "c"}},
                   {},
                   {},
                   2, 2, kTextKeyCount - 3, kHelpTopics},
        LookupCase{"QuestionMarksBeepAndHiddenKindsStillConsume",
                   {"INPOR17=\"in\"", "PUSC=\"??\"", "OUTOR19=\"out\""},
                   {{"INPOR17", "-"}, {"OUTOR19", "-"}, {"PUSC", "??"}},
                   {},
                   {},
                   2, 2, kTextKeyCount - 2, kHelpTopics},
        LookupCase{"ReadStoppedByABadKeyKeepsWhatCameBefore",
                   {"POK=\"a\"", "=\"x\"", "PUSC=\"b\""},
                   {{"POK", "a"}, {"PUSC", "??"}},
                   {},
                   {},
                   0, 0, kTextKeyCount - 1, kHelpTopics}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Loads `bytes` into `fast` from memory, and the same file (CONSTF0.VBE in
// `dir`) into `slow` from disk as the program does: both must end alike,
// beeps included, whatever the two models held before.
void expectLoadsAlike(Model &fast, Model &slow, const std::string &bytes, const std::string &dir, int round)
{
    RecordingPlatform pf, ps;
    const int err = loadlingBytes(fast, pf, bytes);
    // This read only serves to compare the error codes. loadling below reads the file again, so
    // the beeps are set to 0 in between and just those of the full load are compared.
    EXPECT_EQ(readlingfile(slow, ps, dir + "/CONSTF0.VBE"), err) << round;
    ps.beeps = 0;
    slow.lingdir = dir;
    slow.cfgset[4] = "0";
    loadling(slow, ps);

    EXPECT_EQ(fast.ling.lingtext, slow.ling.lingtext) << round;
    EXPECT_EQ(fast.ling.hlplines, slow.ling.hlplines) << round;
    EXPECT_EQ(fast.ling.linglines, slow.ling.linglines) << round;
    EXPECT_EQ(fast.ling.linglast, slow.ling.linglast) << round;
    EXPECT_EQ(fast.ling.linglow, slow.ling.linglow) << round;
    EXPECT_EQ(pf.beeps, ps.beeps) << round;
}

} // namespace

// Files mixing every kind of key the lookup has to tell apart (duplicates,
// keys that begin other keys, help keys with and without suffixes, unknown
// keys, topics with too few and too many lines) load from memory exactly as
// from disk.
TEST(LanguageLoadOrder, MixedFilesLoadAlikeFromMemoryAndDisk)
{
    const std::vector<std::string> keys = {"P",     "PP",       "POK",    "POKX",   "PCAN",  "PCANT", "CORG",
                                           "CORG1", "CORG01",   "HLAGG",  "HLAGG1", "HTAS",  "HLIST", "HCTU",
                                           "HLTP",  "HLAUTLINE", "HLESP", "HLRIPI", "H",     "XHTAS", "TABPH",
                                           "INPOR17", "OUTOR19", "msgtest1", "msgtest10"};
    // A fixed seed gives the same files on every run, so a failing round can be repeated.
    std::mt19937 rng(20261217);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> lines;
        // The last four rounds draw up to 1299 entries, more than the table's 1201 slots, so a
        // read that stops for lack of room can be among those compared.
        const int count = static_cast<int>(rng() % (round < 36 ? 120 : 1300));
        for (int i = 0; i < count; ++i) {
            const std::string &key = keys[rng() % keys.size()];
            const char *blanks = rng() % 4 == 0 ? " " : "";
            const std::string value = rng() % 5 == 0 ? "" : "v" + std::to_string(i) + (rng() % 3 ? "" : "=w");
            lines.push_back(key + blanks + "=\"" + value + "\"");
        }
        const std::string bytes = crlfLines(lines);
        TempDir d;
        d.write("CONSTF0.VBE", bytes);

        auto fast = std::make_unique<Model>();
        auto slow = std::make_unique<Model>();
        // Every other round unlocks the two hidden texts, in both models alike.
        if (round % 2) {
            fast->cfgset[6] = fast->serviceCode;
            slow->cfgset[6] = slow->serviceCode;
        }
        // Texts already there: other keys stay, the load's keys get new texts.
        for (Model *m : {fast.get(), slow.get()})
            for (const char *key : {"", "A", "POK", "POKA", "msgtest2", "~"})
                m->ling.lingtext[key] = "before";
        expectLoadsAlike(*fast, *slow, bytes, d.str(), round);
    }
}

// A later lookup of its own starts where the load left off and finds what
// the load left behind.
TEST(LanguageLoadOrder, GetlingtextAfterALoad)
{
    auto m = std::make_unique<Model>();
    RecordingPlatform p;
    loadlingBytes(*m, p, crlfLines({"POK=\"a\"", "POK=\"b\"", "ZZ=\"z\"", "HTAS1=\"t\""}));
    // The load has beeped for the many missing keys. Set to 0, the count shows the beeps of the
    // lookups below alone.
    p.beeps = 0;
    EXPECT_EQ(getlingtext(*m, p, "POK", LingLookup::Text), "b");
    EXPECT_EQ(getlingtext(*m, p, "POK", LingLookup::Text), "??");
    EXPECT_EQ(p.beeps, 4);
    EXPECT_EQ(getlingtext(*m, p, "Z", LingLookup::HelpLine), "z");
    EXPECT_EQ(getlingtext(*m, p, "Z", LingLookup::HelpLine), "");
    EXPECT_EQ(m->ling.linglines[3], "");
}

// One model loads file after file, as the language window does, while
// other code works with the table between the loads (keys added and
// removed, texts rewritten, entries looked up on their own, scan bounds
// moved, the model copied and moved): every load leaves the table as the
// same load from disk does, whatever the loads before it left.
TEST(LanguageLoadOrder, SuccessiveLoadsIntoOneModel)
{
    const std::vector<std::string> keys = {"P",     "POK",     "PUSC",    "PCAN",      "CORG",   "CORG1", "HLAGG",
                                           "HTAS1", "HLIST",   "HLESP",   "HLAUTLINE", "HCTU",   "H",     "TABPH",
                                           "INPOR17", "OUTOR19", "msgtest1", "msgtest10", "ZZZ"};
    const std::vector<std::string> values = {"", "??", "-", "?", "x", "-?", "a longer text than any short string"};
    std::mt19937 rng(20261218);
    auto pick = [&rng](const std::vector<std::string> &from) { return from[rng() % from.size()]; };
    auto fast = std::make_unique<Model>();
    auto slow = std::make_unique<Model>();
    auto spare = std::make_unique<Model>();
    TempDir d;
    for (int round = 0; round < 80; ++round) {
        for (Model *m : {fast.get(), slow.get()})
            m->cfgset[6] = round % 3 == 1 ? m->serviceCode : "";
        const unsigned change = rng() % 6;
        // The first three changes work on real text keys, the others draw from the mixed list,
        // which also has help keys and unknown ones.
        const std::string key = change < 3 ? std::string(kTextKeys[rng() % kTextKeys.size()]) : pick(keys);
        const std::string value = pick(values);
        const LingLookup lookup = rng() % 2 ? LingLookup::HelpLine : LingLookup::Text;
        // Everything random is drawn before the loop over the two models; drawn inside it, the two
        // would get different changes.
        const Cell low = static_cast<Cell>(rng() % kLingSlots), last = static_cast<Cell>(rng() % kLingSlots);
        for (Model *m : {fast.get(), slow.get()}) {
            LanguageTable &t = m->ling;
            RecordingPlatform quiet;
            switch (change) {
            case 0: t.lingtext.erase(key); break;
            case 1: t.lingtext[key] = value; break;
            case 2: t.lingtext.insert_or_assign(key + "A", value); break;
            case 3: t.lingtext.clear(); break;
            case 4: getlingtext(*m, quiet, key, lookup); break;
            // The bounds may land anywhere, even with the lower one above the last, and the next
            // load must not depend on them.
            default: t.linglow = low; t.linglast = last; break;
            }
        }
        // The load after this runs on a copy while the model it was taken from is gone, so nothing
        // in the copy may still refer to the old one.
        if (round % 10 == 9)
            fast = std::make_unique<Model>(*fast);
        // Here the copy is loaded into next and the original lives on as the spare. Two rounds out
        // of ten thus exchange the model, and round 7 of each ten moves its contents out and back.
        if (round % 10 == 4) {
            *spare = *fast;
            std::swap(fast, spare);
        }
        if (round % 10 == 7) {
            *spare = *fast;
            *fast = std::move(*spare);
        }

        std::vector<std::string> lines;
        const int count = static_cast<int>(rng() % (round % 7 == 6 ? 700 : 40));
        for (int i = 0; i < count; ++i)
            lines.push_back(pick(keys) + (rng() % 4 ? "" : " ") + "=\"" + pick(values) + "\"");
        // Every fifth round adds all text keys behind the random lines, so those drawn before are
        // duplicates and the earlier one has to win.
        if (round % 5 == 4)
            for (std::string_view k : kTextKeys)
                lines.push_back(std::string(k) + "=\"" + pick(values) + "\"");
        const std::string bytes = crlfLines(lines);
        d.write("CONSTF0.VBE", bytes);

        // Checked after each load and not just at the end, so the round that fails is the one
        // where the two first differ.
        expectLoadsAlike(*fast, *slow, bytes, d.str(), round);
    }
}

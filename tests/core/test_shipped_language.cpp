// The language files shipped in lang/, read with the program's own reader:
// every key and help topic present, nothing that beeps, and the texts whose
// form the program relies on (kind lists, reserve rows, file filters).

#include "files/language.h"
#include "files/textio.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"
#include "model/textform.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace marlune;
using marlune::testing::TempDir;

namespace {

struct Language {
    char digit;
    const char *name;
};

constexpr std::array<Language, 5> kLanguages = {{
    {'0', "Italian"},
    {'1', "English"},
    {'2', "French"},
    {'3', "German"},
    {'4', "Spanish"},
}};

// Names the parameter in test output.
void PrintTo(const Language &lang, std::ostream *os) { *os << lang.name; }

std::string shippedPath(char digit)
{
    return std::string(MARLUNE_LANG_DIR) + "/CONSTF" + digit + ".VBE";
}

std::string keyOf(const char *prefix, int n)
{
    std::string k = prefix;
    if (n < 10)
        k += '0';
    return k + std::to_string(n);
}

// Splits a file-dialog filter "description|pattern|description|pattern".
std::vector<std::string> filterParts(const std::string &filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

class ShippedLanguage : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        const Language &lang = GetParam();
        if (!fileExists(shippedPath(lang.digit)))
            GTEST_SKIP() << "CONSTF" << lang.digit << ".VBE (" << lang.name << ") is not in lang/ yet";
        m->lingdir = MARLUNE_LANG_DIR;
        m->cfgset[4] = std::string(1, lang.digit);
    }

    const std::string &text(const std::string &key) const { return m->text(key); }

    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingPlatform p;
};

} // namespace

TEST_P(ShippedLanguage, EveryKeyAndTopicLoadsWithoutABeep)
{
    loadling(*m, p);
    EXPECT_TRUE(p.messages.empty()) << "the file did not load and the fallback ran";
    EXPECT_EQ(p.beeps, 0) << "a key is missing (four beeps) or a help topic is empty (one beep)";
    for (std::string_view key : kTextKeys)
        EXPECT_NE(m->text(key), "??") << key;
    for (std::size_t t = 0; t < kHelpTopicKeys.size(); ++t)
        EXPECT_FALSE(m->ling.hlplines[t].at(0).empty()) << kHelpTopicKeys[t].key;
}

// A translation made before the later keys were added: the shipped file
// without them loads without a beep or "??" and shows the same texts, as
// the program's own texts of those keys are the shipped ones.
TEST_P(ShippedLanguage, AnEarlierTranslationLoadsQuietlyWithTheShippedTexts)
{
    auto isLaterKey = [](std::string_view line) {
        for (const LaterTextKey &k : kLaterTextKeys)
            if (line.substr(0, k.key.size()) == k.key && line.find('=') != std::string_view::npos &&
                trimRightControl(line.substr(0, line.find('='))) == k.key)
                return true;
        return false;
    };
    std::string bytes;
    ASSERT_EQ(readFileBytes(shippedPath(GetParam().digit), bytes), 0);
    std::vector<std::string> earlier;
    int dropped = 0;
    for (std::string_view line : splitLineViews(bytes)) {
        if (isLaterKey(line))
            ++dropped;
        else
            earlier.emplace_back(line);
    }
    EXPECT_EQ(dropped, kLaterTextKeyCount) << "the shipped file holds each later key once";

    loadling(*m, p);
    TempDir d;
    const std::string name = std::string("CONSTF") + GetParam().digit + ".VBE";
    d.write(name, joinCrlf(earlier));
    Model old;
    old.lingdir = d.str();
    old.cfgset[4] = m->cfgset[4];
    RecordingPlatform q;
    loadling(old, q);
    EXPECT_TRUE(q.messages.empty());
    EXPECT_EQ(q.beeps, 0);
    for (std::string_view key : kTextKeys) {
        EXPECT_NE(old.text(key), "??") << key;
        EXPECT_EQ(old.text(key), m->text(key)) << key;
    }
}

TEST_P(ShippedLanguage, FitsTheEntryTable)
{
    ASSERT_EQ(readlingfile(*m, p), 0);
    int entries = 0;
    for (const std::string &slot : m->ling.linglines)
        entries += slot.empty() ? 0 : 1;
    EXPECT_LE(entries, kLingSlots);
    // Every text key and at least the first line of every help topic.
    EXPECT_GE(entries, kTextKeyCount + kHelpTopics);
}

TEST_P(ShippedLanguage, KindTextsTellTheKindsApart)
{
    // With the service code the memory-selector kinds show their own texts.
    m->cfgset[6] = m->serviceCode;
    loadling(*m, p);
    for (const char *prefix : {"INPOR", "OUTOR"}) {
        for (int a = 1; a <= 24; ++a) {
            const std::string &ta = text(keyOf(prefix, a));
            ASSERT_FALSE(ta.empty()) << keyOf(prefix, a);
            for (int b = 1; b <= 24; ++b) {
                if (a == b)
                    continue;
                const std::string &tb = text(keyOf(prefix, b));
                // The address lists find rows by "begins with" and "contains".
                EXPECT_EQ(tb.find(ta), std::string::npos)
                    << keyOf(prefix, a) << " \"" << ta << "\" is part of " << keyOf(prefix, b) << " \"" << tb << "\"";
            }
        }
    }
}

TEST_P(ShippedLanguage, ReserveRowsShareOneLeadingText)
{
    loadling(*m, p);
    const std::string &reserve = text("RISERS");
    ASSERT_FALSE(reserve.empty());
    EXPECT_EQ(text("INPOR14"), reserve);
    EXPECT_EQ(text("OUTOR16"), reserve);
    for (int n : {1, 2, 3, 5, 10, 20, 40})
        EXPECT_EQ(text("RISER" + std::to_string(n)), reserve + " " + std::to_string(n)) << n;
    for (const char *prefix : {"INPOR", "OUTOR"})
        for (int k = 1; k <= 24; ++k) {
            std::string key = keyOf(prefix, k);
            if (key == "INPOR14" || key == "OUTOR16")
                continue;
            EXPECT_NE(text(key).rfind(reserve, 0), 0u) << key << " begins with the reserve text";
        }
}

TEST_P(ShippedLanguage, FileDialogsOpenOnTheProjectFiles)
{
    loadling(*m, p);
    // The open dialog starts on its second filter, the save dialog on its first.
    std::vector<std::string> load = filterParts(text("LOADFILE"));
    ASSERT_GE(load.size(), 4u) << text("LOADFILE");
    EXPECT_EQ(load.size() % 2, 0u);
    EXPECT_EQ(load[3], "*.PRF");
    std::vector<std::string> save = filterParts(text("SAVEASFILE"));
    ASSERT_GE(save.size(), 2u) << text("SAVEASFILE");
    EXPECT_EQ(save.size() % 2, 0u);
    EXPECT_EQ(save[1], "*.PRF");
    std::vector<std::string> trans = filterParts(text("cmdtrasc"));
    ASSERT_GE(trans.size(), 2u) << text("cmdtrasc");
    EXPECT_EQ(trans.size() % 2, 0u);
}

TEST_P(ShippedLanguage, AnEmptyStopOutputListIsExplainedWithWhereToFixIt)
{
    loadling(*m, p);
    // The menu path as the menus show it: no mnemonic, no trailing dots.
    auto menuWords = [](std::string t) {
        std::erase(t, '&');
        while (!t.empty() && t.back() == '.')
            t.pop_back();
        return t;
    };
    const std::string &message = text("msgtest15");
    EXPECT_NE(message.find(menuWords(text("MENFUN"))), std::string::npos) << message;
    EXPECT_NE(message.find(menuWords(text("MENFU2"))), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Lang, ShippedLanguage, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language> &info) { return std::string(info.param.name); });

// Lists the language files that are still to come, so a run shows them.
TEST(ShippedLanguages, ListTheMissingFiles)
{
    std::string missing;
    for (const Language &lang : kLanguages)
        if (!fileExists(shippedPath(lang.digit)))
            missing += std::string(missing.empty() ? "" : ", ") + "CONSTF" + lang.digit + ".VBE (" + lang.name + ")";
    if (!missing.empty())
        std::cout << "Language files not in lang/ yet: " << missing << "\n";
    // English and Italian are the reference languages and always ship.
    EXPECT_TRUE(fileExists(shippedPath('0')));
    EXPECT_TRUE(fileExists(shippedPath('1')));
}

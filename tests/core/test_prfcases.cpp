// Cases of the project file that the reader and the writer hold to: long
// runs of empty lines, bytes that only look like line ends, short and
// overlong files and lines, reserve counts at the 16-bit limits, the
// earlier versions, and order entries that an editor moved or whose kinds
// share one text.
#include "files/prffile.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "support/projectmodel.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marlune;
using marlune::testing::kPrfLines;
using marlune::testing::splitLines;
using marlune::testing::languageModel;

namespace {

// Where the entries stand in a current file.
constexpr std::size_t kInputKeysLine = 296;
constexpr std::size_t kOutputKeysLine = 344;
constexpr std::size_t kSettingsLine = 392;

// A current project file of 568 lines with the given lines set.
std::string currentFile(const std::vector<std::pair<std::size_t, std::string>> &set)
{
    std::vector<std::string> lines(kPrfLines);
    lines[0] = kCurrentVersionTag;
    for (const auto &[at, text] : set)
        lines[at] = text;
    return joinCrlf(lines);
}

std::string repeated(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(ProjectFileCases, LineShapes)
{
    struct Case {
        const char *name;
        std::string file;
        std::string version, stop1, stop2, setting8, lastGroup;
    };
    const std::string tag = kCurrentVersionTag;
    const std::string lookalikes = std::string("r1   a\x8d" "b\x8a" "c\x0b" "d\x0c" "e\x85" "f\0g", 18);
    const std::string overlong(70000, 'x');
    const Case cases[] = {
        {"EmptyFile", "", "PLXCF_FILEVER_10", "     ", "     ", "", "     "},
        {"TagOnly", tag, tag, "     ", "     ", "", "     "},
        {"TagAndLineEnd", tag + "\r\n", tag, "     ", "     ", "", "     "},
        {"RunOfEmptyLinesCrLf", tag + repeated("\r\n", 400) + "late\r\nafter", tag, "     ", "     ", "late",
         "     "},
        {"RunOfEmptyLinesLf", tag + repeated("\n", 400) + "late", tag, "     ", "     ", "late", "     "},
        {"RunOfEmptyLinesCr", tag + repeated("\r", 400) + "late\r", tag, "     ", "     ", "late", "     "},
        {"RunPastTheLastEntry", tag + repeated("\r\n", 900) + "never read", tag, "     ", "     ", "", "     "},
        {"BytesThatOnlyLookLikeLineEnds", tag + "\r\n" + lookalikes + "\r\nr2", tag, lookalikes, "r2   ", "",
         "     "},
        // A name far longer than any real one is kept to the reader's limit;
        // the lines after it are read as usual.
        {"OverlongLine", tag + "\r\n" + overlong + "\r\nr2\r\n", tag, overlong.substr(0, kMaxTextBytes), "r2   ", "",
         "     "},
        {"ShortLinesArePaddedToTheirPrefix", tag + "\r\na\r\nr2  \r\n", tag, "a    ", "r2   ", "", "     "},
        {"UntaggedShortFile", "r1   Bordone\nr2", "PLXCF_FILEVER_10", "r1   Bordone", "r2   ", "", "     "},
        {"Version20", "PLXCF_FILEVER_20\r\nr1   Flauto", "PLXCF_FILEVER_20", "r1   Flauto", "     ", "", "     "},
        {"LastEntryOfAFullFile", tag + repeated("\r\n", 567) + "g32  last", tag, "     ", "     ", "", "g32  last"},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        EXPECT_EQ(parseprffile(*m, c.file), 0) << c.name;
        EXPECT_EQ(m->prfver, c.version) << c.name;
        EXPECT_EQ(m->regname[0], c.stop1) << c.name;
        EXPECT_EQ(m->regname[1], c.stop2) << c.name;
        EXPECT_EQ(m->prjset[8], c.setting8) << c.name;
        EXPECT_EQ(m->grpname[4][31], c.lastGroup) << c.name;
    }
}

// A name of any length up to the reader's limit and any bytes but the line
// ends comes back from a save exactly as it was.
TEST(ProjectFileCases, NamesOfAnyShapeSurviveASave)
{
    const std::string names[] = {"r1   ", std::string(kMaxTextBytes, 'x'), std::string("r3   \x8d\x8a\0\x85", 9),
                                 "r4   \t tab"};
    auto m = languageModel();
    for (std::size_t i = 0; i < std::size(names); ++i)
        m->regname[i] = names[i];
    const std::string bytes = prffileBytes(*m);
    auto r = languageModel();
    ASSERT_EQ(parseprffile(*r, bytes), 0);
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(r->regname[i], names[i]) << i;
}

// A reserve entry's count is kept in a 16-bit cell: the reader refuses a
// file whose count does not fit, and the writer keeps a typed count within
// the limits.
TEST(ProjectFileCases, ReserveCountsAtTheCellLimits)
{
    struct Case {
        std::string inputKey, outputKey;
        int error;
        std::string inputShown, outputShown;
        std::string inputSaved, outputSaved;
    };
    const Case cases[] = {
        {"INPOR14 32767", "OUTOR16 32767", 0, "Reserve 32767", "Reserve 32767", "INPOR14 32767", "OUTOR16 32767"},
        {"INPOR14 -32768", "OUTOR16-32768", 0, "Reserve-32768", "Reserve-32768", "INPOR14-32768", "OUTOR16-32768"},
        {"INPOR14 32768", "OUTOR16 1", ErrOverflow, "", "", "", ""},
        {"INPOR14 -32769", "OUTOR16 1", ErrOverflow, "", "", "", ""},
        {"INPOR14 1", "OUTOR16 32768", ErrOverflow, "", "", "", ""},
        {"INPOR14 1", "OUTOR16-32769", ErrOverflow, "", "", "", ""},
        {"INPOR14 99999999999999999999", "OUTOR16 1", ErrOverflow, "", "", "", ""},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        const auto inputsBefore = m->ingrlist, outputsBefore = m->usclist;
        const std::string file = currentFile({{1, "r1   Flauto"},
                                              {kInputKeysLine, "INPOR01"},
                                              {kInputKeysLine + 1, c.inputKey},
                                              {kOutputKeysLine, "OUTOR01"},
                                              {kOutputKeysLine + 1, c.outputKey}});
        EXPECT_EQ(parseprffile(*m, file), c.error) << c.inputKey << " " << c.outputKey;
        // The names are read before the keys are looked at.
        EXPECT_EQ(m->regname[0], "r1   Flauto");
        if (c.error) {
            EXPECT_EQ(m->ingrlist, inputsBefore) << c.inputKey;
            EXPECT_EQ(m->usclist, outputsBefore) << c.outputKey;
            continue;
        }
        EXPECT_EQ(m->ingrlist[1], c.inputShown);
        EXPECT_EQ(m->usclist[1], c.outputShown);
        // Written back as read.
        const std::vector<std::string> lines = splitLines(prffileBytes(*m));
        EXPECT_EQ(lines[kInputKeysLine + 1], c.inputSaved);
        EXPECT_EQ(lines[kOutputKeysLine + 1], c.outputSaved);
    }

    struct Typed {
        const char *shown, *key;
    };
    for (const Typed t : {Typed{"Reserve 40000", "INPOR14 32767"}, Typed{"Reserve 32767", "INPOR14 32767"},
                          Typed{"Reserve -32768", "INPOR14-32768"}, Typed{"Reserve -40000", "INPOR14-32768"},
                          Typed{"Reserve", "INPOR14 0"}}) {
        auto m = languageModel();
        m->ingrlist[2] = t.shown;
        ASSERT_EQ(convprofkeys(*m, KeyConversion::TextsToKeys), 0);
        EXPECT_EQ(m->ingrkeys[2], t.key) << t.shown;
    }
}

// The earlier versions read into the current layout, and the next save
// writes the current version.
TEST(ProjectFileCases, EarlierVersionsAreSavedAsTheCurrentOne)
{
    struct Case {
        std::string file;
        std::string version;
    };
    std::vector<std::string> untagged(567);
    untagged[0] = "r1   Principale";
    untagged[kInputKeysLine - 1] = "INPOR02";
    untagged[kOutputKeysLine - 1] = "OUTOR05";
    untagged[kSettingsLine] = "3";
    std::vector<std::string> tagged20 = untagged;
    tagged20.insert(tagged20.begin(), "PLXCF_FILEVER_20");
    for (const Case &c : {Case{joinCrlf(untagged), "PLXCF_FILEVER_10"}, Case{joinCrlf(tagged20), "PLXCF_FILEVER_20"}}) {
        auto m = languageModel();
        ASSERT_EQ(parseprffile(*m, c.file), 0) << c.version;
        EXPECT_EQ(m->prfver, c.version);
        EXPECT_EQ(m->regname[0], "r1   Principale") << c.version;
        EXPECT_EQ(m->ingrlist[0], "in 02") << c.version;
        EXPECT_EQ(m->usclist[0], "out 05") << c.version;
        EXPECT_EQ(m->prjset[prj::OrganBodies], "3") << c.version;
        const std::vector<std::string> lines = splitLines(prffileBytes(*m));
        ASSERT_EQ(lines.size(), kPrfLines);
        EXPECT_EQ(lines[0], kCurrentVersionTag);
        EXPECT_EQ(lines[1], "r1   Principale");
        EXPECT_EQ(lines[kInputKeysLine], "INPOR02");
        EXPECT_EQ(lines[kSettingsLine + 1], "3");
    }
}

// What the keys become when the display lists changed since they were read:
// each entry keeps the kind it had, also when it was moved or its kind
// shares its text with another; a new entry takes a kind not yet listed.
TEST(ProjectFileCases, KeysFollowTheirEntries)
{
    struct Case {
        const char *name;
        std::vector<std::string> keys; // as read
        std::vector<std::string> list; // as the editor left it
        std::vector<std::string> saved;
    };
    const Case cases[] = {
        {"Unchanged", {"INPOR03", "INPOR01"}, {"in 03", "in 01"}, {"INPOR03", "INPOR01"}},
        {"Swapped", {"INPOR03", "INPOR01"}, {"in 01", "in 03"}, {"INPOR01", "INPOR03"}},
        {"SharedTextKeepsItsKey", {"INPOR05", "INPOR04"}, {"in 04", "in 04"}, {"INPOR05", "INPOR04"}},
        {"SharedTextSwappedWithAnother", {"INPOR05", "INPOR06"}, {"in 06", "in 04"}, {"INPOR06", "INPOR05"}},
        {"NewEntryTakesAKindNotYetListed", {"INPOR05", ""}, {"in 04", "in 04"}, {"INPOR05", "INPOR04"}},
        {"ReserveMoved", {"INPOR14 4", "INPOR02"}, {"in 02", "Reserve 4"}, {"INPOR02", "INPOR14 4"}},
        {"ReserveCountChanged", {"INPOR14 4", "INPOR02"}, {"Reserve 9", "in 02"}, {"INPOR14 9", "INPOR02"}},
        {"TextNoKindShowsGetsNoKey", {"INPOR03", "INPOR02"}, {"gone", "in 02"}, {"", "INPOR02"}},
        {"TextNoKindShowsWithoutAKey", {"", ""}, {"gone", ""}, {"", ""}},
        {"EmptiedEntry", {"INPOR03", "INPOR02"}, {"", "in 02"}, {"", "INPOR02"}},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        m->ling.lingtext["INPOR05"] = "in 04"; // two kinds, one text
        m->ingrkeys = {};
        m->ingrlist = {};
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            m->ingrkeys[i] = c.keys[i];
            m->ingrlist[i] = c.list[i];
        }
        ASSERT_EQ(convprofkeys(*m, KeyConversion::TextsToKeys), 0) << c.name;
        for (std::size_t i = 0; i < c.saved.size(); ++i)
            EXPECT_EQ(m->ingrkeys[i], c.saved[i]) << c.name << " " << i;
        for (std::size_t i = c.saved.size(); i < m->ingrkeys.size(); ++i)
            EXPECT_EQ(m->ingrkeys[i], "") << c.name << " " << i;
    }
}

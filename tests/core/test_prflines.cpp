// Edge cases of how a project file's lines become entries: which first
// lines count as a tag, where the entries start, short and long files,
// line ends of every kind, and entries that hold a line end when written.
#include "files/prffile.h"
#include "model/errors.h"
#include "model/project.h"
#include "support/projectmodel.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

#include <string>

using namespace marlune;
using marlune::testing::kPrfLines;
using marlune::testing::languageModel;

// Hands small hand-built files to parseprffile and compares the result code, the version and the
// entries at both ends of the file, so that a shift by one line shows at either end. Each file
// gets a model of its own, because a refused file leaves the names as they were. The write test
// goes the other way: it puts line ends into entries and looks for the blanks in the bytes of
// prffileBytes. The last test crosses the kinds of line end with first entries of several lengths.
TEST(ProjectFileLines, TagLineAndEntries)
{
    struct Case {
        std::string text;
        int error;
        std::string version, stop1, stop2, lastGroup;
    };
    // More lines than a file has entries. The last group is the 567th entry, so it gets L566 both
    // behind a tag line and in an untagged file, whose first line is already an entry.
    std::string many;
    for (int i = 0; i < 1100; ++i)
        many += "L" + std::to_string(i) + "\n";
    // The first 14 characters, "PLXCF_FILEVER_", decide whether a line is a tag. What follows must
    // then be a known version: one trailing blank is enough for ErrInvalidFileFormat, with the
    // version stored and the names untouched. The exception is "PLXCF_FILEVER_10", which is read
    // as the first stop name.
    const Case cases[] = {
        {"", 0, "PLXCF_FILEVER_10", "     ", "     ", "     "},
        {"PLXCF_FILEVER_21", 0, "PLXCF_FILEVER_21", "     ", "     ", "     "},
        {"PLXCF_FILEVER_21\r\nab\r\n\r\n", 0, "PLXCF_FILEVER_21", "ab   ", "     ", "     "},
        {"PLXCF_FILEVER_20\nr1 x\rr2 yyyyyy\r\n", 0, "PLXCF_FILEVER_20", "r1 x ", "r2 yyyyyy", "     "},
        {"PLXCF_FILEVER_10\nfirst", 0, "PLXCF_FILEVER_10", "PLXCF_FILEVER_10", "first", "     "},
        {"no tag\nsecond\n", 0, "PLXCF_FILEVER_10", "no tag", "second", "     "},
        {"plxcf_filever_21\nx", 0, "PLXCF_FILEVER_10", "plxcf_filever_21", "x    ", "     "},
        {"PLXCF_FILEVER_\nx", ErrInvalidFileFormat, "PLXCF_FILEVER_", "r1   ", "r2   ", "g32  "},
        {"PLXCF_FILEVER_21 \nx", ErrInvalidFileFormat, "PLXCF_FILEVER_21 ", "r1   ", "r2   ", "g32  "},
        {"PLXCF_FILEVER_99\nx", ErrInvalidFileFormat, "PLXCF_FILEVER_99", "r1   ", "r2   ", "g32  "},
        {"PLXCF_FILEVER_21\n" + many, 0, "PLXCF_FILEVER_21", "L0   ", "L1   ", "L566 "},
        {many, 0, "PLXCF_FILEVER_10", "L0   ", "L1   ", "L566 "},
        {std::string("PLXCF_FILEVER_21\n\0a\tb\n", 22), 0, "PLXCF_FILEVER_21", std::string("\0a\tb ", 5), "     ",
         "     "},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        EXPECT_EQ(parseprffile(*m, c.text), c.error) << c.text.substr(0, 40);
        EXPECT_EQ(m->prfver, c.version) << c.text.substr(0, 40);
        EXPECT_EQ(m->regname[0], c.stop1) << c.text.substr(0, 40);
        EXPECT_EQ(m->regname[1], c.stop2) << c.text.substr(0, 40);
        EXPECT_EQ(m->grpname[4][31], c.lastGroup) << c.text.substr(0, 40);
    }
}

TEST(ProjectFileLines, LineEndsInsideEntriesAreWrittenAsBlanks)
{
    auto m = languageModel();
    m->regname[0] = "a\rb\nc\r\n";
    m->prjset[prj::TranscodingFile] = "\n";
    m->grpname[4][31] = "last\r";
    m->tastname[0] = std::string("k\0\rx\0", 5);
    const std::string bytes = prffileBytes(*m);
    EXPECT_NE(bytes.find(std::string("\r\nk\0 x\0\r\n", 9)), std::string::npos);
    // CR and LF are replaced one by one, so the pair at the end of the name becomes two blanks.
    EXPECT_NE(bytes.find("\r\na b c  \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n \r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "\r\nlast \r\n");
    // Each line ends in one LF, so an LF left inside an entry would raise the count above
    // kPrfLines.
    std::size_t lines = 0;
    for (char ch : bytes)
        lines += ch == '\n';
    EXPECT_EQ(lines, kPrfLines);
}

// Line ends of each kind behind an empty, a short and a long first entry:
// the lines before and after them are read, and the entries after the last
// line are empty.
TEST(ProjectFileLines, LineEndsOfEachKind)
{
    const std::string tag = std::string(kCurrentVersionTag) + "\r\n";
    for (const std::string end : {"\r\n", "\r", "\n", "\n\r"})
        for (std::size_t length : {0, 1, 5, 80, 300}) {
            const std::string first(length, 'a');
            const std::string file = tag + first + end + "b\rc";
            auto m = languageModel();
            ASSERT_EQ(parseprffile(*m, file), 0);
            // "\n\r" is two line ends with an empty line between them, so "b" and "c" move down
            // one entry and the first entry after the file is 4 instead of 3.
            const bool blankBetween = end == "\n\r";
            const std::string padded = length < 5 ? first + std::string(5 - length, ' ') : first;
            EXPECT_EQ(m->regname[0], padded) << length;
            EXPECT_EQ(m->regname[1], blankBetween ? "     " : "b    ") << length;
            EXPECT_EQ(m->regname[2], blankBetween ? "b    " : "c    ") << length;
            EXPECT_EQ(m->regname[blankBetween ? 4 : 3], "     ") << length;
            EXPECT_EQ(m->grpname[4][31], "     ") << length;
        }
}

#include "files/textio.h"
#include "model/errors.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;
using marlune::testing::splitLines;
using marlune::testing::readTextLines;
using marlune::testing::TempDir;

TEST(TextIo, SplitsEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(splitLines("\n\r\r\nx\n\ry"), (std::vector<std::string>{"", "", "", "x", "", "y"}));
    EXPECT_EQ(splitLines("a\nb\nc\n", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(joinCrlf({"x", ""}), "x\r\n\r\n");
}

// Line ends of every kind, alone and in runs, at the very start and end of
// a text and on either side of its 8th, 16th, 32nd and 64th byte; bytes that
// only look like line ends; long runs of empty lines; the line limit.
TEST(TextIo, LineEndCases)
{
    struct Case {
        std::string text;
        std::size_t maxLines;
        std::vector<std::string> lines;
    };
    const std::size_t all = static_cast<std::size_t>(-1);
    std::vector<Case> cases = {
        {"", all, {}},
        {"x", all, {"x"}},
        {"\r", all, {""}},
        {"\n", all, {""}},
        {"\r\n", all, {""}},
        {"\n\r", all, {"", ""}},
        {"\r\r\n", all, {"", ""}},
        {"\r\n\n", all, {"", ""}},
        {"x\r", all, {"x"}},
        {"x\r\ny", all, {"x", "y"}},
        {std::string("\x8d\x8a\x0b\x0c\x85\0x\\r\\n", 11), all, {std::string("\x8d\x8a\x0b\x0c\x85\0x\\r\\n", 11)}},
        {"a\nb\nc\n", 2, {"a", "b"}},
        {"a\nb", 2, {"a", "b"}},
        {"\n\n\n", 0, {}},
    };
    for (const std::string end : {"\r\n", "\r", "\n"})
        for (std::size_t at : {7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65}) {
            // The line end starts at byte `at`, and a CR LF also ends there.
            cases.push_back({std::string(at, 'a') + end + "b", all, {std::string(at, 'a'), "b"}});
            cases.push_back({std::string(at - 1, 'a') + end + end + "b", all, {std::string(at - 1, 'a'), "", "b"}});
        }
    std::string run;
    for (int i = 0; i < 100; ++i)
        run += "\r\n";
    std::vector<std::string> empties(100);
    cases.push_back({run, all, empties});
    cases.push_back({run, 40, std::vector<std::string>(40)});
    empties.push_back("z");
    cases.push_back({run + "z", all, empties});
    for (const Case &c : cases) {
        EXPECT_EQ(splitLines(c.text, c.maxLines), c.lines) << ::testing::PrintToString(c.text);
        const std::vector<std::string_view> views = splitLineViews(c.text, c.maxLines);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << ::testing::PrintToString(c.text);
    }
}

TEST(TextIo, MissingFileIsError53AndMissingFolder76)
{
    TempDir d;
    std::vector<std::string> lines;
    EXPECT_EQ(readTextLines(d.file("none.txt"), lines), ErrFileNotFound);
    EXPECT_EQ(writeFileAtomic(d.file("nofolder/x.txt"), "x"), ErrPathNotFound);
}

TEST(TextIo, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    TempDir d;
    d.write("a.txt", "old contents");
    ASSERT_EQ(writeFileAtomic(d.file("a.txt"), "new\r\n"), 0);
    EXPECT_EQ(d.read("a.txt"), "new\r\n");
    int entries = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(d.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextIo, FailedWriteKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempDir d;
    d.write("a.txt", "precious");
    ::chmod(d.str().c_str(), 0555);
    EXPECT_EQ(writeFileAtomic(d.file("a.txt"), "replacement"), ErrPermission);
    ::chmod(d.str().c_str(), 0755);
    EXPECT_EQ(d.read("a.txt"), "precious");
}

TEST(TextIo, WriteCutShortByAFullDiskKeepsTheOldFile)
{
    // A file-size limit makes the write fail halfway, even for root.
    TempDir d;
    d.write("a.txt", "precious");
    int err;
    {
        marlune::testing::FileSizeLimit limit(4096);
        err = writeFileAtomic(d.file("a.txt"), std::string(100000, 'x'));
    }
    EXPECT_EQ(err, ErrDiskFull);
    EXPECT_EQ(d.read("a.txt"), "precious");
    int entries = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(d.path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file must be removed";
}

TEST(TextIo, ReadOnlyFileIsNotReplaced)
{
    TempDir d;
    d.write("a.txt", "precious");
    ::chmod(d.file("a.txt").c_str(), 0444);
    if (::access(d.file("a.txt").c_str(), W_OK) == 0)
        GTEST_SKIP() << "root may write anything";
    EXPECT_EQ(writeFileAtomic(d.file("a.txt"), "replacement"), ErrPermission);
    EXPECT_EQ(d.read("a.txt"), "precious");
}

TEST(TextIo, WriteIntoAFolderNameIsRefused)
{
    TempDir d;
    std::filesystem::create_directory(d.path() / "sub");
    EXPECT_EQ(writeFileAtomic(d.file("sub"), "x"), ErrPermission);
    std::string bytes;
    EXPECT_EQ(readFileBytes(d.file("sub"), bytes), ErrPermission);
}

TEST(TextIo, FindsFilesWhateverTheirCase)
{
    TempDir d;
    d.write("DEMO.NUM", "1");
    EXPECT_EQ(findCaseInsensitive(d.str(), "demo.num"), d.file("DEMO.NUM"));
    EXPECT_EQ(findCaseInsensitive(d.str(), "DEMO.NUM"), d.file("DEMO.NUM"));
    EXPECT_EQ(findCaseInsensitive(d.str(), "demo.nu1"), "");
    EXPECT_EQ(findCaseInsensitive(d.file("nofolder"), "x"), "");
}

TEST(TextIo, OversizedFileIsRefused)
{
    TempDir d;
    d.write("big", std::string(1000, 'x'));
    std::string bytes;
    EXPECT_EQ(readFileBytes(d.file("big"), bytes, 999), ErrDeviceIO);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(readFileBytes(d.file("big"), bytes, 1000), 0);
}

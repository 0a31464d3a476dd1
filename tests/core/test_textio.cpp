/*
 * Checks the file layer: cutting text into lines, reading whole files, replacing them atomically
 * and finding them whatever the case of their names. Failures come back as error numbers, with 0
 * for success, and a failed read leaves the caller's buffer empty. The write tests share one rule:
 * after a failure the old file is still complete, and no temporary file stays in the folder. Each
 * file test works in its own temporary folder.
 */
#include "files/textio.h"
#include "model/errors.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "support/textlines.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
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
    // A carriage return joins only with a line feed directly behind it. So \n, \r and \r\n give
    // three empty lines before the x, and the \n\r after it counts as two line ends.
    EXPECT_EQ(splitLines("\n\r\r\nx\n\ry"), (std::vector<std::string>{"", "", "", "x", "", "y"}));
    EXPECT_EQ(splitLines("a\nb\nc\n", 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb", 2), (std::vector<std::string>{"a", "b"}));
    // Each line gets its own line end, the last one too, so an empty last line survives being
    // joined and split again.
    EXPECT_EQ(joinCrlf({"x", ""}), "x\r\n\r\n");
}

// Line ends of every kind, alone and in runs, at the very start and end of
// a text and behind empty, short and long lines; bytes that only look like
// line ends; long runs of empty lines; the line limit.
TEST(TextIo, LineEndCases)
{
    struct Case {
        std::string text;
        std::size_t maxLines;
        std::vector<std::string> lines;
    };
    // The largest size_t value, which in practice means no limit.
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
        for (std::size_t length : {0, 1, 80, 300}) {
            // One line end, and two in a row, behind a line of `length` bytes.
            const std::string line(length, 'a');
            cases.push_back({line + end + "b", all, {line, "b"}});
            cases.push_back({line + end + end + "b", all, {line, "", "b"}});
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
        // The views point into c.text and own nothing, so they are copied into strings for the
        // comparison while the case is still alive.
        const std::vector<std::string_view> views = splitLineViews(c.text, c.maxLines);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << ::testing::PrintToString(c.text);
    }
}

TEST(TextIo, MissingFileIsError53AndMissingFolder76)
{
    TempDir d;
    d.write("plain.txt", "x");
    // Error 53 means that the folder exists but the name does not; 76 means that the way to the
    // name is broken, also when a plain file stands where a folder is needed. A bare name without
    // a folder gives 53.
    const std::pair<std::string, int> cases[] = {
        {d.file("none.txt"), ErrFileNotFound},
        {d.file("nofolder/x.txt"), ErrPathNotFound},
        {d.file("no/such/folder/x.txt"), ErrPathNotFound},
        {d.file("plain.txt/x.txt"), ErrPathNotFound}, // a file where the folder should be
        {"marlune-no-such-file-here.txt", ErrFileNotFound},
    };
    for (const auto &[path, error] : cases) {
        // Starts with old contents, because a failed read must empty the buffer and not leave the
        // previous file's bytes in it.
        std::string bytes = "old";
        EXPECT_EQ(readFileBytes(path, bytes), error) << path;
        EXPECT_EQ(bytes, "") << path;
        EXPECT_FALSE(opensForReading(path)) << path;
    }
    EXPECT_EQ(writeFileAtomic(d.file("nofolder/x.txt"), "x"), ErrPathNotFound);
}

TEST(TextIo, ANameThatIsNoFileIsRefusedAtOnce)
{
    // A named pipe that nobody writes to would hold an open for good, and
    // an endless device would be read until the size limit: both are
    // refused on the opened handle, before a byte is read. A regression
    // would hang, so the reads run under a watchdog.
    TempDir d;
    ASSERT_EQ(::mkfifo(d.file("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", d.file("zero").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", d.file("random").c_str()), 0);
    ASSERT_EQ(::symlink(d.file("pipe").c_str(), d.file("to-pipe").c_str()), 0);
    std::filesystem::create_directory(d.path() / "folder");
    d.write("plain", "bytes");
    ASSERT_EQ(::symlink(d.file("plain").c_str(), d.file("to-plain").c_str()), 0);
    // Each outcome is the error number, the number of bytes read and whether the file opens for
    // reading. Links are followed, so to-pipe is refused like the pipe itself, while to-plain
    // gives the 5 bytes of its target.
    const std::pair<const char *, std::string> cases[] = {
        {"pipe", "57 0 no"},  {"to-pipe", "57 0 no"}, {"zero", "57 0 no"},
        {"random", "57 0 no"}, {"folder", "70 0 no"}, {"to-plain", "0 5 yes"},
    };
    for (const auto &[name, expected] : cases) {
        const std::string path = d.file(name);
        const std::optional<std::string> outcome = marlune::testing::runWithWatchdog([&] {
            std::string bytes = "old";
            const int err = readFileBytes(path, bytes);
            return std::to_string(err) + " " + std::to_string(bytes.size()) + " " +
                   (opensForReading(path) ? "yes" : "no");
        });
        // No outcome means that the watchdog gave up waiting; the ASSERT stops here before the
        // empty optional is read below.
        ASSERT_TRUE(outcome.has_value()) << name << " kept the reader waiting";
        EXPECT_EQ(*outcome, expected) << name;
    }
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
    // Only a.txt may be left; a second entry would be a forgotten temporary file.
    EXPECT_EQ(entries, 1);
}

TEST(TextIo, FailedWriteKeepsTheOldFile)
{
    // Root can write into the folder whatever its mode, so the failure this test needs would not
    // occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempDir d;
    d.write("a.txt", "precious");
    ::chmod(d.str().c_str(), 0555);
    // Without write permission on the folder no new file can be created in it, although a.txt
    // itself is writable. The mode is put back right after the call, so that the folder can be
    // emptied again.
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
        // The limit of 4096 bytes is far below the 100000 to be written. It lives only in this
        // block, so it no longer applies when the checks below run; err is declared outside for
        // that reason.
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

// Renaming a new file over an old one needs permission on the folder only, so the system would let
// a read-only file be replaced. The refusal has to come from writeFileAtomic itself.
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
    // The result has the spelling found on the disk, not the one asked for. No match and a missing
    // folder both give an empty string.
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
    // The limit is inclusive: 1000 bytes are refused at 999 and read at 1000. A file that is too
    // large gives no partial contents.
    EXPECT_EQ(readFileBytes(d.file("big"), bytes, 999), ErrDeviceIO);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(readFileBytes(d.file("big"), bytes, 1000), 0);
}

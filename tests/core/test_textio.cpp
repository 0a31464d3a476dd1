#include "files/textio.h"
#include "model/errors.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;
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

namespace {

// Lines as reading the text byte by byte finds them: a line ends at CR LF,
// a lone CR or a lone LF; a last line without an end counts.
std::vector<std::string_view> byteByByte(std::string_view text, std::size_t maxLines)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size() && lines.size() < maxLines; ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() && lines.size() < maxLines)
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// Every text of up to seven bytes made of a letter, CR and LF splits as
// reading it byte by byte does: a line ends at CR LF, a lone CR or a lone
// LF; a last line without an end counts.
TEST(TextIo, LineViewsMatchAByteByByteSplit)
{
    const char alphabet[] = {'a', '\r', '\n'};
    std::vector<std::string_view> reused;
    for (std::size_t length = 0; length <= 7; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i)
            combinations *= 3;
        for (std::size_t c = 0; c < combinations; ++c) {
            std::string text;
            for (std::size_t i = 0, rest = c; i < length; ++i, rest /= 3)
                text += alphabet[rest % 3];
            for (std::size_t maxLines : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(-1)}) {
                EXPECT_EQ(splitLineViews(text, maxLines), byteByByte(text, maxLines)) << ::testing::PrintToString(text);
                splitLineViews(text, reused, maxLines);
                EXPECT_EQ(reused, byteByByte(text, maxLines));
            }
        }
    }
}

// Longer texts, where lines and CR LF pairs straddle the eight-byte steps
// of the line counter and the reader, and long lines they leave to the
// library's search: runs of empty lines, bytes next to CR and LF in value
// or with the high bit set, and zeros, which the padding of a last short
// step also holds.
TEST(TextIo, LinesCountedAndReadMatchAByteByByteSplit)
{
    // Long enough for the reader's steps of sixteen empty lines.
    std::string twentyEmpty;
    for (int i = 0; i < 20; ++i)
        twentyEmpty += "\r\n";
    const std::string_view pieces[] = {"a",  "\r", "\n", std::string_view("\0", 1), "\x0c", "\x0e", "\x8d", "\x8a",
                                       "\r\n", "\r\n", "\r\n\r\n\r\n\r\n", "\n\r\n\r\n\r\n\r", twentyEmpty,
                                       "a line longer than four steps of eight bytes each"};
    std::mt19937 random(20261217);
    std::vector<std::string_view> reused;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (std::size_t n = random() % 24; n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        const std::size_t maxLines = round % 4 == 0 ? random() % 12 : static_cast<std::size_t>(-1);
        // The text ends where its buffer does, so that a read past it shows.
        const std::unique_ptr<char[]> exact(new char[text.size()]);
        std::memcpy(exact.get(), text.data(), text.size());
        const std::string_view view(exact.get(), text.size());
        const std::vector<std::string_view> expected = byteByByte(view, maxLines);
        splitLineViews(view, reused, maxLines);
        ASSERT_EQ(reused, expected) << ::testing::PrintToString(text) << " max " << maxLines;
        ASSERT_EQ(countLines(view, maxLines), expected.size()) << ::testing::PrintToString(text) << " max " << maxLines;
        // The reader, taking runs of empty lines at once where it can, at
        // most as many as are still wanted (and now and then fewer).
        std::vector<std::string_view> read;
        LineReader reader(view);
        for (std::size_t step = 0; !reader.done() && read.size() < maxLines; ++step) {
            const std::size_t wanted = maxLines - read.size();
            const std::size_t most = step % 3 == 2 ? std::min<std::size_t>(wanted, random() % 40) : wanted;
            const std::size_t run = reader.skipEmptyLines(most);
            ASSERT_LE(run, most);
            read.insert(read.end(), run, std::string_view());
            if (!reader.done() && read.size() < maxLines && step % 2 == 0)
                read.push_back(reader.next());
        }
        ASSERT_LE(read.size(), maxLines);
        ASSERT_EQ(read, expected) << ::testing::PrintToString(text) << " max " << maxLines;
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

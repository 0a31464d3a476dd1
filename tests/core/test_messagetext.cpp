// What a message box shows of its text: everything, unless a line or the
// number of lines is beyond what a box can show at once.
#include "platform/core/messagetext.h"

#include <gtest/gtest.h>

#include <string>

using namespace marlune;

TEST(MessageText, ShortTextsShowAsWritten)
{
    // The last case has two lines of exactly the greatest length, so the limit itself still shows
    // whole. Among the others, "\r", "\n" and "\r\n" have to come back as they were.
    const std::string cases[] = {
        "",
        "File error  ORGAN .NUM:  53",
        "Write a series of lines?\rStops 10...14",
        "a\r\n\r\nb\n",
        std::string(kMaxShownLineChars, 'n') + "\r\n" + std::string(kMaxShownLineChars, 'm'),
    };
    for (const std::string &text : cases)
        EXPECT_EQ(shownMessageText(text), text);
    std::string lines;
    for (std::size_t i = 0; i < kMaxShownLines; ++i)
        lines += "line " + std::to_string(i) + "\n";
    // Without the last newline the text holds exactly kMaxShownLines lines and no empty one after
    // them.
    lines.pop_back();
    EXPECT_EQ(shownMessageText(lines), lines);
}

TEST(MessageText, ALongLineShowsItsBeginningAndItsEnd)
{
    const std::string name = "/organs/" + std::string(kMaxShownLineChars, 'n') + "/DUOMO.PRF";
    const std::string shown = shownMessageText("Project does not exist:\r\n" + name + "\r\nCreate it?");
    // A cut line keeps half the limit from its start, the single byte 0x85 for the gap, and half
    // less one from its end. The 8 is the length of "/organs/" and the 10 that of "/DUOMO.PRF", so
    // the pieces add up to the limit.
    const std::string line = std::string("/organs/") + std::string(kMaxShownLineChars / 2 - 8, 'n') + '\x85' +
                             std::string(kMaxShownLineChars / 2 - 1 - 10, 'n') + "/DUOMO.PRF";
    EXPECT_EQ(line.size(), kMaxShownLineChars);
    EXPECT_EQ(shown, "Project does not exist:\r\n" + line + "\r\nCreate it?");

    // A name of 30 MB: the box gets a line of the same short length.
    const std::string huge = "Project does not exist: " + std::string(30u << 20, 'x') + ".PRF";
    const std::string shownHuge = shownMessageText(huge);
    EXPECT_EQ(shownHuge.size(), kMaxShownLineChars);
    EXPECT_EQ(shownHuge.substr(0, 24), "Project does not exist: ");
    EXPECT_EQ(shownHuge.substr(shownHuge.size() - 5), "x.PRF");
}

TEST(MessageText, TooManyLinesShowTheFirstAndTheLastOnes)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "entry " + std::to_string(i) + "\r\n";
    text += "end";
    const std::string shown = shownMessageText(text);
    std::string expected;
    for (std::size_t i = 0; i < kMaxShownLines / 2; ++i)
        expected += "entry " + std::to_string(i) + "\r\n";
    expected += "\x85\r\n";
    // The marker and "end" take two of the allowed lines, hence the 2. With a limit of 20 this
    // would give entries 0 to 9, the marker, entries 992 to 999 and "end".
    for (std::size_t i = 1000 - (kMaxShownLines - kMaxShownLines / 2 - 2); i < 1000; ++i)
        expected += "entry " + std::to_string(i) + "\r\n";
    expected += "end";
    EXPECT_EQ(shown, expected);
}

/*
 * Shortens a message in two steps: the text is cut into lines, then a line that is too long loses
 * its middle, and so does a list of too many lines. Each line travels with its own line end, so a
 * text within the limits is put together again byte for byte.
 */
#include "platform/core/messagetext.h"

#include <vector>

namespace marlune {

namespace {

// The ellipsis of the Western code page the texts are written in.
constexpr char kEllipsis = '\x85';

// Both are views into the message, which must outlive them.
struct Line {
    std::string_view text, end;
};

// The lines of a text, each with the line end that closes it (none for the
// last one).
std::vector<Line> linesOf(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        // CR LF counts as one end: in "a\r\nb" the end is two bytes long and the next line starts
        // at index 3.
        const std::size_t endLength = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        lines.push_back({text.substr(start, i - start), text.substr(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    // Added even when empty, so the result has at least one line.
    lines.push_back({text.substr(start), {}});
    return lines;
}

void appendShown(std::string &out, const Line &line)
{
    if (line.text.size() <= kMaxShownLineChars) {
        out += line.text;
    } else {
        const std::size_t head = kMaxShownLineChars / 2;
        // One place goes to the ellipsis: 500 + 1 + 499 makes 1000, line end not counted.
        const std::size_t tail = kMaxShownLineChars - head - 1;
        out += line.text.substr(0, head);
        out += kEllipsis;
        out += line.text.substr(line.text.size() - tail);
    }
    out += line.end;
}

} // namespace

std::string shownMessageText(std::string_view text)
{
    const std::vector<Line> lines = linesOf(text);
    std::string out;
    if (lines.size() <= kMaxShownLines) {
        for (const Line &line : lines)
            appendShown(out, line);
        return out;
    }
    const std::size_t head = kMaxShownLines / 2;
    const std::size_t tail = kMaxShownLines - head - 1;
    for (std::size_t i = 0; i < head; ++i)
        appendShown(out, lines[i]);
    // Borrows the end of the line before it, so the next line starts afresh.
    appendShown(out, {std::string_view(&kEllipsis, 1), lines[head - 1].end});
    // Of 100 lines, indexes 0 to 29 and 71 to 99 remain.
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i)
        appendShown(out, lines[i]);
    return out;
}

} // namespace marlune

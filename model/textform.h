#pragma once
// The two text forms of a number that the files, lists and printouts use,
// plus the single-byte code page helpers.

#include <cstdint>
#include <string>
#include <string_view>

namespace marlune {

// " 5" for 5 and 0, "-5" for -5: a sign position then the digits.
std::string printForm(long long value);

// The value of the longest leading part of the text that reads as a number
// (leading blanks skipped, nothing else), 0 when there is none, rounded to
// the nearest integer on its decimal text with halves going to the even
// neighbour (model/numbertext.h). Saturates far beyond any 32-bit value so
// that callers can range-check safely.
long long numericValue(std::string_view text);
// The same without the rounding.
double numericValueReal(std::string_view text);

// True when the value fits a 16-bit signed model cell.
constexpr bool fitsCell(long long v) { return v >= -32768 && v <= 32767; }

// Removes trailing characters of code 32 and below.
std::string trimRightControl(std::string_view s);
// Removes leading and trailing blanks (code 32 only), like a classic Trim.
std::string trimBlanks(std::string_view s);

std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);
// Upper case for text in the Western code page: accented letters too, so
// that printed headings in capitals read right in every language.
std::string toUpperCp1252(std::string_view s);
// Lower case in the same code page: a heading turned into a note in running
// text keeps its accented capitals right.
std::string toLowerCp1252(std::string_view s);

// The files are single-byte text in the Western Windows code page; the
// windows work in Unicode. These convert between that code page and UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters with no place in the code page become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// True when row begins with text; an empty text matches nothing, so a
// missing language text never turns every row into a reserve row.
bool beginsWithText(std::string_view row, std::string_view text);
// True when text occurs in row; an empty text occurs nowhere.
bool containsText(std::string_view row, std::string_view text);

// A path stored by the program as a path of this machine: a project
// written on Windows names files with "\\" and a drive letter, which a Linux
// folder has not.
std::string pathOfThisMachine(std::string_view stored);

// A file name or path, kept as the file system's bytes, in the code page
// of the texts it is shown with (a message, a title). Only for showing:
// the bytes themselves go to the file routines unchanged.
std::string displayPath(std::string_view fsBytes);

// A text that ends in a file or folder name, as window titles do: the
// program's own words in the code page, the name as the file system's
// bytes. A window shows the name as the file system has it; on paper, and
// wherever the text passes through the code page, the name goes through
// displayPath.
struct NamedText {
    std::string text;
    std::string name;
    bool operator==(const NamedText &) const = default;
};
std::string inCodePage(const NamedText &t);

} // namespace marlune

#pragma once
// The character-column layout of the text reports. Reports print in a
// fixed-pitch font, so every line is built by character positions: texts
// placed at 1-based columns with blank fill, titles centred in a width, and
// numbers in the three forms the reports use. Nothing here ever cuts a text
// or trims trailing blanks: a line ending in an empty column keeps the blanks
// up to that column, because the printed columns rely on it.

#include "model/numbertext.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace marlune {

// The text preceded by the blanks that centre it in `width` characters
// ((width - length) / 2, halves to even); nothing is added after it. A text
// as long as the width or longer gives the empty text.
std::string centretext(std::string_view text, int width);

// One text at a 1-based column: it begins after column - 1 characters.
struct ColumnText {
    int column;
    std::string_view text;
};

// Places the texts in order: blanks up to column - 1 (none when the line is
// already that long, or the column is 1 or less), then the text. A text
// that reaches past the next column pushes the next one to follow directly.
std::string tabcols(std::initializer_list<ColumnText> pairs);

std::string tabcols3(int c1, std::string_view t1, int c2, std::string_view t2, int c3, std::string_view t3);
std::string tabcols8(int c1, std::string_view t1, int c2, std::string_view t2, int c3, std::string_view t3,
                     int c4, std::string_view t4, int c5, std::string_view t5, int c6, std::string_view t6,
                     int c7, std::string_view t7, int c8, std::string_view t8);

// " 12", " 0", "-4": a sign position, then the digits.
std::string signedForm(long long value);
// "12", "0", "-4": the digits alone.
std::string plainForm(long long value);
// "12", "", "-4": the digits alone, and nothing at all for 0.
std::string zeroEmptyForm(long long value);

} // namespace marlune

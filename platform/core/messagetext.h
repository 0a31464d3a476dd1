#pragma once
// What a message box shows of its text.

#include <cstddef>
#include <string>
#include <string_view>

namespace marlune {

// The longest line a message box shows whole. A longer one (a name or a
// path out of a damaged file) shows its beginning and its end around an
// ellipsis: the box still tells which file it means, and it is laid out at
// once however long the name was.
inline constexpr std::size_t kMaxShownLineChars = 1000;
// The most lines a message box shows: the first ones and the last ones
// around a line holding an ellipsis.
inline constexpr std::size_t kMaxShownLines = 60;

// The text of a message (single-byte code page, lines broken by CR LF, CR
// or LF) as the box shows it: unchanged when it is within both limits.
std::string shownMessageText(std::string_view text);

} // namespace marlune

#pragma once
// Reading back what the program wrote, line by line, for comparing with
// what a test expects: the program's own line splitter, as strings.

#include "files/textio.h"

#include <string>
#include <string_view>
#include <vector>

namespace marlune::testing {

// Lines of a written project file: the tag and 567 entries.
inline constexpr std::size_t kPrfLines = 568;

inline std::vector<std::string> splitLines(std::string_view text,
                                           std::size_t maxLines = static_cast<std::size_t>(-1))
{
    const std::vector<std::string_view> views = splitLineViews(text, maxLines);
    return std::vector<std::string>(views.begin(), views.end());
}

// The file's lines; 0 or the error number of the read.
inline int readTextLines(const std::string &path, std::vector<std::string> &lines)
{
    std::string bytes;
    const int err = readFileBytes(path, bytes);
    lines = err ? std::vector<std::string>() : splitLines(bytes);
    return err;
}

} // namespace marlune::testing

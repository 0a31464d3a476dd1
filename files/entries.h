#pragma once
// For readers that set the model's strings in place.

#include <cstddef>
#include <string>

namespace marlune {

// Empties `count` strings from `first` on, keeping their storage. Kept out
// of line, and out of the fuzz targets' coverage feedback
// (fuzz/coverage-ignore.txt): emptying strings branches on nothing a file
// holds, and the checked builds' test of each string's alignment cost the
// readers more than the emptying.
void clearStrings(std::string *first, std::size_t count);

} // namespace marlune

#pragma once
// The row format of table P, one for the file, the window, the report and
// the configuration image: a label of six characters ("R" and the stop
// number, padded with blanks), then the cells, the groups of cells parted by
// a separator character (code 179 of the code page, a vertical bar) at fixed
// positions.

#include <string_view>

namespace marlune {

inline constexpr int kTablePLabelWidth = 6;
inline constexpr char kTablePSeparator = static_cast<char>(179);

// Positions (from 1) of the separators in the row of a stop in use: after
// each of the four fixed-combination sets, after the ripieni, the crescendo
// and the automatic pedal, and between the three eights of the cancellers.
inline constexpr int kTablePSeparators[] = {12, 18, 24, 30, 47, 50, 58, 67, 76};
inline constexpr int kTablePFixedCombinationsEnd = kTablePSeparators[3]; // after the fourth set

// Whether the row holds a separator at `position` (from 1): a row built for
// a stop in use has one at each of kTablePSeparators.
constexpr bool tablePSeparatorAt(std::string_view row, int position)
{
    return position >= 1 && row.size() >= static_cast<std::size_t>(position) && row[static_cast<std::size_t>(position) - 1] == kTablePSeparator;
}

} // namespace marlune

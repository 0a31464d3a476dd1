#pragma once
// The row format of table P, one for the file, the window, the report and
// the configuration image: a label of six characters ("R" and the stop
// number, padded with blanks), then the cells of the stop's functions, the
// groups of cells parted by a separator character (code 179 of the code
// page, a vertical bar) at fixed positions.
//
// Positions count from 1, as the organ builder counts the characters of a
// row. The row of a stop in use:
//
//   R12   .....|.....|.....|.....|................|..|.......|........|........|........
//         fixed combinations 1-4  ripieni 1-16    cresc. auto  cancellers 1-24
//                                                        pedal
//
// A row beyond the stop count is its label and dots only.

#include "model/inuse.h"
#include "model/limits.h"

#include <array>
#include <string>
#include <string_view>

namespace marlune {

// The 255 rows of the stops and one slot more that stays empty.
using TablePRows = std::array<std::string, kMaxStops + 1>;

inline constexpr int kTablePLabelWidth = 6;
inline constexpr char kTablePSeparator = static_cast<char>(179);

// The functions' cells, each part starting at its first position.
inline constexpr int kTablePFixedCombinationCells = 5; // one per dynamic level, pp to ff
constexpr int tablePFixedCombinationFirst(int set) { return kTablePLabelWidth + 1 + 6 * (set - 1); } // set 1..4
inline constexpr int kTablePRipieniFirst = tablePFixedCombinationFirst(kMaxFixedCombinations + 1);
inline constexpr int kTablePCrescendoFirst = kTablePRipieniFirst + kMaxRipieni + 1;
inline constexpr int kTablePCrescendoCharacters = 2; // the step, "01".."99" or "A1".."A9"
inline constexpr int kTablePAutoPedalFirst = kTablePCrescendoFirst + kTablePCrescendoCharacters + 1;
inline constexpr int kTablePAutoPedalCells = kMaxKeyboards - 1; // right-aligned, one per keyboard but one
inline constexpr int kTablePCancellersFirst = kTablePAutoPedalFirst + kTablePAutoPedalCells + 1;
inline constexpr int kTablePCancellerBlock = 8; // a separator after each eight cancellers
// Canceller c (1..24): the cancellers run in blocks of eight.
constexpr int tablePCancellerPosition(int c) { return kTablePCancellersFirst + c - 1 + (c - 1) / kTablePCancellerBlock; }
inline constexpr int kTablePCancellerCharacters = tablePCancellerPosition(kMaxCancellers) - kTablePCancellersFirst + 1;

// The characters after the label: of a stop in use, of a row beyond the
// stop count as the rebuild writes it.
inline constexpr int kTablePCells = tablePCancellerPosition(kMaxCancellers) - kTablePLabelWidth;
inline constexpr int kTablePUnusedCells = 82;

// Positions of the separators in the row of a stop in use: after each of
// the four fixed-combination sets, after the ripieni, the crescendo and the
// automatic pedal, and between the three blocks of the cancellers.
inline constexpr int kTablePSeparators[] = {
    tablePFixedCombinationFirst(2) - 1, tablePFixedCombinationFirst(3) - 1, tablePFixedCombinationFirst(4) - 1,
    kTablePRipieniFirst - 1,            kTablePCrescendoFirst - 1,          kTablePAutoPedalFirst - 1,
    kTablePCancellersFirst - 1,         tablePCancellerPosition(kTablePCancellerBlock) + 1,
    tablePCancellerPosition(2 * kTablePCancellerBlock) + 1,
};
inline constexpr int kTablePFixedCombinationsEnd = kTablePRipieniFirst - 1; // after the fourth set

// Whether a separator at `position` parts two functions (or the fixed
// combinations from the ripieni) rather than two groups of one function.
constexpr bool tablePSeparatorEndsFunction(int position)
{
    return position == kTablePFixedCombinationsEnd || position == kTablePCrescendoFirst - 1 ||
           position == kTablePAutoPedalFirst - 1 || position == kTablePCancellersFirst - 1;
}

static_assert(kTablePCells == 78, "a stop's row holds 84 characters, as the .ASC file keeps it");
static_assert(kTablePSeparators[8] == 76, "the separators stand where the control unit expects them");

// "R" and the stop number, padded with blanks to the label's width.
inline std::string tablePRowLabel(int stop)
{
    std::string label = "R" + std::to_string(stop);
    label.resize(kTablePLabelWidth, ' ');
    return label;
}

// Whether the row holds a separator at `position` (from 1): a row built for
// a stop in use has one at each of kTablePSeparators.
constexpr bool tablePSeparatorAt(std::string_view row, int position)
{
    return position >= 1 && row.size() >= static_cast<std::size_t>(position) && row[static_cast<std::size_t>(position) - 1] == kTablePSeparator;
}

} // namespace marlune

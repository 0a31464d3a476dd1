#pragma once
// Small routines several windows share: the coupler parser, the merged copy
// of an organ body's combination lines, the per-group line counts, the first
// number of a text and the two-byte form of a word for the control unit.

#include "model/cells.h"
#include "model/model.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace marlune {

using Couplertab = Table2<coupler::Fields, coupler::Entries>; // [field][entry], fields in model/cells.h
static_assert(std::is_same_v<Couplertab, decltype(Model::couplertab)>);

// Turns coupler texts into coupler records: stop-name entries ("r", the stop
// number, blanks, then a name beginning with a blank) and catalogue texts
// (beginning with a blank). The table is cleared, then valid records are
// packed from entry 0. Returns the number of entries 0..254 with a coupler
// stop above 0, or nothing when no text was a stop-name entry (a list of
// catalogue texts, whose records carry their places, not stops).
std::optional<int> parsecouplers(const Model &m, std::span<const std::string> texts, Couplertab &table);

// Rebuilds ctuwork from organ body b's lines, each group's equal lines
// (same keyboard, keys and first output) following their first one as
// continuation lines with those four words 0. Returns the summary text,
// e.g. "g1:3   g2:5   = 8   ".
std::string mergectulines(Model &m, int body);

// ctucount / ctutotal := the line counts of body b's groups. Returns the
// number of the first group without lines, 0 when every group has lines.
int countgrplines(Model &m, int body);

// The first decimal number at or after `start` (counted from 1), at most
// nine digits; -1 when there is none, it is above 32767, or start is
// outside the text.
int findnumintext(std::string_view text, int start);

// The low byte's character, then the high byte's; values outside 0..65535
// count as 65535.
std::string packword(std::int32_t value);

} // namespace marlune

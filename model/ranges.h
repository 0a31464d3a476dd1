#pragma once
// The range test and the saturation into a cell, each written once: every
// count, address and typed number of the program is judged or stored by
// these.

#include "model/model.h"

#include <algorithm>

namespace marlune {

// lo <= v <= hi.
constexpr bool within(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// A number taken into a cell: saturated to the 16 bits a cell holds, never
// wrapped, so a damaged count stays far out of range instead of turning small.
constexpr Cell clampToCell(long long v) { return static_cast<Cell>(std::clamp<long long>(v, -32768, 32767)); }

} // namespace marlune

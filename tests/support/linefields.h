#pragma once
// A combination line written by the names of its fields, so that a test's
// table reads as the lines it stands for:
//
//   lineWords({.keyboard = 2, .firstKey = 1, .lastKey = 61, .firstOutput = 1, .stops = {5, 7}})
//
// gives the line's fourteen words. A field left out is 0: no stops beyond
// those given, no selector, an ordinary line.

#include "model/cells.h"
#include "model/model.h"

#include <array>

namespace marlune::testing {

using Words = std::array<Cell, kLineWords>;

struct LineFields {
    int keyboard = 0;
    int firstKey = 0;
    int lastKey = 0;
    int firstOutput = 0;
    std::array<int, linectu::StopSlots> stops{}; // from the first slot on
    int selector = 0;                            // 8 * (selector - 1) + position
    int kind = LineOrdinary;
};

inline Words lineWords(const LineFields &f)
{
    Words w{};
    w[linectu::Keyboard] = static_cast<Cell>(f.keyboard);
    w[linectu::FirstKey] = static_cast<Cell>(f.firstKey);
    w[linectu::LastKey] = static_cast<Cell>(f.lastKey);
    w[linectu::FirstOutput] = static_cast<Cell>(f.firstOutput);
    for (int i = 0; i < linectu::StopSlots; ++i)
        w[linectu::StopsFirst + i] = static_cast<Cell>(f.stops[static_cast<std::size_t>(i)]);
    w[linectu::Selector] = static_cast<Cell>(f.selector);
    w[linectu::Kind] = static_cast<Cell>(f.kind);
    return w;
}

} // namespace marlune::testing

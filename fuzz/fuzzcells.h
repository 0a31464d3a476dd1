#pragma once
// Hands out a fuzz input's bytes as model cells, two bytes each; 0 once
// they run out. The model-filling targets share it.

#include "model/model.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace marlune {

class FuzzCells {
public:
    FuzzCells(const std::uint8_t *d, std::size_t n) : d_(d), n_(n) {}
    Cell next()
    {
        if (i_ + 2 > n_)
            return 0;
        std::uint16_t v;
        std::memcpy(&v, d_ + i_, 2);
        i_ += 2;
        return static_cast<Cell>(v);
    }
    bool done() const { return i_ + 2 > n_; }

private:
    const std::uint8_t *d_;
    std::size_t n_, i_ = 0;
};

} // namespace marlune

#pragma once
// Fill, copy and compare routines over the integer tables of the model. The
// editing windows use them to take working copies, to notice changes (a
// difference raises modnum) and to write the copies back. Indices that fall
// outside a table are skipped, so damaged counts never touch foreign memory.

#include "model/model.h"

#include <cstddef>
#include <optional>
#include <span>

namespace marlune {

// A view of an integer table: one-dimensional (rows == 0) or rows x cols.
struct TableRef {
    Cell *data = nullptr;
    int rows = 0;
    int cols = 0;

    int size() const { return rows == 0 ? cols : rows * cols; }
    // Pointer to cell i of row r (r < 0: the flat table); nullptr when outside.
    Cell *at(int r, int i) const;
};

template <std::size_t N>
TableRef tableRef(std::array<Cell, N> &t) { return {t.data(), 0, static_cast<int>(N)}; }
template <std::size_t R, std::size_t N>
TableRef tableRef(std::array<std::array<Cell, N>, R> &t)
{
    static_assert(sizeof(t) == R * N * sizeof(Cell), "rows must be contiguous");
    return {t[0].data(), static_cast<int>(R), static_cast<int>(N)};
}

// Sets every cell of `cells` (a whole table or a subspan of one) to `value`.
void setcells(std::span<Cell> cells, Cell value);

// table(row, start + i) = value for i in 0..count-1.
void filltabrow(TableRef table, int row, int start, Cell value, int count);
// table(start + i) = value for i in 0..count-1.
void fillarray(TableRef table, int start, Cell value, int count);
// Copies lastOffset + 1 elements (i = 0..lastOffset inclusive).
void copyrange(TableRef src, int srcStart, TableRef dst, int dstStart, int lastOffset);
// Copies count elements between flat tables and rows; a row of -1 marks a
// flat side (see the cases in the implementation).
void copycells(TableRef src, int srcRow, int srcStart, TableRef dst, int dstRow, int dstStart, int count);
// dst := 9999 everywhere, then parameters 0..299 of every row from src.
void copyfunztab(const Funztab &src, Funztab &dst);
// 0 when equal; else raises modnum and returns row * 1000 + parameter + 100.
int comparefunztab(Model &m, const Funztab &a, const Funztab &b);
// Compares count elements (offsets 0 .. count - 1): nothing when they are
// equal; else raises modnum and gives the offset of the first difference.
std::optional<int> comparerange(Model &m, TableRef a, int aStart, TableRef b, int bStart, int count);

} // namespace marlune

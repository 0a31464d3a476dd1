/*
 * Fills, copies and compares runs of cells, most of them through TableRef views. The routines that
 * take a TableRef ask its at() for a pointer to each element and touch the cell only when they get
 * one, so the bounds check sits in that one place. The compare routines raise modnum on a
 * difference and leave it alone otherwise.
 */
#include "model/tables.h"

#include <algorithm>

namespace marlune {

void setcells(std::span<Cell> cells, Cell value) { std::fill(cells.begin(), cells.end(), value); }

Cell *TableRef::at(int r, int i) const
{
    if (!data || i < 0)
        return nullptr;
    if (r < 0 || rows == 0) {
        // A negative row runs through the whole table: with 3 rows of 10, i = 25 is row 2, cell 5.
        // A one-dimensional table ignores the row given.
        return i < size() ? data + i : nullptr;
    }
    if (r >= rows || i >= cols)
        return nullptr;
    return data + static_cast<std::ptrdiff_t>(r) * cols + i;
}

void filltabrow(TableRef table, int row, int start, Cell value, int count)
{
    if (row < 0)
        return;
    for (int i = 0; i < count; ++i)
        if (Cell *c = table.at(row, start + i))
            *c = value;
}

void fillarray(TableRef table, int start, Cell value, int count)
{
    for (int i = 0; i < count; ++i)
        if (Cell *c = table.at(-1, start + i))
            *c = value;
}

void copyrange(TableRef src, int srcStart, TableRef dst, int dstStart, int lastOffset)
{
    // Copying goes upwards, so within one table a destination overlapping the source from above
    // would reread cells already overwritten.
    for (int i = 0; i <= lastOffset; ++i) {
        Cell *s = src.at(-1, srcStart + i);
        Cell *d = dst.at(-1, dstStart + i);
        if (s && d)
            *d = *s;
    }
}

void copycells(TableRef src, int sr, int srcStart, TableRef dst, int dr, int dstStart, int count)
{
    // Which side is a flat table: both -1; both rows; a flat source into a
    // row; a row into a flat destination. Anything else copies nothing.
    int srcRow, dstRow;
    if (sr == -1 && dr == -1) {
        srcRow = -1;
        dstRow = -1;
    } else if (sr >= 0 && dr >= 0) {
        srcRow = sr;
        dstRow = dr;
    } else if (sr < 0 && dr >= 0) {
        // Any negative source row counts as flat here, but a flat destination must be exactly -1.
        srcRow = -1;
        dstRow = dr;
    } else if (sr >= 0 && dr == -1) {
        srcRow = sr;
        dstRow = -1;
    } else {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Cell *s = src.at(srcRow, srcStart + i);
        Cell *d = dst.at(dstRow, dstStart + i);
        if (s && d)
            *d = *s;
    }
}

void copyfunztab(const Funztab &src, Funztab &dst)
{
    // dst is cleared first, so it must not be the same table as src.
    for (auto &row : dst)
        row.fill(kUnset);
    for (int f = 0; f < kFunzRows; ++f)
        for (int p = 0; p < kFunzParams - 1; ++p)
            dst[f][p] = src[f][p];
}

int comparefunztab(Model &m, const Funztab &a, const Funztab &b)
{
    for (int f = 0; f < kFunzRows; ++f)
        for (int p = 0; p < kFunzParams; ++p)
            if (a[f][p] != b[f][p]) {
                m.modnum = kFlagTrue;
                // Row 2, parameter 5 gives 2105; the added 100 keeps a difference in the very
                // first cell apart from the 0 for equal.
                return f * 1000 + p + 100;
            }
    return 0;
}

std::optional<int> comparerange(Model &m, TableRef a, int aStart, TableRef b, int bStart, int count)
{
    for (int i = 0; i < count; ++i) {
        Cell *x = a.at(-1, aStart + i);
        Cell *y = b.at(-1, bStart + i);
        // The first offset outside either table ends the comparison, and what was equal so far
        // counts as equal.
        if (!x || !y)
            break;
        if (*x != *y) {
            m.modnum = kFlagTrue;
            return i;
        }
    }
    return std::nullopt;
}

} // namespace marlune

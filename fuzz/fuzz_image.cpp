// Whatever a damaged project puts into the cells, the configuration image
// of any control-unit type builds for any target without reading past
// a table, keeps its fixed lengths and closes each part with the sum of its
// bytes.
#include "model/cells.h"
#include "model/project.h"
#include "transmission/core/image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "fuzzcells.h"

using namespace marlune;

namespace {

bool closedBySum(const std::vector<std::uint8_t> &part)
{
    if (part.size() < 2)
        return false;
    const long sum = std::accumulate(part.begin(), part.end() - 2, 0L) % 32768;
    return part[part.size() - 2] == sum / 256 && part[part.size() - 1] == sum % 256;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A fresh project once; each run starts from its tables.
    static const Model *fresh = [] {
        auto *f = new Model;
        // Table P rows in their usual shape: the reset builds them from the
        // counts standing before it clears the tables.
        f->regtab[reg::Count] = 200;
        f->tasttab[tast::Count] = 8;
        f->funztab[FxFixedCombinations][fx::Count] = 4;
        f->funztab[FxRipieni][fx::Count] = 16;
        f->funztab[FxCrescendo][fx::Count] = 20;
        f->funztab[FxAutoPedal][fx::Count] = 1;
        f->funztab[FxCancellers][fx::Count] = 24;
        initproject(*f, ProjectReset::Everything);
        return f;
    }();
    static Model *model = new Model;
    Model &m = *model;
    m.regtab = fresh->regtab;
    m.tasttab = fresh->tasttab;
    m.funztab = fresh->funztab;
    m.grptab = fresh->grptab;
    m.ctutab = fresh->ctutab;
    m.regusc = fresh->regusc;
    m.tabprows = fresh->tabprows;
    m.ncons = fresh->ncons;
    m.ncorg = fresh->ncorg;
    m.sysmode = fresh->sysmode;

    if (size == 0)
        return 0;
    // The first byte picks the control-unit type and the target (one build
    // per input keeps the run fast enough to try many tables); the rest
    // fills the cells.
    static constexpr UnitLayout layouts[] = {UnitLayout::L10, UnitLayout::L20, UnitLayout::L21};
    const UnitLayout layout = layouts[data[0] % 3];
    const int target = data[0] / 3 % (kMaxBodies + 3) - 1; // -1 .. kMaxBodies + 1
    FuzzCells in(data + 1, size - 1);
    // Rows this input changed; the others are the fresh ones, checked once.
    std::vector<std::size_t> changedRows;
    // (table, cell, value) triples scattered over the model.
    while (!in.done()) {
        auto which = static_cast<std::uint16_t>(in.next());
        auto index = static_cast<std::uint16_t>(in.next());
        Cell value = in.next();
        int body = which % kBodySlots;
        switch (which % 9) {
        case 0: m.regtab[index % kRegtabSize] = value; break;
        case 1: m.tasttab[index % kTasttabSize] = value; break;
        case 2: m.funztab[index % kFunzRows][(index / kFunzRows) % kFunzParams] = value; break;
        case 3: m.grptab[body][index % kGrptabSize] = value; break;
        case 4: m.ctutab[body][index % kCtutabSize] = value; break;
        case 5: m.regusc[body][index % kReguscSize] = value; break;
        case 6: m.ncons = value; m.ncorg = value >> 4; m.sysmode = value >> 8; break;
        case 7: { // a table P row character, any byte
            changedRows.push_back(index % m.tabprows.size());
            std::string &row = m.tabprows[changedRows.back()];
            const std::size_t at = static_cast<std::size_t>(value & 0x7F);
            if (row.size() <= at)
                row.resize(at + 1, ' ');
            row[at] = static_cast<char>(value >> 8);
            break;
        }
        case 8:
            changedRows.push_back(index % m.tabprows.size());
            m.tabprows[changedRows.back()].resize(static_cast<std::size_t>(value & 0xFF));
            break;
        }
    }

    const ImageResult r = buildImage(m, layout, target);
    if (target < 0 || target > kMaxBodies) {
        if (r.ok())
            __builtin_trap();
    } else if (layout == UnitLayout::L21 && m.regtab[reg::Count] > kMaxStopsLayout21) {
        if (r.error != ImageError::TooManyStops || !r.parts.part1.empty())
            __builtin_trap();
    } else {
        if (!r.ok())
            __builtin_trap();
        const auto &p1 = r.parts.part1;
        const auto &p2 = r.parts.part2;
        const std::size_t records = p1.size() - kImageBytes - kChecksumBytes;
        if (layout == UnitLayout::L10) {
            if (records != 7680 || p2.size() != 255u * kRowBytes + kChecksumBytes)
                __builtin_trap();
        } else if (p1.size() < kImageBytes + kChecksumBytes || records % 14 != 0 || records > 10752 ||
                   (p2.size() - kChecksumBytes) % kRowBytes != 0 || p2.size() > 255u * kRowBytes + kChecksumBytes) {
            __builtin_trap();
        }
        if (!closedBySum(p1) || !closedBySum(p2))
            __builtin_trap();
    }
    // Rows beyond the stop count are not sent; every changed row, whatever
    // its shape, still encodes.
    for (std::size_t row : changedRows)
        encodeTablePRow(m.tabprows[row]);
    return 0;
}

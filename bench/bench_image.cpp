// Both data parts of a transmission, for every control-unit type and every
// target, on the largest installation the tables can describe with every
// organ body holding its 768 lines.

#include "model/cells.h"
#include "tests/support/installations.h"
#include "transmission/core/image.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace marlune;

std::unique_ptr<Model> largestProjectWithLines()
{
    auto m = std::make_unique<Model>();
    testing::largestInstallation(*m);
    m->tabprows = inittabprows(*m);
    for (int b = 0; b < kMaxBodies; ++b) {
        m->regusc[b][regusc::StopOutFirst] = 100;
        for (int g = 1; g <= kMaxGroups; ++g)
            m->grptab[b][grprecBase(g) + grprec::Lines] = kMaxLines / kMaxGroups;
        for (int l = 1; l <= kMaxLines; ++l) {
            Cell *line = m->ctutab[b].data() + lineBase(l);
            // Every third line repeats its neighbour's keys, so the merge
            // has continuation lines to move.
            const Cell words[kLineWords] = {Cell(1 + (l / 3) % 8), 1, 61, Cell(1 + (l / 3) % 60), Cell(1 + l % 255), 0,
                                            Cell(1 + (l * 7) % 255), 0, 0, 0, Cell(l % 256), 0, 0, 0};
            std::copy(words, words + kLineWords, line);
        }
    }
    return m;
}

// Parts 1 and 2 of the three types for the console and the five organ
// bodies: 18 builds an iteration.
void BM_BuildEveryImage(benchmark::State &state)
{
    auto m = largestProjectWithLines();
    // Type "21" holds 250 stops; the others take all 255.
    for (auto _ : state) {
        for (UnitLayout layout : {UnitLayout::L10, UnitLayout::L20, UnitLayout::L21}) {
            m->regtab[reg::Count] = layout == UnitLayout::L21 ? kMaxStopsLayout21 : kMaxStops;
            for (int target = 0; target <= kMaxBodies; ++target) {
                ImageResult r = buildImage(*m, layout, target);
                if (!r.ok())
                    throw std::runtime_error("build refused");
                benchmark::DoNotOptimize(r.parts.part1.data());
                benchmark::DoNotOptimize(r.parts.part2.data());
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildEveryImage)->Unit(benchmark::kMicrosecond);

} // namespace

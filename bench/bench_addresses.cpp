// The full address refresh the main window runs on every activation, for
// each organ body of the largest installation the tables can describe.

#include "model/addresses.h"
#include "tests/support/installations.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_RefreshLists(benchmark::State &state)
{
    auto m = std::make_unique<marlune::Model>();
    marlune::testing::largestInstallation(*m);
    m->corgsel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto ranges = marlune::refreshlists(*m, marlune::ListRefresh::Recompute);
        benchmark::DoNotOptimize(ranges);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefreshLists)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

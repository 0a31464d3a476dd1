// The extended and the compact input/output report of the largest project:
// five organ bodies of 32 groups, 255 stops sounding in every body, every
// console function, both orders full. Target: both reports under 20 ms.

#include "files/language.h"
#include "model/addresses.h"
#include "print/core/reportdriver.h"
#include "tests/support/installations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace marlune;

std::unique_ptr<Model> largestProject()
{
    auto m = std::make_unique<Model>();
    testing::largestInstallation(*m);
    // Every other text is its key's name; the kind texts stay as the order
    // lists spell them.
    for (std::string_view key : kTextKeys)
        m->ling.lingtext.emplace(std::string(key), std::string(key));
    m->prffile = "LARGEST.PRF";
    for (int i = 0; i < kMaxStops; ++i)
        m->regname[static_cast<std::size_t>(i)] = "r" + std::to_string(i + 1) + "    Stop name";
    for (int k = 0; k < kMaxKeyboards; ++k)
        m->tastname[static_cast<std::size_t>(k)] = "t" + std::to_string(k + 1) + "    Keyboard";
    // Every kind first, so that each one has its section in the report,
    // then the reserves.
    for (auto *list : {&m->ingrlist, &m->usclist})
        std::stable_partition(list->begin(), list->end(),
                              [](const std::string &e) { return !e.empty() && e.rfind("Reserve", 0) != 0; });
    refreshlists(*m, ListRefresh::Recompute);
    assignFurtherBodies(*m);
    return m;
}

void BM_ExtendedAndCompactReports(benchmark::State &state)
{
    const auto m = largestProject();
    ReportEnv env{*m, modelTexts(*m), "  (17/12/26)", std::string(78, '*'), std::string(78, '-'), ""};
    const Seclist seclist = buildseclist(*m, env.text);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto extended = ioReportLines(env, seclist, ExtendedAll);
        const auto compact = ioReportLines(env, seclist, Compact);
        lines = extended.size() + compact.size();
        benchmark::DoNotOptimize(extended.data());
        benchmark::DoNotOptimize(compact.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ExtendedAndCompactReports)->Unit(benchmark::kMillisecond);

} // namespace

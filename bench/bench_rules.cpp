// The normaliser followed by the configuration test on the largest project
// the tables hold: five organ bodies, 255 stops, 768 lines per body.

#include "model/normconfig.h"
#include "model/cells.h"
#include "model/project.h"
#include "files/configtest.h"
#include "tests/support/recordingplatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace marlune;

namespace {

// The values must satisfy testglobal, because the benchmark refuses to start on a project that the
// configuration test faults.
std::unique_ptr<Model> largestProject()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->prjbase = "LARGEST";
    m->ncorg = kMaxBodies;
    m->cfgset[6] = m->serviceCode;
    m->tasttab[tast::Count] = kMaxKeyboards;
    for (int k = 1; k <= kMaxKeyboards; ++k)
        m->tasttab[tastrecBase(k)] = 61;
    m->regtab[reg::Count] = kMaxStops;
    m->regtab[reg::ControlKind] = 1;
    for (int i = 14; i <= 20; ++i)
        m->regtab[i] = static_cast<Cell>(i);
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 16;
    m->funztab[FxParticularCombinations][particularcomb::Groups] = 8;
    m->funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = 8;
    m->funztab[FxMemorySelectors][memsel::Selectors] = 32;
    m->tabprows = inittabprows(*m);
    for (int b = 0; b < kMaxBodies; ++b) {
        for (int i = 0; i < kMaxStops; ++i)
            m->regusc[b][i] = static_cast<Cell>(i + 1);
        m->grptab[b][grp::Count] = kMaxGroups;
        for (int g = 1; g <= kMaxGroups; ++g) {
            int base = grprecBase(g);
            // Each group has 24 lines and the same address block: 127 outputs from 0 to 126, both
            // ends included.
            m->grptab[b][base] = kMaxLines / kMaxGroups;
            m->grptab[b][base + 1] = 127;
            m->grptab[b][base + 2] = 0;
            m->grptab[b][base + 3] = 126;
        }
        for (int l = 0; l < kMaxLines; ++l) {
            Cell *line = m->ctutab[b].data() + 1 + kLineWords * l;
            // The remainders keep the two stop words between 1 and 255. Since 7 and 255 share no
            // factor, the second one (1, 8, 15 and so on) takes all 255 numbers before it repeats.
            const Cell words[kLineWords] = {Cell(1 + l % 8), 1, 61, Cell(1 + l % 60), 0, Cell(1 + l % 255), 0,
                                            Cell(1 + (l * 7) % 255), 0, 0, Cell(1 + l % 256), 0, 0, 0};
            std::copy(words, words + kLineWords, line);
        }
    }
    return m;
}

// The model is built once and normconfig works on it in place, so later iterations normalise
// tables that are already normalised.
void BM_NormaliseAndTest(benchmark::State &state)
{
    auto m = largestProject();
    RecordingPlatform platform;
    // Tested once before timing starts, since a faulty project would measure the reporting of a
    // fault instead of a full pass.
    if (!testglobal(*m, platform).empty())
        throw std::logic_error("the benchmark project must pass the test");
    for (auto _ : state) {
        normconfig(*m, 0);
        benchmark::DoNotOptimize(testglobal(*m, platform));
    }
    // Messages gather in the recording platform over all iterations, so one look after the loop is
    // enough to notice a fault in any of them.
    if (!platform.messages.empty())
        throw std::logic_error("the test reported a fault");
}

} // namespace

BENCHMARK(BM_NormaliseAndTest)->Unit(benchmark::kMicrosecond);

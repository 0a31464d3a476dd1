// A damaged project file can put any value into any cell. The normaliser,
// the configuration test and the routines that walk the combination lines
// must stay inside their tables whatever the cells hold. Every input starts
// from a new empty project.
#include "model/capacity.h"
#include "model/cells.h"
#include "model/couplers.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "model/testglobal.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzzcells.h"

using namespace marlune;

namespace {

std::unique_ptr<Model> freshProject()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->prjbase = "FUZZ";
    m->prjset[prj::TranscodingFile].clear();
    return m;
}

void runRules(Model &m, const std::uint8_t *data, std::size_t size)
{
    FuzzCells in(data, size);
    // (table, cell, value) triples scattered over the model.
    while (!in.done()) {
        auto which = static_cast<std::uint16_t>(in.next());
        auto index = static_cast<std::uint16_t>(in.next());
        Cell value = in.next();
        int body = which % kMaxBodies;
        switch (which % 8) {
        case 0: m.regtab[index % kRegtabSize] = value; break;
        case 1: m.tasttab[index % kTasttabSize] = value; break;
        case 2: m.funztab[index % kFunzRows][(index / kFunzRows) % kFunzParams] = value; break;
        case 3: m.grptab[body][index % kGrptabSize] = value; break;
        case 4: m.ctutab[body][index % kCtutabSize] = value; break;
        case 5: m.regusc[body][index % kReguscSize] = value; break;
        case 6: m.ncorg = value % 8; m.sysmode = value % 3; break;
        case 7: m.cfgset[6] = (value & 1) ? m.serviceCode : "0"; break;
        }
    }
    m.tabprows = inittabprows(m);

    RecordingPlatform platform;
    countgrplines(m, m.corgsel);
    mergectulines(m, 0);
    calcselectors(m);
    calcagglevels(m, m.funztab, m.funztab[FxMemorySelectors][memsel::Selectors]);
    // The stop names are parsed where they stand; no rule here writes them.
    parsecouplers(m, m.regname, m.couplertab);
    // No transcoding file is named; a reader that is called all the same
    // would be a fault of the test.
    testglobal(m, platform, [](Model &, const std::string &) -> int { __builtin_trap(); });
    if (platform.messages.size() > 1 || platform.busy)
        __builtin_trap();
    normconfig(m, 0);
    calcselectors(m);
    mergectulines(m, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    runRules(*freshProject(), data, size);
    return 0;
}

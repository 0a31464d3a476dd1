// A damaged project file can put any value into any cell. The normaliser,
// the configuration test and the routines that walk the combination lines
// must stay inside their tables whatever the cells hold.
#include "model/capacity.h"
#include "model/couplers.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "files/configtest.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzzcells.h"

using namespace marlune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Model *model = new Model;
    Model &m = *model;
    initproject(m, 0);
    m.prjbase = "FUZZ";
    m.prjset[3].clear();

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
    inittabprows(m);

    RecordingPlatform platform;
    countgrplines(m, m.corgsel);
    mergectulines(m, 0);
    calcselectors(m);
    calcagglevels(m, m.funztab, m.funztab[FxMemorySelectors][0]);
    std::vector<std::string> names(m.regname.begin(), m.regname.end());
    parsecouplers(m, names, m.couplertab);
    testglobal(m, platform);
    if (platform.messages.size() > 1 || platform.busy)
        __builtin_trap();
    normconfig(m, 0);
    calcselectors(m);
    mergectulines(m, 4);
    return 0;
}

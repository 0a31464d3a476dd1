// A damaged project file can put any value into any cell. The normaliser,
// the configuration test and the routines that walk the combination lines
// must stay inside their tables whatever the cells hold.
#include "model/capacity.h"
#include "model/cells.h"
#include "model/couplers.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "model/testglobal.h"
#include "tests/support/recordingplatform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzzcells.h"

using namespace marlune;

namespace {

// Puts back into `m` everything the input and the rules below can write,
// taken from `from`: the tables and the structure of the project, the
// coupler records, the project's transcoding path, the running state and
// settings element 6. The rest (names, texts, order lists, the settings,
// the language table, the file names) is only read, so it stays as the
// first copy left it: the texts are most of the model and copying them
// for every input would cost more than the rules themselves. Table P rows
// are not copied either: inittabprows writes every row a rule reads before
// it reads one.
void restartRules(Model &m, const Model &from)
{
    m.regtab = from.regtab;
    m.tasttab = from.tasttab;
    m.funztab = from.funztab;
    m.grptab = from.grptab;
    m.ctutab = from.ctutab;
    m.regusc = from.regusc;
    m.couplertab = from.couplertab;
    m.prjset[3] = from.prjset[3];
    m.ncons = from.ncons;
    m.ncorg = from.ncorg;
    m.sysmode = from.sysmode;
    m.usccount = from.usccount;
    static_cast<RunningState &>(m) = from;
    m.cfgset[6] = from.cfgset[6];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Model *pristine = [] {
        auto *p = new Model;
        initproject(*p, 0);
        p->prjbase = "FUZZ";
        p->prjset[3].clear();
        return p;
    }();
    static Model *model = new Model(*pristine);
    Model &m = *model;
    restartRules(m, *pristine);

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
    calcagglevels(m, m.funztab, m.funztab[FxMemorySelectors][memsel::Selectors]);
    parsecouplers(m, m.regname, m.couplertab);
    // No transcoding file is named; a reader that is called all the same
    // would be a fault of the test.
    testglobal(m, platform, [](Model &, const std::string &) -> int { __builtin_trap(); });
    if (platform.messages.size() > 1 || platform.busy)
        __builtin_trap();
    normconfig(m, 0);
    calcselectors(m);
    mergectulines(m, 4);
    return 0;
}

// A damaged project file can put any value into any cell. The normaliser,
// the configuration test and the routines that walk the combination lines
// must stay inside their tables whatever the cells hold.
//
// Every input starts from one prepared model. Copying the whole model for
// every input (its texts are most of it) cost more than the rules, so only
// what the input and the rules write is put back. With
// MARLUNE_FUZZ_CHECK_RESET set in the environment every input also runs on a
// full copy of the prepared model, and the run stops when the two give
// different results or leave different models: a rule that starts to write
// something the reset misses shows up there.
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
#include "resetcheck.h"

using namespace marlune;

namespace {

const Model &pristineModel()
{
    static const std::unique_ptr<const Model> pristine = [] {
        auto m = std::make_unique<Model>();
        initproject(*m, ProjectReset::Everything);
        m->prjbase = "FUZZ";
        m->prjset[3].clear();
        return std::unique_ptr<const Model>(std::move(m));
    }();
    return *pristine;
}

// Puts back into `m` everything the input and the rules below can write,
// taken from `from`: the tables and the structure of the project, the
// coupler records, the project's transcoding path, the running state and
// settings element 6. Names, texts, order lists, the other settings, the
// language table and the file names are only read. Table P rows are not
// copied either: inittabprows writes every row a rule reads before it reads
// one.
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

// What the rules answered for one input.
struct Outcome {
    int firstEmpty = 0, levels = 0, couplers = 0;
    std::string merged, tested, message, mergedAgain;
    bool operator==(const Outcome &) const = default;
};

Outcome runRules(Model &m, const std::uint8_t *data, std::size_t size)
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
    inittabprows(m);

    Outcome out;
    RecordingPlatform platform;
    out.firstEmpty = countgrplines(m, m.corgsel);
    out.merged = mergectulines(m, 0);
    calcselectors(m);
    out.levels = calcagglevels(m, m.funztab, m.funztab[FxMemorySelectors][memsel::Selectors]);
    // The stop names are parsed where they stand; no rule here writes them.
    out.couplers = parsecouplers(m, m.regname, m.couplertab);
    // No transcoding file is named; a reader that is called all the same
    // would be a fault of the test.
    out.tested = testglobal(m, platform, [](Model &, const std::string &) -> int { __builtin_trap(); });
    if (platform.messages.size() > 1 || platform.busy)
        __builtin_trap();
    if (!platform.messages.empty())
        out.message = platform.messages.front().text;
    normconfig(m, 0);
    calcselectors(m);
    out.mergedAgain = mergectulines(m, 4);
    return out;
}

bool sameModel(const Model &a, const Model &b)
{
    return static_cast<const ProjectTables &>(a) == b && static_cast<const ProjectFiles &>(a) == b &&
           static_cast<const RunningState &>(a) == b && a.cfgset == b.cfgset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Model &pristine = pristineModel();
    static const std::unique_ptr<Model> work = std::make_unique<Model>(pristine);
    Model &m = *work;
    restartRules(m, pristine);
    const Outcome outcome = runRules(m, data, size);
    if (fuzzing::checkingResets()) {
        auto fresh = std::make_unique<Model>(pristine);
        if (!(runRules(*fresh, data, size) == outcome) || !sameModel(m, *fresh))
            __builtin_trap();
    }
    return 0;
}

// The settings file and the older file an import takes come from outside:
// parsing either must never crash, and a failed parse changes nothing.
#include "files/settings.h"
#include "model/model.h"
#include "resetcheck.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace marlune;

Model *newModel()
{
    auto *model = new Model();
    model->ling.lingtext["INPOR01"] = "keys";
    model->ling.lingtext["INPOR14"] = "reserve";
    model->ling.lingtext["OUTOR16"] = "reserve";
    initsettings(*model, 0);
    return model;
}

// One input on a model. A read that succeeds sets every line of its file,
// which is all the conversions below look at besides the kind lists; a
// read that fails must change nothing, and then nothing else runs. So
// clearing the kind lists is all it takes for every input to find the same
// model as the first one did. Answers whether the read succeeded.
bool run(Model &m, std::string_view bytes)
{
    for (int i = 0; i < kBaseKinds; ++i) {
        m.baseingrlist[static_cast<std::size_t>(i)].clear();
        m.baseusclist[static_cast<std::size_t>(i)].clear();
    }
    // Each file is read whole, line by line, so one reader an input: the
    // first byte (the first name of the file) chooses. An odd one, as the
    // line end of an empty first name, goes to the settings reader.
    if (!bytes.empty() && (bytes[0] & 1) == 0) {
        const std::string before = m.baseregname[0];
        if (parseVocabularies(m, bytes) == 0)
            return true;
        if (m.baseregname[0] != before)
            __builtin_trap();
        return false;
    }
    const std::string setting = m.cfgset[2];
    const std::string firstKey = m.baseingrkeys[0];
    if (parseSettings(m, bytes) != 0) {
        if (m.cfgset[2] != setting || m.baseingrkeys[0] != firstKey)
            __builtin_trap();
        return false;
    }
    convbasekeys(m, 0);
    convbasekeys(m, 1);
    return true;
}

bool sameNames(const Model &a, const Model &b)
{
    return a.baseregname == b.baseregname && a.basetastname == b.basetastname && a.basegrpname == b.basegrpname;
}

bool sameKeysAndSettings(const Model &a, const Model &b)
{
    return a.baseingrkeys == b.baseingrkeys && a.baseusckeys == b.baseusckeys && a.cfgset == b.cfgset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // One model for the whole run: allocating it dominates an iteration.
    static Model *const m = newModel();
    if (!fuzzing::checkingResets()) {
        run(*m, bytes);
        return 0;
    }
    // Checking: a failed read changed none of the settings, and after one
    // that succeeded the model holds what a fresh one does after the same
    // input (the vocabularies reader leaves all but the names as they were).
    const std::unique_ptr<Model> before = std::make_unique<Model>(*m);
    if (!run(*m, bytes)) {
        if (!sameNames(*before, *m) || !sameKeysAndSettings(*before, *m))
            __builtin_trap();
        return 0;
    }
    const std::unique_ptr<Model> fresh(newModel());
    run(*fresh, bytes);
    const bool vocabularies = (bytes[0] & 1) == 0;
    if (!sameNames(*fresh, *m) ||
        (!vocabularies && !(sameKeysAndSettings(*fresh, *m) && fresh->baseingrlist == m->baseingrlist &&
                            fresh->baseusclist == m->baseusclist)))
        __builtin_trap();
    return 0;
}

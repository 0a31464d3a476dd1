// The settings file and the older file an import takes come from outside:
// parsing either must never crash, and a failed parse changes nothing.
#include "files/settings.h"
#include "model/model.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace marlune;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // One model for the whole run: allocating it dominates an iteration.
    static auto *m = [] {
        auto *model = new Model();
        model->ling.lingtext["INPOR01"] = "keys";
        model->ling.lingtext["INPOR14"] = "reserve";
        model->ling.lingtext["OUTOR16"] = "reserve";
        return model;
    }();
    // Every input starts from the defaults, the kind lists included (the
    // conversion leaves them alone when the keys hold no kind).
    initsettings(*m, 0);
    for (int i = 0; i < kBaseKinds; ++i) {
        m->baseingrlist[static_cast<std::size_t>(i)].clear();
        m->baseusclist[static_cast<std::size_t>(i)].clear();
    }
    // Each file is read whole, line by line, so one reader an input: the
    // first byte (the first name of the file) chooses. An odd one, as the
    // line end of an empty first name, goes to the settings reader.
    if (size > 0 && (data[0] & 1) == 0) {
        const std::string before = m->baseregname[0];
        if (parseVocabularies(*m, bytes) != 0 && m->baseregname[0] != before)
            __builtin_trap();
        return 0;
    }
    const std::string setting = m->cfgset[2];
    const std::string firstKey = m->baseingrkeys[0];
    if (parseSettings(*m, bytes) != 0 && (m->cfgset[2] != setting || m->baseingrkeys[0] != firstKey))
        __builtin_trap();
    convbasekeys(*m, 0);
    convbasekeys(*m, 1);
    return 0;
}

// The settings file and the older file an import takes come from outside:
// parsing either must never crash, and a failed parse changes nothing.
#include "files/settings.h"
#include "model/model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using namespace marlune;

std::unique_ptr<Model> newModel()
{
    auto model = std::make_unique<Model>();
    model->ling.lingtext["INPOR01"] = "keys";
    model->ling.lingtext["INPOR14"] = "reserve";
    model->ling.lingtext["OUTOR16"] = "reserve";
    initsettings(*model, SettingsReset::Everything);
    return model;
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
    const auto m = newModel();
    const auto untouched = newModel();
    // Each file is read whole, line by line, so one reader an input: the
    // first byte (the first name of the file) chooses. An odd one, as the
    // line end of an empty first name, goes to the settings reader.
    if (!bytes.empty() && (bytes[0] & 1) == 0) {
        if (parseVocabularies(*m, bytes) != 0 && !sameNames(*m, *untouched))
            __builtin_trap();
        return 0;
    }
    if (parseSettings(*m, bytes) != 0) {
        if (!sameNames(*m, *untouched) || !sameKeysAndSettings(*m, *untouched))
            __builtin_trap();
        return 0;
    }
    convbasekeys(*m, KeyConversion::KeysToTexts);
    convbasekeys(*m, KeyConversion::TextsToKeys);
    return 0;
}

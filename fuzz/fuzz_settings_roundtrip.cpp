// Any settings file that reads: what was read saves as a settings file of
// 2120 lines, and the saved file reads back to the same names, keys and
// settings. The model carries no kind texts, so the save keeps the keys as
// they were read and the file's own form is what is tried.
#include "files/settings.h"
#include "files/textio.h"
#include "model/model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace marlune;

std::unique_ptr<Model> newModel()
{
    auto model = std::make_unique<Model>();
    initsettings(*model, SettingsReset::Everything);
    return model;
}

bool sameSettings(const Model &a, const Model &b)
{
    return a.baseregname == b.baseregname && a.basetastname == b.basetastname && a.basegrpname == b.basegrpname &&
           a.baseingrkeys == b.baseingrkeys && a.baseusckeys == b.baseusckeys && a.cfgset == b.cfgset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto m = newModel();
    if (parseSettings(*m, bytes) != 0)
        return 0;
    const std::string written = settingsBytes(*m);
    if (splitLineViews(written).size() != static_cast<std::size_t>(kSettingsLines))
        __builtin_trap();
    const auto again = newModel();
    if (parseSettings(*again, written) != 0 || !sameSettings(*m, *again))
        __builtin_trap();
    return 0;
}

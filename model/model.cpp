/*
 * Looks up loaded language texts by key; a missing key gives a lasting empty string.
 */
#include "model/model.h"

namespace marlune {

const std::string &LoadedLanguage::text(std::string_view key) const
{
    static const std::string empty;
    auto it = ling.lingtext.find(key);
    return it == ling.lingtext.end() ? empty : it->second;
}

} // namespace marlune

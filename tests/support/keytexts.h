#pragma once
// A language table in which every key's text is the key itself, so that a
// test shows exactly which text went where.

#include "files/language.h"
#include "model/model.h"

#include <string>

namespace marlune::testing {

inline void keysAsTexts(Model &m)
{
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = std::string(key);
}

} // namespace marlune::testing

/*
 * Empties a run of strings in place, one after another.
 */
#include "files/entries.h"

namespace marlune {

void clearStrings(std::string *first, std::size_t count)
{
    for (std::string *const end = first + count; first != end; ++first)
        first->clear();
}

} // namespace marlune

#pragma once
// The language key of an order kind: prefix and two-digit number, as
// "INPOR05" or "OUTOR12"; with an empty prefix just the number, "05".

#include <cstdio>
#include <string>

namespace marlune::testing {

inline std::string kindKey(const char *prefix, int n)
{
    char key[16];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

} // namespace marlune::testing

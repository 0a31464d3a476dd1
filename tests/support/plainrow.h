#pragma once
// Table P rows encoded the plain way, one character at a time, straight from
// the rules: the cells after the six-character label with every separator
// dropped, two bits a cell ("E" 3, "A" 1, else 0) four to a byte from the
// low bits, cells 1..36 in bytes 0..8, the crescendo cell (cells 37, 38) as
// byte 9, cells 39..70 in bytes 10..17. The program reads rows in their
// usual shape eight characters at a time; tests and the fuzz target hold it
// to this.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::testing {

inline std::array<std::uint8_t, 18> plainEncodedRow(std::string_view row)
{
    std::string cells;
    for (std::size_t i = 6; i < row.size(); ++i)
        if (row[i] != '\xb3')
            cells += row[i];
    auto code = [&](std::size_t position) -> int {
        if (position > cells.size())
            return 0;
        const char c = cells[position - 1];
        return c == 'E' ? 3 : c == 'A' ? 1 : 0;
    };
    std::array<std::uint8_t, 18> out{};
    for (std::size_t j = 1; j <= 36; ++j)
        out[(j - 1) / 4] |= static_cast<std::uint8_t>(code(j) << (2 * ((j - 1) % 4)));
    for (std::size_t j = 39; j <= 70; ++j)
        out[10 + (j - 39) / 4] |= static_cast<std::uint8_t>(code(j) << (2 * ((j - 39) % 4)));

    const std::string c = cells.size() > 36 ? cells.substr(36, 2) : std::string();
    auto spelled = [](std::string_view t) {
        int v = 0;
        for (char ch : t) {
            if (ch == ' ' || ch == '\t')
                continue;
            if (ch < '0' || ch > '9')
                break;
            v = v * 10 + (ch - '0');
        }
        return v;
    };
    int byte = 255;
    if (!c.empty() && c[0] == 'A' && spelled(std::string_view(c).substr(1)) > 0)
        byte = 128 + spelled(std::string_view(c).substr(1));
    else if (spelled(c) > 0)
        byte = spelled(c);
    out[9] = static_cast<std::uint8_t>(byte);
    return out;
}

} // namespace marlune::testing

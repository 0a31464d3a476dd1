/*
 * Lays out report text purely by counting characters. The fixed-size column helpers only pack
 * their arguments into the list that tabcols walks, and the unsigned number forms are cut from the
 * signed one, so a change to tabcols or printForm reaches every form built on it.
 */
#include "print/core/linelayout.h"

#include "model/textform.h"

#include <cmath>

namespace marlune {

std::string centretext(std::string_view text, int width)
{
    const long long length = static_cast<long long>(text.size());
    if (length >= width)
        return {};
    // Halves go to the even count: 5 characters in width 10 leave 2.5 and get 2 blanks, 3
    // characters leave 3.5 and get 4.
    const long long blanks = roundHalfEven(static_cast<double>(width - length) / 2.0);
    std::string out(static_cast<std::size_t>(blanks), ' ');
    out += text;
    return out;
}

std::string tabcols(std::initializer_list<ColumnText> pairs)
{
    std::string s;
    for (const ColumnText &p : pairs) {
        // Signed, so that column 0 or less compares as negative instead of wrapping to a huge
        // blank count.
        const long long want = static_cast<long long>(p.column) - 1;
        if (want > static_cast<long long>(s.size()))
            s.append(static_cast<std::size_t>(want) - s.size(), ' ');
        s += p.text;
    }
    return s;
}

std::string tabcols3(int c1, std::string_view t1, int c2, std::string_view t2, int c3, std::string_view t3)
{
    return tabcols({{c1, t1}, {c2, t2}, {c3, t3}});
}

std::string tabcols8(int c1, std::string_view t1, int c2, std::string_view t2, int c3, std::string_view t3,
                     int c4, std::string_view t4, int c5, std::string_view t5, int c6, std::string_view t6,
                     int c7, std::string_view t7, int c8, std::string_view t8)
{
    return tabcols({{c1, t1}, {c2, t2}, {c3, t3}, {c4, t4}, {c5, t5}, {c6, t6}, {c7, t7}, {c8, t8}});
}

std::string signedForm(long long value) { return printForm(value); }

std::string plainForm(long long value)
{
    std::string s = printForm(value);
    return s[0] == ' ' ? s.substr(1) : s;
}

std::string zeroEmptyForm(long long value) { return value == 0 ? std::string() : plainForm(value); }

} // namespace marlune

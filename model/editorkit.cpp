#include "model/editorkit.h"

#include "model/textform.h"
#include "platform/core/platform.h"

#include <algorithm>

namespace marlune {

std::string plainNumber(long long value) { return std::to_string(value); }

PairState typedPair(std::string_view typed, int current, const PairRule &rule)
{
    // The tests against the range look at the number as written, so 250.4
    // in a box up to 250 is already too much; the bar takes it rounded.
    const double written = numericValueReal(typed);
    if (written > rule.maximum)
        return {plainNumber(rule.maximum), rule.maximum};
    if (written == 0 || (written < 0 && rule.minimum >= 0)) {
        // A negative number is refused like a non-number: the bar would
        // otherwise be asked for a value below every range it has.
        return {rule.zeroText, std::clamp(0, rule.minimum, rule.maximum)};
    }
    if (written < rule.minimum)
        return {plainNumber(rule.minimum), rule.minimum};
    const long long rounded = numericValue(typed);
    const int value = static_cast<int>(std::clamp<long long>(rounded, rule.minimum, rule.maximum));
    if (value != current || value != rounded)
        return {plainNumber(value), value};
    return {std::string(typed), value};
}

PairState barPair(int value, const PairRule &rule)
{
    const int v = std::clamp(value, rule.minimum, rule.maximum);
    return {plainNumber(v), v};
}

bool pairTextUnsettled(std::string_view text, int value)
{
    // Only a number: an empty box, a lone blank or a lone minus sign are
    // the window's own business.
    if (text.find_first_of("0123456789") == std::string_view::npos)
        return false;
    const std::size_t first = text.find_first_not_of(' ');
    return numericValue(text) == value && text.substr(first) != plainNumber(value);
}

bool writeBackFunztab(Model &m, const Funztab &copy)
{
    const bool changed = copy != m.funztab;
    if (changed)
        m.modnum = kFlagTrue;
    copyfunztab(copy, m.funztab);
    return changed;
}

NamedText editorTitle(const Model &m, std::string_view titleText, bool perBody)
{
    std::string t = kTitlePrefix;
    t += titleText;
    t += " - ";
    if (perBody && m.ncorg >= 2) {
        t += m.text("CORG");
        t += plainNumber(m.corgsel + 1);
        t += " - ";
    } else {
        t += " ";
    }
    return {t, m.prffile};
}

} // namespace marlune

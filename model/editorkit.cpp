#include "model/editorkit.h"

#include "model/textform.h"
#include "platform/core/platform.h"

#include <algorithm>

namespace marlune {

std::string plainNumber(long long value) { return std::to_string(value); }

PairState typedPair(std::string_view typed, const PairRule &rule)
{
    const long long v = numericValue(typed);
    if (v > rule.maximum)
        return {plainNumber(rule.maximum), rule.maximum};
    if (v <= 0) {
        // A negative number is refused like a non-number: the bar would
        // otherwise be asked for a value below every range it has.
        return {rule.zeroText, std::clamp(0, rule.minimum, rule.maximum)};
    }
    const int value = std::clamp(static_cast<int>(v), rule.minimum, rule.maximum);
    return {plainNumber(value), value};
}

PairState barPair(int value, const PairRule &rule)
{
    const int v = std::clamp(value, rule.minimum, rule.maximum);
    return {plainNumber(v), v};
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

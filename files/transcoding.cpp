#include "files/transcoding.h"
#include "model/cells.h"

#include "files/numfile.h"
#include "files/textio.h"
#include "model/textform.h"

#include <array>
#include <optional>

namespace marlune {

namespace {

// The stops table's section and function row 9's.
constexpr long long kStopsTag = kTagRegtab;
constexpr long long kExpressionsTag = kTagFunzRow0 + FxExpressions;

} // namespace

TranscodingResult parseTranscoding(Model &m, std::string_view bytes)
{
    auto &tableP = m.funztab[FxTableP];
    NumTokenizer values(bytes);
    bool stopsFound = false, expressionsFound = false, unreadable = false;
    // The next value, or nothing at the end of the text; a value that is no
    // number or beyond 32 bits makes the file unreadable.
    auto next = [&]() -> std::optional<long long> {
        const NumToken t = values.next();
        unreadable = unreadable || t.kind == NumToken::NotANumber || t.kind == NumToken::TooLarge;
        if (t.kind != NumToken::Value)
            return std::nullopt;
        return t.value;
    };
    while (!(stopsFound && expressionsFound)) {
        const std::optional<long long> v = next();
        if (!v)
            break;
        if (*v == kStopsTag) {
            stopsFound = true;
            // That project's stop count; it must exist and fit a cell.
            const std::optional<long long> count = next();
            if (!count || !fitsCell(*count))
                return TranscodingUnreadable;
            tableP[tablep::StopCount] = static_cast<Cell>(*count);
        } else if (*v == kExpressionsTag) {
            expressionsFound = true;
            // The row runs up to its first value of 9999 or more, which is
            // taken too: the next section's tag usually ends it.
            std::array<long long, 300> row{};
            for (int e = 0; e < 300; ++e) {
                const std::optional<long long> cell = next();
                if (!cell)
                    break;
                row[e] = *cell;
                if (row[e] >= 9999)
                    break;
            }
            if (unreadable)
                return TranscodingUnreadable;
            // The on/off inputs and the three sliders' outputs.
            long long total = 0;
            for (int e : {expressions::OnOff, expressions::outputs(0), expressions::outputs(1), expressions::outputs(2)})
                if (row[e] <= kMaxExpressionOutputs)
                    total += row[e];
            if (!fitsCell(total))
                return TranscodingUnreadable;
            tableP[tablep::ExpressionTotal] = static_cast<Cell>(total);
        }
    }
    if (unreadable)
        return TranscodingUnreadable;
    if (!stopsFound || !expressionsFound)
        return TranscodingIncomplete;
    if (tableP[tablep::ExpressionTotal] < m.funztab[FxExpressions][expressions::OnOff] ||
        tableP[tablep::StopCount] < m.regtab[reg::Count])
        return TranscodingTooSmall;
    return TranscodingOk;
}

TranscodingResult readTranscoding(Model &m, const std::string &path)
{
    if (!fileExists(path))
        return TranscodingMissing;
    std::string bytes;
    if (readFileBytes(path, bytes) != 0)
        return TranscodingUnreadable;
    return parseTranscoding(m, bytes);
}

} // namespace marlune

#include "files/transcoding.h"
#include "model/cells.h"

#include "files/numfile.h"
#include "files/textio.h"
#include "model/textform.h"

namespace marlune {

namespace {

// The stops table's section and function row 9's.
constexpr long long kStopsTag = kTagRegtab;
constexpr long long kExpressionsTag = kTagFunzRow0 + FxExpressions;

} // namespace

TranscodingResult scanTranscoding(Model &m, std::span<const long long> values)
{
    auto &tableP = m.funztab[FxTableP];
    bool stopsFound = false, expressionsFound = false;
    size_t i = 0;
    while (i < values.size() && !(stopsFound && expressionsFound)) {
        const long long v = values[i++];
        if (v == kStopsTag) {
            stopsFound = true;
            // That project's stop count; it must exist and fit a cell.
            if (i >= values.size() || !fitsCell(values[i]))
                return TranscodingUnreadable;
            tableP[tablep::StopCount] = static_cast<Cell>(values[i++]);
        } else if (v == kExpressionsTag) {
            expressionsFound = true;
            // The row runs up to its first value of 9999 or more, which is
            // taken too: the next section's tag usually ends it.
            std::array<long long, 300> row{};
            for (int e = 0; e < 300 && i < values.size(); ++e) {
                row[e] = values[i++];
                if (row[e] >= 9999)
                    break;
            }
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
    if (!stopsFound || !expressionsFound)
        return TranscodingIncomplete;
    if (tableP[tablep::ExpressionTotal] < m.funztab[FxExpressions][expressions::OnOff] ||
        tableP[tablep::StopCount] < m.regtab[reg::Count])
        return TranscodingTooSmall;
    return TranscodingOk;
}

TranscodingResult parseTranscoding(Model &m, std::string_view bytes)
{
    NumValues values;
    if (parseNumValues(bytes, values) != 0)
        return TranscodingUnreadable;
    return scanTranscoding(m, values);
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

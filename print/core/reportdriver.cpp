/*
 * Builds the input/output reports as plain lines and picks out what of them is printed.
 * buildseclist turns the project's order lists into section codes, reportSteps lays those out as
 * builder calls and page markers, and ioReportLines runs the steps into one preview. printedLines
 * later drops the preview's last line and can turn its markers into page breaks. The stages share
 * two conventions: a 0 ends a part of the section list, and the final line is appended last.
 */
#include "print/core/reportdriver.h"

#include "model/orderlists.h"
#include "print/core/compactioreport.h"
#include "print/core/extioreport.h"
#include "print/core/linelayout.h"

#include <cmath>

namespace marlune {

TextLookup modelTexts(const Model &m)
{
    // Only a reference is captured, so the model must outlive the lookup and its copies.
    return [&m](std::string_view key) { return m.text(key); };
}

namespace {

// A kind of the project's order and the section that lists it. The section
// codes are the reports' own numbering, not the kinds' (stop tabs, input
// kind 2, are section 1).
struct KindCode {
    int kind;
    int code;
};

// In this order: with two kinds sharing a text the later one counts.
constexpr KindCode kConsoleKinds[] = {
    {inkind::StopTabs, section::StopTabs},
    {inkind::KeyboardKeys, section::KeyboardKeys},
    {inkind::FixedCombinations, section::FixedCombinations},
    {inkind::Ripieni, section::Ripieni},
    {inkind::Crescendo, section::Crescendo},
    {inkind::AutoPedal, section::AutoPedal},
    {inkind::Cancellers, section::Cancellers},
    {inkind::Transposer, section::Transposer},
    {inkind::Pistons, section::AdjustablePistons},
    {inkind::Reversibles, section::Reversibles},
    {inkind::Expressions, section::Expressions},
    {inkind::Radio, section::Radio},
    {inkind::ProportionalMode, section::ProportionalMode},
    {inkind::PalletOpening, section::PalletOpening},
    {inkind::MemorySelectors, section::MemorySelectors},
    {inkind::Midi, section::Midi},
};
constexpr KindCode kOrganKinds[] = {
    {outkind::OrganStops, section::OrganStopOutputs},
    {outkind::OrganExpressions, section::OrganExpressionOutputs},
    {outkind::OrganGroups, section::OrganGroups},
};

bool beginsWith(const std::string &s, const std::string &prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

Seclist buildseclist(const Model &m, const TextLookup &text)
{
    Seclist list{};
    const std::string inReserve = text(kindKey(OrderSide::Input, inkind::Reserve));
    int j = kSeclistConsoleFirst;
    for (int i = 0; i < kOrderEntries && j < kSeclistConsoleEnd; ++i) {
        const std::string &entry = m.ingrlist[static_cast<std::size_t>(i)];
        if (entry.empty())
            break;
        Cell code = 0;
        if (beginsWith(entry, inReserve))
            code = section::InputReserve;
        // An exact match replaces the reserve code. An unknown entry keeps 0 and takes no cell,
        // because a 0 in the middle would end the list early: stop tabs, an unknown text, then
        // MIDI give 1, 16, 0.
        for (const KindCode &k : kConsoleKinds)
            if (entry == text(kindKey(OrderSide::Input, k.kind)))
                code = static_cast<Cell>(k.code);
        if (code > 0)
            list[static_cast<std::size_t>(j++)] = code;
    }
    const std::string outReserve = text(kindKey(OrderSide::Output, outkind::Reserve));
    int l = kSeclistOrganFirst;
    for (int k = 0; k < kOrderEntries && l < kSeclistOrganEnd; ++k) {
        const std::string &entry = m.usclist[static_cast<std::size_t>(k)];
        if (entry.empty())
            break;
        if (beginsWith(entry, outReserve)) {
            list[static_cast<std::size_t>(l++)] = section::OutputReserve;
            // The reserve code may have filled cell 29; without this check the kinds below could
            // write to cell 30.
            if (l >= kSeclistOrganEnd)
                break;
        }
        for (const KindCode &kind : kOrganKinds)
            if (entry == text(kindKey(OrderSide::Output, kind.kind)))
                list[static_cast<std::size_t>(l)] = static_cast<Cell>(kind.code);
        if (list[static_cast<std::size_t>(l)] > 0)
            ++l;
    }
    return list;
}

std::string reportModeText(const Model &m, const TextLookup &text)
{
    return text(m.sysmode == 1 ? "ORGMUL" : "ORGMON");
}

std::vector<ReportStep> reportSteps(const Model &m, const Seclist &seclist, ReportMode mode)
{
    std::vector<ReportStep> steps;
    const bool compact = mode == Compact;
    const bool console = mode == ExtendedAll || mode == ExtendedConsole || compact;
    const bool organ = mode == ExtendedAll || mode == ExtendedOrgan || compact;
    if (console) {
        steps.push_back({section::ProjectHeader, 0});
        // The bound matters as well as the 0: a full console part has no 0, and cell 20 already
        // belongs to the organ part.
        for (int c = kSeclistConsoleFirst; c < kSeclistConsoleEnd && seclist[static_cast<std::size_t>(c)] != 0; ++c)
            steps.push_back({seclist[static_cast<std::size_t>(c)], 0});
        if (!compact)
            steps.push_back({0, 0, true});
    }
    if (organ) {
        const int bodies = std::min(m.ncorg, kMaxBodies);
        for (int g = 0; g < bodies; ++g) {
            // A header carries its body in the code, a section in the second value. With organ
            // section 20 and two bodies, the extended steps are 91, 20 for body 0, marker, 92, 20
            // for body 1, marker.
            steps.push_back({section::bodyHeader(g), 0});
            for (int c = kSeclistOrganFirst; c < kSeclistOrganEnd && seclist[static_cast<std::size_t>(c)] != 0; ++c)
                steps.push_back({seclist[static_cast<std::size_t>(c)], g});
            if (!compact)
                steps.push_back({0, 0, true});
        }
    }
    return steps;
}

std::vector<std::string> ioReportLines(ReportEnv &env, const Seclist &seclist, ReportMode mode)
{
    std::vector<std::string> lines;
    // The builders are handed env, so this text has to be in place before the first step.
    env.modetext = reportModeText(env.model, env.text);
    for (const ReportStep &step : reportSteps(env.model, seclist, mode)) {
        if (step.pageEnd)
            lines.push_back(kPageMarker);
        else if (mode == Compact)
            buildcompactio(static_cast<section::Code>(step.code), step.body, env, lines);
        else
            buildextio(static_cast<section::Code>(step.code), step.body, env, lines);
    }
    // Must stay last, since printedLines leaves out the last line whatever it holds.
    appendFinalLine(lines, env.text);
    return lines;
}

void appendFinalLine(std::vector<std::string> &lines, const TextLookup &text)
{
    // Converted before the subtraction, so an empty preview gives -1 instead of an unsigned wrap;
    // 11 lines give 10.
    const long long n = static_cast<long long>(lines.size()) - 1;
    lines.push_back(text("Endpage") + signedForm(n));
}

std::vector<PrintedLine> printedLines(const std::vector<std::string> &preview, std::string_view margin,
                                      bool markersBreak)
{
    std::vector<PrintedLine> out;
    if (preview.empty())
        return out;
    bool pendingBreak = false;
    for (std::size_t i = 0; i + 1 < preview.size(); ++i) {
        const std::string &line = preview[i];
        // Markers are compared before the margin is added. Several in a row make one break: "A",
        // marker, marker, "B" and the final line print as "A", then "B" on a new page. With
        // markersBreak off, a marker prints like an ordinary line.
        if (markersBreak && line == kPageMarker) {
            // A marker on a page that has nothing yet starts no second page.
            pendingBreak = !out.empty();
            continue;
        }
        PrintedLine p;
        p.newPage = pendingBreak;
        p.text.reserve(margin.size() + line.size());
        p.text.append(margin);
        p.text.append(line);
        out.push_back(std::move(p));
        pendingBreak = false;
    }
    return out;
}

std::string reportMargin(double printerPointSize)
{
    // Truncation drops the fraction, so 9.75 gets the margin and 8.99 does not.
    return std::trunc(printerPointSize) == 9.0 ? std::string(6, ' ') : std::string();
}

} // namespace marlune

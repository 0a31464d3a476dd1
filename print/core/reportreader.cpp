#include "print/core/reportreader.h"
#include "model/textform.h"

#include "model/cells.h"
#include "print/core/linelayout.h"

#include <algorithm>
#include <array>

namespace marlune {

ReportReader::ReportReader(int code, int body, const ReportEnv &e, std::vector<std::string> &lines)
    : m(e.model), env(e), out(lines), b(std::clamp(std::min(body, e.model.ncorg - 1), 0, kMaxBodies - 1)),
      code_(code)
{
}

namespace {

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

bool ReportReader::adds(int s) const
{
    if (!selects(s))
        return false;
    switch (s) {
    case section::StopTabs: return within(reg(reg::Count), 1, kMaxStops);
    case section::KeyboardKeys: return within(tast(tast::Count), 1, kMaxKeyboards);
    case section::ProportionalMode: return f(FxProportionalMode, fx::Count) == 1;
    case section::PalletOpening: return f(FxPalletOpening, fx::Count) == 1;
    case section::MemorySelectors: return f(FxMemorySelectors, memsel::Selectors) >= 1;
    case section::FixedCombinations: return within(f(FxFixedCombinations, fx::Count), 1, 4);
    case section::Ripieni: return within(f(FxRipieni, fx::Count), 1, 16);
    case section::Crescendo: return within(f(FxCrescendo, fx::Count), 1, 99);
    case section::AutoPedal: return f(FxAutoPedal, fx::Count) == 1;
    case section::Transposer: return f(FxTransposer, fx::Count) == 1;
    case section::AdjustablePistons: return within(f(FxGeneralCombinations, generalcomb::Pistons), 1, 16);
    case section::Reversibles: return within(f(FxReversibles, fx::Count), 1, 16);
    case section::Radio: return f(FxRadio, fx::Count) == 1 && m.ncorg > 0;
    case section::Midi: return within(f(FxMidi, midi::Channels), 1, 16);
    // The header, the cancellers (general and numbered, each tested as it
    // prints) and the output groups (tested group by group).
    default: return true;
    }
}

bool ReportReader::addsBodyHeader() const
{
    return code_ >= section::bodyHeader(0) && code_ <= section::bodyHeader(kMaxBodies - 1) && m.ncorg > 0;
}

std::string ReportReader::kindOf(int row, const char *otherwise) const
{
    return t(f(row, fx::CmdType) == 0 ? "COMMOM" : otherwise);
}

std::string ReportReader::projectTitle() const
{
    return centretext(t("PRNINTES") + displayPath(m.prffile) + env.prndate, 80);
}

std::string ReportReader::modeTitle() const
{
    return centretext(env.modetext + ":  " + t("PRONCON") + " " + plainForm(m.ncons) + " -- " + t("PRONSLA") +
                          signedForm(m.ncorg),
                      80);
}

std::string ReportReader::bodyTitle() const
{
    static constexpr std::array<const char *, kMaxBodies> kNames{"CORG01", "CORG2", "CORG3", "CORG4", "CORG5"};
    const auto header = static_cast<std::size_t>(std::clamp(code_ - section::bodyHeader(0), 0, kMaxBodies - 1));
    return centretext(t("OUTORG") + " " + displayPath(m.prffile) + " -- " + t(kNames[header]) + env.prndate, 80);
}

} // namespace marlune

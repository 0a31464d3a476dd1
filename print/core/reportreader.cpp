/*
 * Decides for one call of a report whether a given section is to be added, and composes the
 * centred header lines. adds() first asks whether the call selects the section, then hands the
 * question to the in-use test for the table that section reads, so a selected section can still be
 * left out. The titles join looked-up texts with the project's path, counts or date.
 */
#include "print/core/reportreader.h"
#include "model/textform.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "print/core/linelayout.h"

#include <algorithm>
#include <array>

namespace marlune {

// The reader keeps references to e, its model and lines, so these must outlive it. The body is
// held first to the project's last one, then to the tables' room: body 3 with ncorg 2 becomes 1,
// and ncorg 0 gives -1, which the clamp raises to 0.
ReportReader::ReportReader(section::Code part, int body, const ReportEnv &e, std::vector<std::string> &lines)
    : m(e.model), env(e), out(lines), organBody(std::clamp(std::min(body, e.model.ncorg - 1), 0, kMaxBodies - 1)),
      part_(part)
{
}

bool ReportReader::adds(section::Code s) const
{
    if (!selects(s))
        return false;
    switch (s) {
    case section::StopTabs: return stopsInUse(m.regtab);
    case section::KeyboardKeys: return keyboardsInUse(m.tasttab);
    case section::ProportionalMode: return proportionalModeInUse(m.funztab);
    case section::PalletOpening: return palletOpeningInUse(m.funztab);
    case section::MemorySelectors: return memorySelectorsListed(m.funztab);
    case section::FixedCombinations: return fixedCombinationsInUse(m.funztab);
    case section::Ripieni: return ripieniInUse(m.funztab);
    case section::Crescendo: return crescendoInUse(m.funztab);
    case section::AutoPedal: return autoPedalInUse(m.funztab);
    case section::Transposer: return transposerInUse(m.funztab);
    case section::AdjustablePistons: return pistonsInUse(m.funztab);
    case section::Reversibles: return reversiblesInUse(m.funztab);
    case section::Radio: return radioInUse(m.funztab) && m.ncorg > 0;
    case section::Midi: return midiInUse(m.funztab);
    // The header, the cancellers (general and numbered, each tested as it
    // prints) and the output groups (tested group by group).
    default: return true;
    }
}

bool ReportReader::addsBodyHeader() const
{
    return part_ >= section::bodyHeader(0) && part_ <= section::bodyHeader(kMaxBodies - 1) && m.ncorg > 0;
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
    // The index comes from part_, not from organBody; the clamp keeps it inside kNames when the
    // call's part is no body header.
    const auto header = static_cast<std::size_t>(std::clamp(part_ - section::bodyHeader(0), 0, kMaxBodies - 1));
    return centretext(t("OUTORG") + " " + displayPath(m.prffile) + " -- " + t(kNames[header]) + env.prndate, 80);
}

} // namespace marlune

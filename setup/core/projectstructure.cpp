/*
 * Carries the project structure from the model into a form and back. loadStructure must run first,
 * because it keeps the old counts, the old mode and a copy of the function table that
 * acceptStructure compares with later. The editing routines in between change the form and its
 * visibility flags, while applyServiceCode also writes to the model. acceptStructure checks the
 * input, asks about body files that are no longer needed, and then stores the values and flags the
 * project as changed where they differ.
 */
#include "setup/core/projectstructure.h"
#include "model/cells.h"

#include "files/textio.h"
#include "model/normconfig.h"
#include "model/project.h"
#include "model/tables.h"
#include "model/textform.h"
#include "model/settingslist.h"

#include <algorithm>

namespace marlune {

namespace {

bool validMode(int mode) { return mode >= 0 && mode <= 2; }

// Only the lowest bit of the cell counts as the memorise setting.
bool memoriseBit(const Model &m) { return (m.funztab[FxMemorySelectors][memsel::Memorise] & 1) != 0; }

void refuse(Model &m, Platform &p)
{
    p.message(m.text("msgnodati"), MsgButtons::Ok, MsgIcon::Error, m.text("msgboxfile"));
}

bool bodyFileExists(const Model &m, int digit)
{
    // Without a project base name there is no file to look for.
    if (m.prjbase.empty())
        return false;
    return !findCaseInsensitive(m.prjdir, organBodyFileName(m, digit)).empty();
}

} // namespace

StructureForm loadStructure(Model &m)
{
    StructureForm f;
    f.consoles = m.ncons;
    f.bodies = m.ncorg;
    f.bodiesText = std::to_string(m.ncorg);
    f.oldncons = m.ncons;
    f.oldncorg = m.ncorg;
    f.oldsysmode = m.sysmode;
    f.modeundef = 0;

    f.mode = kModeNone;
    if (validMode(m.sysmode))
        selectMode(f, m.sysmode);
    else
        f.modeundef = 1;

    f.selectorText = "1";
    f.codeBoxVisible = false;
    const std::string stored = settingText(m, SettingElement::ServiceCode);
    // The stored code passes through the same rule as typed text, so the service mode is settled
    // before it is queried below.
    applyServiceCode(m, f, stored);
    f.selectorFrameVisible = false;
    selectStructure(m, f, StructureVariable);

    if (m.serviceMode()) {
        f.selectorFrameVisible = true;
        int count = m.funztab[FxMemorySelectors][memsel::Selectors];
        // A count from 1 to kMaxSelectors means a variable structure in use; anything else selects
        // the fixed one. selinuse remembers this so that acceptStructure can ask before the
        // selectors are dropped.
        if (count >= 1 && count <= kMaxSelectors) {
            f.selectorText = std::to_string(count);
            f.memorise = memoriseBit(m);
            f.selinuse = 1;
        } else {
            selectStructure(m, f, StructureFixed);
            f.selinuse = 0;
        }
    }

    // Comes last because it overrides the structure chosen above. With modeundef set,
    // mayCloseStructure refuses to close the window.
    if (!validMode(m.sysmode)) {
        f.structure = StructureNone;
        f.selectorControlsVisible = false;
        f.modeundef = 1;
        f.selinuse = 0;
    }

    copyfunztab(m.funztab, *f.funzcopy);
    return f;
}

void applyServiceCode(Model &m, StructureForm &f, const std::string &text)
{
    f.codeText = text;
    // Only the typed text is raised to capitals, so small letters match too as long as
    // m.serviceCode is in capitals.
    if (toUpperAscii(text) == m.serviceCode) {
        m.modcfg = kFlagTrue;
        f.codeBoxVisible = false;
        f.selectorFrameVisible = true;
        setServiceModeSetting(m, true);
    } else {
        f.selectorFrameVisible = false;
        // Switching the service mode off is a change of the settings like
        // switching it on, so the settings file is rewritten at exit.
        if (settingText(m, SettingElement::ServiceCode) != "0")
            m.modcfg = kFlagTrue;
        setServiceModeSetting(m, false);
    }
}

std::string typedConsoles(StructureForm &f, const std::string &text)
{
    f.consoles = 1;
    // A text that reads as 1 is returned as typed; any other is replaced.
    if (numericValue(text) != 1)
        return "1";
    return text;
}

void setBodiesFromBar(StructureForm &f, int value)
{
    f.bodies = std::clamp(value, 1, kMaxBodies);
    f.bodiesText = std::to_string(f.bodies);
}

void typedBodies(StructureForm &f, const std::string &text)
{
    // Only the last character counts, so typing 4 behind a 2 gives "24" and sets four bodies.
    // Digits 6 to 9 are cut to the maximum. Deleting a "3" falls back to "1", and deleting that
    // too leaves the box blank with the count still 1.
    char c = text.empty() ? '\0' : text.back();
    if (c >= '1' && c <= '5') {
        f.bodies = c - '0';
        f.bodiesText = std::string(1, c);
    } else if (c >= '6' && c <= '9') {
        f.bodies = kMaxBodies;
        f.bodiesText = "5";
    } else if (f.bodies == 1) {
        f.bodiesText.clear(); // stays blank until the box is left
    } else {
        f.bodies = 1;
        f.bodiesText = "1";
    }
}

void leftBodies(StructureForm &f)
{
    if (f.bodiesText.empty() || f.bodiesText == "0")
        f.bodiesText = std::to_string(f.bodies);
}

void typedSelectors(StructureForm &f, const std::string &text)
{
    std::string t = text;
    // After the box was emptied it shows a forced "1"; typing 6 then makes "16", which is cut to
    // "6". Without the flag a deliberate 16 could not be told apart.
    if (f.selectorTextForced && t.size() == 2 && t[0] == '1')
        t.erase(0, 1);
    f.selectorTextForced = false;
    long long v = numericValue(t);
    if (v > 32) {
        t = "32";
    } else if (v == 0) {
        t = "1";
        f.selectorTextForced = true;
    }
    f.selectorText = t;
}

void selectMode(StructureForm &f, int mode)
{
    f.mode = validMode(mode) ? mode : kModeNone;
    // Multi-cable installations have one organ body by definition.
    f.bodyRowVisible = f.mode != 1;
}

void selectStructure(const Model &m, StructureForm &f, int structure)
{
    f.structure = structure;
    f.selectorControlsVisible = structure == StructureVariable;
    // Choosing a structure sets the tick back to the model's value, so an edit of the box made
    // before is lost.
    f.memorise = memoriseBit(m);
}

bool acceptStructure(Model &m, Platform &p, StructureForm &f)
{
    const bool service = m.serviceMode();
    if (!service)
        selectStructure(m, f, StructureFixed);

    // Kept as a wide number until the range is checked, since it is later narrowed to a Cell.
    long long selectors = numericValue(f.selectorText);
    if (f.structure == StructureNone || f.mode == kModeNone ||
        (f.structure == StructureVariable && (selectors == 0 || selectors > kMaxSelectors))) {
        refuse(m, p);
        return false;
    }

    const int n = f.mode == 1 ? 1 : f.bodies;

    // With 2 bodies the digits 2, 3 and 4 are looked up; with 5 there is nothing to check. The
    // first file found settles the matter, because the mark covers its digit and those above.
    // Answering anything but Yes returns before the counts and the mode are stored.
    for (int k = n; k <= 4; ++k) {
        if (!bodyFileExists(m, k))
            continue;
        // Files already given up by an earlier OK need no second question.
        bool marked = m.surplusBodyFilesFrom >= 1 && m.surplusBodyFilesFrom <= k &&
                      m.surplusBodyFilesBase == m.prjdir + m.prjbase;
        if (!marked) {
            if (p.message(m.text("msgdelfil"), MsgButtons::YesNo, MsgIcon::Question, kProgramName) !=
                MsgResult::Yes)
                return false;
            markSurplusBodyFiles(m, k);
        }
        break;
    }

    m.ncons = 1;
    m.ncorg = n;
    m.sysmode = f.mode;

    auto &row = m.funztab[FxMemorySelectors];
    if (!service) {
        row[memsel::Selectors] = 0;
    } else if (f.structure == StructureVariable) {
        row[memsel::Selectors] = static_cast<Cell>(selectors);
        row[fx::CmdType] = 0;
        row[memsel::Memorise] = f.memorise ? 1 : 0;
    } else {
        if (f.selinuse == 1) {
            std::string text = m.text("STRVAT") + ":" + "\n" + m.text("STRVNSEL") + "/" + m.text("STRVPSEL") +
                               "\n" + m.text("msgannull");
            // On Cancel the old selector count stays in the row, and the rest of the input is
            // still accepted.
            if (p.message(text, MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) == MsgResult::Ok)
                row[memsel::Selectors] = 0;
        } else {
            row[memsel::Selectors] = 0;
        }
        row[memsel::Memorise] = f.memorise ? 1 : 0;
    }

    normconfig(m, 9);
    // Compares the table as it stands after normconfig with the copy taken at loading.
    comparefunztab(m, *f.funzcopy, m.funztab);
    if (m.ncons != f.oldncons || m.ncorg != f.oldncorg || m.sysmode != f.oldsysmode)
        m.modprf = kFlagTrue;
    return true;
}

bool mayCloseStructure(Model &m, Platform &p, const StructureForm &f)
{
    m.escflag = 0;
    if (f.modeundef == 1) {
        refuse(m, p);
        return false;
    }
    return true;
}

NamedText structureTitle(const Model &m)
{
    return {std::string(kTitlePrefix) + m.text("PRONFIL") + "  -  ", m.prffile};
}

void markSurplusBodyFiles(Model &m, int fromDigit)
{
    std::string base = m.prjdir + m.prjbase;
    // For the same project the lowest digit wins: a mark from 3 followed by 2 becomes 2, and a
    // later 4 leaves it at 2. A mark for another project is replaced.
    if (m.surplusBodyFilesBase == base && m.surplusBodyFilesFrom >= 1)
        fromDigit = std::min(fromDigit, m.surplusBodyFilesFrom);
    m.surplusBodyFilesFrom = fromDigit;
    m.surplusBodyFilesBase = base;
}

} // namespace marlune

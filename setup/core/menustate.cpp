#include "setup/core/menustate.h"

#include "model/cells.h"
#include "model/settingslist.h"
#include "model/textform.h"

#include <climits>

namespace marlune {

namespace {

using MI = MenuItem;
constexpr MI kNone = MI::Count;

// The item each value position of a group addresses.
constexpr std::array<MI, 10> kFileGroup{MI::New, MI::Open, MI::Save, MI::SaveAs, kNone,
                                        MI::Exit, kNone, kNone, kNone, kNone};
constexpr std::array<MI, 10> kConfigGroup{kNone, MI::ProjectStructure, kNone, MI::ProjectProfile, kNone,
                                          kNone, kNone, kNone, kNone, kNone};
constexpr std::array<MI, 10> kFunctionsGroup{MI::Keyboards, MI::Stops, MI::GroupsSubmenu,
                                             MI::AuxFunctions, MI::Adjustable, MI::Reversibles,
                                             MI::Expressions, MI::OutputGroups, MI::CombinationLines,
                                             kNone};
constexpr std::array<MI, 10> kOptionsGroup{MI::Reopen, MI::FullScreen, MI::Language, MI::GlobalTest,
                                           MI::Transmission, MI::Print, kNone, kNone, kNone, kNone};
constexpr std::array<MI, 10> kTopGroup{MI::FileMenu, MI::ProfileMenu, MI::ConfigMenu, MI::FunctionsMenu,
                                       MI::TablePMenu, MI::OptionsMenu, kNone, kNone, kNone, kNone};

constexpr int kOn = 1, kOff = -1, kKeep = 0;

bool filesNamed(const Model &m) { return !m.numfile.empty() && !m.prffile.empty(); }

} // namespace

void setmenustate(MenuStates &s, int group, const MenuValues &values)
{
    const std::array<MI, 10> *items = nullptr;
    switch (group) {
    case 1: items = &kFileGroup; break;
    case 2:
    case 3: items = &kConfigGroup; break;
    case 4: items = &kFunctionsGroup; break;
    case 6: items = &kOptionsGroup; break;
    case 1000: items = &kTopGroup; break;
    default: return;
    }
    for (int p = 0; p < 10; ++p) {
        MI item = (*items)[p];
        if (item == kNone)
            continue;
        if (values[p] == kOn)
            s[item] = true;
        else if (values[p] == kOff)
            s[item] = false;
    }
}

void updatemenus(Model &m, bool startupPicture, MenuStates &s)
{
    setmenustate(s, 3, {kKeep, kOn, kKeep, kOn});

    if (m.prjbase.empty()) {
        setmenustate(s, 1000, {kOn, kOn, kOff, kOff, kOff, kOn});
        setmenustate(s, 1, {kOn, kOn, kOff, kOff});
        setmenustate(s, 6, {kOff, kOn, kOn, kOff, kOff, kOff});
        return;
    }

    if (!startupPicture) {
        const int stops = m.regtab[reg::Count];
        const int keyboards = m.tasttab[tast::Count];
        const bool groups = m.corgsel >= 0 && m.corgsel < kMaxBodies && m.grptab[m.corgsel][grp::Count] > 0;
        if (m.corgsel == 0) {
            if (filesNamed(m))
                setmenustate(s, 1, {kOn, kOn, kOn, kOn});
            if (stops == 0) {
                // Table P has nothing to hold without stops.
                setmenustate(s, 1000, {kOn, kOn, kOn, kOn, kOff, kKeep});
                setmenustate(s, 4, {kOn, kOn, kOff, kOff, kOff, kOff, kOff, kOff, kOff});
            } else {
                // Reversibles need general pistons: without 1..16 of them
                // every full normalisation empties the reversibles row, so
                // a negative count (a damaged file) keeps the window closed
                // just as 0 does.
                const int pistons = m.funztab[FxGeneralCombinations][generalcomb::Pistons];
                const int reversibles =
                    (m.regtab[reg::ControlKind] != 0 && pistons >= 1 && pistons <= 16) ? kOn : kOff;
                setmenustate(s, 1000, {kOn, kOn, kOn, kOn, kOn, kOn});
                setmenustate(s, 4, {kOn, kOn, kOff, kOn, kOn, reversibles, kOn, kKeep, kKeep});
            }
            if (keyboards != 0 && stops != 0)
                setmenustate(s, 4, {kOn, kOn, kOn, kOn, kOn, kKeep, kOn, kOn, kKeep});
            if (groups)
                setmenustate(s, 4, {kOn, kOn, kOn, kOn, kOn, kKeep, kOn, kOn, kOn});
            else
                setmenustate(s, 4, {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kOff});
            // Stops without keyboards and without output groups: there is
            // nothing for output groups to combine yet.
            if (stops != 0 && keyboards == 0 && !groups)
                setmenustate(s, 4, {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kOff, kKeep});
            setmenustate(s, 6, {kOn, kOn, kKeep, kOn, kOn, kOn});
        } else if (m.corgsel >= 1 && m.corgsel < kMaxBodies) {
            setmenustate(s, 1000, {kOff, kOff, kOn, kOn, kOff, kOn});
            setmenustate(s, 3, {kKeep, kOff, kKeep, kOn});
            setmenustate(s, 4, {kOff, kOn, kOn, kOff, kOff, kOff, kOff, kOn, groups ? kOn : kOff});
            setmenustate(s, 6, {kOn, kOn, kKeep, kOn, kOff, kOff});
        }
    }

    if (filesNamed(m) || m.linglock != 0) {
        m.linglock = 1;
        s[MI::Language] = false;
    } else {
        s[MI::Language] = true;
    }
}

const std::array<StripButton, kStripButtons> &stripButtons()
{
    using S = StripId;
    using W = WindowCode;
    static const std::array<StripButton, kStripButtons> buttons{{
        {S::New, 120, "MTBFIL1", fileStripCommand(FileNew), {MI::FileMenu, MI::New}, 2},
        {S::Open, 480, "MTBFIL2", fileStripCommand(FileOpen), {MI::FileMenu, MI::Open}, 2},
        {S::Save, 840, "MTBFIL3", fileStripCommand(FileSave), {MI::FileMenu, MI::Save}, 2},
        {S::Exit, 1200, "MTBFIL4", fileStripCommand(FileExit), {}, 0},
        {S::Keyboards, 1680, "MTBFU1", windowStripCommand(W::Keyboards), {MI::FunctionsMenu, MI::Keyboards}, 2},
        {S::Stops, 2040, "MTBFU2", windowStripCommand(W::Stops), {MI::FunctionsMenu, MI::Stops}, 2},
        {S::OutputGroups, 2400, "MTBFU3", windowStripCommand(W::OutputGroups),
         {MI::FunctionsMenu, MI::GroupsSubmenu, MI::OutputGroups}, 3},
        {S::CombinationLines, 2760, "MTBFU4", windowStripCommand(W::CombinationLines),
         {MI::FunctionsMenu, MI::GroupsSubmenu, MI::CombinationLines}, 3},
        {S::AuxiliaryFunctions, 3120, "MTBFU5", windowStripCommand(W::AuxiliaryFunctions),
         {MI::FunctionsMenu, MI::AuxFunctions}, 2},
        {S::AdjustableCombinations, 3480, "MTBFU6", windowStripCommand(W::AdjustableCombinations),
         {MI::FunctionsMenu, MI::Adjustable}, 2},
        {S::Reversibles, 3840, "MTBFU7", windowStripCommand(W::Reversibles), {MI::FunctionsMenu, MI::Reversibles}, 2},
        {S::Expressions, 4200, "MTBFU8", windowStripCommand(W::Expressions), {MI::FunctionsMenu, MI::Expressions}, 2},
        {S::TableP, 4560, "MTBTABP", windowStripCommand(W::TableP), {MI::TablePMenu}, 1},
        {S::Transmission, 5160, "MTBOP1", windowStripCommand(W::Transmission), {MI::OptionsMenu, MI::Transmission}, 2},
        {S::Print, 5520, "MTBOP2", windowStripCommand(W::Print), {MI::OptionsMenu, MI::Print}, 2},
        {S::Language, 5880, "MTBOP3", windowStripCommand(W::Language), {}, 0},
    }};
    return buttons;
}

const StripButton *stripButton(StripId id)
{
    for (const StripButton &b : stripButtons())
        if (b.id == id)
            return &b;
    return nullptr;
}

std::array<bool, kStripButtons> setstrip(Model &m, const MenuStates &s)
{
    std::array<bool, kStripButtons> usable{};
    for (const StripButton &b : stripButtons()) {
        bool ok = true;
        for (int i = 0; i < b.needCount; ++i)
            ok = ok && s[b.needs[i]];
        if (b.id == StripId::Language && (filesNamed(m) || m.linglock != 0)) {
            m.linglock = 1;
            ok = false;
        }
        usable[stripIndex(b.id)] = ok;
    }
    return usable;
}

bool tipDelayTick(TipState &t)
{
    if (t.tippending == 1) {
        t.tiptick = t.tiptick + 1 > 10 ? 10 : t.tiptick + 1;
        return t.tiptick > 2;
    }
    t.tiptick = 0;
    return false;
}

int wipeMode(int requested, const ProgramSettings &s) { return pacingCounts(s)[0] < 450 ? 0 : requested; }

} // namespace marlune

#include "setup/core/menustate.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/settingslist.h"
#include "model/textform.h"

#include <climits>
#include <initializer_list>

namespace marlune {

namespace {

using MI = MenuItem;

bool filesNamed(const Model &m) { return !m.numfile.empty() && !m.prffile.empty(); }

void setItems(MenuStates &s, std::initializer_list<MI> items, bool enabled)
{
    for (MI item : items)
        s[item] = enabled;
}

// Nothing is open yet: only a project can be started or opened, and the
// window and language chosen.
void noProjectStates(MenuStates &s)
{
    setItems(s, {MI::FileMenu, MI::ProfileMenu, MI::OptionsMenu, MI::New, MI::Open, MI::FullScreen, MI::Language},
             true);
    setItems(s, {MI::ConfigMenu, MI::FunctionsMenu, MI::TablePMenu, MI::Save, MI::SaveAs, MI::Reopen,
                 MI::GlobalTest, MI::Transmission, MI::Print},
             false);
}

// Organ body 1 holds the console: every editor that the project's contents
// allow so far.
void firstBodyStates(const Model &m, MenuStates &s)
{
    const int stops = m.regtab[reg::Count];
    const int keyboards = m.tasttab[tast::Count];
    const bool groups = m.grptab[0][grp::Count] > 0;
    if (filesNamed(m))
        setItems(s, {MI::New, MI::Open, MI::Save, MI::SaveAs}, true);
    setItems(s, {MI::FileMenu, MI::ProfileMenu, MI::ConfigMenu, MI::FunctionsMenu, MI::OptionsMenu, MI::Keyboards,
                 MI::Stops, MI::Reopen, MI::FullScreen, MI::GlobalTest, MI::Transmission, MI::Print},
             true);
    // Table P has nothing to hold without stops.
    s[MI::TablePMenu] = stops != 0;
    // Output groups combine the stops of keyboards: they open once both
    // exist, and stay open while groups are defined.
    const bool groupsPossible = groups || (keyboards != 0 && stops != 0);
    s[MI::GroupsSubmenu] = groupsPossible;
    s[MI::OutputGroups] = groupsPossible;
    s[MI::CombinationLines] = groups;
    setItems(s, {MI::AuxFunctions, MI::Adjustable, MI::Expressions}, stops != 0 || groups);
    // Reversibles need general pistons: without 1..16 of them every full
    // normalisation empties the reversibles row, so a negative count (a
    // damaged file) keeps the window closed just as 0 does.
    s[MI::Reversibles] = stops != 0 && m.regtab[reg::ControlKind] != 0 && pistonsInUse(m.funztab);
}

// A further organ body has only its own stops, output groups and
// combination lines; the console, the files and the outputs of the whole
// installation belong to organ body 1.
void furtherBodyStates(const Model &m, MenuStates &s)
{
    const bool groups = m.grptab[m.corgsel][grp::Count] > 0;
    setItems(s, {MI::ConfigMenu, MI::FunctionsMenu, MI::OptionsMenu, MI::ProjectProfile, MI::Stops,
                 MI::GroupsSubmenu, MI::OutputGroups, MI::Reopen, MI::FullScreen, MI::GlobalTest},
             true);
    setItems(s, {MI::FileMenu, MI::ProfileMenu, MI::TablePMenu, MI::ProjectStructure, MI::Keyboards,
                 MI::AuxFunctions, MI::Adjustable, MI::Reversibles, MI::Expressions, MI::Transmission, MI::Print},
             false);
    s[MI::CombinationLines] = groups;
}

} // namespace

void updatemenus(Model &m, bool startupPicture, MenuStates &s)
{
    s[MI::ProjectStructure] = true;
    s[MI::ProjectProfile] = true;

    if (m.prjbase.empty()) {
        noProjectStates(s);
        return;
    }

    // While the start-up picture covers the window the states stay as the
    // last tick left them.
    if (!startupPicture) {
        if (m.corgsel == 0)
            firstBodyStates(m, s);
        else if (m.corgsel >= 1 && m.corgsel < kMaxBodies)
            furtherBodyStates(m, s);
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

WipeMode wipeMode(WipeMode requested, const ProgramSettings &s)
{
    return pacingCounts(s)[0] < 450 ? WipeMode::AtOnce : requested;
}

} // namespace marlune

#include "setup/core/menustate.h"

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
        const int stops = m.regtab[0];
        const int keyboards = m.tasttab[0];
        const bool groups = m.corgsel >= 0 && m.corgsel < kMaxBodies && m.grptab[m.corgsel][0] > 0;
        if (m.corgsel == 0) {
            if (filesNamed(m))
                setmenustate(s, 1, {kOn, kOn, kOn, kOn});
            if (stops == 0) {
                // Table P has nothing to hold without stops.
                setmenustate(s, 1000, {kOn, kOn, kOn, kOn, kOff, kKeep});
                setmenustate(s, 4, {kOn, kOn, kOff, kOff, kOff, kOff, kOff, kOff, kOff});
            } else {
                const int pistons = m.funztab[FxGeneralCombinations][1];
                const int reversibles = (m.regtab[5] != 0 && pistons != 0 && pistons <= 16) ? kOn : kOff;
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
    static const std::array<StripButton, kStripButtons> buttons{{
        {1, 120, "MTBFIL1", {true, 0}, {MI::FileMenu, MI::New}, 2},
        {2, 480, "MTBFIL2", {true, 1}, {MI::FileMenu, MI::Open}, 2},
        {3, 840, "MTBFIL3", {true, 2}, {MI::FileMenu, MI::Save}, 2},
        {15, 1200, "MTBFIL4", {true, 5}, {}, 0},
        {4, 1680, "MTBFU1", {false, 1}, {MI::FunctionsMenu, MI::Keyboards}, 2},
        {5, 2040, "MTBFU2", {false, 2}, {MI::FunctionsMenu, MI::Stops}, 2},
        {6, 2400, "MTBFU3", {false, 3}, {MI::FunctionsMenu, MI::GroupsSubmenu, MI::OutputGroups}, 3},
        {7, 2760, "MTBFU4", {false, 4}, {MI::FunctionsMenu, MI::GroupsSubmenu, MI::CombinationLines}, 3},
        {8, 3120, "MTBFU5", {false, 5}, {MI::FunctionsMenu, MI::AuxFunctions}, 2},
        {9, 3480, "MTBFU6", {false, 6}, {MI::FunctionsMenu, MI::Adjustable}, 2},
        {10, 3840, "MTBFU7", {false, 7}, {MI::FunctionsMenu, MI::Reversibles}, 2},
        {11, 4200, "MTBFU8", {false, 8}, {MI::FunctionsMenu, MI::Expressions}, 2},
        {12, 4560, "MTBTABP", {false, 9}, {MI::TablePMenu}, 1},
        {13, 5160, "MTBOP1", {false, 10}, {MI::OptionsMenu, MI::Transmission}, 2},
        {14, 5520, "MTBOP2", {false, 11}, {MI::OptionsMenu, MI::Print}, 2},
        {16, 5880, "MTBOP3", {false, 15}, {}, 0},
    }};
    return buttons;
}

const StripButton *stripButton(int number)
{
    for (const StripButton &b : stripButtons())
        if (b.number == number)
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
        if (b.number == 16 && (filesNamed(m) || m.linglock != 0)) {
            m.linglock = 1;
            ok = false;
        }
        usable[b.number - 1] = ok;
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

int firstPacingCount(std::string_view element0)
{
    std::size_t blank = element0.size() > 1 ? element0.find(' ', 1) : std::string_view::npos;
    if (blank == std::string_view::npos)
        return 1;
    std::size_t p = blank + 1; // 1-based position
    if (p < 1 || p >= element0.size())
        return 1;
    long long v = numericValue(element0.substr(0, p - 1));
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int wipeMode(int requested, std::string_view element0)
{
    return firstPacingCount(element0) < 450 ? 0 : requested;
}

} // namespace marlune

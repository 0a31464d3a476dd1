#include "model/project.h"
#include "model/cells.h"

#include "model/tables.h"
#include "model/textform.h"

namespace marlune {

namespace {

const char *const kKeyboardRoman[8] = {"I", "II", "III", "IV", "V", "VI", "VII", "Ped"};

std::string catalogueText(int source)
{
    // Self couplers at 4' and 16' first, then every other keyboard at 4', 8', 16'.
    std::string text;
    auto add = [&](int dest, int pitch) {
        std::string e = " " + std::string(kKeyboardRoman[source]) + "  " + std::to_string(pitch) + "  " +
                        kKeyboardRoman[dest];
        // Two entries of the catalogue have always had a single blank before III.
        if (source == 1 && dest == 2 && pitch == 8)
            e = " II  8 III";
        if (source == 1 && dest == 2 && pitch == 16)
            e = " II  16 III";
        e.resize(13, ' ');
        text += e;
    };
    add(source, 4);
    add(source, 16);
    for (int dest = 0; dest < 8; ++dest) {
        if (dest == source)
            continue;
        for (int pitch : {4, 8, 16})
            add(dest, pitch);
    }
    return text;
}

void rebuildTabprows(const Model &m, std::array<std::string, 256> &rows)
{
    const auto &f = m.funztab;
    std::string t;
    const std::string sep(1, kTablePSeparator);

    int fixed = f[FxFixedCombinations][fx::Count];
    for (int b = 1; b <= 4; ++b)
        t += (fixed >= 1 && fixed <= 4 && b <= fixed ? "....." : "     ") + sep;

    int ripieni = f[FxRipieni][fx::Count];
    std::string rip(16, ' ');
    if (ripieni >= 1 && ripieni <= 16)
        rip.replace(0, ripieni, std::string(ripieni, '.'));
    t += rip + sep;

    int cresc = f[FxCrescendo][fx::Count];
    t += (cresc >= 1 && cresc <= 99 ? ".." : "  ") + sep;

    int keyboards = m.tasttab[tast::Count];
    std::string pedal(7, ' ');
    if (f[FxAutoPedal][fx::Count] == 1 && keyboards >= 3 && keyboards <= 8)
        pedal = std::string(8 - keyboards, ' ') + std::string(keyboards - 1, '.');
    t += pedal + sep;

    int cancellers = f[FxCancellers][fx::Count];
    if (cancellers >= 1 && cancellers <= 24) {
        std::string cells(24, ' ');
        cells.replace(0, cancellers, std::string(cancellers, '.'));
        t += cells.substr(0, 8) + sep + cells.substr(8, 8) + sep + cells.substr(16, 8);
    } else {
        t += std::string(26, ' ');
    }
    t.resize(78, ' ');

    for (int n = 1; n <= kMaxStops; ++n) {
        std::string label = "R" + std::to_string(n);
        label.resize(6, ' ');
        rows[n - 1] = n <= m.regtab[reg::Count] ? label + t : label + std::string(82, '.');
    }
}

// Fills an order list from the base order, leaving out the reserve kind.
template <std::size_t N, std::size_t B>
void fillOrderFromBase(std::array<std::string, N> &list, const std::array<std::string, B> &base,
                       const std::string &reserveText)
{
    if (!list[0].empty())
        return;
    size_t k = 0;
    for (int i = 0; i < 24; ++i) {
        if (base[i] == reserveText)
            continue;
        list[k++] = base[i];
    }
}

} // namespace

std::string nameSlotPrefix(char letter, int slot)
{
    std::string num = std::to_string(slot);
    num.resize(4, ' ');
    return std::string(1, letter) + num;
}

std::array<std::string, 185> buildCouplerCatalogue()
{
    std::string joined;
    for (int s = 0; s < 8; ++s)
        joined += catalogueText(s);
    std::array<std::string, 185> cat;
    for (int i = 0; i < 185; ++i) {
        size_t pos = static_cast<size_t>(13 * i);
        cat[i] = pos < joined.size() ? joined.substr(pos, 13) : std::string();
    }
    return cat;
}

void inittabprows(Model &m) { rebuildTabprows(m, m.tabprows); }

void buildtabprows(const Model &m, std::array<std::string, 256> &rows) { rebuildTabprows(m, rows); }

void initproject(Model &m, int mode)
{
    if (mode == 0 || mode == 1) {
        m.txport = m.txbaud = m.txtarget = 0;
        m.modnum = m.modtabp = m.modprf = 0;

        // Table P follows the tables as they stand before they are cleared.
        inittabprows(m);

        m.curver = kCurrentVersionTag;
        m.couplercat = buildCouplerCatalogue();

        m.regtab.fill(kUnset);
        m.regtab[reg::Count] = 0;
        m.tasttab.fill(kUnset);
        m.tasttab[tast::Count] = 0;
        for (int b = 0; b < kMaxBodies; ++b) {
            m.grptab[b].fill(kUnset);
            m.grptab[b][grp::Count] = 0;
            m.ctutab[b].fill(kUnset);
            m.ctutab[b][0] = 0;
            m.regusc[b].fill(kUnset);
        }
        for (auto &row : m.funztab) {
            row.fill(kUnset);
            row[0] = 0;
        }
        m.funztab[FxCancellers][cancellers::General] = 0;
        m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0;
        m.funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = 0;
        m.funztab[FxParticularCombinations][particularcomb::OwnLevels] = 0;
        m.funztab[FxExpressions][expressions::steps(0)] = 0;
        m.funztab[FxExpressions][expressions::steps(1)] = 0;
        m.funztab[FxExpressions][expressions::steps(2)] = 0;
        m.usccount = 0;

        fillOrderFromBase(m.ingrlist, m.baseingrlist, m.text("INPOR14"));
        fillOrderFromBase(m.usclist, m.baseusclist, m.text("OUTOR16"));

        for (int i = 1; i <= kMaxStops; ++i)
            m.regname[i - 1] = nameSlotPrefix('r', i);
        for (int i = 1; i <= kMaxKeyboards; ++i)
            m.tastname[i - 1] = nameSlotPrefix('t', i);
        for (int b = 0; b < kMaxBodies; ++b)
            for (int g = 1; g <= kMaxGroups; ++g)
                m.grpname[b][g - 1] = nameSlotPrefix('g', g);
        m.sysmode = 0;
        m.ncons = 1;
        m.ncorg = 1;
    }
    if (mode == 0 || mode == 2) {
        m.prjbase.clear();
        m.prffile = "*.PRF";
        m.numfile.clear();
        m.ascfile.clear();
        m.prjdir.clear();
        m.openpath.clear();
    }
}

} // namespace marlune

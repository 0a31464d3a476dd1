#include "model/project.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "model/orderlists.h"

#include "model/tables.h"
#include "model/textform.h"

#include <cstring>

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
    const char sep = kTablePSeparator;
    // The 78 cells after the label, the same for every stop in use.
    std::string t;
    t.reserve(78);

    const int fixed = fixedCombinationsInUse(f) ? f[FxFixedCombinations][fx::Count] : 0;
    for (int b = 1; b <= kMaxFixedCombinations; ++b) {
        t.append(5, b <= fixed ? '.' : ' ');
        t += sep;
    }

    const int ripieniCells = ripieniInUse(f) ? f[FxRipieni][fx::Count] : 0;
    t.append(ripieniCells, '.').append(kMaxRipieni - ripieniCells, ' ');
    t += sep;

    t.append(2, crescendoInUse(f) ? '.' : ' ');
    t += sep;

    int keyboards = m.tasttab[tast::Count];
    if (autoPedalInUse(f) && keyboards >= 3 && keyboards <= kMaxKeyboards)
        t.append(8 - keyboards, ' ').append(keyboards - 1, '.');
    else
        t.append(7, ' ');
    t += sep;

    const int cancellers = f[FxCancellers][fx::Count];
    if (cancellersInUse(f)) {
        for (int c = 0; c < kMaxCancellers; ++c) {
            if (c == 8 || c == 16)
                t += sep;
            t += c < cancellers ? '.' : ' ';
        }
    } else {
        t.append(26, ' ');
    }
    t.resize(78, ' ');

    // Each row is written over the one before with one assign, so a rebuild
    // reuses the rows' storage instead of making 255 new texts.
    char inUse[kTablePLabelWidth + 78], unused[kTablePLabelWidth + 82];
    std::memcpy(inUse + kTablePLabelWidth, t.data(), 78);
    std::memset(unused + kTablePLabelWidth, '.', 82);
    for (int n = 1; n <= kMaxStops; ++n) {
        const bool used = n <= m.regtab[reg::Count];
        char *row = used ? inUse : unused;
        // "R" and the stop number, padded with blanks to six characters.
        row[0] = 'R';
        row[1] = static_cast<char>('0' + (n >= 100 ? n / 100 : n >= 10 ? n / 10 : n));
        row[2] = n >= 100 ? static_cast<char>('0' + n / 10 % 10) : n >= 10 ? static_cast<char>('0' + n % 10) : ' ';
        row[3] = n >= 100 ? static_cast<char>('0' + n % 10) : ' ';
        row[4] = row[5] = ' ';
        rows[n - 1].assign(row, used ? sizeof inUse : sizeof unused);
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

void initproject(Model &m, ProjectReset what)
{
    if (what != ProjectReset::FileNamesOnly) {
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

        fillOrderFromBase(m.ingrlist, m.baseingrlist, kindText(m, OrderSide::Input, inkind::Reserve));
        fillOrderFromBase(m.usclist, m.baseusclist, kindText(m, OrderSide::Output, outkind::Reserve));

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
    if (what != ProjectReset::KeepFileNames) {
        m.prjbase.clear();
        m.prffile = "*.PRF";
        m.numfile.clear();
        m.ascfile.clear();
        m.prjdir.clear();
        m.openpath.clear();
    }
}

std::string organBodyFileName(const Model &m, int body) { return m.prjbase + ".NU" + std::to_string(body); }

} // namespace marlune

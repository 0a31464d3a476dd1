/*
 * Builds the state of an empty project: cleared tables, numbered names, the coupler catalogue,
 * table P rows and default orders. initproject runs the whole sequence and takes the base orders
 * and the language texts from the model, so both should be loaded before it is called. The table P
 * rows can also be had alone through inittabprows, which changes nothing in the model.
 */
#include "model/project.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "model/orderlists.h"

#include "model/tables.h"
#include "model/textform.h"

namespace marlune {

namespace {

const char *const kKeyboardRoman[8] = {"I", "II", "III", "IV", "V", "VI", "VII", "Ped"};

// Gives one keyboard's 23 entries as a single string: two self couplers, then three pitches for
// each of the seven other keyboards.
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
        // The fixed width lets buildCouplerCatalogue cut the joined text by position. The longest
        // entries, such as " III  16  Ped", fill the 13 characters exactly, so nothing is cut off.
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

// The row of a stop in use, the same for every stop but its label: a dot
// for each cell the function counts give, a blank where a function has no
// cell, and the separators between the parts.
std::string rowOfAStopInUse(const Model &m)
{
    const auto &f = m.funztab;
    std::string row(kTablePLabelWidth + kTablePCells, ' ');
    // Positions count from 1, hence the shift by one. A negative count would become a huge size
    // and make replace throw, so counts from the function table are used only after their
    // function's in-use test.
    auto dots = [&row](int first, int count) { row.replace(first - 1, count, count, '.'); };

    const int fixedSets = fixedCombinationsInUse(f) ? f[FxFixedCombinations][fx::Count] : 0;
    for (int set = 1; set <= fixedSets; ++set)
        dots(tablePFixedCombinationFirst(set), kTablePFixedCombinationCells);
    if (ripieniInUse(f))
        dots(kTablePRipieniFirst, f[FxRipieni][fx::Count]);
    if (crescendoInUse(f))
        dots(kTablePCrescendoFirst, kTablePCrescendoCharacters);
    // The automatic pedal: one cell for each keyboard but one, at the right.
    const int keyboards = m.tasttab[tast::Count];
    // With 4 keyboards the three dots take positions 55 to 57, directly before the separator at
    // 58. With 8 they fill the part from 51. Outside 3 to 8 keyboards the part stays blank.
    if (autoPedalInUse(f) && keyboards >= 3 && keyboards <= kMaxKeyboards)
        dots(kTablePAutoPedalFirst + kTablePAutoPedalCells - (keyboards - 1), keyboards - 1);
    const bool cancellers = cancellersInUse(f);
    if (cancellers)
        for (int c = 1; c <= f[FxCancellers][fx::Count]; ++c)
            row[tablePCancellerPosition(c) - 1] = '.';

    // Without cancellers their part stays blank, its separators too.
    for (int position : kTablePSeparators)
        if (cancellers || position < kTablePCancellersFirst)
            row[position - 1] = kTablePSeparator;
    return row;
}

// Fills an order list from the base order, leaving out the reserve kind.
template <std::size_t N, std::size_t B>
void fillOrderFromBase(std::array<std::string, N> &list, const std::array<std::string, B> &base,
                       const std::string &reserveText)
{
    // An order that already has a first entry is left alone, so a reset keeps the order in force
    // and only an empty list gets the default.
    if (!list[0].empty())
        return;
    // The write index advances only for entries taken, so leaving out the reserve makes no gap.
    // Entries after the last one written keep what they held.
    size_t k = 0;
    for (int i = 0; i < 24; ++i) {
        if (base[i] == reserveText)
            continue;
        list[k++] = base[i];
    }
}

} // namespace

// Slot 12 with letter 'r' gives "r12  ". The resize would cut a number of more than four digits.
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
        // Keyboard s (from 0) begins at entry 23 * s. The eight keyboards give 184 entries, 2392
        // characters; entry 184 would start right at the end and so becomes empty.
        size_t pos = static_cast<size_t>(13 * i);
        cat[i] = pos < joined.size() ? joined.substr(pos, 13) : std::string();
    }
    return cat;
}

TablePRows inittabprows(const Model &m)
{
    // Both row patterns are built once and copied for each stop; only the label differs. A row in
    // use has 84 characters, an unused one 88, so the length of a row depends on the stop count.
    const std::string inUse = rowOfAStopInUse(m);
    const std::string unused = std::string(kTablePLabelWidth, ' ') + std::string(kTablePUnusedCells, '.');
    TablePRows rows;
    for (int stop = 1; stop <= kMaxStops; ++stop) {
        rows[stop - 1] = stop <= m.regtab[reg::Count] ? inUse : unused;
        rows[stop - 1].replace(0, kTablePLabelWidth, tablePRowLabel(stop));
    }
    return rows;
}

void initproject(Model &m, ProjectReset what)
{
    // The two tests are independent: Everything passes both, and each of the other values skips
    // one block.
    if (what != ProjectReset::FileNamesOnly) {
        m.txport = m.txbaud = m.txtarget = 0;
        m.modnum = m.modtabp = m.modprf = 0;

        // Table P follows the tables as they stand before they are cleared.
        m.tabprows = inittabprows(m);

        m.curver = kCurrentVersionTag;
        m.couplercat = buildCouplerCatalogue();

        // Each table is filled with kUnset first and its count set to 0 afterwards; the other way
        // round the fill would overwrite the count.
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
        // These cells lie outside the cell 0 handled in the loop but must also start at 0 instead
        // of kUnset.
        m.funztab[FxCancellers][cancellers::General] = 0;
        m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 0;
        m.funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = 0;
        m.funztab[FxParticularCombinations][particularcomb::OwnLevels] = 0;
        m.funztab[FxExpressions][expressions::steps(0)] = 0;
        m.funztab[FxExpressions][expressions::steps(1)] = 0;
        m.funztab[FxExpressions][expressions::steps(2)] = 0;
        m.usccount = 0;

        // The reserve is matched by its language text, so the base lists and the texts must be in
        // the same language for it to be left out.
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
        // The name goes back to a wildcard pattern, unlike the others, which become empty.
        m.prffile = "*.PRF";
        m.numfile.clear();
        m.ascfile.clear();
        m.prjdir.clear();
        m.openpath.clear();
    }
}

// With prjbase empty, as after a reset of the file names, only the extension is left, such as
// ".NU1".
std::string organBodyFileName(const Model &m, int body) { return m.prjbase + ".NU" + std::to_string(body); }

} // namespace marlune

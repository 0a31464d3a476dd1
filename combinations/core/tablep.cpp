#include "combinations/core/tablep.h"

#include "files/textio.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "model/project.h"
#include "model/tableprow.h"
#include "model/textform.h"

#include <algorithm>
#include <cctype>

namespace marlune {

namespace {

constexpr int kRowCells = 78;
constexpr int kPedalFirstColumn = 45, kPedalLastColumn = 51;
constexpr int kCancellerFirstColumn = 53;
// The canceller columns that stand for the separators between the blocks.
constexpr int kCancellerSeparatorColumns[] = {61, 70};

// The sizes of the functions as the grid uses them; a size out of range
// means the function has no cells.
struct Sizes {
    int fixed = 0;      // blocks of five, 0..4
    int ripieni = 0;    // 0..16
    int crescendo = 0;  // steps 0..99
    bool pedal = false; // automatic pedal used with three or more keyboards
    int keyboards = 0;
    int cancellerColumns = 0; // cancellers plus the separator columns among them
};

Sizes sizesOf(const Model &m)
{
    const auto &f = m.funztab;
    Sizes s;
    // A function out of use takes no columns.
    auto columns = [](bool used, int count) { return used ? count : 0; };
    s.fixed = columns(fixedCombinationsInUse(f), f[FxFixedCombinations][fx::Count]);
    s.ripieni = columns(ripieniInUse(f), f[FxRipieni][fx::Count]);
    s.crescendo = columns(crescendoInUse(f), f[FxCrescendo][fx::Count]);
    s.keyboards = std::clamp<int>(m.tasttab[tast::Count], 0, kMaxKeyboards);
    s.pedal = autoPedalInUse(f) && s.keyboards > 2;
    const int n = columns(cancellersInUse(f), f[FxCancellers][fx::Count]);
    s.cancellerColumns = n + (n >= 9 ? 1 : 0) + (n >= 17 ? 1 : 0);
    return s;
}

int stopCount(const Model &m) { return std::clamp<int>(m.regtab[reg::Count], 0, kMaxStops); }

std::string rowLabel(int stop)
{
    std::string label = "R" + std::to_string(stop);
    label.resize(kTablePLabelWidth, ' ');
    return label;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string lastChars(const std::string &s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// One cell column of the row (column c -> character c + offset).
struct Span {
    int firstColumn, lastColumn, offset;
};

// The cell columns in use, except the crescendo's pair and the pedal's
// cells (which depend on the parallel groups).
std::vector<Span> letterSpans(const Sizes &s)
{
    std::vector<Span> spans;
    for (int k = 0; k < s.fixed; ++k)
        spans.push_back({2 + 6 * k, 6 + 6 * k, 5});
    if (s.ripieni > 0)
        spans.push_back({26, 25 + s.ripieni, 5});
    if (s.cancellerColumns > 0)
        spans.push_back({kCancellerFirstColumn, kCancellerFirstColumn - 1 + s.cancellerColumns, 6});
    return spans;
}

bool separatorColumn(int c)
{
    return std::find(std::begin(kCancellerSeparatorColumns), std::end(kCancellerSeparatorColumns), c) !=
           std::end(kCancellerSeparatorColumns);
}

// The cell of a letter column from character p (from 1) of the row. A cell
// in use always reads as a cell: a row cut short or still holding a blank
// there (a template not yet saved) shows "." like the saved file will.
std::string letterCell(const std::string &row, int p, int column)
{
    if (static_cast<int>(row.size()) < p)
        return separatorColumn(column) ? std::string() : std::string(".");
    const char c = row[p - 1];
    if (c == ' ' && !separatorColumn(column))
        return ".";
    return std::string(1, c);
}

// The automatic-pedal cells that a keyboard of a parallel group does not
// have: entry j of the result tells whether column 51 - j holds a cell.
std::array<bool, 7> pedalCells(const Model &m, const Sizes &s)
{
    std::array<bool, 7> used{};
    if (!s.pedal)
        return used;
    std::array<int, kMaxKeyboards> group{};
    bool anyGroup = false;
    for (int k = 1; k <= kMaxKeyboards; ++k) {
        group[k - 1] = m.tasttab[tastrecBase(k) + tastrec::ParallelGroup];
        anyGroup = anyGroup || (group[k - 1] >= 1 && group[k - 1] <= kMaxKeyboards);
    }
    for (int j = 0; j <= s.keyboards - 2; ++j)
        used[j] = true;
    if (!anyGroup)
        return used;
    // Keyboard 1's cell stands at the right end, then keyboards 3, 4, ...;
    // every keyboard of a group after the first one met has no cell.
    std::swap(group[0], group[1]);
    for (int i = 0; i < s.keyboards; ++i) {
        if (group[i] == 0 || group[i] == -1)
            continue;
        for (int j = i + 1; j < kMaxKeyboards; ++j)
            if (group[j] == group[i])
                group[j] = kUnset;
    }
    for (int j = 0; j <= s.keyboards - 2; ++j)
        used[j] = group[j + 1] <= kMaxKeyboards;
    return used;
}

std::string crescendoText(int v, int steps, int extra)
{
    if (v == 0)
        return "..";
    if (v > steps && v <= steps + extra)
        return "A" + std::to_string(v - steps);
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

int crescendoValue(const std::string &text, int steps)
{
    if (!text.empty() && text[0] == 'A')
        return steps + static_cast<int>(numericValue(text.substr(1)));
    return static_cast<int>(std::clamp<long long>(numericValue(text), -32768, 32767));
}

std::string numberText(int v) { return v == 0 ? std::string("...") : lastChars(printForm(v), 3); }

int numberValue(const std::string &text) { return static_cast<int>(std::clamp<long long>(numericValue(text), -32768, 32767)); }

bool hasNumber(const std::string &cell) { return cell.find('.') == std::string::npos; }

// A crescendo cell left halfway ("A" typed, its digit not yet) means none.
bool unfinishedCrescendo(const std::string &cell) { return !cell.empty() && cell.back() == 'A'; }

void cycleCell(std::string &cell, int column)
{
    if (column <= 41 || (column >= kPedalFirstColumn && column <= kPedalLastColumn)) {
        if (cell == "E")
            cell = "A";
        else if (cell == "A")
            cell = ".";
        else if (cell == ".")
            cell = "E";
    } else if (column >= kCancellerFirstColumn && column <= 78) {
        if (cell == ".")
            cell = "A";
        else if (cell == "A")
            cell = "E";
        else if (cell == "E")
            cell = ".";
    }
}

bool editable(const TablePForm &f, int row, int column)
{
    return row >= 1 && row <= f.stops && row < static_cast<int>(f.cells.size()) && column >= 1 &&
           column < kTpColumns && !f.cells[row][column].empty();
}

std::string folderOf(const std::string &path)
{
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut == 0 ? 1 : cut);
}

bool anyNumber(const TablePForm &f)
{
    for (int r = 1; r <= f.stops; ++r)
        if (hasNumber(f.cells[r][kTpNumberColumn]))
            return true;
    return false;
}

} // namespace

TablePForm loadTableP(const Model &m, Platform &p)
{
    BusyPointer busy(p);
    TablePForm f;
    f.stops = stopCount(m);
    f.label1 = pathOfThisMachine(m.prjset[3]);
    // A step count the crescendo cannot have is read as no crescendo; the
    // model is repaired by the normaliser, not by opening this window.
    f.crescendo = sizesOf(m).crescendo;
    f.tpextra = std::min(f.crescendo, 9);
    f.numbersLocked = m.sysmode == 1;
    f.tpnums.fill(kUnset);
    f.cells.assign(static_cast<std::size_t>(f.stops) + 1, TablePGridRow{});
    for (int c = 2; c < kTpColumns; ++c)
        f.cells[0][c] = tpHeader(m, c);
    TablePRows rows;
    std::copy(m.tabprows.begin(), m.tabprows.end(), rows.begin());
    tpfillgrid(m, f, rows);
    return f;
}

int tpColumnWidth(int column)
{
    switch (column) {
    case 0: return 2760;
    case 1: case 7: case 13: case 19: case 61: case 70: return 4;
    case 25: case 42: case 44: case 52: case 79: return 12;
    case kTpCrescendoColumn: return 345;
    case kTpNumberColumn: return 460;
    default: return 230;
    }
}

int tpRowHeight(int row) { return row == 0 ? 987 : 235; }

std::string tpHeader(const Model &m, int column)
{
    if (column < 2 || column >= kTpColumns)
        return {};
    const char *last = m.tasttab[tast::Count] < 3 ? "TPLINE4" : "TPLINE5";
    std::string h;
    for (const char *key : {"TPLINE1", "TPLINE2", "TPLINE3", last}) {
        const std::string &t = m.text(key);
        if (key != std::string_view("TPLINE1"))
            h += '\r';
        if (static_cast<int>(t.size()) >= column - 1)
            h += t[column - 2];
    }
    return h;
}

void tpfillgrid(const Model &m, TablePForm &f, const TablePRows &rows)
{
    const Sizes s = sizesOf(m);
    const std::array<bool, 7> pedal = pedalCells(m, s);
    for (int r = 1; r <= f.stops; ++r) {
        TablePGridRow &cells = f.cells[r];
        const std::string &row = rows[r - 1];
        std::fill(cells.begin(), cells.end(), std::string());
        cells[0] = m.regname[r - 1];
        for (const Span &sp : letterSpans(s))
            for (int c = sp.firstColumn; c <= sp.lastColumn; ++c)
                cells[c] = letterCell(row, c + sp.offset, c);
        if (s.crescendo > 0) {
            std::string pair = row.size() >= 49 ? row.substr(47, 2) : std::string();
            cells[kTpCrescendoColumn] = pair.size() == 2 && pair != "  " ? pair : "..";
        }
        for (int j = 0; j < 7; ++j)
            if (pedal[j])
                cells[kPedalLastColumn - j] = letterCell(row, kPedalLastColumn - j + 6, kPedalLastColumn - j);
        const Cell pnum = m.funztab[FxTableP][tablep::pNumber(r)];
        cells[kTpNumberColumn] = pnum >= 1 && pnum <= 255 ? numberText(pnum) : "...";
    }
}

void tpCycle(TablePForm &f, int row, int column)
{
    if (!editable(f, row, column))
        return;
    f.tpcol = column;
    f.tprow = row;
    cycleCell(f.cells[row][column], column);
}

void tpKey(TablePForm &f, int row, int column, int key)
{
    if (!editable(f, row, column))
        return;
    f.tpcol = column;
    f.tprow = row;
    std::string &cell = f.cells[row][column];
    const char ch = key >= 32 && key < 127 ? static_cast<char>(key) : '\0';

    if (column == kTpCrescendoColumn) {
        const int steps = f.crescendo, top = f.crescendo + f.tpextra;
        int v = crescendoValue(cell, steps);
        if (ch == '+') {
            v = v + 1 > top ? 0 : v + 1;
        } else if (ch == '-') {
            v = v - 1 < 0 ? top : v - 1;
        } else if (ch == 'A') {
            cell = " A";
            return;
        } else if (isDigit(ch)) {
            std::string two = lastChars(cell + ch, 2);
            if (two[0] != 'A' && !isDigit(two[0]))
                two[0] = ' ';
            if (two[0] == 'A') {
                v = steps + (two[1] - '0');
                if (v > top)
                    v = 0;
            } else {
                v = static_cast<int>(numericValue(two));
                if (v > steps)
                    v = 0;
            }
        }
        cell = crescendoText(v, steps, f.tpextra);
        return;
    }

    if (column == kTpNumberColumn) {
        if (f.numbersLocked)
            return;
        int v = numberValue(cell);
        if (ch == '+') {
            v = v + 1 >= 256 ? 0 : v + 1;
        } else if (ch == '-') {
            v = std::max(v - 1, 0);
        } else if (isDigit(ch)) {
            std::string three = lastChars("..." + cell + ch, 3);
            for (int i = 0; i < 2; ++i)
                if (!isDigit(three[i]))
                    three[i] = '0';
            v = static_cast<int>(numericValue(three));
            if (v >= 256)
                v = 0;
        } else if (key == kTpKeyBackspace) {
            if (!cell.empty() && isDigit(cell.back()))
                v = numberValue(lastChars("     " + cell.substr(0, cell.size() - 1), 3));
            else
                v = 0;
        }
        cell = numberText(v);
        return;
    }

    if (key == kTpKeyEnter) {
        cycleCell(cell, column);
    } else if (ch == 'E') {
        if (cell == "." || cell == "A")
            cell = "E";
    } else if (ch == 'A') {
        if (cell == "." || cell == "E")
            cell = "A";
    } else if (ch == '.') {
        if (cell == "A" || cell == "E")
            cell = ".";
    }
}

void tpSelect(TablePForm &f, int row, int column)
{
    f.exitEnabled = true;
    if (f.tpcol == kTpCrescendoColumn && f.tprow >= 1 && f.tprow < static_cast<int>(f.cells.size())) {
        std::string &left = f.cells[f.tprow][kTpCrescendoColumn];
        if (unfinishedCrescendo(left))
            left = "..";
    }
    f.tpcol = column;
    f.tprow = row;
}

TpResult tpcopyrows(const Model &m, Platform &p, TablePForm &f, TablePRows &rows)
{
    BusyPointer busy(p);
    const Sizes s = sizesOf(m);
    for (int n = 1; n <= kMaxStops; ++n)
        rows[n - 1] = rowLabel(n) + std::string(kRowCells, '.');
    rows[kMaxStops].clear();

    auto put = [](std::string &row, int p, const std::string &cell) {
        if (!cell.empty())
            row[p - 1] = cell[0];
    };
    for (int r = 1; r <= f.stops; ++r) {
        std::string &row = rows[r - 1];
        const TablePGridRow &cells = f.cells[r];
        for (const Span &sp : letterSpans(s))
            for (int c = sp.firstColumn; c <= sp.lastColumn; ++c)
                put(row, c + sp.offset, cells[c]);
        if (s.crescendo > 0) {
            const std::string &cell = cells[kTpCrescendoColumn];
            const std::string pair = unfinishedCrescendo(cell) ? std::string("..") : cell;
            for (int i = 0; i < 2 && i < static_cast<int>(pair.size()); ++i)
                row[47 + i] = pair[i];
        }
        if (s.pedal)
            for (int c = kPedalFirstColumn; c <= kPedalLastColumn; ++c)
                put(row, c + 6, cells[c]);
        for (int sep : kTablePSeparators)
            row[sep - 1] = kTablePSeparator;
    }

    f.tpnums.fill(kUnset);
    if (!anyNumber(f))
        return TpNoNumbers;

    bool anyValid = false, anyInvalid = false;
    for (int r = 1; r <= f.stops; ++r) {
        const int v = numberValue(f.cells[r][kTpNumberColumn]);
        if (v >= 1 && v <= 255) {
            f.tpnums[r - 1] = static_cast<Cell>(v);
            anyValid = true;
        } else {
            anyInvalid = true;
        }
    }
    if (anyValid && anyInvalid) {
        p.message(m.text("msgstrasc0"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
        return TpStay;
    }

    TpResult result = TpValid;
    for (int i = 0; i < f.stops && result == TpValid; ++i) {
        for (int j = i + 1; j < f.stops; ++j) {
            if (f.tpnums[i] != f.tpnums[j] || f.tpnums[i] == kUnset)
                continue;
            const std::string text = m.text("msgstrasc1") + printForm(i + 1) + "\n" + m.text("msgstrasc1a");
            result = p.message(text, MsgButtons::YesNo, MsgIcon::Information, kProgramName) == MsgResult::Yes
                         ? TpStay
                         : TpDuplicates;
            break;
        }
    }
    if (result == TpStay)
        return result;

    if (f.label1.empty()) {
        // With nothing to fall back on, a cancelled dialog gives up the OK.
        if (!picktransfile(m, p, f) || f.label1.empty())
            return TpStay;
    } else if (!fileExists(f.label1)) {
        // The file named before is gone: say so and offer the dialog; a
        // cancel keeps the name, which the configuration test reports again.
        p.message(m.text("ertrasc4") + "\n" + f.label1, MsgButtons::Ok, MsgIcon::Warning, kProgramName);
        picktransfile(m, p, f);
    }
    return result;
}

bool picktransfile(const Model &m, Platform &p, TablePForm &f)
{
    if (!anyNumber(f)) {
        f.label1.clear();
        return true;
    }
    if (f.label1.empty())
        p.message(m.text("inftrasc"), MsgButtons::Ok, MsgIcon::Information, kProgramName);
    FileDialogRequest req;
    req.title = m.text("TABP");
    req.filter = m.text("cmdtrasc");
    req.filterIndex = 1;
    req.mustExist = true;
    const std::string shownFolder = folderOf(f.label1);
    req.initialDir = !shownFolder.empty() && dirExists(shownFolder) ? shownFolder : m.prjdir;
    const std::string chosen = p.openFile(req);
    if (!chosen.empty()) {
        f.label1 = chosen;
        return true;
    }
    return f.label1.size() > 1;
}

std::string transcodingLabelText(const Model &m, const TablePForm &f)
{
    return f.label1.empty() ? m.text("TPNOFILE") : displayPath(f.label1);
}

bool acceptTableP(Model &m, Platform &p, TablePForm &f)
{
    TablePRows rows;
    const TpResult r = tpcopyrows(m, p, f, rows);
    if (r == TpStay)
        return false;

    auto &numbers = m.funztab[FxTableP];
    for (int i = 0; i < kMaxStops; ++i) {
        if (numbers[i] != f.tpnums[i])
            m.modtabp = kFlagTrue;
        numbers[i] = f.tpnums[i];
    }

    const std::string path = r == TpValid || r == TpDuplicates ? f.label1 : std::string();
    if (path != m.prjset[3])
        m.modprf = kFlagTrue;
    m.prjset[3] = path;

    for (int i = 0; i < kMaxStops; ++i)
        if (m.tabprows[i] != rows[i])
            m.modtabp = kFlagTrue;
    std::copy_n(rows.begin(), kMaxStops, m.tabprows.begin());
    return true;
}

void clearTableP(const Model &m, Platform &p, TablePForm &f)
{
    f.exitEnabled = false;
    if (p.message(m.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) != MsgResult::Ok) {
        f.exitEnabled = true;
        return;
    }
    TablePRows rows;
    buildtabprows(m, rows);
    tpfillgrid(m, f, rows);
}

} // namespace marlune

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

// The grid column of row character `position`: one column per character,
// column 1 standing for the label's last blank, except that the crescendo's
// two characters share one column.
constexpr int columnOf(int position)
{
    return position <= kTablePCrescendoFirst ? position - kTablePLabelWidth + 1 : position - kTablePLabelWidth;
}
// The row character a letter column shows (every column but the crescendo's).
constexpr int positionOf(int column)
{
    return column <= kTpCrescendoColumn ? column + kTablePLabelWidth - 1 : column + kTablePLabelWidth;
}

constexpr int kRipieniLastColumn = columnOf(kTablePRipieniFirst + kMaxRipieni - 1);
constexpr int kPedalFirstColumn = columnOf(kTablePAutoPedalFirst);
constexpr int kPedalLastColumn = columnOf(kTablePAutoPedalFirst + kTablePAutoPedalCells - 1);
constexpr int kCancellerFirstColumn = columnOf(kTablePCancellersFirst);
constexpr int kCancellerLastColumn = columnOf(kTablePLabelWidth + kTablePCells);
static_assert(columnOf(kTablePCrescendoFirst) == kTpCrescendoColumn);
static_assert(kCancellerLastColumn + 2 == kTpNumberColumn, "a narrow column parts the cancellers from the P numbers");

// "A1".."A9": crescendo values beyond the steps, typed with one digit.
constexpr int kMaxCrescendoExtra = 9;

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

// The characters the first `cancellers` cancellers take, the separators
// among them included.
int cancellerCharacters(int cancellers)
{
    return cancellers > 0 ? tablePCancellerPosition(cancellers) - kTablePCancellersFirst + 1 : 0;
}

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
    s.cancellerColumns = cancellerCharacters(columns(cancellersInUse(f), f[FxCancellers][fx::Count]));
    return s;
}

int stopCount(const Model &m) { return std::clamp<int>(m.regtab[reg::Count], 0, kMaxStops); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string lastChars(const std::string &s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// A run of letter columns in use: the row characters first..last.
struct Span {
    int first, last;
};

// The letter columns in use, except the crescendo's pair and the pedal's
// cells (which depend on the parallel groups). The cancellers' run takes in
// the separators between their blocks.
std::vector<Span> letterSpans(const Sizes &s)
{
    std::vector<Span> spans;
    for (int set = 1; set <= s.fixed; ++set)
        spans.push_back({tablePFixedCombinationFirst(set), tablePFixedCombinationFirst(set) + kTablePFixedCombinationCells - 1});
    if (s.ripieni > 0)
        spans.push_back({kTablePRipieniFirst, kTablePRipieniFirst + s.ripieni - 1});
    if (s.cancellerColumns > 0)
        spans.push_back({kTablePCancellersFirst, kTablePCancellersFirst + s.cancellerColumns - 1});
    return spans;
}

bool separatorPosition(int position)
{
    return std::find(std::begin(kTablePSeparators), std::end(kTablePSeparators), position) !=
           std::end(kTablePSeparators);
}

// The cell of a letter column from character `position` of the row. A cell
// in use always reads as a cell: a row cut short or still holding a blank
// there (a template not yet saved) shows "." like the saved file will.
std::string letterCell(const std::string &row, int position)
{
    if (static_cast<int>(row.size()) < position)
        return separatorPosition(position) ? std::string() : std::string(".");
    const char c = row[position - 1];
    if (c == ' ' && !separatorPosition(position))
        return ".";
    return std::string(1, c);
}

// The automatic-pedal cells that a keyboard of a parallel group does not
// have: entry j of the result tells whether column kPedalLastColumn - j
// holds a cell.
std::array<bool, kTablePAutoPedalCells> pedalCells(const Model &m, const Sizes &s)
{
    std::array<bool, kTablePAutoPedalCells> used{};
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

// A P number names a stop of the other project: 1..255.
bool isPNumber(int v) { return v >= 1 && v <= kMaxStops; }

// The crescendo's two characters of a row ("" for a row cut short).
std::string crescendoPair(const std::string &row)
{
    return static_cast<int>(row.size()) >= kTablePCrescendoFirst + 1 ? row.substr(kTablePCrescendoFirst - 1, kTablePCrescendoCharacters)
                                                                     : std::string();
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
    if (column <= kRipieniLastColumn || (column >= kPedalFirstColumn && column <= kPedalLastColumn)) {
        if (cell == "E")
            cell = "A";
        else if (cell == "A")
            cell = ".";
        else if (cell == ".")
            cell = "E";
    } else if (column >= kCancellerFirstColumn && column <= kCancellerLastColumn) {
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
    f.label1 = pathOfThisMachine(m.prjset[prj::TranscodingFile]);
    // A step count the crescendo cannot have is read as no crescendo; the
    // model is repaired by the normaliser, not by opening this window.
    f.crescendo = sizesOf(m).crescendo;
    f.tpextra = std::min(f.crescendo, kMaxCrescendoExtra);
    f.numbersLocked = m.sysmode == 1;
    f.tpnums.fill(kUnset);
    f.cells.assign(static_cast<std::size_t>(f.stops) + 1, TablePGridRow{});
    for (int c = 2; c < kTpColumns; ++c)
        f.cells[0][c] = tpHeader(m, c);
    tpfillgrid(m, f, m.tabprows);
    return f;
}

int tpColumnWidth(int column)
{
    constexpr int kNames = 2760, kCell = 230, kCrescendo = 345, kNumber = 460;
    // A separator inside a function's cells is a hairline, one between two
    // functions a little wider.
    constexpr int kWithinFunction = 4, kBetweenFunctions = 12;
    if (column == 0)
        return kNames;
    if (column == kTpCrescendoColumn)
        return kCrescendo;
    if (column == kTpNumberColumn)
        return kNumber;
    if (column == 1)
        return kWithinFunction;
    if (column == kTpNumberColumn - 1)
        return kBetweenFunctions;
    for (int position : kTablePSeparators)
        if (column == columnOf(position))
            return tablePSeparatorEndsFunction(position) ? kBetweenFunctions : kWithinFunction;
    return kCell;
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

namespace {

std::string trimmed(const std::string &s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The marks a column's header stacks under its function's name (rows 3 and
// 4 of the header): the dynamic level of a fixed-combination cell, "PP" to
// "FF" as the language writes them.
std::string headerMarks(const TablePForm &f, int column)
{
    if (f.cells.empty())
        return {};
    const std::string &header = f.cells[0][column];
    std::string marks;
    int line = 0;
    for (char c : header) {
        if (c == '\r')
            ++line;
        else if (line >= 2 && c != ' ')
            marks += c;
    }
    return marks;
}

// The canceller (1..24) whose cell stands at row character `position`, 0
// for a separator between their blocks.
int cancellerAt(int position)
{
    for (int c = 1; c <= kMaxCancellers; ++c)
        if (tablePCancellerPosition(c) == position)
            return c;
    return 0;
}

} // namespace

std::string tpColumnName(const Model &m, const TablePForm &f, int column)
{
    for (int set = 1; set <= kMaxFixedCombinations; ++set) {
        const int first = columnOf(tablePFixedCombinationFirst(set));
        if (column >= first && column < first + kTablePFixedCombinationCells)
            return m.text("TPNAMFIX") + " " + std::to_string(set) + " " + headerMarks(f, column);
    }
    const int firstRipieno = columnOf(kTablePRipieniFirst);
    if (column >= firstRipieno && column <= kRipieniLastColumn)
        return m.text("TPNAMRIP") + " " + std::to_string(column - firstRipieno + 1);
    if (column == kTpCrescendoColumn)
        return m.text("CRESCE");
    if (column >= kPedalFirstColumn && column <= kPedalLastColumn) {
        // Keyboard 1's cell stands at the right end, then keyboards 3, 4, ... leftwards.
        const int keyboard = column == kPedalLastColumn ? 1 : kPedalLastColumn - column + 2;
        return m.text("PEDAUT") + ", " + trimmed(m.text("TASNUM")) + " " + std::to_string(keyboard);
    }
    if (column >= kCancellerFirstColumn && column <= kCancellerLastColumn) {
        const int canceller = cancellerAt(positionOf(column));
        return canceller > 0 ? m.text("CFANN") + " " + std::to_string(canceller) : std::string();
    }
    if (column == kTpNumberColumn)
        return m.text("TPNAMPNUM");
    return {};
}

std::string tpCellName(const Model &m, const TablePForm &f, int row, int column)
{
    if (row < 1 || row > f.stops || row >= static_cast<int>(f.cells.size()) || column < 1 || column >= kTpColumns)
        return {};
    // A stop not yet named keeps its slot's prefix alone ("r12  ").
    const std::string &name = m.regname[row - 1];
    const std::string prefix = nameSlotPrefix('r', row);
    const std::string named = trimmed(name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name);
    std::string stop = m.text("TPNAMSTOP") + " " + std::to_string(row);
    if (!named.empty())
        stop += " " + named;
    const std::string heading = tpColumnName(m, f, column);
    // A column the function counts give no cell has nothing to say.
    if (heading.empty() || f.cells[row][column].empty())
        return {};
    return stop + ", " + heading + ": " + trimmed(f.cells[row][column]);
}

void tpfillgrid(const Model &m, TablePForm &f, const TablePRows &rows)
{
    const Sizes s = sizesOf(m);
    const std::array<bool, kTablePAutoPedalCells> pedal = pedalCells(m, s);
    for (int r = 1; r <= f.stops; ++r) {
        TablePGridRow &cells = f.cells[r];
        const std::string &row = rows[r - 1];
        std::fill(cells.begin(), cells.end(), std::string());
        cells[0] = m.regname[r - 1];
        for (const Span &sp : letterSpans(s))
            for (int position = sp.first; position <= sp.last; ++position)
                cells[columnOf(position)] = letterCell(row, position);
        if (s.crescendo > 0) {
            const std::string pair = crescendoPair(row);
            cells[kTpCrescendoColumn] = pair.size() == kTablePCrescendoCharacters && pair != "  " ? pair : "..";
        }
        for (int j = 0; j < kTablePAutoPedalCells; ++j)
            if (pedal[j])
                cells[kPedalLastColumn - j] = letterCell(row, positionOf(kPedalLastColumn - j));
        const Cell pnum = m.funztab[FxTableP][tablep::pNumber(r)];
        cells[kTpNumberColumn] = isPNumber(pnum) ? numberText(pnum) : "...";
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
            v = isPNumber(v + 1) ? v + 1 : 0;
        } else if (ch == '-') {
            v = std::max(v - 1, 0);
        } else if (isDigit(ch)) {
            std::string three = lastChars("..." + cell + ch, 3);
            for (int i = 0; i < 2; ++i)
                if (!isDigit(three[i]))
                    three[i] = '0';
            v = static_cast<int>(numericValue(three));
            if (v > kMaxStops)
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
        rows[n - 1] = tablePRowLabel(n) + std::string(kTablePCells, '.');
    rows[kMaxStops].clear();

    auto put = [](std::string &row, int position, const std::string &cell) {
        if (!cell.empty())
            row[position - 1] = cell[0];
    };
    for (int r = 1; r <= f.stops; ++r) {
        std::string &row = rows[r - 1];
        const TablePGridRow &cells = f.cells[r];
        for (const Span &sp : letterSpans(s))
            for (int position = sp.first; position <= sp.last; ++position)
                put(row, position, cells[columnOf(position)]);
        if (s.crescendo > 0) {
            const std::string &cell = cells[kTpCrescendoColumn];
            const std::string pair = unfinishedCrescendo(cell) ? std::string("..") : cell;
            for (int i = 0; i < kTablePCrescendoCharacters && i < static_cast<int>(pair.size()); ++i)
                row[kTablePCrescendoFirst - 1 + i] = pair[i];
        }
        if (s.pedal)
            for (int c = kPedalFirstColumn; c <= kPedalLastColumn; ++c)
                put(row, positionOf(c), cells[c]);
        for (int sep : kTablePSeparators)
            row[sep - 1] = kTablePSeparator;
    }

    f.tpnums.fill(kUnset);
    if (!anyNumber(f))
        return TpNoNumbers;

    bool anyValid = false, anyInvalid = false;
    for (int r = 1; r <= f.stops; ++r) {
        const int v = numberValue(f.cells[r][kTpNumberColumn]);
        if (isPNumber(v)) {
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
    if (path != m.prjset[prj::TranscodingFile])
        m.modprf = kFlagTrue;
    m.prjset[prj::TranscodingFile] = path;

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
    tpfillgrid(m, f, inittabprows(m));
}

} // namespace marlune

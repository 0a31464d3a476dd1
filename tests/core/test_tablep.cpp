/*
 * Drives the stop-by-function grid through plain calls, with a recording platform answering its
 * messages and file dialogs. A test builds a small model, loads a form from it, changes cells by
 * keys, cycling or direct assignment, and often accepts the form at the end. Edits stay in the
 * form until acceptTableP writes the letters to tabprows, the P numbers to funztab and the file
 * path to prjset, raising modtabp or modprf for what changed. A refused accept or a clear must
 * leave the model as it was, which snapshots check. Grid rows count from 1, with row 0 for the
 * headers and column 0 for the stop names, while tabprows counts from 0.
 */
#include "combinations/core/tablep.h"

#include "files/ascfile.h"
#include "files/language.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/emptyproject.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;

namespace {

// The separator as a string, so that it can be joined into expected rows and compared with a whole
// grid cell.
const std::string S(1, kTablePSeparator);

// Five stops; 3 fixed combinations, 4 ripieni, 12 crescendo steps, the
// automatic pedal with 4 keyboards, 10 cancellers; no P numbers.
std::unique_ptr<Model> project(int stops = 5)
{
    auto m = marlune::testing::emptyProject();
    // Every text is its own key in angle brackets, so an expected message such as "<msgannull>"
    // shows which text was used, whatever the language files say.
    for (std::string_view key : kTextKeys)
        m->ling.lingtext[std::string(key)] = "<" + std::string(key) + ">";
    // Any P number typed in these tests depends on this value: with sysmode 1 the number column
    // ignores its keys.
    m->sysmode = 2;
    m->regtab[reg::Count] = static_cast<Cell>(stops);
    m->tasttab[tast::Count] = 4;
    for (int k = 1; k <= 4; ++k)
        m->tasttab[tastrecBase(k) + tastrec::ParallelGroup] = 0;
    // These counts decide which grid columns hold a cell. Tests that need other limits overwrite a
    // count before loadTableP, because the form takes its own copy of the crescendo range while
    // loading.
    auto &F = m->funztab;
    F[FxFixedCombinations][fx::Count] = 3;
    F[FxRipieni][fx::Count] = 4;
    F[FxCrescendo][fx::Count] = 12;
    F[FxAutoPedal][fx::Count] = 1;
    F[FxCancellers][fx::Count] = 10;
    for (int r = 1; r <= stops; ++r)
        m->regname[r - 1] = nameSlotPrefix('r', r) + "Stop " + std::to_string(r);
    m->tabprows = inittabprows(*m);
    return m;
}

// What a saved row of this project holds with every cell ".".
std::string plainRow(int stop)
{
    // The label fills 6 characters and the cells 78, so a row has 84. A grid column's character is
    // at column + 4 up to the crescendo (column 2 at 6, column 43 at 47). The crescendo takes two
    // characters, so later columns are at column + 5 (column 51 at 56, column 78 at 83). P numbers
    // are not part of the row.
    std::string label = "R" + std::to_string(stop);
    label.resize(6, ' ');
    return label + "....." + S + "....." + S + "....." + S + "....." + S + std::string(16, '.') + S + ".." + S +
           "......." + S + "........" + S + "........" + S + "........";
}

std::vector<int> usedColumns(const TablePForm &f, int row)
{
    // Starts at column 1 because column 0 holds the stop's name. A separator that the grid shows
    // as text counts as used too.
    std::vector<int> used;
    for (int c = 1; c < kTpColumns; ++c)
        if (!f.cells[row][c].empty())
            used.push_back(c);
    return used;
}

void typeKeys(TablePForm &f, int row, int column, const std::string &keys)
{
    // Sends the keys one at a time to the same cell, so each acts on what the previous one left,
    // as in "A3", which passes through " A".
    for (char k : keys)
        tpKey(f, row, column, k);
}

void giveNumbers(TablePForm &f, std::vector<int> numbers)
{
    // Writes the cells directly, bypassing the key rules. Entry 0 goes to row 1, since row 0 is
    // the header, and the list must not be longer than the stops. A 0 stands for no number and
    // becomes "..."; 7 becomes " 7", the form that loading and typing give.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        f.cells[i + 1][kTpNumberColumn] = numbers[i] ? " " + std::to_string(numbers[i]) : "...";
}

// Everything OK may write.
struct Snapshot {
    // Copies rather than references, so later changes to the model cannot reach the snapshot. The
    // three flags are included so that a refused OK which only raised a flag would fail the
    // comparison as well.
    std::array<std::string, 256> rows;
    std::array<Cell, kFunzParams> numbers;
    std::string path;
    int modtabp, modprf, modnum;
    explicit Snapshot(const Model &m)
        : rows(m.tabprows), numbers(m.funztab[FxTableP]), path(m.prjset[prj::TranscodingFile]), modtabp(m.modtabp),
          modprf(m.modprf), modnum(m.modnum)
    {
    }
    bool operator==(const Snapshot &) const = default;
};

} // namespace

TEST(TableP, GridShowsTheCellsInUse)
{
    auto m = project();
    // One digit and three digits check the padding: 7 is shown as " 7", while 123 fills the cell.
    m->funztab[FxTableP][tablep::pNumber(2)] = 7;
    m->funztab[FxTableP][tablep::pNumber(3)] = 123;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    EXPECT_EQ(f.stops, 5);
    ASSERT_EQ(f.cells.size(), 6u);
    EXPECT_EQ(f.cells[1][0], "r1   Stop 1");
    // The A steps stop at A9, so 12 crescendo steps give 9 of them and not 12.
    EXPECT_EQ(f.tpextra, 9);

    // Columns 7 and 13 lie between sets of fixed combinations and stay empty in the grid. Column
    // 61, between the eighth and ninth canceller, does hold the separator, so it belongs in the
    // list.
    std::vector<int> expected;
    for (int c = 2; c <= 18; ++c)
        if (c != 7 && c != 13)
            expected.push_back(c); // three blocks of five; the fourth stays empty
    for (int c = 26; c <= 29; ++c)
        expected.push_back(c);
    expected.push_back(kTpCrescendoColumn);
    for (int c = 49; c <= 51; ++c)
        expected.push_back(c); // three keyboards besides the pedalboard
    for (int c = 53; c <= 63; ++c)
        expected.push_back(c); // ten cancellers and the separator column 61
    expected.push_back(kTpNumberColumn);
    EXPECT_EQ(usedColumns(f, 1), expected);
    EXPECT_EQ(f.cells[1][2], ".");
    EXPECT_EQ(f.cells[1][61], S);
    EXPECT_EQ(f.cells[1][kTpCrescendoColumn], "..");
    EXPECT_EQ(f.cells[1][kTpNumberColumn], "...");
    EXPECT_EQ(f.cells[2][kTpNumberColumn], " 7");
    EXPECT_EQ(f.cells[3][kTpNumberColumn], "123");
}

TEST(TableP, CellsOfAnUnsavedTemplateOrAShortRowAreEditable)
{
    auto m = project();
    m->tabprows[0].resize(40); // cut in the ripieni
    m->tabprows[1][33] = ' ';  // a ripieno cell still blank
    // With 40 characters left, the crescendo at 47 and the first canceller at 58 lie beyond the
    // end of row 1. Such cells must still load as dots, because an empty cell counts as not in use
    // and would refuse its keys.
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    EXPECT_EQ(f.cells[1][29], ".");
    EXPECT_EQ(f.cells[1][kTpCrescendoColumn], "..");
    EXPECT_EQ(f.cells[1][53], ".");
    EXPECT_EQ(f.cells[1][61], ""); // no separator to show
    EXPECT_EQ(f.cells[2][28], ".");
}

TEST(TableP, ParallelKeyboardsHaveNoPedalCell)
{
    auto m = project();
    // Keyboards 1 and 2 play as one group: keyboard 1's cell (column 51) goes.
    m->tasttab[tastrecBase(1) + tastrec::ParallelGroup] = 1;
    m->tasttab[tastrecBase(2) + tastrec::ParallelGroup] = 1;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // Column 51 is keyboard 1, and keyboards from 3 up run leftwards from column 50. Columns 50
    // and 49 are therefore keyboards 3 and 4, outside the group, and 48 would be keyboard 5, which
    // this project does not have.
    EXPECT_EQ(f.cells[1][51], "");
    EXPECT_EQ(f.cells[1][50], ".");
    EXPECT_EQ(f.cells[1][49], ".");
    EXPECT_EQ(f.cells[1][48], "");
}

TEST(TableP, HeadersStackOneCharacterOfEachText)
{
    auto m = project();
    // The header of a column takes the character at column - 2 from each text, so the spaces
    // matter: column 43 reads index 41, giving C, R, E and S. The last two texts differ only in
    // the keyboard digits.
    m->ling.lingtext["TPLINE1"] = "FIX.1 FIX.2 FIX.3 FIX.4     RIPIENI      C AUT.PED CANCELL. CANCELL. CANCELL. P";
    m->ling.lingtext["TPLINE2"] = "                                         R KEYBD.                             -";
    m->ling.lingtext["TPLINE3"] = "PPMFF PPMFF PPMFF PPMFF          1111111 E                   1111111 11122222 N";
    m->ling.lingtext["TPLINE4"] = "P F F P F F P F F P F F 1234567890123456 S         12345678 90123456 78901234 O";
    m->ling.lingtext["TPLINE5"] = "P F F P F F P F F P F F 1234567890123456 S 8765431 12345678 90123456 78901234 O";
    EXPECT_EQ(tpHeader(*m, 2), "F\r \rP\rP");
    EXPECT_EQ(tpHeader(*m, kTpCrescendoColumn), "C\rR\rE\rS");
    EXPECT_EQ(tpHeader(*m, kTpNumberColumn), "P\r-\rN\rO");
    EXPECT_EQ(tpHeader(*m, 45), "A\rK\r \r8");
    // With 2 keyboards the bottom character comes from TPLINE4, which is blank here; with 4 it
    // came from TPLINE5 and was 8.
    m->tasttab[tast::Count] = 2;
    EXPECT_EQ(tpHeader(*m, 45), "A\rK\r \r ");
    EXPECT_EQ(tpHeader(*m, 1), "");
    // A text too short for the column adds no character but keeps its line break, so the
    // characters below it stay on their own lines.
    m->ling.lingtext["TPLINE3"] = "PP";
    EXPECT_EQ(tpHeader(*m, 4), "X\r \r\rF");
    EXPECT_EQ(tpColumnWidth(0), 2760);
    EXPECT_EQ(tpColumnWidth(kTpCrescendoColumn), 345);
    EXPECT_EQ(tpColumnWidth(61), 4);
    EXPECT_EQ(tpColumnWidth(52), 12);
    EXPECT_EQ(tpRowHeight(0), 987);
}

// Separators inside a function's cells are hairlines, those between two
// functions a little wider; the cells themselves keep their widths.
TEST(TableP, ColumnWidthsPartTheFunctions)
{
    // Widths other than 4 and 12 follow the characters a cell holds: 230 for one letter, 345 for
    // the two of the crescendo and 460 for the three of a P number.
    const std::pair<int, int> cases[] = {
        {0, 2760}, {1, 4},   {2, 230},  {7, 4},   {13, 4},    {19, 4},  {25, 12}, {26, 230}, {41, 230},
        {42, 12},  {43, 345}, {44, 12}, {51, 230}, {52, 12},  {53, 230}, {61, 4}, {70, 4},   {78, 230},
        {79, 12},  {80, 460},
    };
    for (const auto &[column, width] : cases)
        EXPECT_EQ(tpColumnWidth(column), width) << column;
}

// What a screen reader says of each column and cell: the function, which
// of its cells, the stop and the mark.
TEST(TableP, ColumnsAndCellsHaveNamesInWords)
{
    auto m = project();
    // The loudness names are read downwards from these two texts with blanks dropped: column 2 has
    // P over P, giving PP, column 3 has P over a blank, giving P, and column 4 has M over F,
    // giving MF.
    m->ling.lingtext["TPLINE3"] = "PPMFF PPMFF PPMFF PPMFF          1111111 E                   1111111 11122222 N";
    m->ling.lingtext["TPLINE5"] = "P F F P F F P F F P F F 1234567890123456 S 8765431 12345678 90123456 78901234 O";
    m->ling.lingtext["TASNUM"] = "Keyboard ";
    m->regname[2] = nameSlotPrefix('r', 3);
    RecordingPlatform p;
    const TablePForm f = loadTableP(*m, p);
    // Columns are named whether or not the project uses them: set 4 and keyboard 8 have names here
    // although there are 3 sets and 4 keyboards. Only separators and the column after the stop
    // names give an empty text.
    const std::pair<int, const char *> columns[] = {
        {2, "<TPNAMFIX> 1 PP"}, {3, "<TPNAMFIX> 1 P"},  {4, "<TPNAMFIX> 1 MF"}, {6, "<TPNAMFIX> 1 FF"},
        {20, "<TPNAMFIX> 4 PP"}, {26, "<TPNAMRIP> 1"},   {41, "<TPNAMRIP> 16"},  {43, "<CRESCE>"},
        {45, "<PEDAUT>, Keyboard 8"}, {50, "<PEDAUT>, Keyboard 3"}, {51, "<PEDAUT>, Keyboard 1"},
        {53, "<CFANN> 1"}, {60, "<CFANN> 8"}, {62, "<CFANN> 9"}, {78, "<CFANN> 24"}, {80, "<TPNAMPNUM>"},
        {1, ""}, {7, ""}, {25, ""}, {42, ""}, {44, ""}, {52, ""}, {61, ""}, {70, ""}, {79, ""},
    };
    for (const auto &[column, name] : columns)
        EXPECT_EQ(tpColumnName(*m, f, column), name) << column;

    // Unlike a column, a cell not in use has no name. Row 6 is one past the last row of the grid,
    // so the lookup has to check its row before reading the cells.
    const struct {
        int row, column;
        const char *name;
    } cells[] = {
        {1, 2, "<TPNAMSTOP> 1 Stop 1, <TPNAMFIX> 1 PP: ."},
        {3, 2, "<TPNAMSTOP> 3, <TPNAMFIX> 1 PP: ."}, // a stop not yet named
        {2, 43, "<TPNAMSTOP> 2 Stop 2, <CRESCE>: .."},
        {2, 80, "<TPNAMSTOP> 2 Stop 2, <TPNAMPNUM>: ..."},
        {2, 20, ""},  // the fourth set of fixed combinations is not in use
        {2, 61, ""},  // the separator among the cancellers
        {6, 2, ""},   // beyond the stops
    };
    for (const auto &c : cells)
        EXPECT_EQ(tpCellName(*m, f, c.row, c.column), c.name) << c.row << "," << c.column;
}

TEST(TableP, LetterCellsCycleAndTakeTheirKeys)
{
    auto m = project();
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    struct Case {
        int column;
        std::string start;
        int key; // 0: a double-click
        std::string result;
    };
    // The cycling order depends on the function: fixed combinations and the automatic pedal go
    // from dot to E first, cancellers from dot to A first. Enter (13) does the same as a
    // double-click, letters set their mark directly, and other keys leave the cell alone.
    const Case cases[] = {
        {2, ".", 0, "E"},   {2, "E", 0, "A"},   {2, "A", 0, "."},   {50, ".", 0, "E"},
        {53, ".", 0, "A"},  {53, "A", 0, "E"},  {53, "E", 0, "."},  {61, S, 0, S},
        {2, ".", 13, "E"},  {53, ".", 13, "A"}, {2, ".", 'E', "E"}, {2, "A", 'E', "E"},
        {2, "E", 'A', "A"}, {2, "A", '.', "."}, {2, ".", '.', "."}, {2, ".", 'X', "."},
        {2, "E", '+', "E"}, {61, S, 'A', S},
    };
    for (const Case &c : cases) {
        // The start value is put in directly, so no case depends on the result of the one before.
        f.cells[1][c.column] = c.start;
        if (c.key == 0)
            tpCycle(f, 1, c.column);
        else
            tpKey(f, 1, c.column, c.key);
        EXPECT_EQ(f.cells[1][c.column], c.result) << c.column << " " << c.start << " " << c.key;
    }
    // Cells not in use, the names and the headers never change.
    tpKey(f, 1, 20, 'A');
    // With 3 fixed combinations, column 20 belongs to the unused fourth set. An empty cell must
    // stay empty, or OK could store a mark for a set that does not exist.
    tpCycle(f, 1, 20);
    EXPECT_EQ(f.cells[1][20], "");
    tpKey(f, 1, 0, 'A');
    EXPECT_EQ(f.cells[1][0], "r1   Stop 1");
    // Cycling is for letter cells only. The crescendo and P number cells change through their
    // keys.
    tpCycle(f, 1, kTpCrescendoColumn);
    tpCycle(f, 1, kTpNumberColumn);
    EXPECT_EQ(f.cells[1][kTpCrescendoColumn], "..");
    EXPECT_EQ(f.cells[1][kTpNumberColumn], "...");
}

TEST(TableP, CrescendoCellKeys)
{
    struct Case {
        int steps;
        std::string start, keys, result;
    };
    // The values form a ring: "..", 01 up to the step count, A1 up to A9 or the step count if that
    // is lower, then ".." again. With 4 steps, 04 is followed by A1, and A7 is refused. A digit
    // shifts in from the right, so 2 after 01 gives 12, while 5 after 01 gives 15, above 12 steps,
    // and clears the cell.
    const Case cases[] = {
        {12, "12", "+", "A1"}, {12, "A9", "+", ".."}, {12, "..", "-", "A9"}, {12, "..", "A", " A"},
        {12, "..", "A3", "A3"}, {12, "..", "1", "01"}, {12, "..", "15", ".."}, {12, "01", "2", "12"},
        {12, "05", "-", "04"},  {12, "01", "-", ".."}, {12, "..", "+", "01"}, {4, "..", "A7", ".."},
        {4, "..", "A4", "A4"},  {4, "04", "+", "A1"},  {12, "07", "X", "07"},
    };
    for (const Case &c : cases) {
        auto m = project();
        m->funztab[FxCrescendo][fx::Count] = static_cast<Cell>(c.steps);
        RecordingPlatform p;
        TablePForm f = loadTableP(*m, p);
        f.cells[1][kTpCrescendoColumn] = c.start;
        typeKeys(f, 1, kTpCrescendoColumn, c.keys);
        EXPECT_EQ(f.cells[1][kTpCrescendoColumn], c.result) << c.steps << " " << c.start << " " << c.keys;
    }
}

TEST(TableP, LeavingAHalfTypedCrescendoCellClearsIt)
{
    auto m = project();
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // The form has to know which cell is selected, since the tidying happens when the selection
    // moves away. A lone " A" is not a complete step and must not remain to be written by OK.
    tpSelect(f, 2, kTpCrescendoColumn);
    tpKey(f, 2, kTpCrescendoColumn, 'A');
    EXPECT_EQ(f.cells[2][kTpCrescendoColumn], " A");
    tpSelect(f, 3, 2);
    EXPECT_EQ(f.cells[2][kTpCrescendoColumn], "..");
}

TEST(TableP, NumberCellKeys)
{
    struct Case {
        std::string start, keys, result;
    };
    // Numbers run from 1 to 255, and going past either end empties the cell. Digits shift in from
    // the right and only the last three are kept: 4 after 123 gives 234, and 6 after 25 gives 256,
    // which is too high. Backspace drops the last digit.
    const Case cases[] = {
        {"...", "2", " 2"}, {"...", "25", " 25"}, {"...", "256", "..."}, {"255", "+", "..."},
        {"123", "\b", " 12"}, {" 2", "\b", "..."}, {"...", "\b", "..."}, {"...", "-", "..."},
        {" 7", "-", " 6"},  {"...", "+", " 1"},  {"123", "4", "234"},   {" 9", "X", " 9"},
    };
    for (const Case &c : cases) {
        auto m = project();
        RecordingPlatform p;
        TablePForm f = loadTableP(*m, p);
        f.cells[1][kTpNumberColumn] = c.start;
        typeKeys(f, 1, kTpNumberColumn, c.keys);
        EXPECT_EQ(f.cells[1][kTpNumberColumn], c.result) << c.start << " " << c.keys;
    }

    // In single-cable mode the column takes no keys.
    auto m = project();
    m->sysmode = 1;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    typeKeys(f, 1, kTpNumberColumn, "12+");
    EXPECT_EQ(f.cells[1][kTpNumberColumn], "...");
}

TEST(TableP, OkWritesTheRowsAndTheSavedFileHasThemByteForByte)
{
    marlune::testing::TempDir dir;
    auto m = project();
    m->prjdir = dir.str() + "/";
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // One change or more in each function, so that a wrong offset anywhere in the row shows up.
    // The two plus keys take the crescendo from ".." through 01 to 02.
    tpKey(f, 2, 2, 'A');
    tpKey(f, 2, 9, 'E');
    tpCycle(f, 2, 27);
    typeKeys(f, 2, kTpCrescendoColumn, "++");
    tpKey(f, 2, 51, 'A');
    tpCycle(f, 2, 53);
    tpKey(f, 2, 63, 'E');
    ASSERT_TRUE(acceptTableP(*m, p, f));

    std::string row2 = plainRow(2);
    row2[6] = 'A';
    row2[13] = 'E';
    row2[31] = 'E';
    row2[47] = '0', row2[48] = '2';
    row2[56] = 'A';
    row2[58] = 'A';
    row2[68] = 'E';
    EXPECT_EQ(m->tabprows[1], row2);
    // The cells of the fourth block, the unused ripieni and cancellers and
    // the cells of rows beyond the stops are dots.
    EXPECT_EQ(m->tabprows[0], plainRow(1));
    // A row beyond the stops has dots even where the other rows have separators, but keeps the
    // full 84 characters.
    EXPECT_EQ(m->tabprows[9], "R10   " + std::string(78, '.'));
    EXPECT_EQ(m->modtabp, kFlagTrue);
    EXPECT_EQ(m->modprf, 0);
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "");
    // No P number was given, so OK must leave these entries unset and not store zeros.
    for (int i = 0; i < kMaxStops; ++i)
        ASSERT_EQ(m->funztab[FxTableP][i], kUnset) << i;

    ASSERT_EQ(writeascfile(*m, p, "ORGAN.ASC"), 0);
    const std::string file = dir.read("ORGAN.ASC");
    // The first row and its line end take 84 + 2 characters, so the second row starts at 86.
    // Comparing both rows with their line ends also catches a missing or extra character between
    // them.
    const std::size_t start = file.find("\r\n") + 2;
    EXPECT_EQ(file.substr(start, row2.size() + 2), row2 + "\r\n");
    EXPECT_EQ(file.substr(0, start), plainRow(1) + "\r\n");
}

TEST(TableP, OkWithoutChangesRaisesNoFlag)
{
    auto m = project();
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    ASSERT_TRUE(acceptTableP(*m, p, f)); // the template becomes dotted rows
    // The first OK is only there to turn the template into saved rows. Resetting the flag lets the
    // second OK, which writes the same text again, be judged alone.
    m->modtabp = 0;
    f = loadTableP(*m, p);
    ASSERT_TRUE(acceptTableP(*m, p, f));
    EXPECT_EQ(m->modtabp, 0);
    EXPECT_EQ(m->modprf, 0);
}

TEST(TableP, RefusedOkEscAndClearAllLeaveTheModel)
{
    auto m = project();
    RecordingPlatform p;
    const Snapshot before(*m);

    // P numbers on some stops only: refused, the window stays.
    TablePForm f = loadTableP(*m, p);
    // A letter is changed as well, so the snapshot would reveal an OK that wrote the rows before
    // it checked the numbers. Stop 3 has no number while the others do: either all stops have one
    // or none has.
    tpKey(f, 1, 2, 'A');
    giveNumbers(f, {1, 2, 0, 4, 5});
    EXPECT_FALSE(acceptTableP(*m, p, f));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<msgstrasc0>");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(Snapshot(*m), before);

    // Clear all, then the window is closed without OK.
    p.messages.clear();
    p.replies = {MsgResult::Ok};
    clearTableP(*m, p, f);
    EXPECT_EQ(p.messages.at(0).text, "<msgannull>");
    EXPECT_EQ(p.messages.at(0).buttons, MsgButtons::OkCancel);
    EXPECT_EQ(f.cells[1][2], ".");
    EXPECT_EQ(f.cells[1][kTpNumberColumn], "...");
    // After a clear the exit stays disabled until a cell is selected again.
    EXPECT_FALSE(f.exitEnabled);
    EXPECT_EQ(Snapshot(*m), before);
    tpSelect(f, 1, 3);
    EXPECT_TRUE(f.exitEnabled);

    // Clear all cancelled keeps the grid.
    tpKey(f, 1, 2, 'E');
    p.replies = {MsgResult::Cancel};
    clearTableP(*m, p, f);
    EXPECT_TRUE(f.exitEnabled);
    EXPECT_EQ(f.cells[1][2], "E");
    EXPECT_EQ(Snapshot(*m), before);
}

TEST(TableP, RepeatedNumbersAsk)
{
    marlune::testing::TempDir dir;
    // The file has to exist, because OK reports a stored path it cannot find and opens the dialog,
    // and this test expects no dialog.
    dir.write("OTHER.NUM", " 111111 \r\n");
    auto m = project(10);
    m->prjset[prj::TranscodingFile] = dir.file("OTHER.NUM");
    RecordingPlatform p;
    const Snapshot before(*m);
    TablePForm f = loadTableP(*m, p);
    // Stops 3 and 9 share the number 7. The message names stop 3, the first of the two.
    giveNumbers(f, {1, 2, 7, 4, 5, 6, 8, 9, 7, 10});

    // Yes goes back to the grid with nothing written, while No accepts the repeated number for
    // both stops.
    p.replies = {MsgResult::Yes};
    EXPECT_FALSE(acceptTableP(*m, p, f));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<msgstrasc1> 3\n<msgstrasc1a>");
    EXPECT_EQ(p.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Snapshot(*m), before);

    p.replies = {MsgResult::No};
    ASSERT_TRUE(acceptTableP(*m, p, f));
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(3)], 7);
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(9)], 7);
    // Stop 11 is the first beyond the 10 in use, so it must stay without a number.
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(11)], kUnset);
    EXPECT_EQ(m->prjset[prj::TranscodingFile], dir.file("OTHER.NUM"));
    EXPECT_EQ(m->modtabp, kFlagTrue);
    EXPECT_EQ(m->modprf, 0);
    EXPECT_TRUE(p.openRequests.empty());
}

TEST(TableP, TranscodingFileIsAskedForAndCancelGivesUpTheOk)
{
    auto m = project();
    RecordingPlatform p;
    const Snapshot before(*m);
    TablePForm f = loadTableP(*m, p);
    // Every stop has a different number, so the only thing still missing is the path. With no
    // reply prepared the dialog counts as cancelled, and with no earlier path to keep, the whole
    // OK is given up.
    giveNumbers(f, {5, 4, 3, 2, 1});

    EXPECT_FALSE(acceptTableP(*m, p, f)); // the dialog is cancelled
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<inftrasc>");
    EXPECT_EQ(p.messages[0].icon, MsgIcon::Information);
    ASSERT_EQ(p.openRequests.size(), 1u);
    EXPECT_EQ(p.openRequests[0].filter, "<cmdtrasc>");
    EXPECT_EQ(p.openRequests[0].filterIndex, 1);
    EXPECT_EQ(f.label1, "");
    EXPECT_EQ(Snapshot(*m), before);

    p.openReplies = {"/data/OTHER.NUM"};
    ASSERT_TRUE(acceptTableP(*m, p, f));
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "/data/OTHER.NUM");
    EXPECT_EQ(m->modprf, kFlagTrue);
    EXPECT_EQ(m->modtabp, kFlagTrue);
    // The numbers were given in reverse order, so this also shows that they are stored by stop and
    // not sorted.
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(1)], 5);
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(5)], 1);
}

TEST(TableP, DoubleClickOnThePathChoosesAnother)
{
    auto m = project();
    m->prjset[prj::TranscodingFile] = "/data/OLD.NUM";
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // No P numbers: there is no file to choose.
    EXPECT_TRUE(picktransfile(*m, p, f));
    EXPECT_EQ(f.label1, "");
    EXPECT_TRUE(p.openRequests.empty());

    f.label1 = "/data/OLD.NUM";
    giveNumbers(f, {1, 2, 3, 4, 5});
    EXPECT_TRUE(picktransfile(*m, p, f)); // cancelled: the shown path stands
    EXPECT_EQ(f.label1, "/data/OLD.NUM");
    EXPECT_TRUE(p.messages.empty());
    p.openReplies = {"/data/NEW.NUM"};
    EXPECT_TRUE(picktransfile(*m, p, f));
    EXPECT_EQ(f.label1, "/data/NEW.NUM");

    // The prepared reply was used by the call before, so this dialog is cancelled again. With an
    // empty label the same cancel now gives false, where the old path gave true.
    f.label1.clear();
    EXPECT_FALSE(picktransfile(*m, p, f)); // nothing to fall back on
    EXPECT_EQ(f.label1, "");
}

TEST(TableP, TheLabelSaysWhenNoFileIsChosen)
{
    auto m = project();
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // The placeholder is only for display. The form's label1 stays empty, since OK stores that
    // text as the path.
    EXPECT_EQ(transcodingLabelText(*m, f), "<TPNOFILE>");
    giveNumbers(f, {1, 2, 3, 4, 5});
    p.openReplies = {"/data/NEW.NUM"};
    EXPECT_TRUE(picktransfile(*m, p, f));
    EXPECT_EQ(transcodingLabelText(*m, f), "/data/NEW.NUM");
}

TEST(TableP, StoredPathShowsAsAPathOfThisMachineAndAMissingOneIsReported)
{
    auto m = project();
    m->prjset[prj::TranscodingFile] = "C:\\ORGANI\\DUOMO.NUM";
    m->funztab[FxTableP][tablep::pNumber(1)] = 1;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    // The drive letter is dropped and the backslashes become slashes.
    EXPECT_EQ(f.label1, "/ORGANI/DUOMO.NUM");
    giveNumbers(f, {1, 2, 3, 4, 5});

    // The file is gone: it is named, the dialog offered; Cancel keeps it.
    ASSERT_TRUE(acceptTableP(*m, p, f));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<ertrasc4>\n/ORGANI/DUOMO.NUM");
    EXPECT_EQ(p.openRequests.size(), 1u);
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "/ORGANI/DUOMO.NUM");
    EXPECT_EQ(m->modprf, kFlagTrue);
}

TEST(TableP, NoNumbersClearsThePath)
{
    auto m = project();
    m->prjset[prj::TranscodingFile] = "/data/OLD.NUM";
    m->funztab[FxTableP][tablep::pNumber(2)] = 9;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    EXPECT_EQ(f.cells[2][kTpNumberColumn], " 9");
    // Having no number on any stop is as valid as having one on each. The path has no use then, so
    // OK empties it without a message or dialog and raises modprf for the change.
    giveNumbers(f, {0, 0, 0, 0, 0});
    ASSERT_TRUE(acceptTableP(*m, p, f));
    EXPECT_EQ(m->prjset[prj::TranscodingFile], "");
    EXPECT_EQ(m->modprf, kFlagTrue);
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(2)], kUnset);
    EXPECT_TRUE(p.messages.empty());
}

TEST(TableP, ClearAllThenOkWritesTheTemplateAsSavedRows)
{
    auto m = project();
    // Character 6 of the row is grid column 2. The mark is in the model before loading, so the
    // test shows that OK after a clear overwrites stored letters.
    m->tabprows[0][6] = 'A';
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    EXPECT_EQ(f.cells[1][2], "A");
    p.replies = {MsgResult::Ok};
    clearTableP(*m, p, f);
    ASSERT_TRUE(acceptTableP(*m, p, f));
    EXPECT_EQ(m->tabprows[0], plainRow(1));
}

TEST(TableP, CrescendoAboveItsRangeIsNoCrescendoAndTheModelStays)
{
    auto m = project();
    // A count out of range is treated as 0 in the form alone: the crescendo cell is empty and
    // takes no keys, and the 120 in the model is not corrected by loading.
    m->funztab[FxCrescendo][fx::Count] = 120;
    RecordingPlatform p;
    TablePForm f = loadTableP(*m, p);
    EXPECT_EQ(f.crescendo, 0);
    EXPECT_EQ(f.tpextra, 0);
    EXPECT_EQ(f.cells[1][kTpCrescendoColumn], "");
    EXPECT_EQ(m->funztab[FxCrescendo][fx::Count], 120);
}

// Table P rows as the control unit receives them: two bits a cell, the
// crescendo cell as one byte.
#include "transmission/core/image.h"

#include "support/imagemodel.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

using namespace marlune;
using marlune::testing::imageModel;
using marlune::testing::tablePRow;
using marlune::testing::unusedTablePRow;

namespace {

template <typename Range>
std::string hex(const Range &b)
{
    std::ostringstream out;
    bool first = true;
    for (auto v : b) {
        out << (first ? "" : " ") << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << int(v);
        first = false;
    }
    return out.str();
}

const std::string kDots20(20, '.'), kDots16(16, '.'), kDots7(7, '.'), kDots24(24, '.');

std::string rowWithCrescendo(const std::string &c) { return tablePRow(1, kDots20 + kDots16 + c + kDots7 + kDots24); }

TEST(TablePRow, CrescendoCell)
{
    const std::pair<const char *, int> cases[] = {
        {"..", 0xFF}, {"05", 0x05}, {"12", 0x0C}, {"A3", 0x83}, {" A", 0xFF}, {"A0", 0xFF},
        {"A9", 0x89}, {"99", 0x63}, {" 7", 0x07}, {"7.", 0x07}, {"  ", 0xFF}, {"E1", 0xFF},
    };
    for (auto [cell, byte] : cases)
        EXPECT_EQ(encodeTablePRow(rowWithCrescendo(cell))[9], byte) << '"' << cell << '"';
}

// Stop 1 of the image model: cells set in every group of the row.
TEST(TablePRow, CellsPackFourToAByteLowBitsFirst)
{
    // Position 1 E (3), 2 A (1 << 2): 07. Position 5 E: byte 1 = 03.
    // Ripieni: 21 A, 22 E: byte 5 = 1 | 3 << 2 = 0D. Crescendo "05".
    // Position 39 E: byte 10 = 03. Position 46 A: 46 - 39 = 7, byte 11
    // bits 6..7 = 40. Position 69 E: 69 - 39 = 30, byte 17 bits 4..5 = 30.
    auto m = imageModel();
    EXPECT_EQ(hex(encodeTablePRow(m->tabprows[0])), "07 03 00 00 00 0D 00 00 00 05 03 40 00 00 00 00 00 30");
    EXPECT_EQ(hex(encodeTablePRow(m->tabprows[1])), "00 00 00 00 00 00 00 00 00 83 00 00 00 00 00 00 00 00");
    // Positions 33..36 all E fill byte 8.
    EXPECT_EQ(hex(encodeTablePRow(m->tabprows[2])), "00 00 00 00 00 00 00 00 FF 0C 00 00 00 00 00 00 00 00");
}

TEST(TablePRow, RowsWithoutCells)
{
    const std::string empty = "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00";
    EXPECT_EQ(hex(encodeTablePRow(unusedTablePRow(200))), empty);
    EXPECT_EQ(hex(encodeTablePRow("")), empty);
    EXPECT_EQ(hex(encodeTablePRow("R1")), empty);
    EXPECT_EQ(hex(encodeTablePRow(tablePRow(3, std::string(69, ' ')))), empty);
    // A short row keeps the cells it has; the crescendo of a row cut after
    // its first character reads that character alone.
    EXPECT_EQ(hex(encodeTablePRow("R1    E")), "03 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00");
    EXPECT_EQ(encodeTablePRow(std::string("R1    ") + std::string(36, '.') + "4")[9], 0x04);
}

TEST(TablePRow, SeparatorByteIsNeverACell)
{
    // Byte 179 taken as a byte: a row of separators only encodes as empty,
    // and extra separators do not shift the cells.
    EXPECT_EQ(encodeTablePRow(std::string("R1    ") + std::string(90, '\xb3'))[0], 0x00);
    std::string row = marlune::testing::tablePRow(1, "E");
    row.insert(6, "\xb3\xb3");
    EXPECT_EQ(encodeTablePRow(row)[0], 0x03);
}

TEST(TablePRow, PartTwoCarriesTheRowsInStopOrder)
{
    auto m = imageModel();
    const ImageParts parts = buildImage(*m, UnitLayout::L20, 1).parts;
    ASSERT_EQ(parts.part2.size(), 12u * 18 + 2);
    for (int s = 0; s < 12; ++s) {
        const auto row = encodeTablePRow(m->tabprows[static_cast<std::size_t>(s)]);
        EXPECT_TRUE(std::equal(row.begin(), row.end(), parts.part2.begin() + 18 * s)) << "stop " << s + 1;
    }
    // Type "10": rows 13 to 255 are rows without cells.
    const ImageParts p10 = buildImage(*m, UnitLayout::L10, 1).parts;
    EXPECT_EQ(hex(std::vector<std::uint8_t>(p10.part2.begin() + 18 * 12, p10.part2.begin() + 18 * 13)),
              "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00");
}

} // namespace

namespace {

// A used row of stop 1 whose cells are `cells` (69 of them, dots behind
// those given), then changed by `edit`.
template <class Edit>
std::string editedRow(std::string cells, Edit edit)
{
    cells.resize(69, '.');
    std::string row = tablePRow(1, cells);
    edit(row);
    return row;
}

std::string cellsAt(std::initializer_list<std::pair<int, char>> set)
{
    std::string cells(69, '.');
    for (auto [position, c] : set)
        cells[static_cast<std::size_t>(position - 1)] = c;
    return cells;
}

// Rows off the usual shape: cells counted after the label with every
// separator left out, wherever the separators stand and however long the
// row is; a cell beyond position 70 is never sent.
TEST(TablePRow, ShapesOffTheUsualRow)
{
    auto keep = [](std::string &) {};
    struct Case {
        const char *what;
        std::string row;
        const char *bytes;
    };
    const Case cases[] = {
        {"every cell E", editedRow(std::string(69, 'E'), keep),
         "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 3F"},
        {"every cell A", editedRow(std::string(69, 'A'), keep),
         "55 55 55 55 55 55 55 55 55 FF 55 55 55 55 55 55 55 15"},
        {"cells on both sides of each byte and run",
         editedRow(cellsAt({{32, 'E'}, {33, 'A'}, {36, 'E'}, {37, 'A'}, {38, '9'}, {39, 'A'}, {42, 'E'}, {43, 'E'}, {69, 'A'}}), keep),
         "00 00 00 00 00 00 00 C0 C1 89 C1 03 00 00 00 00 00 10"},
        {"one character short", editedRow(std::string(69, 'E'), [](std::string &r) { r.pop_back(); }),
         "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 0F"},
        {"one cell more: position 70", editedRow("", [](std::string &r) { r += 'E'; }),
         "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 C0"},
        {"cells beyond position 70", editedRow("", [](std::string &r) { r += "AEEEEEEE"; }),
         "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 40"},
        {"a separator in place of cell 1 moves every cell one down",
         editedRow(cellsAt({{1, 'E'}, {37, '1'}, {38, '2'}, {39, 'A'}}), [](std::string &r) { r[6] = '\xb3'; }),
         "00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00"},
        {"a cell in place of the first separator moves every cell one up",
         editedRow(cellsAt({{37, '0'}, {38, '5'}}), [](std::string &r) { r[11] = 'E'; }),
         "00 0C 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
        {"a separator inside the crescendo cell",
         editedRow(cellsAt({{37, 'A'}, {38, '3'}, {39, 'E'}}), [](std::string &r) { r[47] = '\xb3'; }),
         "00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00"},
        {"bytes that only look like the separator are cells",
         editedRow(cellsAt({{1, '\xb2'}, {2, '\xb4'}, {3, '\x33'}, {4, 'E'}, {5, '\x33'}, {6, 'A'}}), keep),
         "C0 04 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
        {"small letters are no cells", editedRow(cellsAt({{1, 'e'}, {2, 'a'}, {3, 'E'}, {4, 'x'}}), keep),
         "30 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(encodeTablePRow(c.row)), c.bytes) << c.what;
}

} // namespace

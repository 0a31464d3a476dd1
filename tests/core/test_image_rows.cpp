// Table P rows as the control unit receives them: two bits a cell, the
// crescendo cell as one byte.
#include "transmission/core/image.h"

#include "support/imagemodel.h"
#include "support/plainrow.h"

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

// Rows in the usual shape with any mix of cells, stray separators inside
// the runs of cells, and rows one character off that shape: each encodes as
// the plain rule gives it.
TEST(TablePRow, EveryShapeEncodesAsThePlainRule)
{
    const char alphabet[] = {'.', ' ', 'E', 'A', '0', '5', '9', '\xb3', 'e', 'x'};
    std::uint32_t seed = 2024;
    auto next = [&](std::uint32_t span) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % span;
    };
    for (int n = 0; n < 4000; ++n) {
        std::string cells(69, '.');
        for (char &c : cells)
            c = alphabet[next(n % 3 == 0 ? 8 : 7)]; // every third row may hold stray separators
        std::string row = marlune::testing::tablePRow(1 + n % 255, cells);
        if (n % 5 == 0)
            row.pop_back();
        if (n % 7 == 0)
            row += alphabet[next(10)];
        EXPECT_EQ(hex(encodeTablePRow(row)), hex(marlune::testing::plainEncodedRow(row))) << row;
    }
}

} // namespace

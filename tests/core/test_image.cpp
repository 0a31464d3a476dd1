// The configuration image of the three control-unit types, byte for byte:
// golden files of one installation, the bytes of every block worked out by
// hand from that installation, the gaps, and the checksums summed here.
#include "transmission/core/image.h"
#include "files/ascfile.h"
#include "model/cells.h"

#include "support/imagemodel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

using namespace marlune;
using marlune::testing::imageModel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A byte sum modulo 32768, high byte first: what the unit compares.
Bytes sumOf(const Bytes &part)
{
    // The last two bytes are left out because they hold the checksum itself. As 256 divides 32768,
    // the low byte is the same before and after the modulo: a sum of 40000 leaves 7232, sent as 1C
    // 40. The part must have at least two bytes.
    long sum = std::accumulate(part.begin(), part.end() - 2, 0L);
    return {static_cast<std::uint8_t>(sum % 32768 / 256), static_cast<std::uint8_t>(sum % 256)};
}

Bytes bytesAt(const Bytes &part, std::size_t offset, std::size_t count)
{
    // A range past the end gives an empty result, so a comparison with expected bytes fails
    // instead of reading outside the part. The keyboard limit test relies on this when it expects
    // an empty text for a record that is not there.
    if (offset + count > part.size())
        return {};
    return Bytes(part.begin() + static_cast<long>(offset), part.begin() + static_cast<long>(offset + count));
}

std::string hex(const Bytes &b)
{
    std::ostringstream out;
    // The cast to int prints a number where a byte type would print a character. The width has to
    // be set again for each byte because the stream drops it after one output, while the fill and
    // the base stay.
    for (std::size_t i = 0; i < b.size(); ++i)
        out << (i ? " " : "") << std::uppercase << std::hex << std::setw(2) << std::setfill('0') << int(b[i]);
    return out.str();
}

const char *layoutName(UnitLayout l) { return l == UnitLayout::L10 ? "10" : l == UnitLayout::L20 ? "20" : "21"; }

ImageParts build(Model &m, UnitLayout layout, int target)
{
    // A refused image is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then goes on with the parts of the failed result.
    ImageResult r = buildImage(m, layout, target);
    EXPECT_TRUE(r.ok()) << r.errorKey;
    return r.parts;
}

// ---- the blocks of each layout, with their bytes for the image model -----

struct Spot {
    // Shown when the bytes differ, and written as a note above the matching row of the golden
    // file.
    const char *name;
    int offset;
    Bytes bytes;
};

// Target 1 (organ body 1). Values come from imageModel(); the derived ones
// are worked out in the comments.
const std::vector<Spot> &spots20and10()
{
    // Types 20 and 10 share these offsets; the reversibles' stops, which differ, have a test of
    // their own. Words are two bytes, high byte first, and FF FF marks an unset one. Word n of a
    // block stands at its start plus 2 * n: the keyboard block at 48 has a count and seven words
    // for each of eight keyboards, so the last one is word 56, at 160. In the same way the P
    // number of stop 12 is at 2688 + 2 * 11.
    static const std::vector<Spot> spots = {
        {"stop count 12", 0, {0x00, 0x0C}},
        {"stop tabs 100..111", 2, {0x00, 0x64, 0x00, 0x6F}},
        {"first stop output 300", 6, {0x01, 0x2C}},
        {"stop-output end 300 + 12 - 1 = 311", 8, {0x01, 0x37}},
        {"control kind, zero word, advance by lines", 10, {0x00, 0x01, 0x00, 0x00, 0x00, 0x01}},
        {"console stop outputs 200..211", 16, {0x00, 0x01, 0x00, 0xC8, 0x00, 0xD3}},
        {"unison stops: 5, then unset", 32, {0x00, 0x05, 0xFF, 0xFF}},
        {"keyboard count and keyboard 1", 48, {0x00, 0x03, 0x00, 0x3D, 0x00, 0x01, 0x00, 0x3D, 0x00, 0x00, 0xFF, 0xFF}},
        {"last word of keyboard 8", 160, {0xFF, 0xFF}},
        {"output groups: count, group 1 lines and outputs", 192, {0x00, 0x03, 0x00, 0x03, 0x00, 0x3D}},
        {"group 3 proportional", 192 + 2 * (17 + 5), {0x00, 0x01}},
        {"fixed combinations", 736, {0x00, 0x01, 0x00, 0xA0}},
        {"ripieni up to the TUTTI switch", 768, {0x00, 0x02}},
        {"TUTTI switch", 782, {0x00, 0x01}},
        {"crescendo 20 steps", 800, {0x00, 0x14}},
        {"crescendo pedal-disable", 816, {0x00, 0x01, 0x00, 0xA9}},
        {"automatic pedal", 832, {0x00, 0x01}},
        // Particular groups present (2 groups of 3): the range ends come from
        // row 6: 195, 197, 257.
        {"levels, first piston, last piston of the groups 195", 864, {0x00, 0x0A, 0x00, 0xB4, 0x00, 0xC3}},
        {"general pistons 4, pistons per group 3, unused word", 870, {0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF}},
        {"commands 184 .. 197, lamps 232 .. 257", 876, {0x00, 0xB8, 0x00, 0xC5, 0x00, 0xE8, 0x01, 0x01}},
        {"combination-action stop outputs 240..251", 884, {0x00, 0xF0, 0x00, 0xFB}},
        // Header 262 = lowest 1, six stops; 1797 = lowest 7, five stops.
        {"group headers 1 and 2, then 0", 888, {0x00, 0x06, 0x00, 0x01, 0x00, 0x05, 0x00, 0x07, 0x00, 0x00}},
        {"magnet time -4 as a byte", 920, {0x00, 0xFC}},
        {"own levels 0, then unset", 922, {0x00, 0x00, 0xFF, 0xFF}},
        {"reversibles", 992, {0x00, 0x02, 0x00, 0xC8}},
        {"transposer", 1056, {0x00, 0x01, 0x00, 0xCA}},
        {"cancellers 3 plus the general one", 1088, {0x00, 0x04, 0x00, 0xAB}},
        {"general canceller switch", 1102, {0x00, 0x01}},
        {"expression inputs", 1120, {0x00, 0x02, 0x00, 0xCC, 0x00, 0xCD}},
        {"expression outputs 320..327", 1126, {0x01, 0x40, 0x01, 0x47}},
        // F(FxExpressions, expressions::SignalFirst) = 40 with signalling counts 3, 0, 2.
        {"slider signalling", 1130, {0x00, 0x28, 0x00, 0x2A, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x2B, 0x00, 0x2C}},
        {"sliders: steps, outputs, coding", 1142,
         {0x00, 0x08, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00}},
        {"structure: 1 console, 2 bodies, target 1, mode 1", 1168, {0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01}},
        {"radio", 1184, {0x00, 0x01, 0x00, 0xD2}},
        {"proportional mode", 1248, {0x00, 0x01, 0x00, 0xD4}},
        {"pallet opening", 1264, {0x00, 0x01, 0x00, 0xD5}},
        // Inputs 214..217, lamps 262..265: the selectors stop one short.
        {"selectors", 1280,
         {0x00, 0x02, 0x00, 0xD6, 0x00, 0xD8, 0x01, 0x06, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {"first positions", 1312, {0x00, 0x01, 0x00, 0x01, 0x00, 0x00}},
        {"highest positions", 1376, {0x00, 0x01, 0x00, 0x02, 0x00, 0x00}},
        {"memorise command and y(87)", 1440,
         {0x00, 0x01, 0x00, 0xD9, 0x00, 0xD9, 0x01, 0x09, 0x01, 0x09, 0x00, 0x01, 0x00, 0x01, 0xFF, 0xFF}},
        {"stop outputs of body 1", 1664, {0x00, 0x01, 0x00, 0x02}},
        {"body 1 has no output for stop 11", 1664 + 20, {0xFF, 0xFF}},
        {"stops of the particular groups", 2176, {0x00, 0x01}},
        {"last stop of the particular groups", 2176 + 20, {0x00, 0x0B, 0xFF, 0xFF}},
        {"P number of stop 1", 2688, {0x00, 0x65}},
        {"P number of stop 12", 2688 + 22, {0x00, 0x70, 0xFF, 0xFF}},
        {"transcoding totals", 3200, {0x00, 0x0C, 0x00, 0x02}},
    };
    return spots;
}

const std::vector<Spot> &spots21()
{
    // Type 21 arranges the blocks differently; the structure words, for one, move from 1168 to
    // 3200. Ranges are sent as the cells hold them: the general pistons end at 183 (B7) here,
    // where the other list takes the end 195 (C3) from the particular groups. The magnet time is
    // an ordinary word, so a negative value goes out as FF FF and not as its low byte FC.
    static const std::vector<Spot> spots = {
        {"stop count 12", 0, {0x00, 0x0C}},
        {"first stop output and its end", 6, {0x01, 0x2C, 0x01, 0x37}},
        {"zero word, then no advance word", 12, {0x00, 0x00, 0xFF, 0xFF}},
        {"console stop outputs", 16, {0x00, 0x01, 0x00, 0xC8, 0x00, 0xD3}},
        {"unison stops", 32, {0x00, 0x05, 0xFF, 0xFF}},
        {"stop outputs of body 1", 48, {0x00, 0x01, 0x00, 0x02}},
        {"P number of stop 1", 560, {0x00, 0x65}},
        {"transcoding totals", 1060, {0x00, 0x0C, 0x00, 0x02}},
        {"keyboard count", 1072, {0x00, 0x03, 0x00, 0x3D}},
        {"keyboard exchange: one command on input 150", 1072 + 140, {0x00, 0x01, 0x00, 0x96, 0x00, 0x96}},
        {"keyboard exchange pair 1: keyboards 1 and 2", 1232, {0x00, 0x01, 0x00, 0x02, 0xFF, 0xFF}},
        {"output groups", 1296, {0x00, 0x03, 0x00, 0x03}},
        {"fixed combinations", 1856, {0x00, 0x01}},
        {"ripieni", 1888, {0x00, 0x02}},
        {"TUTTI switch and TUTTI-selectable count", 1888 + 14, {0x00, 0x01, 0x00, 0x02}},
        {"crescendo", 1920, {0x00, 0x14}},
        {"crescendo pedal-disable", 1936, {0x00, 0x01}},
        {"automatic pedal", 1952, {0x00, 0x01}},
        {"general combinations as they stand", 1984, {0x00, 0x0A, 0x00, 0x04, 0x00, 0xB4, 0x00, 0xB7}},
        {"magnet time -4 is no word; advance by lines", 2004, {0xFF, 0xFF, 0x00, 0x01}},
        {"particular combinations as they stand", 2032, {0x00, 0x02, 0x00, 0x03, 0x00, 0xBE, 0x00, 0xC3}},
        {"group headers", 2072, {0x00, 0x06, 0x00, 0x01}},
        {"stops of the particular groups", 2112, {0x00, 0x01}},
        {"reversibles", 2624, {0x00, 0x02}},
        {"reversibles' stops", 2656, {0x00, 0x03, 0x00, 0x08}},
        {"transposer", 2688, {0x00, 0x01}},
        {"cancellers", 2720, {0x00, 0x04, 0x00, 0xAB}},
        {"expressions", 2752, {0x00, 0x02}},
        {"slider signalling", 2762, {0x00, 0x28, 0x00, 0x2A, 0xFF, 0xFF}},
        {"special commands", 2800, {0x00, 0x01, 0x00, 0xCE}},
        {"special command words", 2816, {0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0xFF, 0xFF}},
        {"radio", 2880, {0x00, 0x01}},
        {"proportional mode", 2912, {0x00, 0x01}},
        {"pallet opening", 2944, {0x00, 0x01}},
        {"selectors", 2976, {0x00, 0x02, 0x00, 0xD6, 0x00, 0xD8}},
        {"first positions", 3008, {0x00, 0x01}},
        {"highest positions", 3072 + 2, {0x00, 0x02}},
        {"memorise command", 3136, {0x00, 0x01, 0x00, 0xD9}},
        {"MIDI", 3168, {0x00, 0x06}},
        {"structure: target 1", 3200, {0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01}},
    };
    return spots;
}

// Offsets of part1 that no block fills and that must therefore stay FF.
struct Gap {
    int from, to; // inclusive
};

const std::vector<Gap> &gaps(UnitLayout l)
{
    // The last gap of each of the three tables ends at 3583, because the line records start at
    // 3584.
    static const std::vector<Gap> g20 = {
        {22, 31},     {46, 47},     {162, 191},   {706, 735},   {750, 767},   {784, 799},
        {814, 815},   {830, 831},   {846, 863},   {874, 875},   {938, 991},   {1006, 1023},
        {1070, 1087}, {1104, 1119}, {1160, 1167}, {1176, 1183}, {1204, 1247}, {1296, 1311},
        {1456, 1663}, {2686, 2687}, {3198, 3199}, {3204, 3583}};
    // This differs from type 20 in two places, both due to the 32 bytes of reversibles' stops:
    // 1024 to 1055 is blank here, and the gap from 1204 ends at 1215 because the stops start at
    // 1216.
    static const std::vector<Gap> g10 = {
        {22, 31},     {46, 47},     {162, 191},   {706, 735},   {750, 767},   {784, 799},
        {814, 815},   {830, 831},   {846, 863},   {874, 875},   {938, 991},   {1006, 1055},
        {1070, 1087}, {1104, 1119}, {1160, 1167}, {1176, 1183}, {1204, 1215}, {1296, 1311},
        {1456, 1663}, {2686, 2687}, {3198, 3199}, {3204, 3583}};
    static const std::vector<Gap> g21 = {
        {14, 15},     {22, 31},     {46, 47},     {548, 559},   {1064, 1071}, {1272, 1295},
        {1810, 1855}, {1870, 1887}, {1906, 1919}, {1934, 1935}, {1950, 1951}, {1966, 1983},
        {2012, 2031}, {2104, 2111}, {2622, 2623}, {2638, 2655}, {2702, 2719}, {2736, 2751},
        {2792, 2799}, {2864, 2879}, {2900, 2911}, {2928, 2943}, {2960, 2975}, {2992, 3007},
        {3152, 3167}, {3182, 3199}, {3208, 3583}};
    return l == UnitLayout::L10 ? g10 : l == UnitLayout::L20 ? g20 : g21;
}

const UnitLayout kLayouts[] = {UnitLayout::L20, UnitLayout::L21, UnitLayout::L10};

TEST(ImageLayout, EveryBlockCarriesItsCells)
{
    for (UnitLayout l : kLayouts) {
        auto m = imageModel();
        const Bytes part1 = build(*m, l, 1).part1;
        for (const Spot &s : l == UnitLayout::L21 ? spots21() : spots20and10())
            EXPECT_EQ(hex(bytesAt(part1, static_cast<std::size_t>(s.offset), s.bytes.size())), hex(s.bytes))
                << "layout " << layoutName(l) << ", " << s.name << " at " << s.offset;
    }
}

TEST(ImageLayout, ReversibleStopsStandWhereTheUnitLooks)
{
    auto m = imageModel();
    const Bytes stops = {0x00, 0x03, 0x00, 0x08, 0xFF, 0xFF};
    const Bytes p20 = build(*m, UnitLayout::L20, 1).part1;
    const Bytes p10 = build(*m, UnitLayout::L10, 1).part1;
    EXPECT_EQ(bytesAt(p20, 1024, 6), stops);
    EXPECT_EQ(bytesAt(p10, 1216, 6), stops);
    // The place the other type uses must stay blank, so stops written to both offsets would fail
    // here.
    EXPECT_EQ(bytesAt(p10, 1024, 32), Bytes(32, 0xFF));
    EXPECT_EQ(bytesAt(p20, 1216, 32), Bytes(32, 0xFF));
}

TEST(ImageLayout, GapsStayBlank)
{
    for (UnitLayout l : kLayouts) {
        auto m = imageModel();
        const Bytes part1 = build(*m, l, 2).part1;
        for (const Gap &g : gaps(l))
            for (int i = g.from; i <= g.to; ++i)
                ASSERT_EQ(part1[static_cast<std::size_t>(i)], 0xFF) << "layout " << layoutName(l) << " offset " << i;
    }
}

// The console and organ body 1 read body 1's tables; body 2 reads its own.
TEST(ImageLayout, TargetChoosesTheBodyAndTheTargetWord)
{
    struct Case {
        UnitLayout layout;
        int target;
        int offset;
        Bytes bytes;
    };
    // Offsets 1172 and 3204 are the third word of the structure block and carry the target number.
    // With target 0 that word is 0, while the stop outputs are still body 1's 300 to 311. For body
    // 2 the group block reads one group, two lines and four outputs, and its expression outputs
    // are unset.
    const Case cases[] = {
        {UnitLayout::L20, 0, 1168, {0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01}},
        {UnitLayout::L20, 0, 6, {0x01, 0x2C, 0x01, 0x37}},
        {UnitLayout::L20, 2, 1168, {0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x01}},
        // Body 2: stop outputs from 400, so 400 + 12 - 1 = 411 (0x19B).
        {UnitLayout::L20, 2, 6, {0x01, 0x90, 0x01, 0x9B}},
        {UnitLayout::L20, 2, 192, {0x00, 0x01, 0x00, 0x02, 0x00, 0x04, 0x01, 0xF4}},
        {UnitLayout::L20, 2, 1126, {0xFF, 0xFF, 0xFF, 0xFF}},
        {UnitLayout::L20, 2, 1664, {0x00, 0x03, 0x00, 0x04, 0x00, 0x0B, 0x00, 0x0C, 0xFF, 0xFF}},
        {UnitLayout::L10, 2, 1172, {0x00, 0x02}},
        {UnitLayout::L10, 0, 1172, {0x00, 0x00}},
        {UnitLayout::L21, 2, 3204, {0x00, 0x02}},
        {UnitLayout::L21, 0, 3204, {0x00, 0x00}},
        {UnitLayout::L21, 2, 48, {0x00, 0x03, 0x00, 0x04, 0x00, 0x0B}},
        {UnitLayout::L21, 2, 1296, {0x00, 0x01, 0x00, 0x02}},
    };
    for (const Case &c : cases) {
        auto m = imageModel();
        EXPECT_EQ(hex(bytesAt(build(*m, c.layout, c.target).part1, static_cast<std::size_t>(c.offset), c.bytes.size())),
                  hex(c.bytes))
            << "layout " << layoutName(c.layout) << " target " << c.target << " offset " << c.offset;
    }
}

// ---- golden files ---------------------------------------------------------

std::string goldenPath(UnitLayout l) { return std::string(MARLUNE_FIXTURE_DIR) + "/image/layout" + layoutName(l) + ".hex"; }

void writeHexPart(std::ostream &out, const char *name, const Bytes &part, const std::vector<Spot> *spots)
{
    // This is the heading readGolden looks for. The size is there for people and is not used when
    // the file is read back.
    out << name << ' ' << std::dec << part.size() << "\n";
    for (std::size_t line = 0; line < part.size(); line += 16) {
        // A note goes above the row whose 16 offsets include the start of its block, so the block
        // at 1072 + 140 = 1212 is announced above row 1200.
        if (spots)
            for (const Spot &s : *spots)
                if (static_cast<std::size_t>(s.offset) >= line && static_cast<std::size_t>(s.offset) < line + 16)
                    out << "# " << std::dec << s.offset << ": " << s.name << "\n";
        // Offsets in decimal, as the layout tables give them; bytes in hex.
        out << std::dec << std::setw(5) << std::setfill('0') << line << ' ';
        // The zero fill set for the offset still holds here, but the base changes to hex and has
        // to be set back to decimal for the next row.
        for (std::size_t i = line; i < std::min(part.size(), line + 16); ++i)
            out << ' ' << std::uppercase << std::hex << std::setw(2) << int(part[i]);
        out << "\n";
    }
}

// Reads the parts back: "part1 <size>", "part2 <size>", then lines of an
// offset and up to 16 bytes; "#" lines are notes.
ImageParts readGolden(const std::string &path)
{
    ImageParts parts;
    // A file that cannot be opened gives no lines and so empty parts, which the golden test
    // reports before it compares.
    std::ifstream in(path);
    std::string line;
    Bytes *current = nullptr;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // With position 0, rfind can match at the start of the line and nowhere else, so this is a
        // prefix test.
        if (line.rfind("part1", 0) == 0) {
            current = &parts.part1;
            continue;
        }
        if (line.rfind("part2", 0) == 0) {
            current = &parts.part2;
            continue;
        }
        std::istringstream words(line);
        std::string offset, byte;
        // The offset is taken off the row first, or it would be read as a byte. The bytes are then
        // appended in file order, so the offsets have no influence on where they land.
        words >> offset;
        while (current && words >> byte)
            current->push_back(static_cast<std::uint8_t>(std::stoi(byte, nullptr, 16)));
    }
    return parts;
}

// Set MARLUNE_WRITE_GOLDEN=1 to rewrite the files after a deliberate change;
// then read the difference before keeping it.
TEST(ImageGolden, EachLayoutMatchesItsFile)
{
    for (UnitLayout l : kLayouts) {
        auto m = imageModel();
        const ImageParts parts = build(*m, l, 1);
        // The test is whether the variable exists, so a value of 0 rewrites the files as well.
        if (std::getenv("MARLUNE_WRITE_GOLDEN")) {
            // The stream closes at the end of this block, which writes out the text before
            // readGolden opens the file. A run that rewrites therefore compares the image with
            // itself and says nothing about the change.
            std::ofstream out(goldenPath(l));
            out << "# Image model (tests/support/imagemodel.h), layout \"" << layoutName(l) << "\", target 1\n";
            writeHexPart(out, "part1", parts.part1, l == UnitLayout::L21 ? &spots21() : &spots20and10());
            writeHexPart(out, "part2", parts.part2, nullptr);
        }
        const ImageParts golden = readGolden(goldenPath(l));
        ASSERT_FALSE(golden.part1.empty()) << goldenPath(l);
        EXPECT_EQ(parts.part1, golden.part1) << "layout " << layoutName(l);
        EXPECT_EQ(parts.part2, golden.part2) << "layout " << layoutName(l);
    }
}

// ---- part lengths, records and checksums ----------------------------------

TEST(ImageParts, LengthsFollowTheLinesAndTheStops)
{
    // Part1 is 3584 bytes of blocks, the line records and a two-byte checksum: body 1 gives 3584 +
    // 84 + 2 = 3670, also when the target is the console. Type 10 reserves 768 records of 10 bytes
    // however many lines are used. Part2 has 18 bytes per stop, so 12 * 18 + 2 = 218, but type 10
    // sends 255 rows, 4592 bytes with the checksum.
    auto m = imageModel();
    // Body 1 has six lines, body 2 two; the model has twelve stops.
    EXPECT_EQ(build(*m, UnitLayout::L20, 1).part1.size(), 3584u + 6 * 14 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L21, 0).part1.size(), 3584u + 6 * 14 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L20, 2).part1.size(), 3584u + 2 * 14 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L10, 2).part1.size(), 3584u + 7680 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L20, 1).part2.size(), 12u * 18 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L21, 1).part2.size(), 12u * 18 + 2);
    EXPECT_EQ(build(*m, UnitLayout::L10, 1).part2.size(), 255u * 18 + 2);
}

// Group 1's third line equals its first in keyboard, keys and output, so it
// follows the first as a continuation line with those words 0.
TEST(ImageRecords, BodyOneInBothRecordForms)
{
    auto m = imageModel();
    const Bytes long1 = build(*m, UnitLayout::L20, 1).part1;
    // Byte 1 is the keyboard, bytes 2 and 3 the keys, byte 4 the selector, byte 5 the output and
    // bytes 6 to 11 the stops. The third record reads keyboard 2, keys 1 and 56, selector code 10,
    // output 1, stops 1 to 6.
    const Bytes expected14[] = {
        {0x00, 0x01, 0x01, 0x3D, 0x00, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0x02, 0x01, 0x38, 0x0A, 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x00},
        {0x00, 0x02, 0x01, 0x38, 0x09, 0x01, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0x03, 0x01, 0x1E, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0x01, 0x01, 0x08, 0x00, 0x01, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    };
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(hex(bytesAt(long1, 3584 + 14 * i, 14)), hex(expected14[i])) << "record " << i + 1;

    // The short form drops stops 4 to 6 and moves the selector to byte 8.
    const Bytes short1 = build(*m, UnitLayout::L10, 1).part1;
    // Byte 4 stays 0 and byte 9 takes stop 3, so in the third record the selector 0A stands
    // between stops 2 and 3.
    const Bytes expected10[] = {
        {0x00, 0x01, 0x01, 0x3D, 0x00, 0x01, 0x01, 0x02, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
        {0x00, 0x02, 0x01, 0x38, 0x00, 0x01, 0x01, 0x02, 0x0A, 0x03},
        {0x00, 0x02, 0x01, 0x38, 0x00, 0x01, 0x07, 0x00, 0x09, 0x00},
        {0x00, 0x03, 0x01, 0x1E, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00},
        {0x00, 0x01, 0x01, 0x08, 0x00, 0x01, 0x0A, 0x00, 0x00, 0x00},
    };
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(hex(bytesAt(short1, 3584 + 10 * i, 10)), hex(expected10[i])) << "record " << i + 1;
    // The 762 slots behind the six records are sent as FF, because the block of type 10 has a
    // fixed length.
    EXPECT_EQ(bytesAt(short1, 3584 + 60, 7680 - 60), Bytes(7680 - 60, 0xFF));
}

TEST(ImageRecords, RecordBytesAreTheLowByteOfEachWord)
{
    auto m = imageModel();
    // Selector 32 at position 8 is code 256; a negative stop goes as FF.
    marlune::testing::setLine(m->ctutab[1], 1, {3, 1, 30, 1, 300, -3, 0, 0, 0, 0, 256, 2, 7, 8});
    const Bytes p = build(*m, UnitLayout::L21, 2).part1;
    // 300 is 01 2C and leaves 2C, 256 leaves 00, and -3 is expected as FF and not as its low byte
    // FD. Counted from 0, word 11 (the 2) has no byte in the record, while words 12 and 13 fill
    // the last two.
    EXPECT_EQ(hex(bytesAt(p, 3584, 14)), "00 03 01 1E 00 01 2C FF 00 00 00 00 07 08");
}

TEST(ImageRecords, FrameBytesInsideARecordAreSentAsData)
{
    auto m = imageModel();
    // Selector code 2, first output 51, stops 49 and 3: 02 33 31 03, which
    // reads like a command frame "31" but is only record data.
    marlune::testing::setLine(m->ctutab[1], 1, {3, 1, 30, 51, 49, 3, 0, 0, 0, 0, 2, 0, 0, 0});
    for (UnitLayout l : {UnitLayout::L20, UnitLayout::L10}) {
        const Bytes p = build(*m, l, 2).part1;
        const Bytes frame = {0x02, 0x33, 0x31, 0x03};
        const std::size_t at = l == UnitLayout::L20 ? 3584 + 4 : 3584 + 8;
        if (l == UnitLayout::L20)
            EXPECT_EQ(bytesAt(p, at, 4), frame);
        else // the short record has the selector after stop 2: 33 31 03 ... 02
            EXPECT_EQ(hex(bytesAt(p, 3584, 10)), "00 03 01 1E 00 33 31 03 02 00");
        // The sizes are those of ordinary records, which shows that no byte was added or doubled
        // because of the frame-like sequence.
        EXPECT_EQ(p.size(), l == UnitLayout::L20 ? 3584u + 2 * 14 + 2 : 3584u + 7680 + 2);
        EXPECT_EQ(bytesAt(p, p.size() - 2, 2), sumOf(p));
    }
}

TEST(ImageRecords, BodyWithoutLines)
{
    auto m = imageModel();
    // Index 1 is organ body 2, and with no lines counted for its one group there is nothing left
    // to send. Types 20 and 21 then go straight to the checksum at 3584, while type 10 keeps its
    // block and fills it with FF.
    m->grptab[1][grprecBase(1) + grprec::Lines] = 0;
    for (UnitLayout l : kLayouts) {
        const Bytes p = build(*m, l, 2).part1;
        if (l == UnitLayout::L10) {
            ASSERT_EQ(p.size(), 3584u + 7680 + 2);
            EXPECT_EQ(bytesAt(p, 3584, 7680), Bytes(7680, 0xFF));
        } else {
            EXPECT_EQ(p.size(), 3584u + 2);
        }
        EXPECT_EQ(bytesAt(p, p.size() - 2, 2), sumOf(p)) << layoutName(l);
    }
}

// A damaged line whose keyboard lies between 9000 and 9998 is merged like a
// line but stands as a free slot; the link stops at a free slot, so the
// block ends there and the checksum covers exactly what goes out.
TEST(ImageRecords, FreeSlotBetweenLinesEndsTheBlockAndItsSum)
{
    auto m = imageModel();
    marlune::testing::setLine(m->ctutab[1], 1, {9500, 1, 30, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The free slot comes first, so the valid second line is not sent either and the checksum
    // follows at 3584.
    const Bytes p = build(*m, UnitLayout::L20, 2).part1;
    EXPECT_EQ(p.size(), 3584u + 2);
    EXPECT_EQ(bytesAt(p, p.size() - 2, 2), sumOf(p));
    // Type 10 gives a slot its fixed place: the first stays FF, and the second line still goes out
    // at 3584 + 10, with keyboard 1, output 2 and stops 12 and 4.
    const Bytes p10 = build(*m, UnitLayout::L10, 2).part1;
    EXPECT_EQ(bytesAt(p10, 3584, 10), Bytes(10, 0xFF));
    EXPECT_EQ(hex(bytesAt(p10, 3594, 10)), "00 01 01 3D 00 02 0C 04 00 00");
}

// The two parts have separate sums, so a sum carried over from part1 into part2 would fail here.
TEST(ImageChecksums, EachPartEndsWithTheSumOfItsBytes)
{
    for (UnitLayout l : kLayouts)
        for (int target = 0; target <= 2; ++target) {
            auto m = imageModel();
            const ImageParts parts = build(*m, l, target);
            EXPECT_EQ(bytesAt(parts.part1, parts.part1.size() - 2, 2), sumOf(parts.part1))
                << layoutName(l) << " target " << target;
            EXPECT_EQ(bytesAt(parts.part2, parts.part2.size() - 2, 2), sumOf(parts.part2))
                << layoutName(l) << " target " << target;
        }
}

TEST(ImageChecksums, ProjectWithoutStops)
{
    auto m = imageModel();
    m->regtab[reg::Count] = 0;
    // Setting the count to 0 is not enough: type 10 sends 255 rows whatever the count says, so the
    // rows have to be emptied as well. The row of stop s is at index s - 1.
    for (int s = 1; s <= 255; ++s)
        m->tabprows[static_cast<std::size_t>(s - 1)] = marlune::testing::unusedTablePRow(s);
    // Without rows just the checksum is left, and the sum of no bytes is 0.
    EXPECT_EQ(hex(build(*m, UnitLayout::L20, 1).part2), "00 00");
    EXPECT_EQ(hex(build(*m, UnitLayout::L21, 1).part2), "00 00");
    // 255 rows of nine 00, one FF, eight 00: 255 * 255 = 65025, which is
    // 32257 = 0x7E01 modulo 32768.
    const Bytes p10 = build(*m, UnitLayout::L10, 1).part2;
    ASSERT_EQ(p10.size(), 255u * 18 + 2);
    Bytes row(18, 0x00);
    // Byte 9 holds the crescendo step, and FF stands for none.
    row[9] = 0xFF;
    for (std::size_t r = 0; r < 255; ++r)
        ASSERT_EQ(bytesAt(p10, 18 * r, 18), row) << "row " << r + 1;
    EXPECT_EQ(hex(bytesAt(p10, 255 * 18, 2)), "7E 01");
    // 0 stops: the stop-output end 300 - 1 is still a word.
    EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L20, 1).part1, 0, 10)), "00 00 00 64 00 6F 01 2C 01 2B");
}

// ---- word rule and derived cells ------------------------------------------

TEST(ImageWords, OnlyValuesUpTo8999AreWritten)
{
    // 8999 is the highest value sent as it is (23 27); 9000, 9999 and -1 turn into FF FF. The
    // checks on the neighbouring words show that an unset value still takes up its two bytes.
    const std::pair<int, const char *> cases[] = {
        {9999, "FF FF"}, {8999, "23 27"}, {9000, "FF FF"}, {-1, "FF FF"}, {0, "00 00"}, {1000, "03 E8"}};
    for (auto [value, bytes] : cases) {
        auto m = imageModel();
        m->regtab[reg::InFirst] = static_cast<Cell>(value);
        m->regtab[reg::ControlKind] = static_cast<Cell>(value);
        for (UnitLayout l : kLayouts) {
            const Bytes p = build(*m, l, 1).part1;
            EXPECT_EQ(hex(bytesAt(p, 2, 2)), bytes) << value;
            // The next words still land on their own offsets.
            EXPECT_EQ(hex(bytesAt(p, 4, 2)), "00 6F") << value;
            EXPECT_EQ(hex(bytesAt(p, 10, 4)), std::string(bytes) + " 00 00") << value;
        }
    }
}

TEST(ImageWords, MagnetTimeAndGroupHeaders)
{
    struct Case {
        int magnet;
        const char *byte20, *word21;
    };
    // Types 20 and 10 send the low byte behind a 00, so -4 becomes FC and 9999 (27 0F) becomes 0F.
    // Type 21 applies the word rule, which turns both into FF FF. A time of 7 comes out the same
    // either way.
    for (Case c : {Case{-4, "00 FC", "FF FF"}, Case{-2, "00 FE", "FF FF"}, Case{9999, "00 0F", "FF FF"},
                   Case{7, "00 07", "00 07"}}) {
        auto m = imageModel();
        m->funztab[FxGeneralCombinations][generalcomb::MagnetTime] = static_cast<Cell>(c.magnet);
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L20, 1).part1, 920, 2)), c.byte20);
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L10, 1).part1, 920, 2)), c.byte20);
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L21, 1).part1, 2004, 2)), c.word21);
    }
    // A header is split into its low and its high byte, and each is sent as a word: 386 is 1 * 256
    // + 130 and gives 00 82, then 00 01. The limit of 8999 does not apply to the header as a
    // whole, so 9999 gives 0F and 27, and -1 gives FF twice.
    const std::pair<int, const char *> headers[] = {
        {386, "00 82 00 01"}, {2563, "00 03 00 0A"}, {9999, "00 0F 00 27"}, {-1, "00 FF 00 FF"}};
    for (auto [header, bytes] : headers) {
        auto m = imageModel();
        m->funztab[FxParticularCombinations][particularcomb::HeaderFirst] = static_cast<Cell>(header);
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L20, 1).part1, 888, 4)), bytes);
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L21, 1).part1, 2072, 4)), bytes);
    }
}

TEST(ImageWords, PistonRangeEndsComeFromRowFiveWithoutGroups)
{
    // F(FxGeneralCombinations, generalcomb::PistonInLast) = 183, F(FxGeneralCombinations, generalcomb::CmdInLast) = 187, F(FxGeneralCombinations, generalcomb::LampLast) = 239.
    const std::pair<int, int> noGroups[] = {{0, 3}, {9, 3}, {2, 0}, {2, 9}};
    // 0 and 9 in either field count as no groups, and the range ends then fall back to 183 (B7),
    // 187 (BB) and 239 (EF) from the row of the general combinations.
    for (auto [groups, pistons] : noGroups) {
        auto m = imageModel();
        m->funztab[FxParticularCombinations][particularcomb::Groups] = static_cast<Cell>(groups);
        m->funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = static_cast<Cell>(pistons);
        const Bytes p = build(*m, UnitLayout::L20, 1).part1;
        EXPECT_EQ(hex(bytesAt(p, 868, 2)), "00 B7") << groups << "/" << pistons;
        EXPECT_EQ(hex(bytesAt(p, 878, 2)), "00 BB");
        EXPECT_EQ(hex(bytesAt(p, 882, 2)), "00 EF");
    }
    auto m = imageModel();
    // 8 groups of 8 pistons still count as groups, so the command range ends at 197 (C5), taken
    // from the row of the particular groups.
    m->funztab[FxParticularCombinations][particularcomb::Groups] = 8;
    m->funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = 8;
    EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L10, 1).part1, 878, 2)), "00 C5");
}

// A count of 0 leaves the blocks blank as a whole: even the count word is FF FF and not 00 00. The
// 128 bytes in the middle cover the first and the highest positions, 64 bytes each, at 1312 and
// 1376 for type 20 and at 3008 and 3072 for type 21.
TEST(ImageWords, NoMemorySelectorsSendsNoSelectorWord)
{
    auto m = imageModel();
    m->funztab[FxMemorySelectors][memsel::Selectors] = 0;
    const Bytes p20 = build(*m, UnitLayout::L20, 1).part1;
    for (auto [at, n] : {std::pair{1280, 16}, std::pair{1312, 128}, std::pair{1440, 16}})
        EXPECT_EQ(bytesAt(p20, static_cast<std::size_t>(at), static_cast<std::size_t>(n)), Bytes(static_cast<std::size_t>(n), 0xFF));
    const Bytes p21 = build(*m, UnitLayout::L21, 1).part1;
    for (auto [at, n] : {std::pair{2976, 16}, std::pair{3008, 128}, std::pair{3136, 16}})
        EXPECT_EQ(bytesAt(p21, static_cast<std::size_t>(at), static_cast<std::size_t>(n)), Bytes(static_cast<std::size_t>(n), 0xFF));
}

// The model has 3 cancellers and the general one, sent as 4 in the block tests. With the general
// one switched off the total is 3 in both layouts.
TEST(ImageWords, CancellerTotalCountsTheGeneralCanceller)
{
    auto m = imageModel();
    m->funztab[FxCancellers][cancellers::General] = 0;
    EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L20, 1).part1, 1088, 2)), "00 03");
    EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L21, 1).part1, 2720, 2)), "00 03");
}

// ---- stop count against the type "21" unit --------------------------------

TEST(ImageRefusal, Type21TakesAtMost250Stops)
{
    // Type 21 has the P numbers from 560 and the transcoding totals at 1060. That leaves 500 bytes
    // or 250 words, so a 251st stop would run into the totals. The build is refused with empty
    // parts and a message key rather than shortened.
    auto m = imageModel();
    m->regtab[reg::Count] = 251;
    const ImageResult refused = buildImage(*m, UnitLayout::L21, 1);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error, ImageError::TooManyStops);
    EXPECT_EQ(refused.errorKey, "TXMAX21");
    EXPECT_TRUE(refused.parts.part1.empty());
    EXPECT_TRUE(refused.parts.part2.empty());
    // The other types hold all 255.
    m->regtab[reg::Count] = 255;
    EXPECT_TRUE(buildImage(*m, UnitLayout::L20, 1).ok());
    EXPECT_TRUE(buildImage(*m, UnitLayout::L10, 1).ok());
    m->regtab[reg::Count] = 250;
    const ImageResult at250 = buildImage(*m, UnitLayout::L21, 1);
    ASSERT_TRUE(at250.ok());
    EXPECT_EQ(at250.parts.part2.size(), 250u * 18 + 2);
    EXPECT_EQ(hex(bytesAt(at250.parts.part1, 0, 2)), "00 FA");
}

// The number of rows is bounded by the table: 9999 sends its 255 rows, and -5 sends none, leaving
// the two checksum bytes. The count word itself follows the word rule, so 9999 goes out as FF FF.
// These builds succeed, including -5 for type 21.
TEST(ImageRefusal, DamagedStopCountSendsOnlyTheRowsTheTableHas)
{
    auto m = imageModel();
    m->regtab[reg::Count] = 9999;
    const ImageParts parts = build(*m, UnitLayout::L20, 1);
    EXPECT_EQ(parts.part2.size(), 255u * 18 + 2);
    EXPECT_EQ(hex(bytesAt(parts.part1, 0, 2)), "FF FF");
    m->regtab[reg::Count] = -5;
    EXPECT_EQ(hex(build(*m, UnitLayout::L20, 1).part2), "00 00");
    EXPECT_EQ(build(*m, UnitLayout::L21, 1).part2.size(), 2u);
}

// Target 0 is the console and 1 to 5 are the organ bodies, so -1 and 6 are the nearest values
// outside the range.
TEST(ImageRefusal, TargetOutsideTheBodies)
{
    auto m = imageModel();
    for (int target : {-1, 6, 100}) {
        const ImageResult r = buildImage(*m, UnitLayout::L20, target);
        EXPECT_EQ(r.error, ImageError::BadTarget) << target;
        EXPECT_TRUE(r.parts.part1.empty());
    }
}

// ---- limits ----------------------------------------------------------------

// Every target from the console to organ body 5 is sent with its number;
// nothing outside that range is.
TEST(ImageLimits, TargetsFromTheConsoleToOrganBodyFive)
{
    // Targets 4 and 5 are sent although the structure block of this model counts two bodies: the
    // range check does not depend on the number of bodies in the project.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {1, true}, {2, true},
                                          {4, true},   {5, true}, {6, false}};
    for (UnitLayout l : kLayouts)
        for (auto [target, sent] : cases) {
            auto m = imageModel();
            const ImageResult r = buildImage(*m, l, target);
            EXPECT_EQ(r.ok(), sent) << layoutName(l) << " target " << target;
            if (!sent)
                continue;
            const std::size_t at = l == UnitLayout::L21 ? 3204 : 1172;
            const Bytes word = {0x00, static_cast<std::uint8_t>(target)};
            EXPECT_EQ(bytesAt(r.parts.part1, at, 2), word) << layoutName(l) << " target " << target;
        }
}

// A slot holds a line while its keyboard word is below 9000: 8999 is sent
// (as its low byte), 9000 and above end the block like a free slot.
TEST(ImageLimits, KeyboardWordOfAUsedLineStaysBelow9000)
{
    struct Case {
        int keyboard;
        const char *record20; // the first record of organ body 2, "" when none
        const char *record10;
    };
    // 8999 is 23 27, and the record takes the low byte 27. From 9000 on the first slot is free, so
    // type 20 has no record and type 10 has ten FF in its place.
    const Case cases[] = {
        {8999, "00 27 01 1E 00 01 0B 00 00 00 00 00 00 00", "00 27 01 1E 00 01 0B 00 00 00"},
        {9000, "", "FF FF FF FF FF FF FF FF FF FF"},
        {9001, "", "FF FF FF FF FF FF FF FF FF FF"},
    };
    for (const Case &c : cases) {
        auto m = imageModel();
        marlune::testing::setLine(m->ctutab[1], 1, {c.keyboard, 1, 30, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        const Bytes p20 = build(*m, UnitLayout::L20, 2).part1;
        const std::size_t lines = std::string(c.record20).empty() ? 0 : 2;
        ASSERT_EQ(p20.size(), 3584u + 14 * lines + 2) << c.keyboard;
        // Without records the part is 3586 bytes long and the 14 bytes asked for reach past its
        // end, so bytesAt returns nothing and hex gives the empty text of the table.
        EXPECT_EQ(hex(bytesAt(p20, 3584, 14)), c.record20) << c.keyboard;
        EXPECT_EQ(bytesAt(p20, p20.size() - 2, 2), sumOf(p20)) << c.keyboard;
        EXPECT_EQ(hex(bytesAt(build(*m, UnitLayout::L10, 2).part1, 3584, 10)), c.record10) << c.keyboard;
    }
}

// Cells after the 70th of a hand-lengthened row have no place in the 18
// bytes and change none of them; the 70th still has one.
TEST(ImageLimits, TablePRowOfMoreThanSeventyCells)
{
    // With 69 cells filled, the first character added is the 70th cell. It shows in the top two
    // bits of the last byte: E gives C0, A gives 40 and a dot 00. The forty E behind it leave that
    // byte as it was.
    const std::string usual = marlune::testing::tablePRow(1, std::string(69, '.'));
    const std::pair<std::string, const char *> cases[] = {
        {usual + "E", "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 C0"},
        {usual + ".E", "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
        {usual + ".EE", "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
        {usual + "." + std::string(40, 'E'), "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00"},
        {usual + "A" + std::string(40, 'E'), "00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00 00 00 40"},
    };
    for (const auto &[row, bytes] : cases) {
        const auto encoded = encodeTablePRow(row);
        EXPECT_EQ(hex(Bytes(encoded.begin(), encoded.end())), bytes) << row.size() - 6 << " characters of cells";
    }
}

// The crescendo cell's step skips blanks only: a tab, which a hand-edited
// table P file may hold, ends the number like any other character.
TEST(ImageLimits, CrescendoStepSkipsBlanksButNotTabs)
{
    // The cell is two characters wide. Blanks in front are skipped, then digits are read until
    // another character: 5 and a tab give 5, while a tab in front ends the number before its first
    // digit and gives FF, the value for no step.
    const std::pair<const char *, int> cases[] = {
        {" 5", 0x05}, {"5 ", 0x05}, {"\t5", 0xFF}, {"5\t", 0x05}, {"\t\t", 0xFF},
    };
    for (auto [cell, byte] : cases) {
        const std::string crescendo = cell;
        auto m = imageModel();
        // Stop 2's row as the file holds it, read the way a project is opened.
        const std::string row =
            marlune::testing::tablePRow(2, std::string(36, '.') + crescendo + std::string(31, '.'));
        std::string file;
        for (int s = 1; s <= 255; ++s)
            file += (s == 2 ? row : m->tabprows[static_cast<std::size_t>(s - 1)]) + "\r\n";
        ASSERT_EQ(parseascfile(*m, file), 0);
        // This makes sure the reader kept the tab, since a row changed on reading would not put
        // the step rule to the test.
        ASSERT_EQ(m->tabprows[1], row);
        const Bytes part2 = build(*m, UnitLayout::L20, 1).part2;
        // Stop 2 has the second row, which starts at byte 18, and the step is byte 9 of that row.
        EXPECT_EQ(part2[18 + 9], byte) << '"' << crescendo << '"';
    }
}

// An identification has exactly two characters. Two blanks stand for type 10, while one blank, or
// a blank and a digit, stand for no type. A longer text is not cut to its first two characters:
// 210 is refused although it starts with 21.
TEST(ImageLayout, UnitIdentification)
{
    EXPECT_EQ(layoutFromId("10"), UnitLayout::L10);
    EXPECT_EQ(layoutFromId("  "), UnitLayout::L10);
    EXPECT_EQ(layoutFromId("20"), UnitLayout::L20);
    EXPECT_EQ(layoutFromId("21"), UnitLayout::L21);
    for (const char *id : {"", " ", "11", "2", "210", "\x03", " 1"})
        EXPECT_FALSE(layoutFromId(id).has_value()) << id;
}

} // namespace

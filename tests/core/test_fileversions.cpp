/*
 * Builds number and project files of formats 10 and 20 in a temporary folder and checks where
 * readnumfile and readprffile put their contents in the model. The number-file tests set prfver
 * first, and that tag selects the layout the file is read by. Source positions carry recognisable
 * values, so a wrong cell hints at the position it was filled from. One test calls the conversion
 * functions directly, to check the returned tag and that the current and an unknown format leave
 * their input as it is.
 */
#include "files/convert.h"
#include "model/cells.h"
#include "files/numfile.h"
#include "files/prffile.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "support/projectmodel.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

using namespace marlune;
using marlune::testing::languageModel;
using marlune::testing::TempDir;

namespace {

// A value gets a line of its own, with a blank on both sides and a CR LF end.
std::string joinValues(const std::vector<long long> &v)
{
    std::string s;
    for (long long x : v)
        s += " " + std::to_string(x) + " \r\n";
    return s;
}

// A version-20 number file whose every position holds a value of its own:
// the value tells where it came from.
std::vector<long long> version20File()
{
    std::vector<long long> v(12466);
    // The remainders stay below 1000, while the legacy words set next run from 20000 to 21000. The
    // two kinds cannot be confused, and both fit 16 bits.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<long long>(i % 1000);
    for (int w = 0; w <= 1000; ++w)
        v[11080 + w] = 20000 + w; // legacy word w
    v[11080 + 54] = 3;              // three particular piston groups
    const long long groups[8] = {1, 0, 2, -1, 0, 5, 0, 0};
    for (int i = 0; i < 8; ++i)
        v[11080 + 61 + i] = groups[i];
    v[6] = 77; // stops element 6 of the old layout
    return v;
}

} // namespace

// A project folder of its own, a recording platform and a model with the
// kind texts, for each test.
class FileVersionsTest : public ::testing::Test {
protected:
    void SetUp() override { m->prjdir = d.str() + "/"; }
    TempDir d;
    RecordingPlatform p;
    std::unique_ptr<Model> m = languageModel();
};

TEST_F(FileVersionsTest, Version20NumberFileMapsEveryCell)
{
    m->prfver = "PLXCF_FILEVER_20";
    const auto v = version20File();
    d.write("V.NUM", joinValues(v));
    ASSERT_EQ(readnumfile(*m, p, "V.NUM"), 0);
    EXPECT_EQ(p.beeps, 1);

    // Position 6 is left out because its value moves to the function table, checked further down
    // as F(5,11).
    for (int i = 0; i <= 12; ++i) {
        if (i != 6) {
            EXPECT_EQ(m->regtab[i], v[i]) << i;
        }
    }
    EXPECT_EQ(m->regtab[reg::LegacyLevels], 0);
    EXPECT_EQ(m->regtab[reg::UnisonFirst - 1], kUnset);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m->regtab[reg::UnisonFirst + i], 20670 + i);
    for (int i = 0; i <= 56; ++i)
        EXPECT_EQ(m->tasttab[i], v[13 + i]) << i;
    EXPECT_EQ(m->tasttab[tastrecBase(kMaxKeyboards + 1)], kUnset);
    for (int i = 0; i < kGrptabSize; ++i)
        ASSERT_EQ(m->grptab[0][i], v[70 + i]) << i;
    for (int i = 0; i < kCtutabSize; ++i)
        ASSERT_EQ(m->ctutab[0][i], v[327 + i]) << i;
    for (int i = 0; i < kReguscSize; ++i)
        ASSERT_EQ(m->regusc[0][i], v[12081 + i]) << i;

    // Function row, first parameter, first legacy word, count.
    struct Run {
        int row, param, word, count;
    };
    // A run copies neighbouring words to neighbouring parameters: {2, 10, 810, 10} takes words 810
    // to 819 to F(2,10) to F(2,19). Row 5 needs runs of a single cell because its order changes:
    // parameters 1, 2 and 3 come from words 53, 51 and 52.
    const Run runs[] = {
        {0, 0, 0, 10},    {1, 0, 10, 10},   {2, 0, 20, 10},   {2, 10, 810, 10}, {3, 0, 30, 10},
        {4, 0, 40, 10},   {5, 0, 50, 1},    {5, 1, 53, 1},    {5, 2, 51, 1},    {5, 3, 52, 1},
        {5, 4, 55, 1},    {5, 5, 56, 5},    {5, 10, 69, 1},   {6, 1, 54, 1},    {6, 10, 800, 10},
        {6, 20, 61, 8},   {6, 30, 400, 255}, {7, 0, 70, 1},   {7, 1, 71, 1},    {7, 2, 72, 1},
        {7, 3, 74, 1},    {7, 4, 75, 1},    {7, 6, 73, 1},    {7, 10, 76, 16},  {8, 0, 100, 10},
        {9, 0, 110, 19},  {10, 0, 130, 257}, {11, 0, 660, 10}, {12, 0, 680, 10}, {13, 0, 690, 10},
        {14, 0, 700, 80},
    };
    Funztab expected;
    for (auto &row : expected)
        row.fill(kUnset);
    for (const Run &r : runs)
        for (int i = 0; i < r.count; ++i)
            expected[r.row][r.param + i] = static_cast<Cell>(v[11080 + r.word + i]);
    expected[5][11] = 77; // the old stops element 6
    expected[6][0] = 3;   // groups with a count above 0 among w61..w68
    // No run reaches F(7,5), so this 1 is not one of the copied legacy words.
    expected[7][5] = 1;
    for (int f = 0; f < kFunzRows; ++f)
        for (int i = 0; i < kFunzParams; ++i)
            ASSERT_EQ(m->funztab[f][i], expected[f][i]) << "F(" << f << "," << i << ")";
}

// V.NUM fills index 0 of the tables kept per body and V.NU3 fills index 3. Apart from regtab cells
// 14 to 20, the console tables compared here must come through the second read unchanged.
TEST_F(FileVersionsTest, LaterBodiesKeepTheFirstBodysConsoleTables)
{
    m->prfver = "PLXCF_FILEVER_20";
    auto v = version20File();
    d.write("V.NUM", joinValues(v));
    ASSERT_EQ(readnumfile(*m, p, "V.NUM"), 0);
    auto regtab = m->regtab;
    auto tasttab = m->tasttab;
    auto funztab = m->funztab;
    // Halving changes whatever is not 0 or 3, so a console cell wrongly taken from the second file
    // would differ from the copy kept above.
    for (auto &x : v)
        x = x == 3 ? 3 : x / 2;
    for (int w = 0; w < 7; ++w)
        v[11080 + 670 + w] = 500 + w;
    d.write("V.NU3", joinValues(v));
    ASSERT_EQ(readnumfile(*m, p, "V.NU3"), 0);
    for (int i = 0; i < kRegtabSize; ++i)
        EXPECT_EQ(m->regtab[i], i >= 14 && i <= 20 ? 500 + (i - 14) : regtab[i]) << i;
    EXPECT_EQ(m->tasttab, tasttab);
    EXPECT_EQ(m->funztab, funztab);
    // Position 75 is cell 5 of the table that starts at 70. The second file holds 75 / 2 = 37
    // there, the first still 75.
    EXPECT_EQ(m->grptab[3][grprecBase(1) + grprec::StripStops], v[75]);
    EXPECT_EQ(m->grptab[0][grprecBase(1) + grprec::StripStops], 75);
}

// The old file has 327 leading values, a header at 327, 768 lines of six words from 328, 1001
// legacy words from 4936 and a last block from 5937.
TEST_F(FileVersionsTest, Version10LinesAreSplitIntoFourteenWords)
{
    m->prfver = "PLXCF_FILEVER_10";
    std::vector<long long> v(6322, 9999);
    for (int i = 0; i < 327; ++i)
        v[i] = i % 50;
    v[327] = 42; // the old header word is not kept
    // The second and the last word pack two numbers: 10 * 256 + 61 splits into 10 and 61, and 3 *
    // 256 + 130 into stop 130 and the 3 expected in word 10 of the new line. The fourth line is
    // well formed, which shows that a keyboard 0 also drops what follows it.
    const long long lines[][6] = {
        {2, 10 * 256 + 61, 100, 5, 6, 200},
        {3, 1 * 256 + 32, 7, 8, 9, 3 * 256 + 130},
        {0, 1, 1, 1, 1, 1},
        {1, 2 * 256 + 3, 4, 5, 6, 7},
    };
    for (int n = 0; n < 4; ++n)
        for (int j = 0; j < 6; ++j)
            v[328 + 6 * n + j] = lines[n][j];
    for (int w = 0; w <= 1000; ++w)
        v[4936 + w] = w % 900;
    for (int i = 0; i < kReguscSize; ++i)
        v[5937 + i] = i % 255;
    d.write("V.NUM", joinValues(v));
    ASSERT_EQ(readnumfile(*m, p, "V.NUM"), 0);
    EXPECT_EQ(p.beeps, 2);

    const auto &c = m->ctutab[0];
    EXPECT_EQ(c[0], 0);
    const Cell first[14] = {2, 10, 61, 100, 5, 6, 200, 0, 0, 0, 0, 0, 0, 0};
    const Cell second[14] = {3, 1, 32, 7, 8, 9, 130, 0, 0, 0, 3, 0, 0, 0};
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(c[1 + j], first[j]) << j;
        EXPECT_EQ(c[15 + j], second[j]) << j;
    }
    for (int j = 29; j < 29 + 28; ++j)
        EXPECT_EQ(c[j], kUnset) << "lines after a keyboard 0 are dropped";
    EXPECT_EQ(m->grptab[0][grprecBase(2) + grprec::Outputs], (70 + 10) % 50);
    EXPECT_EQ(m->funztab[FxFixedCombinations][fx::LampFirst], 3);
    EXPECT_EQ(m->funztab[FxTableP][tablep::pNumber(1)], 130);
    for (int i = 0; i < kReguscSize; ++i)
        ASSERT_EQ(m->regusc[0][i], i % 255) << i;
}

// 40000 is above 32767, the largest signed 16-bit number, and position 400 lies in the line table
// of both layouts.
TEST(FileVersions, OldValuesBeyond16BitsAreError6)
{
    for (const char *version : {"PLXCF_FILEVER_10", "PLXCF_FILEVER_20"}) {
        TempDir d;
        RecordingPlatform p;
        auto m = languageModel();
        m->prjdir = d.str();
        m->prfver = version;
        std::vector<long long> v(12466, 1);
        v[400] = 40000;
        d.write("V.NUM", joinValues(v));
        EXPECT_EQ(readnumfile(*m, p, "V.NUM"), ErrOverflow) << version;
    }
}

TEST(FileVersions, ConversionModesAndTags)
{
    RecordingPlatform p;
    auto m = languageModel();
    std::vector<std::string> texts(1025);
    for (int i = 0; i < 1025; ++i)
        texts[i] = std::to_string(i);
    std::vector<std::string_view> lines(texts.begin(), texts.end());
    auto r = convertProjectLines("PLXCF_FILEVER_10", lines);
    EXPECT_EQ(r.version, "PLXCF_FILEVER_21");
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[567], "566");
    EXPECT_EQ(lines[1023], "1022");
    EXPECT_EQ(lines[1024], "1024");

    auto before = lines;
    EXPECT_EQ(convertProjectLines("PLXCF_FILEVER_20", lines).version, "PLXCF_FILEVER_21");
    EXPECT_EQ(convertProjectLines("PLXCF_FILEVER_7", lines).version, "PLXCF_FILEVER_7");
    EXPECT_EQ(lines, before);

    // 100100 and 111111 exceed the 16-bit range that old files are held to, yet formats that are
    // not converted pass them through without a beep.
    NumValues values = {100100, 5, 111111};
    Funztab scratch{};
    EXPECT_EQ(convertNumberValues(*m, p, "PLXCF_FILEVER_21", values, scratch, 0).version, "PLXCF_FILEVER_21");
    EXPECT_EQ(convertNumberValues(*m, p, "PLXCF_FILEVER_7", values, scratch, 0).version, "PLXCF_FILEVER_7");
    EXPECT_EQ(values, (NumValues{100100, 5, 111111}));
    EXPECT_EQ(p.beeps, 0);
}

TEST_F(FileVersionsTest, Version20ProjectFileReadsLikeTheCurrentOne)
{
    std::vector<std::string> lines(568);
    lines[0] = "PLXCF_FILEVER_20";
    lines[1] = "r1   Cornetto";
    lines[296] = "INPOR02";
    lines[344] = "OUTOR05";
    lines[393] = "3";
    d.write("V.PRF", joinCrlf(lines));
    ASSERT_EQ(readprffile(*m, p, "V.PRF"), 0);
    // The model keeps the tag found in the file, although convertProjectLines reports version 21
    // for this format.
    EXPECT_EQ(m->prfver, "PLXCF_FILEVER_20");
    EXPECT_EQ(m->regname[0], "r1   Cornetto");
    EXPECT_EQ(m->ingrlist[0], "in 02");
    EXPECT_EQ(m->usclist[0], "out 05");
    EXPECT_EQ(m->prjset[prj::OrganBodies], "3");
    EXPECT_EQ(p.beeps, 0);
}

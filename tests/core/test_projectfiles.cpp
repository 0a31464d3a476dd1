/*
 * Drives the readers and writers of a project's files against a temporary folder and checks the
 * exact bytes, the error codes and what a failed call leaves behind. A set is one PRF, one ASC and
 * one NUM file, plus a NUn file for each organ body after the first. The PRF file has to be read
 * first, since it leaves the version tag that readnumfile checks and the body count that
 * readcorgfiles goes by. Orders pass through convprofkeys in both directions, as keys in the file
 * and as texts in the model. The Model carries all state between the calls, so several tests set
 * prfver or reset the tables by hand.
 */
#include "files/ascfile.h"
#include "model/cells.h"
#include "files/convert.h"
#include "files/numfile.h"
#include "files/prffile.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"
#include "support/filesizelimit.h"
#include "support/projectmodel.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

#include <set>

using namespace marlune;
using marlune::testing::splitLines;
using marlune::testing::kindKey;
using marlune::testing::languageModel;
using marlune::testing::populatedModel;
using marlune::testing::TempDir;

namespace {

// Each value takes a line of its own, with a blank before the line end. printForm puts a blank in
// front of a value that is not negative, so 0 becomes " 0 \r\n".
std::string numLines(std::initializer_list<long long> values)
{
    std::string s;
    for (long long v : values)
        s += printForm(v) + " \r\n";
    return s;
}

std::string numLines(const std::vector<long long> &values)
{
    std::string s;
    for (long long v : values)
        s += printForm(v) + " \r\n";
    return s;
}

// Writes the whole file set the way a save does.
int saveAll(Model &m, Platform &p)
{
    // The first error stops the chain, and each file is in place as soon as its own call returns.
    // SaveFailingHalfwayLeavesTheOldFilesIntact depends on this order: PRF is already replaced
    // when NUM fails, and the NUn files are not attempted.
    int r = writeprffile(m, p, m.prffile);
    if (!r)
        r = writeascfile(m, p, m.ascfile);
    if (!r)
        r = writenumfile(m, p, m.numfile);
    // Body 1 lives in the NUM file, so n starts at 1 and stops below ncorg: three bodies give NU1
    // and NU2.
    for (int n = 1; !r && n < m.ncorg; ++n)
        r = writecorgfiles(m, p, m.prjbase + ".NU" + std::to_string(n));
    return r;
}

// Reads the whole file set the way an open does.
int loadAll(Model &m, Platform &p)
{
    // Clears what an earlier project left in the tables but keeps prffile, numfile and ascfile,
    // which the calls below still need.
    initproject(m, ProjectReset::KeepFileNames);
    int r = readprffile(m, p, m.prffile);
    // The body count has to reach ncorg before readcorgfiles runs, because that call decides from
    // it how many NUn files to read. On a failed PRF read the value has no effect on the files, as
    // the later reads are skipped.
    m.ncorg = static_cast<int>(numericValue(m.prjset[prj::OrganBodies]));
    if (!r)
        r = readnumfile(m, p, m.numfile);
    if (!r)
        r = readascfile(m, p, m.ascfile);
    if (!r)
        r = readcorgfiles(m, p, "");
    return r;
}

// Lists the names that saveAll writes, in its order, so two saves can be compared file by file.
std::vector<std::string> setFiles(const Model &m)
{
    std::vector<std::string> names = {m.prffile, m.ascfile, m.numfile};
    for (int n = 1; n < m.ncorg; ++n)
        names.push_back(m.prjbase + ".NU" + std::to_string(n));
    return names;
}

} // namespace

// A project folder of its own, a recording platform and a model with the
// kind texts, for each test.
class ProjectFilesTest : public ::testing::Test {
protected:
    // The slash at the end is optional: other tests here set prjdir to the bare folder name and
    // work the same.
    void SetUp() override { m->prjdir = d.str() + "/"; }
    TempDir d;
    RecordingPlatform p;
    std::unique_ptr<Model> m = languageModel();
};

TEST_F(ProjectFilesTest, ResetModelIsWrittenByteForByte)
{
    ASSERT_EQ(writenumfile(*m, p, "X.NUM"), 0);
    const std::string num = d.read("X.NUM");
    // A section is a tag followed by its values, and it ends at the last cell that is set. That is
    // why 100104 below is followed directly by the end tag 111111: a reset leaves that row at
    // kUnset throughout.
    std::vector<long long> expected = {100100, 0, 100101, 0, 100102, 0, 100103, 0, 100000, 0, 100001, 0, 100002, 0,
                                       100003, 0, 100004, 0, 9999, 9999, 9999, 9999, 9999, 9999, 0, 100005, 0, 0,
                                       100006, 0, 0};
    for (int i = 2; i <= 9; ++i)
        expected.push_back(9999);
    expected.insert(expected.end(), {0, 100007, 0, 100008, 0, 100009, 0, 9999, 9999, 9999, 9999, 0, 9999, 9999, 9999,
                                     0, 9999, 9999, 9999, 0});
    for (int f = 10; f <= 15; ++f)
        expected.insert(expected.end(), {100000 + f, 0});
    expected.insert(expected.end(), {100104, 111111});
    ASSERT_EQ(expected.size(), 73u);
    EXPECT_EQ(num, numLines(expected));
    // Pins the raw bytes apart from printForm, which the expectation above uses itself. The first
    // three lines take 10, 5 and 10 bytes, 25 together.
    EXPECT_EQ(num.substr(0, 25), " 100100 \r\n 0 \r\n 100101 \r\n");

    ASSERT_EQ(writeascfile(*m, p, "X.ASC"), 0);
    std::string asc;
    for (int n = 1; n <= 255; ++n) {
        std::string label = "R" + std::to_string(n);
        // The label is padded to six characters, so "R1" and "R255" both leave the 82 dots
        // starting in column 7. A default row is thus 88 bytes and its line end.
        label.resize(6, ' ');
        asc += label + std::string(82, '.') + "\r\n";
    }
    EXPECT_EQ(d.read("X.ASC"), asc);

    m->prjset[prj::Consoles] = "1";
    m->prjset[prj::OrganBodies] = "1";
    m->prjset[prj::SystemMode] = "0";
    ASSERT_EQ(writeprffile(*m, p, "X.PRF"), 0);
    std::vector<std::string> prf = {"PLXCF_FILEVER_21"};
    for (int i = 1; i <= 255; ++i)
        prf.push_back(nameSlotPrefix('r', i));
    for (int i = 1; i <= 8; ++i)
        prf.push_back(nameSlotPrefix('t', i));
    for (int g = 1; g <= 32; ++g)
        prf.push_back(nameSlotPrefix('g', g));
    // Each side has 48 lines. The base order names 23 of the 24 kinds, leaving out the reserve
    // kind (14 for inputs, 16 for outputs), and 25 empty lines fill the rest.
    for (const char *side : {"INPOR", "OUTOR"}) {
        int reserve = side[0] == 'I' ? 14 : 16;
        for (int k = 1; k <= 24; ++k)
            if (k != reserve)
                prf.push_back(kindKey(side, k));
        for (int i = 23; i < 48; ++i)
            prf.push_back("");
    }
    for (int i = 0; i < 48; ++i)
        prf.push_back(m->prjset[i]);
    // The group names of body 1 stand near the top of the file; those of bodies 2 to 5 come last,
    // after the project settings.
    for (int b = 2; b <= 5; ++b)
        for (int g = 1; g <= 32; ++g)
            prf.push_back(nameSlotPrefix('g', g));
    // 1 tag + 255 + 8 + 32 names + 2 * 48 order lines + 48 settings + 4 * 32 group names = 568.
    // Tests that build a PRF file by index rely on this layout.
    ASSERT_EQ(prf.size(), 568u);
    EXPECT_EQ(d.read("X.PRF"), joinCrlf(prf));
    // The busy state must have been switched on at some point and be off again when the writers
    // return.
    EXPECT_GT(p.busyChanges, 0);
    EXPECT_FALSE(p.busy);
}

TEST(ProjectFiles, WriteReadWriteIsStable)
{
    TempDir d;
    RecordingPlatform p;
    auto m = populatedModel();
    m->prjdir = d.str() + "/";
    ASSERT_EQ(saveAll(*m, p), 0);
    std::vector<std::string> first;
    for (const auto &f : setFiles(*m))
        first.push_back(d.read(f));

    // The second model gets nothing but the folder and the names, so whatever matches below must
    // have come from the files. prjbase is needed as well, because readcorgfiles is called with an
    // empty name and builds the NUn names from it.
    auto r = languageModel();
    r->prjdir = m->prjdir;
    r->prjbase = m->prjbase;
    r->prffile = m->prffile;
    r->numfile = m->numfile;
    r->ascfile = m->ascfile;
    ASSERT_EQ(loadAll(*r, p), 0);
    EXPECT_EQ(p.beeps, 0);
    EXPECT_EQ(r->prfver, "PLXCF_FILEVER_21");
    EXPECT_EQ(r->regtab, m->regtab);
    EXPECT_EQ(r->tasttab, m->tasttab);
    for (int b = 0; b < kMaxBodies; ++b) {
        EXPECT_EQ(r->grptab[b], m->grptab[b]) << b;
        EXPECT_EQ(r->ctutab[b], m->ctutab[b]) << b;
        EXPECT_EQ(r->regusc[b], m->regusc[b]) << b;
        EXPECT_EQ(r->grpname[b], m->grpname[b]) << b;
    }
    // ASSERT rather than EXPECT, so one wrong cell ends the test instead of printing a line for
    // each of the many cells that follow.
    for (int f = 0; f < kFunzRows; ++f)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(r->funztab[f][i], m->funztab[f][i]) << f << "," << i;
    EXPECT_EQ(r->regname, m->regname);
    EXPECT_EQ(r->tastname, m->tastname);
    EXPECT_EQ(r->prjset, m->prjset);
    EXPECT_EQ(r->ingrlist, m->ingrlist);
    EXPECT_EQ(r->usclist, m->usclist);
    EXPECT_EQ(r->tabprows, m->tabprows);
    // Guards the comparison above: the table has a real mark in it, so two default tables would
    // not pass.
    EXPECT_EQ(r->tabprows[0][6], 'A');

    ASSERT_EQ(saveAll(*r, p), 0);
    std::vector<std::string> second;
    for (const auto &f : setFiles(*r))
        second.push_back(d.read(f));
    EXPECT_EQ(first, second);
}

TEST(ProjectFiles, NamesAreFoundWhateverTheirCase)
{
    TempDir d;
    RecordingPlatform p;
    auto m = populatedModel(1);
    m->prjdir = d.str() + "/";
    ASSERT_EQ(saveAll(*m, p), 0);
    // From here the names on disk differ in case from the names the second model asks for, in the
    // stem, in the extension or in both.
    std::filesystem::rename(d.file("DEMO.PRF"), d.file("demo.prf"));
    std::filesystem::rename(d.file("DEMO.ASC"), d.file("Demo.asc"));

    auto r = languageModel();
    r->prjdir = m->prjdir;
    r->prffile = "demo.PRF";
    r->numfile = "demo.NUM";
    r->ascfile = "DEMO.ASC";
    ASSERT_EQ(loadAll(*r, p), 0);
    EXPECT_EQ(r->regname, m->regname);
    EXPECT_EQ(r->ctutab[0], m->ctutab[0]);
    EXPECT_EQ(r->tabprows, m->tabprows);

    // Saving replaces the files it read instead of adding look-alikes.
    ASSERT_EQ(writeprffile(*r, p, "DEMO.PRF"), 0);
    ASSERT_EQ(writeascfile(*r, p, "DEMO.ASC"), 0);
    ASSERT_EQ(writenumfile(*r, p, "DEMO.NU1"), 0);
    std::set<std::string> names;
    for (auto &e : std::filesystem::directory_iterator(d.path()))
        names.insert(e.path().filename().string());
    // The first two saves went into the files found under another case and kept those names.
    // DEMO.NU1 had no match and was created as given, and DEMO.NUM is still there from the first
    // save.
    EXPECT_EQ(names, (std::set<std::string>{"demo.prf", "Demo.asc", "DEMO.NUM", "DEMO.NU1"}));
}

TEST_F(ProjectFilesTest, FileWithoutTagIsReadAsVersion10)
{
    std::vector<std::string> lines = {"r1   Principale 8", "r2   Ottava"};
    // Without a tag line the first line is already stop 1. The two names and these 253 empty lines
    // make up the 255 stops, so the next line is read as t1.
    for (int i = 3; i <= 255; ++i)
        lines.push_back("");
    lines.push_back("t1   Grand'Organo");
    d.write("OLD.PRF", joinCrlf(lines));
    ASSERT_EQ(readprffile(*m, p, "OLD.PRF"), 0);
    EXPECT_EQ(m->prfver, "PLXCF_FILEVER_10");
    EXPECT_EQ(m->regname[0], "r1   Principale 8");
    EXPECT_EQ(m->regname[1], "r2   Ottava");
    // An empty name line is read as five blanks, the width of a slot prefix such as "r1   ".
    EXPECT_EQ(m->regname[2], "     ");
    EXPECT_EQ(m->tastname[0], "t1   Grand'Organo");
    // No keys in the file: the orders stay the base profile's.
    EXPECT_EQ(m->ingrlist[0], "in 01");
    // The base order skips output kind 16, the reserve, so entries 0 to 14 are kinds 1 to 15 and
    // entry 15 is already kind 17.
    EXPECT_EQ(m->usclist[15], "out 17");
}

TEST(ProjectFiles, TagLinesDecideTheVersion)
{
    struct Case {
        std::string tag;
        int result;
        std::string stop1; // "" when nothing is taken
    };
    // A first line counts as a tag when it starts with the 14 characters "PLXCF_FILEVER_", and
    // then it must match a known version exactly, so even a blank at the end is refused. With
    // version 10 the tag line is also taken as the name of stop 1. The shorter "PLXCF_FILEVE" is
    // no tag at all and is read as a plain name in a version 10 file.
    const Case cases[] = {
        {"PLXCF_FILEVER_21", 0, "r1   A"},
        {"PLXCF_FILEVER_20", 0, "r1   A"},
        {"PLXCF_FILEVER_10", 0, "PLXCF_FILEVER_10"},
        {"PLXCF_FILEVER_22", ErrInvalidFileFormat, ""},
        {"PLXCF_FILEVER_21 ", ErrInvalidFileFormat, ""},
        {"PLXCF_FILEVER_", ErrInvalidFileFormat, ""},
        {"PLXCF_FILEVE", 0, "PLXCF_FILEVE"},
    };
    for (const auto &c : cases) {
        TempDir d;
        RecordingPlatform p;
        auto m = languageModel();
        m->prjdir = d.str();
        m->regname[0] = "before";
        d.write("T.PRF", c.tag + "\r\nr1   A\r\n");
        EXPECT_EQ(readprffile(*m, p, "T.PRF"), c.result) << c.tag;
        EXPECT_EQ(m->regname[0], c.stop1.empty() ? "before" : c.stop1) << c.tag;
        // prfver takes the tag even when the file is refused. This is what makes the readnumfile
        // call below fail too.
        EXPECT_EQ(m->prfver, c.tag.substr(0, 14) == "PLXCF_FILEVER_" ? c.tag : "PLXCF_FILEVER_10");
        if (c.result == ErrInvalidFileFormat) {
            // The number files of such a set are refused too.
            d.write("T.NUM", numLines({100100, 3, 111111}));
            EXPECT_EQ(readnumfile(*m, p, "T.NUM"), ErrInvalidFileFormat);
            EXPECT_EQ(m->regtab[reg::Count], 0);
        }
    }
}

TEST_F(ProjectFilesTest, MissingFilesAndFoldersGiveTheirErrors)
{
    // readnumfile checks prfver, which a PRF read normally sets. It is given here so that the
    // missing file is what the call reports.
    m->prfver = kCurrentVersionTag;
    EXPECT_EQ(readprffile(*m, p, "NONE.PRF"), ErrFileNotFound);
    EXPECT_EQ(readnumfile(*m, p, "NONE.NUM"), ErrFileNotFound);
    EXPECT_EQ(readascfile(*m, p, "NONE.ASC"), ErrFileNotFound);
    m->prjdir = d.file("missing") + "/";
    EXPECT_EQ(writeprffile(*m, p, "X.PRF"), ErrPathNotFound);
    EXPECT_EQ(writenumfile(*m, p, "X.NUM"), ErrPathNotFound);
    EXPECT_EQ(writeascfile(*m, p, "X.ASC"), ErrPathNotFound);
    EXPECT_FALSE(p.busy);
}

TEST(ProjectFiles, ReserveKeysAndDisplayTexts)
{
    struct Case {
        std::string key;     // as stored in the file
        std::string display; // as shown after reading
        std::string saved;   // as written back
    };
    // A key is found anywhere in the line, so "xINPOR07" is kind 7 and is saved without the x. A
    // key without a count shows no number but is saved with 0, while a count of 0 is shown as 1.
    // Halves round to the even number, so 2.5 gives 2, yet 2.5000000000000001 gives 3. As a double
    // that literal equals 2.5, so the rounding has to look at the decimal digits.
    const Case cases[] = {
        {"INPOR14 5", "Reserve 5", "INPOR14 5"},
        {"INPOR14", "Reserve", "INPOR14 0"},
        {"INPOR14 0", "Reserve 1", "INPOR14 1"},
        {"INPOR14-3", "Reserve-3", "INPOR14-3"},
        {"INPOR14 2.5", "Reserve 2", "INPOR14 2"},
        {"INPOR14 2.5000000000000001", "Reserve 3", "INPOR14 3"},
        {"INPOR14\t5", "Reserve 1", "INPOR14 1"}, // a tab is no blank: no number follows
        {"xINPOR07", "in 07", "INPOR07"},
    };
    for (const auto &c : cases) {
        TempDir d;
        RecordingPlatform p;
        auto m = languageModel();
        m->prjdir = d.str();
        m->ingrkeys[0] = "INPOR01";
        m->ingrkeys[1] = c.key;
        m->usckeys[0] = "OUTOR01";
        ASSERT_EQ(convprofkeys(*m, KeyConversion::KeysToTexts), 0);
        EXPECT_EQ(m->ingrlist[1], c.display) << c.key;
        ASSERT_EQ(convprofkeys(*m, KeyConversion::TextsToKeys), 0);
        EXPECT_EQ(m->ingrkeys[1], c.saved) << c.key;
    }
    // Reserve entries typed in the display form give their keys.
    auto m = languageModel();
    m->ingrlist = {};
    m->ingrlist[0] = "Reserve 12";
    m->ingrlist[1] = "in 02";
    m->usclist = {};
    m->usclist[0] = "Reserve";
    convprofkeys(*m, KeyConversion::TextsToKeys);
    EXPECT_EQ(m->ingrkeys[0], "INPOR14 12");
    EXPECT_EQ(m->ingrkeys[1], "INPOR02");
    EXPECT_EQ(m->usckeys[0], "OUTOR16 0");
}

TEST_F(ProjectFilesTest, ReserveCountBeyond16BitsIsError6)
{
    auto lines = std::vector<std::string>(568);
    lines[0] = "PLXCF_FILEVER_21";
    lines[1] = "r1   Flauto";
    lines[296] = "INPOR01";
    lines[297] = "INPOR14 40000";
    lines[344] = "OUTOR01";
    d.write("R.PRF", joinCrlf(lines));
    auto before = m->ingrlist;
    // 40000 is above 32767, the largest 16-bit count. The names have been taken by then, but the
    // order list changes only if the whole conversion succeeds, so no half-converted list is left.
    EXPECT_EQ(readprffile(*m, p, "R.PRF"), ErrOverflow);
    EXPECT_EQ(m->regname[0], "r1   Flauto");
    EXPECT_EQ(m->ingrlist, before);
}

// Keys to texts keeps every entry in its place: the kinds the keys leave out
// fill the gaps first, in kind order, and only gaps still empty are closed
// up. Each case: the stored keys of one side ("-" an empty line, "?" a key of
// no kind) and the kind numbers of the entries read (0 the reserve kind).
TEST(ProjectFiles, GapsInAStoredOrderKeepTheirPlaces)
{
    struct Case {
        const char *name;
        OrderSide side;
        std::vector<std::string> keys;
        std::vector<int> kinds; // of the entries from 0 on; the rest empty
    };
    // Builds the keys of kinds 1 to 24 in order, with the line of one kind replaced by the given
    // text.
    auto allBut = [](const char *prefix, int kind, const char *in) {
        std::vector<std::string> keys;
        for (int k = 1; k <= 24; ++k)
            keys.push_back(k == kind ? std::string(in) : marlune::testing::kindKey(prefix, k));
        return keys;
    };
    // Kinds 1..24 in order, the reserve kind (stored without a count) as 0.
    auto inOrder = [](int reserve) {
        std::vector<int> kinds;
        for (int k = 1; k <= 24; ++k)
            kinds.push_back(k == reserve ? 0 : k);
        return kinds;
    };
    const std::vector<int> allInputs = inOrder(14);
    const std::vector<int> allOutputs = inOrder(16);
    // Kinds that are put back do not include the reserve kind. In the last case 2 and 4 take the
    // gaps, 6 to 15 and 17 to 24 follow, and 16 stays out, which gives 23 entries.
    const Case cases[] = {
        // The line of kind 3 empty: kind 3 goes back into its own place.
        {"EmptyInputLine", OrderSide::Input, allBut("INPOR", 3, "-"), allInputs},
        {"EmptyOutputLine", OrderSide::Output, allBut("OUTOR", 2, "-"), allOutputs},
        {"KeyOfNoKind", OrderSide::Input, allBut("INPOR", 3, "INPOR99"), allInputs},
        // Three gaps, one missing kind (3): it takes the first gap, the
        // other two close up; kind 3 named twice is shown twice.
        {"MoreGapsThanMissingKinds",
         OrderSide::Input,
         {"INPOR01", "-", "INPOR02", "?", "INPOR04", "-", "INPOR05", "INPOR06", "INPOR07", "INPOR08", "INPOR09",
          "INPOR10", "INPOR11", "INPOR12", "INPOR13", "INPOR15", "INPOR16", "INPOR17", "INPOR18", "INPOR19", "INPOR20",
          "INPOR21", "INPOR22", "INPOR23", "INPOR24", "INPOR14 2"},
         {1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0}},
        // More kinds missing than gaps: the gaps first, the rest after the
        // last entry, in kind order.
        {"MoreMissingKindsThanGaps",
         OrderSide::Output,
         {"OUTOR05", "-", "OUTOR03", "-", "OUTOR01"},
         {5, 2, 3, 4, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24}},
    };
    for (const Case &c : cases) {
        auto m = languageModel();
        m->ingrkeys = {};
        m->usckeys = {};
        m->ingrkeys[0] = "INPOR01";
        m->usckeys[0] = "OUTOR01";
        auto &keys = c.side == OrderSide::Input ? m->ingrkeys : m->usckeys;
        // Turns the shorthand of the table into stored lines: "-" into an empty line and "?" into
        // a text that contains no key.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            keys[i] = c.keys[i] == "-" ? "" : c.keys[i] == "?" ? "garbage" : c.keys[i];
        ASSERT_EQ(convprofkeys(*m, KeyConversion::KeysToTexts), 0) << c.name;
        const auto &list = c.side == OrderSide::Input ? m->ingrlist : m->usclist;
        const auto &read = c.side == OrderSide::Input ? m->ingrkeys : m->usckeys;
        // The whole array is checked, not just the expected part, so an entry left over behind the
        // closed-up list fails the test. The keys are checked along with the texts because the
        // conversion moves both.
        for (std::size_t i = 0; i < kOrderEntries; ++i) {
            if (i >= c.kinds.size()) {
                EXPECT_EQ(list[i], "") << c.name << " " << i;
                EXPECT_EQ(read[i], "") << c.name << " " << i;
                continue;
            }
            const int kind = c.kinds[i] ? c.kinds[i] : reserveKind(c.side);
            // Seven characters are the bare key, so "INPOR14 2" compares as "INPOR14". The text
            // below is compared by its beginning for the same reason: a reserve entry may carry a
            // count.
            EXPECT_EQ(read[i].substr(0, 7), marlune::kindKey(c.side, kind)) << c.name << " " << i;
            EXPECT_EQ(list[i].substr(0, kindText(*m, c.side, kind).size()), kindText(*m, c.side, kind))
                << c.name << " " << i;
        }
    }
}

// The organ is wired by the addresses the order gives: a project file with
// the line of input kind 3 and of output kind 2 empty reads back with every
// kind where the whole file has it, and saves as the whole file does.
TEST_F(ProjectFilesTest, EmptyOrderLineKeepsEveryAddress)
{
    std::vector<std::string> lines(568);
    lines[0] = kCurrentVersionTag;
    for (int k = 1; k <= 24; ++k) {
        lines[295 + k] = marlune::testing::kindKey("INPOR", k);
        lines[343 + k] = marlune::testing::kindKey("OUTOR", k);
    }
    d.write("ALL.PRF", joinCrlf(lines));
    lines[298] = "";
    lines[345] = "";
    d.write("GAP.PRF", joinCrlf(lines));

    ASSERT_EQ(readprffile(*m, p, "ALL.PRF"), 0);
    const auto wholeInputs = m->ingrlist;
    const auto wholeOutputs = m->usclist;
    // The whole file is written back before the comparison, because saving changes its form: empty
    // names get their slot prefixes and a bare "INPOR14" becomes "INPOR14 0". The hand-made file
    // would not match a saved one.
    ASSERT_EQ(writeprffile(*m, p, "ALL.PRF"), 0);
    ASSERT_EQ(readprffile(*m, p, "GAP.PRF"), 0);
    EXPECT_EQ(m->ingrlist, wholeInputs);
    EXPECT_EQ(m->usclist, wholeOutputs);
    ASSERT_EQ(writeprffile(*m, p, "GAP.PRF"), 0);
    EXPECT_EQ(d.read("GAP.PRF"), d.read("ALL.PRF"));
}

TEST(ProjectFiles, SavingKeepsKindsThatShareATextOrLostTheirText)
{
    TempDir d;
    RecordingPlatform p;
    auto m = populatedModel(1);
    m->prjdir = d.str();
    m->ling.lingtext["INPOR05"] = "in 04"; // two kinds, one text
    m->ingrkeys = {};
    m->ingrkeys[0] = "INPOR05";
    m->ingrkeys[1] = "INPOR04";
    m->ingrkeys[2] = "INPOR06";
    m->ingrkeys[3] = "INPOR07";
    m->usckeys = {};
    m->usckeys[0] = "OUTOR01";
    ASSERT_EQ(convprofkeys(*m, KeyConversion::KeysToTexts), 0);
    ASSERT_EQ(m->ingrlist[0], "in 04");
    ASSERT_EQ(m->ingrlist[1], "in 04");

    // An editor swaps two entries without touching the keys, and the text
    // of another kind changes under the list.
    std::swap(m->ingrlist[2], m->ingrlist[3]);
    m->ling.lingtext["INPOR01"] = "renamed";
    std::string lost = m->ingrlist[4];
    // The four keys named kinds 5, 4, 6 and 7, so the first missing kind, 1, was added as entry 4.
    // Its text has just been renamed, so "in 01" no longer belongs to any kind.
    ASSERT_EQ(lost, "in 01");
    ASSERT_EQ(writeprffile(*m, p, "S.PRF"), 0);
    auto lines = splitLines(d.read("S.PRF"));
    // The key beside an entry decides as long as its kind still shows that text, which keeps 5 and
    // 4 apart although both read "in 04". After the swap, key 6 stands beside "in 07" and no
    // longer fits, so the kind is looked up by the text.
    EXPECT_EQ(lines[296], "INPOR05");
    EXPECT_EQ(lines[297], "INPOR04");
    EXPECT_EQ(lines[298], "INPOR07");
    EXPECT_EQ(lines[299], "INPOR06");
    EXPECT_EQ(lines[300], "") << "a text no kind shows any more gets no key";

    // Without any key to go by, a shared text goes to the kind not yet used.
    m->ingrkeys = {};
    ASSERT_EQ(convprofkeys(*m, KeyConversion::TextsToKeys), 0);
    // Kinds are tried in ascending order, so the first "in 04" becomes kind 4. The second finds 4
    // used and becomes 5, the reverse of the stored order.
    EXPECT_EQ(m->ingrkeys[0], "INPOR04");
    EXPECT_EQ(m->ingrkeys[1], "INPOR05");
    EXPECT_EQ(m->ingrkeys[4], "") << "no kind shows this text";
}

TEST_F(ProjectFilesTest, ShortFilesAndLfLineEndsRead)
{
    d.write("S.PRF", "PLXCF_FILEVER_21\nr1   Voce umana\nr2\n");
    ASSERT_EQ(readprffile(*m, p, "S.PRF"), 0);
    EXPECT_EQ(m->regname[0], "r1   Voce umana");
    EXPECT_EQ(m->regname[1], "r2   ");
    // Lines beyond the end of a short file count as empty ones.
    EXPECT_EQ(m->tastname[0], "     ");
    EXPECT_EQ(m->prjset[prj::Consoles], "");
    EXPECT_EQ(m->ingrlist[0], "in 01") << "no keys: base orders stay";

    m->prfver = kCurrentVersionTag;
    // Line ends, commas and blanks all separate values, and an empty line gives none. So 7 is cell
    // 0, and 1, 2 and 3 are the next three cells. The end tag is missing, and the end of the file
    // closes the last section.
    d.write("S.NUM", "100100\n7\n\n1,2 3\n100102\n2\n");
    ASSERT_EQ(readnumfile(*m, p, "S.NUM"), 0);
    EXPECT_EQ(m->regtab[reg::Count], 7);
    EXPECT_EQ(m->regtab[reg::InFirst], 1);
    EXPECT_EQ(m->regtab[reg::OrgOutFirst], 3);
    EXPECT_EQ(m->regtab[reg::OrgOutLast], kUnset);
    EXPECT_EQ(m->grptab[0][grp::Count], 2);
    EXPECT_EQ(m->funztab[FxFixedCombinations][fx::Count], kUnset) << "a function row the file lacks is unset";
}

TEST_F(ProjectFilesTest, NumberSectionsInAnyOrderAndStrayValues)
{
    m->prfver = kCurrentVersionTag;
    // 5 and -6 come before any tag, and 1, 2 and 3 follow the unknown tag 100050, so these values
    // are dropped. 100104, 100003 and 100100 fill their tables although they are out of order, and
    // 111111 cuts off the section of 100101.
    d.write("A.NUM", numLines({5, -6, 100104, 44, 45, 100050, 1, 2, 3, 100003, 8, 100100, 4, 111111, 100101, 9}));
    ASSERT_EQ(readnumfile(*m, p, "A.NUM"), 0);
    EXPECT_EQ(m->regusc[0][0], 44);
    EXPECT_EQ(m->regusc[0][1], 45);
    EXPECT_EQ(m->regusc[0][2], kUnset);
    EXPECT_EQ(m->funztab[FxAutoPedal][fx::Count], 8);
    EXPECT_EQ(m->funztab[FxAutoPedal][fx::InFirst], kUnset);
    EXPECT_EQ(m->regtab[reg::Count], 4);
    EXPECT_EQ(m->tasttab[tast::Count], 0) << "after the end tag nothing is read";

    // Only the first 16141 values take part.
    std::vector<long long> values(16141, 1);
    // The 16141 ones use up the allowance, so the tag is value 16142 and is not seen.
    values.insert(values.end(), {100100, 9});
    d.write("B.NUM", numLines(values));
    // The first half of the test left 4 in the stop count; without a reset the check below would
    // see that value.
    initproject(*m, ProjectReset::KeepFileNames);
    ASSERT_EQ(readnumfile(*m, p, "B.NUM"), 0);
    EXPECT_EQ(m->regtab[reg::Count], 0);
}

TEST(ProjectFiles, CraftedNumberFilesFailWithErrors6And9)
{
    struct Case {
        std::vector<long long> values;
        int error;
    };
    std::vector<long long> longStops = {100100};
    longStops.insert(longStops.end(), 52, 1);
    std::vector<long long> longRow = {100007};
    longRow.insert(longRow.end(), 302, 1);
    std::vector<long long> fullRow = {100007};
    fullRow.insert(fullRow.end(), 301, 1);
    // Values must fit 16 bits, and 99999 is still a value because it lies below the tags. The
    // check applies only to values that go into a table: -99999999 before any tag and 70000 behind
    // an unknown one pass. A function row takes 301 values, and one more is a subscript error.
    const Case cases[] = {
        {{100100, 32768}, ErrOverflow},     {{100100, 99999}, ErrOverflow}, {{100100, -32769}, ErrOverflow},
        {{100100, -32768, 32767}, 0},       {{100102, -40000000000LL}, ErrOverflow},
        {longStops, ErrSubscript},          {longRow, ErrSubscript},        {fullRow, 0},
        {{-99999999, 100050, 70000}, 0},
    };
    for (const auto &c : cases) {
        TempDir d;
        RecordingPlatform p;
        auto m = languageModel();
        m->prjdir = d.str();
        m->prfver = kCurrentVersionTag;
        auto funzBefore = m->funztab;
        d.write("C.NUM", numLines(c.values));
        EXPECT_EQ(readnumfile(*m, p, "C.NUM"), c.error) << c.values.size();
        // A failed read must not leave a partly filled function table, even when the error comes
        // at the end of a long row.
        if (c.error) {
            EXPECT_EQ(m->funztab, funzBefore);
        }
        EXPECT_FALSE(p.busy);
    }
}

TEST_F(ProjectFilesTest, NumbersSpelledOtherwiseReadAndAnythingElseIsNoNumberFile)
{
    m->prfver = kCurrentVersionTag;
    d.write("J.NUM", "100100 -3 +4 1.5 2.5 1e2 2.5000000000000001,7\r\n\r\n8\n111111");
    ASSERT_EQ(readnumfile(*m, p, "J.NUM"), 0);
    // 1.5 and 2.5 both round to the even 2, while the digits beyond 2.5 in the sixth value lift it
    // to 3.
    const Cell expected[] = {-3, 4, 2, 2, 100, 3, 7, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m->regtab[i], expected[i]) << i;

    // A token that is no number fails the whole read before any table changes.
    const std::string junks[] = {"12abc", "x", "\t5", "5\t", "\x01\xff\x80", "1e", "-", ".", std::string("3\0", 2)};
    // A tab is not a separator, so it makes the token next to it invalid. The last entry is built
    // with a length because the zero byte would otherwise end the string and leave a valid 3.
    for (const std::string &junk : junks) {
        // The tag and the 1 ahead of the bad token are valid, so a reader that stored values as it
        // went would show up as a changed first cell.
        const auto before = m->regtab;
        d.write("J.NUM", "100100 1 " + junk + " 2\r\n111111\r\n");
        EXPECT_EQ(readnumfile(*m, p, "J.NUM"), ErrTypeMismatch) << junk;
        EXPECT_EQ(m->regtab, before) << junk;
        EXPECT_FALSE(p.busy);
    }
}

TEST_F(ProjectFilesTest, StreamTooLongForTheFileFailsBeforeTheFileIsTouched)
{
    d.write("F.NUM", "old");
    // Zero is a set value, unlike kUnset, so these rows cannot be cut short and are written at
    // full length, which makes the stream too long.
    m->ctutab[0].fill(0);
    m->regusc[0].fill(0);
    for (auto &row : m->funztab)
        row.fill(0);
    EXPECT_EQ(writenumfile(*m, p, "F.NUM"), ErrSubscript);
    EXPECT_EQ(d.read("F.NUM"), "old");
}

TEST(ProjectFiles, ThirdOrganBodyFileChangesOnlyThatBody)
{
    TempDir d;
    RecordingPlatform p;
    auto src = populatedModel();
    src->prjdir = d.str();
    // The digit of the extension picks the body: NU2 holds the third one, index 2 in the tables.
    ASSERT_EQ(writenumfile(*src, p, "DEMO.NU2"), 0);

    auto m = languageModel();
    m->prjdir = d.str();
    m->prfver = kCurrentVersionTag;
    for (int b = 0; b < kBodySlots; ++b) {
        // Body 3 as a reset leaves it, the others marked.
        Cell marker = b == 2 ? kUnset : static_cast<Cell>(b + 1);
        // Different markers per body reveal a read that lands in the wrong slot. Body 3 starts
        // unset, so cells the file does not carry compare equal to the source.
        m->grptab[b].fill(marker);
        m->ctutab[b].fill(marker);
        m->regusc[b].fill(marker);
    }
    auto before = std::make_unique<Model>(*m);
    ASSERT_EQ(readnumfile(*m, p, "DEMO.NU2"), 0);
    // The stop and keyboard tables are taken from a body file as well, while the function table
    // keeps what it had.
    EXPECT_EQ(m->regtab, src->regtab);
    EXPECT_EQ(m->tasttab, src->tasttab);
    EXPECT_EQ(m->funztab, before->funztab);
    for (int b = 0; b < kBodySlots; ++b) {
        const Model &want = b == 2 ? *src : *before;
        EXPECT_EQ(m->grptab[b], want.grptab[b]) << b;
        EXPECT_EQ(m->ctutab[b], want.ctutab[b]) << b;
        EXPECT_EQ(m->regusc[b], want.regusc[b]) << b;
    }
}

TEST(ProjectFiles, OrganBodyFilesFollowTheBodyCount)
{
    TempDir d;
    RecordingPlatform p;
    auto m = populatedModel(3);
    m->prjdir = d.str();
    m->prfver = kCurrentVersionTag;
    EXPECT_EQ(writecorgfiles(*m, p, ""), 0);
    EXPECT_TRUE(fileExists(d.file("DEMO.NU1")));
    EXPECT_TRUE(fileExists(d.file("DEMO.NU2")));
    EXPECT_FALSE(fileExists(d.file("DEMO.NU3")));
    EXPECT_EQ(readcorgfiles(*m, p, ""), 0);
    std::filesystem::remove(d.file("DEMO.NU2"));
    EXPECT_EQ(readcorgfiles(*m, p, ""), ErrFileNotFound);
    // NU2 is still deleted at this point. With one body no body file is looked for, so both calls
    // succeed.
    m->ncorg = 1;
    EXPECT_EQ(readcorgfiles(*m, p, ""), 0);
    EXPECT_EQ(readcorgfiles(*m, p, "DEMO.NU2"), 0) << "one body: nothing is read";
}

TEST_F(ProjectFilesTest, TablePRowsKeepEveryByte)
{
    m->funztab[FxFixedCombinations][fx::Count] = 2;
    m->funztab[FxRipieni][fx::Count] = 3;
    m->funztab[FxCrescendo][fx::Count] = 0;
    m->funztab[FxAutoPedal][fx::Count] = 1;
    m->tasttab[tast::Count] = 4;
    m->funztab[FxCancellers][fx::Count] = 10;
    m->regtab[reg::Count] = 2;
    // The rows are laid out from the counts set above, so the counts have to come first. With two
    // stops, rows 1 and 2 get separators and row 3 stays plain dots.
    m->tabprows = inittabprows(*m);
    m->tabprows[1][6] = 'A';
    ASSERT_EQ(writeascfile(*m, p, "P.ASC"), 0);
    const std::string S(1, static_cast<char>(179));
    const std::string row1 = "R1    ....." + S + "....." + S + "....." + S + "....." + S + "................" + S +
                             ".." + S + "......." + S + "........" + S + "........" + S + "........";
    // writeascfile changes the rows in the model as well as in the file. The comparison at the
    // end, between the rows read back and this model, holds because of that.
    EXPECT_EQ(m->tabprows[0], row1) << "blanks become dots in memory too";
    auto lines = splitLines(d.read("P.ASC"));
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(lines[0], row1);
    // The columns count from 1, hence the col - 1. The label takes 6 and the first field 5, which
    // puts the first separator in column 12.
    for (int col : {12, 18, 24, 30, 47, 50, 58, 67, 76})
        EXPECT_EQ(lines[0][col - 1], static_cast<char>(179)) << col;
    EXPECT_EQ(lines[1].substr(0, 8), "R2    A.");
    EXPECT_EQ(lines[2], "R3    " + std::string(82, '.'));

    auto r = languageModel();
    r->prjdir = d.str();
    ASSERT_EQ(readascfile(*r, p, "P.ASC"), 0);
    EXPECT_EQ(r->tabprows, m->tabprows);
}

TEST_F(ProjectFilesTest, TablePFileLengths)
{
    m->tabprows[2] = "keep";
    // A comma ends a row just as a line end does, so these are three rows. Rows the file does not
    // reach get their default text, as R4 shows below.
    d.write("S.ASC", "first,second\nthird");
    ASSERT_EQ(readascfile(*m, p, "S.ASC"), 0);
    EXPECT_EQ(m->tabprows[0], "first");
    EXPECT_EQ(m->tabprows[1], "second");
    EXPECT_EQ(m->tabprows[2], "third");
    EXPECT_EQ(m->tabprows[3], "R4    " + std::string(82, '.'));

    std::string longFile;
    for (int i = 0; i < 300; ++i)
        longFile += "row" + std::to_string(i) + "\r\n";
    d.write("L.ASC", longFile);
    EXPECT_EQ(readascfile(*m, p, "L.ASC"), ErrSubscript);
    // Unlike the number files, rows are stored as they are read. Entries 0 to 255 are filled
    // before row 256 fails, and they stay.
    EXPECT_EQ(m->tabprows[255], "row255");
}

TEST(ProjectFiles, SaveFailingHalfwayLeavesTheOldFilesIntact)
{
    TempDir d;
    RecordingPlatform p;
    auto m = populatedModel(2);
    m->prjdir = d.str();
    ASSERT_EQ(saveAll(*m, p), 0);
    const std::string oldNum = d.read("DEMO.NUM");
    const std::string oldNu1 = d.read("DEMO.NU1");
    // The test works only if the number file is larger than the limit of 32768 bytes set below.
    ASSERT_GT(oldNum.size(), 40000u);

    m->regname[0] = "r1   changed";
    m->ctutab[0][5] = 77;
    int r;
    {
        // The limit lives in its own block, so it is lifted again before the files are read back.
        marlune::testing::FileSizeLimit limit(32768);
        r = saveAll(*m, p);
    }

    EXPECT_EQ(r, ErrDiskFull);
    EXPECT_EQ(splitLines(d.read("DEMO.PRF"))[1], "r1   changed") << "written before the failure";
    EXPECT_EQ(d.read("DEMO.NUM"), oldNum);
    EXPECT_EQ(d.read("DEMO.NU1"), oldNu1);
    int entries = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(d.path()))
        ++entries;
    // PRF, ASC, NUM and NU1, the full set for two bodies.
    EXPECT_EQ(entries, 4) << "no temporary file is left behind";
}

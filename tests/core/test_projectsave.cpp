// Saving a project: every file goes to a temporary first and all replace
// the old ones together; temporaries have short names, so any project
// name the file system accepts saves.
#include "files/projectset.h"
#include "model/cells.h"
#include "files/textio.h"
#include "model/errors.h"
#include "support/projectmodel.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace marlune;
using marlune::testing::populatedModel;
using marlune::testing::TempDir;

namespace {

std::map<std::string, std::string> folderFiles(const TempDir &dir)
{
    std::map<std::string, std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        if (!e.is_regular_file())
            continue;
        std::string bytes;
        readFileBytes(e.path().string(), bytes);
        out[e.path().filename().string()] = bytes;
    }
    return out;
}

std::unique_ptr<Model> projectIn(const TempDir &dir, const std::string &base, int bodies)
{
    auto m = populatedModel(bodies);
    m->prjdir = dir.str() + "/";
    m->prjbase = base;
    m->prffile = base + ".PRF";
    m->numfile = base + ".NUM";
    m->ascfile = base + ".ASC";
    return m;
}

std::set<std::string> names(const std::map<std::string, std::string> &files)
{
    std::set<std::string> out;
    for (const auto &[name, bytes] : files)
        out.insert(name);
    return out;
}

} // namespace

TEST(ProjectSave, LongestNameTheFileSystemTakesSaves)
{
    TempDir dir;
    const std::string base(251, 'N'); // 255 bytes with ".PRF"
    auto m = projectIn(dir, base, 2);
    RecordingPlatform p;
    FileCommandHost host;
    ASSERT_EQ(saveproject(*m, p, host), 0) << (p.messages.empty() ? "" : p.messages[0].text);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(names(folderFiles(dir)),
              (std::set<std::string>{base + ".PRF", base + ".ASC", base + ".NUM", base + ".NU1"}));
}

TEST(ProjectSave, AFailedFileLeavesTheWholeOldProject)
{
    TempDir dir;
    auto m = projectIn(dir, "ORG", 3);
    RecordingPlatform p;
    FileCommandHost host;
    ASSERT_EQ(saveproject(*m, p, host), 0);
    const auto before = folderFiles(dir);
    ASSERT_EQ(before.size(), 5u);

    // The last number file cannot be written: a folder holds its name.
    std::filesystem::remove(dir.path() / "ORG.NU2");
    std::filesystem::create_directory(dir.path() / "ORG.NU2");
    m->regname[0] = "r1   Changed";
    m->regtab[reg::InFirst] = 77;
    EXPECT_EQ(saveproject(*m, p, host), ErrPermission);
    ASSERT_EQ(p.messages.size(), 1u);

    // Every file that was there is as it was, and no temporary is left.
    auto after = folderFiles(dir);
    auto expected = before;
    expected.erase("ORG.NU2");
    EXPECT_EQ(after, expected);
}

TEST(ProjectSave, ASuccessfulSaveReplacesEveryFileAndLeavesNoTemporary)
{
    TempDir dir;
    auto m = projectIn(dir, "ORG", 2);
    RecordingPlatform p;
    FileCommandHost host;
    ASSERT_EQ(saveproject(*m, p, host), 0);
    const auto first = folderFiles(dir);
    m->regname[0] = "r1   Changed";
    m->regtab[reg::InFirst] = 77;
    ASSERT_EQ(saveproject(*m, p, host), 0);
    const auto second = folderFiles(dir);
    EXPECT_EQ(names(second), names(first));
    EXPECT_NE(second.at("ORG.PRF"), first.at("ORG.PRF"));
    EXPECT_NE(second.at("ORG.NUM"), first.at("ORG.NUM"));
}

TEST(StagedWrites, NothingIsInPlaceBeforeTheCommit)
{
    TempDir dir;
    dir.write("A.TXT", "old a");
    dir.write("B.TXT", "old b");
    {
        StagedWrites staged;
        ASSERT_EQ(staged.write(dir.file("A.TXT"), "new a"), 0);
        ASSERT_EQ(staged.write(dir.file("B.TXT"), "new b"), 0);
        ASSERT_EQ(staged.write(dir.file("C.TXT"), "new c"), 0);
        EXPECT_EQ(dir.read("A.TXT"), "old a");
        EXPECT_FALSE(fileExists(dir.file("C.TXT")));
        ASSERT_EQ(staged.commit(), 0);
    }
    EXPECT_EQ(dir.read("A.TXT"), "new a");
    EXPECT_EQ(dir.read("B.TXT"), "new b");
    EXPECT_EQ(dir.read("C.TXT"), "new c");
    EXPECT_EQ(folderFiles(dir).size(), 3u);

    {
        StagedWrites dropped;
        ASSERT_EQ(dropped.write(dir.file("A.TXT"), "lost"), 0);
        // A file written on its own meanwhile is not part of the staged
        // save: it is in place at once.
        ASSERT_EQ(writeFileAtomic(dir.file("B.TXT"), "alone"), 0);
        EXPECT_EQ(dir.read("B.TXT"), "alone");
    }
    EXPECT_EQ(dir.read("A.TXT"), "new a");
    EXPECT_EQ(folderFiles(dir).size(), 3u);
}

// A file whose name becomes a folder between the writing and the commit
// cannot be put in place. Wherever it stands in the save, every file keeps
// its old content, a file the save created is gone, and no temporary or
// old copy is left behind.
TEST(StagedWrites, ACommitThatFailsPutsEveryOldFileBack)
{
    struct Case {
        const char *what;
        std::vector<std::string> order; // the staging order; "B.TXT" fails
    };
    const Case cases[] = {
        {"second of three", {"A.TXT", "B.TXT", "C.TXT"}},
        {"last, after a new file", {"A.TXT", "NEW.TXT", "C.TXT", "B.TXT"}},
        {"first", {"B.TXT", "A.TXT", "NEW.TXT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("A.TXT", "old a");
        dir.write("B.TXT", "old b");
        dir.write("C.TXT", "old c");
        StagedWrites staged;
        for (const std::string &name : c.order)
            ASSERT_EQ(staged.write(dir.file(name), "new " + name), 0);
        std::filesystem::remove(dir.path() / "B.TXT");
        std::filesystem::create_directory(dir.path() / "B.TXT");

        EXPECT_EQ(staged.commit(), ErrPermission);
        EXPECT_EQ(staged.failedPath(), dir.file("B.TXT"));
        EXPECT_EQ(folderFiles(dir),
                  (std::map<std::string, std::string>{{"A.TXT", "old a"}, {"C.TXT", "old c"}}));
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "B.TXT"));
    }
}

// A save whose last file cannot be put in place (its name taken by a
// folder after the files were written) leaves the project as it was, and
// the message names that file.
TEST(ProjectSave, ACommitThatFailsLeavesTheOldProjectAndNamesTheFile)
{
    struct NumberNameTaken : FileCommandHost {
        int writenumfile(Model &m, Platform &p, const std::string &name, StagedWrites &staged) override
        {
            int r = FileCommandHost::writenumfile(m, p, name, staged);
            std::filesystem::remove(m.prjdir + name);
            std::filesystem::create_directory(m.prjdir + name);
            return r;
        }
    };
    TempDir dir;
    auto m = projectIn(dir, "ORG", 1);
    RecordingPlatform p;
    FileCommandHost plain;
    ASSERT_EQ(saveproject(*m, p, plain), 0);
    auto before = folderFiles(dir);
    before.erase("ORG.NUM");

    m->regname[0] = "r1   Changed";
    m->tabprows[0][7] = 'Z';
    NumberNameTaken host;
    EXPECT_EQ(saveproject(*m, p, host), ErrPermission);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].text.find("ORG .NUM: "), std::string::npos) << p.messages[0].text;
    EXPECT_EQ(folderFiles(dir), before);
}

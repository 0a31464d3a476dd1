/*
 * Checks where the program looks for its settings folder and what state a start leaves in the
 * model. A temporary directory plays the file system root, with the program in opt/tools, so
 * nothing depends on the real machine. The folder tests place language files beside the program or
 * in a shared folder and ask findSettingsFolder. The startup tests run the whole start and read
 * the model, the recorded messages and the beeps; the last one starts twice to see the settings
 * come back from disk.
 */
#include "files/settings.h"
#include "setup/core/startup.h"
#include "files/textio.h"
#include "support/langfixture.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace marlune;
using marlune::testing::fullLanguage;
using marlune::testing::TempDir;

namespace fs = std::filesystem;

namespace {

// A file system root with a program folder in it.
struct Machine {
    TempDir root;
    std::string exe;
    Machine()
    {
        fs::create_directories(root.path() / "opt" / "tools");
        exe = (root.path() / "opt" / "tools").string();
    }
    // Puts a complete language file into a folder under the root and returns the path that the
    // search is expected to give. Its texts are "shared" plus the key, which shows later where a
    // text was read from.
    std::string shared(const std::string &folder, const std::string &file)
    {
        fs::create_directories(root.path() / folder);
        root.write(folder + "/" + file, fullLanguage("shared"));
        return (root.path() / folder).string();
    }
};

} // namespace

TEST(SettingsFolder, FileBesideTheProgramWins)
{
    Machine mc;
    mc.shared("Marlune", "CONSTF0.VBE");
    // An empty file is enough, and in lower case: the search goes by the name, not the content.
    mc.root.write("opt/tools/constf0.vbe", "");
    EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str()), mc.exe);
    // A slash at the end of the program path must not appear in the result.
    EXPECT_EQ(findSettingsFolder(mc.exe + "/", mc.root.str()), mc.exe);
}

TEST(SettingsFolder, SharedFolderAtTheRootInAnyLetterCase)
{
    for (auto [folder, file] : {std::pair{"Marlune", "CONSTF0.VBE"}, std::pair{"MARLUNE", "constf0.vbe"},
                                std::pair{"marLune", "Constf0.Vbe"}}) {
        // A new root for each spelling, so that one shared folder exists at a time.
        Machine mc;
        std::string dir = mc.shared(folder, file);
        EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str()), dir) << folder;
        EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str() + "/"), dir) << folder;
    }
}

TEST(SettingsFolder, OtherwiseTheProgramFolder)
{
    Machine mc;
    EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str()), mc.exe);
    // A shared folder without the language file does not count, nor does a
    // folder where the file should be.
    fs::create_directories(mc.root.path() / "Marlune" / "CONSTF0.VBE");
    EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str()), mc.exe);
    fs::create_directories(mc.root.path() / "opt" / "tools" / "CONSTF0.VBE");
    EXPECT_EQ(findSettingsFolder(mc.exe, mc.root.str()), mc.exe);
}

TEST(SettingsFolder, ProgramAtTheRoot)
{
    TempDir root;
    root.write("CONSTF0.VBE", "");
    EXPECT_EQ(findSettingsFolder(root.str() + "/", root.str()), root.str());
    // The root path is its own slash; stripping it as above would leave an empty path.
    EXPECT_EQ(findSettingsFolder("/", "/"), "/") << "no probe file at the real root";
}

TEST(Startup, FreshMachine)
{
    Machine mc;
    std::string dir = mc.shared("Marlune", "CONSTF0.VBE");
    auto m = std::make_unique<Model>();
    RecordingPlatform p;
    // The one answer needed, for the settings message that a start without a settings file shows.
    p.replies = {MsgResult::Cancel};
    // Set beforehand so that the check below proves that startup clears it.
    m->linglock = 1;
    startup(*m, p, mc.exe, 12000, 9000, mc.root.str());
    EXPECT_EQ(m->apppath, mc.exe);
    EXPECT_EQ(m->appdrive, mc.root.str());
    EXPECT_EQ(m->cfgdir, dir);
    EXPECT_EQ(m->lingdir, dir);
    // The settings message came before any language, under the built-in title.
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].title, "Marlune Gestione file  -- File manager");
    EXPECT_EQ(m->cfgrecover, 1);
    EXPECT_EQ(m->modcfg, kFlagTrue);
    EXPECT_EQ(m->text("msgboxfile"), "sharedmsgboxfile");
    EXPECT_EQ(m->baseingrlist[0], "sharedINPOR01");
    // The list counts from 0 and the keys from 01, so index 23 holds OUTOR24.
    EXPECT_EQ(m->baseusclist[23], "sharedOUTOR24");
    EXPECT_EQ(m->prffile, "*.PRF");
    EXPECT_EQ(m->winmode, 3);
    // Centred: (12000 - 9585) / 2 is 1207.5. The float divisor keeps the half that integer
    // division would drop.
    EXPECT_FLOAT_EQ(m->winleft, (12000 - 9585) / 2.0f);
    EXPECT_EQ(m->linglock, 0);
    EXPECT_EQ(p.beeps, 0);
    EXPECT_FALSE(fileExists(joinPath(dir, "PLXCF.VBE"))) << "written only at exit";
}

TEST(Startup, RemembersTheLanguageOfTheSettings)
{
    Machine mc;
    mc.root.write("opt/tools/CONSTF0.VBE", fullLanguage("zero"));
    mc.root.write("opt/tools/CONSTF2.VBE", fullLanguage("two"));
    {
        // The first run has its own block, so its model is gone before the second start and the
        // language choice can only survive through the file.
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        startup(*m, p, mc.exe, 12000, 9000, mc.root.str());
        m->cfgset[4] = "2";
        m->cfgset[2] = " 2";
        ASSERT_EQ(writesettings(*m, p), 0);
    }
    auto m = std::make_unique<Model>();
    RecordingPlatform p;
    startup(*m, p, mc.exe, 12000, 9000, mc.root.str());
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(m->cfgrecover, 0);
    EXPECT_EQ(m->modcfg, 0);
    EXPECT_EQ(m->text("POK"), "twoPOK");
    // With "zero" and "two" in the same folder, the prefix tells which file the text came from.
    EXPECT_EQ(m->text("msgboxfile"), "twomsgboxfile");
    EXPECT_EQ(m->baseingrlist[0], "twoINPOR01");
    EXPECT_EQ(m->winmode, 2);
    EXPECT_FLOAT_EQ(m->scalex, 1.25f);
}

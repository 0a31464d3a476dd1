/*
 * Runs the file commands, the path check and the saving of a project with fewer organ bodies
 * against real temporary folders, and checks the messages, names and flags they leave behind. A
 * session joins a model, a platform that plays back prepared dialog answers, and a fake host that
 * logs the calls it receives. Answers must be queued before the command that uses them runs. The
 * model carries the state from one command to the next, so the later steps of a test build on the
 * earlier ones, and the log grows until a test clears it.
 */
#include "files/filecommands.h"
#include "files/projectset.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "setup/core/projectstructure.h"
#include "model/textform.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"
#include "support/textlines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

using namespace marlune;
using marlune::testing::readTextLines;
using marlune::testing::TempDir;

namespace {

// Stands in for the program around the file commands. Its file routines
// keep a project as small marker files so the flow can be followed without
// the real formats; a routine can be told to fail.
class FakeHost : public FileCommandHost {
public:
    // Call log in order of arrival. Some tests compare it whole, so an extra or swapped call fails
    // them just as a missing one does.
    std::vector<std::string> calls;
    // Titles are kept apart from the call log, so setting one does not disturb a comparison of the
    // call order.
    std::vector<std::string> titles;
    std::set<std::string> failWrite; // names whose write fails with 61
    bool quitCalled = false;
    int structureWindows = 0;

    // The call is logged before the file is looked for, so a failed read still shows in the log. A
    // read error is returned unchanged and leaves prjset untouched.
    int readprffile(Model &m, Platform &, const std::string &name) override
    {
        calls.push_back("read " + name);
        std::vector<std::string> lines;
        int r = readTextLines(findOr(m, name), lines);
        if (r != 0)
            return r;
        // Takes at most three lines; a shorter file leaves the remaining entries as they were
        // instead of reading past the end of the list.
        for (size_t i = 0; i < 3 && i < lines.size(); ++i)
            m.prjset[i] = lines[i];
        return 0;
    }
    // The content is ignored: a file that exists is a good read. A missing one gives
    // ErrFileNotFound, the 53 seen at the end of the error messages.
    int readnumfile(Model &m, Platform &, const std::string &name) override
    {
        calls.push_back("read " + name);
        return fileExists(findOr(m, name)) ? 0 : ErrFileNotFound;
    }
    int readascfile(Model &m, Platform &p, const std::string &name) override { return readnumfile(m, p, name); }
    int readcorgfiles(Model &m, Platform &p, const std::string &name) override
    {
        // The first body's numbers are in the .NUM file, so counting starts at 2 and body n reads
        // .NU(n-1): three bodies read NU1 and NU2, one body reads nothing. The first error ends
        // the loop, so later files are not logged.
        int r = 0;
        for (int body = 2; body <= m.ncorg && r == 0; ++body)
            r = readnumfile(m, p, name.empty() ? m.prjbase + ".NU" + std::to_string(body - 1) : name);
        return r;
    }
    // Writes just the one file it is given. Going through the bodies is left to the caller, unlike
    // readcorgfiles, which loops itself.
    int writecorgfiles(Model &m, Platform &p, const std::string &name, StagedWrites &staged) override
    {
        return writenumfile(m, p, name, staged);
    }
    // The three values go out one per line in the order in which readprffile takes them back into
    // prjset. A change to the order here must be made there and in writeProject too.
    int writeprffile(Model &m, Platform &, const std::string &name, StagedWrites &staged) override
    {
        return write(m, name,
                     m.prjset[prj::Consoles] + "\r\n" + m.prjset[prj::OrganBodies] + "\r\n" + m.prjset[prj::SystemMode] + "\r\n",
                     staged);
    }
    int writenumfile(Model &m, Platform &, const std::string &name, StagedWrites &staged) override
    {
        return write(m, name, "n", staged);
    }
    int writeascfile(Model &m, Platform &, const std::string &name, StagedWrites &staged) override
    {
        return write(m, name, "a", staged);
    }
    // Leaves nothing but a log entry, which is how the exit tests tell whether the settings were
    // stored.
    int writesettings(Model &, Platform &) override
    {
        calls.push_back("settings");
        return 0;
    }
    void refreshlists(Model &, ListRefresh refresh) override
    {
        calls.push_back(refresh == ListRefresh::Empty ? "refresh empty" : "refresh");
    }
    void assignusccorg(Model &, int body, bool display) override
    {
        calls.push_back("assign " + std::to_string(body) + (display ? " shown" : ""));
    }
    void openProjectStructure() override
    {
        calls.push_back("window structure");
        ++structureWindows;
    }
    void setTitle(const NamedText &t) override { titles.push_back(t.text + t.name); }
    void wipestart(WipeMode mode) override { calls.push_back(mode == WipeMode::Animated ? "wipe animated" : "wipe at once"); }
    void fileDialogShown(bool shown) override { calls.push_back(shown ? "timer off" : "timer on"); }
    void quit() override { quitCalled = true; }

    // Compares complete entries, not beginnings: "refresh" does not match "refresh empty". The
    // answer covers everything since the log was last cleared.
    bool called(const std::string &c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }

private:
    // Looks the name up in the project folder whatever its case. If nothing matches, the plain
    // path is returned, so the caller's own access fails and supplies the error.
    static std::string findOr(const Model &m, const std::string &name)
    {
        std::string f = findCaseInsensitive(m.prjdir, name);
        return f.empty() ? m.prjdir + name : f;
    }
    // Logs first, then refuses the names in failWrite, so a refused write is still seen in the log
    // but hands no bytes to the staged writes.
    int write(Model &m, const std::string &name, const std::string &bytes, StagedWrites &staged)
    {
        calls.push_back("write " + name);
        if (failWrite.count(name))
            return ErrDiskFull;
        return staged.write(m.prjdir + name, bytes);
    }
};

// Every text is its own key in angle brackets, so a test can tell which message was shown, and
// with which additions, without depending on a language file.
std::unique_ptr<Model> freshModel()
{
    auto m = std::make_unique<Model>();
    for (const char *k : {"msgregfile", "msgnuovofile", "msgfileerrg", "msgfilesis", "msgnodir", "msgfileername",
                          "msgboxfile", "LOADFILE", "SAVEASFILE", "msgdelfil", "msgnodati"})
        m->ling.lingtext[k] = std::string("<") + k + ">";
    initproject(*m, ProjectReset::Everything);
    m->cfgset[6] = "0";
    // Entry 7 is the path of the last project. It starts as a Windows path, which leads to no
    // folder here, so a test that needs a usable one must store it or open a project first.
    m->cfgset[7] = "C:\\*.PRF";
    m->cfgset[8] = "";
    return m;
}

// A project of `bodies` organ bodies on disk in the fake's format.
void writeProject(const TempDir &d, const std::string &base, int bodies, const std::string &mode = "0")
{
    // Same three lines as writeprffile writes: consoles, bodies, mode. The mode is text so that a
    // test can also store a value outside the valid range.
    d.write(base + ".PRF", "1\r\n" + std::to_string(bodies) + "\r\n" + mode + "\r\n");
    d.write(base + ".NUM", "n");
    d.write(base + ".ASC", "a");
    // One file fewer than there are bodies, since the first body uses .NUM: 3 bodies give NU1 and
    // NU2, 1 body gives none.
    for (int k = 1; k < bodies; ++k)
        d.write(base + ".NU" + std::to_string(k), "n");
}

// One run of the program on a folder of its own.
struct Session {
    TempDir d;
    std::unique_ptr<Model> m = freshModel();
    RecordingPlatform p;
    FakeHost host;

    void run(FileCommand command) { runfilecmd(*m, p, host, command); }
    // Opens `path` through the Open command.
    void open(const std::string &path)
    {
        // Replaces whatever answers were still queued. An empty path stands for a cancelled
        // dialog.
        p.openReplies = {path};
        run(FileOpen);
    }
};

} // namespace

TEST(FileCommands, OpenReadsTheProjectAndRemembersItsPath)
{
    Session s;
    writeProject(s.d, "ORGAN", 3, "2");
    s.open(s.d.file("ORGAN.PRF"));

    EXPECT_TRUE(s.p.messages.empty());
    EXPECT_EQ(s.m->prjdir, s.d.str() + "/");
    EXPECT_EQ(s.m->prjbase, "ORGAN");
    EXPECT_EQ(s.m->ncorg, 3);
    EXPECT_EQ(s.m->sysmode, 2);
    // The lists are emptied before the dialog appears, the timer is off just while it is shown,
    // and the .PRF is read first because its body count decides how many .NUx files follow.
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"refresh empty", "timer off", "timer on", "read ORGAN.PRF",
                                                    "read ORGAN.NUM", "read ORGAN.ASC", "read ORGAN.NU1",
                                                    "read ORGAN.NU2", "refresh", "refresh", "wipe animated"}));
    EXPECT_EQ(s.m->cfgset[7], s.d.file("ORGAN.PRF"));
    // The changed path marks the settings as modified; the exit command relies on this flag to
    // decide whether to write them.
    EXPECT_EQ(s.m->modcfg, kFlagTrue);
    EXPECT_EQ(s.host.titles.back(), std::string(kTitlePrefix) + s.d.str() + "/ ORGAN.PRF");

    // The stored path of another machine opens the dialog at home.
    ASSERT_EQ(s.p.openRequests.size(), 1u);
    EXPECT_EQ(s.p.openRequests[0].filter, "<LOADFILE>");
    EXPECT_EQ(s.p.openRequests[0].filterIndex, 2);
    // With HOME unset the expected folder is the root, so the test does not depend on the
    // environment.
    const char *home = std::getenv("HOME");
    EXPECT_EQ(s.p.openRequests[0].initialDir, home ? home : "/");
    EXPECT_EQ(s.p.openRequests[0].initialName, "");

    // The next Open starts in the project's folder with its name.
    s.open("");
    // The dialog gets the folder without the closing slash that prjdir carries.
    EXPECT_EQ(s.p.openRequests.back().initialDir, s.d.str());
    EXPECT_EQ(s.p.openRequests.back().initialName, "ORGAN.PRF");
    EXPECT_EQ(s.m->prjbase, ""); // a cancelled dialog leaves no project
}

TEST(FileCommands, ProjectFilesAreFoundWhateverTheirCase)
{
    Session s;
    writeProject(s.d, "organ", 2);
    s.open(s.d.file("Organ.prf"));
    EXPECT_TRUE(s.p.messages.empty());
    // The name stays as it was typed, although the file on disk is organ.PRF. The names derived
    // from it, such as Organ.NUM, therefore differ in case as well and need the same tolerant
    // search.
    EXPECT_EQ(s.m->prffile, "Organ.prf");
    EXPECT_EQ(s.m->ncorg, 2);
}

TEST(FileCommands, MissingNumberFileOfABodyClosesTheProject)
{
    Session s;
    writeProject(s.d, "ORG", 4);
    // Four bodies need NU1 to NU3. Removing the middle one shows both that the error is reported
    // and that NU3 is no longer tried.
    std::filesystem::remove(s.d.file("ORG.NU2"));
    s.open(s.d.file("ORG.PRF"));
    ASSERT_EQ(s.p.messages.size(), 1u);
    // The message says .NUx for any body file, so the number of the missing one does not appear;
    // 53 is the file-not-found code.
    EXPECT_EQ(s.p.messages[0].text, "<msgfileerrg>  ORG .NUx:  53");
    EXPECT_EQ(s.p.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(s.p.messages[0].title, "<msgboxfile>");
    EXPECT_EQ(s.m->prjbase, "");
    EXPECT_FALSE(s.host.called("read ORG.NU3"));
}

TEST(FileCommands, UndefinedModeOpensTheStructureWindowOnlyAfterAGoodRead)
{
    Session s;
    writeProject(s.d, "ORG", 1, "3");
    s.open(s.d.file("ORG.PRF"));
    EXPECT_EQ(s.host.structureWindows, 1);
    // A stored mode of 3 is not taken over but becomes -1, the undefined mode that calls for the
    // structure window. The project itself stays open.
    EXPECT_EQ(s.m->sysmode, -1);
    EXPECT_EQ(s.m->prjbase, "ORG");

    // The .PRF still holds the undefined mode, but now a later file is missing. The window must
    // wait until all reads have succeeded, or it would open over a project that has just been
    // closed.
    std::filesystem::remove(s.d.file("ORG.ASC"));
    s.host.structureWindows = 0;
    s.p.messages.clear();
    s.open(s.d.file("ORG.PRF"));
    EXPECT_EQ(s.host.structureWindows, 0);
    ASSERT_EQ(s.p.messages.size(), 1u);
    EXPECT_EQ(s.p.messages[0].text, "<msgfileerrg>  ORG .ASC:  53");
}

TEST(FileCommands, NewProjectOnAMissingName)
{
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        Session s;
        s.p.replies = {answer};
        s.open(s.d.file("NEW"));
        ASSERT_EQ(s.p.messages.size(), 1u);
        // The typed name has no extension, so .PRF is added before the question is asked.
        EXPECT_EQ(s.p.messages[0].text, "<msgnuovofile> NEW.PRF");
        EXPECT_EQ(s.p.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(s.host.structureWindows, answer == MsgResult::Yes ? 1 : 0);
        EXPECT_EQ(s.m->prjbase, answer == MsgResult::Yes ? "NEW" : "");
        if (answer == MsgResult::Yes) {
            EXPECT_EQ(s.m->sysmode, -1);
        }
        // Even after Yes there is no file to read: the new project begins in memory with an
        // undefined mode.
        EXPECT_FALSE(s.host.called("read NEW.PRF"));
        EXPECT_EQ(s.m->cfgset[7], s.d.file("NEW")); // remembered either way
    }
}

TEST(FileCommands, SaveQuestionBeforeNewOrOpen)
{
    Session s;
    writeProject(s.d, "ORG", 1);
    s.open(s.d.file("ORG.PRF"));
    s.m->modnum = kFlagTrue;

    // Cancel: nothing happens.
    s.p.replies = {MsgResult::Cancel};
    s.run(FileNew);
    // The count is still the 1 from the first Open, which proves that the dialog did not appear.
    EXPECT_EQ(s.p.openRequests.size(), 1u);
    EXPECT_EQ(s.m->prjbase, "ORG");
    EXPECT_EQ(s.p.messages.back().text, "<msgregfile>");
    EXPECT_EQ(s.p.messages.back().buttons, MsgButtons::YesNoCancel);

    // Yes, but the save fails: the project stays open and modified and the
    // dialog is not shown.
    s.host.failWrite = {"ORG.NUM"};
    s.p.replies = {MsgResult::Yes};
    s.run(FileOpen);
    // 61 is ErrDiskFull from the fake. The .PRF and .ASC writes went through before it, yet the
    // save as a whole counts as failed.
    EXPECT_EQ(s.p.messages.back().text, "<msgfileerrg>  ORG .NUM:  61");
    EXPECT_EQ(s.p.openRequests.size(), 1u);
    EXPECT_EQ(s.m->prjbase, "ORG");
    EXPECT_EQ(s.m->modnum, kFlagTrue);

    // Yes and a good save: flags cleared, the dialog follows.
    s.host.failWrite.clear();
    s.p.replies = {MsgResult::Yes};
    s.run(FileNew);
    // The flags are clear and the dialog has been requested a second time, so the save came before
    // it.
    EXPECT_EQ(s.p.openRequests.size(), 2u);
    EXPECT_EQ(s.m->modnum, 0);
}

TEST(FileCommands, SaveWritesEveryFileInOrderAndClearsTheFlags)
{
    Session s;
    writeProject(s.d, "ORG", 3);
    s.open(s.d.file("ORG.PRF"));
    s.host.calls.clear();
    // Two of the separate modified flags are set, to show that one save clears both.
    s.m->modprf = s.m->modtabp = kFlagTrue;
    s.run(FileSave);
    // Each extra body is assigned before its file is written, because the write takes whatever
    // body is current. The closing "assign 0 shown" goes back to the first body and is the only
    // one that updates the display.
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"write ORG.PRF", "write ORG.ASC", "write ORG.NUM", "assign 1",
                                                    "write ORG.NU1", "assign 2", "write ORG.NU2", "assign 0 shown"}));
    EXPECT_EQ(s.m->modprf, 0);
    EXPECT_EQ(s.m->modtabp, 0);
    EXPECT_EQ(s.m->prjset[prj::OrganBodies], "3");

    // A failed save keeps everything.
    s.host.failWrite = {"ORG.NU1"};
    s.m->modnum = kFlagTrue;
    s.run(FileSave);
    EXPECT_EQ(s.p.messages.back().text, "<msgfileerrg>  ORG .NU1:  61");
    EXPECT_EQ(s.m->modnum, kFlagTrue);
    EXPECT_EQ(s.m->prjbase, "ORG");
    EXPECT_EQ(s.m->ncorg, 3);
}

TEST(FileCommands, SaveAs)
{
    Session s;
    writeProject(s.d, "ORG", 1);
    s.open(s.d.file("ORG.PRF"));
    s.m->modnum = kFlagTrue;

    // A refused extension: the names come back, the flags stay.
    s.p.saveReplies = {s.d.file("x.txt")};
    // Checking the refused path replaces the model's file names, so the command has to put the old
    // ones back; prjbase below shows that it did.
    s.run(FileSaveAs);
    EXPECT_EQ(s.p.saveRequests[0].filter, "<SAVEASFILE>");
    EXPECT_EQ(s.p.saveRequests[0].initialDir, s.d.str());
    EXPECT_EQ(s.p.messages.back().text, "<msgfileername>.PRF");
    EXPECT_EQ(s.p.messages.back().icon, MsgIcon::Information);
    EXPECT_EQ(s.m->prjbase, "ORG");
    EXPECT_EQ(s.m->modnum, kFlagTrue);

    // A new folder, created after the question.
    s.p.saveReplies = {s.d.file("a/Nave/COPY")};
    s.p.replies = {MsgResult::Yes};
    s.run(FileSaveAs);
    // Neither "a" nor "Nave" exists, yet a single question naming the full folder covers both
    // levels.
    EXPECT_EQ(s.p.messages.back().text, "<msgnodir>" + s.d.file("a/Nave/") + " ?");
    EXPECT_TRUE(fileExists(s.d.file("a/Nave/COPY.PRF")));
    EXPECT_TRUE(fileExists(s.d.file("a/Nave/COPY.NUM")));
    EXPECT_EQ(s.m->prjdir, s.d.file("a/Nave") + "/");
    EXPECT_EQ(s.m->prffile, "COPY.PRF");
    EXPECT_EQ(s.m->modnum, 0);
    // The title names the folder as it is on disk, capitals and all.
    EXPECT_EQ(s.host.titles.back(), std::string(kTitlePrefix) + s.d.file("a/Nave") + "/ COPY.PRF");

    // Onto an existing project: asked first; No keeps the names.
    size_t before = s.p.messages.size();
    // ORG.PRF is still there from the start of the test, since Save As writes a copy and leaves
    // the old project alone.
    s.p.saveReplies = {s.d.file("ORG.PRF")};
    s.p.replies = {MsgResult::No};
    s.run(FileSaveAs);
    // Exactly one more message: the overwrite question, with no error after it.
    ASSERT_EQ(s.p.messages.size(), before + 1);
    EXPECT_EQ(s.p.messages.back().text, s.d.str() + "/ORG.PRF\n<msgfilesis>");
    EXPECT_EQ(s.m->prffile, "COPY.PRF");

    // A save that fails under the new name keeps the old names.
    s.m->modprf = kFlagTrue;
    s.host.failWrite = {"FAIL.ASC"};
    s.p.saveReplies = {s.d.file("FAIL.PRF")};
    // The folder exists and FAIL.PRF does not, so neither question is asked and the write error is
    // the one message expected.
    s.run(FileSaveAs);
    EXPECT_EQ(s.p.messages.back().text, "<msgfileerrg>  FAIL .ASC:  61");
    EXPECT_EQ(s.m->prffile, "COPY.PRF");
    EXPECT_EQ(s.m->prjdir, s.d.file("a/Nave") + "/");
    EXPECT_EQ(s.m->modprf, kFlagTrue);

    // Cancel changes nothing.
    size_t titles = s.host.titles.size();
    // The single prepared save path was used up by the run before, so the dialog now returns as
    // cancelled.
    s.run(FileSaveAs);
    EXPECT_EQ(s.host.titles.size(), titles);
}

TEST(FileCommands, ExitAsksOnlyForAModifiedProject)
{
    Session s;
    writeProject(s.d, "ORG", 1);
    s.open(s.d.file("ORG.PRF"));
    size_t before = s.p.messages.size();

    // One flag is enough to bring up the question; it need not be modnum.
    s.m->modtabp = kFlagTrue;
    s.p.replies = {MsgResult::Cancel};
    s.run(FileExit);
    EXPECT_FALSE(s.host.quitCalled);

    s.host.failWrite = {"ORG.PRF"};
    s.p.replies = {MsgResult::Yes};
    s.run(FileExit);
    EXPECT_FALSE(s.host.quitCalled) << "a failed save must not end the program";
    EXPECT_EQ(s.m->modtabp, kFlagTrue);
    // Settings are written on the way out, so an exit that was cancelled or stopped by a failed
    // save must not have stored them.
    EXPECT_FALSE(s.host.called("settings"));

    s.p.replies = {MsgResult::No};
    s.run(FileExit);
    EXPECT_TRUE(s.host.quitCalled);
    EXPECT_TRUE(s.host.called("settings")); // the Open changed the last path
    // Four messages: one question for Cancel, a question and an error for the failed Yes, and one
    // question for No.
    EXPECT_EQ(s.p.messages.size(), before + 4);

    // Without a project nothing is asked.
    Session none;
    // The flag alone does not count: without a project name there is nothing to save. The path was
    // not changed either, so no settings are written.
    none.m->modnum = kFlagTrue;
    none.run(FileExit);
    EXPECT_TRUE(none.p.messages.empty());
    EXPECT_TRUE(none.host.quitCalled);
    EXPECT_FALSE(none.host.called("settings"));
}

TEST(FileCommands, Reopen)
{
    Session s;
    writeProject(s.d, "ORG", 2);
    s.m->cfgset[7] = s.d.file("ORG.PRF");
    // Takes the stored path directly, with no dialog.
    s.run(FileReopen);
    EXPECT_EQ(s.m->prjbase, "ORG");
    EXPECT_EQ(s.m->ncorg, 2);
    EXPECT_TRUE(s.host.called("wipe at once"));
    // Reopening the remembered path does not change it, so the settings need no writing, unlike
    // after Open.
    EXPECT_EQ(s.m->modcfg, 0);

    // A path of another machine is not offered for creation.
    for (const char *stored : {"C:\\*.PRF", "D:\\Orgel\\Dom.PRF", "/no/such/folder/X.PRF"}) {
        Session other;
        other.m->cfgset[7] = stored;
        other.run(FileReopen);
        EXPECT_TRUE(other.p.messages.empty()) << stored;
        EXPECT_EQ(other.m->prjbase, "");
        // The unusable path is kept as stored rather than replaced by an empty one.
        EXPECT_EQ(other.m->cfgset[7], stored);
        EXPECT_TRUE(other.host.called("wipe at once"));
    }
}

// A path this machine stored reopens whatever its characters: a backslash
// is part of a name here, not a separator as in a path from Windows.
TEST(FileCommands, ReopenPathsWithBackslashes)
{
    struct Case {
        const char *folder; // under the session's folder, "" for none
        const char *base;
    };
    // The backslash appears in the file name, in the folder name, and as the last character of the
    // name, right before the extension. Splitting at backslashes would give a wrong folder or base
    // in all three.
    for (const Case &c : {Case{"", "Dom\\Haupt"}, Case{"a\\b", "ORG"}, Case{"a\\b", "x\\"}}) {
        Session s;
        std::string dir = s.d.str();
        if (*c.folder) {
            dir += std::string("/") + c.folder;
            std::filesystem::create_directory(dir);
        }
        const std::string path = dir + "/" + c.base + ".PRF";
        // writeProject wants a base name relative to the session folder. The relative path is
        // worked out from the text alone, and the last 4 characters, ".PRF", are cut off:
        // "a\b/ORG.PRF" becomes "a\b/ORG".
        std::filesystem::path rel = std::filesystem::path(path).lexically_relative(s.d.str());
        writeProject(s.d, rel.string().substr(0, rel.string().size() - 4), 2);
        s.m->cfgset[7] = path;
        s.run(FileReopen);
        EXPECT_EQ(s.m->prjbase, c.base) << path;
        EXPECT_EQ(s.m->prjdir, dir + "/") << path;
        EXPECT_EQ(s.m->ncorg, 2) << path;
        EXPECT_TRUE(s.p.messages.empty()) << path;

        // Open's dialog starts in that folder with that name.
        const FileDialogRequest req = openProjectRequest(*s.m);
        EXPECT_EQ(req.initialDir, dir) << path;
        EXPECT_EQ(req.initialName, std::string(c.base) + ".PRF") << path;
    }
}

TEST(FileCommands, UnknownCodesDoNothing)
{
    auto m = freshModel();
    RecordingPlatform p;
    FakeHost host;
    // The cast lets through numbers that are no command. An empty log means that not even the
    // lists were refreshed.
    for (int code : {4, 6, -2, 99})
        runfilecmd(*m, p, host, static_cast<FileCommand>(code));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.titles.empty());
}

TEST(ProjectPath, Cases)
{
    TempDir d;
    // A folder with a dot in its name: only the part after the last slash may be searched for an
    // extension, or my.dir/organ would be refused.
    std::filesystem::create_directory(d.file("my.dir"));
    struct Case {
        std::string path;
        // 0 accepted, 1 folder missing or not created, 2 no file name, 3 an extension other than
        // .PRF in any case. A lone closing dot counts as a wrong extension, not as none. Results 2
        // and 3 leave "*.PRF" and an empty base.
        int result;
        std::string prffile, prjbase;
    };
    const std::string dir = d.str() + "/";
    for (const Case &c : {
             Case{dir + "organ", 0, "organ.PRF", "organ"},
             Case{dir + "Organ.prf", 0, "Organ.prf", "Organ"},
             Case{dir + "my.dir/organ", 0, "organ.PRF", "organ"},
             Case{dir + "organ.txt", 3, "*.PRF", ""},
             Case{dir + "organ.", 3, "*.PRF", ""},
             Case{dir, 2, "*.PRF", ""},
         }) {
        auto m = freshModel();
        m->modnum = kFlagTrue;
        RecordingPlatform p;
        EXPECT_EQ(checkprojpath(*m, p, c.path), c.result) << c.path;
        EXPECT_EQ(m->prffile, c.prffile) << c.path;
        EXPECT_EQ(m->prjbase, c.prjbase) << c.path;
        EXPECT_EQ(m->modnum, kFlagTrue) << "a refused path keeps the project's flags";
        if (c.result == 0) {
            EXPECT_EQ(m->numfile, c.prjbase + ".NUM");
            EXPECT_EQ(m->ascfile, c.prjbase + ".ASC");
        }
    }

    // No folder at all: accepted, but no name is set.
    auto m = freshModel();
    // With no folder in the path or in the model the result is 0 although prjbase stays empty, so
    // a caller must look at prjbase too before treating the project as named.
    m->prjdir = "";
    RecordingPlatform p;
    EXPECT_EQ(checkprojpath(*m, p, "organ.PRF"), 0);
    EXPECT_EQ(m->prjbase, "");
    EXPECT_EQ(m->prjdir, "/");

    // Missing folders: refused, or created level by level.
    p.replies = {MsgResult::No};
    EXPECT_EQ(checkprojpath(*m, p, dir + "x/y/organ"), 1);
    // The outer level is checked: after No not even the first folder may have been made.
    EXPECT_FALSE(dirExists(dir + "x"));
    EXPECT_EQ(m->prjbase, "");
    p.replies = {MsgResult::Yes};
    EXPECT_EQ(checkprojpath(*m, p, dir + "x/y/organ"), 0);
    EXPECT_TRUE(dirExists(dir + "x/y"));
    EXPECT_EQ(m->prjdir, dir + "x/y/");

    // A folder that cannot be made (a file is in the way) is reported.
    d.write("file", "x");
    p.replies = {MsgResult::Yes};
    size_t before = p.messages.size();
    EXPECT_EQ(checkprojpath(*m, p, dir + "file/sub/organ"), 1);
    // Two messages: the question whether to create the folder, then the report that it could not
    // be made.
    EXPECT_EQ(p.messages.size(), before + 2);
    EXPECT_EQ(m->prjbase, "");
}

TEST(SurplusBodyFiles, GoOnlyAfterTheSmallerProjectIsSaved)
{
    Session s;
    writeProject(s.d, "ORG", 4);
    s.open(s.d.file("ORG.PRF"));

    StructureForm f = loadStructure(*s.m);
    setBodiesFromBar(f, 2);
    s.p.replies = {MsgResult::Yes};
    ASSERT_TRUE(acceptStructure(*s.m, s.p, f));
    // The smaller count exists in memory alone; the files of the dropped bodies are untouched
    // until a save.
    EXPECT_EQ(s.m->ncorg, 2);

    // Closing without saving leaves the project as it is on disk.
    s.p.replies = {MsgResult::No};
    s.open(s.d.file("ORG.PRF"));
    EXPECT_EQ(s.m->ncorg, 4);
    EXPECT_TRUE(fileExists(s.d.file("ORG.NU3")));

    // Saving the smaller project removes the files it no longer has.
    f = loadStructure(*s.m);
    setBodiesFromBar(f, 2);
    s.p.replies = {MsgResult::Yes};
    ASSERT_TRUE(acceptStructure(*s.m, s.p, f));
    // Going from 4 bodies to 2 makes NU2 and NU3 surplus. NU1 belongs to the second body and must
    // stay.
    s.run(FileSave);
    EXPECT_TRUE(fileExists(s.d.file("ORG.NU1")));
    EXPECT_FALSE(fileExists(s.d.file("ORG.NU2")));
    EXPECT_FALSE(fileExists(s.d.file("ORG.NU3")));
    // 0 means that no removal is pending.
    EXPECT_EQ(s.m->surplusBodyFilesFrom, 0);
}

TEST(SurplusBodyFiles, AFileThatCannotGoIsReported)
{
    Session s;
    // Two bodies use NU1 only, so the folder named NU2 lies just past the project's own files. It
    // has a folder inside because the standard remove function deletes an empty folder as readily
    // as a file.
    writeProject(s.d, "ORG", 2);
    // A folder in place of the file cannot be removed like one.
    std::filesystem::create_directories(s.d.file("ORG.NU2/inside"));
    s.open(s.d.file("ORG.PRF"));
    StructureForm f = loadStructure(*s.m);
    setBodiesFromBar(f, 1);
    s.p.replies = {MsgResult::Yes};
    ASSERT_TRUE(acceptStructure(*s.m, s.p, f));
    s.m->modnum = kFlagTrue;
    s.run(FileSave);
    EXPECT_FALSE(fileExists(s.d.file("ORG.NU1")));
    EXPECT_TRUE(dirExists(s.d.file("ORG.NU2")));
    // Only the beginning is compared, which leaves the error number after the colon open.
    EXPECT_EQ(s.p.messages.back().text.rfind("<msgfileerrg>  ORG .NU2: ", 0), 0u);
    EXPECT_EQ(s.m->modnum, 0) << "the save itself succeeded";
    EXPECT_EQ(s.m->ncorg, 1);
    // NU1 is gone, so the mark has moved on from it to 2, the number of the file that is still in
    // place.
    EXPECT_EQ(s.m->surplusBodyFilesFrom, 2);
}

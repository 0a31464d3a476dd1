// Opening files that only carry a project's names: notes, another
// program's data, random bytes. They must be refused with the file-error
// message, open no project, and stay exactly as they were, whatever the
// user answers afterwards.
#include "files/filecommands.h"
#include "files/projectset.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/project.h"
#include "model/textform.h"
#include "support/projectmodel.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"
#include "support/textlines.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace marlune;
using marlune::testing::readTextLines;
using marlune::testing::languageModel;
using marlune::testing::populatedModel;
using marlune::testing::TempDir;

namespace {

std::map<std::string, std::string> folderFiles(const TempDir &dir)
{
    std::map<std::string, std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        std::string bytes;
        if (e.is_regular_file())
            readFileBytes(e.path().string(), bytes);
        out[e.path().filename().string()] = bytes;
    }
    return out;
}

// One run of the program: its own settings folder, the real file routines,
// and a user who answers Yes to every question.
struct Session {
    TempDir programDir;
    std::unique_ptr<Model> m = languageModel();
    RecordingPlatform p;
    FileCommandHost host;

    Session()
    {
        for (const char *k : {"msgregfile", "msgnuovofile", "msgfileerrg", "msgboxfile", "LOADFILE", "SAVEASFILE"})
            m->ling.lingtext[k] = std::string("<") + k + ">";
        m->cfgdir = programDir.str() + "/";
        p.defaultReply = MsgResult::Yes;
    }
    void open(const std::string &path)
    {
        p.openReplies = {path};
        runfilecmd(*m, p, host, FileOpen);
    }
};

std::string randomBytes(std::mt19937 &gen, std::size_t n)
{
    std::string s(n, '\0');
    for (char &c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Saves a project "ORG" of `bodies` organ bodies into `dir`; 0 or the
// run-time error number.
int saveOrg(const TempDir &dir, int bodies)
{
    auto m = populatedModel(bodies);
    m->prjdir = dir.str() + "/";
    m->prjbase = "ORG";
    m->prffile = "ORG.PRF";
    m->numfile = "ORG.NUM";
    m->ascfile = "ORG.ASC";
    RecordingPlatform p;
    FileCommandHost host;
    return saveproject(*m, p, host);
}

} // namespace

TEST(NotAProject, TextOrRandomFilesAreRefusedAndLeftUntouched)
{
    std::mt19937 gen(20261217);
    const std::string prose = "Notes for Sunday\r\nOpen the swell box before the postlude.\r\n\tAsk about 2 tuners\r\n";
    struct Case {
        const char *what;
        std::string prf, num, nu1, asc;
    };
    const Case cases[] = {
        {"text", prose, "Hymns: 12, 240, 7\r\n", "Stops 8 and 4\r\n", prose},
        // Numbers that only look like a number file because of tabs.
        {"tabs", prose, "100100\t3\r\n111111\r\n", "100100\t3\r\n", prose},
        {"random", randomBytes(gen, 3000), randomBytes(gen, 3000), randomBytes(gen, 300), randomBytes(gen, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("NOTES.PRF", c.prf);
        dir.write("NOTES.NUM", c.num);
        dir.write("NOTES.NU1", c.nu1);
        dir.write("NOTES.ASC", c.asc);
        const auto before = folderFiles(dir);

        Session s;
        s.open(dir.file("NOTES.PRF"));
        ASSERT_EQ(s.p.messages.size(), 1u);
        EXPECT_EQ(s.p.messages[0].text.rfind("<msgfileerrg>", 0), 0u) << s.p.messages[0].text;
        if (c.what != std::string("random")) {
            const std::string text = s.p.messages[0].text;
            EXPECT_NE(text.find(" .NUM: " + printForm(ErrTypeMismatch)), std::string::npos) << text;
        }
        EXPECT_EQ(s.m->prjbase, "") << "no project is open";

        // Whatever the user does next, the files stay as they were.
        runfilecmd(*s.m, s.p, s.host, FileSave);
        s.m->modnum = kFlagTrue;
        runfilecmd(*s.m, s.p, s.host, FileExit);
        EXPECT_EQ(folderFiles(dir), before);
    }
}

TEST(NotAProject, ProjectSettingAfterATabIsNoNumber)
{
    TempDir dir;
    ASSERT_EQ(saveOrg(dir, 3), 0);
    std::vector<std::string> lines;
    ASSERT_EQ(readTextLines(dir.file("ORG.PRF"), lines), 0);
    const std::size_t bodiesLine = 1 + 255 + 8 + 32 + 48 + 48 + 1; // tag, names, keys, then the second setting
    ASSERT_EQ(lines.at(bodiesLine), "3");

    for (const char *setting : {"3", " 3", "\t3"}) {
        SCOPED_TRACE(setting);
        lines[bodiesLine] = setting;
        dir.write("ORG.PRF", joinCrlf(lines));
        Session s;
        s.open(dir.file("ORG.PRF"));
        EXPECT_TRUE(s.p.messages.empty());
        EXPECT_EQ(s.m->prjbase, "ORG");
        EXPECT_EQ(s.m->ncorg, setting[0] == '\t' ? 1 : 3);
    }
}

TEST(NotAProject, AFileThatIsNoFileIsRefusedAtOnce)
{
    // One file of a saved project replaced by a named pipe that nobody
    // writes to, or by a link to an endless device: the open must report
    // the file at once, open no project and read nothing. A regression
    // would wait for good, so each open runs under a watchdog.
    struct Case {
        const char *file;
        const char *label;
        bool pipe;
    };
    const Case cases[] = {
        {"ORG.PRF", ".PRF", true}, {"ORG.NUM", ".NUM", true}, {"ORG.ASC", ".ASC", false},
        {"ORG.NU1", ".NUx", true}, {"ORG.NUM", ".NUM", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.pipe ? " pipe" : " /dev/zero"));
        TempDir dir;
        ASSERT_EQ(saveOrg(dir, 2), 0);
        std::filesystem::remove(dir.file(c.file));
        if (c.pipe)
            ASSERT_EQ(::mkfifo(dir.file(c.file).c_str(), 0600), 0);
        else
            ASSERT_EQ(::symlink("/dev/zero", dir.file(c.file).c_str()), 0);

        const std::optional<std::string> outcome = marlune::testing::runWithWatchdog([&] {
            Session s;
            s.open(dir.file("ORG.PRF"));
            std::string seen = "project '" + s.m->prjbase + "'";
            for (const auto &msg : s.p.messages)
                seen += "; " + msg.text;
            return seen;
        });
        ASSERT_TRUE(outcome.has_value()) << "the open kept waiting";
        EXPECT_EQ(*outcome, std::string("project ''; <msgfileerrg>  ORG ") + c.label + ":  57");
    }
}

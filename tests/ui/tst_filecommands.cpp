/*
 * Runs the file commands on temporary copies of a project folder and checks the model, the
 * messages and the bytes left on disk. A Session joins the folder, a model, a recording platform
 * and a TestHost; the answers to file dialogs and questions are queued on the platform before the
 * command that will ask for them. Most tests call runfilecmd directly, while the last goes through
 * the real main window. Where a test must prove what was written, it loads the folder again into a
 * fresh model.
 */
#include "files/filecommands.h"
#include "model/cells.h"
#include "files/language.h"
#include "files/settings.h"
#include "files/textio.h"
#include "model/project.h"
#include "model/textform.h"
#include "platform/core/platform.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"
#include "setup/qt/mainwindow.h"
#include "setup/qt/structurewindow.h"
#include "support/recordingplatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace marlune;
using marlune::testing::FileSizeLimit;
using marlune::testing::TempDir;

namespace {

// The source that Session copies from. The tests open and save the copies, so the fixture files
// keep their bytes from one test to the next.
const std::string kFixtureDir = std::string(MARLUNE_LANG_DIR) + "/../tests/fixtures/dom";

// The program around the file commands, as far as these tests need it: the
// real project file routines (the defaults), and the structure window for
// window code 12, driven by `onStructure` while it is shown.
class TestHost : public FileCommandHost {
public:
    TestHost(Model &m, Platform &p) : m_(m), p_(p) {}
    // Set this before a command that opens the structure window. Left empty, the window is
    // reported as left open and the test fails.
    std::function<void(StructureWindow &)> onStructure;
    int structureShown = 0;
    bool quitCalled = false;

    void openProjectStructure() override
    {
        ++structureShown;
        StructureWindow w(m_, p_);
        // Queued before exec(), which blocks: the zero timer fires once the dialog's own event
        // loop is running. With &w as its context, the callback is dropped if the window is gone
        // first.
        QTimer::singleShot(0, &w, [this, &w] {
            if (onStructure)
                onStructure(w);
            // Without this a callback that did not close the window would hang the test in exec().
            // done() is called directly because the window can refuse Escape and close(), as the
            // new project test shows.
            if (w.isVisible()) {
                QTest::qFail("the structure window was left open", __FILE__, __LINE__);
                w.done(QDialog::Rejected);
            }
        });
        w.exec();
    }
    void quit() override { quitCalled = true; }

private:
    Model &m_;
    Platform &p_;
};

// Maps each file name, in the case found on disk, to its contents. Subfolders are not entered, so
// a copy saved below the same folder does not show up among the originals.
std::map<std::string, std::string> folderBytes(const std::string &dir)
{
    std::map<std::string, std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file())
            continue;
        std::string bytes;
        readFileBytes(e.path().string(), bytes);
        out[e.path().filename().string()] = bytes;
    }
    return out;
}

// The order of the members matters: host keeps references to *m and p, so both must be built
// before it and destroyed after it.
struct Session {
    TempDir dir;
    std::unique_ptr<Model> m = std::make_unique<Model>();
    RecordingPlatform p;
    TestHost host{*m, p};

    // A copy of the project files in `from`.
    explicit Session(const std::string &from = kFixtureDir)
    {
        // The names are copied with their mixed case, such as DOM.NUM beside Dom.asc, which the
        // tests on names rely on. The source must be a flat folder, since copy_file does not copy
        // directories.
        for (const auto &e : std::filesystem::directory_iterator(from))
            std::filesystem::copy_file(e.path(), dir.path() / e.path().filename());
        m->lingdir = MARLUNE_LANG_DIR;
        m->cfgdir = dir.str(); // Exit may write the settings file
        m->cfgset[4] = "1";
        m->cfgset[6] = "0";
        // A path that names no file of this session, until a successful open puts the opened path
        // in its place.
        m->cfgset[7] = "C:\\*.PRF";
        loadling(*m, p);
        initproject(*m, ProjectReset::Everything);
    }
    std::string path(const std::string &name) const { return dir.file(name); }
    void open(const std::string &path)
    {
        p.openReplies = {path};
        runfilecmd(*m, p, host, FileOpen);
    }
    std::string fileError(const std::string &rest) const { return m->text("msgfileerrg") + "  " + rest; }
};

void pressOk(StructureWindow &w) { w.findChild<QPushButton *>(QStringLiteral("cmdok"))->click(); }

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheFixtureProject()
    {
        Session s;
        s.open(s.path("Dom.PRF"));
        QVERIFY2(s.p.messages.empty(), s.p.messages.empty() ? "" : s.p.messages[0].text.c_str());
        QCOMPARE(s.m->prjbase, std::string("Dom"));
        QCOMPARE(s.m->ncorg, 3);
        QCOMPARE(s.m->sysmode, 0);
        QCOMPARE(s.m->regname[0], std::string("r1   Principale 8"));
        QCOMPARE(int(s.m->regtab[reg::Count]), 4);
        QCOMPARE(int(s.m->grptab[2][grprecBase(1) + grprec::Outputs]), 6); // organ body 3's outputs, from dom.nu2
        QCOMPARE(s.m->cfgset[7], s.path("Dom.PRF"));
        QCOMPARE(s.host.structureShown, 0);
    }

    void savingUnchangedGivesTheSameBytes()
    {
        Session s;
        // Taken before the project is opened, so a change made by opening it would be noticed as
        // well as one made by saving.
        auto before = folderBytes(s.dir.str());
        s.open(s.path("Dom.PRF"));
        runfilecmd(*s.m, s.p, s.host, FileSave);
        QVERIFY(s.p.messages.empty());
        auto after = folderBytes(s.dir.str());
        // Compared before the loop because after[name] adds an empty entry for a missing name. A
        // save that wrote Dom.NUM beside the existing DOM.NUM would show here as one file too
        // many.
        QCOMPARE(after.size(), before.size()); // written under the names found
        for (const auto &[name, bytes] : before)
            QVERIFY2(after[name] == bytes, name.c_str());
    }

    void saveAsIntoANewFolder()
    {
        Session s;
        s.open(s.path("Dom.PRF"));
        // Neither folder exists yet, so the Yes queued next answers the question whether to create
        // them. The name has no extension; the command adds .PRF.
        s.p.saveReplies = {s.path("new/sub/Copy")};
        s.p.replies = {MsgResult::Yes};
        runfilecmd(*s.m, s.p, s.host, FileSaveAs);
        QCOMPARE(s.p.messages.size(), size_t(1));
        QCOMPARE(s.p.messages[0].text, s.m->text("msgnodir") + s.path("new/sub/") + " ?");
        QCOMPARE(s.m->prjdir, s.path("new/sub") + "/");
        QCOMPARE(s.m->prffile, std::string("Copy.PRF"));
        auto copy = folderBytes(s.path("new/sub"));
        // Three organ bodies make five files: Copy.PRF, Copy.NUM and Copy.ASC, then Copy.NU1 and
        // Copy.NU2 for the second and third body.
        QCOMPARE(copy.size(), size_t(5));
        auto original = folderBytes(s.dir.str());
        QVERIFY(copy["Copy.NUM"] == original["DOM.NUM"]);
        QVERIFY(copy["Copy.NU2"] == original["dom.nu2"]);
        QVERIFY(copy["Copy.ASC"] == original["Dom.asc"]);
        QVERIFY(copy["Copy.PRF"] == original["Dom.PRF"]);
    }

    void missingNumberFileOfBody3ClosesTheProject()
    {
        Session s;
        std::filesystem::remove(s.path("dom.nu2"));
        s.open(s.path("Dom.PRF"));
        QCOMPARE(s.p.messages.size(), size_t(1));
        QCOMPARE(s.p.messages[0].text, s.fileError("Dom .NUx:  53"));
        // The project file itself was readable, yet nothing of the project may stay loaded: the
        // base name is empty again and the register count is back at 0.
        QCOMPARE(s.m->prjbase, std::string());
        QCOMPARE(s.m->regtab[reg::Count], Cell(0));
        QCOMPARE(s.host.structureShown, 0);
    }

    void newProjectNeedsOkInTheStructureWindow()
    {
        Session s;
        s.p.replies = {MsgResult::Yes};
        s.host.onStructure = [&s](StructureWindow &w) {
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            w.close();
            QVERIFY(w.isVisible());
            pressOk(w); // no mode chosen yet
            QVERIFY(w.isVisible());
            // Message 0 is the question about the new file. Escape, close() and the OK without a
            // mode add one refusal each, which makes four.
            QCOMPARE(s.p.messages.size(), size_t(4));
            for (size_t i = 1; i < 4; ++i)
                QCOMPARE(s.p.messages[i].text, s.m->text("msgnodati"));
            w.findChild<QRadioButton *>(QStringLiteral("Option2_0"))->click();
            w.findChild<QScrollBar *>(QStringLiteral("hsnslave"))->setValue(2);
            pressOk(w);
            QVERIFY(!w.isVisible());
        };
        s.open(s.path("Neu"));
        QCOMPARE(s.p.messages[0].text, s.m->text("msgnuovofile") + " Neu.PRF");
        QCOMPARE(s.host.structureShown, 1);
        QCOMPARE(s.m->prjbase, std::string("Neu"));
        QCOMPARE(s.m->sysmode, 0);
        QCOMPARE(s.m->ncorg, 2);
        QCOMPARE(s.m->modprf, kFlagTrue);
        // The path is kept as it was typed, without the extension, although the message and the
        // saved file both say Neu.PRF.
        QCOMPARE(s.m->cfgset[7], s.path("Neu"));

        // Exit saves it on Yes, and it opens again.
        s.p.replies = {MsgResult::Yes};
        runfilecmd(*s.m, s.p, s.host, FileExit);
        QVERIFY(s.host.quitCalled);
        // Two bodies need one extra number file, so Neu.NU1 is expected and no Neu.NU2.
        for (const char *name : {"Neu.PRF", "Neu.NUM", "Neu.ASC", "Neu.NU1"})
            QVERIFY2(fileExists(s.path(name)), name);
        Session again(s.dir.str());
        again.open(again.path("Neu.PRF"));
        QVERIFY(again.p.messages.empty());
        QCOMPARE(again.m->ncorg, 2);
    }

    void failedSaveKeepsTheProjectOpenAndModified()
    {
        Session s;
        s.open(s.path("Dom.PRF"));
        auto before = folderBytes(s.dir.str());
        s.m->regname[1] = "r2   Flauto 4";
        s.m->modprf = kFlagTrue;
        {
            // The project file fits, the table P file does not.
            FileSizeLimit limit(8192);
            // The limit holds for this block alone; it must be lifted before the later save, which
            // is expected to succeed.
            runfilecmd(*s.m, s.p, s.host, FileSave);
        }
        QCOMPARE(s.p.messages.size(), size_t(1));
        QCOMPARE(s.p.messages[0].text, s.fileError("Dom .ASC:  61"));
        QCOMPARE(s.m->prjbase, std::string("Dom"));
        QCOMPARE(s.m->modprf, kFlagTrue);
        QCOMPARE(s.m->regname[1], std::string("r2   Flauto 4"));
        auto after = folderBytes(s.dir.str());
        QCOMPARE(after.size(), before.size()); // no temporary left behind
        // The file that failed still has its old bytes, and so does the number file: a failed save
        // must not leave a half-written table in place of a good one.
        QVERIFY(after["Dom.asc"] == before["Dom.asc"]);
        QVERIFY(after["DOM.NUM"] == before["DOM.NUM"]);

        // Exit with Yes does not end the program when the save fails.
        s.p.replies = {MsgResult::Yes};
        {
            FileSizeLimit limit(8192);
            runfilecmd(*s.m, s.p, s.host, FileExit);
        }
        QVERIFY(!s.host.quitCalled);
        QCOMPARE(s.m->modprf, kFlagTrue);
        // The same command, now without the limit, succeeds and clears the flag that both failures
        // had left set.
        runfilecmd(*s.m, s.p, s.host, FileSave);
        QCOMPARE(s.m->modprf, 0);
    }

    void fewerBodiesThenQuittingWithoutSavingKeepsTheProject()
    {
        Session s;
        s.open(s.path("Dom.PRF"));
        s.p.replies = {MsgResult::Yes}; // delete the surplus files?
        s.host.onStructure = [](StructureWindow &w) {
            w.findChild<QScrollBar *>(QStringLiteral("hsnslave"))->setValue(1);
            pressOk(w);
        };
        s.host.openProjectStructure();
        QCOMPARE(s.p.messages.size(), size_t(1));
        QCOMPARE(s.p.messages[0].text, s.m->text("msgdelfil"));
        QCOMPARE(s.m->ncorg, 1);
        // The Yes agreed to the deletion, but the file stays until the project is saved. Leaving
        // without saving therefore still finds all three bodies on disk.
        QVERIFY(fileExists(s.path("DOM.NU1")));

        s.p.replies = {MsgResult::No}; // save before leaving?
        runfilecmd(*s.m, s.p, s.host, FileExit);
        QVERIFY(s.host.quitCalled);

        Session again(s.dir.str());
        again.open(again.path("Dom.PRF"));
        QVERIFY(again.p.messages.empty());
        QCOMPARE(again.m->ncorg, 3);

        // Saved smaller, the surplus files go.
        runfilecmd(*s.m, s.p, s.host, FileSave);
        // TestHost only records quit(), so the first session still holds the project with one
        // body. Saving it now removes the number files of bodies 2 and 3.
        QVERIFY(!fileExists(s.path("DOM.NU1")));
        QVERIFY(!fileExists(s.path("dom.nu2")));
        Session smaller(s.dir.str());
        smaller.open(smaller.path("Dom.PRF"));
        QVERIFY(smaller.p.messages.empty());
        QCOMPARE(smaller.m->ncorg, 1);
    }

    void mainWindowOpensSavesAndReopensAtTheNextStart()
    {
        Session s;
        s.m->cfgset[8] = "1";
        {
            MainWindow w(*s.m, s.p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Nothing to reopen yet: the stored path is another machine's.
            QVERIFY(QTest::qWaitFor([&] { return w.activationCount() == 1; }));
            QCOMPARE(s.m->prjbase, std::string());

            s.p.openReplies = {s.path("Dom.PRF")};
            w.menuAction(MenuItem::Open)->trigger();
            QCOMPARE(s.m->prjbase, std::string("Dom"));
            QCOMPARE(w.windowTitle(), QString::fromStdString(std::string(kTitlePrefix) + s.dir.str() + "/ Dom.PRF"));
            // Marks the project as changed, so that Exit asks whether to save; the Yes queued next
            // answers it.
            s.m->modnum = kFlagTrue;
            s.p.replies = {MsgResult::Yes};
            w.menuAction(MenuItem::Exit)->trigger();
            QVERIFY(QTest::qWaitFor([&] { return !w.isVisible(); }));
        }
        // Guards the next line, as back() on an empty vector is undefined.
        QVERIFY(s.p.messages.size() >= 1);
        QCOMPARE(s.p.messages.back().text, s.m->text("msgregfile"));

        // The next start reads the settings and finds the project reopened.
        auto next = std::make_unique<Model>();
        RecordingPlatform p;
        // Set before readsettings, which looks for the file that Exit wrote in this folder. The
        // new model shares nothing else with the old one, so the path found must come from disk.
        next->cfgdir = s.dir.str();
        QCOMPARE(readsettings(*next, p), 0);
        QCOMPARE(next->cfgset[7], s.path("Dom.PRF"));
        next->lingdir = MARLUNE_LANG_DIR;
        loadling(*next, p);
        initproject(*next, ProjectReset::Everything);
        MainWindow w(*next, p);
        w.show();
        // The project is reopened from the event loop after show(), not within it, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return next->prjbase == "Dom"; }));
        QCOMPARE(next->ncorg, 3);
        QVERIFY(p.messages.empty());
    }
};

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"

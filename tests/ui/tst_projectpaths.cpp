// Project paths through the program's real file dialogs: folders with
// accented letters and mixed case open, save, stay in the settings file and
// reopen; the title shows the folder as it is; New has its own dialog
// caption.
#include "files/language.h"
#include "files/settings.h"
#include "setup/core/startup.h"
#include "files/textio.h"
#include "platform/core/messagetext.h"
#include "model/project.h"
#include "platform/qt/qtplatform.h"
#include "support/tempdir.h"
#include "setup/qt/mainwindow.h"
#include "support/recordingplatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace marlune;
using marlune::testing::TempDir;

namespace {

const std::string kFixtureDir = std::string(MARLUNE_LANG_DIR) + "/../tests/fixtures/dom";

struct SeenDialog {
    QString title;
    QString accept;
};

// Waits for the next file dialog, notes its captions and chooses `path`
// in it as a user would.
std::shared_ptr<SeenDialog> chooseInNextFileDialog(const QString &path)
{
    auto seen = std::make_shared<SeenDialog>();
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, seen, path] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll->stop();
        poll->deleteLater();
        seen->title = dlg->windowTitle();
        if (auto *box = dlg->findChild<QDialogButtonBox *>())
            if (QAbstractButton *b = box->buttons().value(0))
                seen->accept = b->text();
        dlg->selectFile(path);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    poll->start();
    return seen;
}

// A folder below a temporary one, given in the file system's bytes.
std::string folderBytes(const TempDir &base, const QString &relative)
{
    const std::string path = base.str() + "/" + pathBytes(relative);
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

class ProjectPathsTest : public QObject {
    Q_OBJECT
private slots:
    void accentedFolderOpensSavesAndReopens()
    {
        TempDir base;
        const std::string dir = folderBytes(base, QString::fromUtf8("jos\u00e9/citt\u00e0/MyOrgan"));
        for (const auto &e : std::filesystem::directory_iterator(kFixtureDir))
            std::filesystem::copy_file(e.path(), std::filesystem::path(dir) / e.path().filename());
        const QString prf = pathText(dir + "/Dom.PRF");
        QVERIFY(prf.contains(QString::fromUtf8("jos\u00e9/citt\u00e0/MyOrgan")));

        auto m = std::make_unique<Model>();
        QtPlatform p;
        m->lingdir = MARLUNE_LANG_DIR;
        m->cfgdir = base.str();
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = "1";
        m->cfgset[6] = "0";
        loadling(*m, p);
        initproject(*m, ProjectReset::Everything);
        {
            MainWindow w(*m, p);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(QTest::qWaitFor([&] { return w.activationCount() == 1; }));

            auto seen = chooseInNextFileDialog(prf);
            w.menuAction(MenuItem::New)->trigger();
            // New shows its own captions, not those of Open.
            QCOMPARE(seen->title, QStringLiteral("New project"));
            QCOMPARE(seen->accept, QStringLiteral("New"));
            QCOMPARE(m->prjbase, std::string("Dom"));
            QCOMPARE(m->prjdir, dir + "/");
            QCOMPARE(m->ncorg, 3);
            // The title shows the folder as it is, accents and capitals kept.
            QCOMPARE(w.windowTitle(), QString::fromLatin1(kTitlePrefix) + pathText(dir) + QStringLiteral("/ Dom.PRF"));
            // The settings keep the path in the file system's bytes.
            QCOMPARE(m->cfgset[7], dir + "/Dom.PRF");

            auto seenOpen = chooseInNextFileDialog(prf);
            w.menuAction(MenuItem::Open)->trigger();
            QCOMPARE(seenOpen->title, QStringLiteral("Open a project"));
            QCOMPARE(m->prjbase, std::string("Dom"));

            // Saved in place: the files stay where they were found.
            m->modnum = kFlagTrue;
            w.menuAction(MenuItem::Save)->trigger();
            QVERIFY(fileExists(dir + "/Dom.PRF"));
            QVERIFY(fileExists(dir + "/Dom.NUM") || fileExists(dir + "/DOM.NUM"));
            QCOMPARE(writesettings(*m, p), 0);
        }

        // The next start reads the same bytes back and reopens the project.
        auto next = std::make_unique<Model>();
        next->cfgdir = base.str();
        QCOMPARE(readsettings(*next, p), 0);
        QCOMPARE(next->cfgset[7], dir + "/Dom.PRF");
    }

    void programInAnAccentedFolderFindsItsLanguageFiles()
    {
        TempDir base;
        const QString exe = pathText(base.str()) + QString::fromUtf8("/Programmi/Marlun\u00e9");
        const std::string exeBytes = pathBytes(exe);
        std::filesystem::create_directories(exeBytes);
        for (int d = 0; d < 5; ++d) {
            const std::string name = "CONSTF" + std::to_string(d) + ".VBE";
            std::filesystem::copy_file(std::string(MARLUNE_LANG_DIR) + "/" + name, exeBytes + "/" + name);
        }
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        p.defaultReply = MsgResult::Cancel;
        startup(*m, p, exeBytes, 9600, 7200, base.str());
        QCOMPARE(m->lingdir, exeBytes);
        QCOMPARE(m->text("POK"), std::string("OK"));
        // Only the missing settings file is reported, not the languages.
        QCOMPARE(p.messages.size(), std::size_t{1});
    }

    // A settings file whose last project path is 30 MB long, with reopen at
    // start on: the path is kept to the system's limit, the reopen tells
    // that the project does not exist in a box of the usual size, and the
    // main window comes up.
    void aLastProjectPathOfAnyLengthStillStarts()
    {
        TempDir program;
        for (int d = 0; d < 5; ++d) {
            const std::string name = "CONSTF" + std::to_string(d) + ".VBE";
            std::filesystem::copy_file(std::string(MARLUNE_LANG_DIR) + "/" + name, program.file(name));
        }
        const std::string hugePath = program.str() + "/" + std::string(30u << 20, 'n') + ".PRF";
        {
            auto before = std::make_unique<Model>();
            RecordingPlatform quiet;
            before->cfgdir = program.str();
            initsettings(*before, SettingsReset::Everything);
            before->cfgset[4] = "1";
            before->cfgset[7] = hugePath;
            before->cfgset[8] = "1";
            QCOMPARE(writesettings(*before, quiet), 0);
        }

        auto m = std::make_unique<Model>();
        QtPlatform p;
        startup(*m, p, program.str(), 9600, 7200, program.str());
        QCOMPARE(m->cfgset[7], hugePath.substr(0, kMaxPathBytes));
        QCOMPARE(m->cfgset[8], std::string("1"));

        // Each box the reopen shows is noted and answered No.
        auto seen = std::make_shared<QStringList>();
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            *seen << box->text();
            box->done(QMessageBox::No);
        });
        poll->start();
        MainWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitFor([&] { return w.activationCount() == 1 && !seen->isEmpty(); }));
        poll->stop();
        delete poll;
        QCOMPARE(seen->size(), 1);
        for (const QString &line : seen->first().split(QLatin1Char('\n')))
            QVERIFY(line.size() <= qsizetype(kMaxShownLineChars));
        QVERIFY(seen->first().contains(QChar(0x2026)));
        QCOMPARE(m->prjbase, std::string());
    }
};

QTEST_MAIN(ProjectPathsTest)
#include "tst_projectpaths.moc"

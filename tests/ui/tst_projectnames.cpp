// A project whose file name has letters beyond plain ASCII: the windows show
// the name as the file system has it, and the printed pages and the PDF
// carry it in the single-byte code page of the program's texts, where a
// letter that code page lacks becomes a plain "?".
#include "editors/qt/keyboardswindow.h"
#include "files/filecommands.h"
#include "files/language.h"
#include "model/project.h"
#include "print/core/printwindowlogic.h"
#include "print/qt/printwindow.h"
#include "setup/qt/mainwindow.h"
#include "support/modaldrive.h"
#include "support/pdftools.h"
#include "support/recordingplatform.h"
#include "support/reportpdf.h"
#include "support/tempdir.h"

#include <QAction>
#include <QPrinter>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

const std::string kFixtureDir = std::string(MARLUNE_LANG_DIR) + "/../tests/fixtures/dom";

// The small fixture project copied into `dir` under another name, each file
// keeping its extension.
std::string copyProjectAs(const TempDir &dir, const std::string &base)
{
    for (const auto &e : std::filesystem::directory_iterator(kFixtureDir))
        std::filesystem::copy_file(e.path(), dir.path() / (base + e.path().extension().string()));
    return dir.file(base + ".PRF");
}

} // namespace

class ProjectNamesTest : public QObject {
    Q_OBJECT
private slots:
    void namesOnScreenAndOnPaper_data()
    {
        QTest::addColumn<QString>("base");    // as the file system has it
        QTest::addColumn<QString>("printed"); // through the code page
        QTest::newRow("accented") << QStringLiteral("Orgue Saint-R\u00e9my") << QStringLiteral("Orgue Saint-R\u00e9my");
        QTest::newRow("Polish letters") << QStringLiteral("\u0141\u00f3d\u017a") << QStringLiteral("?\u00f3d?");
        QTest::newRow("CJK") << QStringLiteral("\u5927\u8056\u5802") << QStringLiteral("???");
    }

    void namesOnScreenAndOnPaper()
    {
        QFETCH(QString, base);
        QFETCH(QString, printed);
        TempDir dir;
        const std::string prf = copyProjectAs(dir, base.toStdString());
        auto m = std::make_unique<Model>();
        RecordingPlatform p;
        m->lingdir = MARLUNE_LANG_DIR;
        m->cfgdir = dir.str();
        m->cfgset[4] = "1";
        m->cfgset[7] = "C:\\*.PRF";
        loadling(*m, p);
        initproject(*m, ProjectReset::Everything);

        MainWindow w(*m, p);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitFor([&] { return w.activationCount() == 1; }));
        p.openReplies = {prf};
        w.menuAction(MenuItem::Open)->trigger();
        QCOMPARE(QString::fromStdString(m->prffile), base + QStringLiteral(".PRF"));

        // On screen: the name exactly as on disk.
        QVERIFY2(w.windowTitle().endsWith(QStringLiteral("/ ") + base + QStringLiteral(".PRF")),
                 qPrintable(w.windowTitle()));
        QString editorTitle;
        whenShown<KeyboardsWindow>([&](KeyboardsWindow &k) { editorTitle = k.windowTitle(); });
        w.tick();
        w.menuAction(MenuItem::Keyboards)->trigger();
        QVERIFY2(editorTitle.endsWith(QStringLiteral(" ") + base + QStringLiteral(".PRF")), qPrintable(editorTitle));

        PrintWindow print(*m, p);
        print.systemPrinterPresent = [] { return false; };
        print.show();
        QVERIFY2(print.windowTitle().endsWith(base + QStringLiteral(".PRF")), qPrintable(print.windowTitle()));

        // On paper: the report's header line, its preview and the PDF's
        // title carry the printed form.
        const QString pdf = QString::fromStdString(dir.file("report.pdf"));
        print.printer().setOutputFormat(QPrinter::PdfFormat);
        print.printer().setOutputFileName(pdf);
        p.replies = {MsgResult::Yes};
        print.menuAction(int(PrintCommand::ExtendedAll))->trigger();
        QVERIFY2(pdfInfo(pdf, QStringLiteral("Title")).startsWith(printed + QLatin1Char('-')),
                 qPrintable(pdfInfo(pdf, QStringLiteral("Title"))));
        const QString header = printed + QStringLiteral(".PRF");
        const std::vector<std::string> preview = print.previewLines();
        QVERIFY(std::any_of(preview.begin(), preview.end(),
                            [&](const std::string &line) { return qs(line).contains(header); }));
        const QStringList lines = pdfLines(pdf);
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(header); }),
                 qPrintable(lines.mid(0, 6).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ProjectNamesTest)
#include "tst_projectnames.moc"

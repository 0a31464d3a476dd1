// The extended and the compact input/output reports in the print window:
// the program's own builders enable their commands and custom-print boxes,
// and each report previews and prints to a PDF whose text is the preview.
#include "model/cells.h"
#include "print/core/printwindowlogic.h"
#include "print/qt/printwindow.h"
#include "printwindowfixture.h"
#include "support/ioreportproject.h"
#include "support/pdftools.h"
#include "support/recordingplatform.h"
#include "support/reportpdf.h"
#include "support/tempdir.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QListWidget>
#include <QPushButton>
#include <QPrinter>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Every section of the report in the order lists, with reserves between.
void orderEveryKind(Model &m)
{
    const char *inputs[] = {"INPOR02", "INPOR01", "INPOR14 4", "INPOR15", "INPOR16", "INPOR17", "INPOR03",
                            "INPOR04", "INPOR05", "INPOR06", "INPOR07", "INPOR11", "INPOR08", "INPOR10",
                            "INPOR12", "INPOR13", "INPOR19"};
    const char *outputs[] = {"OUTOR03", "OUTOR16 2", "OUTOR02", "OUTOR12", "OUTOR01"};
    int i = 0;
    for (const char *e : inputs)
        m.ingrlist[static_cast<std::size_t>(i++)] = e;
    i = 0;
    for (const char *e : outputs)
        m.usclist[static_cast<std::size_t>(i++)] = e;
}

} // namespace

class IoReportsTest : public QObject, PrintWindowFixture {
    Q_OBJECT

    // Runs a report command to a PDF, answering Yes, and checks the PDF's
    // text against the preview.
    std::vector<std::string> printToPdf(PrintWindow &w, PrintCommand command, const char *file, int minPages)
    {
        const QString pdf = QString::fromStdString(dir->file(file));
        w.printer().setOutputFormat(QPrinter::PdfFormat);
        w.printer().setOutputFileName(pdf);
        p->replies = {MsgResult::Yes};
        w.menuAction(int(command))->trigger();
        const std::vector<std::string> preview = w.previewLines();
        [&] { QVERIFY(pdfPages(pdf) >= minPages); }();
        // 9.75 points is realised as such: every line has the six-blank margin.
        [&] {
            QCOMPARE(withoutCommonIndent(pdfLines(pdf)), withoutCommonIndent(expectedPrint(preview, "      ")));
        }();
        return preview;
    }

    std::vector<std::string> reportDirectly(PrintWindow &w, ReportMode mode)
    {
        ReportEnv env{*m, modelTexts(*m), w.state().prndate, w.state().starline, w.state().dashline, ""};
        return ioReportLines(env, w.state().seclist, mode);
    }

private slots:
    void init()
    {
        freshFixture();
        ioReportProject(*m);
        orderEveryKind(*m);
    }
    void cleanup() { dropFixture(); }

    void programBuildersEnableTheReportCommands()
    {
        auto w = makeWindow();
        for (PrintCommand c : {PrintCommand::ExtendedAll, PrintCommand::ExtendedConsole, PrintCommand::ExtendedOrgan,
                               PrintCommand::CompactReport})
            QVERIFY(w->menuAction(int(c))->isEnabled());
        QVERIFY(w->customBox(int(CustomPart::ExtendedReport))->isEnabled());
        QVERIFY(w->customBox(int(CustomPart::CompactReport))->isEnabled());
    }

    void extendedReportPreviewsAndPrints()
    {
        auto w = makeWindow();
        const std::vector<std::string> preview = printToPdf(*w, PrintCommand::ExtendedAll, "extended.pdf", 3);
        QCOMPARE(preview, reportDirectly(*w, ExtendedAll));
        QCOMPARE(std::count(preview.begin(), preview.end(), kPageMarker), 3);
        // The first stop's console output at address 0 is printed as 0.
        const std::string firstStop = " r1   Principale 8" + std::string(13, ' ') + " 10" + std::string(12, ' ') + "0" +
                                      std::string(14, ' ') + " 40" + std::string(14, ' ');
        QVERIFY(std::find(preview.begin(), preview.end(), firstStop) != preview.end());
        QCOMPARE(p->messages.size(), size_t(1));
        QCOMPARE(p->messages[0].text, std::string("PRNDAT"));
    }

    void extendedConsoleAndOrganParts()
    {
        auto w = makeWindow();
        p->replies = {MsgResult::No};
        w->menuAction(int(PrintCommand::ExtendedConsole))->trigger();
        QCOMPARE(w->previewLines(), reportDirectly(*w, ExtendedConsole));
        p->replies = {MsgResult::No};
        w->menuAction(int(PrintCommand::ExtendedOrgan))->trigger();
        const std::vector<std::string> organ = w->previewLines();
        QCOMPARE(organ, reportDirectly(*w, ExtendedOrgan));
        QCOMPARE(std::count(organ.begin(), organ.end(), kPageMarker), 2);
    }

    void compactReportPreviewsAndPrints()
    {
        auto w = makeWindow();
        const std::vector<std::string> preview = printToPdf(*w, PrintCommand::CompactReport, "compact.pdf", 1);
        QCOMPARE(preview, reportDirectly(*w, Compact));
        QCOMPARE(std::count(preview.begin(), preview.end(), kPageMarker), 0);
        QVERIFY(std::find(preview.begin(), preview.end(), std::string(" REGCAP") + std::string(20, ' ') + " 10" +
                                                              std::string(2, ' ') + " 12" + std::string(3, ' ') +
                                                              "| 0" + std::string(4, ' ') + " 2" + std::string(6, ' ') +
                                                              "REGPUL" + std::string(8, ' ')) != preview.end());
    }

    void customPrintRunsBothReports()
    {
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::CustomPrint))->trigger();
        for (int part = 0; part < kCustomParts; ++part)
            w->customBox(part)->setChecked(part == int(CustomPart::ExtendedReport) ||
                                           part == int(CustomPart::CompactReport));
        const QString pdf = QString::fromStdString(dir->file("custom.pdf"));
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        QTest::mouseClick(w->customPrintButton(), Qt::LeftButton);
        QVERIFY(p->messages.empty()); // no question, no error
        // The compact report runs last; its preview is the one that stays.
        QCOMPARE(w->previewLines(), reportDirectly(*w, Compact));
        QVERIFY(QFile::exists(pdf));
    }

    // The six-blank margin is decided at the preferred size the printer
    // gives; a report that shrinks to fit a page with wide margins keeps it:
    // the star lines stand seven characters in from the printable area's
    // edge, whatever the paper and its margins.
    void shrunkReportKeepsItsMargin_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("A4") << int(QPageSize::A4) << 10.0 << false;
        QTest::newRow("A4, 72 pt margins") << int(QPageSize::A4) << 72.0 << true;
        QTest::newRow("Letter, 72 pt margins") << int(QPageSize::Letter) << 72.0 << true;
    }
    void shrunkReportKeepsItsMargin()
    {
        QFETCH(int, paper);
        QFETCH(double, margin);
        QFETCH(bool, shrinks);
        auto w = makeWindow();
        const QString pdf = pdfTo(*w, "margin.pdf");
        const QRectF printable = setPage(*w, static_cast<QPageSize::PageSizeId>(paper), margin);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ExtendedConsole))->trigger();
        QCOMPARE(p->messages.size(), size_t(1)); // the question, no error
        const std::vector<PdfWord> words = pdfWords(pdf);
        QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
        const auto star = std::find_if(words.begin(), words.end(),
                                       [](const PdfWord &word) { return word.text == QString(78, QLatin1Char('*')); });
        QVERIFY(star != words.end());
        const double character = (star->xMax - star->xMin) / 78;
        QPrinter measuring(QPrinter::HighResolution);
        const double preferred =
            QFontMetricsF(reportFont(kPrintPointSize, true), &measuring).horizontalAdvance(QLatin1Char('M')) * 72.0 /
            measuring.resolution();
        QVERIFY2((character < preferred * 0.95) == shrinks,
                 qPrintable(QStringLiteral("%1 against %2").arg(character).arg(preferred)));
        const double indent = (star->xMin - printable.left()) / character;
        QVERIFY2(std::abs(indent - 7) < 0.5, qPrintable(QString::number(indent)));
    }

    // Without a printer each report of a custom print goes into a file of
    // its own that the user names: none overwrites the one before it.
    void customPrintWithoutPrinterKeepsEveryReport()
    {
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::CustomPrint))->trigger();
        for (int part = 0; part < kCustomParts; ++part)
            w->customBox(part)->setChecked(part == int(CustomPart::ExtendedReport) ||
                                           part == int(CustomPart::CompactReport));
        m->prjdir = "/organs/";
        const std::string first = dir->file("first.pdf"), second = dir->file("second.pdf");
        p->saveReplies = {first, second};
        QTest::mouseClick(w->customPrintButton(), Qt::LeftButton);
        QVERIFY(p->messages.empty());
        QCOMPARE(p->saveRequests.size(), size_t(2));
        // Each question is titled for saving a PDF and proposes the
        // document's own name; the second opens in the folder just chosen.
        QCOMPARE(p->saveRequests[0].title, std::string("PRNPDF"));
        QCOMPARE(p->saveRequests[0].initialName, std::string("ORGAN-extended.pdf"));
        QCOMPARE(p->saveRequests[0].initialDir, m->prjdir);
        QCOMPARE(p->saveRequests[1].title, std::string("PRNPDF"));
        QCOMPARE(p->saveRequests[1].initialName, std::string("ORGAN-compact.pdf"));
        QCOMPARE(p->saveRequests[1].initialDir, dir->file(""));
        // The jobs carry the same words as their files.
        QCOMPARE(pdfInfo(QString::fromStdString(first), QStringLiteral("Title")), QStringLiteral("ORGAN-extended"));
        QCOMPARE(pdfInfo(QString::fromStdString(second), QStringLiteral("Title")), QStringLiteral("ORGAN-compact"));
        QCOMPARE(withoutCommonIndent(pdfLines(QString::fromStdString(first))),
                 withoutCommonIndent(expectedPrint(reportDirectly(*w, ExtendedAll), "      ")));
        QCOMPARE(withoutCommonIndent(pdfLines(QString::fromStdString(second))),
                 withoutCommonIndent(expectedPrint(reportDirectly(*w, Compact), "      ")));
    }
};

QTEST_MAIN(IoReportsTest)
#include "tst_ioreports.moc"

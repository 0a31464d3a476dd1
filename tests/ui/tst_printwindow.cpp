// The print window: opening from the dispatcher, the question before
// printing, real PDF output checked with poppler's tools, the error report
// of a failing printer, every command at hand, plain texts.
#include "mainwindowfixture.h"
#include "printwindowfixture.h"
#include "files/language.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "platform/qt/qtplatform.h"
#include "print/core/tabpreport.h"
#include "print/qt/lineprinter.h"
#include "print/qt/printwindow.h"
#include "support/modaldrive.h"
#include "support/modalwatch.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QRadioButton>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QProcess>
#include <QPushButton>
#include <QFontMetricsF>
#include <QPrinter>
#include <QtTest>

#include "support/pdftools.h"
#include "support/reportpdf.h"

#include <filesystem>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Every text key gives its own name, so the tests see where each text goes.
void keyNameLanguage(Model &m)
{
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = std::string(key);
}

// A project of `stops` stops with table P rows and P numbers.
void tablePProject(Model &m, int stops)
{
    smallProject(m);
    keyNameLanguage(m);
    m.regtab[reg::Count] = static_cast<Cell>(stops);
    for (int i = 0; i < stops; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        m.regname[idx] = "r" + std::to_string(i + 1) + std::string(4 - std::to_string(i + 1).size(), ' ') + "Stop";
        m.tabprows[idx] = "R" + std::to_string(i + 1) + "     PPMFF\xB3P F F";
        m.funztab[FxTableP][tablep::pNumber(i + 1)] = static_cast<Cell>(i + 1);
    }
}

// A project that passes the configuration test: two keyboards of 61 keys,
// 20 tilting-tablet stops, one output group of 61 outputs with two lines.
void passingProject(Model &m)
{
    tablePProject(m, 20);
    m.tabprows = inittabprows(m);
    m.regtab[reg::ControlKind] = 1;
    for (int k = 1; k <= 2; ++k)
        m.tasttab[tastrecBase(k) + tastrec::Keys] = 61;
    auto &g = m.grptab[0];
    g[grp::Count] = 1;
    g[grprecBase(1) + grprec::Lines] = 2;
    g[grprecBase(1) + grprec::Outputs] = 61;
    const std::array<std::array<Cell, kLineWords>, 2> lines{{{1, 1, 61, 1, 0, 12, 0, 5, 0, 0, 0, 0, 0, 0},
                                                             {2, 1, 61, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
    for (int n = 0; n < 2; ++n)
        std::copy(lines[n].begin(), lines[n].end(), m.ctutab[0].begin() + lineBase(n + 1));
}


// The locale that rules paper, set for one test: LC_PAPER, with LC_ALL
// out of its way; both as they were afterwards.
class PaperLocale {
public:
    explicit PaperLocale(const QByteArray &locale)
        : all_(qgetenv("LC_ALL")), paper_(qgetenv("LC_PAPER")), hadAll_(qEnvironmentVariableIsSet("LC_ALL")),
          hadPaper_(qEnvironmentVariableIsSet("LC_PAPER"))
    {
        qunsetenv("LC_ALL");
        qputenv("LC_PAPER", locale);
    }
    ~PaperLocale()
    {
        restore("LC_ALL", hadAll_, all_);
        restore("LC_PAPER", hadPaper_, paper_);
    }
    PaperLocale(const PaperLocale &) = delete;
    PaperLocale &operator=(const PaperLocale &) = delete;

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray all_, paper_;
    bool hadAll_, hadPaper_;
};

} // namespace

class PrintWindowTest : public QObject, PrintWindowFixture {
    Q_OBJECT

private slots:
    void init()
    {
        freshFixture();
        tablePProject(*m, 12);
    }
    void cleanup() { dropFixture(); }

    void opensFromTheDispatcherOnlyWhenTheTestPasses()
    {
        MainWindow main(*m, *p);
        passingProject(*m); // the main window starts on an empty project
        QVERIFY(openOnProject(main));
        main.tick();
        QVERIFY(main.menuAction(MenuItem::Print)->isEnabled());

        auto title = closeNextModalWindow();
        main.openwindow(WindowCode::Print);
        QVERIFY2(p->messages.empty(), p->messages.empty() ? "" : p->messages[0].text.c_str());
        QCOMPARE(*title, QStringLiteral(" Tavon - Marlune V2.2 - FPRN  -  ORGAN.PRF"));

        m->tasttab[tast::Count] = 0; // a project without keyboards fails the test
        title = closeNextModalWindow();
        main.openwindow(WindowCode::Print);
        QVERIFY(title->isEmpty());
        QCOMPARE(p->messages.size(), size_t(1)); // the test's own message
        QCOMPARE(p->messages[0].icon, MsgIcon::Error);
    }

    void asksBeforePrintingAndPrintsTablePToPdf()
    {
        auto w = makeWindow();
        const QString pdf = QString::fromStdString(dir->file("tablep.pdf"));
        p->replies = {MsgResult::No};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        const std::vector<std::string> want = tabpReportLines(*m, modelTexts(*m), w->state().prndate);
        QCOMPARE(w->previewLines(), want);
        QVERIFY(w->previewList()->isVisible());
        QCOMPARE(w->previewList()->count(), int(want.size()));
        QCOMPARE(w->previewList()->item(int(want.size()) - 1)->text(), QStringLiteral("Endpage 19"));
        QCOMPARE(p->messages.size(), size_t(1));
        QCOMPARE(p->messages[0].text, std::string("PRNDAT"));
        QCOMPARE(p->messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(p->messages[0].icon, MsgIcon::Question);
        QCOMPARE(p->messages[0].title, std::string("Marlune"));
        QVERIFY(p->saveRequests.empty()); // No: nothing asked about the printer

        // Yes: no system printer, so the first print asks for a PDF file.
        p->replies = {MsgResult::Yes};
        p->saveReplies = {pdf.toStdString()};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(p->saveRequests[0].filter, std::string("PDF|*.pdf"));
        QVERIFY(!w->previewList()->isVisible());
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(withoutCommonIndent(pdfLines(pdf)), withoutCommonIndent(expectedPrint(want, kTablePMargin)));
        QCOMPARE(p->messages.size(), size_t(2));

        // The next job asks again rather than write over the first file;
        // declining it leaves that file as it was and prints nothing.
        const QDateTime written = QFileInfo(pdf).lastModified();
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(2));
        QCOMPARE(QFileInfo(pdf).lastModified(), written);
        QCOMPARE(pdfPages(pdf), 1);
    }

    void longReportRunsOverPages()
    {
        tablePProject(*m, 200);
        auto w = makeWindow();
        const QString pdf = QString::fromStdString(dir->file("long.pdf"));
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QVERIFY(pdfPages(pdf) >= 3);
        QCOMPARE(withoutCommonIndent(pdfLines(pdf)),
                 withoutCommonIndent(expectedPrint(w->previewLines(), kTablePMargin)));
    }

    void reportDriverBreaksPagesAtMarkers()
    {
        m->ncorg = 2;
        m->grptab[1] = m->grptab[0];
        auto w = makeWindow();
        QVERIFY(w->menuAction(int(PrintCommand::ExtendedAll))->isEnabled());
        const QString pdf = QString::fromStdString(dir->file("report.pdf"));
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ExtendedAll))->trigger();
        const std::vector<std::string> preview = w->previewLines();
        QCOMPARE(std::count(preview.begin(), preview.end(), kPageMarker), 3);
        QCOMPARE(pdfPages(pdf), 3);
        // 9.75 points is realised as such: every line has the six-blank margin.
        QCOMPARE(withoutCommonIndent(pdfLines(pdf)), withoutCommonIndent(expectedPrint(preview, "      ")));
    }

    void failingPrinterShowsTheErrorAndTheWindowStaysUsable()
    {
        auto w = makeWindow();
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(QString::fromStdString(dir->file("missing/folder/x.pdf")));
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->messages.size(), size_t(2));
        QCOMPARE(p->messages[1].text, std::string("PRNERR 482  "));
        QCOMPARE(p->messages[1].icon, MsgIcon::Information);
        QCOMPARE(p->messages[1].title, std::string("Marlune"));
        QVERIFY(!p->busy);
        QVERIFY(w->printMenu()->menuAction()->isVisible());
        QVERIFY(w->printMenu()->menuAction()->isEnabled());
        QVERIFY(w->isVisible());

        // The next job to a good file runs.
        const QString pdf = QString::fromStdString(dir->file("ok.pdf"));
        w->printer().setOutputFileName(pdf);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->messages.size(), size_t(3));
        QCOMPARE(pdfPages(pdf), 1);
    }

    void failingReportIsReportedAndLeavesNoDocument()
    {
        m->ingrlist[0] = m->text("INPOR02");
        auto w = makeWindow();
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(QString::fromStdString(dir->file("missing/folder/compact.pdf")));
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::CompactReport))->trigger();
        QCOMPARE(p->messages.size(), size_t(2));
        QCOMPARE(p->messages[0].text, std::string("PRNDAT"));
        QCOMPARE(p->messages[1].text, std::string("PRNERR 482  "));
        QVERIFY(w->printMenu()->menuAction()->isEnabled());
        QVERIFY(std::filesystem::is_empty(dir->path()));
    }

    // Table P with a legend wider than the page: printed on A4 and on
    // Letter, with and without margins, on the paper asked for and with
    // every word inside the printable area.
    void reportLinesStayInsideThePrintableArea_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4") << int(QPageSize::A4) << 0.0 << QStringLiteral("595 x 842 pts");
        QTest::newRow("A4, 12 pt margins") << int(QPageSize::A4) << 12.0 << QStringLiteral("595 x 842 pts");
        QTest::newRow("Letter") << int(QPageSize::Letter) << 0.0 << QStringLiteral("612 x 792 pts");
        QTest::newRow("Letter, 36 pt margins") << int(QPageSize::Letter) << 36.0 << QStringLiteral("612 x 792 pts");
    }
    void reportLinesStayInsideThePrintableArea()
    {
        QFETCH(int, paper);
        QFETCH(double, margin);
        QFETCH(QString, size);
        m->ling.lingtext["PRNMENU50"] = std::string(90, 'L');
        m->regtab[reg::Count] = 150; // more lines than a page takes
        m->tabprows = inittabprows(*m);
        auto w = makeWindow();
        const QString pdf = pdfTo(*w, "wide.pdf");
        const QRectF printable = setPage(*w, static_cast<QPageSize::PageSizeId>(paper), margin);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->messages.size(), size_t(1)); // the question, no error
        QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(size),
                 qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
        QVERIFY(pdfPages(pdf) >= 2);
        const std::vector<PdfWord> words = pdfWords(pdf);
        QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
        const bool starLine = std::any_of(words.begin(), words.end(),
                                          [](const PdfWord &word) { return word.text == QString(104, QLatin1Char('*')); });
        QVERIFY(starLine); // the widest line is there, whole
    }

    // The whole choice made with the keyboard, as a user without a mouse
    // does it: Alt and the menu's letter, the item's letter, the question,
    // the file name; Escape then closes the window as after a mouse click.
    void escapeClosesTheWindowAfterAKeyboardChosenReport()
    {
        m->ling.lingtext["PRNMENIN0"] = "&Print";
        m->ling.lingtext["PRNMENU5"] = "&Table P";
        auto w = makeWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *bar = w->findChild<QMenuBar *>();
        QVERIFY(bar);
        // The window opens with its own control focused.
        QVERIFY(QApplication::focusWidget() != nullptr);
        QVERIFY(QApplication::focusWidget() != bar);

        p->replies = {MsgResult::Yes};
        p->saveReplies = {dir->file("keys.pdf")};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(w->printMenu()->isVisible());
        QTest::keyClick(w->printMenu(), Qt::Key_T);
        QTRY_COMPARE(pdfPages(QString::fromStdString(dir->file("keys.pdf"))), 1);
        QTRY_VERIFY(!w->printMenu()->isVisible());
        QVERIFY(QApplication::focusWidget() != bar);

        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // The window opens with the focus on the view its sheets are previewed
    // in, which shows that it holds it; both preview areas say what they are.
    void opensOnANamedControlThatShowsTheFocus()
    {
        auto w = makeWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused, static_cast<QWidget *>(w->pageView()));
        QCOMPARE(focused->accessibleName(), QStringLiteral("PRNPREVS"));
        QCOMPARE(w->canvas()->accessibleName(), QStringLiteral("PRNPREVS"));
        QCOMPARE(w->previewList()->accessibleName(), QStringLiteral("PRNPREVL"));
        const QImage withFocus = focused->grab().toImage();
        focused->clearFocus();
        QVERIFY(focused->grab().toImage() != withFocus);
    }

    void cancelledPdfNamePrintsNothing()
    {
        auto w = makeWindow();
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(p->messages.size(), size_t(1)); // the question only
        QVERIFY(w->previewList()->isVisible()); // the preview stays
        QVERIFY(std::filesystem::is_empty(dir->path()));
    }

    void printerSetUpWithoutPrinterAsksForTheFile()
    {
        auto w = makeWindow();
        // The page set-up comes first; cancelling it asks for no file.
        whenShown<QPageSetupDialog>([](QPageSetupDialog &d) { d.reject(); });
        w->menuAction(int(PrintCommand::PrinterSetup))->trigger();
        QVERIFY(p->saveRequests.empty());
        const std::string pdf = dir->file("setup.pdf");
        p->saveReplies = {pdf};
        whenShown<QPageSetupDialog>([](QPageSetupDialog &d) { d.accept(); });
        w->menuAction(int(PrintCommand::PrinterSetup))->trigger();
        QCOMPARE(w->printer().outputFileName(), QString::fromStdString(pdf));
        QCOMPARE(w->printer().outputFormat(), QPrinter::PdfFormat);
        // The file named there takes the next job without another question.
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(pdfPages(QString::fromStdString(pdf)), 1);
    }

    // With a printer installed, the system's print dialog sends the jobs
    // into a file named there: that file takes the next job, and every
    // later job asks for a file of its own, proposed under its document's
    // name in the folder chosen, rather than write over the first.
    void aFileNamedInThePrintDialogTakesOneJob()
    {
        m->ncorg = 2;
        m->grptab[1] = m->grptab[0];
        auto w = makeWindow();
        w->systemPrinterPresent = [] { return true; };
        const QString chosen = QString::fromStdString(dir->file("chosen.pdf"));
        whenShown<QPrintDialog>([&chosen](QPrintDialog &d) {
            auto *printers = child<QComboBox>(d, "printers");
            const int toFile = printers->count() - 1; // "Print to File (PDF)" closes the list
            printers->setCurrentIndex(toFile);
            child<QLineEdit>(d, "filename")->setText(chosen);
            d.accept();
        });
        w->menuAction(int(PrintCommand::PrinterSetup))->trigger();
        QCOMPARE(w->printer().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(w->printer().outputFileName(), chosen);

        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ExtendedAll))->trigger();
        QVERIFY(p->saveRequests.empty());
        const int reportPages = pdfPages(chosen);
        QCOMPARE(reportPages, 3);

        const QString second = QString::fromStdString(dir->file("second.pdf"));
        p->replies = {MsgResult::Yes};
        p->saveReplies = {second.toStdString()};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(p->saveRequests[0].initialName, std::string("ORGAN-tableP.pdf"));
        QCOMPARE(p->saveRequests[0].initialDir, dir->str() + "/");
        QCOMPARE(pdfPages(second), 1);
        QCOMPARE(pdfPages(chosen), reportPages); // the report is still there

        // Declining the file of a third job prints nothing anywhere.
        const QDateTime written = QFileInfo(second).lastModified();
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::CompactReport))->trigger();
        QCOMPARE(p->saveRequests.size(), size_t(2));
        QCOMPARE(QFileInfo(second).lastModified(), written);
        QCOMPARE(pdfPages(chosen), reportPages);
    }

    // Without a printer the PDF files start on the paper of the builder's
    // country, from the locale that rules paper.
    void pdfStartsOnTheCountrysPaper_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("size");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << QStringLiteral("612 x 792 pts");
        QTest::newRow("fr_CA") << QByteArray("fr_CA.UTF-8") << QStringLiteral("612 x 792 pts");
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8") << QStringLiteral("595 x 842 pts");
        QTest::newRow("C") << QByteArray("C") << QStringLiteral("595 x 842 pts");
    }
    void pdfStartsOnTheCountrysPaper()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, size);
        const PaperLocale paper(locale);
        auto w = makeWindow();
        const QString pdf = QString::fromStdString(dir->file("country.pdf"));
        p->replies = {MsgResult::Yes};
        p->saveReplies = {pdf.toStdString()};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(size),
                 qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
    }

    // Without a printer the set-up offers the page (paper, orientation,
    // margins) before the file; it opens on the country's paper, and the
    // page chosen stays for every print window opened later in the run.
    void pageSetUpWithoutPrinterKeepsThePageChosen()
    {
        const PaperLocale american("en_US.UTF-8");
        auto w = makeWindow();
        QString offered;
        whenShown<QPageSetupDialog>([&offered](QPageSetupDialog &d) {
            offered = child<QComboBox>(d, "pageSizeCombo")->currentText();
            child<QRadioButton>(d, "landscape")->click();
            d.accept();
        });
        const QString pdf = QString::fromStdString(dir->file("setup.pdf"));
        p->saveReplies = {pdf.toStdString()};
        w->menuAction(int(PrintCommand::PrinterSetup))->trigger();
        QCOMPARE(offered, QPageSize(QPageSize::Letter).name());
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("792 x 612 pts")),
                 qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
        w.reset();

        // Later, in a German locale: the page chosen still holds.
        const PaperLocale german("de_DE.UTF-8");
        auto again = makeWindow();
        const QString second = QString::fromStdString(dir->file("again.pdf"));
        p->replies = {MsgResult::Yes};
        p->saveReplies = {second.toStdString()};
        again->menuAction(int(PrintCommand::TablePReport))->trigger();
        QVERIFY2(pdfInfo(second, QStringLiteral("Page size")).startsWith(QStringLiteral("792 x 612 pts")),
                 qPrintable(pdfInfo(second, QStringLiteral("Page size"))));
    }

    void customPrintRunsItsPartsWithoutAQuestion()
    {
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::CustomPrint))->trigger();
        QVERIFY(w->customPanel()->isVisible());
        QVERIFY(!w->printMenu()->menuAction()->isEnabled());
        QCOMPARE(w->customBox(4)->text(), QStringLiteral("PRNMENU8 PRNCNUM"));
        for (int part = 0; part < kCustomParts; ++part) {
            QVERIFY(w->customBox(part)->isEnabled());
            // The table P report alone, so that one file takes the run.
            w->customBox(part)->setChecked(part == int(CustomPart::TablePReport));
        }
        const std::string pdf = dir->file("custom.pdf");
        p->saveReplies = {pdf};
        QTest::mouseClick(w->customPrintButton(), Qt::LeftButton);
        QVERIFY(p->messages.empty());
        QCOMPARE(pdfPages(QString::fromStdString(pdf)), 1);
        QVERIFY(w->printMenu()->menuAction()->isEnabled());
        QVERIFY(w->customPanel()->isVisible());
    }

    void everyCommandIsAtHandAndChartsAskFirst()
    {
        passingProject(*m); // group 1 of organ body 1 has two lines to chart
        auto w = makeWindow();
        for (const PrintMenuEntry &e : kPrintMenu)
            if (e.captionKey)
                QVERIFY2(w->menuAction(e.index)->isEnabled(), qPrintable(QString::number(e.index)));
        QVERIFY(w->chartButton()->isEnabled());
        QVERIFY(w->numberingAction()->isChecked());

        // The chart window charts every group of every organ body.
        const std::string pdf = dir->file("charts.pdf");
        p->replies = {MsgResult::Yes};
        p->saveReplies = {pdf};
        w->menuAction(int(PrintCommand::ChartsAllBodies))->trigger();
        QCOMPARE(p->messages.size(), size_t(1));
        QCOMPARE(p->messages.back().text, std::string("PRNMENU6\nGRPCONF"));
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(p->saveRequests[0].initialName, std::string("ORGAN-charts.pdf"));
        QCOMPARE(pdfPages(QString::fromStdString(pdf)), 1);
        // Organ body 1 without groups: the command still asks, then does nothing.
        m->grptab[0][grp::Count] = 0;
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ChartsAllBodies))->trigger();
        QCOMPARE(p->messages.size(), size_t(2));
        QCOMPARE(p->saveRequests.size(), size_t(1));
    }

    // With one organ body the body picker of the chart panel is disabled and
    // must look it: black text while enabled, the style's grey when not.
    void disabledPanelControlsLookDisabled()
    {
        m->ncorg = 1;
        auto w = makeWindow();
        auto *bodyBox = w->chartPanel()->findChild<QCheckBox *>(QStringLiteral("allGroupsBox"));
        QVERIFY(bodyBox);
        QVERIFY(!bodyBox->isEnabled());
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(grey != QColor(Qt::black));
        for (QGroupBox *panel : {w->chartPanel(), w->customPanel(), w->sheetPanel()})
            for (QWidget *c : panel->findChildren<QWidget *>()) {
                const QPalette pal = c->palette();
                QCOMPARE(pal.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
                QCOMPARE(pal.color(QPalette::Disabled, QPalette::WindowText), grey);
            }
    }

    // Ticking "all groups" with the keyboard locks the group picker on 0:
    // the emptied box reads as 0 and shows it; unticking frees it on 0.
    void allGroupsLocksTheGroupPickerOnZero()
    {
        passingProject(*m);
        m->ncorg = 2;
        m->grptab[1] = m->grptab[0];
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::ChartOneGroup))->trigger();
        auto *all = child<QCheckBox>(*w, "allGroupsBox");
        auto *box = child<QLineEdit>(*w, "groupBox");
        auto *bar = child<QScrollBar>(*w, "groupScroll");
        bar->setValue(1);
        QCOMPARE(box->text(), QStringLiteral("1"));
        all->setFocus();
        QTest::keyClick(all, Qt::Key_Space);
        QVERIFY(all->isChecked());
        QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(bar->value(), 0);
        QVERIFY(!box->isEnabled() && !bar->isEnabled());
        QTest::keyClick(all, Qt::Key_Space);
        QVERIFY(!all->isChecked());
        QCOMPARE(box->text(), QStringLiteral("0"));
        QVERIFY(box->isEnabled() && bar->isEnabled());
    }

    void exitCommandCloses()
    {
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::Exit))->trigger();
        QVERIFY(!w->isVisible());
        QCOMPARE(m->escflag, 0);
    }

    void projectAndLanguageTextsStayPlain()
    {
        m->regname[0] = "r1   <b>x</b>";
        m->ling.lingtext["CORG"] = "<i>Body</i>";
        auto w = makeWindow();
        p->replies = {MsgResult::No};
        w->menuAction(int(PrintCommand::TablePReport))->trigger();
        QVERIFY(w->previewList()->item(8)->text().startsWith(QStringLiteral("r1   <b>x</b> ")));
        const auto labels = w->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (QLabel *l : labels)
            QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("bodyLabel"))->text(), QStringLiteral("<i>Body</i>"));
    }
};

QTEST_MAIN(PrintWindowTest)
#include "tst_printwindow.moc"

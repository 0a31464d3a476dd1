// The chart window: opened from the print window's chart commands, it draws
// and prints the charts into a real PDF, leaves the combination-lines work
// table alone, runs once, stops on Enter and reports a printer that cannot
// begin.
#include "mainwindowfixture.h"
#include "combinations/core/ctuchart.h"
#include "combinations/core/lineexchange.h"
#include "files/language.h"
#include "model/cells.h"
#include "print/core/printwindowlogic.h"
#include "print/qt/chartwindow.h"
#include "print/qt/printwindow.h"
#include "support/pdftools.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"
#include "ui/common/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Builds a line with a single stop, in slot 0; fields not set here keep the defaults of
// EditorLine. A call such as ln(2, 1, 5, 1, 4, LineCoupler) gives keyboard 2, keys 1 to 5, first
// output 1 and stop 4.
EditorLine ln(int kbd, int fk, int lk, int fo, int stop, int kind = LineOrdinary)
{
    EditorLine l;
    l.keyboard = kbd;
    l.firstKey = fk;
    l.lastKey = lk;
    l.firstOutput = fo;
    l.stops[0] = stop;
    l.kind = kind;
    return l;
}

// Organ body 1: group 1 of 35 lines, group 2 without lines, group 3 of 60
// lines over 120 distinct outputs; organ body 2: one group of 2 lines.
void chartProject(Model &m)
{
    // The small project has to come first, because the lines below overwrite parts of it.
    smallProject(m);
    // Each text is set to its own key, so the tests can look for names such as PRNERR or PRCOMCTU
    // whatever the language. The printable-area test later loads a real language over them.
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = std::string(key);
    m.ncorg = 2;
    Grptab &g = m.grptab[0];
    g[grp::Count] = 3;
    // Groups are numbered from 1 through grprecBase, while grptab, ctutab and the names are
    // indexed from 0 by organ body. The Lines counts must agree with the lines stored below: 35 +
    // 0 + 60 = 95 for organ body 1.
    g[grprecBase(1) + grprec::Lines] = 35;
    g[grprecBase(2) + grprec::Lines] = 0;
    g[grprecBase(3) + grprec::Lines] = 60;
    m.grpname[0][0] = "g1   Grand";
    m.ctutab[0] = Ctutab{};
    int n = 1;
    // Keyboards alternate between 1 and 2, the first output cycles through 1, 13, 25 and 37, and
    // the stop rises with the row. For r = 5 this gives keyboard 2, keys 1 to 12, first output 13
    // and stop 6.
    for (int r = 0; r < 35; ++r)
        putLine(m.ctutab[0], n++, wordsFromLine(ln(1 + r % 2, 1, 12, 1 + (r % 4) * 12, r + 1)));
    // With two keys to a line the first output rises by 2, so no output repeats: r = 0 starts at 1
    // and r = 59 at 119, which ends at 120. r % 3 mixes the line kinds 0, 1 and 2.
    for (int r = 0; r < 60; ++r)
        putLine(m.ctutab[0], n++, wordsFromLine(ln(1, 1, 2, 2 * r + 1, 1, r % 3)));
    m.grptab[1][grp::Count] = 1;
    m.grptab[1][grprecBase(1) + grprec::Lines] = 2;
    putLine(m.ctutab[1], 1, wordsFromLine(ln(1, 1, 5, 1, 3)));
    putLine(m.ctutab[1], 2, wordsFromLine(ln(2, 1, 5, 1, 4, LineCoupler)));
}

// Compares whole words on one page, counted from 1, so looking for "35" does not match "135" or a
// "35" on another page.
bool hasWord(const std::vector<PdfWord> &words, int page, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.page == page && w.text == text)
            return true;
    return false;
}

} // namespace

// Charts are reached in two ways: printWindow drives the menu commands and panel buttons of the
// print window, while runCharts and a few tests build a ChartWindow directly. Both write into the
// temporary folder, and the PDF helpers read the result back, so the checks are made on the
// printed document and not on the drawing calls.
class ChartWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> m;
    std::unique_ptr<RecordingPlatform> p;
    std::unique_ptr<TempDir> dir;

    // Opens a print window that believes no system printer is present and already has a PDF file
    // name. That name serves the first chart run; a later run from the same window asks for a
    // file, which a test answers through saveReplies.
    std::unique_ptr<PrintWindow> printWindow(const QString &pdf)
    {
        auto w = std::make_unique<PrintWindow>(*m, *p);
        w->systemPrinterPresent = [] { return false; };
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        w->show();
        return w;
    }

    // Runs a chart window over its own printer for a selection of charts.
    struct Run {
        int failure = 0;
        int printed = 0;
    };
    // The group counts from 1, with 0 for all groups; the body counts from 0, with -1 for all
    // bodies. So (2, 0) is group 2 of organ body 1 and (0, -1) is the whole project. The printer
    // is declared before the window because the window uses it until it is destroyed.
    Run runCharts(int group, int body, const QString &pdf, const std::function<void(ChartWindow &, int)> &onYield = {})
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ChartWindow w(*m, *p, printer, {group, body}, [] { return true; });
        // The hook is set only when a test passes one, since calling an empty std::function
        // throws. The references it captures stay valid because exec() returns before they go out
        // of scope.
        if (onYield)
            w.onYield = [&w, &onYield](int chart) { onYield(w, chart); };
        // exec() blocks until the window closes, so the counters read afterwards are final.
        w.exec();
        return {w.failure(), w.chartsPrinted()};
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so changes to the
    // model, queued replies and files do not carry over.
    void init()
    {
        m = std::make_unique<Model>();
        p = std::make_unique<RecordingPlatform>();
        dir = std::make_unique<TempDir>();
        chartProject(*m);
    }
    // The model goes last, in the reverse order of init().
    void cleanup()
    {
        dir.reset();
        p.reset();
        m.reset();
    }

    void chartCommandsAreEnabledAndPrintEveryBodyToPdf()
    {
        const QString pdf = QString::fromStdString(dir->file("all.pdf"));
        // The work table holds something else: the charts must not touch it.
        m->ctuwork.fill(7);
        // The table, its counts and its total get values that no chart would produce together, so
        // a chart run that used this work area would show up in the comparisons at the end.
        m->ctucount.fill(3);
        m->ctutotal = 99;
        const Ctutab work = m->ctuwork;
        auto w = printWindow(pdf);
        QVERIFY(w->menuAction(int(PrintCommand::ChartsAllBodies))->isEnabled());
        QVERIFY(w->chartButton()->isEnabled());
        // One Yes answers the question asked before printing. An error report would be a second
        // message, which the count below rules out.
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ChartsAllBodies))->trigger();
        QCOMPARE(p->messages.size(), size_t(1)); // the question, no error report
        // 35 rows on two pages, 60 rows on two, 2 rows on one.
        QCOMPARE(pdfPages(pdf), 5);
        QVERIFY(pdfInfo(pdf, QStringLiteral("Title")).endsWith(QStringLiteral("-charts")));
        // Pages of the document follow the charts: 1 and 2 hold group 1, 3 and 4 hold group 3, and
        // 5 holds organ body 2. Marks such as 1/2 count within one chart, so page 5 carries 1/1.
        // Group 2 has no lines and takes no page.
        const std::vector<PdfWord> words = pdfWords(pdf);
        QVERIFY(hasWord(words, 1, QStringLiteral("Grand")));
        QVERIFY(hasWord(words, 1, QStringLiteral("1/2")));
        QVERIFY(hasWord(words, 2, QStringLiteral("2/2")));
        QVERIFY(hasWord(words, 2, QStringLiteral("35")));
        QVERIFY(hasWord(words, 4, QStringLiteral("60")));
        QVERIFY(hasWord(words, 5, QStringLiteral("1/1")));
        QVERIFY(hasWord(words, 5, QStringLiteral("(file")));
        QCOMPARE(m->ctuwork, work);
        QCOMPARE(m->ctucount[0], Cell(3));
        QCOMPARE(m->ctutotal, 99);
    }

    void oneGroupFromThePanelButton()
    {
        const QString pdf = QString::fromStdString(dir->file("one.pdf"));
        auto w = printWindow(pdf);
        p->replies = {MsgResult::Yes};
        // The menu command opens the chart panel and prints nothing yet; the run starts with the
        // button on the panel.
        w->menuAction(int(PrintCommand::ChartOneGroup))->trigger();
        QVERIFY(w->chartButton()->isVisible());
        w->chartButton()->click(); // body 1, group 1
        QCOMPARE(pdfPages(pdf), 2);
        const std::vector<PdfWord> words = pdfWords(pdf);
        // Row 31 opens the second page at the first page's first row.
        // (the row numbers stand left of the output numbers)
        const PdfWord *row1 = nullptr, *row31 = nullptr;
        // The text "1" can occur several times on page 1, so the leftmost one is taken as the row
        // number. The pointers refer into words, which must stay unchanged while they are used.
        for (const PdfWord &wd : words) {
            if (wd.page == 1 && wd.text == QStringLiteral("1") && (!row1 || wd.xMin < row1->xMin))
                row1 = &wd;
            if (wd.page == 2 && wd.text == QStringLiteral("31"))
                row31 = &wd;
        }
        QVERIFY(row1 && row31);
        // Equal left edges for "1" and "31" also require the row numbers to be left-aligned;
        // right-aligned numbers would start at different places.
        QCOMPARE(row31->xMin, row1->xMin);
        QCOMPARE(row31->yMin, row1->yMin);
    }

    void panelPickersAtZeroAskForGroupOne()
    {
        const QString pdf = QString::fromStdString(dir->file("picked.pdf"));
        auto w = printWindow(pdf);
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ChartOneGroup))->trigger();
        // The pickers are found by object name, so renaming them in the panel breaks this test at
        // the check below.
        auto *groupPicker = w->chartPanel()->findChild<QScrollBar *>(QStringLiteral("groupScroll"));
        auto *bodyPicker = w->chartPanel()->findChild<QScrollBar *>(QStringLiteral("bodyScroll"));
        QVERIFY(groupPicker && bodyPicker);

        // Organ body 2 puts the group picker at 0: the button charts its group 1.
        bodyPicker->setValue(2);
        QCOMPARE(groupPicker->value(), 0);
        w->chartButton()->click();
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("ORGAN-charts-body2-group1"));
        QCOMPARE(pdfPages(pdf), 1);

        // A body picker at 0 goes to organ body 1, and its group 1 is
        // charted, into a file of its own: the first chart stays.
        const QString second = QString::fromStdString(dir->file("second.pdf"));
        // The file name given to printWindow was used up by the first chart, so the second run
        // asks for one and gets this reply.
        p->saveReplies = {second.toStdString()};
        bodyPicker->setValue(0);
        w->chartButton()->click();
        QCOMPARE(bodyPicker->value(), 1);
        QCOMPARE(w->chartPanel()->findChild<QLineEdit *>(QStringLiteral("bodyBox"))->text(), QStringLiteral("1"));
        QCOMPARE(p->saveRequests.size(), size_t(1));
        QCOMPARE(pdfInfo(second, QStringLiteral("Title")), QStringLiteral("ORGAN-charts-body1-group1"));
        QCOMPARE(pdfPages(second), 2); // its 35 rows
        // Reading the first file again shows that the second run did not overwrite it.
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("ORGAN-charts-body2-group1"));
    }

    void printAndChartWindowsTakeTheirDesignSizeOrTheWholeScreen()
    {
        const QString pdf = QString::fromStdString(dir->file("unused.pdf"));
        float sw = 0, sh = 0;
        // Fills both values with the screen size in twips, which decides the height expected of
        // the print window.
        screenTwips(sw, sh);
        // Mode 3 gives the design size and mode 2, set further down, the maximized window. The
        // inner block destroys the first pair of windows before the mode changes.
        m->winmode = 3;
        {
            auto w = printWindow(pdf);
            // A screen taller than 9000 twips gives the print window 8800.
            const float height = sh > 9000 ? 8800 : 7240;
            QCOMPARE(w->size(), QSize(twipsToPixels(9585, w.get()), twipsToPixels(height, w.get())));
            QVERIFY(!(w->windowState() & Qt::WindowMaximized));
            // The chart window is built but not run here, as size and window state are already set
            // by the constructor. Its height stays at 7240 twips even where the print window grows
            // to 8800.
            ChartWindow c(*m, *p, w->printer(), kEveryChart, [] { return false; }, w.get());
            QCOMPARE(c.size(), QSize(twipsToPixels(9585, &c), twipsToPixels(7240, &c)));
            QVERIFY(!(c.windowState() & Qt::WindowMaximized));
        }
        m->winmode = 2;
        auto w = printWindow(pdf);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        ChartWindow c(*m, *p, w->printer(), kEveryChart, [] { return false; }, w.get());
        QVERIFY(c.windowState() & Qt::WindowMaximized);
    }

    // Without a printer each chart run proposes a file of its own: one
    // group's chart or one body's charts never propose the file of all.
    void eachChartRunProposesItsOwnFile()
    {
        // Built by hand and not through printWindow, because an output file name set beforehand
        // would keep the first run from asking for one.
        auto w = std::make_unique<PrintWindow>(*m, *p);
        w->systemPrinterPresent = [] { return false; };
        w->show();
        const std::string all = dir->file("all.pdf"), one = dir->file("one.pdf"), body = dir->file("body.pdf");
        p->replies = {MsgResult::Yes};
        p->saveReplies = {all};
        w->menuAction(int(PrintCommand::ChartsAllBodies))->trigger();
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ChartOneGroup))->trigger();
        // Moving to organ body 2 leaves the group picker at 0, which the button takes as group 1;
        // hence the proposed name with body2-group1.
        w->chartPanel()->findChild<QScrollBar *>(QStringLiteral("bodyScroll"))->setValue(2);
        p->saveReplies = {one};
        w->chartButton()->click();
        w->chartPanel()->findChild<QPushButton *>(QStringLiteral("chartClose"))->click();
        w->menuAction(int(PrintCommand::CustomPrint))->trigger();
        // Sets all the boxes, so that a part ticked by default cannot add pages or another file
        // request.
        for (int part = 0; part < kCustomParts; ++part)
            w->customBox(part)->setChecked(part == int(CustomPart::ChartsCurrentBody));
        p->saveReplies = {body};
        w->customPrintButton()->click();

        QCOMPARE(p->saveRequests.size(), size_t(3));
        QCOMPARE(p->saveRequests[0].initialName, std::string("ORGAN-charts.pdf"));
        QCOMPARE(p->saveRequests[1].initialName, std::string("ORGAN-charts-body2-group1.pdf"));
        // The custom print takes organ body 1 although the picker of the chart panel was moved to
        // 2: the panel's choice does not carry over.
        QCOMPARE(p->saveRequests[2].initialName, std::string("ORGAN-charts-body1.pdf"));
        QCOMPARE(pdfPages(QString::fromStdString(all)), 5);
        QCOMPARE(pdfPages(QString::fromStdString(one)), 1);
        // Organ body 1 alone: two pages for the 35 lines of group 1 and two for the 60 lines of
        // group 3.
        QCOMPARE(pdfPages(QString::fromStdString(body)), 4);
        QCOMPARE(pdfInfo(QString::fromStdString(one), QStringLiteral("Title")),
                 QStringLiteral("ORGAN-charts-body2-group1"));
    }

    // Declining the printing (no PDF file named) still draws the charts,
    // and the window stays open on the last one until the user closes it.
    void declinedPrintingLeavesTheChartsOnTheWindow()
    {
        const QString pdf = QString::fromStdString(dir->file("declined.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        int asked = 0;
        // The callback decides whether to print, and counting its calls shows that it is asked
        // once for the run and not once for each chart.
        ChartWindow w(*m, *p, printer, {0, 0}, [&asked] {
            ++asked;
            return false;
        });
        // show() and run() are used in place of exec(), which would block here: with nothing
        // printed the window stays open until a key closes it.
        w.show();
        w.run();
        QCOMPARE(asked, 1);
        QCOMPARE(w.chartsDrawn(), 2); // group 2 has no lines
        QCOMPARE(w.chartsPrinted(), 0);
        QVERIFY(w.isVisible());
        QVERIFY(!w.drawing().isNull());
        QVERIFY(!p->busy);
        QVERIFY(!QFile::exists(pdf));
        // During a run Enter stops the charts; after it, as here, Enter closes the window.
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.failure(), 0);
    }

    // Long group names and the selector column on narrower printable areas:
    // every word of the printed chart inside the area, the page numbers whole.
    void chartsStayInsideThePrintableArea_data()
    {
        // The language number selects the text file to load, the paper is a QPageSize id passed as
        // an int and cast back, and the margin is in points.
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("margin");
        QTest::addRow("English, A4, 18 pt, short name") << 1 << QByteArray("Pedal") << int(QPageSize::A4) << 18;
        QTest::addRow("Italian, A4") << 0 << QByteArray("Hauptwerk C-Lade") << int(QPageSize::A4) << 10;
        QTest::addRow("French, A4") << 2 << QByteArray("Schwellwerk Cis-Lade") << int(QPageSize::A4) << 10;
        QTest::addRow("German, A4, 18 pt") << 3 << QByteArray("Oberwerk-Brustwerk C-Lade") << int(QPageSize::A4) << 18;
        QTest::addRow("English, Letter") << 1 << QByteArray("Oberwerk-Brustwerk C-Lade") << int(QPageSize::Letter)
                                         << 10;
    }
    void chartsStayInsideThePrintableArea()
    {
        QFETCH(int, language);
        QFETCH(QByteArray, name);
        QFETCH(int, paper);
        QFETCH(int, margin);
        QFile file(QStringLiteral(MARLUNE_LANG_DIR "/CONSTF%1.VBE").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Real texts replace the keys set by chartProject, because the width of the translated
        // words is what can push a chart out of its area.
        QCOMPARE(loadlingBytes(*m, *p, file.readAll().toStdString()), 0);
        m->prffile = "ORGEL.PRF";
        m->grpname[0][0] = "g1   " + name.toStdString(); // up to the editor's 25 characters
        // Memory selectors in use, each line with one: the selector column.
        m->funztab[FxMemorySelectors][memsel::Selectors] = 4;
        for (int r = 0; r < 35; ++r) {
            EditorLine line = ln(1 + r % 2, 1, 12, 1 + (r % 4) * 12, r + 1);
            line.selector = 1 + r % 32;
            putLine(m->ctutab[0], r + 1, wordsFromLine(line));
        }
        const QString pdf = QString::fromStdString(dir->file("long.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        // The margins are set after the paper size, so they apply to the page that is printed. On
        // A4, 595 by 842 points, a margin of 18 leaves 559 by 806.
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        ChartWindow w(*m, *p, printer, {1, 0}, [] { return true; });
        w.exec();
        QCOMPARE(w.failure(), 0);
        QCOMPARE(pdfPages(pdf), 2);
        // The area is taken from the printer after the run and not computed from the margin, so it
        // is the one the printer really used.
        const QRectF printable = printer.pageLayout().paintRectPoints();
        const std::vector<PdfWord> words = pdfWords(pdf);
        // wordOutside returns an empty text when all is well and otherwise doubles as the failure
        // message.
        QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
        QVERIFY(hasWord(words, 1, QStringLiteral("1/2")));
        QVERIFY(hasWord(words, 2, QStringLiteral("2/2")));
        QVERIFY(hasWord(words, 1, QStringLiteral("1.8")));
    }

    void aGroupWithoutLinesPrintsNothing()
    {
        const QString pdf = QString::fromStdString(dir->file("none.pdf"));
        const Run r = runCharts(2, 0, pdf);
        QCOMPARE(r.failure, 0);
        // An empty group is no failure: the run ends normally, and since no document was begun
        // there is no blank PDF either.
        QCOMPARE(r.printed, 0);
        QVERIFY(!QFile::exists(pdf));
    }

    void aPrinterThatCannotBeginIsReported()
    {
        // The folder does not exist, so the printer cannot open its output file when the run
        // begins.
        auto w = printWindow(QString::fromStdString(dir->file("missing/folder/x.pdf")));
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ChartsAllBodies))->trigger();
        // The question comes first and the error report second, which is why the last message is
        // checked.
        QCOMPARE(p->messages.size(), size_t(2));
        QCOMPARE(p->messages.back().text, std::string("PRNERR 482  "));
        QVERIFY(!QFile::exists(QString::fromStdString(dir->file("missing/folder/x.pdf"))));
    }

    void runsOnceAndYieldsOncePerChart()
    {
        const QString pdf = QString::fromStdString(dir->file("once.pdf"));
        std::vector<int> yields;
        // A failing QCOMPARE in here returns from the lambda and not from the test, but the
        // failure is still recorded.
        const Run r = runCharts(0, -1, pdf, [&yields](ChartWindow &w, int chart) {
            yields.push_back(chart);
            QCOMPARE(w.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - PRCOMCTU  -  ORGAN.PRF"));
            // Activations and a second start during the run start nothing.
            QEvent activate(QEvent::WindowActivate);
            // sendEvent delivers at once, so the activation arrives in the middle of the run. A
            // second run started by it or by the call below would repeat numbers in yields.
            QCoreApplication::sendEvent(&w, &activate);
            w.run();
            // Other keys do nothing.
            QTest::keyClick(&w, Qt::Key_Escape);
            QTest::keyClick(&w, Qt::Key_A);
        });
        // The number passed on is the count of charts finished: 0 before the first and then 1 to
        // 3, so three charts yield four times.
        QCOMPARE(yields, (std::vector<int>{0, 1, 2, 3}));
        QCOMPARE(r.printed, 3);
        QCOMPARE(pdfPages(pdf), 5);
        QVERIFY(!p->busy);
    }

    void enterEndsTheRunWithTheChartsPrinted()
    {
        const QString pdf = QString::fromStdString(dir->file("enter.pdf"));
        // Enter is pressed once the first chart is finished. That chart keeps both its pages, and
        // the remaining ones are not begun.
        const Run r = runCharts(0, -1, pdf, [](ChartWindow &w, int chart) {
            if (chart == 1)
                QTest::keyClick(&w, Qt::Key_Return);
        });
        QCOMPARE(r.printed, 1);
        QCOMPARE(pdfPages(pdf), 2);

        const QString none = QString::fromStdString(dir->file("enter0.pdf"));
        // Here the key comes at the first yield, before anything is printed. It is Key_Enter on
        // the keypad, where the run above used Key_Return; both must stop the charts.
        const Run r0 = runCharts(0, -1, none, [](ChartWindow &w, int) { QTest::keyClick(&w, Qt::Key_Enter); });
        QCOMPARE(r0.printed, 0);
        QVERIFY(!QFile::exists(none)); // no empty document
    }
};

// Supplies main() with a QApplication. The moc file is included after it because the class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ChartWindowTest)
#include "tst_chartwindow.moc"

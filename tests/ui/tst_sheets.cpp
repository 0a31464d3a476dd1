// The connection and label sheets in the print window: the counts at load,
// the one-sheet panel's preview and print, real PDFs read back with
// poppler's tools, and the messages of the runs that cannot print.
#include "support/recordingsurface.h"
#include "files/language.h"
#include "model/cells.h"
#include "platform/qt/paintersurface.h"
#include "print/core/sheetdraw.h"
#include "print/core/sheetrun.h"
#include "print/qt/printwindow.h"
#include "print/qt/sheetdrivers.h"
#include "printwindowfixture.h"
#include "support/ioreportproject.h"
#include "support/listclicks.h"
#include "support/pdftools.h"
#include "support/recordingplatform.h"
#include "support/sheetfixture.h"
#include "support/tempdir.h"
#include "ui/common/twips.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

// Connection sheets: console inputs over two sheets (ripieni at 200), the
// console outputs, organ body 1's outputs, its proportional group: five.
void sheetProject(Model &m)
{
    consoleFixture(m);
    for (std::string_view key : kTextKeys)
        m.ling.lingtext[std::string(key)] = std::string(key);
    m.funztab[FxRipieni][fx::InFirst] = 200;
}

bool hasColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Where a text of a sheet's paper drawing stands: its operation, as the
// drawer gives it with the window's own measure.
DrawOp paperOp(const Model &m, SheetBook book, const SheetSection &section, int sheetpos, int sheetcount,
               int total, const std::string &containing)
{
    SheetLists lists;
    const TextMeasure measure = painterTextMeasure();
    if (book == SheetBook::Connection)
        buildconntext(m, modelTexts(m), measure, connPaperFont(), section.mode, section.body, lists);
    const SheetPair &pair = section.kind == InputSheet ? lists.in : section.kind == GroupSheet ? lists.gp : lists.out;
    RecordingSurface paper(11000, 15000, measure);
    paper.setFont(connPaperFont());
    double textw = 0;
    ConnSheet sheet{&pair, section.title, section.kind, sheetpos, sheetpos + 1, sheetcount, total, true};
    paintConnSheet(&paper, sheet, connPaperFont(), textw);
    for (const DrawOp &op : paper.ops())
        if (op.kind == DrawOp::Kind::Text && op.text.find(containing) != std::string::npos)
            return op;
    return {};
}

// The paper on a preview: the box of its white pixels, on the grey around it.
QRect whiteArea(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) == 255)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool inkAt(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The share of the ink of `a` that has ink of `b` within `reach` pixels
// (images of one size).
double inkMatched(const QImage &a, const QImage &b, int reach)
{
    long ink = 0, matched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inkAt(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near = u >= 0 && v >= 0 && u < b.width() && v < b.height() && inkAt(b, u, v);
                }
            matched += near;
        }
    return ink == 0 ? 0 : double(matched) / double(ink);
}

} // namespace

class SheetsTest : public QObject, PrintWindowFixture {
    Q_OBJECT

    QListWidget *sheetList(PrintWindow &w) { return w.sheetPanel()->findChild<QListWidget *>(QStringLiteral("sheetList")); }
    QPushButton *printButton(PrintWindow &w)
    {
        return w.sheetPanel()->findChild<QPushButton *>(QStringLiteral("sheetPrint"));
    }

private slots:
    void init()
    {
        freshFixture();
        sheetProject(*m);
    }
    void cleanup() { dropFixture(); }

    void loadCountsBothKindsWithoutPrinting()
    {
        auto w = makeWindow();
        QCOMPARE(w->state().connsheets, 5);
        QCOMPARE(w->state().labelsheets, 4);
        QVERIFY(w->canvas()->isBlank());
        QVERIFY(p->messages.empty());
        QVERIFY(p->saveRequests.empty());
        QVERIFY(w->printMenu()->menuAction()->isVisible());
        QVERIFY(w->menuAction(int(PrintCommand::ConnectionSheets))->isEnabled());
        QVERIFY(w->menuAction(int(PrintCommand::OneLabelSheet))->isEnabled());
    }

    void panelPreviewsSheetTwoThenPrintsItAlone()
    {
        auto w = makeWindow();
        w->menuAction(int(PrintCommand::OneConnectionSheet))->trigger();
        QVERIFY(w->sheetPanel()->isVisible());
        QListWidget *list = sheetList(*w);
        QCOMPARE(rowsOf(list), (QStringList{" 1", " 2", " 3", " 4", " 5"}));
        QVERIFY(!printButton(*w)->isEnabled());

        clickRow(list, 1);
        QCOMPARE(w->state().selsheet, 2);
        QVERIFY(!w->canvas()->isBlank());
        // The boxes come out black on the preview as on paper, not in navy.
        QVERIFY(hasColour(w->canvas()->image(), QColor(Qt::black)));
        QVERIFY(!hasColour(w->canvas()->image(), QColor(0, 0, 128)));
        QVERIFY(printButton(*w)->isEnabled());
        QVERIFY(p->saveRequests.empty());
        const QImage preview = w->canvas()->image().copy();

        const QString pdf = pdfTo(*w, "sheet2.pdf");
        QTest::mouseClick(printButton(*w), Qt::LeftButton);
        QVERIFY(p->messages.empty());
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(w->canvas()->image(), preview); // the window shows the sheet printed
        // The job is named after the project (none here) and the one sheet.
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Marlune-connections-2"));

        // The words stand where the drawing put them: points are twips / 20
        // from the printable area's corner.
        const std::vector<SheetSection> sections =
            sheetSections(SheetBook::Connection, *m, modelTexts(*m), w->state().prndate);
        const DrawOp ripieni = paperOp(*m, SheetBook::Connection, sections[0], 1, 2, 5, "RIPIEN");
        const DrawOp risers = paperOp(*m, SheetBook::Connection, sections[0], 1, 2, 5, "RISERS");
        const DrawOp number = paperOp(*m, SheetBook::Connection, sections[0], 1, 2, 5, " 239 ");
        QVERIFY(!ripieni.text.empty() && !risers.text.empty() && !number.text.empty());
        const QPointF origin = w->printer().pageLayout().paintRectPoints().topLeft();
        const TextMeasure measure = painterTextMeasure();
        auto expectWord = [&](const DrawOp &op, const QString &word) {
            const std::string before = op.text.substr(0, op.text.find(word.toStdString()));
            const double x = origin.x() + (op.x1 + measure(connPaperFont(), before)) / 20.0;
            const double y = origin.y() + op.y1 / 20.0;
            for (const PdfWord &pw : pdfWords(pdf))
                if (pw.text == word && std::abs(pw.xMin - x) < 2.0 && std::abs(pw.yMin - y) < 2.0)
                    return true;
            qWarning() << word << "expected at" << x << y;
            for (const PdfWord &pw : pdfWords(pdf))
                if (pw.text == word)
                    qWarning() << "  found at" << pw.xMin << pw.yMin;
            return false;
        };
        QVERIFY(expectWord(ripieni, QStringLiteral("RIPIEN")));
        QVERIFY(expectWord(risers, QStringLiteral("RISERS")));
        QVERIFY(expectWord(number, QStringLiteral("239")));
    }

    // A sheet is chosen by keys as by a click: the keys that move to a row
    // or pick it preview that sheet and offer to print it alone.
    void sheetChosenByKeysIsPreviewedAndPrinted_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("focusRow"); // where the list's focus stands first; -1: nowhere
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QString>("title");
        // The first key lands on the first sheet, as nothing is chosen yet.
        QTest::newRow("Down") << false << -1 << QList<int>{Qt::Key_Down} << 1
                              << QStringLiteral("Marlune-connections-1");
        QTest::newRow("Down, End, Up") << false << -1 << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Up} << 4
                                       << QStringLiteral("Marlune-connections-4");
        QTest::newRow("Return on row 3") << false << 2 << QList<int>{Qt::Key_Return} << 3
                                         << QStringLiteral("Marlune-connections-3");
        QTest::newRow("labels: Space on row 2") << true << 1 << QList<int>{Qt::Key_Space} << 2
                                                << QStringLiteral("Marlune-labels-2");
    }
    void sheetChosenByKeysIsPreviewedAndPrinted()
    {
        QFETCH(bool, labels);
        QFETCH(int, focusRow);
        QFETCH(QList<int>, keys);
        QFETCH(int, sheet);
        QFETCH(QString, title);
        auto w = makeWindow();
        w->menuAction(int(labels ? PrintCommand::OneLabelSheet : PrintCommand::OneConnectionSheet))->trigger();
        QListWidget *list = sheetList(*w);
        if (focusRow >= 0)
            list->setCurrentRow(focusRow, QItemSelectionModel::NoUpdate);
        QVERIFY(w->canvas()->isBlank());
        for (int key : keys)
            QTest::keyClick(list, static_cast<Qt::Key>(key));
        QCOMPARE(w->state().selsheet, sheet);
        QVERIFY(!w->canvas()->isBlank());
        QVERIFY(printButton(*w)->isEnabled());

        const QString pdf = pdfTo(*w, "keys.pdf");
        printButton(*w)->setFocus();
        QTest::keyClick(printButton(*w), Qt::Key_Space);
        QVERIFY(p->messages.empty());
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), title);
    }

    // A preview is its page: the printer's whole sheet of paper, the sheet
    // drawn on it as the printer prints it, and where the window is smaller
    // the keys scroll to the rest.
    void previewIsThePrintedPage_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("margin");
        QTest::newRow("connection sheet 2, A4") << false << 2 << int(QPageSize::A4) << 10.0;
        QTest::newRow("connection sheet 5, Letter, 36 pt margins") << false << 5 << int(QPageSize::Letter) << 36.0;
        QTest::newRow("label sheet 1, A4") << true << 1 << int(QPageSize::A4) << 10.0;
        QTest::newRow("label sheet 3, Letter, 36 pt margins") << true << 3 << int(QPageSize::Letter) << 36.0;
    }
    void previewIsThePrintedPage()
    {
        QFETCH(bool, labels);
        QFETCH(int, sheet);
        QFETCH(int, paper);
        QFETCH(double, margin);
        auto w = makeWindow();
        setPage(*w, static_cast<QPageSize::PageSizeId>(paper), margin);
        w->menuAction(int(labels ? PrintCommand::OneLabelSheet : PrintCommand::OneConnectionSheet))->trigger();
        clickRow(sheetList(*w), sheet - 1);
        const QImage shown = w->canvas()->image().convertToFormat(QImage::Format_Grayscale8);

        // The whole paper, at the window's size.
        const double dpi = twipsToPixels(14400, w->canvas()) / 10.0;
        const QSizeF points = w->printer().pageLayout().fullRectPoints().size();
        const QRect area = whiteArea(shown);
        QVERIFY2(std::abs(area.width() - points.width() / 72 * dpi) <= 2, qPrintable(QString::number(area.width())));
        QVERIFY2(std::abs(area.height() - points.height() / 72 * dpi) <= 2,
                 qPrintable(QString::number(area.height())));

        // Its ink is where the printed page has it.
        const QString pdf = pdfTo(*w, "page.pdf");
        QTest::mouseClick(printButton(*w), Qt::LeftButton);
        QCOMPARE(pdfPages(pdf), 1);
        const QImage printed = pdfPageImage(pdf, 1, dpi).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!printed.isNull());
        const QImage preview = shown.copy(area).scaled(printed.size());
        QVERIFY2(inkMatched(printed, preview, 2) > 0.9, qPrintable(QString::number(inkMatched(printed, preview, 2))));
        QVERIFY2(inkMatched(preview, printed, 2) > 0.9, qPrintable(QString::number(inkMatched(preview, printed, 2))));

        // The page is taller than the window: Page Down reaches its foot.
        QScrollBar *bar = w->pageView()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        w->pageView()->setFocus();
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
            QTest::keyClick(w->pageView(), Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void everySheetIsOnePage()
    {
        auto w = makeWindow();
        const QString conn = pdfTo(*w, "connections.pdf");
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ConnectionSheets))->trigger();
        QCOMPARE(pdfPages(conn), w->state().connsheets);
        QCOMPARE(pdfInfo(conn, QStringLiteral("Title")), QStringLiteral("Marlune-connections"));
        QVERIFY(w->canvas()->isBlank());
        QVERIFY(w->printMenu()->menuAction()->isVisible());

        const QString labels = pdfTo(*w, "labels.pdf");
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::LabelSheets))->trigger();
        QCOMPARE(pdfPages(labels), w->state().labelsheets);
        QCOMPARE(pdfInfo(labels, QStringLiteral("Title")), QStringLiteral("Marlune-labels"));
        // The console inputs fill both labels of their sheet.
        int titles = 0;
        for (const PdfWord &word : pdfWords(labels))
            titles += word.text == QStringLiteral("INPP");
        QCOMPARE(titles, 2);
    }

    // On a smaller printable area (Letter with wide margins) the sheets are
    // drawn smaller, every word inside the area.
    void sheetsStayInsideThePrintableArea()
    {
        auto w = makeWindow();
        const QRectF printable = setPage(*w, QPageSize::Letter, 36);
        for (PrintCommand command : {PrintCommand::ConnectionSheets, PrintCommand::LabelSheets}) {
            const QString pdf = pdfTo(*w, command == PrintCommand::LabelSheets ? "labels.pdf" : "connections.pdf");
            p->replies = {MsgResult::Yes};
            w->menuAction(int(command))->trigger();
            QVERIFY2(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")),
                     qPrintable(pdfInfo(pdf, QStringLiteral("Page size"))));
            const std::vector<PdfWord> words = pdfWords(pdf);
            QVERIFY(!words.empty());
            QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
        }
    }

    // The long label headings and titles of the shipped languages (Italian
    // "Pistoncini comb. agg.", Spanish "1 - Grupos proporcionales, cuerpo de
    // organo 1") stay inside the default A4 page's printable area.
    void labelSheetsStayInsideThePrintableAreaInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int digit : {0, 2, 4})
            QTest::addRow("CONSTF%d", digit) << digit;
    }
    void labelSheetsStayInsideThePrintableAreaInEveryLanguage()
    {
        QFETCH(int, language);
        ioReportProject(*m);
        QFile file(QStringLiteral(MARLUNE_LANG_DIR "/CONSTF%1.VBE").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(loadlingBytes(*m, *p, file.readAll().toStdString()), 0);
        auto w = makeWindow();
        const QString pdf = pdfTo(*w, "labels.pdf");
        const QRectF printable = w->printer().pageLayout().paintRectPoints();
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::LabelSheets))->trigger();
        QCOMPARE(pdfPages(pdf), w->state().labelsheets);
        const std::vector<PdfWord> words = pdfWords(pdf);
        QVERIFY(!words.empty());
        QVERIFY2(wordOutside(words, printable).isEmpty(), qPrintable(wordOutside(words, printable)));
    }

    void emptySectionHasNothingToPrint()
    {
        m->regtab[reg::ConsOutputs] = 0;
        m->funztab[FxRipieni][fx::Lamps] = 0;
        auto w = makeWindow();
        QCOMPARE(w->state().connsheets, 5);
        w->menuAction(int(PrintCommand::OneConnectionSheet))->trigger();
        clickRow(sheetList(*w), 0);
        const QImage first = w->canvas()->image().copy();
        clickRow(sheetList(*w), 2); // the console outputs: none
        QCOMPARE(w->canvas()->image(), first);
        pdfTo(*w, "empty.pdf");
        QTest::mouseClick(printButton(*w), Qt::LeftButton);
        QCOMPARE(p->messages.size(), size_t(1));
        QCOMPARE(p->messages[0].text, std::string("PRNSHEMP"));
        QCOMPARE(p->messages[0].title, std::string("Marlune"));
        QVERIFY(std::filesystem::is_empty(dir->path()));
    }

    void unassignedAddressesWarnOncePerRunAndTheWindowLoads()
    {
        m->funztab[FxRadio][fx::Count] = 1; // input and lamp never assigned
        auto w = makeWindow();
        QVERIFY(p->messages.empty()); // the counts at load stay quiet
        QCOMPARE(w->state().connsheets, 5);
        QCOMPARE(w->state().labelsheets, 4);
        auto warnings = [this] {
            return std::count_if(p->messages.begin(), p->messages.end(),
                                 [](const auto &msg) { return msg.text == "PRNSHRNG"; });
        };

        // A connection run, then a label run in the same window: each warns
        // once, however many of its sheets lack the entries.
        const QString conn = pdfTo(*w, "connections.pdf");
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::ConnectionSheets))->trigger();
        QCOMPARE(warnings(), 1);
        QCOMPARE(p->messages.back().icon, MsgIcon::Warning);
        QCOMPARE(pdfPages(conn), 5);
        const QString labels = pdfTo(*w, "labels.pdf");
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::LabelSheets))->trigger();
        QCOMPARE(warnings(), 2);
        QCOMPARE(pdfPages(labels), 4);

        // Each preview is a run of its own.
        w->menuAction(int(PrintCommand::OneLabelSheet))->trigger();
        clickRow(sheetList(*w), 0);
        QCOMPARE(warnings(), 3);
        QVERIFY(!w->canvas()->isBlank());
        clickRow(sheetList(*w), 1);
        QCOMPARE(warnings(), 4);
        QCOMPARE(p->messages.size(), size_t(6)); // the two questions besides
    }

    void failingPrintAbortsAndShowsTheMenusAgain()
    {
        auto w = makeWindow();
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(QString::fromStdString(dir->file("missing/folder/x.pdf")));
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::LabelSheets))->trigger();
        QCOMPARE(p->messages.size(), size_t(2));
        QCOMPARE(p->messages[1].text, std::string("PRNERR 482  "));
        QVERIFY(w->printMenu()->menuAction()->isVisible());
        QVERIFY(!p->busy);
        QVERIFY(std::filesystem::is_empty(dir->path()));

        // The next run prints.
        const QString pdf = pdfTo(*w, "ok.pdf");
        p->replies = {MsgResult::Yes};
        w->menuAction(int(PrintCommand::LabelSheets))->trigger();
        QCOMPARE(pdfPages(pdf), 4);
    }
};

QTEST_MAIN(SheetsTest)
#include "tst_sheets.moc"

/*
 * Runs print jobs on a QPrinter and prints text reports through them. printPreview opens a
 * PrinterJob, measures the preferred font on its device, derives margin, font size and page layout
 * from that, and passes the lines to printLines, which asks the job for new pages. The job must
 * begin before anything is measured, and finish() must come last, because a job destroyed without
 * it is aborted. Printer failures leave as PrintFailure.
 */
#include "print/qt/lineprinter.h"

#include "platform/qt/qtplatform.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>

namespace marlune {

QString reportFontFamily()
{
    // Qt silently substitutes a family that is not installed, so the names are checked against the
    // installed ones first.
    const QStringList families = QFontDatabase::families();
    for (const char *name : {"Courier New", "Liberation Mono"})
        if (families.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
            return QString::fromLatin1(name);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont reportFont(double pointSize, bool bold)
{
    QFont f(reportFontFamily());
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

PrinterJob::PrinterJob(QPrinter &printer) : printer_(printer)
{
    // A throw here leaves no constructed job, so the destructor does not run and nothing is
    // aborted or removed.
    if (!painter_.begin(&printer_))
        throw PrintFailure(kPrinterErrorNumber, "the printer cannot begin");
}

PrinterJob::~PrinterJob()
{
    if (finished_)
        return;
    // The abort precedes end(), which on a running job would complete the document.
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    // What a failed job wrote into its file is no document.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

PageGeometry PrinterJob::page() const { return pageGeometry(printer_); }

double PrinterJob::pixelsPerPoint() const { return printer_.resolution() / 72.0; }

PageGeometry pageGeometry(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRectPoints();
    const QRectF printable = layout.paintRectPoints();
    PageGeometry g;
    g.paperWidth = paper.width();
    g.paperHeight = paper.height();
    // Margins are distances from the paper's edges: on paper 595 wide, a printable area from 28 to
    // 567 gives 28 on both sides.
    g.left = printable.left() - paper.left();
    g.top = printable.top() - paper.top();
    g.right = paper.right() - printable.right();
    g.bottom = paper.bottom() - printable.bottom();
    return g;
}

void PrinterJob::newPage()
{
    if (!printer_.newPage())
        throw PrintFailure(kPrinterErrorNumber, "the printer refused a new page");
}

void PrinterJob::finish()
{
    // Set before end() so that the throw below does not make the destructor abort an ended job;
    // the file is therefore removed here.
    finished_ = true;
    const bool ended = painter_.end();
    if (!ended || printer_.printerState() == QPrinter::Error) {
        if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
            QFile::remove(printer_.outputFileName());
        throw PrintFailure(kPrinterErrorNumber, "the printer could not finish the document");
    }
}

void printLines(PrinterJob &job, const std::vector<PrintedLine> &lines, const ReportPageLayout &layout)
{
    QPainter &p = job.painter();
    const QFontMetricsF fm(p.font(), p.device());
    const double step = layout.lineStep * job.pixelsPerPoint();
    int onPage = 0;
    for (const PrintedLine &line : lines) {
        // The test for a used page keeps a first line that asks for a new page from leaving a
        // blank one before it.
        if (onPage > 0 && (line.newPage || onPage == layout.linesPerPage)) {
            job.newPage();
            onPage = 0;
        }
        // drawText places the baseline, so the ascent is added to keep the first line inside the
        // printable area.
        p.drawText(QPointF(0, onPage * step + fm.ascent()), qs(line.text));
        ++onPage;
    }
}

void printPreview(QPrinter &printer, const std::vector<std::string> &preview, PreviewPrint kind)
{
    PrinterJob job(printer);
    QPainter &p = job.painter();
    const bool io = kind == PreviewPrint::IoReport;
    // The margin follows from the size the printer gives the preferred font;
    // the font is then fitted to the longest line with that margin, so a
    // report shrunk for a narrow page keeps its margin.
    const QFont preferred = reportFont(kPrintPointSize, true);
    p.setFont(preferred);
    const QFontMetricsF fm(preferred, p.device());
    const double pixelsPerSize = job.pixelsPerPoint() * kPrintPointSize;
    // Both measures are per point of font size, so they scale to other sizes: at 600 dpi the
    // divisor is 600 / 72 * 9.75 = 81.25, and an M 48.75 pixels wide gives 0.6.
    const FixedPitchShape shape{fm.horizontalAdvance(QLatin1Char('M')) / pixelsPerSize,
                                fm.lineSpacing() / pixelsPerSize};
    const std::string margin = io ? reportMargin(p.fontInfo().pointSizeF()) : kTablePMargin;
    const std::vector<PrintedLine> lines = printedLines(preview, margin, io);
    std::size_t longest = 0;
    for (const PrintedLine &line : lines)
        longest = std::max(longest, line.text.size());
    const ReportPageLayout layout = layoutReportPage(job.page(), shape, kPrintPointSize, longest);
    // Must be set before printLines, which takes its ascent from the painter's current font.
    p.setFont(reportFont(layout.pointSize, true));
    printLines(job, lines, layout);
    job.finish();
}

} // namespace marlune

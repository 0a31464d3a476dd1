#include "print/qt/lineprinter.h"

#include "platform/qt/qtplatform.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>

namespace marlune {

QString reportFontFamily()
{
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
    if (!painter_.begin(&printer_))
        throw PrintFailure(kPrinterErrorNumber, "the printer cannot begin");
}

PrinterJob::~PrinterJob()
{
    if (finished_)
        return;
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    // What a failed job wrote into its file is no document.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

int PrinterJob::pageHeight() const { return printer_.height(); }

void PrinterJob::newPage()
{
    if (!printer_.newPage())
        throw PrintFailure(kPrinterErrorNumber, "the printer refused a new page");
}

void PrinterJob::finish()
{
    finished_ = true;
    const bool ended = painter_.end();
    if (!ended || printer_.printerState() == QPrinter::Error) {
        if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
            QFile::remove(printer_.outputFileName());
        throw PrintFailure(kPrinterErrorNumber, "the printer could not finish the document");
    }
}

void printLines(PrinterJob &job, const std::vector<PrintedLine> &lines)
{
    QPainter &p = job.painter();
    const QFontMetricsF fm(p.font(), p.device());
    const double step = fm.lineSpacing();
    const double height = job.pageHeight();
    double y = 0;
    bool pageHasLines = false;
    for (const PrintedLine &line : lines) {
        if (pageHasLines && (line.newPage || y + step > height)) {
            job.newPage();
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), qs(line.text));
        y += step;
        pageHasLines = true;
    }
}

void printPreview(QPrinter &printer, const std::vector<std::string> &preview, PreviewPrint kind)
{
    PrinterJob job(printer);
    job.painter().setFont(reportFont(kPrintPointSize, true));
    const bool io = kind == PreviewPrint::IoReport;
    const std::string margin = io ? reportMargin(job.painter().fontInfo().pointSizeF()) : kTablePMargin;
    printLines(job, printedLines(preview, margin, io));
    job.finish();
}

} // namespace marlune

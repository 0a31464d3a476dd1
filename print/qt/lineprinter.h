#pragma once
// Printing on the system printer or into a PDF file, one scoped job at a
// time, and the line printer of the text reports.
//
// Every job runs inside a PrinterJob: it begins the document when it is
// made and, unless finish() was reached, aborts the job when it goes out of
// scope (an exception on the way) so that no document is ever left open and
// no half-written PDF stays behind. The sheet and chart printers draw
// through job.painter() the same way and call newPage() between pages.

#include "print/core/pagelayout.h"
#include "print/core/reportdriver.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <string>
#include <vector>

class QPrinter;

namespace marlune {

// The family of the reports' fixed-pitch font: "Courier New" when it is
// installed, else its metric-compatible substitute "Liberation Mono", else
// the system's fixed font.
QString reportFontFamily();
// The reports' font at a size in points.
QFont reportFont(double pointSize, bool bold);

class PrinterJob {
public:
    // Begins the document; throws PrintFailure(kPrinterErrorNumber) when the
    // printer or the file cannot start.
    explicit PrinterJob(QPrinter &printer);
    ~PrinterJob();
    PrinterJob(const PrinterJob &) = delete;
    PrinterJob &operator=(const PrinterJob &) = delete;

    QPainter &painter() { return painter_; }
    // The page the printer gives: its paper and printable area in points.
    PageGeometry page() const;
    // Device pixels per point.
    double pixelsPerPoint() const;
    // Ends the page; throws when the printer refuses a new one.
    void newPage();
    // Ends the document and releases it to the printer; throws when the
    // printer reports that it could not.
    void finish();

private:
    QPrinter &printer_;
    QPainter painter_;
    bool finished_ = false;
};

// How the lines of a preview are printed.
enum class PreviewPrint {
    IoReport, // markers break pages; six-blank margin when the preferred size is realised as 9.x
    TableP,   // no forced breaks; a two-blank margin
};
inline constexpr double kPrintPointSize = 9.75;

// The page a printer gives, in points: its paper and, inside the margins,
// the printable area where the painter's origin stands.
PageGeometry pageGeometry(const QPrinter &printer);

// Prints a report's preview (final line included, it is left out) in one
// job: bold report font at 9.75 points, or smaller when the longest line
// would not fit the printable width; one printer line per line, a new page
// at a marker or where the page is full.
void printPreview(QPrinter &printer, const std::vector<std::string> &preview, PreviewPrint kind);

// Prints lines on a running job at the painter's font from the top of the
// printable area, `layout.lineStep` points apart, starting a new page before
// a line that asks for one or when the page holds `layout.linesPerPage`.
void printLines(PrinterJob &job, const std::vector<PrintedLine> &lines, const ReportPageLayout &layout);

} // namespace marlune

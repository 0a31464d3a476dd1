#pragma once
// The seams through which the reports, sheets and charts of the other parts
// of the program plug into the print window.
//
//   - ReportBuilders (reportdriver.h): the extended and the compact
//     input/output report builders. The driver calls one per header and
//     section; an empty builder keeps its menu commands and its custom-print
//     box disabled.
//   - SheetDriver: the connection-sheet and the label-sheet drivers. The
//     argument is 0 to print every sheet, n (1..999) to print sheet n, 1000
//     to count the sheets into state().connsheets / state().labelsheets
//     without printing, 1000 + n to preview sheet n on the window's canvas.
//     A driver sets state().noprint (1 while it counts or previews, 0 while it
//     prints) and state().errtag while it draws on the printer, hides the
//     menus while it runs (setMenusVisible) and prints through a PrinterJob
//     on window.printer() after window.ensurePrinterReady(document). It throws
//     PrintFailure on a failure: the window reports it with the tag.
//   - ChartWindowOpener: shows the chart window modally; its job stands in
//     model.xchgblk[xchg::ChartGroup] (0 = every group) and
//     model.xchgblk[xchg::ChartBody] (-1 = every organ body).
//
// An empty driver or opener keeps its commands and panel buttons disabled;
// the panels still show their controls. Each part registers itself in
// programPrintServices() (printservices.cpp), one line each.

#include "print/core/printwindowlogic.h"
#include "print/core/reportdriver.h"

#include <functional>

namespace marlune {

class PrintWindow;

using SheetDriver = std::function<void(PrintWindow &window, int argument)>;
using ChartWindowOpener = std::function<void(PrintWindow &window)>;

struct PrintServices {
    ReportBuilders reports;
    SheetDriver prnconnsheets;
    SheetDriver prnlabelsheets;
    ChartWindowOpener chartWindow;

    PrintParts parts() const
    {
        PrintParts p;
        p.extendedReport = static_cast<bool>(reports.buildextio);
        p.compactReport = static_cast<bool>(reports.buildcompactio);
        p.chartWindow = static_cast<bool>(chartWindow);
        p.connectionSheets = static_cast<bool>(prnconnsheets);
        p.labelSheets = static_cast<bool>(prnlabelsheets);
        return p;
    }
};

// The parts of the program that are built, for the print window that the
// main window opens.
PrintServices programPrintServices();

} // namespace marlune

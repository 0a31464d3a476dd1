#include "print/reports/qt/printservices.h"

#include "print/reports/core/compactioreport.h"
#include "print/reports/core/extioreport.h"
#include "print/sheets/qt/chartwindow.h"
#include "print/sheets/qt/sheetdrivers.h"

namespace marlune {

PrintServices programPrintServices()
{
    PrintServices s;
    // Each report, sheet and chart part adds its line here.
    s.reports.buildextio = buildextio;
    s.reports.buildcompactio = buildcompactio;
    s.chartWindow = showChartWindow;
    s.prnconnsheets = prnconnsheets;
    s.prnlabelsheets = prnlabelsheets;
    return s;
}

} // namespace marlune

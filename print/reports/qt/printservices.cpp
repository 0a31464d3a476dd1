#include "print/reports/qt/printservices.h"

#include "print/reports/core/compactioreport.h"
#include "print/reports/core/extioreport.h"
#include "print/sheets/qt/chartwindow.h"

namespace marlune {

PrintServices programPrintServices()
{
    PrintServices s;
    // Each report, sheet and chart part adds its line here when it is built:
    //   s.prnconnsheets = prnconnsheets;
    //   s.prnlabelsheets = prnlabelsheets;
    s.reports.buildextio = buildextio;
    s.reports.buildcompactio = buildcompactio;
    s.chartWindow = showChartWindow;
    return s;
}

} // namespace marlune

#include "print/qt/printservices.h"

#include "print/core/compactioreport.h"
#include "print/core/extioreport.h"
#include "print/qt/chartwindow.h"
#include "print/qt/sheetdrivers.h"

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

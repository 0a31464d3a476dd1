#include "print/reports/qt/printservices.h"

#include "print/reports/core/compactioreport.h"
#include "print/reports/core/extioreport.h"

namespace marlune {

PrintServices programPrintServices()
{
    PrintServices s;
    // Each report, sheet and chart part adds its line here when it is built:
    //   s.prnconnsheets = prnconnsheets;
    //   s.prnlabelsheets = prnlabelsheets;
    //   s.chartWindow = showChartWindow;
    s.reports.buildextio = buildextio;
    s.reports.buildcompactio = buildcompactio;
    return s;
}

} // namespace marlune

#include "print/reports/qt/printservices.h"

namespace marlune {

PrintServices programPrintServices()
{
    PrintServices s;
    // Each report, sheet and chart part adds its line here when it is built:
    //   s.reports.buildextio = buildextio;
    //   s.reports.buildcompactio = buildcompactio;
    //   s.prnconnsheets = prnconnsheets;
    //   s.prnlabelsheets = prnlabelsheets;
    //   s.chartWindow = showChartWindow;
    return s;
}

} // namespace marlune

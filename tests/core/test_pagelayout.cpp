// How the printouts fill the printer's page: the reports' font and lines per
// page, the drawings' scale, on A4, on Letter and on pages with margins.
#include "print/core/pagelayout.h"

#include <gtest/gtest.h>

using namespace marlune;

namespace {

constexpr double kA4W = 595.28, kA4H = 841.89, kLetterW = 612, kLetterH = 792;

PageGeometry page(double w, double h, double margin)
{
    return PageGeometry{w, h, margin, margin, margin, margin};
}

// Courier New: 0.6 of the size a character, 1.133 of it a line.
const FixedPitchShape kCourier{0.6, 1.1328};

struct ReportCase {
    const char *name;
    PageGeometry page;
    std::size_t longestLine;
    double size;
    int linesPerPage;
};

const ReportCase kReports[] = {
    // 78 characters and the six-blank margin fit A4 and Letter at 9.75.
    {"A4", page(kA4W, kA4H, 0), 84, 9.75, 76},
    {"Letter", page(kLetterW, kLetterH, 0), 84, 9.75, 71},
    {"A4 with 12 pt margins", page(kA4W, kA4H, 12), 84, 9.75, 74},
    // Table P with a long legend: 100 characters are 585 pt at 9.75, more
    // than the printable width of every page here.
    {"wide on A4", page(kA4W, kA4H, 0), 100, 9.75, 76},
    {"wide on A4 with 12 pt margins", page(kA4W, kA4H, 12), 100, 9.25, 78},
    {"wide on Letter with 20 pt margins", page(kLetterW, kLetterH, 20), 100, 9.25, 71},
    {"wide on A4 with 36 pt margins", page(kA4W, kA4H, 36), 100, 8.5, 79},
};

} // namespace

TEST(PageLayout, ReportLinesStayInsideThePrintableArea)
{
    for (const ReportCase &c : kReports) {
        SCOPED_TRACE(c.name);
        const ReportPageLayout l = layoutReportPage(c.page, kCourier, 9.75, c.longestLine);
        EXPECT_DOUBLE_EQ(l.pointSize, c.size);
        EXPECT_EQ(l.linesPerPage, c.linesPerPage);
        EXPECT_DOUBLE_EQ(l.lineStep, kCourier.lineSpacing * l.pointSize);
        EXPECT_LE(static_cast<double>(c.longestLine) * kCourier.advance * l.pointSize, c.page.printableWidth());
        EXPECT_LE(l.linesPerPage * l.lineStep, c.page.printableHeight());
        // Not smaller than it has to be: a quarter point more, with the
        // reserve for the font system's rounding, would not fit.
        if (l.pointSize < 9.75) {
            EXPECT_GT(static_cast<double>(c.longestLine) * kCourier.advance * (l.pointSize + 0.35),
                      c.page.printableWidth());
        }
    }
}

TEST(PageLayout, ADegeneratePageStillTakesALine)
{
    const ReportPageLayout none = layoutReportPage(page(100, 5, 10), kCourier, 9.75, 84);
    EXPECT_EQ(none.linesPerPage, 1);
    EXPECT_GE(none.pointSize, 1.0);
    // No lines at all keep the preferred size.
    EXPECT_DOUBLE_EQ(layoutReportPage(page(kA4W, kA4H, 0), kCourier, 9.75, 0).pointSize, 9.75);
}

TEST(PageLayout, DrawingsAreScaledDownOnlyWhereTheyWouldNotFit)
{
    struct Case {
        const char *name;
        PageGeometry page;
        double scale;
    } cases[] = {
        {"A4", page(kA4W, kA4H, 0), 1.0},
        {"Letter", page(kLetterW, kLetterH, 0), 1.0},
        {"A4 with 12 pt margins", page(kA4W, kA4H, 12), 1.0},
        // Letter with 18 pt margins is 15120 twips high.
        {"Letter with 18 pt margins", page(kLetterW, kLetterH, 18), 15120 / kDrawingHeightTwips},
        // A4 with 36 pt margins is 10465.6 twips wide.
        {"A4 with 36 pt margins", page(kA4W, kA4H, 36), (kA4W - 72) * 20 / kDrawingWidthTwips},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double s = drawingScale(c.page, kDrawingWidthTwips, kDrawingHeightTwips);
        EXPECT_NEAR(s, c.scale, 1e-9);
        EXPECT_LE(kDrawingWidthTwips * s, c.page.printableWidth() * 20 + 1e-6);
        EXPECT_LE(kDrawingHeightTwips * s, c.page.printableHeight() * 20 + 1e-6);
    }
}

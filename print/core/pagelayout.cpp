/*
 * Fits text to a page by reducing the font size and drawings by reducing a scale factor. Margins
 * that exceed the paper count as a printable extent of zero in both.
 */
#include "print/core/pagelayout.h"

#include <algorithm>
#include <cmath>

namespace marlune {

namespace {

constexpr double kSizeStep = 0.25;    // points
constexpr double kRoundingReserve = 0.1; // points of font size
constexpr double kSmallestSize = 1.0;  // points
constexpr double kTwipsPerPoint = 20;

} // namespace

ReportPageLayout layoutReportPage(const PageGeometry &page, const FixedPitchShape &shape, double preferredSize,
                                  std::size_t longestLine)
{
    ReportPageLayout layout;
    layout.pointSize = preferredSize;
    const double width = std::max(0.0, page.printableWidth());
    if (longestLine > 0 && shape.advance > 0) {
        const double fitting = width / (static_cast<double>(longestLine) * shape.advance);
        if (fitting < preferredSize) {
            // Rounds down so the reserve is never used up: 100 characters of advance 0.6 on 500
            // points fit at 8.33, less 0.1 is 8.23, giving 8.0.
            const double reduced = std::floor((fitting - kRoundingReserve) / kSizeStep) * kSizeStep;
            // A zero width makes the reduced size negative; the minimum keeps it positive.
            layout.pointSize = std::max(kSmallestSize, reduced);
        }
    }
    // Must follow the size reduction, since a smaller font puts more lines on the page.
    layout.lineStep = shape.lineSpacing * layout.pointSize;
    const double height = std::max(0.0, page.printableHeight());
    // A page too short for one line still takes one: a report never stops.
    layout.linesPerPage = layout.lineStep > 0 ? std::max(1, static_cast<int>(std::floor(height / layout.lineStep))) : 1;
    return layout;
}

double drawingScale(const PageGeometry &page, double drawingWidthTwips, double drawingHeightTwips)
{
    double scale = 1.0;
    const double width = std::max(0.0, page.printableWidth()) * kTwipsPerPoint;
    const double height = std::max(0.0, page.printableHeight()) * kTwipsPerPoint;
    // The tighter side decides: width ratio 0.9 and height ratio 0.8 give 0.8.
    if (drawingWidthTwips > width)
        scale = std::min(scale, width / drawingWidthTwips);
    if (drawingHeightTwips > height)
        scale = std::min(scale, height / drawingHeightTwips);
    return scale;
}

} // namespace marlune

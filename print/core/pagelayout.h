#pragma once
// How the printouts fill the page the printer gives: the paper and the part
// of it the printer can reach (its printable area). Every printed line has
// to stay inside that area whatever the paper (A4, Letter, ...) and however
// wide the printer's margins are; the decisions are made here, from the
// page's geometry alone, and the printing code only carries them out.

#include <cstddef>

namespace marlune {

// A page in points (1/72 inch): the paper and the margins the printer
// cannot print on.
struct PageGeometry {
    double paperWidth = 0, paperHeight = 0;
    double left = 0, top = 0, right = 0, bottom = 0;

    double printableWidth() const { return paperWidth - left - right; }
    double printableHeight() const { return paperHeight - top - bottom; }
};

// The shape of a fixed-pitch font for one point of size: the advance of a
// character and the distance from one line to the next, in points.
struct FixedPitchShape {
    double advance = 0.6;
    double lineSpacing = 1.2;
};

// How a text report fills the page: the font size (the preferred one, or a
// smaller one when the longest line would not fit the width), the distance
// from line to line and how many lines a page takes.
struct ReportPageLayout {
    double pointSize = 0;
    double lineStep = 0;
    int linesPerPage = 1;
};

// Sizes are reduced in quarter points, and a little is kept in reserve,
// because the font system rounds a size to the printer's own pixels.
ReportPageLayout layoutReportPage(const PageGeometry &page, const FixedPitchShape &shape, double preferredSize,
                                  std::size_t longestLine);

// The scale of a drawing laid out in twips for a width and a height (the
// sheets, and each chart at the extent it really reaches): 1 when it fits
// the printable area, otherwise the largest scale at which it does.
double drawingScale(const PageGeometry &page, double drawingWidthTwips, double drawingHeightTwips);

// What the connection and label sheets are laid out for on paper, in twips
// from the printable area's corner: every drawing of them ends inside it.
inline constexpr double kDrawingWidthTwips = 11000;
inline constexpr double kDrawingHeightTwips = 15300;

} // namespace marlune

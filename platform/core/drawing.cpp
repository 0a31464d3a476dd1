/*
 * Shrinks a text until it fits its room, and measures how far a drawing reaches without drawing
 * it. Each drawing call of the measuring surface ends in reach(), which only moves the two maxima
 * outwards. Both parts depend on the surface's current font, so a caller sets the font before the
 * text.
 */
#include "platform/core/drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace marlune {

namespace {

constexpr double kFitStep = 0.25;     // points
constexpr double kSmallestFitSize = 1; // points

} // namespace

void drawTextWithin(DrawingSurface &s, double room, double y, std::string_view text,
                    const std::function<double(double width)> &leftFor)
{
    double width = s.textWidth(text);
    if (width <= room) {
        s.drawText(leftFor(width), y, text);
        return;
    }
    // A text's width grows about in proportion to its size: start at the
    // size that proportion gives, in quarter points, then go down until the
    // text fits.
    const SurfaceFont before = s.font();
    SurfaceFont smaller = before;
    // At size 8 with room 1000 and width 1300 the proportion gives 6.15, floored to 6.0.
    smaller.size = std::max(kSmallestFitSize, std::floor(before.size * room / width / kFitStep) * kFitStep);
    s.setFont(smaller);
    width = s.textWidth(text);
    // At one point the loop stops even if the text is still too wide.
    while (width > room && smaller.size > kSmallestFitSize) {
        smaller.size = std::max(kSmallestFitSize, smaller.size - kFitStep);
        s.setFont(smaller);
        width = s.textWidth(text);
    }
    s.drawText(leftFor(width), y, text);
    s.setFont(before);
}

// Both maxima start at 0, so negative coordinates leave them there.
void ExtentSurface::reach(double x, double y)
{
    right_ = std::max(right_, x);
    bottom_ = std::max(bottom_, y);
}

void ExtentSurface::drawText(double x, double y, std::string_view text)
{
    reach(x + textWidth(text), y + textHeight(text));
}

void ExtentSurface::drawLine(double x1, double y1, double x2, double y2, BgrColour, int)
{
    // The larger of each pair counts, as the ends may come in either order; the pen's width is
    // left out.
    reach(std::max(x1, x2), std::max(y1, y2));
}

void ExtentSurface::drawRect(double x1, double y1, double x2, double y2, BgrColour, int)
{
    reach(std::max(x1, x2), std::max(y1, y2));
}

void ExtentSurface::fillRect(double x1, double y1, double x2, double y2, BgrColour)
{
    reach(std::max(x1, x2), std::max(y1, y2));
}

} // namespace marlune

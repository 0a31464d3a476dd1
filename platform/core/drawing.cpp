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
    smaller.size = std::max(kSmallestFitSize, std::floor(before.size * room / width / kFitStep) * kFitStep);
    s.setFont(smaller);
    width = s.textWidth(text);
    while (width > room && smaller.size > kSmallestFitSize) {
        smaller.size = std::max(kSmallestFitSize, smaller.size - kFitStep);
        s.setFont(smaller);
        width = s.textWidth(text);
    }
    s.drawText(leftFor(width), y, text);
    s.setFont(before);
}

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

double hundredTwipsACharacter(const SurfaceFont &, std::string_view text)
{
    return 100.0 * static_cast<double>(text.size());
}

RecordingSurface::RecordingSurface(double width, double height, TextMeasure measure)
    : width_(width), height_(height),
      measure_(measure ? std::move(measure) : TextMeasure(hundredTwipsACharacter))
{
}

void RecordingSurface::setFont(const SurfaceFont &font)
{
    font_ = font;
    DrawOp op;
    op.kind = DrawOp::Kind::Font;
    op.font = font;
    ops_.push_back(std::move(op));
}

double RecordingSurface::textWidth(std::string_view text) const
{
    return measure_(font_, text);
}

double RecordingSurface::textHeight(std::string_view) const
{
    return font_.size * 20.0;
}

void RecordingSurface::drawText(double x, double y, std::string_view text)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = std::string(text);
    op.font = font_;
    ops_.push_back(std::move(op));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, BgrColour colour,
                                int penWidth)
{
    ops_.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, colour, penWidth, {}, font_});
}

void RecordingSurface::drawRect(double x1, double y1, double x2, double y2, BgrColour colour,
                                int penWidth)
{
    ops_.push_back({DrawOp::Kind::Rect, x1, y1, x2, y2, colour, penWidth, {}, font_});
}

void RecordingSurface::fillRect(double x1, double y1, double x2, double y2, BgrColour colour)
{
    ops_.push_back({DrawOp::Kind::Fill, x1, y1, x2, y2, colour, 0, {}, font_});
}

void RecordingSurface::clear()
{
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    ops_.push_back(std::move(op));
}

bool RecordingSurface::newPage()
{
    if (failFrom_ > 0 && pages_ + 1 >= failFrom_)
        return false;
    ++pages_;
    DrawOp op;
    op.kind = DrawOp::Kind::NewPage;
    ops_.push_back(std::move(op));
    return true;
}

} // namespace marlune

/*
 * Turns drawing calls in twips into painter calls, for an image or for pages. Both constructors
 * work out the area's size in twips and then call prepare(), which saves the painter's state and
 * scales it; the destructor restores that state. Measuring and drawing share one stored font, so a
 * text takes the width it was measured with. Which of the image and page pointers is set decides
 * what clear() and newPage() do.
 */
#include "platform/qt/paintersurface.h"

#include "platform/qt/qtplatform.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPen>

#include <cmath>

namespace marlune {

// Red is the lowest byte: 0x0000FF gives (255, 0, 0).
QColor bgrColour(BgrColour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont twipsFont(const SurfaceFont &font)
{
    // Size 8 becomes 160 units; the minimum of 1 is there because Qt refuses a pixel size of 0.
    QFont f(QString::fromStdString(font.name));
    // A point is 20 twips; the painter's unit is the twip.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20.0))));
    f.setBold(font.bold);
    // Hinting would snap glyphs to the twip grid, not to the device's pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

PainterSurface::PainterSurface(QImage &image, double devicePerTwip) : image_(&image)
{
    ownPainter_.begin(&image);
    painter_ = &ownPainter_;
    // With 1/15 pixel per twip, 960 pixels are 14400 twips.
    width_ = image.width() / devicePerTwip;
    height_ = image.height() / devicePerTwip;
    prepare(devicePerTwip);
}

PainterSurface::PainterSurface(QPainter &painter, QPagedPaintDevice &device, double scale)
    : painter_(&painter), pages_(&device)
{
    // The horizontal resolution serves both axes. A scale of 0.5 doubles the twips that fit on the
    // page.
    const double devicePerTwip = device.logicalDpiX() / 1440.0 * scale;
    width_ = device.width() / devicePerTwip;
    height_ = device.height() / devicePerTwip;
    prepare(devicePerTwip);
}

PainterSurface::~PainterSurface()
{
    // Undoes the save in prepare(), so a caller's painter must outlive this surface and gets its
    // own scale and font back. It has to come before end(), while the painter is still active.
    painter_->restore();
    if (ownPainter_.isActive())
        ownPainter_.end();
}

void PainterSurface::prepare(double devicePerTwip)
{
    devicePerTwip_ = devicePerTwip;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->scale(devicePerTwip, devicePerTwip);
    // Gives the stored font and the painter's font the same start, so texts can be measured before
    // any setFont() by the caller.
    setFont(SurfaceFont{});
}

void PainterSurface::setFont(const SurfaceFont &font)
{
    qfont_ = twipsFont(font);
    painter_->setFont(qfont_);
    realised_ = font;
    // The size as the font system gives it, to the nearest twip.
    realised_.size = QFontInfo(qfont_).pixelSize() / 20.0;
}

double PainterSurface::textWidth(std::string_view text) const
{
    return QFontMetricsF(qfont_).horizontalAdvance(qs(std::string(text)));
}

double PainterSurface::textHeight(std::string_view) const
{
    // The font's line height, whatever the text holds.
    return QFontMetricsF(qfont_).height();
}

void PainterSurface::drawText(double x, double y, std::string_view text)
{
    painter_->setPen(QPen(Qt::black));
    // Qt places a text by its baseline, so the ascent is added to make y the top edge.
    painter_->drawText(QPointF(x, y + QFontMetricsF(qfont_).ascent()), qs(std::string(text)));
}

static QPen devicePen(BgrColour colour, int penWidth)
{
    QPen pen(bgrColour(colour));
    // Widths are the device's pixels whatever the scale.
    pen.setCosmetic(true);
    // A width of 0 or less is drawn as 1.
    pen.setWidth(std::max(1, penWidth));
    // Flat ends keep a thick line from running past its end points.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, BgrColour colour,
                              int penWidth)
{
    painter_->setPen(devicePen(colour, penWidth));
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterSurface::drawRect(double x1, double y1, double x2, double y2, BgrColour colour,
                              int penWidth)
{
    painter_->setPen(devicePen(colour, penWidth));
    painter_->setBrush(Qt::NoBrush);
    // Normalized, so the corners may come in any order.
    painter_->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PainterSurface::fillRect(double x1, double y1, double x2, double y2, BgrColour colour)
{
    painter_->fillRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), bgrColour(colour));
}

void PainterSurface::clear()
{
    // The image pointer is null for pages, where nothing is erased.
    if (image_)
        painter_->fillRect(QRectF(0, 0, width_, height_), Qt::white);
}

bool PainterSurface::newPage()
{
    if (!pages_)
        return true;
    return pages_->newPage();
}

} // namespace marlune

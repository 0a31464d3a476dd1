#pragma once
// The drawing interface carried out with a QPainter: on a window's kept image
// (the preview) or on the printer's page. The painter works in twips: it is
// scaled by the device's pixels per twip, and fonts are set by their height
// in twips, so a text measures the same on every device and only the last
// step, the device, turns twips into its own pixels.

#include "platform/core/drawing.h"

#include <QFont>
#include <QPainter>

class QImage;
class QPagedPaintDevice;

namespace marlune {

class PainterSurface : public DrawingSurface {
public:
    // Draws on an image (a window's kept drawing); devicePerTwip is the
    // window's pixels per twip.
    PainterSurface(QImage &image, double devicePerTwip);
    // Draws on a page device (printer, PDF) whose painter the caller has
    // begun; twips are scaled by the device's resolution over 1440, times
    // `scale` (below 1 where the drawing would not fit the printable area),
    // and start at the printable area's corner.
    PainterSurface(QPainter &painter, QPagedPaintDevice &device, double scale = 1.0);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    void setFont(const SurfaceFont &font) override;
    SurfaceFont font() const override { return realised_; }
    double textWidth(std::string_view text) const override;
    double textHeight(std::string_view text) const override;
    void drawText(double x, double y, std::string_view text) override;
    void drawLine(double x1, double y1, double x2, double y2, BgrColour colour,
                  int penWidth) override;
    void drawRect(double x1, double y1, double x2, double y2, BgrColour colour,
                  int penWidth) override;
    void fillRect(double x1, double y1, double x2, double y2, BgrColour colour) override;
    void clear() override;
    bool newPage() override;
    double width() const override { return width_; }
    double height() const override { return height_; }

private:
    void prepare(double devicePerTwip);

    QPainter ownPainter_;
    QPainter *painter_ = nullptr;
    QImage *image_ = nullptr;
    QPagedPaintDevice *pages_ = nullptr;
    double devicePerTwip_ = 1.0;
    double width_ = 0;
    double height_ = 0;
    QFont qfont_;
    SurfaceFont realised_;
};

// The Qt colour of a BGR value.
QColor bgrColour(BgrColour colour);

// The Qt font of a surface font, sized by its height in twips.
QFont twipsFont(const SurfaceFont &font);

} // namespace marlune

#pragma once
// One drawing interface for everything the program draws: the sheet previews
// on a window, the printed pages and the combination-line charts. Coordinates
// are twips from the top-left corner of the drawing area (of the printable
// page on paper), y downwards. Texts are the model's single-byte bytes.
//
// The back-end is a Qt painter over a window's kept image or over the printer
// (platform/qt/paintersurface.h); the tests draw on a surface that records
// the operations instead (tests/support/recordingsurface.h).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// A colour as the designs write it: 0x00BBGGRR (&H80 is dark red).
using BgrColour = std::uint32_t;

inline constexpr BgrColour kBgrBlack = 0x000000;
inline constexpr BgrColour kBgrWhite = 0xFFFFFF;

struct SurfaceFont {
    std::string name = "Arial";
    double size = 8.0; // points
    bool bold = false;

    bool operator==(const SurfaceFont &) const = default;
};

// The width in twips of a text set in a font; what a self-sizing label gives.
using TextMeasure = std::function<double(const SurfaceFont &font, std::string_view text)>;

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // The font of the texts that follow; font() gives it back as the surface
    // realises it (its size may differ from the one asked for).
    virtual void setFont(const SurfaceFont &font) = 0;
    virtual SurfaceFont font() const = 0;

    // Width and height in twips of a text in the current font.
    virtual double textWidth(std::string_view text) const = 0;
    virtual double textHeight(std::string_view text) const = 0;

    // A text with its top-left corner at (x, y).
    virtual void drawText(double x, double y, std::string_view text) = 0;
    // A straight line; the pen width is in the device's pixels (1 is the
    // thinnest line the device draws).
    virtual void drawLine(double x1, double y1, double x2, double y2, BgrColour colour,
                          int penWidth) = 0;
    // A rectangle's outline between two corners.
    virtual void drawRect(double x1, double y1, double x2, double y2, BgrColour colour,
                          int penWidth) = 0;
    // A filled rectangle without outline (label backgrounds, erased bands).
    virtual void fillRect(double x1, double y1, double x2, double y2, BgrColour colour) = 0;

    // Erases the whole drawing (a window); does nothing on paper.
    virtual void clear() = 0;
    // Ends the page and starts the next one (paper); does nothing on a window.
    // False when the device could not start a new page.
    virtual bool newPage() = 0;

    // Size of the drawing area in twips.
    virtual double width() const = 0;
    virtual double height() const = 0;
};

// Draws a text at y whose left edge follows from its width (`leftFor` gives
// the x for a width: right-aligned, centred ...). A text wider than `room`
// twips is drawn in a smaller size of the current font, a quarter point at a
// time, never below one point, so that it keeps its place on the sheet
// instead of running over the paper's edge or a cut line; the current font
// is the same afterwards.
void drawTextWithin(DrawingSurface &surface, double room, double y, std::string_view text,
                    const std::function<double(double width)> &leftFor);

// A surface that draws nothing and keeps how far a drawing reaches: the
// right-most and lowest point of its texts, lines and rectangles. Texts are
// measured, and the area's size given, by the surface the drawing is meant
// for, so that a printout can be scaled to what it really covers before it
// is drawn.
class ExtentSurface : public DrawingSurface {
public:
    explicit ExtentSurface(DrawingSurface &measureOn) : measureOn_(measureOn) {}

    void setFont(const SurfaceFont &font) override { measureOn_.setFont(font); }
    SurfaceFont font() const override { return measureOn_.font(); }
    double textWidth(std::string_view text) const override { return measureOn_.textWidth(text); }
    double textHeight(std::string_view text) const override { return measureOn_.textHeight(text); }
    void drawText(double x, double y, std::string_view text) override;
    void drawLine(double x1, double y1, double x2, double y2, BgrColour colour, int penWidth) override;
    void drawRect(double x1, double y1, double x2, double y2, BgrColour colour, int penWidth) override;
    void fillRect(double x1, double y1, double x2, double y2, BgrColour colour) override;
    void clear() override {}
    bool newPage() override { return true; }
    double width() const override { return measureOn_.width(); }
    double height() const override { return measureOn_.height(); }

    // The right-most x and the lowest y drawn so far (0 when nothing was).
    double right() const { return right_; }
    double bottom() const { return bottom_; }

private:
    void reach(double x, double y);

    DrawingSurface &measureOn_;
    double right_ = 0;
    double bottom_ = 0;
};

} // namespace marlune

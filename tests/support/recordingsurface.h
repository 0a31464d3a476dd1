#pragma once
// A drawing surface that records what is drawn on it, in order, so that the
// tests can read what a sheet or chart would have drawn without any device.

#include "platform/core/drawing.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune {

// One recorded operation.
struct DrawOp {
    enum class Kind { Font, Text, Line, Rect, Fill, Clear, NewPage };
    Kind kind = Kind::Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BgrColour colour = kBgrBlack;
    int penWidth = 1;
    std::string text;
    SurfaceFont font;

    bool operator==(const DrawOp &) const = default;
};

// A surface that records what is drawn on it. Texts are measured by the
// given measure (by default 100 twips a character, the font size × 20 high),
// so layouts can be checked with round numbers.
class RecordingSurface : public DrawingSurface {
public:
    explicit RecordingSurface(double width = 11000, double height = 15000,
                              TextMeasure measure = {});

    void setFont(const SurfaceFont &font) override;
    SurfaceFont font() const override { return font_; }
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

    const std::vector<DrawOp> &ops() const { return ops_; }
    // Pages begun so far: 1 plus the new pages asked for.
    int pages() const { return pages_; }
    // Makes newPage() fail from the given page on (0: never), to try the
    // paths of a device that gives up.
    void failNewPageFrom(int page) { failFrom_ = page; }

private:
    double width_;
    double height_;
    TextMeasure measure_;
    SurfaceFont font_;
    std::vector<DrawOp> ops_;
    int pages_ = 1;
    int failFrom_ = 0;
};

// 100 twips a character: the measure tests use.
inline double hundredTwipsACharacter(const SurfaceFont &, std::string_view text)
{
    return 100.0 * static_cast<double>(text.size());
}


inline RecordingSurface::RecordingSurface(double width, double height, TextMeasure measure)
    : width_(width), height_(height),
      measure_(measure ? std::move(measure) : TextMeasure(hundredTwipsACharacter))
{
}

inline void RecordingSurface::setFont(const SurfaceFont &font)
{
    font_ = font;
    DrawOp op;
    op.kind = DrawOp::Kind::Font;
    op.font = font;
    ops_.push_back(std::move(op));
}

inline double RecordingSurface::textWidth(std::string_view text) const
{
    return measure_(font_, text);
}

inline double RecordingSurface::textHeight(std::string_view) const
{
    return font_.size * 20.0;
}

inline void RecordingSurface::drawText(double x, double y, std::string_view text)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = std::string(text);
    op.font = font_;
    ops_.push_back(std::move(op));
}

inline void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, BgrColour colour,
                                int penWidth)
{
    ops_.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, colour, penWidth, {}, font_});
}

inline void RecordingSurface::drawRect(double x1, double y1, double x2, double y2, BgrColour colour,
                                int penWidth)
{
    ops_.push_back({DrawOp::Kind::Rect, x1, y1, x2, y2, colour, penWidth, {}, font_});
}

inline void RecordingSurface::fillRect(double x1, double y1, double x2, double y2, BgrColour colour)
{
    ops_.push_back({DrawOp::Kind::Fill, x1, y1, x2, y2, colour, 0, {}, font_});
}

inline void RecordingSurface::clear()
{
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    ops_.push_back(std::move(op));
}

inline bool RecordingSurface::newPage()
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

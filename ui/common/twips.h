#pragma once
// Window geometry in twips, as the layouts are designed, turned into pixels
// at 1440 twips per logical inch, scaled up by the program's font (a font
// wider than the one the layouts were drawn for gets a larger layout, so
// captions keep their room); and the one placing pattern every window
// follows when it loads.

#include "model/model.h"

#include <QColor>
#include <QPalette>
#include <QRect>

#include <initializer_list>

class QFont;
class QWidget;

namespace marlune {

// Background of frames, labels and buttons, and the colour of frame captions.
inline const QColor kFaceColour{236, 233, 216};
inline const QColor kCaptionColour{0, 0, 192};

// How much larger than drawn a layout is shown for `font` at this
// resolution: the ratio of its letter width to the drawing's, never below 1.
double layoutScale(const QFont &font, double dotsPerInch);

int twipsToPixels(float twips, const QWidget *ref = nullptr);
float pixelsToTwips(int pixels, const QWidget *ref = nullptr);
QRect twipsRect(float left, float top, float width, float height, const QWidget *ref = nullptr);

// Screen size of the primary screen in twips.
void screenTwips(float &width, float &height);

// Whether the user may resize a window placed at its design size.
enum class Border { Sizable, Fixed };

// Gives a window its design size, centred (normal mode), or maximises it and
// moves each main frame by the full-screen rule (window mode 2). A window
// with a fixed border keeps its design size in normal mode: a window
// manager then offers neither resizing nor maximising.
void placeWindow(QWidget *window, Model &m, std::initializer_list<QWidget *> mainFrames,
                 Border border = Border::Sizable);

// Gives a window of fixed size the design width and `height` twips, centred
// on the screen (normal mode), or maximises it (window mode 2).
void placeFixedWindow(QWidget *window, const Model &m, float height);

// Paints a widget and its children in the face colour with coloured frame captions.
void applyFaceColours(QWidget *w);

// Gives a palette a colour for the enabled looks only (the active and the
// inactive window): a disabled control keeps the greyed text and the flat
// box of its style, and so still looks disabled.
void setEnabledColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour);

} // namespace marlune

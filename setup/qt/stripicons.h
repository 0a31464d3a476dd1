#pragma once
// The pictures of the main window, drawn by the program itself: the sixteen
// strip icons in their four looks, the strip's background bar and the organ
// facade of the start-up picture.

#include "setup/core/menustate.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace marlune {

enum StripLook { LookNormal = 1, LookHover = 2, LookPressed = 3, LookDisabled = 4 };

// Icon of a strip button in one look, size in device-independent
// pixels (24 x 22, the Exit button 22 x 22), for the given pixel ratio;
// the language button shows the flag of `language`.
QPixmap stripIcon(StripId id, int look, QSize size, qreal pixelRatio, int language);

// The flag of language 0..4 (Italian, British, French, German, Spanish)
// filling r, with its black frame; any other number gives a white cloth.
void paintFlag(QPainter &p, int language, const QRectF &r);

// Colour of the strip bar behind the icons.
inline const QColor kStripColour{239, 235, 222};

// The strip's bar, a light beige gradient.
QPixmap stripBackground(QSize size, qreal pixelRatio);

// The start-up picture: an organ facade on the picture's light yellow.
inline const QColor kStartupBackground{255, 255, 192};
QPixmap startupPicture(QSize size, qreal pixelRatio);

} // namespace marlune

/*
 * Screen metrics live in the model: calcscreen refreshes them, and placecontrol calls it first,
 * then adjusts the caller's left and top in place, so a second call on its own results moves the
 * frame again.
 */
#include "setup/core/layout.h"

#include "model/settingslist.h"

namespace marlune {

void calcscreen(Model &m, float sw, float sh)
{
    m.winleft = (sw - kDesignWidth) / 2.0f;
    m.wintop = (sh - kDesignHeight) / 2.0f;
    m.winmode = windowModeSetting(m);
    if (m.winmode == 2) {
        m.scalex = sw / kReferenceWidth;
        m.scaley = sh / kReferenceHeight;
        m.offsetx = (sw - kReferenceWidth) / 2.0f;
        if (m.offsetx < 0)
            m.offsetx = 0;
        // Screens up to 7800 twips high get no downward shift; 9000 gives 900 - 300 = 600.
        m.offsety = (sh - kReferenceHeight) / 2.0f - 300.0f;
        if (m.offsety < 0)
            m.offsety = 0;
    } else {
        // Neutral values: outside mode 2 no placing moves a frame.
        m.scalex = m.scaley = 1.0f;
        m.offsetx = m.offsety = 0.0f;
    }
}

void placecontrol(Model &m, FramePlacing placing, float &left, float width, float &top, float height, float sw,
                  float sh)
{
    calcscreen(m, sw, sh);
    // With width 1000, left 100 and scalex 2, the centre goes from 600 to 1200 and left becomes
    // 700.
    auto scaleX = [&] { left = (width / 2.0f + left) * m.scalex - width / 2.0f; };
    auto scaleY = [&] { top = (height / 2.0f + top) * m.scaley - height / 2.0f; };
    auto shiftX = [&] { left = left + m.offsetx; };
    auto shiftY = [&] { top = top + m.offsety; };
    switch (placing) {
    case FramePlacing::ScaleXShiftY: scaleX(); shiftY(); break;
    case FramePlacing::ScaleBoth: scaleX(); scaleY(); break;
    case FramePlacing::ScaleX: scaleX(); break;
    case FramePlacing::ScaleY: scaleY(); break;
    case FramePlacing::ShiftXScaleY: shiftX(); scaleY(); break;
    case FramePlacing::ShiftBoth: shiftX(); shiftY(); break;
    case FramePlacing::Stay: break;
    }
}

} // namespace marlune

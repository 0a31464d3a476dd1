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
        m.offsety = (sh - kReferenceHeight) / 2.0f - 300.0f;
        if (m.offsety < 0)
            m.offsety = 0;
    } else {
        m.scalex = m.scaley = 1.0f;
        m.offsetx = m.offsety = 0.0f;
    }
}

void placecontrol(Model &m, int &mode, float &left, float width, float &top, float height, float sw,
                  float sh)
{
    calcscreen(m, sw, sh);
    if (mode == -1)
        mode = 4;
    auto scaleX = [&] { left = (width / 2.0f + left) * m.scalex - width / 2.0f; };
    auto scaleY = [&] { top = (height / 2.0f + top) * m.scaley - height / 2.0f; };
    auto shiftX = [&] { left = left + m.offsetx; };
    auto shiftY = [&] { top = top + m.offsety; };
    switch (mode) {
    case 4: scaleX(); shiftY(); break;
    case 0: scaleX(); scaleY(); break;
    case 1: scaleX(); break;
    case 2: scaleY(); break;
    case 5: shiftX(); scaleY(); break;
    case 6: shiftX(); shiftY(); break;
    default: break;
    }
}

} // namespace marlune

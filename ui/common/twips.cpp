/*
 * Converts between twips and pixels, and places windows and frames with the result. Both
 * directions go through dpi(), which multiplies the logical resolution by layoutScale(), so
 * twipsToPixels() and pixelsToTwips() undo each other up to rounding. placeWindow() and
 * placeFixedWindow() branch on fullScreenMode(): the window is either maximised or given its
 * design size and a position counted from the corner of the available screen area.
 * applyFaceColours() stands apart from the geometry and changes only palettes and background
 * filling.
 */
#include "ui/common/twips.h"

#include "setup/core/layout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace marlune {

namespace {

// Without a widget the primary screen decides, and without a screen 96 is assumed.
double logicalDpi(const QWidget *ref)
{
    if (ref)
        return ref->logicalDpiX();
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchX();
    return 96.0;
}

// The layouts were drawn for a font whose letters average this many
// twips across (a-z, A-Z); a wider font gets a layout scaled up by the
// same ratio, so every caption keeps the room it was drawn with.
constexpr double kDesignLetterTwips = 80.0;

double lettersWidth(const QFont &font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

// The scale follows the application's font, not that of `ref`, so a control with a font of its own
// is still placed on the same scale as its neighbours. A scale of 1.2 at 96 dots per inch gives
// 115.2, and 1440 twips become 115 pixels.
double dpi(const QWidget *ref)
{
    const double base = logicalDpi(ref);
    return base * layoutScale(QApplication::font(), base);
}

} // namespace

double layoutScale(const QFont &font, double dotsPerInch)
{
    // One measure per font and resolution: the scale is asked for on every
    // placing of a control.
    static QFont cachedFont;
    static double cachedDpi = 0, cachedScale = 1;
    if (cachedDpi != dotsPerInch || !(cachedFont == font)) {
        // At 96 dots per inch the design letter is 80 * 96 / 1440 = 5.33 pixels wide. A font
        // averaging 6.4 pixels gives a scale of 1.2; one averaging 5 pixels stays at 1.
        const double designLetter = kDesignLetterTwips * dotsPerInch / 1440.0;
        cachedScale = std::max(1.0, lettersWidth(font) / designLetter);
        cachedFont = font;
        cachedDpi = dotsPerInch;
    }
    return cachedScale;
}

int twipsToPixels(float twips, const QWidget *ref)
{
    // Rounds to the nearest pixel: at 15 twips a pixel, 22 twips give 1 and 23 give 2.
    return static_cast<int>(std::lround(twips * dpi(ref) / 1440.0));
}

float pixelsToTwips(int pixels, const QWidget *ref) { return static_cast<float>(pixels * 1440.0 / dpi(ref)); }

QRect twipsRect(float left, float top, float width, float height, const QWidget *ref)
{
    return QRect(twipsToPixels(left, ref), twipsToPixels(top, ref), twipsToPixels(width, ref),
                 twipsToPixels(height, ref));
}

void screenTwips(float &width, float &height)
{
    QSize size(1024, 768);
    // The available geometry leaves out task bars and docks. At 96 dots per inch and scale 1, a
    // width of 1920 pixels gives 28800 twips.
    if (QScreen *s = QGuiApplication::primaryScreen())
        size = s->availableGeometry().size();
    width = pixelsToTwips(size.width());
    height = pixelsToTwips(size.height());
}

namespace {

QRect availableScreen()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void maximise(QWidget *window)
{
    // Take the whole screen even where no window manager honours the
    // maximised state (a kiosk session, a virtual display).
    if (QGuiApplication::primaryScreen())
        window->setGeometry(availableScreen());
    window->setWindowState(Qt::WindowMaximized);
}

} // namespace

void placeWindow(QWidget *window, Model &m, std::initializer_list<QWidget *> mainFrames, Border border)
{
    float sw, sh;
    screenTwips(sw, sh);
    // Runs before the mode and the window position are read from the model below.
    calcscreen(m, sw, sh);
    if (!fullScreenMode(m)) {
        const QRect screen = availableScreen();
        window->setWindowState(Qt::WindowNoState);
        const QSize design(twipsToPixels(kDesignWidth, window), twipsToPixels(kDesignHeight, window));
        if (border == Border::Fixed)
            window->setFixedSize(design);
        else
            window->resize(design);
        // A negative top counts as 0, so the window never starts above the available area; the
        // left offset is used as it is.
        window->move(screen.left() + twipsToPixels(m.winleft, window),
                     screen.top() + std::max(0, twipsToPixels(m.wintop, window)));
        return;
    }
    maximise(window);
    // The rule starts from where each frame stands now, so a second call starts from the moved
    // place. Only the new left and top are applied; the frame keeps its size.
    for (QWidget *frame : mainFrames) {
        float left = pixelsToTwips(frame->x(), frame);
        float top = pixelsToTwips(frame->y(), frame);
        float width = pixelsToTwips(frame->width(), frame);
        float height = pixelsToTwips(frame->height(), frame);
        placecontrol(m, FramePlacing::ScaleXShiftY, left, width, top, height, sw, sh);
        frame->move(twipsToPixels(left, frame), twipsToPixels(top, frame));
    }
}

void placeFixedWindow(QWidget *window, const Model &m, float height)
{
    if (fullScreenMode(m)) {
        maximise(window);
        return;
    }
    float sw = 0, sh = 0;
    screenTwips(sw, sh);
    const QRect screen = availableScreen();
    window->setWindowState(Qt::WindowNoState);
    window->setFixedSize(twipsToPixels(kDesignWidth, window), twipsToPixels(height, window));
    // A window larger than the screen would get a negative offset: 12000 twips on a screen of
    // 11520 gives -240, which is raised to 0 so that the top edge stays visible.
    window->move(screen.left() + std::max(0, twipsToPixels((sw - kDesignWidth) / 2, window)),
                 screen.top() + std::max(0, twipsToPixels((sh - height) / 2, window)));
}

void applyFaceColours(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kFaceColour);
    pal.setColor(QPalette::Button, kFaceColour);
    w->setPalette(pal);
    // A child widget does not paint its own background by default, so the face colour needs this
    // to show.
    w->setAutoFillBackground(true);
    for (QGroupBox *box : w->findChildren<QGroupBox *>()) {
        QPalette p = box->palette();
        setEnabledColour(p, QPalette::WindowText, kCaptionColour);
        box->setPalette(p);
        // Children of the box keep the ordinary text colours, the greyed
        // one of a disabled control included.
        const QPalette app = QApplication::palette();
        for (QWidget *child : box->findChildren<QWidget *>()) {
            QPalette cp = child->palette();
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                cp.setColor(g, QPalette::WindowText, app.color(g, QPalette::WindowText));
            child->setPalette(cp);
        }
    }
}

void setEnabledColour(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    // Setting the colour without naming a group would change the disabled group as well.
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

} // namespace marlune

/*
 * Paints button icons, language flags, the strip's bar and the start-up picture with QPainter,
 * without image files. For a button, stripIcon() has drawIcon() paint on a transparent image in
 * design units, passes it through greyed() if disabled, then lays it on the strip colour and adds
 * an edge for hover or pressed. The language icon goes on through paintFlag(), which picks plain
 * bands or unionFlag(). The drawing helpers leave their last pen or brush set on the painter, so
 * each shape sets what it needs first.
 */
#include "setup/qt/stripicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace marlune {

namespace {

// Bands run from left to right with equal widths: three colours on a width of 15 get 5 each. An
// empty list draws nothing.
void verticalBands(QPainter &p, const QRectF &r, std::initializer_list<QColor> colours)
{
    double w = r.width() / static_cast<double>(colours.size());
    double x = r.left();
    for (const QColor &c : colours) {
        p.fillRect(QRectF(x, r.top(), w, r.height()), c);
        x += w;
    }
}

// The second value of each pair is a relative share, not a height. Shares 1, 2, 1 on a height of
// 12 add up to 4 and give bands of 3, 6 and 3.
void horizontalBands(QPainter &p, const QRectF &r, std::initializer_list<std::pair<QColor, double>> bands)
{
    double total = 0;
    for (auto &b : bands)
        total += b.second;
    double y = r.top();
    for (auto &[c, share] : bands) {
        double h = r.height() * share / total;
        p.fillRect(QRectF(r.left(), y, r.width(), h), c);
        y += h;
    }
}

void unionFlag(QPainter &p, const QRectF &r)
{
    const QColor blue(1, 33, 105), red(200, 16, 46);
    p.fillRect(r, blue);
    p.save();
    p.setClipRect(r);
    // Widths are counted in thirtieths of the flag's height, so the crosses keep their proportions
    // at any size.
    double unit = r.height() / 30.0;
    QPen pen(Qt::white, 6 * unit);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    pen.setColor(red);
    pen.setWidthF(2 * unit);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    QPointF c = r.center();
    // The layers go from back to front: white diagonals, thinner red ones, then the upright white
    // cross and the red one inside it. Another order would let the diagonals run across the
    // upright cross.
    p.fillRect(QRectF(c.x() - 5 * unit, r.top(), 10 * unit, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), c.y() - 5 * unit, r.width(), 10 * unit), Qt::white);
    p.fillRect(QRectF(c.x() - 3 * unit, r.top(), 6 * unit, r.height()), red);
    p.fillRect(QRectF(r.left(), c.y() - 3 * unit, r.width(), 6 * unit), red);
    p.restore();
}

const QColor kInk{40, 40, 40};
const QColor kPipe{200, 200, 210};
const QColor kPipeDark{120, 120, 135};
const QColor kWood{150, 95, 45};
const QColor kKnobFace{250, 245, 230};

// The width is in the painter's own units, so lines thicken with the icon's scale. The brush is
// left as it was.
void pen(QPainter &p, const QColor &c, qreal w = 1.0) { p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }

// x is the left edge, bottom the tip of the foot, and h the full height including the foot's 3
// units. With h = 7 the body is 4 tall and the foot takes the rest, so h must exceed 3.
void pipe(QPainter &p, qreal x, qreal bottom, qreal w, qreal h)
{
    // Body, then the mouth and the foot cone.
    pen(p, kPipeDark);
    p.setBrush(kPipe);
    p.drawRect(QRectF(x, bottom - h, w, h - 3));
    QPolygonF foot;
    foot << QPointF(x, bottom - 3) << QPointF(x + w, bottom - 3) << QPointF(x + w / 2, bottom);
    p.drawPolygon(foot);
    p.setBrush(kPipeDark);
    p.drawRect(QRectF(x + 0.5, bottom - 6, w - 1, 1));
}

void knob(QPainter &p, QPointF c, qreal r)
{
    pen(p, kInk);
    // The gradient's centre sits a third of the radius up and to the left, so the knob looks lit
    // from that side.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kKnobFace.darker(115));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(kWood);
    p.drawRect(QRectF(c.x() - 1.5, c.y() + r, 3, 3));
}

// dir must have length 1, because the head's length and half width are multiples of it. With tip
// (21, 11) and dir (1, 0), n is (0, 1) and the back corners are (18, 13.2) and (18, 8.8). The fill
// comes from the current pen, so the caller sets the pen first.
void arrowHead(QPainter &p, QPointF tip, QPointF dir)
{
    QPointF n(-dir.y(), dir.x());
    QPolygonF head;
    head << tip << tip - dir * 3 + n * 2.2 << tip - dir * 3 - n * 2.2;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
}

// Coordinates are on the 24 x 22 design grid, which the caller scales to the real size. Within an
// icon, later shapes cover earlier ones. Only the flag uses language, and an id without a case
// leaves the image untouched.
void drawIcon(QPainter &p, StripId id, int language)
{
    switch (id) {
    case StripId::New: { // blank page
        pen(p, kInk);
        p.setBrush(Qt::white);
        QPolygonF page;
        page << QPointF(6, 2) << QPointF(15, 2) << QPointF(19, 6) << QPointF(19, 20) << QPointF(6, 20);
        p.drawPolygon(page);
        p.setBrush(QColor(220, 220, 220));
        QPolygonF ear;
        // The page outline cuts off its corner at (19, 2); this triangle is the folded ear along
        // that cut.
        ear << QPointF(15, 2) << QPointF(15, 6) << QPointF(19, 6);
        p.drawPolygon(ear);
        break;
    }
    case StripId::Open: { // open folder
        pen(p, QColor(120, 90, 20));
        p.setBrush(QColor(235, 200, 90));
        QPolygonF back;
        back << QPointF(2, 5) << QPointF(8, 5) << QPointF(10, 7) << QPointF(18, 7) << QPointF(18, 18) << QPointF(2, 18);
        p.drawPolygon(back);
        p.setBrush(QColor(250, 225, 130));
        QPolygonF front;
        front << QPointF(5, 10) << QPointF(22, 10) << QPointF(18, 18) << QPointF(2, 18);
        p.drawPolygon(front);
        break;
    }
    case StripId::Save: { // floppy disk
        pen(p, kInk);
        p.setBrush(QColor(60, 80, 150));
        p.drawRect(QRectF(4, 2, 16, 17));
        p.setBrush(QColor(210, 210, 215));
        p.drawRect(QRectF(7, 2, 10, 6));
        p.setBrush(QColor(60, 80, 150));
        p.drawRect(QRectF(13, 3, 2, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 11, 10, 8));
        break;
    }
    case StripId::Exit: { // door with an arrow
        pen(p, kInk);
        p.setBrush(kWood);
        p.drawRect(QRectF(3, 2, 10, 18));
        p.setBrush(QColor(250, 220, 120));
        p.drawEllipse(QPointF(11, 11), 1, 1);
        pen(p, QColor(200, 30, 30), 2);
        p.drawLine(QPointF(12, 11), QPointF(18, 11));
        pen(p, QColor(200, 30, 30), 1);
        arrowHead(p, QPointF(21, 11), QPointF(1, 0));
        break;
    }
    case StripId::Keyboards: { // piano keyboard
        pen(p, kInk);
        p.setBrush(Qt::white);
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(1.5 + i * 3.5, 5, 3.5, 13));
        p.setBrush(kInk);
        // White keys i and i + 1 meet at 5 + 3.5 * i, and a black key 2 wide starting at 4 + 3.5 *
        // i is centred there. Index 2 is left out, as there is no black key between E and F.
        for (int i : {0, 1, 3, 4})
            p.drawRect(QRectF(4 + i * 3.5, 5, 2, 8));
        break;
    }
    case StripId::Stops: // stop knob
        knob(p, QPointF(12, 10), 6.5);
        pen(p, kInk);
        p.drawLine(QPointF(8.5, 10), QPointF(15.5, 10));
        break;
    case StripId::OutputGroups: // rising organ pipes
        // Heights are 7, 10, 13, 16 and 19 on a common bottom of 20, so the tallest pipe starts at
        // y = 1.
        for (int i = 0; i < 5; ++i)
            pipe(p, 2 + i * 4.2, 20, 3.4, 7 + i * 3);
        break;
    case StripId::CombinationLines: // pipes over a line
        // The i % 2 term makes tall and short pipes alternate while i lets them rise slowly: the
        // heights are 8, 13, 10 and 15.
        for (int i = 0; i < 4; ++i)
            pipe(p, 3 + i * 4.8, 16, 3.6, 8 + (i % 2) * 4 + i);
        pen(p, QColor(200, 30, 30), 2);
        p.drawLine(QPointF(2, 19), QPointF(22, 19));
        break;
    case StripId::AuxiliaryFunctions: { // hammer and wrench
        pen(p, QColor(90, 90, 100), 2.5);
        p.drawLine(QPointF(5, 19), QPointF(17, 6));
        p.setBrush(Qt::NoBrush);
        pen(p, QColor(90, 90, 100), 2);
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at 200 degrees and sweeps 250, which leaves the wrench's jaw open at the upper
        // left.
        p.drawArc(QRectF(14, 2, 7, 7), 200 * 16, 250 * 16);
        pen(p, kWood, 2.5);
        p.drawLine(QPointF(18, 19), QPointF(8, 8));
        pen(p, kInk);
        p.setBrush(QColor(110, 110, 120));
        QPolygonF head;
        head << QPointF(4, 7) << QPointF(9, 2) << QPointF(12, 5) << QPointF(7, 10);
        p.drawPolygon(head);
        break;
    }
    case StripId::AdjustableCombinations: // stop knob with plus and minus
    case StripId::Reversibles: { // stop knob with arrows
        // The two icons share a knob of radius 5, spanning x = 7 to 17, which leaves room on both
        // sides for the signs. The arrow tips at 6.5 and 17.5 just reach its rim.
        knob(p, QPointF(12, 10), 5);
        pen(p, id == StripId::AdjustableCombinations ? QColor(0, 120, 0) : QColor(0, 0, 170), 1.5);
        if (id == StripId::AdjustableCombinations) {
            p.drawLine(QPointF(1.5, 4), QPointF(5.5, 4));
            p.drawLine(QPointF(3.5, 2), QPointF(3.5, 6));
            pen(p, QColor(200, 30, 30), 1.5);
            p.drawLine(QPointF(18.5, 4), QPointF(22.5, 4));
        } else {
            p.drawLine(QPointF(2, 10), QPointF(5, 10));
            arrowHead(p, QPointF(6.5, 10), QPointF(1, 0));
            pen(p, QColor(0, 0, 170), 1.5);
            p.drawLine(QPointF(22, 10), QPointF(19, 10));
            arrowHead(p, QPointF(17.5, 10), QPointF(-1, 0));
        }
        break;
    }
    case StripId::Expressions: { // swell pedal
        pen(p, kInk);
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(3, 17, 18, 3));
        p.setBrush(QColor(170, 120, 60));
        QPolygonF shoe;
        shoe << QPointF(5, 17) << QPointF(7, 5) << QPointF(17, 3) << QPointF(19, 17);
        p.drawPolygon(shoe);
        pen(p, QColor(110, 70, 30));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(8 + i * 0.3, 8 + i * 3), QPointF(17.5 - i * 0.2, 6.5 + i * 3));
        break;
    }
    case StripId::TableP: { // table
        pen(p, kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 18, 16));
        p.setBrush(QColor(170, 190, 230));
        p.drawRect(QRectF(3, 3, 18, 4));
        // Columns are 6 wide, and rows 4 high counting the blue heading, whose lower edge at y = 7
        // serves as the first row line.
        for (int x : {9, 15})
            p.drawLine(QPointF(x, 3), QPointF(x, 19));
        for (int y : {11, 15})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        break;
    }
    case StripId::Transmission: { // computer
        pen(p, kInk);
        p.setBrush(QColor(200, 200, 195));
        p.drawRect(QRectF(4, 2, 16, 12));
        p.setBrush(QColor(40, 90, 160));
        p.drawRect(QRectF(6, 4, 12, 8));
        p.setBrush(QColor(200, 200, 195));
        p.drawRect(QRectF(9, 14, 6, 2));
        p.drawRect(QRectF(2, 16, 20, 4));
        break;
    }
    case StripId::Print: { // printer
        pen(p, kInk);
        p.setBrush(Qt::white);
        // This sheet reaches down to y = 9 and is drawn before the body, which starts at 8 and
        // hides its lower end. The printed sheet is drawn after the body and so lies in front.
        p.drawRect(QRectF(7, 2, 10, 7));
        p.setBrush(QColor(190, 190, 185));
        p.drawRect(QRectF(2, 8, 20, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 13, 12, 7));
        p.setBrush(QColor(0, 170, 0));
        p.drawEllipse(QPointF(19, 10.5), 0.9, 0.9);
        break;
    }
    case StripId::Language: { // the flag of the language in use, on its pole
        pen(p, kInk, 1.5);
        p.drawLine(QPointF(5, 2), QPointF(5, 21));
        QPainterPath cloth;
        cloth.moveTo(5.5, 3);
        // The bottom edge repeats this curve 9 units lower in the opposite direction, so the cloth
        // has the same height all along its wave.
        cloth.cubicTo(10, 1, 13, 6, 20, 3);
        cloth.lineTo(20, 12);
        cloth.cubicTo(13, 15, 10, 10, 5.5, 12);
        cloth.closeSubpath();
        p.save();
        p.setClipPath(cloth);
        paintFlag(p, language, cloth.boundingRect());
        p.restore();
        pen(p, kInk);
        // Without this the outline would be filled with the last brush and hide the flag.
        p.setBrush(Qt::NoBrush);
        p.drawPath(cloth);
        break;
    }
    default:
        break;
    }
}

// Works on a copy without premultiplied alpha, because there the colour channels can be changed
// without regard to the alpha. Keeping each pixel's alpha preserves the soft edges.
QImage greyed(const QImage &src)
{
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = line[x];
            int grey = qGray(c);
            // Squeezes 0 to 255 into 150 to 240: black becomes 150, a grey of 100 becomes 185 and
            // white 240.
            grey = 150 + grey * 90 / 255; // faded towards the strip's colour
            line[x] = qRgba(grey, grey, grey, qAlpha(c));
        }
    }
    return img;
}

} // namespace

void paintFlag(QPainter &p, int language, const QRectF &r)
{
    switch (language) {
    case 0: verticalBands(p, r, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}); break;
    case 1: unionFlag(p, r); break;
    case 2: verticalBands(p, r, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}); break;
    case 3: horizontalBands(p, r, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}}); break;
    case 4: horizontalBands(p, r, {{QColor(198, 11, 30), 1}, {QColor(255, 196, 0), 2}, {QColor(198, 11, 30), 1}}); break;
    default: p.fillRect(r, Qt::white); break;
    }
    // A pen of width 0 is cosmetic: the frame stays one device pixel wide however the painter is
    // scaled.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

QPixmap stripIcon(StripId id, int look, QSize size, qreal pixelRatio, int language)
{
    // The image is allocated in device pixels but painted in device-independent ones: 24 x 22 at
    // ratio 2 gives 48 x 44 pixels, while the painter still sees 24 x 22.
    QImage icon(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(pixelRatio);
    icon.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read or replaced below.
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        // Icons are designed on 24 x 22; the narrower Exit button keeps the shape.
        p.scale(size.width() / 24.0, size.height() / 22.0);
        drawIcon(p, id, language);
    }
    if (look == LookDisabled)
        icon = greyed(icon);

    QPixmap out(size * pixelRatio);
    out.setDevicePixelRatio(pixelRatio);
    out.fill(kStripColour);
    QPainter p(&out);
    const QRect r(0, 0, size.width(), size.height());
    p.drawImage(look == LookPressed ? QPoint(1, 1) : QPoint(0, 0), icon);
    if (look == LookHover || look == LookPressed) {
        const QColor light = Qt::white;
        const QColor dark(128, 128, 128);
        // Light above and dark below looks raised for hover; pressed swaps the two and looks
        // sunken, helped by the picture's shift of one pixel.
        const QColor &topLeft = look == LookHover ? light : dark;
        const QColor &bottomRight = look == LookHover ? dark : light;
        p.setPen(topLeft);
        // The first two lines stop one pixel short, leaving the top right and bottom left corners
        // to the other colour. QRect's right and bottom are width - 1 and height - 1, so the edge
        // lies inside the pixmap.
        p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
        p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    return out;
}

// The bar is one flat colour with a lighter line along the top and a darker one along the bottom
// row, at height - 1.
QPixmap stripBackground(QSize size, qreal pixelRatio)
{
    QPixmap bar(size * pixelRatio);
    bar.setDevicePixelRatio(pixelRatio);
    bar.fill(kStripColour);
    QPainter p(&bar);
    p.setPen(kStripColour.lighter(106));
    p.drawLine(0, 0, size.width(), 0);
    p.setPen(kStripColour.darker(125));
    p.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
    return bar;
}

QPixmap startupPicture(QSize size, qreal pixelRatio)
{
    QPixmap pic(size * pixelRatio);
    pic.setDevicePixelRatio(pixelRatio);
    pic.fill(kStartupBackground);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on 523 x 391.
    p.scale(size.width() / 523.0, size.height() / 391.0);

    const QColor caseWood(128, 78, 36);
    const QColor caseDark(90, 52, 22);
    const QColor gold(212, 170, 60);

    // The case: a central tower, two flats and two side towers, on a base.
    p.setPen(QPen(caseDark, 2));
    p.setBrush(caseWood);
    p.drawRect(QRectF(90, 290, 343, 80));              // base
    p.drawRect(QRectF(200, 40, 123, 252));             // central tower
    p.drawRect(QRectF(95, 110, 80, 182));              // left tower
    p.drawRect(QRectF(348, 110, 80, 182));             // right tower
    p.drawRect(QRectF(175, 150, 25, 142));             // left flat
    p.drawRect(QRectF(323, 150, 25, 142));             // right flat
    QPolygonF crown;
    crown << QPointF(190, 42) << QPointF(261.5, 8) << QPointF(333, 42);
    p.drawPolygon(crown);
    // Each cap is 100 wide over a tower of 80, so it juts out by 10 on both sides: 85 to 185 over
    // 95 to 175 on the left.
    for (qreal x : {85.0, 338.0}) {
        QPolygonF cap;
        cap << QPointF(x, 112) << QPointF(x + 50, 88) << QPointF(x + 100, 112);
        p.drawPolygon(cap);
    }

    // Display pipes: the tallest in the middle of each tower.
    auto pipes = [&](qreal left, qreal width, qreal bottom, int count, qreal tall, qreal shortest) {
        const qreal w = width / count;
        for (int i = 0; i < count; ++i) {
            // t is 0 at the middle of the row and 1 at both ends. For seven pipes between 230 and
            // 160, pipe 3 gets 230, pipe 1 about 183 and pipe 0 gets 160. With two pipes both have
            // t = 1 and the shortest height. A count of 1 would divide by zero.
            const qreal t = std::abs(i - (count - 1) / 2.0) / ((count - 1) / 2.0);
            const qreal h = tall - (tall - shortest) * t;
            QLinearGradient g(left + i * w, 0, left + (i + 1) * w, 0);
            g.setColorAt(0, QColor(150, 150, 160));
            g.setColorAt(0.4, QColor(245, 245, 250));
            g.setColorAt(1, QColor(130, 130, 140));
            p.setPen(QPen(QColor(100, 100, 110), 1));
            p.setBrush(g);
            // A margin of 1.5 on each side leaves gaps of 3 between neighbours, so the slot width
            // w must be more than 3.
            const qreal x = left + i * w + 1.5;
            const qreal pw = w - 3;
            p.drawRect(QRectF(x, bottom - h, pw, h - 22));
            QPolygonF foot;
            foot << QPointF(x, bottom - 22) << QPointF(x + pw, bottom - 22) << QPointF(x + pw / 2, bottom);
            p.drawPolygon(foot);
            p.setBrush(QColor(60, 60, 70));
            p.drawEllipse(QRectF(x + pw * 0.2, bottom - 34, pw * 0.6, 5));
        }
    };
    pipes(210, 103, 285, 7, 230, 160);
    pipes(102, 66, 285, 5, 160, 120);
    pipes(355, 66, 285, 5, 160, 120);
    pipes(177, 21, 285, 2, 120, 110);
    pipes(325, 21, 285, 2, 120, 110);

    // Gilded mouldings and the console's music desk.
    p.setPen(QPen(gold, 3));
    p.drawLine(QPointF(200, 292), QPointF(323, 292));
    p.drawLine(QPointF(95, 292), QPointF(175, 292));
    p.drawLine(QPointF(348, 292), QPointF(428, 292));
    p.setPen(QPen(caseDark, 2));
    p.setBrush(QColor(245, 240, 225));
    for (int i = 0; i < 2; ++i)
        p.drawRect(QRectF(205, 318 + i * 16, 113, 10));
    p.setPen(QPen(caseDark, 1));
    // Fifteen lines split each bar of 113 into sixteen parts of about 7.06.
    for (int i = 0; i < 2; ++i)
        for (int k = 1; k < 16; ++k)
            p.drawLine(QPointF(205 + k * 7.06, 318 + i * 16), QPointF(205 + k * 7.06, 328 + i * 16));
    return pic;
}

} // namespace marlune

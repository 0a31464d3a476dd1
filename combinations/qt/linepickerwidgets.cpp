/*
 * Draws a row of cells with one marked as current and reports which cell was pressed. Painting and
 * hit testing both take their positions from edges(), so the cell seen under the mouse is the one
 * reported. A press does not move the mark: the owner answers cellClicked and calls setCurrent().
 */
#include "combinations/qt/linepickerwidgets.h"

#include "ui/common/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace marlune {

PickerStrip::PickerStrip(QWidget *parent, const QString &name) : QWidget(parent)
{
    setObjectName(name);
    // Qt no longer clears the background, so paintEvent() must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void PickerStrip::setStrip(const Strip &strip)
{
    strip_ = strip;
    update();
}

void PickerStrip::setCurrent(int column)
{
    if (column == current_)
        return;
    current_ = column;
    update();
}

// Right edge of every cell in pixels, from the left edge of the strip.
std::vector<int> PickerStrip::edges() const
{
    std::vector<int> out;
    long long total = 0;
    for (const auto &c : strip_.cells)
        total += c.twips;
    const int room = std::max(width() - 2, 1);
    const double natural = twipsToPixels(static_cast<float>(total), this);
    // Cells are only ever shrunk: 400 pixels in a room of 200 give 0.5, while 150 keep 1.0.
    // Scaling the running total, not each width, keeps rounding errors from adding up.
    const double scale = natural > room ? room / natural : 1.0;
    long long run = 0;
    for (const auto &c : strip_.cells) {
        run += c.twips;
        out.push_back(1 + static_cast<int>(twipsToPixels(static_cast<float>(run), this) * scale));
    }
    return out;
}

QRect PickerStrip::cellRect(int column) const
{
    const auto e = edges();
    if (column < 0 || column >= static_cast<int>(e.size()))
        return {};
    const int left = column == 0 ? 1 : e[column - 1];
    const int top = 1 + twipsToPixels(kStripHiddenRowTwips, this);
    const int bottom = std::min(height() - 1, top + twipsToPixels(kStripRowTwips, this));
    return QRect(QPoint(left, top), QPoint(e[column] - 1, bottom - 1));
}

int PickerStrip::columnAt(int x) const
{
    const auto e = edges();
    for (int i = 0; i < static_cast<int>(e.size()); ++i)
        if (x < e[i])
            return i;
    return -1;
}

void PickerStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QColor grid(160, 160, 160);
    for (int i = 0; i < static_cast<int>(strip_.cells.size()); ++i) {
        const QRect r = cellRect(i);
        if (r.width() <= 0)
            continue;
        const auto &cell = strip_.cells[i];
        const bool current = i == current_;
        p.fillRect(r, current ? palette().color(QPalette::Highlight) : QColor(Qt::white));
        p.setPen(grid);
        p.drawRect(r.adjusted(0, 0, 0, 0));
        if (!cell.text.empty()) {
            p.setPen(current ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
            p.drawText(r, Qt::AlignCenter, QString::fromLatin1(cell.text.c_str()));
        }
    }
}

// By default QWidget sends a double-click here too, so a quick second click picks a cell again and
// does not reach the window behind.
void PickerStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int column = columnAt(event->position().toPoint().x());
    if (column >= 0)
        emit cellClicked(column);
}

} // namespace marlune

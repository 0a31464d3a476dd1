#include "setup/qt/mainwindowparts.h"

#include "setup/qt/mainwindow.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace marlune {

AddressList::AddressList(MainWindow *window, bool nameList, QWidget *parent)
    : QListWidget(parent), window_(window), nameList_(nameList)
{
    setSelectionMode(nameList ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone); // long names are cut, not shortened
    setMouseTracking(true);
    setDragEnabled(false);
}

void AddressList::mousePressEvent(QMouseEvent *e)
{
    if (!nameList_) {
        clearSelection();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    QModelIndex idx = indexAt(pos);
    pressRow_ = idx.isValid() ? idx.row() : -1;
    if (idx.isValid())
        setCurrentRow(idx.row());
    window_->listMouseDown(this, e->modifiers() & Qt::ShiftModifier, pos);
}

void AddressList::mouseMoveEvent(QMouseEvent *e)
{
    if (!nameList_)
        return;
    window_->listMouseMove(this, e->position().toPoint());
}

void AddressList::mouseReleaseEvent(QMouseEvent *e)
{
    if (!nameList_) {
        clearSelection();
        return;
    }
    const QPoint pos = e->position().toPoint();
    QModelIndex idx = indexAt(pos);
    const int row = idx.isValid() ? idx.row() : -1;
    const int pressed = pressRow_;
    pressRow_ = -1;
    window_->listMouseUp(this, e->modifiers() & Qt::ShiftModifier, pos);
    if (row >= 0 && row == pressed)
        window_->listClick(this, row);
}

void AddressList::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A second press on a row is one more press, nothing else.
    mousePressEvent(e);
}

void AddressList::keyPressEvent(QKeyEvent *e)
{
    if (nameList_)
        window_->listKeyDown(this, e->modifiers() == Qt::ShiftModifier);
    // Return, Enter or Space on a row is the click on it: a row that opens
    // the address details opens them from the keyboard too. Shift held
    // belongs to the drag and opens nothing, as with the mouse.
    const bool opens = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    if (nameList_ && opens && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !e->isAutoRepeat()) {
        if (currentRow() >= 0)
            window_->listClick(this, currentRow());
        return;
    }
    if (e->key() != Qt::Key_Shift)
        QListWidget::keyPressEvent(e);
}

void AddressList::keyReleaseEvent(QKeyEvent *e)
{
    if (nameList_ && e->key() == Qt::Key_Shift)
        window_->listKeyUp(this);
    QListWidget::keyReleaseEvent(e);
}

StripButtonWidget::StripButtonWidget(MainWindow *window, StripId id, QWidget *parent)
    : QToolButton(parent), window_(window), id_(id)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    // The mouse goes through the events below; the keyboard (Space) and a
    // screen reader's press come as the button's own signals.
    connect(this, &QAbstractButton::pressed, this, [this] { window_->stripPressed(id_); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        window_->stripReleased(id_);
        update();
    });
}

void StripButtonWidget::setLook(int look)
{
    if (look >= LookNormal && look <= LookDisabled)
        look_ = look;
}

void StripButtonWidget::setFlagLanguage(int language)
{
    if (language == flagLanguage_)
        return;
    flagLanguage_ = language;
    for (QPixmap &pix : looks_)
        pix = QPixmap();
    update();
}

void StripButtonWidget::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    QPixmap &pix = looks_[look_];
    if (pix.isNull() || pix.deviceIndependentSize().toSize() != size() || pix.devicePixelRatio() != ratio)
        pix = stripIcon(id_, look_, size(), ratio, flagLanguage_);
    QPainter p(this);
    p.drawPixmap(0, 0, pix);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void StripButtonWidget::mousePressEvent(QMouseEvent *) { window_->stripPressed(id_); }

void StripButtonWidget::mouseReleaseEvent(QMouseEvent *)
{
    window_->stripReleased(id_);
    update(); // the click repaints the button
}

void StripButtonWidget::mouseMoveEvent(QMouseEvent *) { window_->showtip(id_); }

// Return and Enter press a focused strip button as they press every other
// focused button of the program; a tool button of itself answers Space only.
void StripButtonWidget::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    QToolButton::keyPressEvent(e);
}

// The keyboard's way through the strip shows each button's tooltip as the
// mouse's does.
void StripButtonWidget::focusInEvent(QFocusEvent *e)
{
    QToolButton::focusInEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        window_->showtip(id_);
}

void StripButtonWidget::focusOutEvent(QFocusEvent *e)
{
    QToolButton::focusOutEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        window_->hideTooltip();
        window_->showtip(StripId::None);
    }
}

StartupPictureWidget::StartupPictureWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StartupPictureWidget::resizeEvent(QResizeEvent *)
{
    picture_ = startupPicture(size(), devicePixelRatioF());
}

void StartupPictureWidget::paintBand(double x1, double y1, double x2, double y2)
{
    if (picture_.isNull())
        return;
    // The picture is designed as 7815 x 5835 twips.
    const double sx = width() / 7815.0, sy = height() / 5835.0;
    QRectF band(QPointF(x1 * sx, y1 * sy), QPointF(x2 * sx, y2 * sy));
    QPainter p(&picture_);
    p.fillRect(band.normalized(), Qt::white);
    p.end();
    update();
}

void StartupPictureWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (picture_.isNull())
        picture_ = startupPicture(size(), devicePixelRatioF());
    p.drawPixmap(0, 0, picture_);
}

StripWidget::StripWidget(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

void StripWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, stripBackground(size(), devicePixelRatioF()));
}

} // namespace marlune

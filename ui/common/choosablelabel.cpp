/*
 * A label that reports being chosen by mouse or keyboard and paints its own focus mark. Both input
 * paths end in the same signal, which carries no data, so a receiver has to know which label sent
 * it.
 */
#include "ui/common/choosablelabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace marlune {

ChoosableLabel::ChoosableLabel(QWidget *parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void ChoosableLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit chosen();
}

void ChoosableLabel::keyPressEvent(QKeyEvent *e)
{
    // Shift and the keypad flag are let through, since Enter on the number pad carries the latter.
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        emit chosen();
        // The event stays accepted, so the key does not travel on to the parent window.
        return;
    }
    QLabel::keyPressEvent(e);
}

void ChoosableLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // One pixel inside the edge on every side.
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

// The focus mark comes and goes with the focus.
void ChoosableLabel::focusInEvent(QFocusEvent *e)
{
    QLabel::focusInEvent(e);
    update();
}

void ChoosableLabel::focusOutEvent(QFocusEvent *e)
{
    QLabel::focusOutEvent(e);
    update();
}

} // namespace marlune

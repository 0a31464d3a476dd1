/*
 * Keeps a line edit and a scroll bar showing one number, with the bar holding the value that
 * counts. Input from either side passes through setState(): a keystroke by way of typedPair(), a
 * bar move by way of barPair(), and changed() is sent once both widgets are updated. With the
 * automatic rule off, the same handlers only forward the raw input, and the window has to answer
 * with setState(). settle() replaces a half-typed text when Return is pressed or the focus moves
 * on.
 */
#include "ui/common/numberpair.h"

#include "platform/qt/qtplatform.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace marlune {

NumberPair::NumberPair(QWidget *parent, PairRule rule, int maxLength, const QString &barName,
                       const QString &boxName)
    : QObject(parent), rule_(std::move(rule))
{
    // Bar and box are children of the parent widget, not of the pair, so the parent deletes them.
    bar_ = new QScrollBar(Qt::Horizontal, parent);
    bar_->setObjectName(barName);
    bar_->setRange(rule_.minimum, rule_.maximum);
    box_ = new QLineEdit(parent);
    box_->setObjectName(boxName);
    box_->setMaxLength(maxLength);
    box_->installEventFilter(this);
    setValue(rule_.minimum);

    connect(box_, &QLineEdit::textEdited, this, &NumberPair::onTextEdited);
    connect(bar_, &QScrollBar::valueChanged, this, &NumberPair::onBarChanged);
    // Settling comes first, so that a listener of returnPressed() reads the settled text.
    connect(box_, &QLineEdit::returnPressed, this, [this] {
        settle();
        emit returnPressed();
    });
}

void NumberPair::place(const QRect &barRect, const QRect &boxRect)
{
    bar_->setGeometry(barRect);
    box_->setGeometry(boxRect);
}

void NumberPair::setEnabled(bool on)
{
    bar_->setEnabled(on);
    box_->setEnabled(on);
}

int NumberPair::value() const { return bar_->value(); }

QString NumberPair::text() const { return box_->text(); }

void NumberPair::setValue(int value) { setState(barPair(value, rule_)); }

void NumberPair::setState(const PairState &state)
{
    {
        // Unblocked, valueChanged would re-enter onBarChanged() and report the program's own
        // change as the user's.
        QSignalBlocker block(bar_);
        bar_->setValue(state.value);
    }
    const QString t = qs(state.text);
    // An equal text is left alone, because setText() would clear the undo history and move the
    // caret.
    if (box_->text() != t) {
        QSignalBlocker block(box_);
        box_->setText(t);
        box_->setCursorPosition(static_cast<int>(t.size()));
    }
}

void NumberPair::onTextEdited(const QString &t)
{
    if (!autoRule_) {
        emit typed(t);
        return;
    }
    setState(typedPair(bytesOf(t), value(), rule_));
    // setState() does not touch the caret when the text already matches, as after a digit typed
    // mid-text.
    box_->setCursorPosition(static_cast<int>(box_->text().size()));
    emit changed(value());
}

void NumberPair::onBarChanged(int v)
{
    if (!autoRule_) {
        emit barMoved(v);
        return;
    }
    setState(barPair(v, rule_));
    emit changed(value());
}

void NumberPair::settle()
{
    if (!pairTextUnsettled(bytesOf(box_->text()), value()))
        return;
    if (autoRule_) {
        // With "2.5" in the box and the bar at 2, the box now shows 2; the value is the same, so
        // changed() is not sent.
        setState(barPair(value(), rule_));
        return;
    }
    // The window keeps the box's text in its core: it hears the whole
    // number as if typed, which its rule shows in its own form.
    emit typed(QString::number(value()));
}

bool NumberPair::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_) {
        if (event->type() == QEvent::FocusIn) {
            // After Qt's own focus handling, which may select the text.
            QTimer::singleShot(0, box_, [this] {
                box_->deselect();
                box_->setCursorPosition(static_cast<int>(box_->text().size()));
            });
            emit focusEntered();
        } else if (event->type() == QEvent::FocusOut) {
            // Only when the focus moves inside the window: a message box or
            // another window coming up leaves the box as it is.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                settle();
                emit focusLeft();
            }
        }
    }
    // The event is passed on, so the box still does its own focus handling, after settle() has
    // run.
    return QObject::eventFilter(watched, event);
}

} // namespace marlune

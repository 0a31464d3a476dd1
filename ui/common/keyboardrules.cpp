#include "ui/common/keyboardrules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace marlune {

namespace {

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return pressFocusedButton(watched, static_cast<QKeyEvent *>(event));
        case QEvent::Show:
            showFocusFromTheStart(watched);
            break;
        case QEvent::EnabledChange:
            takeFocusWhenNoneHasIt(watched);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool pressFocusedButton(QObject *watched, QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

    static void showFocusFromTheStart(QObject *watched)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->isWindow())
            w->setAttribute(Qt::WA_KeyboardFocusChange);
    }

    static void takeFocusWhenNoneHasIt(QObject *watched)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            return;
        QWidget *window = w->window();
        if (window->isActiveWindow() && !QApplication::focusWidget())
            w->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

void installKeyboardRules()
{
    static KeyboardRules *rules = nullptr;
    if (rules || !qApp)
        return;
    rules = new KeyboardRules(qApp);
    qApp->installEventFilter(rules);
}

} // namespace marlune

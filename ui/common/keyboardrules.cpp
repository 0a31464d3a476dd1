/*
 * Applies keyboard behaviour to the whole application through one event filter, and works out the
 * order in which controls are read. The filter consumes a key press when it has clicked a button
 * with it; for show and enable events it acts and lets them pass. The ordering functions are
 * independent of the filter and work from the widgets' present geometry, so they need a finished
 * layout.
 */
#include "ui/common/keyboardrules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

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
        // Enter on the number pad arrives with the keypad flag, which must not count as a
        // modifier.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        // Consumed, so neither the button nor its dialog handles the same key again.
        return true;
    }

    static void showFocusFromTheStart(QObject *watched)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        // Qt sets this attribute itself once Tab is used; styles consult it before drawing the
        // focus mark.
        if (w && w->isWindow())
            w->setAttribute(Qt::WA_KeyboardFocusChange);
    }

    static void takeFocusWhenNoneHasIt(QObject *watched)
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            return;
        QWidget *window = w->window();
        // When several controls are enabled in turn, the first takes the focus and the later ones
        // find it taken. A window in the background is left alone.
        if (window->isActiveWindow() && !QApplication::focusWidget())
            w->setFocus(Qt::OtherFocusReason);
    }
};

// Window coordinates make widgets with different parents comparable.
QRect inWindow(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

} // namespace

QList<QWidget *> inReadingOrder(QList<QWidget *> widgets)
{
    // Sorting by top first makes the highest widget of a row its first one, whose height then
    // bounds the row.
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = inWindow(a), rb = inWindow(b);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QList<QWidget *> out;
    for (qsizetype start = 0; start < widgets.size();) {
        const QRect first = inWindow(widgets[start]);
        qsizetype end = start + 1;
        // A box at top 95, height 30, reaches down to 124; a scroll bar at top 100, height 20, has
        // its middle at 109 and joins the row. The second sort then puts the bar first if it lies
        // further left.
        while (end < widgets.size() && inWindow(widgets[end]).center().y() <= first.bottom())
            ++end;
        QList<QWidget *> row = widgets.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [](const QWidget *a, const QWidget *b) { return inWindow(a).left() < inWindow(b).left(); });
        out << row;
        start = end;
    }
    return out;
}

QList<QWidget *> controlsInReadingOrder(const QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : inReadingOrder(root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))) {
        // Dialogs owned by this widget are children as well, but have a keyboard order of their
        // own.
        if (w->isWindow())
            continue;
        // Taken by a click only: an option that is not its group's Tab
        // stop now may be later.
        if (w->focusPolicy() != Qt::NoFocus)
            out << w;
        else
            out << controlsInReadingOrder(w);
    }
    return out;
}

void installKeyboardRules()
{
    static KeyboardRules *rules = nullptr;
    // Without an application nothing is recorded, so a later call can still install the filter. A
    // second filter would be redundant.
    if (rules || !qApp)
        return;
    rules = new KeyboardRules(qApp);
    qApp->installEventFilter(rules);
}

} // namespace marlune

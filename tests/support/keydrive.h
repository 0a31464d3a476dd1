#pragma once
// Driving a window by keys alone, as a user without a mouse does: every key
// goes to the control that has the focus, and a control is reached only by
// Tab and Shift+Tab.

#include <QApplication>
#include <QWidget>
#include <QtTest>

namespace marlune::testing {

// A window shown and made the active one, as the desktop does with a window
// the user opens, so that keys reach it; false when it never became active.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A key pressed and released where the focus is. A desktop makes a window
// it opens modally the active one; the offscreen platform leaves that to
// the program, so it is done here before the key goes out.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !modal->isActiveWindow()) {
        QApplication::setActiveWindow(modal);
    }
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    // What a key changed is laid out before the user reads it and presses
    // the next one (a list lays out its new rows only then).
    QCoreApplication::processEvents();
}

// Tab (Shift+Tab when `back`) until `target` has the focus; false when it
// does not come within a round of the window's controls.
inline bool tabTo(const QWidget *target, bool back = false)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i)
        press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

} // namespace marlune::testing

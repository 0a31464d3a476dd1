#pragma once
// How every window of the program answers the keyboard, set once for the
// whole application so that each window behaves the same without code of
// its own:
//  - Return or Enter on a focused push button presses that button. No
//    window has a default button, so Return in a list or a box never
//    closes a window behind the user's back.
//  - Every window shows where the focus is from the moment it opens, not
//    only after the first Tab, so a keyboard user sees which control the
//    next key goes to.
//  - A window never stays without a focused control: when a command has
//    disabled every control (a running transmission) and one becomes
//    usable again, that control takes the focus.
// And the order in which the keyboard meets a window's controls: the order
// they are seen, as the user reads the window.

#include <QList>

class QWidget;

namespace marlune {

// Installs the rules on the running application; calling it again does
// nothing.
void installKeyboardRules();

// The widgets in the order they are seen: row by row from the top, each
// row from the left. A widget is in a row when its middle lies within the
// height of the row's first widget, so that a box a little higher than the
// scroll bar beside it still comes after it.
QList<QWidget *> inReadingOrder(QList<QWidget *> widgets);

// The controls that take the focus inside `root`, in the order they are
// seen: a frame's controls together, where the frame is seen. A
// control's own parts (the box inside a list) are not counted apart.
QList<QWidget *> controlsInReadingOrder(const QWidget *root);

} // namespace marlune

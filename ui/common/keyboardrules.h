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

namespace marlune {

// Installs the rules on the running application; calling it again does
// nothing.
void installKeyboardRules();

} // namespace marlune

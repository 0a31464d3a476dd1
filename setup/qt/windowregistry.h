#pragma once
// The windows the dispatcher can open, by window code: each entry holds the
// core's preparation of the window and the function that shows it. A window
// registers with one line (setup/qt/programwindows.cpp):
//
//   reg.add(WindowCode::Keyboards, [&w] { openKeyboardsWindow(w.model(), w.platform(), &w); });
//
// A code without an entry keeps its menu item and strip button disabled.

#include "setup/core/windowcode.h"

#include <array>
#include <functional>

namespace marlune {

struct WindowEntry {
    WindowPreparation preparation;
    // Shows the window modally and returns when it has closed.
    std::function<void()> show;
};

class WindowRegistry {
public:
    // Registers the window of a code with the preparation the core gives
    // that code; a second add replaces the first.
    void add(WindowCode code, std::function<void()> show)
    {
        entries_[codeIndex(code)] = {windowPreparation(code), std::move(show)};
    }
    void remove(WindowCode code) { entries_[codeIndex(code)] = {}; }
    bool has(WindowCode code) const { return static_cast<bool>(entries_[codeIndex(code)].show); }
    // The entry of a code, or nullptr when none is registered.
    const WindowEntry *find(WindowCode code) const { return has(code) ? &entries_[codeIndex(code)] : nullptr; }

private:
    std::array<WindowEntry, kWindowCodeSlots> entries_{};
};

} // namespace marlune

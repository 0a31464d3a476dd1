#pragma once
// The main window's choice of the current organ body: which bodies it
// offers, and whether a body may become current. The window's option
// buttons only mirror what is decided here.

#include "model/model.h"
#include "platform/core/platform.h"

namespace marlune {

// Organ bodies 1 to ncorg are offered, never more than five; `body` counts
// from 0.
bool organBodyOffered(const Model &m, int body);

// A current body the project no longer has (fewer bodies than before, or
// none chosen yet) goes back to body 1. True when it did: the window then
// selects body 1's button.
bool keepOrganBodyOffered(Model &m);

// What choosing a body leaves the window to do.
struct OrganBodyChoice {
    bool refused = false; // body 1's button is selected again and gets the focus
    bool redraw = false;  // the current body changed: the address lists are drawn again
};

// The user chose organ body `body` (from 0). Body 1 is always allowed; any
// other only once the project has stops and keyboards, since before that a
// further body has nothing to address. A refusal says so (msgselslav) and
// makes body 1 current again.
OrganBodyChoice chooseOrganBody(Model &m, Platform &p, int body);

} // namespace marlune

#pragma once
// Address assignment. Every input kind and output kind with elements takes
// the next contiguous block of its numbering series, in the project's order
// of kinds, and the first and last address of each block are written back
// into the tables where transmission, printouts and the configuration test
// read them. Four series, each from 0:
//   console inputs                        assigningrcons
//   console outputs                       assignusccons (sets usccount)
//   organ outputs of one organ body       assignusccorg; in multi-cable mode
//                                         it continues after usccount
//   proportional output groups of a body  assignusccorg, numbered by themselves
// Addresses of 1024 and above are computed like any other: reporting them is
// the configuration test's job. Counting is done in int; cells take the value
// saturated to 16 bits.

#include "model/model.h"
#include "model/orderlists.h"

namespace marlune {

// The row ranges of the three lists after a refresh, indexed like ingrlist,
// usclistcons and usclistcorg.
struct AddressRanges {
    RowRanges inputs{};
    RowRanges consoleOutputs{};
    RowRanges organOutputs{};
};

// What a refresh of the address lists does.
enum class ListRefresh {
    // Divides usclist into its console and organ parts, normalises the whole
    // model (normconfig 0), and assigns the console inputs, the console
    // outputs and the organ outputs of corgsel.
    Recompute,
    // Empties both parts of the output order (the lists are then empty).
    Empty,
};
// Returns the ranges the lists show (none after Empty). The window's own
// steps (frames, organ-body buttons, clamping corgsel to 0..ncorg-1) come
// before this call.
AddressRanges refreshlists(Model &m, ListRefresh refresh);

// The console inputs from ingrlist.
RowRanges assigningrcons(Model &m);
// The console outputs from usclistcons; sets usccount.
RowRanges assignusccons(Model &m);
// The organ outputs of organ body `body` (0..4) from usclistcorg; another
// index changes nothing. The caller shows the ranges or ignores them.
RowRanges assignusccorg(Model &m, int body);

// The organ outputs of organ bodies 2 to ncorg, from the current parts of
// the output order: before a save and, after the console assignments, before
// printing or transmission.
void assignFurtherBodies(Model &m);

} // namespace marlune

#pragma once
// What the control unit's combination memory can hold, and the per-selector
// parameters of the memory selectors that no editor lets the user type.

#include "model/model.h"

namespace marlune {

// How many memory levels of adjustable combinations fit, 1..999. Of `table`
// only rows 5 and 6 are read (the adjustable-combinations window hands its
// working copy); the stop count, the crescendo steps (FxCrescendo's count)
// and the pallet-opening switch (FxPalletOpening's count) come from the
// model. selectors <= 0 means none.
int calcagglevels(const Model &m, const Funztab &table, int selectors);

// With 1..32 memory selectors, derives F(14,16..47) (first position of each
// selector among the groups' first lines) and F(14,48..79) (highest position
// used) from the lines of organ bodies 1..ncorg. Leaves ctucount / ctutotal
// holding the last body's counts.
void calcselectors(Model &m);

} // namespace marlune

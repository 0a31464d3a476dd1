#pragma once
// The model normaliser: brings the tables back into a consistent state after
// they were read from files or edited. It never refuses and never asks:
// values out of range get fixed repair values, switches are forced to 0/1,
// records beyond a count are blanked and unusable function rows emptied.
// The work is split by editor so each window repairs exactly what it owns.

#include "model/model.h"

namespace marlune {

// Section codes: 0 everything (1, 2, 3, 5, 6, 7, 8, 9 in that order),
// 1 keyboards with function rows 12 and 13, 2 stops and stop outputs,
// 3 output groups, 5 auxiliary functions, 6 adjustable combinations,
// 7 reversibles, 8 expressions, 9 memory selectors. Any other code changes
// nothing. The modified flags are left alone.
void normconfig(Model &m, int section);

// The sections by the window that owns them.
enum NormSection : int {
    NormAll = 0,
    NormKeyboards = 1,
    NormStops = 2,
    NormOutputGroups = 3,
    NormAuxiliary = 5,
    NormCombinations = 6,
    NormReversibles = 7,
    NormExpressions = 8,
    NormSelectors = 9,
};

} // namespace marlune

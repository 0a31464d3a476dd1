#pragma once
// The output groups of one organ body as the printouts count them: the
// extended report heads its ordinary and proportional groups with their
// counts, and the sheet runs give proportional groups sheets of their own.

#include "model/model.h"

namespace marlune {

struct GroupTypeCounts {
    int grpcount = 0; // ordinary output groups
    int gpcount = 0;  // proportional output groups
};
// The ordinary and the proportional groups of one organ body (0-based); both
// 0 when its group count lies outside 1..32.
GroupTypeCounts countgrptypes(const Model &m, int body);

} // namespace marlune

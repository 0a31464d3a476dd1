/*
 * Sorts the groups of one organ body into ordinary and proportional by a single cell of each
 * group's record.
 */
#include "print/core/bodygroups.h"

#include "model/cells.h"
#include "model/limits.h"

namespace marlune {

GroupTypeCounts countgrptypes(const Model &m, int body)
{
    GroupTypeCounts c;
    if (body < 0 || body >= kMaxBodies)
        return c;
    const auto &g = m.grptab[static_cast<std::size_t>(body)];
    const int n = g[grp::Count];
    if (n < 1 || n > kMaxGroups)
        return c;
    // Group records are numbered from 1, as grprecBase expects.
    for (int k = 1; k <= n; ++k) {
        if (g[static_cast<std::size_t>(grprecBase(k) + grprec::Proportional)] == 1)
            ++c.gpcount;
        else
            ++c.grpcount;
    }
    return c;
}

} // namespace marlune

/*
 * Keeps m.corgsel, counted from 0, on a body the project can use: a selection out of range, or a
 * refused choice, ends on 0.
 */
#include "setup/core/organbody.h"

#include "model/cells.h"
#include "model/limits.h"

#include <algorithm>

namespace marlune {

bool organBodyOffered(const Model &m, int body)
{
    return body >= 0 && body < std::min(m.ncorg, kMaxBodies);
}

bool keepOrganBodyOffered(Model &m)
{
    if (m.corgsel >= 0 && m.corgsel < m.ncorg)
        return false;
    m.corgsel = 0;
    return true;
}

OrganBodyChoice chooseOrganBody(Model &m, Platform &p, int body)
{
    OrganBodyChoice c;
    if (body == m.corgsel)
        return c;
    if (body == 0 || (m.regtab[reg::Count] != 0 && m.tasttab[tast::Count] != 0)) {
        m.corgsel = body;
        c.redraw = true;
        return c;
    }
    p.message(m.text("msgselslav"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
    c.refused = true;
    // Read before corgsel is reset: when body 1 was current already, a refusal leaves nothing to
    // redraw.
    c.redraw = m.corgsel != 0;
    m.corgsel = 0;
    return c;
}

} // namespace marlune

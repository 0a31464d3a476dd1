/*
 * Turns settings and project state into the choices the transmission window shows, and turns those
 * choices back into settings. Port and speed share one number, which portFromSetting splits and
 * storePortSetting joins again. The target and start decisions read the model as it is at the
 * call, so a later change needs a new call.
 */
#include "transmission/core/txform.h"

#include "model/cells.h"
#include "model/tableprow.h"
#include "model/settingslist.h"
#include "model/textform.h"

namespace marlune {

PortChoice portFromSetting(const std::string &element5)
{
    long long t = numericValue(element5);
    if (t > 23 || t < 0)
        t = 0;
    PortChoice c;
    // Codes 12 to 23 carry the higher speed: 15 gives baud 1 and port 3, which is COM4.
    if (t > 11) {
        c.baud = 1;
        t -= 12;
    }
    c.port = static_cast<int>(t);
    return c;
}

bool storePortSetting(Model &m, const PortChoice &c)
{
    const long long code = c.port + 12LL * c.baud;
    if (portCodeSetting(m) == code)
        return false;
    setPortCodeSetting(m, code);
    m.modcfg = kFlagTrue;
    return true;
}

void chooseSpeed(Link &link, int r)
{
    link.speed = r == 1 ? 1 : 0;
    link.txdelay = link.txdelays[static_cast<std::size_t>(link.speed)];
}

TargetChoice chooseTarget(Model &m)
{
    TargetChoice c;
    c.enabled[0] = true;
    for (int j = 1; j < kTargets; ++j)
        c.enabled[static_cast<std::size_t>(j)] = j <= m.ncorg;
    if (m.sysmode == 1)
        c.enabled[1] = false;
    // The range tests come first because the last one indexes enabled with txtarget. With ncorg 2,
    // a kept 3 becomes 0.
    if (m.txtarget > m.ncorg || m.txtarget < 0 || m.txtarget >= kTargets ||
        !c.enabled[static_cast<std::size_t>(m.txtarget)])
        m.txtarget = 0;
    c.selected = m.txtarget;
    return c;
}

bool tablePReady(const Model &m)
{
    const int stops = m.regtab[reg::Count];
    // A count outside 1 to kMaxStops has no row to look at, so it counts as ready and never
    // reaches the index below.
    if (stops < 1 || stops > kMaxStops)
        return true;
    const std::string &row = m.tabprows[static_cast<std::size_t>(stops - 1)];
    return tablePSeparatorAt(row, kTablePSeparators[0]);
}

bool pacingCalibrated(const std::array<std::int32_t, 2> &counts) { return counts[0] >= 1 && counts[1] >= 1; }

bool mayStart(const Model &m, bool configTestPassed, const std::array<std::int32_t, 2> &counts)
{
    return configTestPassed && pacingCalibrated(counts) && tablePReady(m);
}

std::string targetCaption(const Model &m, int target)
{
    static const char *const keys[kTargets] = {"CONSL", "CORG01", "CORG2", "CORG3", "CORG4", "CORG5"};
    if (target < 0 || target >= kTargets)
        target = 0;
    return m.text(keys[target]);
}

} // namespace marlune

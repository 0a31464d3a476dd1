#pragma once
// What the transmission window decides, computed without widgets: the port
// and speed kept in the settings, the targets it offers, whether it may
// transmit, and what it writes back when it closes.

#include "model/model.h"
#include "transmission/core/link.h"

#include <array>
#include <string>

namespace marlune {

inline constexpr int kPortSlots = 12;
inline constexpr int kTargets = 6; // console and organ bodies 1..5

struct PortChoice {
    int port = 0; // index 0..11 (COM1..COM12)
    int baud = 0; // 0 = 9600, 1 = 19200
};

// Settings element 5: port index plus 12 for 19200 baud; anything outside
// 0..23 counts as COM1 at 9600.
PortChoice portFromSetting(const std::string &element5);
// Writes the choice back when it differs from what the element holds, and
// marks the settings file for rewriting. True when it wrote.
bool storePortSetting(Model &m, const PortChoice &c);

// Speed r chosen (0 = 9600, 1 = 19200; anything else counts as 9600): by the
// settings when the window opens, by a click, or by the calibration for the
// speed it measures. The link configures the port for it and paces with its
// count. The window shows exactly this speed checked and stores it when it
// closes, so the speed shown, the speed used and the speed stored are one.
void chooseSpeed(Link &link, int r);

struct TargetChoice {
    std::array<bool, kTargets> enabled{};
    int selected = 0;
};
// The targets of the project: the console always, organ body j while j is
// within the project's bodies, organ body 1 never in multi-cable mode. A
// kept target that is not offered falls back to the console, which is then
// both kept and selected.
TargetChoice chooseTarget(Model &m);

// The last stop's table P row carries its first separator, so table P has
// been confirmed for the stops the project has.
bool tablePReady(const Model &m);

// Both pacing counts of the settings have been calibrated (each at least 1).
bool pacingCalibrated(const std::array<std::int32_t, 2> &counts);

// START TX and STOP TX are offered when the window opens only when the
// configuration test found nothing, both pacing counts are calibrated and
// table P is confirmed; otherwise they stay off until the window is opened
// again, while AUTOSET stays usable so that the counts can be calibrated.
bool mayStart(const Model &m, bool configTestPassed, const std::array<std::int32_t, 2> &counts);

// The option caption of a target: console or organ body 1..5.
std::string targetCaption(const Model &m, int target);

} // namespace marlune

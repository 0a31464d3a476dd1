#pragma once
// The pacing calibration (AUTOSET): for each line speed it finds the busy
// count with which a fixed block transfer takes 13 seconds, sending blocks
// of 0xFF through the very send routine of the transmission, and stores the
// two counts in the settings.

#include "model/model.h"
#include "model/settingslist.h"
#include "platform/core/platform.h"
#include "transmission/core/link.h"
#include "transmission/core/sequence.h"

#include <array>
#include <cstdint>
#include <string>

namespace marlune {

inline constexpr int kCalibrationSeconds = 13;

struct CalibrationSpeed {
    int blocks;         // blocks of 100 bytes per run
    std::int32_t first; // first count and first step
};
inline constexpr std::array<CalibrationSpeed, 2> kCalibrationSpeeds{{{51, 40000}, {101, 20000}}};

// Calibrates speed r (0 = 9600, 1 = 19200) on the open port; leaves the
// count in link.txdelay. Returns false when Stop AUTOSET ended it.
bool calibrate(Link &link, TxSink &sink, const Model &m, int r);

// The whole AUTOSET: the question, both speeds, the result into
// link.txdelays and settings element 0, and the closing message. A stop
// keeps the stored counts and still closes with the message; a port that
// cannot be opened or fails on the way ends the run after its own message,
// with the stored counts kept and no closing message.
void autoset(Link &link, TxSink &sink, Model &m, Platform &p);

} // namespace marlune

#pragma once
// The link layer of the transmission window: port control, framed commands
// and raw data with byte pacing, reply collection, tick waits and the
// second clock. It belongs to one transmission window and lives as long as
// the window is open.

#include "model/model.h"
#include "platform/core/platform.h"
#include "transmission/core/eventpump.h"
#include "transmission/core/serialport.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace marlune {

inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';

// A reply poll stands for this much waiting. The counts are calibrated for
// the pacing loop; the same count bounds the polls, so a calibrated count
// of about a million gives a unit about a second to start answering.
inline constexpr std::int64_t kPollUs = 1;
// No reply wait is shorter than this, whatever the count: a unit needs a few
// byte times to answer even on the fastest line.
inline constexpr std::int64_t kMinReplyWaitUs = 20000;

// The output of a working line shrinks by a byte every millisecond or two.
// When it has not shrunk at all for this long the bytes cannot leave (the
// far end reads nothing, or the device holds them back): waiting longer
// would hang the window, so the send fails as a stalled line.
inline constexpr std::int64_t kDrainStallUs = 10'000'000;

enum PortMode : int { PortConfigure = 0, PortOpen = 1, PortClose = 2 };

class Link {
public:
    Link(SerialPort &port, EventPump &pump, Platform &platform, const Model &model);

    // ---- what the window sets ------------------------------------------
    int portSlot = 0;   // 1..12; 0 when no port option is selected
    int speed = 0;      // 0 = 9600 baud, 1 = 19200 baud

    // ---- link state ------------------------------------------------------
    std::array<std::int32_t, 2> txdelays{}; // pacing counts per speed
    std::int32_t txdelay = 0;               // the count in use
    int txstopped = 0;                      // 1 after STOP TX: nothing is sent
    int txabort = 0;                        // -1 when a stop was requested
    int txfailed = 0;                       // error number of a port that failed in use; 0 after each open
    std::string clkstart, clkend;           // time of day of the last measurement
    int clksecs = 0;                        // whole seconds it lasted

    // Configure (0), open (1) or close (2) the port. 0 for success; on a
    // failure the message is shown, the port closed and the number returned.
    int portctl(int mode);

    // Sends lead, body and trail one byte at a time with the pacing after
    // each byte. A command (lead and trail both given) collects the reply
    // until a chunk holds the trail; bytes behind it stay for the next
    // reply. Last the event loop runs until the output is drained. "" on a
    // closed port, after STOP, and for data.
    //
    // A port that fails on the way (the device gone, a write refused, an
    // output that does not drain) ends the send at once: its message is
    // shown, the port closed, and the link refuses every later send as after
    // STOP, with `txfailed` set.
    std::string sendframe(std::string_view lead, std::string_view trail, std::string_view body);

    // Waits n ticks of `intervalMs`, letting the event loop run.
    void waitticks(int n, int intervalMs = 500);

    // The elapsed-time measurement: start, then stop sets clksecs.
    void secclockStart();
    void secclockStop();

    // STOP TX: only while the port is open. Closes the port and refuses
    // every later send until the next run. True when it acted.
    bool stopRequest();

    // The pacing after each byte. The default is the calibrated busy count;
    // tests put a fake in its place that advances their clock instead.
    std::function<void(std::int32_t)> pacer;
    // The busy count itself: `count` increments of a counter in memory.
    void busyCount(std::int32_t count);

    SerialPort &port() { return port_; }
    EventPump &pump() { return pump_; }

private:
    void drain();
    // True when the open port has failed; it is then closed as above.
    bool portFailed();
    // The send ends with the port's message; nothing more goes out in this run.
    void failSend(int err);
    void showPortError(int err);

    SerialPort &port_;
    EventPump &pump_;
    Platform &platform_;
    const Model &model_;
    // The busy-loop counter. volatile: every increment is a store the
    // compiler must keep, so a count costs the same in every build.
    volatile std::int32_t txloop_ = 0;
    std::int64_t clockStartUs_ = 0;
};

} // namespace marlune

#pragma once
// The event loop and the clocks, as the transmission sees them. The link
// and the sequence run on the one GUI thread and give the loop its turn
// through this interface only, so the window's stop buttons and timers act
// while they run; the tests put a fake clock behind it so that the pauses
// the control unit needs cost no real time.

#include <cstdint>
#include <functional>
#include <string>

namespace marlune {

class EventPump {
public:
    virtual ~EventPump() = default;

    // Lets the pending events run once, without waiting for new ones.
    virtual void yield() = 0;
    // Runs the event loop until `ready` holds or the monotonic clock reaches
    // `deadlineUs`. Sleeps between events (readable data, timers, clicks);
    // never spins.
    virtual void waitUntil(std::int64_t deadlineUs, const std::function<bool()> &ready) = 0;
    // A monotonic clock in microseconds: durations are measured on it,
    // never on the time of day, which can jump or pass midnight.
    virtual std::int64_t nowUs() = 0;
    // The time of day as the status lines show it.
    virtual std::string wallClockText() = 0;
};

} // namespace marlune

#pragma once
// The event loop of the program as the transmission's pump: yields process
// the pending events; waits sleep in the event loop until an event or the
// deadline's timer wakes them. The clock is monotonic.

#include "transmission/core/eventpump.h"

#include <QElapsedTimer>

namespace marlune {

class QtPump : public EventPump {
public:
    // `speed` above 1 makes the clock run faster than real time (tests only:
    // the pauses shrink, everything else stays real).
    explicit QtPump(double speed = 1.0);

    void yield() override;
    void waitUntil(std::int64_t deadlineUs, const std::function<bool()> &ready) override;
    std::int64_t nowUs() override;
    std::string wallClockText() override;

private:
    QElapsedTimer clock_;
    double speed_;
};

} // namespace marlune

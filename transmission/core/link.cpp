/*
 * Moves the bytes of a transmission run over one serial port and collects the unit's replies.
 * sendframe writes byte by byte through the pacer, waits for an answer when the send is a framed
 * command, then drains the output; the waits go through the event pump. A stop and a port failure
 * both close the port and set txstopped and txabort, which sendframe and the send sequence
 * consult; a failure also sets txfailed. The port must be opened through portctl first, or
 * sendframe sends nothing.
 */
#include "transmission/core/link.h"

#include "model/textform.h"

#include <algorithm>

namespace marlune {

Link::Link(SerialPort &port, EventPump &pump, Platform &platform, const Model &model)
    : port_(port), pump_(pump), platform_(platform), model_(model)
{
    // The lambda holds this object's address, so a copied Link would still count in the original's
    // counter.
    pacer = [this](std::int32_t count) { busyCount(count); };
}

void Link::busyCount(std::int32_t count)
{
    txloop_ = 0;
    while (txloop_ < count)
        txloop_ = txloop_ + 1;
}

int Link::portctl(int mode)
{
    int err = 0;
    switch (mode) {
    case PortConfigure:
        err = port_.configure(portSlot, speed == 0 ? 9600 : 19200);
        break;
    case PortOpen:
        if (!port_.isOpen()) {
            err = port_.open();
            // Cleared only when the port was closed before this call; opening an open port keeps
            // the earlier number.
            txfailed = 0;
        }
        break;
    case PortClose:
        if (port_.isOpen())
            port_.close();
        break;
    default:
        break;
    }
    if (err != 0)
        showPortError(err);
    return err;
}

void Link::showPortError(int err)
{
    std::string text;
    switch (err) {
    case PortErrUnavailable:
        text = model_.text("msgtxerr1");
        break;
    case PortErrLineStalled:
        text = model_.text("msgtxerr3");
        break;
    default:
        text = model_.text("msgtxerr2") + printForm(err);
        break;
    }
    platform_.message(text, MsgButtons::Ok, MsgIcon::Error, kProgramName);
    if (port_.isOpen())
        port_.close();
}

bool Link::portFailed()
{
    const int err = port_.failure();
    if (err == 0)
        return false;
    failSend(err);
    return true;
}

void Link::failSend(int err)
{
    // What was on its way is lost with the line. Nothing more is sent in
    // this run, which ends at its next look at the stop flag.
    showPortError(err);
    txfailed = err;
    txstopped = 1;
    txabort = -1;
}

std::string Link::sendframe(std::string_view lead, std::string_view trail, std::string_view body)
{
    if (!port_.isOpen() || txstopped != 0)
        return {};
    const std::int32_t delay = txdelay;
    auto out = [&](std::string_view part) {
        for (char c : part) {
            port_.write(static_cast<std::uint8_t>(c));
            if (portFailed())
                return false;
            pacer(delay);
        }
        return true;
    };
    if (!out(lead) || !out(body) || !out(trail))
        return {};

    std::string reply;
    if (!lead.empty() && !trail.empty()) {
        const char etx = trail.front();
        // The poll budget: the count before the first chunk, fifteen times
        // the count after each chunk, and at least one poll in all.
        std::int64_t polls = std::max<std::int64_t>(delay, 1);
        // With a delay of 1000000 the first wait lasts up to one second and each later one about
        // fifteen. With a delay of 0 the first wait is the 20 ms minimum and the budget after a
        // chunk is -1, so a single chunk ends the collection.
        while (polls > 0) {
            const std::int64_t waitUs = std::max(polls * kPollUs, kMinReplyWaitUs);
            pump_.waitUntil(pump_.nowUs() + waitUs,
                            [this] { return port_.inBufferCount() > 0 || port_.failure() != 0; });
            // The wait also ends on a port failure, so that is tested before an empty buffer is
            // taken for silence.
            if (portFailed())
                return {};
            if (port_.inBufferCount() <= 0)
                break;
            const std::string chunk = port_.readAll();
            reply += chunk;
            if (chunk.find(etx) != std::string::npos)
                break;
            polls = 15 * static_cast<std::int64_t>(delay) - 1;
        }
    }
    // A failure found while draining leaves the reply as collected, so callers must look at
    // txfailed as well.
    drain();
    return reply;
}

void Link::drain()
{
    pump_.yield();
    int left = port_.outBufferCount();
    std::int64_t movedAt = pump_.nowUs();
    while (!portFailed() && port_.outBufferCount() > 0) {
        const int now = port_.outBufferCount();
        // Any shrinking restarts the stall clock: a long output may take over ten seconds in
        // total.
        if (now < left) {
            left = now;
            movedAt = pump_.nowUs();
        } else if (pump_.nowUs() - movedAt >= kDrainStallUs) {
            failSend(PortErrLineStalled);
            return;
        }
        // No event tells when the line has taken the bytes: look again after
        // about the time the bytes need on the line, at least a millisecond.
        const std::int64_t byteUs = speed == 0 ? 1042 : 521;
        // 100 bytes left at 9600 baud give 100 * 1042 = 104200 microseconds.
        const std::int64_t waitUs = std::max<std::int64_t>(1000, port_.outBufferCount() * byteUs);
        pump_.waitUntil(pump_.nowUs() + waitUs,
                        [this] { return port_.outBufferCount() == 0 || port_.failure() != 0; });
    }
}

void Link::waitticks(int n, int intervalMs)
{
    // Four ticks of 500 ms give 2000000 microseconds; the cast keeps the product in 64 bits.
    const std::int64_t end = pump_.nowUs() + static_cast<std::int64_t>(n) * intervalMs * 1000;
    while (pump_.nowUs() < end)
        pump_.waitUntil(end, [] { return false; });
}

void Link::secclockStart()
{
    clkstart = pump_.wallClockText();
    clockStartUs_ = pump_.nowUs();
}

void Link::secclockStop()
{
    clkend = pump_.wallClockText();
    const std::int64_t elapsed = pump_.nowUs() - clockStartUs_;
    // Part seconds are cut off, and a clock that went backwards counts as 0.
    clksecs = static_cast<int>(std::max<std::int64_t>(elapsed, 0) / 1000000);
}

bool Link::stopRequest()
{
    if (!port_.isOpen())
        return false;
    port_.clearBuffers();
    portctl(PortClose);
    txstopped = 1;
    txabort = -1;
    return true;
}

} // namespace marlune

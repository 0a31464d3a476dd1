#pragma once
// A scripted serial port and an event loop on a fake clock, for headless
// tests of the link, the sequence and the calibration. Time moves only when
// the code under test waits or paces, so the pauses the control unit needs
// cost no real time.

#include "transmission/core/eventpump.h"
#include "transmission/core/serialport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace marlune::testing {

class FakePump : public EventPump {
public:
    std::int64_t now = 1'000'000'000; // far from zero: no code may rely on the origin
    int yields = 0;
    std::vector<std::int64_t> waits; // deadlines asked for, relative to the time of asking
    // Runs at every yield and at every moment the clock moves, with the
    // current time: a test presses STOP here.
    std::function<void()> onEvent;
    // When the next input arrives (or -1): the scripted port answers this.
    std::function<std::int64_t()> nextArrival;
    std::function<void()> deliver; // moves arrived input into the buffer

    void yield() override
    {
        ++yields;
        if (deliver)
            deliver();
        if (onEvent)
            onEvent();
    }
    void waitUntil(std::int64_t deadlineUs, const std::function<bool()> &ready) override
    {
        waits.push_back(deadlineUs - now);
        for (;;) {
            if (deliver)
                deliver();
            if (onEvent)
                onEvent();
            if (ready() || now >= deadlineUs)
                return;
            const std::int64_t next = nextArrival ? nextArrival() : -1;
            now = next >= 0 && next < deadlineUs ? std::max(next, now) : deadlineUs;
        }
    }
    std::int64_t nowUs() override { return now; }
    std::string wallClockText() override { return "T" + std::to_string(now / 1000000); }
};

class FakePort : public SerialPort {
public:
    explicit FakePort(FakePump &pump) : pump_(pump)
    {
        pump.nextArrival = [this] { return pending_.empty() ? -1 : pending_.front().at; };
        pump.deliver = [this] { deliverDue(); };
    }

    // ---- the script ----------------------------------------------------
    int configureError = 0, openError = 0;
    // The unit on the other end: gets each byte, returns its answer.
    std::function<std::string(std::uint8_t)> unit;
    std::int64_t latencyUs = 2000;    // from the last byte of a command to the answer
    // Line time of one byte and what the pacing adds, in microseconds.
    std::function<std::int64_t()> byteCostUs = [] { return 0; };
    // The device goes away once this many bytes have been written, or at
    // this time (-1: never): from then on the open port reports `failError`,
    // and what was written stays in its output for good, as on a dead line.
    long failAt = -1;
    std::int64_t failTimeUs = -1;
    int failError = 68;
    // The line takes no more bytes once this many have been written (-1:
    // never): they stay in the output, and the port reports no failure.
    long stallAt = -1;

    // ---- what happened -------------------------------------------------
    std::string written;
    int configuredSlot = -1, configuredBaud = 0;
    int opens = 0, closes = 0, clears = 0;

    int configure(int slot, int baud) override
    {
        configuredSlot = slot;
        configuredBaud = baud;
        if (slot == 0)
            return 8002;
        return configureError;
    }
    int open() override
    {
        if (openError != 0)
            return openError;
        ++opens;
        open_ = true;
        return 0;
    }
    void close() override
    {
        clearBuffers();
        ++closes;
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    void write(std::uint8_t byte) override
    {
        written.push_back(static_cast<char>(byte));
        pump_.now += byteCostUs();
        if (unit) {
            std::string answer = unit(byte);
            if (!answer.empty())
                arrive(answer, pump_.now + latencyUs);
        }
    }
    int outBufferCount() override
    {
        if (!open_)
            return 0;
        if (stallAt >= 0 && static_cast<long>(written.size()) >= stallAt)
            return static_cast<int>(written.size() - static_cast<std::size_t>(stallAt)) + 1;
        return failed() ? 1 : 0;
    }
    int inBufferCount() override
    {
        deliverDue();
        return open_ ? static_cast<int>(input_.size()) : 0;
    }
    std::string readAll() override
    {
        std::string s;
        s.swap(input_);
        return s;
    }
    int failure() override { return failed() ? failError : 0; }
    void clearBuffers() override
    {
        ++clears;
        input_.clear();
        pending_.clear();
    }

    // Input that reaches the port at time `at`.
    void arrive(const std::string &bytes, std::int64_t at) { pending_.push_back({at, bytes}); }

private:
    bool failed() const
    {
        return open_ && ((failAt >= 0 && static_cast<long>(written.size()) >= failAt) ||
                         (failTimeUs >= 0 && pump_.now >= failTimeUs));
    }

    void deliverDue()
    {
        while (!pending_.empty() && pending_.front().at <= pump_.now) {
            if (open_)
                input_ += pending_.front().bytes;
            pending_.pop_front();
        }
    }

    struct Pending {
        std::int64_t at;
        std::string bytes;
    };
    FakePump &pump_;
    bool open_ = false;
    std::string input_;
    std::deque<Pending> pending_;
};

} // namespace marlune::testing

// The link layer over the scripted port: framing, reply collection by poll
// budget, pacing, port errors, STOP, tick waits and the second clock.
#include "support/txrig.h"
#include "transmission/core/portslots.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace marlune;
using namespace marlune::testing;

namespace {

constexpr std::int64_t kMs = 1000;

std::string stx(const std::string &s) { return "\x02" + s; }

} // namespace

TEST(Link, CommandIsFramedAndItsReplyCollected)
{
    TxRig rig;
    rig.port.unit = [](std::uint8_t b) { return b == 0x03 ? std::string("\x02" "3020\x03") : std::string(); };
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "30"), "\x02" "3020\x03");
    EXPECT_EQ(rig.port.written, "\x02" "30\x03");
    // Data goes out bare and waits for nothing.
    EXPECT_EQ(rig.link.sendframe("", "", "\x02\x03\xFF"), "");
    EXPECT_EQ(rig.port.written.substr(4), "\x02\x03\xFF");
}

TEST(Link, ReplyInTwoChunksAndBytesBehindTheEnd)
{
    TxRig rig;
    rig.port.unit = nullptr;
    const std::int64_t t0 = rig.pump.now;
    rig.port.arrive(stx("30"), t0 + 5 * kMs);
    rig.port.arrive("20\x03", t0 + 15 * kMs);
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "30"), "\x02" "3020\x03");
    // What arrives after the read that held the end begins the next reply.
    rig.port.arrive("\x02" "E", rig.pump.now + kMs);
    rig.pump.now += 2 * kMs;
    rig.port.arrive("1\x03", rig.pump.now + kMs);
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "\x02" "E1\x03");
}

TEST(Link, CountOfZeroGivesOnePollAndALateAnswerWaitsForTheNextCommand)
{
    TxRig rig;
    rig.port.unit = nullptr;
    rig.link.txdelay = 0;
    const std::int64_t t0 = rig.pump.now;
    rig.port.arrive("\x02" "31\x03", t0 + kMinReplyWaitUs + 5 * kMs);
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "");
    EXPECT_GE(rig.pump.now - t0, kMinReplyWaitUs);
    rig.pump.now += 10 * kMs;
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "\x02" "31\x03");
}

TEST(Link, AChunkWithoutTheEndWaitsFifteenTimesTheCount)
{
    TxRig rig;
    rig.port.unit = nullptr;
    rig.link.txdelay = 100000; // 0.1 s of polls
    const std::int64_t t0 = rig.pump.now;
    rig.port.arrive("\x02" "3", t0 + 50 * kMs);
    rig.port.arrive("1\x03", t0 + 50 * kMs + 1400 * kMs); // within 15 x 0.1 s
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "\x02" "31\x03");

    rig.port.arrive("\x02" "3", rig.pump.now + 50 * kMs);
    rig.port.arrive("1\x03", rig.pump.now + 50 * kMs + 1600 * kMs); // too late
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "\x02" "3");
}

TEST(Link, PacingRunsTheCountAfterEveryByte)
{
    TxRig rig;
    std::vector<std::int32_t> counts;
    rig.link.pacer = [&](std::int32_t n) { counts.push_back(n); };
    rig.link.txdelay = 777;
    rig.link.sendframe("", "", "abc");
    EXPECT_EQ(counts, (std::vector<std::int32_t>{777, 777, 777}));
    // The real busy count runs to its end for any count, large or not.
    Link plain(rig.port, rig.pump, rig.p, rig.m);
    plain.busyCount(0);
    plain.busyCount(-5);
    plain.busyCount(100000);
}

TEST(Link, ClosedPortOrStopSendsNothing)
{
    TxRig rig;
    rig.link.txstopped = 1;
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "30"), "");
    rig.link.txstopped = 0;
    rig.link.portctl(PortClose);
    EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "30"), "");
    EXPECT_TRUE(rig.port.written.empty());
}

TEST(Link, PortErrorsShowTheirMessageAndLeaveThePortClosed)
{
    struct Case {
        int error;
        const char *text;
    };
    for (const Case c : {Case{PortErrUnavailable, "<msgtxerr1>"}, Case{PortErrIo, "<msgtxerr2> 57"}}) {
        TxRig rig;
        rig.link.portctl(PortClose);
        rig.port.openError = c.error;
        EXPECT_EQ(rig.link.portctl(PortOpen), c.error);
        ASSERT_EQ(rig.p.messages.size(), 1u);
        EXPECT_EQ(rig.p.messages[0].text, c.text);
        EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Error);
        EXPECT_FALSE(rig.port.isOpen());
    }
    // No port option selected.
    TxRig rig;
    rig.link.portSlot = 0;
    EXPECT_EQ(rig.link.portctl(PortConfigure), PortErrInvalidPort);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<msgtxerr2> 8002"});
    EXPECT_FALSE(rig.port.isOpen());
}

TEST(Link, StopActsOnlyOnAnOpenPort)
{
    TxRig rig;
    rig.port.arrive("junk", rig.pump.now);
    EXPECT_TRUE(rig.link.stopRequest());
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.link.txstopped, 1);
    EXPECT_EQ(rig.link.txabort, -1);
    EXPECT_GE(rig.port.clears, 1);
    EXPECT_FALSE(rig.link.stopRequest());
    // The discarded input is gone for good.
    rig.link.txstopped = 0;
    rig.link.portctl(PortOpen);
    EXPECT_EQ(rig.port.inBufferCount(), 0);
}

TEST(Link, TickWaitsLastTheirTicks)
{
    TxRig rig;
    for (int n : {1, 4}) {
        const std::int64_t t0 = rig.pump.now;
        rig.link.waitticks(n);
        EXPECT_GE(rig.pump.now - t0, n * 500 * kMs);
    }
}

TEST(Link, SecondClockCountsElapsedTimeNotTheTimeOfDay)
{
    TxRig rig;
    rig.link.secclockStart();
    rig.pump.now += 2 * 1000 * kMs + 999 * kMs;
    rig.link.secclockStop();
    EXPECT_EQ(rig.link.clksecs, 2);
    EXPECT_FALSE(rig.link.clkstart.empty());
    EXPECT_FALSE(rig.link.clkend.empty());
}

TEST(PortSlots, TwelveSlotsOnThreeDeviceFamiliesAndTheirOverrides)
{
    const std::vector<std::pair<int, std::string>> table{
        {1, "/dev/ttyS0"},   {4, "/dev/ttyS3"},   {5, "/dev/ttyUSB0"}, {8, "/dev/ttyUSB3"},
        {9, "/dev/ttyACM0"}, {12, "/dev/ttyACM3"}, {0, ""},            {13, ""}};
    for (const auto &[slot, path] : table) {
        ::unsetenv(("MARLUNE_COM" + std::to_string(slot)).c_str());
        EXPECT_EQ(portDevice(slot), path) << slot;
    }
    ::setenv("MARLUNE_COM6", "/tmp/some adapter", 1);
    EXPECT_EQ(portDevice(6), "/tmp/some adapter");
    EXPECT_EQ(portDevice(7), "/dev/ttyUSB2");
    ::setenv("MARLUNE_COM6", "", 1);
    EXPECT_EQ(portDevice(6), "/dev/ttyUSB1");
    ::unsetenv("MARLUNE_COM6");
    EXPECT_TRUE(portPresent("/dev/null"));
    EXPECT_FALSE(portPresent("/dev/no-such-port-here"));
    EXPECT_FALSE(portPresent(""));
}

// The device goes away while the link uses it: in the middle of raw data, on
// the last byte (where only the wait for the line to take the bytes is
// left), in a command, and while the link waits for the reply. The send
// ends there with the port's message, the port is released, later sends go
// nowhere, and an open after it starts clean.
TEST(Link, DeviceLostWhileSendingEndsTheSendWithItsMessage)
{
    struct Case {
        const char *name;
        bool command;
        long failAt;             // bytes written when the device goes
        std::int64_t failInUs;   // or this long after the send starts
        int error;
        const char *message;
    };
    const Case cases[] = {
        {"middle of the data", false, 50, -1, PortErrUnavailable, "<msgtxerr1>"},
        {"last byte of the data", false, 100, -1, PortErrIo, "<msgtxerr2> 57"},
        {"inside a command", true, 2, -1, PortErrUnavailable, "<msgtxerr1>"},
        {"waiting for the reply", true, -1, 5 * kMs, PortErrUnavailable, "<msgtxerr1>"},
    };
    for (const Case &c : cases) {
        TxRig rig;
        rig.port.unit = nullptr; // no answer: only the loss ends the wait
        rig.link.txdelay = 1000000;
        const std::int64_t t0 = rig.pump.now;
        rig.port.failAt = c.failAt;
        rig.port.failTimeUs = c.failInUs >= 0 ? t0 + c.failInUs : -1;
        rig.port.failError = c.error;
        // A send that never ends on its own is stopped long after it should
        // have, so that it fails here instead of hanging.
        rig.pump.onEvent = [&] {
            if (rig.pump.now - t0 > 600 * 1000 * kMs)
                rig.link.stopRequest();
        };
        const std::string reply = c.command ? rig.link.sendframe("\x02", "\x03", "30")
                                            : rig.link.sendframe("", "", std::string(100, '\xFF'));
        EXPECT_EQ(reply, "") << c.name;
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(rig.port.isOpen()) << c.name;
        EXPECT_EQ(rig.link.txfailed, c.error) << c.name;
        EXPECT_EQ(rig.link.txstopped, 1) << c.name;
        EXPECT_EQ(rig.link.txabort, -1) << c.name;
        if (c.failAt >= 0) {
            EXPECT_EQ(static_cast<long>(rig.port.written.size()), c.failAt) << c.name;
        }
        // No waiting on a dead line beyond the reply's own poll budget.
        EXPECT_LE(rig.pump.now - t0, 1000 * kMs) << c.name;

        const std::size_t sent = rig.port.written.size();
        EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "31"), "") << c.name;
        EXPECT_EQ(rig.port.written.size(), sent) << c.name;
        EXPECT_EQ(rig.messageTexts().size(), 1u) << c.name;

        rig.port.failAt = -1;
        rig.port.failTimeUs = -1;
        rig.link.txstopped = 0;
        ASSERT_EQ(rig.link.portctl(PortOpen), 0) << c.name;
        EXPECT_EQ(rig.link.txfailed, 0) << c.name;
        rig.link.sendframe("", "", "ab");
        EXPECT_EQ(rig.port.written.substr(sent), "ab") << c.name;
    }
}

// A line that stops taking bytes while the device is still there (nothing
// reads at the far end): the drain gives up once the output has not shrunk
// for the stall time, with the stalled-line message, never the missing
// device's, and never an endless wait.
TEST(Link, OutputThatNeverDrainsEndsTheSendAsAStalledLine)
{
    TxRig rig;
    rig.port.unit = nullptr;
    rig.port.stallAt = 60;
    const std::int64_t t0 = rig.pump.now;
    EXPECT_EQ(rig.link.sendframe("", "", std::string(100, '\xFF')), "");
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<msgtxerr3>"});
    EXPECT_EQ(rig.link.txfailed, PortErrLineStalled);
    EXPECT_EQ(rig.link.txabort, -1);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_GE(rig.pump.now - t0, kDrainStallUs);
    EXPECT_LE(rig.pump.now - t0, 2 * kDrainStallUs);
}

// The pacing calibration on the fake clock: the time of a run is the line
// time of its bytes plus the cost of the counts the pacing spends on them.
#include "support/txrig.h"
#include "transmission/core/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace marlune;
using namespace marlune::testing;

namespace {

struct CalRig : TxRig {
    // Nanoseconds one count costs at each speed, and the line time of a byte.
    double nsPerCount[2] = {10, 10};
    std::int64_t lineUs[2] = {1042, 521};
    int runs = 0;

    CalRig()
    {
        port.unit = nullptr;
        link.portctl(PortClose);
        m.cfgdir = "/home/organ/settings";
        m.cfgset[0] = " 5 6";
        link.txdelays = {5, 6};
        port.byteCostUs = [this] { return lineUs[link.speed]; };
        link.pacer = [this](std::int32_t n) {
            if (n > 0)
                pump.now += static_cast<std::int64_t>(n * nsPerCount[link.speed] / 1000);
        };
    }
    // The run time a count gives at a speed, in whole seconds.
    int runSeconds(int r, std::int32_t count) const
    {
        const int bytes = r == 0 ? 5100 : 10100;
        return static_cast<int>(bytes * (lineUs[r] + static_cast<std::int64_t>(count * nsPerCount[r] / 1000)) / 1000000);
    }
};

} // namespace

TEST(Calibration, FindsTheCountOfThirteenSecondsAtBothSpeeds)
{
    CalRig rig;
    rig.p.replies = {MsgResult::Yes};
    const int opensBefore = rig.port.opens;
    autoset(rig.link, rig.sink, rig.m, rig.p);

    const auto counts = rig.link.txdelays;
    for (int r = 0; r < 2; ++r) {
        const int t = rig.runSeconds(r, counts[static_cast<std::size_t>(r)]);
        EXPECT_GE(t, 11) << r;
        EXPECT_LE(t, 15) << r;
    }
    EXPECT_EQ(rig.m.cfgset[0], formatPacingCounts(counts[0], counts[1]));
    EXPECT_EQ(rig.m.modcfg, -1);
    EXPECT_EQ(parsePacingCounts(rig.m.cfgset[0]), counts);
    ASSERT_EQ(rig.p.messages.size(), 2u);
    EXPECT_EQ(rig.p.messages[0].text, "<TXCONF>");
    EXPECT_EQ(rig.p.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rig.p.messages[1].text,
              "<TXAUTEND> - (/home/organ/settings/PLXCF.VBE - delay " + rig.m.cfgset[0] + ")");
    // Both speeds went through the port, 9600 first; the bar and lines end cleared.
    EXPECT_EQ(rig.sink.speeds, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.port.opens - opensBefore, 2);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.sink.value, 0);
    EXPECT_EQ(rig.sink.line[0], " ");
    EXPECT_TRUE(rig.port.written.find_first_not_of('\xFF') == std::string::npos);
}

TEST(Calibration, AnsweringNoChangesNothing)
{
    CalRig rig;
    rig.p.replies = {MsgResult::No};
    autoset(rig.link, rig.sink, rig.m, rig.p);
    EXPECT_EQ(rig.p.messages.size(), 1u);
    EXPECT_TRUE(rig.port.written.empty());
    EXPECT_EQ(rig.m.cfgset[0], " 5 6");
    EXPECT_EQ(rig.m.modcfg, 0);
}

TEST(Calibration, SlowComputerEndsWithTheCountOne)
{
    // Even a count of 0 costs 13 s or more: 0 after the first pass, then 1.
    CalRig rig;
    rig.lineUs[0] = 2600;
    rig.link.portSlot = 1;
    rig.link.portctl(PortOpen);
    EXPECT_TRUE(calibrate(rig.link, rig.sink, rig.m, 0));
    EXPECT_EQ(rig.link.txdelay, 1);
    EXPECT_EQ(rig.port.written.size(), 2u * 51 * 100);
}

TEST(Calibration, NoPairFromTheFirstPhaseGoesOnFromTheCurrentCount)
{
    // The run time never moves with the count: no pair to scale by, so the
    // test phase must not divide by a time of 0.
    CalRig rig;
    rig.nsPerCount[0] = 0;
    rig.link.portctl(PortOpen);
    EXPECT_TRUE(calibrate(rig.link, rig.sink, rig.m, 0));
    EXPECT_GE(rig.link.txdelay, 1);
    // 21 passes of the first phase each added a step to the first count.
    EXPECT_TRUE(rig.sink.sawStatus(0, "<TXATTEND>    (TEST: /cntloop 0 /delay 880000)"));
}

TEST(Calibration, HugeCountsSaturateInsteadOfOverflowing)
{
    CalRig rig;
    rig.nsPerCount[0] = 0.000001; // counts cost next to nothing
    rig.link.portctl(PortOpen);
    EXPECT_TRUE(calibrate(rig.link, rig.sink, rig.m, 0));
    EXPECT_GE(rig.link.txdelay, 1);
}

TEST(Calibration, NineteenTwoHundredFarBelowHalfTakesHalfTheOtherCount)
{
    CalRig rig;
    rig.nsPerCount[1] = 100; // a count at 19200 costs ten times more
    rig.p.replies = {MsgResult::Yes};
    autoset(rig.link, rig.sink, rig.m, rig.p);
    const auto counts = rig.link.txdelays;
    EXPECT_EQ(counts[1], static_cast<std::int32_t>(std::nearbyint(counts[0] / 2.0)));
    ASSERT_EQ(rig.p.messages.size(), 2u);
    EXPECT_EQ(rig.p.messages[1].text,
              "<TXAUTEND> - (/home/organ/settings/PLXCF.VBE - delay " + rig.m.cfgset[0] + " * )");
}

TEST(Calibration, StopDuringTheSecondSpeedKeepsTheOldCounts)
{
    CalRig rig;
    rig.p.replies = {MsgResult::Yes};
    int blocksAt19200 = 0;
    rig.pump.onEvent = [&] {
        // Stop AUTOSET, pressed in the fourth run at 19200.
        if (rig.sink.calibrating.size() == 3 && ++blocksAt19200 == 350)
            rig.link.txabort = -1;
    };
    autoset(rig.link, rig.sink, rig.m, rig.p);
    EXPECT_EQ(rig.m.cfgset[0], " 5 6");
    EXPECT_EQ(rig.link.txdelays, (std::array<std::int32_t, 2>{5, 6}));
    EXPECT_EQ(rig.m.modcfg, 0);
    ASSERT_EQ(rig.p.messages.size(), 2u);
    EXPECT_EQ(rig.p.messages[1].text, "<TXAUTEND> - (/home/organ/settings/PLXCF.VBE - delay  5 6)");
    EXPECT_FALSE(rig.port.isOpen());
}

// A port that cannot be used ends AUTOSET with its own message: the stored
// counts stay, nothing is marked for saving, and no "finished" follows that
// would read as a calibration that worked. Neither is the same port tried
// again for the other speed.
TEST(Calibration, PortFailureEndsTheRunWithItsMessageAlone)
{
    struct Case {
        const char *name;
        int slot;
        int openError;
        long failAt;   // bytes written when the device goes (-1: never)
        long stallAt;  // bytes written when the line stops taking them (-1: never)
        const char *message;
        std::vector<int> speeds;
    };
    const long at9600 = 3 * 5100 + 40, at19200 = 5 * 5100 + 10100 * 2 + 7;
    const Case cases[] = {
        {"no port chosen", 0, 0, -1, -1, "<msgtxerr2> 8002", {0}},
        {"no device behind the port", 1, PortErrUnavailable, -1, -1, "<msgtxerr1>", {0}},
        {"device lost at 9600", 1, 0, at9600, -1, "<msgtxerr1>", {0}},
        {"device lost at 19200", 1, 0, at19200, -1, "<msgtxerr1>", {0, 1}},
        {"line stalled at 9600", 1, 0, -1, at9600, "<msgtxerr3>", {0}},
    };
    for (const Case &c : cases) {
        CalRig rig;
        rig.link.portSlot = c.slot;
        rig.port.openError = c.openError;
        rig.port.failAt = c.failAt;
        rig.port.stallAt = c.stallAt;
        rig.p.replies = {MsgResult::Yes};
        autoset(rig.link, rig.sink, rig.m, rig.p);
        EXPECT_EQ(rig.messageTexts(), (std::vector<std::string>{"<TXCONF>", c.message})) << c.name;
        EXPECT_EQ(rig.m.cfgset[0], " 5 6") << c.name;
        EXPECT_EQ(rig.m.modcfg, 0) << c.name;
        EXPECT_EQ(rig.link.txdelays, (std::array<std::int32_t, 2>{5, 6})) << c.name;
        EXPECT_EQ(rig.sink.speeds, c.speeds) << c.name;
        // The speed shown paces with its stored count, not a trial one.
        EXPECT_EQ(rig.link.txdelay, rig.link.txdelays[static_cast<std::size_t>(rig.link.speed)]) << c.name;
        EXPECT_FALSE(rig.port.isOpen()) << c.name;
    }
}

TEST(PacingCounts, ReadFromAndWrittenToTheSettings)
{
    using A = std::array<std::int32_t, 2>;
    const std::vector<std::pair<std::string, A>> table{
        {" 0 0", {0, 0}},
        {" 12000  6000", {12000, 6000}},
        {" 12000 6000", {12000, 6000}},
        {"", {0, 0}},
        {"7", {0, 0}},
        {" 7 ", {0, 0}},
        {" 99999999999 5", {0, 5}},   // does not fit 32 bits: not calibrated
        {" 2147483647 -3", {2147483647, -3}},
    };
    for (const auto &[text, counts] : table)
        EXPECT_EQ(parsePacingCounts(text), counts) << text;
    EXPECT_EQ(formatPacingCounts(12000, 6000), " 12000  6000");
}

// What the transmission window decides at load and at close.
#include "support/txrig.h"
#include "model/cells.h"
#include "transmission/core/txform.h"

#include <gtest/gtest.h>

using namespace marlune;
using namespace marlune::testing;

// The number in the setting holds both choices as port plus 12 for the faster speed. "17" is 5 +
// 12, so port 5 at speed 1, and "12" is no port at speed 1. "30" leaves 18 after the 12 is taken
// off, which names no port, so both values fall back to 0, as they do for negative, empty and
// non-numeric text.
TEST(TxForm, PortAndSpeedFromSettingsElementFive)
{
    struct Case {
        const char *text;
        int port, baud;
    };
    for (const Case c : {Case{"17", 5, 1}, Case{"30", 0, 0}, Case{" 11", 11, 0}, Case{"12", 0, 1},
                         Case{"23", 11, 1}, Case{"-4", 0, 0}, Case{"", 0, 0}, Case{"x", 0, 0}}) {
        const PortChoice p = portFromSetting(c.text);
        EXPECT_EQ(p.port, c.port) << c.text;
        EXPECT_EQ(p.baud, c.baud) << c.text;
    }
}

TEST(TxForm, PortSettingWrittenOnlyWhenChanged)
{
    Model m;
    m.cfgset[5] = "17";
    // Port 5 at speed 1 encodes to 17 again, so the store reports no change and leaves the save
    // mark alone, although the stored text lacks the leading blank that written values carry.
    EXPECT_FALSE(storePortSetting(m, {5, 1}));
    EXPECT_EQ(m.modcfg, 0);
    EXPECT_TRUE(storePortSetting(m, {2, 0}));
    EXPECT_EQ(m.cfgset[5], " 2");
    EXPECT_EQ(m.modcfg, -1);
}

// One speed is chosen at a time: the link configures it and paces with its
// count; a value that names no speed counts as 9600.
TEST(TxForm, ChosenSpeedIsTheSpeedTheLinkUses)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (auto [chosen, speed] : cases) {
        TxRig rig;
        rig.link.txdelays = {12000, 6000};
        chooseSpeed(rig.link, chosen);
        EXPECT_EQ(rig.link.speed, speed) << chosen;
        EXPECT_EQ(rig.link.txdelay, speed == 1 ? 6000 : 12000) << chosen;
        // The count is checked before this call and the baud rate after it, because the rate
        // reaches the port when the port is configured.
        rig.link.portctl(PortConfigure);
        EXPECT_EQ(rig.port.configuredBaud, speed == 1 ? 19200 : 9600) << chosen;
    }
}

TEST(TxForm, TargetsOfTheProject)
{
    struct Case {
        int ncorg, sysmode, kept;
        std::array<bool, 6> enabled;
        int selected;
    };
    // Index 0 of the flags is the console and index n is organ body n. Bodies above ncorg are off,
    // and sysmode 1 also takes body 1 away, while sysmode 2 leaves it on offer.
    const std::vector<Case> table{
        {2, 0, 2, {true, true, true, false, false, false}, 2},
        {2, 1, 2, {true, false, true, false, false, false}, 2},
        // A kept organ body 1 in multi-cable mode is not offered: console.
        {2, 1, 1, {true, false, true, false, false, false}, 0},
        // Kept from a project with five bodies, now two.
        {2, 0, 4, {true, true, true, false, false, false}, 0},
        {5, 2, 5, {true, true, true, true, true, true}, 5},
        {1, 0, -3, {true, true, false, false, false, false}, 0},
    };
    for (const Case &c : table) {
        Model m;
        m.ncorg = c.ncorg;
        m.sysmode = c.sysmode;
        m.txtarget = c.kept;
        const TargetChoice t = chooseTarget(m);
        EXPECT_EQ(t.enabled, c.enabled) << c.ncorg << " " << c.kept;
        EXPECT_EQ(t.selected, c.selected) << c.ncorg << " " << c.kept;
        // The choice is written back to the model, so a kept target that is no longer offered does
        // not survive there.
        EXPECT_EQ(m.txtarget, c.selected);
    }
}

TEST(TxForm, TablePReadyWhenTheLastStopsRowHasItsSeparator)
{
    Model m;
    m.regtab[reg::Count] = 3;
    // With a count of 3 the last row is index 2. That row alone is filled here, so the check
    // cannot depend on the rows before it.
    m.tabprows[2] = "R3    .....";
    EXPECT_FALSE(tablePReady(m));
    m.tabprows[2] = std::string("R3    .....") + '\xB3' + ".....";
    EXPECT_TRUE(tablePReady(m));
    // With a count of 0 there is no last row to look at, and the table counts as ready.
    m.regtab[reg::Count] = 0;
    EXPECT_TRUE(tablePReady(m));
}

TEST(TxForm, TargetCaptions)
{
    Model m;
    keyTexts(m);
    EXPECT_EQ(targetCaption(m, 0), "<CONSL>");
    // The key for body 1 has a zero in it and the key for body 5 has none, so the caption key is
    // not simply the prefix with the number added.
    EXPECT_EQ(targetCaption(m, 1), "<CORG01>");
    EXPECT_EQ(targetCaption(m, 5), "<CORG5>");
}

// START TX is offered only when all three hold; any one missing keeps it off.
TEST(TxForm, StartOfferedOnlyWithThePassedTestThePacingAndTablePReady)
{
    struct Case {
        bool configOk;
        std::array<std::int32_t, 2> counts;
        bool tablePConfirmed;
        bool start;
    };
    // Both counts must be above 0: {1, 1} is the smallest pair that passes, while a 0 or a
    // negative value at either speed blocks the start even when the other speed is calibrated.
    const Case cases[] = {
        {true, {5000, 2500}, true, true},
        {false, {5000, 2500}, true, false},
        {true, {0, 2500}, true, false},
        {true, {5000, 0}, true, false},
        {true, {-7, 2500}, true, false},
        {true, {1, 1}, true, true},
        {true, {5000, 2500}, false, false},
    };
    for (const Case &c : cases) {
        Model m;
        m.regtab[reg::Count] = 3;
        m.tabprows[2] = c.tablePConfirmed ? std::string("R3    .....") + '\xB3' + "....." : "R3    .....";
        EXPECT_EQ(mayStart(m, c.configOk, c.counts), c.start)
            << c.configOk << " " << c.counts[0] << " " << c.counts[1] << " " << c.tablePConfirmed;
    }
}

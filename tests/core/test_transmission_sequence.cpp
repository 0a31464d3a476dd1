// The command sequence with the control unit, over the scripted port and
// the fake clock: every branch of the dialogue and a stop in every phase.
#include "model/project.h"
#include "model/cells.h"
#include "support/txrig.h"

#include <gtest/gtest.h>

using namespace marlune;
using namespace marlune::testing;

namespace {

// The fake clock counts in microseconds.
constexpr std::int64_t kSecond = 1000000;

std::vector<std::string> commands(std::initializer_list<const char *> l) { return {l.begin(), l.end()}; }

} // namespace

// The identification the unit answers with and the layout that must be built for it. They are kept
// apart because a blank identification has no layout of its own and gets "10".
struct LayoutCase {
    const char *ident;
    const char *layout;
};

class SequenceLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SequenceLayouts, UnitAcceptsThePartsOfItsLayout)
{
    TxRig rig;
    const LayoutCase c = GetParam();
    rig.unit.ident = c.ident;
    // The scripted unit counts data bytes to know where a part ends, so it needs the lengths of
    // the layout before the run starts. They follow the layout and not the identification, which
    // differ in the blank case.
    rig.expectLengths(c.layout);
    const std::int64_t start = rig.pump.now;
    rig.run(0);

    EXPECT_EQ(rig.builtLayouts, std::vector<std::string>{c.layout});
    // "30" is the handshake, "31" follows part 1, "35" announces part 2 and "36" asks for the
    // verdict after it. A second copy of any of them would mean that an answer was missed and the
    // command repeated.
    EXPECT_EQ(rig.unit.commands, commands({"30", "31", "35", "36"}));
    EXPECT_TRUE(rig.unit.part1Ok);
    EXPECT_TRUE(rig.unit.part2Ok);
    ASSERT_EQ(rig.p.messages.size(), 1u);
    EXPECT_EQ(rig.p.messages[0].text, "<TXEND>");
    EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(rig.p.messages[0].title, "Marlune");
    EXPECT_TRUE(rig.sink.sawStatus(0, std::string("<TXATTEND>  (CPU Ide ") + c.ident + ") "));
    EXPECT_TRUE(rig.sink.sawStatus(1, "<TXTSTIPO><CONSL> -- " " EEPROM SETUP " " -  65550"));
    // The pauses the unit needs: 2 s after part 1, 0.5 s before "31", 1 s
    // before "34"/"35", 2 s after part 2 and the 3 s of the memory write.
    EXPECT_GE(rig.pump.now - start, 8 * kSecond + kSecond / 2);
    // The window is ready for the next run.
    EXPECT_EQ(rig.sink.value, 0);
    EXPECT_EQ(rig.sink.line[0], " ");
    EXPECT_EQ(rig.sink.line[1], " ");
    EXPECT_FALSE(rig.p.busy);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SequenceLayouts,
                         ::testing::Values(LayoutCase{"20", "20"}, LayoutCase{"21", "21"}, LayoutCase{"10", "10"},
                                           LayoutCase{"  ", "10"}));

// The second argument of run asks for a partial transmission. It changes the announcement before
// part 2 from "35" to "34" and leaves the other commands as they are.
TEST(Sequence, PartialTransmissionAnnouncesItselfWith34)
{
    TxRig rig;
    rig.expectLengths("20");
    rig.run(2, true);
    EXPECT_EQ(rig.unit.commands, commands({"30", "31", "34", "36"}));
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXEND>"});
}

TEST(Sequence, ProgressRunsWithTheCountAboveAHundredOnly)
{
    TxRig rig;
    rig.expectLengths("20");
    rig.run();
    // Sending ends near 909 of 1005, the memory-write display brings the rest.
    const auto &h = rig.sink.progressHistory;
    // The history must reach the full value at some point. The value left in the sink cannot show
    // this, since the bar is back at 0 when a run ends.
    const auto before = std::find(h.begin(), h.end(), kProgressMax);
    ASSERT_NE(before, h.end());
    EXPECT_GT(*std::max_element(h.begin(), h.begin() + 4000), 0);
    EXPECT_TRUE(rig.sink.sawStatus(1, "<TXTSTIPO><CONSL>  -  File: ORGAN.NUM -  100 "));
    EXPECT_TRUE(rig.sink.sawStatus(1, "<TXTSTIPO><CONSL> -  File: ORGAN.ASC -  18   "));

    TxRig slow;
    slow.expectLengths("20");
    // A count of exactly 100 is still on the side where the bar stands still during sending.
    slow.link.txdelay = 100;
    slow.run();
    const auto &s = slow.sink.progressHistory;
    // Nothing moves before the display: the first values are the display's.
    ASSERT_FALSE(s.empty());
    // The memory-write display starts with one thirtieth of the full bar. Had sending moved the
    // bar, a different value would come first.
    EXPECT_NEAR(s.front(), kProgressMax / 30, 1e-9);
    // The percentage field is filled with asterisks when the progress is not followed, so the line
    // must never show 100 in this run.
    EXPECT_TRUE(slow.sink.sawStatus(1, "<TXTSTIPO><CONSL>  -  File: ORGAN.NUM - ****"));
    EXPECT_FALSE(slow.sink.sawStatus(1, "<TXTSTIPO><CONSL>  -  File: ORGAN.NUM -  100 "));
}

TEST(Sequence, SilentUnitGetsFifteenTriesHalfASecondApart)
{
    TxRig rig;
    rig.unit.silent = true;
    const std::int64_t start = rig.pump.now;
    rig.run();
    // Fifteen tries with half a second after each take at least 7.5 s, which is the bound checked
    // below.
    EXPECT_EQ(rig.unit.commands.size(), 15u);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXNOK>"});
    EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Information);
    EXPECT_GE(rig.pump.now - start, 15 * kSecond / 2);
    // The layout comes from the identification, so without an answer the builder is not reached.
    EXPECT_TRUE(rig.builtLayouts.empty());
}

TEST(Sequence, UnitAnsweringLateIsFoundOnALaterTry)
{
    TxRig rig;
    // Four handshakes go unanswered and the fifth succeeds, hence the five "30" commands below.
    // The later steps must then run as usual.
    rig.unit.silentTries = 4;
    rig.expectLengths("20");
    rig.run();
    EXPECT_EQ(std::count(rig.unit.commands.begin(), rig.unit.commands.end(), "30"), 5);
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXEND>"});
}

TEST(Sequence, RefusingUnitEndsWithTheMemoryMessage)
{
    TxRig rig;
    rig.unit.refuse = true;
    rig.run();
    // A refusal is an answer, so the handshake is not repeated as it is for a silent unit.
    EXPECT_EQ(rig.unit.commands, commands({"30"}));
    ASSERT_EQ(rig.p.messages.size(), 1u);
    EXPECT_EQ(rig.p.messages[0].text, "<TXERREEP>");
    EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Warning);
}

TEST(Sequence, UnknownIdentificationBuildsAndSendsNothing)
{
    struct Case {
        const char *ident;
        const char *raw; // the whole handshake answer, when not the usual frame
        const char *shown;
    };
    // The identification is the two characters behind "\x02" "30" in the reply. When it is too
    // short, the end byte slides into its place: an empty one is shown as "\x03" and "2" as
    // "2\x03". The raw reply has neither identification nor end byte, so nothing is shown.
    for (const Case c : {Case{"99", "", "(CPU Ide 99)"}, Case{"", "\x02" "30", "(CPU Ide )"},
                         Case{"", "", "(CPU Ide \x03)"}, Case{"2", "", "(CPU Ide 2\x03)"}}) {
        TxRig rig;
        // A run that went through leaves full lists behind.
        rig.expectLengths("20");
        rig.run();
        ASSERT_EQ(rig.builtLayouts.size(), 1u);
        // Messages and written bytes are reset so that the checks below see the second run alone.
        // The list of built layouts is kept on purpose: it must still hold one entry afterwards.
        rig.p.messages.clear();
        rig.port.written.clear();

        rig.unit.ident = c.ident;
        rig.unit.rawHandshake = c.raw;
        rig.run();
        EXPECT_EQ(rig.builtLayouts.size(), 1u) << c.ident;
        ASSERT_EQ(rig.p.messages.size(), 1u);
        EXPECT_EQ(rig.p.messages[0].text, std::string("<TXERVER>") + c.shown);
        EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Warning);
        // Only the handshake went out: nothing of the earlier run's lists.
        EXPECT_EQ(rig.port.written, "\x02" "30\x03") << c.ident;
        EXPECT_TRUE(rig.lists.image.empty());
    }
}

TEST(Sequence, MissingEchoesEndWithNoAnswer)
{
    {
        TxRig rig;
        rig.unit.echo31 = false;
        // The order of these two lines does not matter, because the lengths are given by layout
        // and the identification is a separate field of the unit.
        rig.expectLengths("21");
        rig.unit.ident = "21";
        rig.run();
        // An unanswered "31" is tried five times, against fifteen for the handshake. The same
        // limit holds for "35" in the next block.
        EXPECT_EQ(std::count(rig.unit.commands.begin(), rig.unit.commands.end(), "31"), 5);
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXNOK>"});
    }
    {
        TxRig rig;
        rig.unit.echoKind = false;
        rig.expectLengths("20");
        rig.run();
        EXPECT_EQ(std::count(rig.unit.commands.begin(), rig.unit.commands.end(), "35"), 5);
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXNOK>"});
    }
    {
        // A part 1 shorter than the unit expects: it takes the "31" frame
        // as data and never echoes it.
        TxRig rig;
        rig.expectLengths("20");
        // This comes after expectLengths, which would overwrite it. The gap of 100 bytes is wider
        // than the 20 bytes of five "31" frames, so the repeats cannot fill it and the unit stays
        // in its data phase to the end.
        rig.unit.part1Length += 100;
        rig.run();
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXNOK>"});
    }
}

TEST(Sequence, ChecksumVerdictsOfTheUnit)
{
    struct Case {
        bool spoil1, spoil2;
        const char *message;
    };
    for (const Case c : {Case{true, false, "<TXERRCHK>.NUM"}, Case{false, true, "<TXERRCHK>.ASC"},
                         Case{true, true, "<TXERRCHK>.NUM + .ASC"}}) {
        TxRig rig;
        rig.expectLengths("20");
        // The data stays intact and one bit of the checksum sent with it is flipped, so the
        // lengths still match and the dialogue runs on to "36". For part 1 it is the low byte,
        // which shifts the sum by 1, for part 2 the high byte, which shifts it by 256.
        rig.spoil = [c](SendLists &L) {
            if (c.spoil1)
                L.sum1[1] ^= 1;
            if (c.spoil2)
                L.sum2[0] ^= 1;
        };
        rig.run();
        ASSERT_EQ(rig.p.messages.size(), 1u);
        EXPECT_EQ(rig.p.messages[0].text, c.message);
        EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(rig.sink.value, 0);
    }
}

TEST(Sequence, AnswerWithBytesBehindItIsNoSuccess)
{
    TxRig rig;
    rig.expectLengths("20");
    // The reply to "36" must match as a whole. One byte behind the end turns success into the
    // no-answer message, and since something did arrive, the command is not sent again.
    rig.unit.junkAfter36 = "X";
    rig.run();
    EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXNOK>"});
    EXPECT_EQ(std::count(rig.unit.commands.begin(), rig.unit.commands.end(), "36"), 1);
}

// STOP TX pressed in the middle of each phase.
struct StopCase {
    const char *name;
    std::function<bool(TxRig &)> when; // pressed at the first event where this holds
    // The messages expected after the stop. An empty list means that the run ends without a word.
    std::vector<std::string> messages;
};

TEST(Sequence, StopInEveryPhase)
{
    auto sent = [](TxRig &r) { return r.port.written.size(); };
    // Bytes on the line when part 1 is complete: the handshake frame of 4, the image of 3584, 70
    // more data bytes and the checksum of 2, together 3660. The positions of the later phases
    // build on this number.
    const std::size_t part1 = 4 + 3584 + 14 * 5 + 2;
    // A stop in the handshake or while data goes out ends silently, but one in a pause before a
    // command ends with the no-answer message. The part 2 position adds the frames of "31" and
    // "35" and then 36 bytes, which is two rows of 18.
    const std::vector<StopCase> cases{
        {"handshake", [](TxRig &r) { return r.unit.commands.size() == 2; }, {}},
        {"part 1", [&](TxRig &r) { return sent(r) == 1000; }, {}},
        {"pause after part 1", [&](TxRig &r) { return sent(r) == part1; }, {"<TXNOK>"}},
        {"part 2", [&](TxRig &r) { return sent(r) == part1 + 4 + 4 + 36; }, {}},
        {"before 36", [&](TxRig &r) { return r.unit.part2Ok; }, {"<TXNOK>"}},
    };
    for (const auto &c : cases) {
        TxRig rig;
        rig.expectLengths("20");
        // An answering unit would get "31" as its second command and the stop would fall outside
        // the handshake. Silence makes the second command another "30".
        if (std::string(c.name) == "handshake")
            rig.unit.silent = true;
        bool pressed = false;
        rig.pump.onEvent = [&] {
            // The condition can hold for several events in a row, so the flag limits the stop to
            // the first. It takes the result of stopRequest, which is true just when the port was
            // open, so the check below also proves that the stop took effect.
            if (!pressed && c.when(rig)) {
                pressed = rig.link.stopRequest();
            }
        };
        rig.run();
        EXPECT_TRUE(pressed) << c.name;
        EXPECT_EQ(rig.messageTexts(), c.messages) << c.name;
        EXPECT_FALSE(rig.port.isOpen()) << c.name;
        EXPECT_EQ(rig.link.txstopped, 1);
        EXPECT_EQ(rig.sink.value, 0) << c.name;
        EXPECT_EQ(rig.sink.line[1], " ") << c.name;
        // Nothing goes out after the stop.
        const std::size_t at = rig.port.written.size();
        // With the stop flag set, a send returns an empty reply and writes nothing, so the byte
        // count taken before must not move.
        EXPECT_EQ(rig.link.sendframe("\x02", "\x03", "30"), "");
        EXPECT_EQ(rig.port.written.size(), at);
    }
}

TEST(Sequence, ProgressEndIsElevenTenthsRoundedToEven)
{
    // The sum is the data of both parts in the test layout without their checksums: 3870 bytes,
    // and 1.1 times that is 4257.
    EXPECT_EQ(progressEnd(3584 + 70 + 216), 4257);
    EXPECT_EQ(progressEnd(5), 6);  // 5.5 -> 6
    EXPECT_EQ(progressEnd(15), 16); // 16.5 -> 16
    // 18926 bytes give 20818.6, which is no tie and rounds up to 20819.
    EXPECT_EQ(progressEnd(3584 + 10752 + 4590), 20819);
}

TEST(Sequence, ImageOfTheBuilderIsSplitIntoWhatGoesOut)
{
    Model m;
    initproject(m, ProjectReset::Everything);
    m.ncorg = 1;
    m.regtab[reg::Count] = 3;
    // The rows are made from the model, so the body and stop counts are set first. Three stops
    // give the three rows expected below.
    m.tabprows = inittabprows(m);
    const SendLists L = buildSendLists(m, "20", 0);
    EXPECT_TRUE(L.refusedKey.empty());
    EXPECT_EQ(L.image.size(), 3584u);
    EXPECT_TRUE(L.lines.empty());
    ASSERT_EQ(L.rows.size(), 3u);
    for (const auto &r : L.rows)
        EXPECT_EQ(r.size(), 18u);
    // In layout "20" the position is three times the image size, 3 x 3584, although no lines go
    // out. In layout "10" it equals the 7680 bytes of lines.
    EXPECT_EQ(L.txpos, 10752);
    long s1 = 0;
    // The cast is needed because char may be signed: a byte such as 0xB3 would otherwise lower the
    // sum instead of adding 179.
    for (char c : L.image)
        s1 += static_cast<unsigned char>(c);
    EXPECT_EQ(L.sum1[0] * 256 + L.sum1[1], s1 % 32768);
    EXPECT_EQ(buildSendLists(m, "10", 0).lines.size(), 7680u);
    EXPECT_EQ(buildSendLists(m, "10", 0).txpos, 7680);
}

TEST(Sequence, RefusedBuildShowsItsReasonAndSendsNothing)
{
    TxRig rig;
    rig.unit.ident = "21";
    // The context is put together by hand and not through rig.run, so that a builder that always
    // refuses can take the place of the rig's own. The refusal is a text key, and the message is
    // the text found under it.
    SequenceContext c{rig.m, rig.p, rig.link, rig.sink,
                      [](Model &, const std::string &, int) {
                          SendLists L;
                          L.refusedKey = "TXMAX21";
                          return L;
                      },
                      rig.lists, false, "<CONSL>"};
    runsequence(c, 0);
    ASSERT_EQ(rig.p.messages.size(), 1u);
    EXPECT_EQ(rig.p.messages[0].text, "<TXMAX21>");
    // The builder needs the identification, so a refusal can come no earlier than after the
    // handshake. Those four bytes are all that may go out.
    EXPECT_EQ(rig.port.written, "\x02" "30\x03");
}

// The device goes away in the middle of each phase (a cable pulled): the run
// ends there with the port's own message and no other, nothing more goes
// out, the port is released, and the next START finds the window ready.
TEST(Sequence, DeviceLostInEveryPhaseEndsAtOnceWithThePortMessage)
{
    // Part 1 counts from the start of the run and includes the handshake frame, 3660 bytes. Part 2
    // counts just itself, twelve rows of 18 and a checksum of 2, 218 bytes.
    const std::size_t part1 = 4 + 3584 + 14 * 5 + 2, part2 = 18 * 12 + 2;
    struct Case {
        const char *name;
        std::size_t lastByte; // the write that finds the device gone
        int error;
        const char *message;
    };
    // Positions count all bytes written since the start. After part 1 come 8 bytes for the "31"
    // and "35" frames, so part1 + 8 + 40 = 3708 lies in the third row of part 2, and part1 + 8 +
    // part2 = 3886 is the last checksum byte. One more is the first byte of the "36" frame. Both
    // kinds of error are spread over the phases, since each has its own message.
    const Case cases[] = {
        {"handshake", 2, PortErrUnavailable, "<msgtxerr1>"},
        {"part 1", 4 + 1000, PortErrIo, "<msgtxerr2> 57"},
        {"checksum of part 1", part1 - 1, PortErrUnavailable, "<msgtxerr1>"},
        {"31", part1 + 3, PortErrUnavailable, "<msgtxerr1>"},
        {"35", part1 + 4 + 2, PortErrIo, "<msgtxerr2> 57"},
        {"part 2", part1 + 8 + 40, PortErrUnavailable, "<msgtxerr1>"},
        {"checksum of part 2", part1 + 8 + part2, PortErrUnavailable, "<msgtxerr1>"},
        {"36", part1 + 8 + part2 + 1, PortErrIo, "<msgtxerr2> 57"},
    };
    for (const Case &c : cases) {
        TxRig rig;
        rig.expectLengths("20");
        rig.port.failAt = static_cast<long>(c.lastByte);
        rig.port.failError = c.error;
        std::int64_t lostAt = -1;
        // This takes the place of the rig's own hook to note the time of the loss. It must still
        // pass the byte on to the unit, or the dialogue would never get as far as the later
        // phases.
        rig.port.unit = [&](std::uint8_t b) {
            if (rig.port.written.size() == c.lastByte)
                lostAt = rig.pump.now;
            return rig.unit.feed(b);
        };
        // A run that never ends on its own is stopped long after it should
        // have, so that it fails here instead of hanging.
        const std::int64_t start = rig.pump.now;
        rig.pump.onEvent = [&] {
            if (rig.pump.now - start > 600 * kSecond)
                rig.link.stopRequest();
        };
        rig.run();
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{c.message}) << c.name;
        ASSERT_FALSE(rig.p.messages.empty()) << c.name;
        EXPECT_EQ(rig.p.messages[0].icon, MsgIcon::Error) << c.name;
        // The byte that meets the loss is the last one written: no repeat of the command and no
        // further part follows it.
        EXPECT_EQ(rig.port.written.size(), c.lastByte) << c.name;
        EXPECT_FALSE(rig.port.isOpen()) << c.name;
        EXPECT_EQ(rig.link.txfailed, c.error) << c.name;
        // No pause after the loss: the unit is not waited for.
        EXPECT_GE(lostAt, 0) << c.name;
        // A tenth of a second is less than the shortest pause of the sequence, 0.5 s, so any pause
        // still taken after the loss would break this bound.
        EXPECT_LT(rig.pump.now - lostAt, kSecond / 10) << c.name;
        EXPECT_EQ(rig.sink.value, 0) << c.name;
        EXPECT_EQ(rig.sink.line[0], " ") << c.name;
        EXPECT_EQ(rig.sink.line[1], " ") << c.name;
        EXPECT_FALSE(rig.p.busy) << c.name;

        // The cable back in: START opens the port again and the run goes through.
        rig.port.failAt = -1;
        // The old unit stands in the middle of a dialogue and would take the new handshake for
        // data. A new one starts clean but has lost its lengths, so they are set again.
        rig.unit = ControlUnit{};
        rig.expectLengths("20");
        rig.port.unit = [&](std::uint8_t b) { return rig.unit.feed(b); };
        rig.p.messages.clear();
        // The loss left the stop flag set, and sends write nothing while it is. Opening the port
        // clears the error code but this flag is cleared by hand.
        rig.link.txstopped = 0;
        ASSERT_EQ(rig.link.portctl(PortOpen), 0) << c.name;
        EXPECT_EQ(rig.link.txfailed, 0);
        rig.run();
        EXPECT_EQ(rig.messageTexts(), std::vector<std::string>{"<TXEND>"}) << c.name;
    }
}

// Both checksums are the byte sum modulo 32768 sent high byte first, in every
// layout: sums whose two bytes differ tell the order apart.
TEST(Sequence, BothChecksumsGoHighByteFirst)
{
    Model m;
    initproject(m, ProjectReset::Everything);
    m.ncorg = 1;
    m.regtab[reg::Count] = 3;
    m.tabprows = inittabprows(m);
    auto sumOf = [](const std::string &bytes) {
        long sum = 0;
        for (char c : bytes)
            sum += static_cast<unsigned char>(c);
        // The remainder keeps the sum below 32768, so the high byte stays at 127 or less. A sum of
        // 33000 becomes 232 and goes out as the bytes 0 and 232.
        return sum % 32768;
    };
    for (const char *layout : {"20", "21", "10"}) {
        const SendLists L = buildSendLists(m, layout, 0);
        std::string rows;
        for (const auto &r : L.rows)
            rows += r;
        // Part 1 is covered by one checksum over the image and the lines together, in that order,
        // and part 2 by one over its rows. Where a layout has no lines, the first sum is that of
        // the image alone.
        const long s1 = sumOf(L.image + L.lines), s2 = sumOf(rows);
        // If both bytes were equal, swapped bytes would pass unseen, so the test ends here instead
        // of giving a result that proves nothing.
        ASSERT_NE(s1 / 256, s1 % 256) << layout;
        ASSERT_NE(s2 / 256, s2 % 256) << layout;
        EXPECT_EQ(L.sum1[0], s1 / 256) << layout;
        EXPECT_EQ(L.sum1[1], s1 % 256) << layout;
        EXPECT_EQ(L.sum2[0], s2 / 256) << layout;
        EXPECT_EQ(L.sum2[1], s2 % 256) << layout;
    }
}

/*
 * Runs the configuration test on a small project that passes and on copies of it with one thing
 * changed, then checks the returned state, the messages and the cells the test repairs. An empty
 * result means a pass; a fault gives its number in print form, with a leading blank. The later
 * tests cover the transcoding file, first through parseTranscoding on plain text and then through
 * testglobal, where a bad file becomes state 11. Each case starts from a new project, because
 * testglobal writes into the model it checks.
 */
#include "files/numfile.h"
#include "model/cells.h"
#include "files/configtest.h"
#include "model/project.h"
#include "model/textform.h"
#include "files/transcoding.h"
#include "support/emptyproject.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"
#include "support/txproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace marlune;

namespace {

// Each text is its own key in angle brackets, so a message shows which
// texts it was built from.
void fakeLanguage(Model &m)
{
    for (const char *key : {"msgtest0", "msgtest1", "msgtest2", "msgtest3", "msgtest4", "msgtest5", "msgtest6",
                            "msgtest7", "msgtest8", "msgtest9", "msgtest10", "msgtest11", "msgtest12", "msgtest13",
                            "msgtest14", "msgtest15", "msgtest16", "msgtest17", "msgtesint", "msgtxasc", "STRVAT",
                            "STRVNSEL", "CORG", "REGCAP", "OPNOK", "REGMAN", "AGPAR", "ertrasc1", "ertrasc2",
                            "ertrasc3", "ertrasc4"})
        m.ling.lingtext[key] = std::string("<") + key + ">";
}

// Cell 0 of a body's table lies before the first line, hence the 1: slot 0 starts at cell 1 and
// slot 1 at cell 1 + kLineWords. The slot is not checked against the size of the table.
Cell *line(Model &m, int body, int slot) { return m.ctutab[body].data() + 1 + kLineWords * slot; }

void setLine(Model &m, int body, int slot, std::array<Cell, kLineWords> words)
{
    std::copy(words.begin(), words.end(), line(m, body, slot));
}

// The small project that passes, as the transmissions use it: two
// keyboards of 61 keys, 20 tilting-tablet stops, one output group of 61
// outputs with two lines.
std::unique_ptr<Model> passingProject()
{
    auto m = marlune::testing::transmissionProject();
    fakeLanguage(*m);
    return m;
}

// Keeps the platform together with the result, so a test can still read the recorded messages and
// busy changes after testglobal has returned.
struct Outcome {
    std::string result;
    RecordingPlatform platform;
};

std::unique_ptr<Outcome> runTest(Model &m)
{
    auto o = std::make_unique<Outcome>();
    o->result = testglobal(m, o->platform);
    return o;
}

} // namespace

TEST(Testglobal, PassingProjectPacksItsLines)
{
    auto m = passingProject();
    auto o = runTest(*m);
    EXPECT_EQ(o->result, "");
    EXPECT_TRUE(o->platform.messages.empty());
    EXPECT_FALSE(o->platform.busy);
    // One change turns the busy state on and one turns it off again.
    EXPECT_EQ(o->platform.busyChanges, 2);
    const Cell *l = line(*m, 0, 0);
    // The 12 stood at word 5 before the run, as NoProjectGivesNothing shows, and has moved up to
    // word 4: the used entries close up to the front and zeros fill the rest.
    EXPECT_EQ((std::vector<Cell>(l + 4, l + 10)), (std::vector<Cell>{12, 5, 0, 0, 0, 0}));
    // Tilting tablets: two combination-action outputs per stop.
    EXPECT_EQ(m->funztab[FxGeneralCombinations][generalcomb::StopOutLast], m->funztab[FxGeneralCombinations][generalcomb::StopOutFirst] + 39);
    EXPECT_EQ(m->funztab[FxGeneralCombinations][generalcomb::Levels], 1);
}

TEST(Testglobal, NoProjectGivesNothing)
{
    auto m = passingProject();
    m->prjbase.clear();
    // ControlKind 0 is the change that gives state 4 in FaultsAndTheirMessages, so an empty result
    // here shows that the check was not reached.
    m->regtab[reg::ControlKind] = 0; // would fail as a project
    auto o = runTest(*m);
    EXPECT_EQ(o->result, "");
    EXPECT_TRUE(o->platform.messages.empty());
    EXPECT_EQ(line(*m, 0, 0)[5], 12); // nothing but the normaliser ran
}

// Each case makes one change to the passing project and expects exactly one message. The message
// starts with the msgtest0 text, followed by the text of the fault and, where the fault has a
// place, the organ body, group and line, counted from 1.
TEST(Testglobal, FaultsAndTheirMessages)
{
    struct Case {
        const char *name;
        void (*change)(Model &);
        const char *result;
        const char *message;
    };
    // The changes are measured against the passing project: stop 25 and stop output 30 exceed its
    // 20 stops, unison stop 21 does too, and two unison stops are one too many for two keyboards.
    const Case cases[] = {
        {"push buttons without pistons", [](Model &m) { m.regtab[reg::ControlKind] = 0; }, " 4", "<msgtest0>\n<msgtest14>"},
        {"stop above the count",
         [](Model &m) { line(m, 0, 1)[6] = 25; },
         " 6",
         "<msgtest0>\n<msgtest7>\n\n<CORG> 1\n<msgtest1> 1\n<msgtest2> 2"},
        {"key range reversed",
         [](Model &m) { line(m, 0, 0)[1] = 40, line(m, 0, 0)[2] = 30; },
         " 6",
         "<msgtest0>\n<msgtest8>\n\n<CORG> 1\n<msgtest1> 1\n<msgtest2> 1"},
        {"last output beyond the group",
         [](Model &m) { line(m, 0, 1)[3] = 2; },
         " 6",
         "<msgtest0>\n<msgtest10>\n\n<CORG> 1\n<msgtest1> 1\n<msgtest2> 2"},
        {"table P row without separator",
         [](Model &m) { m.tabprows[19] = "R20   short"; },
         " 7",
         "<msgtest0>\n<msgtxasc>"},
        {"group without lines",
         [](Model &m) {
             m.grptab[0][grp::Count] = 2;
             m.grptab[0][grprecBase(2)] = 0;
             m.grptab[0][grprecBase(2) + grprec::Outputs] = 4;
         },
         " 8",
         "<msgtest0>\n<msgtest16>\n<CORG> 1   <msgtest1> 2"},
        {"group address beyond the outputs",
         [](Model &m) { m.grptab[0][grprecBase(1) + grprec::OutLast] = 1500; },
         " 12",
         "<msgtest0>\n<msgtest17>(<CORG> 1)"},
        {"no keyboards", [](Model &m) { m.tasttab[tast::Count] = 0; }, " 9", "<msgtest0>\n<msgtest6>:  0"},
        {"first stop output above the count", [](Model &m) { m.regusc[0][0] = 30; }, " 5",
         "<msgtest0>\n<msgtest15>\n\n<CORG> 1"},
        {"no stop outputs in the organ body",
         [](Model &m) { std::fill_n(m.regusc[0].begin(), regusc::StopsLast + 1, kUnset); },
         " 5",
         "<msgtest0>\n<msgtest15>\n\n<CORG> 1"},
        {"too many unison stops",
         [](Model &m) { m.regtab[reg::UnisonFirst] = 3, m.regtab[reg::UnisonFirst + 1] = 4; },
         " 3",
         "<msgtest0>\n<msgtest5>"},
        {"unison stop above the count", [](Model &m) { m.regtab[reg::UnisonFirst] = 21; }, " 3", "<msgtest0>\n<msgtest4>"},
    };
    for (const Case &c : cases) {
        // A new project for every case keeps one fault, and the repairs made on the way to it, out
        // of the next case.
        auto m = passingProject();
        c.change(*m);
        auto o = runTest(*m);
        EXPECT_EQ(o->result, c.result) << c.name;
        // This has to be an ASSERT, since the lines below read messages[0], which does not exist
        // when nothing was reported.
        ASSERT_EQ(o->platform.messages.size(), 1u) << c.name;
        EXPECT_EQ(o->platform.messages[0].text, c.message) << c.name;
        EXPECT_EQ(o->platform.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(o->platform.messages[0].title, "<msgtesint>");
        EXPECT_FALSE(o->platform.busy);
    }
}

// The limits of the configuration test, each with a value of the passing
// project that passes and the value one step over the limit, which fails.
TEST(Testglobal, LimitsBetweenPassAndFault)
{
    struct Limit {
        const char *rule;
        void (*set)(Model &, Cell);
        Cell passes, fails;
        const char *result;
    };
    auto lastExpressionOutput = [](Model &m, Cell v) { m.regusc[0][regusc::ExprOutLast] = v; };
    auto lastStopOutput = [](Model &m, Cell v) { m.regusc[0][regusc::StopOutLast] = v; };
    auto lastGroupOutput = [](Model &m, Cell v) { m.grptab[0][grprecBase(1) + grprec::OutLast] = v; };
    // In the address rows the forbidden range runs from 1024 to 8999, so 1023 and 9000 pass while
    // 1024 and 8999 fail. The other rows depend on the project: 20 is its last stop, and its two
    // keyboards allow one unison stop.
    const Limit limits[] = {
        // Addresses run below 1024; 9000 and above are no addresses.
        {"expression outputs below 1024", lastExpressionOutput, 1023, 1024, " 12"},
        {"expression outputs from 9000", lastExpressionOutput, 9000, 8999, " 12"},
        {"stop outputs below 1024", lastStopOutput, 1023, 1024, " 12"},
        {"stop outputs from 9000", lastStopOutput, 9000, 8999, " 12"},
        {"group outputs below 1024", lastGroupOutput, 1023, 1024, " 12"},
        {"group outputs from 9000", lastGroupOutput, 9000, 8999, " 12"},
        {"first stop output within the stops", [](Model &m, Cell v) { m.regusc[0][regusc::StopsFirst] = v; }, 20, 21, " 5"},
        // The unison stops end at the first value above 255.
        {"unison walk ends above 255", [](Model &m, Cell v) { m.regtab[reg::UnisonFirst] = v; }, 256, 255, " 3"},
        {"unison stops up to keyboards minus one",
         [](Model &m, Cell count) {
             // Fills count cells with the stops 3, 4 and so on. All of them are within the 20
             // stops, so it is their number that fails and not their value.
             for (int i = 0; i < count; ++i)
                 m.regtab[reg::UnisonFirst + i] = static_cast<Cell>(3 + i);
         },
         1, 2, " 3"},
    };
    for (const Limit &l : limits)
        for (bool fails : {false, true}) {
            auto m = passingProject();
            l.set(*m, fails ? l.fails : l.passes);
            EXPECT_EQ(runTest(*m)->result, fails ? l.result : "") << l.rule << (fails ? ": fails" : ": passes");
        }
}

// A line slot is a line only with every cell in range; the others are
// dropped before the checks. The first line of the passing project gets a
// value at the limit (kept: the first compacted line holds it) or one past
// it (dropped: the second line, keyboard 2, moves to the front).
TEST(Testglobal, LineCellLimitsOfTheCompaction)
{
    struct Limit {
        const char *cell;
        int word;
        Cell kept, dropped;
    };
    const Limit limits[] = {
        {"keyboard", linectu::Keyboard, 8, 9},
        {"first key", linectu::FirstKey, 61, 62},
        {"last key", linectu::LastKey, 61, 62},
        {"first output", linectu::FirstOutput, 127, 128},
        {"enabling stop", linectu::StopsFirst, 255, 256},
    };
    for (const Limit &l : limits)
        for (bool drop : {false, true}) {
            auto m = passingProject();
            line(*m, 0, 0)[linectu::FirstKey] = 61; // a first key of 61 needs a last key of 61
            line(*m, 0, 0)[l.word] = drop ? l.dropped : l.kept;
            // The result is not looked at, because these are limits of the compaction and not of
            // the project. Keyboard 8 or stop 255 is kept here although the project has only two
            // keyboards and 20 stops.
            runTest(*m);
            // The compacted lines are laid out as in a body's table, with the first line starting
            // at cell 1.
            const Cell *first = m->ctuwork.data() + 1;
            if (drop)
                EXPECT_EQ(first[linectu::Keyboard], 2) << l.cell << ": one past the limit";
            else
                EXPECT_EQ(first[l.word], l.kept) << l.cell << ": at the limit";
        }
}

TEST(Testglobal, AutomaticStopsWithParticularPistons)
{
    auto m = passingProject();
    m->regtab[reg::ControlKind] = 2;
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
    m->funztab[FxParticularCombinations][particularcomb::Groups] = 2;
    m->funztab[FxParticularCombinations][particularcomb::PistonsPerGroup] = 3;
    // The bracketed key names are in capitals already, so these texts use small letters to show
    // that the message is put into upper case. The last letter of REGMAN is an accented one in
    // code page 1252: byte E0 has to come out as C0.
    m->ling.lingtext["REGCAP"] = "Registri";
    m->ling.lingtext["OPNOK"] = "no ";
    m->ling.lingtext["REGMAN"] = "automatici\xE0";
    m->ling.lingtext["AGPAR"] = "parziali";
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 10");
    EXPECT_EQ(o->platform.messages.at(0).text, "<msgtest0>\nREGISTRI - NO AUTOMATICI\xC0  &  PARZIALI");
}

// The configuration test is not all or nothing. The stop output range is filled in directly in the
// model and survives a later fault, while the compacted lines reach the body's table only when the
// checks pass.
TEST(Testglobal, RepairsStayWhenALaterCheckFails)
{
    auto m = passingProject();
    line(*m, 0, 0)[1] = 70; // dropped by the compaction
    line(*m, 0, 1)[6] = 25; // a stop above the count: state 6 on the compacted line 1
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
    m->funztab[FxGeneralCombinations][generalcomb::StopOutFirst] = 100;
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 6");
    // 100 + 40 - 1, for two outputs on each of the 20 stops.
    EXPECT_EQ(m->funztab[FxGeneralCombinations][generalcomb::StopOutLast], 139);
    // The body keeps its lines as they were: the compacted copy is not taken.
    EXPECT_EQ(line(*m, 0, 0)[1], 70);
    // The first line was dropped for its first key of 70, so the compacted lines begin with the
    // second line, which belongs to keyboard 2.
    EXPECT_EQ(m->ctuwork[1], 2);
}

TEST(Testglobal, SecondBodyWithoutGroups)
{
    auto m = passingProject();
    m->ncorg = 2;
    // Gives the second body a stop output, since a body without one ends in state 5. What is left
    // to find is the lack of groups, reported with 0 for both group and line.
    m->regusc[1][0] = 2;
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 6");
    EXPECT_EQ(o->platform.messages.at(0).text, "<msgtest0>\n<msgtest9>\n\n<CORG> 2\n<msgtest1> 0\n<msgtest2> 0");
}

// A code holds selector and position as 8 * (selector - 1) + position: 9 is selector 2 position 1,
// 17 is selector 3 position 1, and 11 is selector 2 position 3. The selector may not exceed the
// number of selectors, nor the position the number of keyboards.
TEST(Testglobal, SelectorCodes)
{
    struct Case {
        bool service;
        Cell selectors, code;
        const char *result;
        Cell codeAfter;
    };
    const Case cases[] = {
        {true, 2, 9, "", 9},    // selector 2, position 1
        {true, 2, 17, " 6", 17}, // selector 3 of 2
        {true, 2, 11, " 6", 11}, // position 3 of two keyboards
        {false, 2, 9, "", 0},   // no selectors: every code is cleared
    };
    for (const Case &c : cases) {
        auto m = passingProject();
        // The selectors count only while cfgset[6] matches the model's serviceCode. With "0"
        // there, code 9 is cleared even though the selector count is still 2.
        m->cfgset[6] = c.service ? m->serviceCode : "0";
        m->funztab[FxMemorySelectors][memsel::Selectors] = c.selectors;
        line(*m, 0, 0)[10] = c.code;
        auto o = runTest(*m);
        EXPECT_EQ(o->result, c.result) << c.code;
        // For the faulty codes only the message is compared; codeAfter is used just in the cases
        // that pass.
        if (std::string(c.result) == " 6") {
            EXPECT_EQ(o->platform.messages.at(0).text,
                      "<msgtest0>\n<STRVAT>:  <STRVNSEL>\n\n<CORG> 1\n<msgtest1> 1\n<msgtest2> 1");
        } else {
            EXPECT_EQ(line(*m, 0, 0)[10], c.codeAfter);
        }
    }
}

TEST(Testglobal, MemoryLevelsAreCapped)
{
    auto m = passingProject();
    m->regtab[reg::Count] = 250;
    // The rows of table P are made from the model, so they are made again once the stop count has
    // gone up to 250.
    m->tabprows = inittabprows(*m);
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 16;
    m->funztab[FxGeneralCombinations][generalcomb::Levels] = 900;
    m->funztab[FxGeneralCombinations][generalcomb::Passwords] = 2;
    m->funztab[FxGeneralCombinations][generalcomb::ExtendedMemory] = 0;
    m->funztab[FxCrescendo][fx::Count] = 10;
    auto o = runTest(*m);
    EXPECT_EQ(o->result, "");
    // The 900 levels asked for are cut to 40 without a message, and the project still passes.
    EXPECT_EQ(m->funztab[FxGeneralCombinations][generalcomb::Levels], 40);
}

// The two groups claim 700 + 100 lines, more than the table can supply, even with each slot
// holding a valid line. The run stops with a runtime error instead of a fault, and the result
// carries the error number.
TEST(Testglobal, LineCountsBeyondTheTableEndInErrorNine)
{
    auto m = passingProject();
    m->grptab[0][grp::Count] = 2;
    m->grptab[0][grprecBase(1)] = 700;
    m->grptab[0][grprecBase(1) + grprec::Outputs] = 127;
    m->grptab[0][grprecBase(2)] = 100;
    m->grptab[0][grprecBase(2) + grprec::Outputs] = 127;
    for (int s = 0; s < kMaxLines; ++s)
        setLine(*m, 0, s, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 9");
    ASSERT_EQ(o->platform.messages.size(), 1u);
    // " 9" is also the state for a project without keyboards. The text msgtest13 with the negative
    // number, and the Information icon in place of Error, tell the two apart.
    EXPECT_EQ(o->platform.messages[0].text, "<msgtest13>-9");
    EXPECT_EQ(o->platform.messages[0].icon, MsgIcon::Information);
    EXPECT_FALSE(o->platform.busy);
}

TEST(Testglobal, OutputNumberBeyondACellEndsInErrorSix)
{
    auto m = passingProject();
    m->funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
    // The last output would be 32760 + 39 = 32799, above the 32767 that a cell can hold.
    m->funztab[FxGeneralCombinations][generalcomb::StopOutFirst] = 32760;
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 6");
    EXPECT_EQ(o->platform.messages.at(0).text, "<msgtest13>-6");
}

TEST(Testglobal, OrganBodyCountBeyondTheTables)
{
    auto m = passingProject();
    m->ncorg = 7;
    // Each body the tables have room for becomes a copy of the first, so none of them fails a
    // check before the count of 7 leads past the last one.
    for (int b = 1; b < kMaxBodies; ++b) {
        m->regusc[b] = m->regusc[0];
        m->grptab[b] = m->grptab[0];
        m->ctutab[b] = m->ctutab[0];
    }
    auto o = runTest(*m);
    EXPECT_EQ(o->result, " 9");
}

// The value after 100100 is the stop count, and the values after 100009 form a row whose elements
// 0, 6, 10 and 14 add up to the expression total. The two sections may come in either order, and a
// repeated section overwrites: of 30 and 31, the 31 stays.
TEST(Transcoding, ExpressionTotal)
{
    struct Case {
        std::vector<long long> values;
        TranscodingResult result;
        Cell stops, total;
    };
    // What was read before a fault stays in the model, so stops and total are compared even where
    // the result is an error. A section number with nothing after it, or a value too large for a
    // cell such as 70000, makes the text unreadable. 19 stops are too few for the project's 20.
    const Case cases[] = {
        // Elements 0, 6, 10 and 14 are 3, 8, 4 and 70: 70 is no count.
        {{100100, 30, 5, 100009, 3, 0, 0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 70, 100010, 1},
         TranscodingOk, 30, 15},
        // The row ends at its first value of 9999 or more.
        {{100009, 3, 10, 12, 9999, 5, 5, 5, 5, 100100, 25}, TranscodingOk, 25, 3},
        {{100100, 30, 1, 2, 3}, TranscodingIncomplete, 30, kUnset},
        {{100100, 30, 100100, 31}, TranscodingIncomplete, 31, kUnset},
        {{100009, 3, 9999, 100100}, TranscodingUnreadable, kUnset, 3},
        {{100100, 70000}, TranscodingUnreadable, kUnset, kUnset},
        {{100100, 19, 100009, 5, 9999}, TranscodingTooSmall, 19, 5},
        {{100100, 20, 100009, 1, 9999}, TranscodingTooSmall, 20, 1},
        {{100009, -40000, 9999, 100100, 20}, TranscodingUnreadable, kUnset, kUnset},
        // Element 14 counts up to 64 outputs.
        {{100100, 30, 100009, 3, 0, 0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 64, 9999}, TranscodingOk, 30, 79},
        {{100100, 30, 100009, 3, 0, 0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 65, 9999}, TranscodingOk, 30, 15},
        {{}, TranscodingIncomplete, kUnset, kUnset},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        auto m = passingProject();
        m->funztab[FxExpressions][expressions::OnOff] = 2;
        // Both cells start as kUnset, so a value that the parser never stored can be told from one
        // that it read.
        m->funztab[FxTableP][tablep::StopCount] = kUnset;
        m->funztab[FxTableP][tablep::ExpressionTotal] = kUnset;
        std::string text;
        for (long long v : c.values)
            text += printForm(v) + " \r\n";
        EXPECT_EQ(parseTranscoding(*m, text), c.result) << i;
        EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], c.stops) << i;
        EXPECT_EQ(m->funztab[FxTableP][tablep::ExpressionTotal], c.total) << i;
    }
}

// SHORT.NUM can be read but has 10 stops for a project of 20; BAD.NUM has a word where the stop
// count belongs. They share state 11 and differ only in the second text of the message.
TEST(Transcoding, FileFaultsAreStateEleven)
{
    marlune::testing::TempDir dir;
    dir.write("OTHER.NUM", " 100100 \r\n 40 \r\n 100009 \r\n 3 \r\n 9999 \r\n 111111 \r\n");
    dir.write("SHORT.NUM", " 100100 \r\n 10 \r\n 100009 \r\n 3 \r\n 9999 \r\n");
    dir.write("BAD.NUM", " 100100 \r\n forty \r\n");
    struct Case {
        std::string path;
        const char *result;
        const char *message;
    };
    // A null message means that the text is not compared. For MISSING.NUM it would contain the
    // path of the temporary folder; the named file below covers that message with a fixed path.
    const Case cases[] = {
        {dir.file("OTHER.NUM"), "", nullptr},
        {dir.file("SHORT.NUM"), " 11", "<msgtest0>\n<ertrasc2>"},
        {dir.file("BAD.NUM"), " 11", "<msgtest0>\n<ertrasc1>"},
        {dir.file("MISSING.NUM"), " 11", nullptr},
        {"abcd", "", nullptr}, // too short to be a path: cleared, not read
    };
    for (const Case &c : cases) {
        auto m = passingProject();
        m->prjset[prj::TranscodingFile] = c.path;
        auto o = runTest(*m);
        EXPECT_EQ(o->result, c.result) << c.path;
        if (c.message) {
            EXPECT_EQ(o->platform.messages.at(0).text, c.message) << c.path;
        }
    }
    // A file that is not there is named, in the form this machine uses.
    auto gone = passingProject();
    // The stored path is in Windows form. The message shows it without the drive letter and with
    // forward slashes.
    gone->prjset[prj::TranscodingFile] = "C:\\ORGANI\\DUOMO.NUM";
    auto o = runTest(*gone);
    EXPECT_EQ(o->result, " 11");
    EXPECT_EQ(o->platform.messages.at(0).text, "<msgtest0>\n<ertrasc4>\n/ORGANI/DUOMO.NUM");

    auto m = passingProject();
    m->prjset[prj::TranscodingFile] = dir.file("OTHER.NUM");
    runTest(*m);
    EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], 40);
    EXPECT_EQ(m->funztab[FxTableP][tablep::ExpressionTotal], 3);
}

// Takes the file from writenumfile instead of typing it by hand, so the writer and the transcoding
// reader are checked against each other.
TEST(Transcoding, ReadsAnotherProjectsNumberFile)
{
    marlune::testing::TempDir dir;
    auto other = marlune::testing::emptyProject();
    other->prjdir = dir.str() + "/";
    other->regtab[reg::Count] = 42;
    // An assigned row: no unset cell before the sliders' outputs.
    auto &expr = other->funztab[FxExpressions];
    std::fill(expr.begin(), expr.begin() + 40, Cell(0));
    expr[expressions::OnOff] = 4, expr[fx::InFirst] = 10, expr[fx::InLast] = 13, expr[expressions::OrgOutFirst] = 100, expr[expressions::OrgOutLast] = 111;
    expr[expressions::steps(0)] = 20, expr[expressions::outputs(0)] = 6, expr[expressions::coding(0)] = 1;   // slider 1: six outputs
    expr[expressions::steps(1)] = 10, expr[expressions::outputs(1)] = 2, expr[expressions::coding(1)] = 0; // slider 2: two outputs
    RecordingPlatform platform;
    ASSERT_EQ(writenumfile(*other, platform, "OTHER.NUM"), 0);

    auto m = passingProject();
    m->prjset[prj::TranscodingFile] = dir.file("OTHER.NUM");
    auto o = runTest(*m);
    EXPECT_EQ(o->result, "");
    EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], 42);
    // The 4 in OnOff plus the 6 and 2 outputs of the sliders make 12, as many as the addresses 100
    // to 111. The steps and codings add nothing.
    EXPECT_EQ(m->funztab[FxTableP][tablep::ExpressionTotal], 12);
}

TEST(Transcoding, ValuesAreReadUntilBothSectionsAreRead)
{
    // Another project's number file, as other programs and other machines
    // leave it: the two sections are read, what follows them is not.
    const std::string blocks = " 100100 \r\n 40 \r\n 100009 \r\n 3 \r\n 9999 \r\n";
    struct Case {
        std::string text;
        TranscodingResult result;
        Cell stops, total;
    };
    // Commas separate values as blanks do, and 1e4 ends the row because it is 10000, above 9999.
    // In the case with 1e300 the total stays unset although the 3 was read: it is stored only once
    // the row has ended.
    const Case cases[] = {
        {blocks + " 111111 \r\n\x1a", TranscodingOk, 40, 3},
        {blocks + "\x1a", TranscodingOk, 40, 3},
        {blocks + "Copied from the cathedral's console on 3 May.\r\n", TranscodingOk, 40, 3},
        {blocks + "99999999999999999999 1e300", TranscodingOk, 40, 3},
        // Numbers spelled with a sign, a decimal point or an exponent read
        // as everywhere in the program, halves to the even neighbour.
        {"+100100 +40.4 1.00009e5 2.5 9999", TranscodingOk, 40, 2},
        {"100100,40,100009,3.5,1e4", TranscodingOk, 40, 4},
        // The end-of-file mark ends the file: what stands behind it is lost.
        {" 100100 \r\n 40 \x1a\r\n 100009 \r\n 3 \r\n", TranscodingIncomplete, 40, kUnset},
        // Before both sections are read, a value that is no number or too
        // large for any value makes the file unreadable.
        {" 100100 \r\n forty \r\n" + blocks, TranscodingUnreadable, kUnset, kUnset},
        {"note " + blocks, TranscodingUnreadable, kUnset, kUnset},
        {" 100100 \r\n 40 \r\n 100009 \r\n 3 \r\n 1e300 \r\n", TranscodingUnreadable, 40, kUnset},
        {" 12345678901234567 \r\n" + blocks, TranscodingUnreadable, kUnset, kUnset},
        {" 100100 \r\n 2147483648 \r\n", TranscodingUnreadable, kUnset, kUnset},
    };
    for (const Case &c : cases) {
        auto m = passingProject();
        m->funztab[FxExpressions][expressions::OnOff] = 2;
        m->funztab[FxTableP][tablep::StopCount] = kUnset;
        m->funztab[FxTableP][tablep::ExpressionTotal] = kUnset;
        EXPECT_EQ(parseTranscoding(*m, c.text), c.result) << ::testing::PrintToString(c.text);
        EXPECT_EQ(m->funztab[FxTableP][tablep::StopCount], c.stops) << ::testing::PrintToString(c.text);
        EXPECT_EQ(m->funztab[FxTableP][tablep::ExpressionTotal], c.total) << ::testing::PrintToString(c.text);
    }
}

/*
 * Drives the project structure window's logic without a window. loadStructure copies the model
 * into a StructureForm, the set, select and typed calls edit that form, and acceptStructure checks
 * it and writes it back, asking through the platform where data would be given up. Answers are
 * queued in RecordingPlatform::replies before the call that asks, and the recorded messages are
 * checked afterwards. Service mode, kept in cfgset[6], decides whether the selectors count, so a
 * test that needs it from the start sets it before loadStructure.
 */
#include "model/project.h"
#include "model/cells.h"
#include "setup/core/projectstructure.h"
#include "platform/core/platform.h"
#include "support/tempdir.h"
#include "support/recordingplatform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marlune;
using marlune::testing::TempDir;

namespace {

// Each message key gets itself in angle brackets as its text, so a recorded message shows which
// keys it was built from. The "0" in cfgset[6] means outside service mode.
std::unique_ptr<Model> freshModel()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->cfgset[6] = "0";
    for (const char *k : {"msgnodati", "msgboxfile", "msgdelfil", "STRVAT", "STRVNSEL", "STRVPSEL", "msgannull"})
        m->ling.lingtext[k] = std::string("<") + k + ">";
    return m;
}

// A project of `bodies` organ bodies in folder d, with the number files of
// the further bodies on disk.
void placeProject(Model &m, const TempDir &d, int bodies)
{
    m.prjdir = d.str() + "/";
    m.prjbase = "ORG";
    m.prffile = "ORG.PRF";
    m.ncorg = bodies;
    m.sysmode = 0;
    // The first body has no such file, so the numbers run one behind the bodies: three bodies give
    // ORG.NU1 and ORG.NU2.
    for (int k = 1; k < bodies; ++k)
        d.write("ORG.NU" + std::to_string(k), "x");
}

} // namespace

TEST(ProjectStructure, FewerBodiesAskOnceAndOnlyMarkTheFiles)
{
    TempDir d;
    auto m = freshModel();
    placeProject(*m, d, 3);
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    setBodiesFromBar(f, 1);

    p.replies = {MsgResult::No};
    // No refuses the whole OK: the window stays open and neither the count nor the change flag is
    // touched.
    EXPECT_FALSE(acceptStructure(*m, p, f));
    EXPECT_EQ(m->ncorg, 3);
    EXPECT_EQ(m->modprf, 0);
    EXPECT_EQ(m->surplusBodyFilesFrom, 0);

    p.messages.clear();
    p.replies = {MsgResult::Yes};
    EXPECT_TRUE(acceptStructure(*m, p, f));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "<msgdelfil>");
    EXPECT_EQ(p.messages[0].title, "Marlune");
    EXPECT_EQ(m->ncorg, 1);
    EXPECT_EQ(m->modprf, kFlagTrue);
    // The mark is the number of the first file to go. With one body left that is 1, for ORG.NU1,
    // while 0 means that nothing is to go.
    EXPECT_EQ(m->surplusBodyFilesFrom, 1);
    // Still on disk: they go with the next successful save.
    EXPECT_TRUE(std::filesystem::exists(d.file("ORG.NU1")));
    EXPECT_TRUE(std::filesystem::exists(d.file("ORG.NU2")));

    // Opening the window again does not ask about files already given up.
    StructureForm again = loadStructure(*m);
    p.messages.clear();
    EXPECT_TRUE(acceptStructure(*m, p, again));
    EXPECT_TRUE(p.messages.empty());
}

// Mode 1 hides the body row and forces one body, whatever the bar held before; here the 4 set
// first is dropped.
TEST(ProjectStructure, MultiCableMeansOneBodyAndFindsFilesInAnyCase)
{
    TempDir d;
    auto m = freshModel();
    placeProject(*m, d, 1);
    d.write("org.nu3", "x");
    RecordingPlatform p;
    p.replies = {MsgResult::Yes};
    StructureForm f = loadStructure(*m);
    setBodiesFromBar(f, 4);
    selectMode(f, 1);
    EXPECT_FALSE(f.bodyRowVisible);
    EXPECT_TRUE(acceptStructure(*m, p, f));
    EXPECT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(m->ncorg, 1);
    EXPECT_EQ(m->sysmode, 1);
    // The question comes although the count was 1 all along, because a number file lies on disk.
    // The mark is that file's number, 3, and not the new body count.
    EXPECT_EQ(m->surplusBodyFilesFrom, 3);
}

TEST(ProjectStructure, EscLeavesTheModelAsItWas)
{
    auto m = freshModel();
    m->ncorg = 2;
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    setBodiesFromBar(f, 3);
    selectMode(f, 2);
    // Edits live in the form until acceptStructure, so closing needs no undoing. It is allowed at
    // once because the model's mode is already defined.
    EXPECT_TRUE(mayCloseStructure(*m, p, f));
    EXPECT_EQ(m->ncorg, 2);
    EXPECT_EQ(m->sysmode, 0);
    EXPECT_TRUE(p.messages.empty());
}

// With sysmode -1 the window can be left neither by closing nor by OK until a mode is chosen, and
// both ways give the same error.
TEST(ProjectStructure, UndefinedModeNeedsAnAcceptedOk)
{
    auto m = freshModel();
    m->sysmode = -1;
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    EXPECT_EQ(f.modeundef, 1);
    EXPECT_EQ(f.mode, kModeNone);
    EXPECT_EQ(f.structure, StructureNone);

    EXPECT_FALSE(mayCloseStructure(*m, p, f));
    EXPECT_FALSE(acceptStructure(*m, p, f)); // no mode chosen
    ASSERT_EQ(p.messages.size(), 2u);
    for (const auto &msg : p.messages) {
        EXPECT_EQ(msg.text, "<msgnodati>");
        EXPECT_EQ(msg.icon, MsgIcon::Error);
        EXPECT_EQ(msg.title, "<msgboxfile>");
    }
    selectMode(f, 0);
    EXPECT_TRUE(acceptStructure(*m, p, f));
    EXPECT_EQ(m->sysmode, 0);
    EXPECT_EQ(m->modprf, kFlagTrue);
}

TEST(ProjectStructure, OutsideServiceModeTheStructureIsFixed)
{
    auto m = freshModel();
    m->funztab[FxMemorySelectors][memsel::Selectors] = 4;
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    f.selectorText = "7"; // whatever the hidden frame holds
    EXPECT_TRUE(acceptStructure(*m, p, f));
    // Accepting outside service mode resets the project's 4 selectors as well as ignoring the
    // form's "7", and it does so without a question to answer.
    EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Selectors], 0);
    EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Memorise], kUnset);
    EXPECT_EQ(m->modnum, kFlagTrue);
}

TEST(ProjectStructure, CodeBoxSwitchesTheServiceModeAtOnce)
{
    auto m = freshModel();
    m->sysmode = -1;
    StructureForm f = loadStructure(*m);
    EXPECT_FALSE(f.codeBoxVisible);
    revealCodeBox(f);
    EXPECT_TRUE(f.codeBoxVisible);

    // The whole code has to match: a part of it changes nothing. Letter case does not matter, and
    // the accepted code is stored in capitals.
    applyServiceCode(*m, f, "ktr");
    EXPECT_EQ(m->cfgset[6], "0");
    EXPECT_FALSE(f.selectorFrameVisible);
    applyServiceCode(*m, f, "ktrb");
    EXPECT_EQ(m->cfgset[6], "KTRB");
    EXPECT_TRUE(m->serviceMode());
    EXPECT_EQ(m->modcfg, kFlagTrue);
    EXPECT_FALSE(f.codeBoxVisible);
    EXPECT_TRUE(f.selectorFrameVisible);
    EXPECT_EQ(f.structure, StructureNone); // the mode was undefined at opening

    // Cleared so that the next check sees the flag raised by switching service mode off, not the
    // one left from switching it on.
    m->modcfg = 0;
    applyServiceCode(*m, f, "KTRBX");
    EXPECT_EQ(m->cfgset[6], "0");
    EXPECT_EQ(m->modcfg, kFlagTrue);
    EXPECT_FALSE(f.selectorFrameVisible);
}

TEST(ProjectStructure, ServiceModeOpensWithTheProjectsSelectors)
{
    auto m = freshModel();
    m->cfgset[6] = "KTRB";
    m->funztab[FxMemorySelectors][memsel::Selectors] = 4;
    m->funztab[FxMemorySelectors][memsel::Memorise] = 1;
    StructureForm f = loadStructure(*m);
    EXPECT_TRUE(f.selectorFrameVisible);
    // In service mode a selector count above 0 opens as the variable structure; a project without
    // selectors opens as the fixed one.
    EXPECT_EQ(f.structure, StructureVariable);
    EXPECT_EQ(f.selectorText, "4");
    EXPECT_TRUE(f.memorise);
    EXPECT_STREQ(memoriseCaptionKey(f), "COMPER");
    EXPECT_EQ(f.selinuse, 1);

    // Choosing the fixed structure asks; Cancel keeps the selectors.
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::Ok}) {
        // Each answer needs its own model, since Ok wipes the selectors that the question is
        // about.
        auto mm = freshModel();
        mm->cfgset[6] = "KTRB";
        mm->funztab[FxMemorySelectors][memsel::Selectors] = 4;
        StructureForm g = loadStructure(*mm);
        selectStructure(*mm, g, StructureFixed);
        EXPECT_FALSE(g.selectorControlsVisible);
        RecordingPlatform p;
        p.replies = {answer};
        // OK goes through with either answer. Cancel only drops the change of structure, so the
        // count stays 4, while Ok sets it to 0.
        EXPECT_TRUE(acceptStructure(*mm, p, g));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, "<STRVAT>:\n<STRVNSEL>/<STRVPSEL>\n<msgannull>");
        EXPECT_EQ(p.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(mm->funztab[FxMemorySelectors][memsel::Selectors], answer == MsgResult::Ok ? 0 : 4);
    }
}

TEST(ProjectStructure, VariableStructureWritesCountAndCommand)
{
    auto m = freshModel();
    m->cfgset[6] = "KTRB";
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    EXPECT_EQ(f.structure, StructureFixed);
    selectStructure(*m, f, StructureVariable);
    // A count below 1 is not shown as typed but forced to "1". The form remembers that, so typing
    // a 2 behind it arrives as "12" and is taken as 2, although 12 itself would be in range.
    typedSelectors(f, "0");
    EXPECT_EQ(f.selectorText, "1");
    typedSelectors(f, "12"); // the forced "1" is replaced
    EXPECT_EQ(f.selectorText, "2");
    f.memorise = false;
    EXPECT_TRUE(acceptStructure(*m, p, f));
    EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Selectors], 2);
    EXPECT_EQ(m->funztab[FxMemorySelectors][fx::CmdType], 0);
    EXPECT_EQ(m->funztab[FxMemorySelectors][memsel::Memorise], 0);
}

TEST(ProjectStructure, TypedCounts)
{
    StructureForm f;
    f.bodies = 3;
    struct Case {
        std::string typed;
        int bodies;
        std::string shown;
    };
    // The results follow the last character typed, capped at 5: "37" gives 7 and so 5, "54" gives
    // 4, and "4x" falls back to 1. For "0" and the empty text the count is 1 but the field stays
    // blank, so that typing can go on.
    for (const Case &c : {Case{"37", 5, "5"}, Case{"54", 4, "4"}, Case{"4x", 1, "1"}, Case{"0", 1, ""},
                          Case{"", 1, ""}, Case{"2", 2, "2"}}) {
        typedBodies(f, c.typed);
        EXPECT_EQ(f.bodies, c.bodies) << c.typed;
        EXPECT_EQ(f.bodiesText, c.shown) << c.typed;
    }
    // Leaving the field writes the count back into it. The last case left 2, so even a cleared
    // field shows "2" again.
    leftBodies(f);
    EXPECT_EQ(f.bodiesText, "2");
    f.bodiesText.clear();
    leftBodies(f);
    EXPECT_EQ(f.bodiesText, "2");

    // Selector counts are capped at 32. The empty text forces a "1", which the next digit
    // replaces, so "18" means 8; that 8 was typed and not forced, so "81" is read whole and
    // capped.
    typedSelectors(f, "40");
    EXPECT_EQ(f.selectorText, "32");
    typedSelectors(f, "");
    EXPECT_EQ(f.selectorText, "1");
    typedSelectors(f, "18");
    EXPECT_EQ(f.selectorText, "8");
    typedSelectors(f, "81");
    EXPECT_EQ(f.selectorText, "32");

    EXPECT_EQ(typedConsoles(f, "3"), "1");
    EXPECT_EQ(typedConsoles(f, "1"), "1");
}

TEST(ProjectStructure, RefusesSelectorCountsOutOfRange)
{
    auto m = freshModel();
    m->cfgset[6] = "KTRB";
    RecordingPlatform p;
    StructureForm f = loadStructure(*m);
    selectStructure(*m, f, StructureVariable);
    // Set directly, because typedSelectors would cap it at 32 and the range check in
    // acceptStructure would not be reached.
    f.selectorText = "33";
    EXPECT_FALSE(acceptStructure(*m, p, f));
    EXPECT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(m->modnum, 0);
}

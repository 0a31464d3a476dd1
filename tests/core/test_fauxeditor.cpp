#include "editors/core/fauxeditor.h"
#include "model/cells.h"
#include "model/normconfig.h"
#include "support/emptyproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace marlune;
using marlune::testing::emptyProject;

namespace {

std::unique_ptr<Model> console(int keyboards = 3, int sysmode = 0)
{
    auto m = emptyProject();
    m->tasttab[tast::Count] = static_cast<Cell>(keyboards);
    for (int k = 1; k <= keyboards; ++k)
        m->tasttab[tastrecBase(k) + tastrec::Keys] = 61;
    m->sysmode = sysmode;
    m->ncorg = 1;
    return m;
}

Cell &F(Model &m, int row, int param) { return m.funztab[row][param]; }

} // namespace

// Every box of the map: a prepared model shows it checked, and OK with the
// box's gate open writes exactly its cell back.
TEST(FauxEditorMap, EachCheckBoxLoadsAndStoresItsOwnCell)
{
    for (const auto &c : kFauxChecks) {
        auto m = console();
        // Open every gate, then let this one cell say "on".
        F(*m, FxFixedCombinations, fx::Count) = 2;
        F(*m, FxRipieni, fx::Count) = 4;
        F(*m, FxCrescendo, fx::Count) = 10;
        F(*m, FxCrescendo, crescendo::PedalDisable) = 1;
        F(*m, FxAutoPedal, fx::Count) = 1;
        F(*m, FxCancellers, fx::Count) = 3;
        F(*m, FxTransposer, fx::Count) = 1;
        F(*m, FxMidi, midi::Channels) = 6;
        for (const auto &other : kFauxChecks)
            if (other.id != c.id && other.param != fx::Count && other.param != crescendo::PedalDisable &&
                other.load != FauxLoad::MidiChannels)
                F(*m, other.row, other.param) = 0;
        F(*m, c.row, c.param) = c.load == FauxLoad::MidiChannels ? 6 : 1;
        normconfig(*m, NormAuxiliary);
        const Funztab before = m->funztab;

        FauxEditor e(*m);
        EXPECT_TRUE(e.isChecked(c.id)) << c.name;
        EXPECT_TRUE(e.isEnabled(c.id)) << c.name;
        for (const auto &other : kFauxChecks) {
            const bool gateCell = other.param == fx::Count || other.param == crescendo::PedalDisable ||
                                  other.load == FauxLoad::MidiChannels;
            if (other.id != c.id && !gateCell) {
                EXPECT_FALSE(e.isChecked(other.id)) << c.name << " shows " << other.name;
            }
        }
        m->modnum = 0;
        e.ok();
        EXPECT_EQ(m->funztab, before) << c.name;
        EXPECT_EQ(m->modnum, 0) << c.name;

        // Unchecked, OK writes 0 (2 x keyboards becomes 0 for MIDI).
        FauxEditor off(*m);
        off.setChecked(c.id, false);
        off.ok();
        if (c.load == FauxLoad::MidiChannels) {
            EXPECT_EQ(F(*m, FxMidi, midi::Channels), 0);
        } else if (c.param != fx::Count) {
            EXPECT_EQ(F(*m, c.row, c.param), 0) << c.name;
        }
    }
}

TEST(FauxEditorMap, NotSetCellsShowAsTheLoadRuleSays)
{
    // After a reset every cell is 9999: the boxes that test "above 0" show
    // checked, so one fixed combination with OK stores a selector, while
    // one ripieno stores a momentary command.
    auto m = console();
    {
        FauxEditor e(*m);
        EXPECT_TRUE(e.isChecked(FauxCheck::FixedType));
        EXPECT_FALSE(e.isChecked(FauxCheck::RipieniType));
        e.setFixed(1);
        e.setRipieni(1);
        e.ok();
    }
    EXPECT_EQ(F(*m, FxFixedCombinations, fx::CmdType), 1);
    EXPECT_EQ(F(*m, FxRipieni, fx::CmdType), 0);
}

// A count taken to 0 disables the boxes that belong to it; OK writes the
// row, and the normaliser then keeps or clears what the function leaves.
TEST(FauxEditor, CountToNoneDisablesItsBoxes)
{
    struct Cellv {
        int row, param;
        Cell value;
    };
    struct Case {
        const char *what;
        std::vector<Cellv> stored;
        std::function<void(FauxEditor &)> edit;
        std::vector<FauxCheck> disabled;
        std::vector<FauxCheck> enabled;
        std::vector<Cellv> afterOk;
    };
    const std::vector<Case> cases{
        {"fixed combinations keep type and lamps until the normaliser",
         {{FxFixedCombinations, fx::Count, 2}, {FxFixedCombinations, fx::CmdType, 1}, {FxFixedCombinations, fx::Lamps, 1}},
         [](FauxEditor &e) { e.setFixed(0); },
         {FauxCheck::FixedType},
         {},
         {{FxFixedCombinations, fx::Count, 0}}},
        {"the pedal-disable command is written whatever the steps",
         {{FxCrescendo, fx::Count, 12}},
         [](FauxEditor &e) {
             e.setChecked(FauxCheck::CrescPedal, true);
             e.setCrescSteps(0);
         },
         {FauxCheck::CrescPedal, FauxCheck::CrescPedalType},
         {},
         // OK wrote 1, the normaliser then reset the unused crescendo row.
         {{FxCrescendo, fx::Count, 0}, {FxCrescendo, crescendo::PedalDisable, 0}}},
        {"the general canceller is written whatever the count",
         {{FxCancellers, fx::Count, 10}, {FxCancellers, cancellers::General, 1}, {FxCancellers, fx::CmdType, 1}},
         [](FauxEditor &e) { e.setCancellers(0); },
         {FauxCheck::CancelType},
         {FauxCheck::GeneralCancel},
         {{FxCancellers, fx::Count, 0}, {FxCancellers, cancellers::General, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto m = console();
        for (const Cellv &v : c.stored)
            F(*m, v.row, v.param) = v.value;
        FauxEditor e(*m);
        c.edit(e);
        for (FauxCheck box : c.disabled)
            EXPECT_FALSE(e.isEnabled(box)) << static_cast<int>(box);
        for (FauxCheck box : c.enabled)
            EXPECT_TRUE(e.isEnabled(box)) << static_cast<int>(box);
        e.ok();
        for (const Cellv &v : c.afterOk)
            EXPECT_EQ(F(*m, v.row, v.param), v.value) << v.row << "," << v.param;
        EXPECT_EQ(m->modnum, -1);
    }
}

// Each count box stays inside its function's range: 0 and the limit hold,
// beyond them the box keeps the nearest end.
TEST(FauxEditor, CountBoxesStayInsideTheirLimits)
{
    struct Case {
        const char *what;
        void (FauxEditor::*set)(int);
        int FauxEditor::*shown;
        int limit;
    };
    const std::vector<Case> cases{
        {"fixed combinations", &FauxEditor::setFixed, &FauxEditor::fixed, 4},
        {"ripieni", &FauxEditor::setRipieni, &FauxEditor::ripieni, 16},
        {"crescendo steps", &FauxEditor::setCrescSteps, &FauxEditor::crescSteps, 99},
        {"cancellers", &FauxEditor::setCancellers, &FauxEditor::cancellers, 24},
    };
    for (const Case &c : cases) {
        auto m = console();
        FauxEditor e(*m);
        for (int typed : {-1, 0, 1, c.limit - 1, c.limit, c.limit + 1, 9999}) {
            (e.*c.set)(typed);
            EXPECT_EQ(e.*c.shown, std::clamp(typed, 0, c.limit)) << c.what << " typed " << typed;
        }
    }
}

TEST(FauxEditor, TuttiCountFollowsTheRipieniCount)
{
    auto m = console();
    F(*m, FxRipieni, fx::Count) = 5;
    F(*m, FxRipieni, ripieni::TuttiCount) = 5;
    {
        FauxEditor e(*m);
        EXPECT_EQ(e.tuttiSelect, 5);
        e.setRipieni(3);
        e.ripieniDone();
        EXPECT_EQ(e.tuttiSelect, 3);
        e.setRipieni(20);
        EXPECT_EQ(e.ripieni, 16);
    }
    {
        // OK without the focus ever leaving the ripieni box.
        FauxEditor e(*m);
        e.setRipieni(2);
        e.ok();
    }
    EXPECT_EQ(F(*m, FxRipieni, fx::Count), 2);
    EXPECT_EQ(F(*m, FxRipieni, ripieni::TuttiCount), 2);
}

TEST(FauxEditor, CrescendoLamps)
{
    struct Case {
        Cell stored;
        int shown, barMax;
        const char *label;
        Cell afterOk;
    } cases[] = {
        {12, 12, 32, "SEGNON", 12},
        {kUnset, 0, 32, "SEGNOF", kUnset},
        {45, 45, 45, "SEGNON", 45}, // a count the bar does not reach is kept
        {99, 99, 99, "SEGNON", 99},
    };
    for (const auto &c : cases) {
        auto m = console();
        F(*m, FxCrescendo, fx::Count) = 12;
        F(*m, FxCrescendo, crescendo::LampCount) = c.stored;
        FauxEditor e(*m);
        EXPECT_EQ(e.crescLamps, c.shown) << c.stored;
        EXPECT_EQ(e.crescLampsMax, c.barMax) << c.stored;
        EXPECT_STREQ(e.crescLampsKey(), c.label) << c.stored;
        e.ok();
        EXPECT_EQ(F(*m, FxCrescendo, crescendo::LampCount), c.afterOk) << c.stored;
    }
    auto m = console();
    F(*m, FxCrescendo, fx::Count) = 12;
    F(*m, FxCrescendo, crescendo::LampCount) = 12;
    FauxEditor e(*m);
    e.setCrescLamps(0);
    EXPECT_STREQ(e.crescLampsKey(), "SEGNOF");
    e.ok();
    EXPECT_EQ(F(*m, FxCrescendo, crescendo::LampCount), kUnset);
}

TEST(FauxEditor, MidiIsTwiceTheKeyboards)
{
    for (int keyboards : {3, 0}) {
        auto m = console(keyboards);
        FauxEditor e(*m);
        e.setChecked(FauxCheck::Midi, true);
        e.ok();
        EXPECT_EQ(F(*m, FxMidi, midi::Channels), keyboards == 3 ? 6 : 0);
    }
}

TEST(FauxEditor, NoKeyboardsTurnsOffPedalAndTransposerMultiCableTheRadio)
{
    auto m = console(0, 1);
    F(*m, FxAutoPedal, fx::Count) = 1;
    F(*m, FxTransposer, fx::Count) = 1;
    F(*m, FxRadio, fx::Count) = 1;
    FauxEditor e(*m);
    EXPECT_FALSE(e.pedalFrameEnabled());
    EXPECT_FALSE(e.isChecked(FauxCheck::PedalUsed));
    EXPECT_FALSE(e.isChecked(FauxCheck::TransUsed));
    EXPECT_FALSE(e.isChecked(FauxCheck::Radio));
    EXPECT_FALSE(e.isEnabled(FauxCheck::Radio));
    e.setChecked(FauxCheck::Radio, true);
    EXPECT_FALSE(e.isChecked(FauxCheck::Radio));
    e.ok();
    EXPECT_EQ(F(*m, FxAutoPedal, fx::Count), 0);
    EXPECT_EQ(F(*m, FxTransposer, fx::Count), 0);
    EXPECT_EQ(F(*m, FxRadio, fx::Count), 0);
}

TEST(FauxEditor, RadioUsedSetsItsTypeAndLamp)
{
    auto m = console();
    FauxEditor e(*m);
    e.setChecked(FauxCheck::Radio, true);
    e.ok();
    EXPECT_EQ(F(*m, FxRadio, fx::Count), 1);
    EXPECT_EQ(F(*m, FxRadio, fx::CmdType), 1);
    EXPECT_EQ(F(*m, FxRadio, fx::Lamps), 1);
}

TEST(FauxEditor, WithoutOkNothingIsWrittenAndUnchangedOkRaisesNoFlag)
{
    auto m = console();
    F(*m, FxRipieni, fx::Count) = 4;
    F(*m, FxCrescendo, fx::Count) = 20;
    F(*m, FxCrescendo, crescendo::LampCount) = 8;
    // A first OK writes the switches it shows over the unset cells.
    FauxEditor(*m).ok();
    const Funztab before = m->funztab;
    {
        FauxEditor e(*m);
        e.setRipieni(9);
        e.setCancellers(7);
        e.setChecked(FauxCheck::Midi, true);
    }
    EXPECT_EQ(m->funztab, before);
    m->modnum = 0;
    FauxEditor e(*m);
    e.ok();
    EXPECT_EQ(m->modnum, 0);
    EXPECT_EQ(m->funztab, before);
}

// Without cancellers and without the general canceller the normaliser keeps
// the whole row unset, the switch included; the box shows it unchecked, and
// an OK that changes nothing leaves the project unmodified.
TEST(FauxEditor, NoCancellersAndNoGeneralCancellerLeaveTheRowUnset)
{
    auto m = console();
    F(*m, FxCancellers, fx::Count) = 4;
    F(*m, FxRipieni, fx::Count) = 2; // so that the TUTTI count is a number the window keeps
    {
        FauxEditor e(*m);
        e.setCancellers(0);
        e.ok();
    }
    EXPECT_EQ(F(*m, FxCancellers, fx::Count), 0);
    EXPECT_EQ(F(*m, FxCancellers, cancellers::General), kUnset);
    EXPECT_EQ(F(*m, FxCancellers, fx::InFirst), kUnset);

    m->modnum = 0;
    FauxEditor again(*m);
    EXPECT_FALSE(again.isChecked(FauxCheck::GeneralCancel));
    EXPECT_TRUE(again.isEnabled(FauxCheck::GeneralCancel));
    again.ok();
    EXPECT_EQ(F(*m, FxCancellers, cancellers::General), kUnset);
    EXPECT_EQ(m->modnum, 0);

    // Checking it later still turns the general canceller on.
    FauxEditor on(*m);
    on.setChecked(FauxCheck::GeneralCancel, true);
    on.ok();
    EXPECT_EQ(F(*m, FxCancellers, cancellers::General), 1);
    EXPECT_EQ(m->modnum, -1);
}

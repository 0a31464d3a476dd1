/*
 * Loads auxiliary-function rows of funztab into plain fields and check-box flags, lets the
 * gestures change these, and stores them again at OK. The constructor normalises the section,
 * copies the table and reads the counts before the boxes. After that gateOpen judges by the live
 * fields, not by the copy, so a changed count opens or shuts its dependent boxes at once; gates
 * also decide in ok which cells are written. fauxCheck finds a table entry by its enum value, so
 * kFauxChecks must stay in FauxCheck order.
 */
#include "editors/core/fauxeditor.h"

#include "model/cells.h"
#include "model/inuse.h"
#include "model/normconfig.h"
#include "model/tables.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr SwitchKeys kTuttiSwitch{"RIPTUT1", "RIPTUT0"};
constexpr SwitchKeys kGeneralCancelSwitch{"ANNGEN1", "ANNGEN0"};

// The usual end of the lamp bar; only a larger stored count makes the constructor raise the
// maximum above it.
constexpr int kCrescLampsBar = 32;

} // namespace

// clang-format off
const std::array<FauxCheckCell, kFauxCheckCount> kFauxChecks = {{
    {FauxCheck::FixedType,       "Check1",  FxFixedCombinations, fx::CmdType, FauxLoad::AboveZero, kSelectorSwitch, FauxGate::Fixed, FauxGate::Fixed},
    {FauxCheck::FixedLamps,      "Check2",  FxFixedCombinations, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Fixed, FauxGate::Fixed},
    {FauxCheck::RipieniType,     "Check3",  FxRipieni, fx::CmdType, FauxLoad::IsOne, kCommandSwitch, FauxGate::Ripieni, FauxGate::Ripieni},
    {FauxCheck::Tutti,           "Check4",  FxRipieni, ripieni::Tutti, FauxLoad::IsOne, kTuttiSwitch, FauxGate::Ripieni, FauxGate::Ripieni},
    {FauxCheck::RipieniLamps,    "Check5",  FxRipieni, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Ripieni, FauxGate::Ripieni},
    {FauxCheck::Midi,            "Check6",  FxMidi, midi::Channels, FauxLoad::MidiChannels, kUsedSwitch, FauxGate::Always, FauxGate::Always},
    {FauxCheck::PedalUsed,       "Check7",  FxAutoPedal, fx::Count, FauxLoad::IsOne, kUsedSwitch, FauxGate::Keyboards, FauxGate::Always},
    {FauxCheck::PedalType,       "Check8",  FxAutoPedal, fx::CmdType, FauxLoad::AboveZero, kCommandSwitch, FauxGate::Pedal, FauxGate::Pedal},
    {FauxCheck::CancelType,      "Check9",  FxCancellers, fx::CmdType, FauxLoad::AboveZero, kCommandSwitch, FauxGate::Cancellers, FauxGate::Cancellers},
    {FauxCheck::CancelLamps,     "Check10", FxCancellers, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Cancellers, FauxGate::Cancellers},
    {FauxCheck::TransUsed,       "Check11", FxTransposer, fx::Count, FauxLoad::IsOne, kUsedSwitch, FauxGate::Keyboards, FauxGate::Always},
    {FauxCheck::TransType,       "Check12", FxTransposer, fx::CmdType, FauxLoad::AboveZero, kSelectorSwitch, FauxGate::Transposer, FauxGate::Transposer},
    {FauxCheck::TransLamps,      "Check13", FxTransposer, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Transposer, FauxGate::Transposer},
    {FauxCheck::PedalLamps,      "Check14", FxAutoPedal, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Pedal, FauxGate::Pedal},
    {FauxCheck::GeneralCancel,   "Check15", FxCancellers, cancellers::General, FauxLoad::IsOne, kGeneralCancelSwitch, FauxGate::Always, FauxGate::Always},
    {FauxCheck::Radio,           "Check16", FxRadio, fx::Count, FauxLoad::IsOne, kUsedSwitch, FauxGate::NotMultiCable, FauxGate::Always},
    {FauxCheck::CrescPedal,      "Check17", FxCrescendo, crescendo::PedalDisable, FauxLoad::IsOne, kUsedSwitch, FauxGate::Crescendo, FauxGate::Always},
    {FauxCheck::CrescPedalType,  "Check18", FxCrescendo, crescendo::PdCmdType, FauxLoad::AboveZero, kCommandSwitch, FauxGate::CrescPedal, FauxGate::CrescPedal},
    {FauxCheck::CrescPedalLamps, "Check19", FxCrescendo, crescendo::PdLamps, FauxLoad::IsOne, kLampSwitch, FauxGate::CrescPedal, FauxGate::CrescPedal},
    {FauxCheck::MidiType,        "Check20", FxMidi, fx::CmdType, FauxLoad::IsOne, kCommandSwitch, FauxGate::Midi, FauxGate::Midi},
    {FauxCheck::MidiLamps,       "Check21", FxMidi, fx::Lamps, FauxLoad::IsOne, kLampSwitch, FauxGate::Midi, FauxGate::Midi},
}};
// clang-format on

const FauxCheckCell &fauxCheck(FauxCheck id) { return kFauxChecks[static_cast<std::size_t>(id)]; }

FauxEditor::FauxEditor(Model &m) : m_(m)
{
    // The copy is taken after this, so it starts from the normalised section; the other way round,
    // ok would write back cells from before the repair.
    normconfig(m_, NormAuxiliary);
    copyfunztab(m_.funztab, copy_);
    // Both are read once and no gesture changes them, so the gates on keyboards and system mode
    // keep their answer for the life of this object.
    keyboards_ = m_.tasttab[tast::Count];
    sysmode_ = m_.sysmode;

    auto &fixedRow = copy_[FxFixedCombinations];
    fixed = within(fixedRow[fx::Count], 1, kMaxFixedCombinations) ? fixedRow[fx::Count] : 0;

    auto &rip = copy_[FxRipieni];
    // The count is repaired before the TUTTI count is compared with it: a count of -1 with TUTTI 3
    // becomes 0, and 3, now above the count, becomes 0 as well.
    if (rip[fx::Count] > kMaxRipieni || rip[fx::Count] < 0)
        rip[fx::Count] = 0;
    ripieni = rip[fx::Count];
    if (rip[ripieni::TuttiCount] > rip[fx::Count] || rip[ripieni::TuttiCount] < 0)
        rip[ripieni::TuttiCount] = 0;
    tuttiSelect = rip[ripieni::TuttiCount];

    auto &cre = copy_[FxCrescendo];
    crescSteps = cre[fx::Count] >= 0 && cre[fx::Count] <= kMaxCrescendoSteps ? cre[fx::Count] : 0;
    encoder = cre[crescendo::Sensing] == 1;
    if (cre[crescendo::LampCount] > 999 || cre[crescendo::LampCount] < 0)
        cre[crescendo::LampCount] = 0;
    // A lamp count the bar does not reach (from a project file) is kept:
    // the bar grows to it rather than cutting it at OK.
    crescLamps = std::min<int>(cre[crescendo::LampCount], kMaxCrescendoLamps);
    crescLampsMax = std::max(kCrescLampsBar, crescLamps);

    auto &can = copy_[FxCancellers];
    if (can[fx::Count] > kMaxCancellers || can[fx::Count] < 0)
        can[fx::Count] = 0;
    cancellers = can[fx::Count];

    // Reads the cells after the repairs above. The load rule matters: a stored 2 is checked under
    // AboveZero but not under IsOne.
    for (const auto &c : kFauxChecks) {
        const Cell v = copy_[c.row][c.param];
        bool on = false;
        switch (c.load) {
        case FauxLoad::IsOne: on = v == 1; break;
        case FauxLoad::AboveZero: on = v > 0; break;
        case FauxLoad::MidiChannels: on = within(v, 1, kMaxMidiChannels); break;
        }
        checked[static_cast<std::size_t>(c.id)] = on;
    }
    // Without keyboards there is neither automatic pedal nor transposer;
    // a multi-cable system has no radio.
    if (keyboards_ == 0) {
        // setChecked could not clear these two later, since their boxes are disabled without
        // keyboards. Their store gate is Always, so ok writes the 0.
        checked[static_cast<std::size_t>(FauxCheck::PedalUsed)] = false;
        checked[static_cast<std::size_t>(FauxCheck::TransUsed)] = false;
    }
    if (sysmode_ == 1)
        checked[static_cast<std::size_t>(FauxCheck::Radio)] = false;
}

bool FauxEditor::gateOpen(FauxGate g) const
{
    // A gate that leans on another box looks only at that box's flag, not at whether the box is
    // enabled; isEnabled adds such conditions.
    switch (g) {
    case FauxGate::Always: return true;
    case FauxGate::Fixed: return fixed > 0;
    case FauxGate::Ripieni: return ripieni > 0;
    case FauxGate::Crescendo: return crescSteps > 0;
    case FauxGate::CrescPedal: return isChecked(FauxCheck::CrescPedal);
    case FauxGate::Pedal: return isChecked(FauxCheck::PedalUsed);
    case FauxGate::Cancellers: return cancellers > 0;
    case FauxGate::Transposer: return isChecked(FauxCheck::TransUsed);
    case FauxGate::Midi: return isChecked(FauxCheck::Midi);
    case FauxGate::Keyboards: return keyboards_ > 0;
    case FauxGate::NotMultiCable: return sysmode_ != 1;
    }
    return false;
}

bool FauxEditor::isEnabled(FauxCheck c) const
{
    const auto &cell = fauxCheck(c);
    bool on = gateOpen(cell.enable);
    // The pedal-disable command's own boxes also need crescendo steps, and
    // the boxes inside a disabled frame are disabled with it.
    if (cell.enable == FauxGate::CrescPedal)
        on = on && crescSteps > 0;
    if (cell.enable == FauxGate::Pedal || cell.enable == FauxGate::Transposer)
        on = on && keyboards_ > 0;
    return on;
}

void FauxEditor::setFixed(int n) { fixed = std::clamp(n, 0, kMaxFixedCombinations); }
void FauxEditor::setRipieni(int n) { ripieni = std::clamp(n, 0, kMaxRipieni); }
// setRipieni leaves the TUTTI count alone, so a ripieni count passing through 1 on its way to 12
// does not cut a TUTTI of 8. Only this call, or ok, brings it down.
void FauxEditor::ripieniDone() { tuttiSelect = std::min(tuttiSelect, ripieni); }
void FauxEditor::setTuttiSelect(int n) { tuttiSelect = std::clamp(n, 0, std::min(ripieni, kMaxRipieni)); }
void FauxEditor::setCrescSteps(int n) { crescSteps = std::clamp(n, 0, kMaxCrescendoSteps); }
void FauxEditor::setCrescLamps(int n) { crescLamps = std::clamp(n, 0, crescLampsMax); }
void FauxEditor::setCancellers(int n) { cancellers = std::clamp(n, 0, kMaxCancellers); }

void FauxEditor::setChecked(FauxCheck c, bool on)
{
    // A box that becomes disabled keeps its flag, so switching a function off and on again brings
    // back the earlier choices of its dependent boxes.
    if (!isEnabled(c))
        return;
    checked[static_cast<std::size_t>(c)] = on;
}

void FauxEditor::ok()
{
    auto set = [this](int row, int param, int v) { copy_[row][param] = static_cast<Cell>(v); };
    set(FxFixedCombinations, fx::Count, fixed);
    set(FxRipieni, fx::Count, ripieni);
    // With no ripieni the TUTTI cell keeps what the constructor left there; the encoder cell below
    // is treated the same way at 0 crescendo steps.
    if (ripieni > 0)
        // Whether or not the ripieni box lost the focus, TUTTI never
        // selects more ripieni than there are.
        set(FxRipieni, ripieni::TuttiCount, std::min(tuttiSelect, ripieni));
    set(FxCrescendo, fx::Count, crescSteps);
    if (crescSteps > 0)
        set(FxCrescendo, crescendo::Sensing, encoder ? 1 : 0);
    set(FxCrescendo, crescendo::LampCount, crescLamps == 0 ? kUnset : crescLamps);
    set(FxCancellers, fx::Count, cancellers);

    // The store gates look at fields and flags, not at the cells written here, so the order of the
    // entries does not affect the result. A shut gate leaves its cell as it was: with the
    // automatic pedal off, its type and lamps stay as loaded.
    for (const auto &c : kFauxChecks) {
        if (!gateOpen(c.store))
            continue;
        const bool on = isChecked(c.id);
        // Without cancellers the row is kept unset, the general canceller's
        // switch with it: left unchecked, the switch stays unset rather than
        // take a 0 that the normaliser would turn back, and that would only
        // mark an untouched project as changed.
        if (c.id == FauxCheck::GeneralCancel && !on && copy_[c.row][c.param] == kUnset)
            continue;
        // MIDI stores a channel count instead of a switch, two for each keyboard: 3 keyboards give
        // 6.
        if (c.load == FauxLoad::MidiChannels)
            set(c.row, c.param, on ? 2 * keyboards_ : 0);
        else
            set(c.row, c.param, on ? 1 : 0);
    }
    // The radio's command type and lamps have no box of their own and are set along with it; with
    // the radio off they stay as they were.
    if (isChecked(FauxCheck::Radio)) {
        set(FxRadio, fx::CmdType, 1);
        set(FxRadio, fx::Lamps, 1);
    }
    // Until here only the copy has changed. Normalising works on the model, so it has to follow
    // the write.
    writeBackFunztab(m_, copy_);
    normconfig(m_, NormAuxiliary);
}

} // namespace marlune

#pragma once
// The auxiliary-functions editor: fixed combinations, ripieni with TUTTI,
// crescendo with its lamps and pedal-disable command, automatic pedal,
// cancellers, transposer, radio and MIDI, over a working copy of funztab.
//
// The many check boxes are one table (kFauxChecks): which cell each shows,
// how a stored value reads as checked, which control enables it and when
// OK writes it. The window builds its boxes from that table and only shows
// this object's state.

#include "model/editorkit.h"
#include "model/inuse.h"
#include "model/model.h"

#include <array>
#include <string>

namespace marlune {

enum class FauxCheck : int {
    FixedType,      // Check1
    FixedLamps,     // Check2
    RipieniType,    // Check3
    Tutti,          // Check4
    RipieniLamps,   // Check5
    Midi,           // Check6
    PedalUsed,      // Check7
    PedalType,      // Check8
    CancelType,     // Check9
    CancelLamps,    // Check10
    TransUsed,      // Check11
    TransType,      // Check12
    TransLamps,     // Check13
    PedalLamps,     // Check14
    GeneralCancel,  // Check15
    Radio,          // Check16
    CrescPedal,     // Check17
    CrescPedalType, // Check18
    CrescPedalLamps,// Check19
    MidiType,       // Check20
    MidiLamps,      // Check21
    Count
};
inline constexpr int kFauxCheckCount = static_cast<int>(FauxCheck::Count);

// How a stored cell reads as checked at load.
enum class FauxLoad { IsOne, AboveZero, MidiChannels };
// The control whose value enables a box, and whether OK writes it.
enum class FauxGate { Always, Fixed, Ripieni, Crescendo, CrescPedal, Pedal, Cancellers, Transposer, Midi,
                      Keyboards, NotMultiCable };

struct FauxCheckCell {
    FauxCheck id;
    const char *name;   // the control's name in the window
    int row, param;
    FauxLoad load;
    SwitchKeys keys;
    FauxGate enable;    // enabled while this gate is open
    FauxGate store;     // written by OK only while this gate is open
};

extern const std::array<FauxCheckCell, kFauxCheckCount> kFauxChecks;
const FauxCheckCell &fauxCheck(FauxCheck id);

class FauxEditor {
public:
    explicit FauxEditor(Model &m);

    // ---- what the controls show ----
    int fixed = 0;            // 0 none, 1..4 sets
    int ripieni = 0;          // 0..16
    int tuttiSelect = 0;      // 0..ripieni
    int crescSteps = 0;       // 0..99
    bool encoder = false;     // crescendo by encoder instead of contacts
    int crescLamps = 0;       // 0..crescLampsMax (0 = none)
    int crescLampsMax = 32;
    int cancellers = 0;       // 0..24
    std::array<bool, kFauxCheckCount> checked{};

    bool isChecked(FauxCheck c) const { return checked[static_cast<std::size_t>(c)]; }
    bool isEnabled(FauxCheck c) const;
    bool gateOpen(FauxGate g) const;
    // The caption key a check box shows in its state.
    const char *captionKey(FauxCheck c) const { return switchCaptionKey(fauxCheck(c).keys, isChecked(c)); }
    // Label1 beside the crescendo lamps: lamps or none.
    const char *crescLampsKey() const { return crescLamps >= 1 ? "SEGNON" : "SEGNOF"; }
    bool pedalFrameEnabled() const { return gateOpen(FauxGate::Keyboards); }
    bool transposerFrameEnabled() const { return gateOpen(FauxGate::Keyboards); }

    // ---- the number boxes' ranges ----
    static inline const PairRule kRipieniRule{0, kMaxRipieni};
    static inline const PairRule kTuttiRule{0, kMaxRipieni}; // TUTTI is one of the ripieni
    static inline const PairRule kCrescStepsRule{0, kMaxCrescendoSteps};
    static inline const PairRule kCancellersRule{0, kMaxCancellers};
    PairRule crescLampsRule() const { return {0, crescLampsMax}; }

    // ---- gestures ----
    void setFixed(int n);
    void setRipieni(int n);
    // The ripieni box or bar lost the focus: the TUTTI count follows a
    // lowered ripieni count.
    void ripieniDone();
    void setTuttiSelect(int n);
    void setCrescSteps(int n);
    void setEncoder(bool on) { encoder = on; }
    void setCrescLamps(int n);
    void setCancellers(int n);
    void setChecked(FauxCheck c, bool on);

    // Writes the shown values into the copy, then the copy into the model
    // (raising modnum on a difference) and normalises. Never refuses.
    void ok();

private:
    Model &m_;
    Funztab copy_{};
    int keyboards_ = 0;
    int sysmode_ = 0;
};

} // namespace marlune

#pragma once
// The keyboards window without its widgets: the keyboard count and key
// counts, contact or proportional keyboards, the parallel groups formed by
// double-clicking two group boxes, the proportional panel with its main and
// per-keyboard percentages, functions 12 (proportional on/off mode) and 13
// (maximum pallet opening), and the keyboard-exchange commands.
//
// The object holds the state of every control as the window shows it
// (texts of the boxes, values of the scroll bars, states of the options and
// check boxes) over the working copies `tastcopy` and `tastfunz`. Each
// event method computes the complete end state of one user action, so the
// window only forwards the action and then shows the state again; nothing
// relies on controls calling each other back.

#include "model/editorkit.h"
#include "model/inuse.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <string>

namespace marlune {

class KbdEditor {
public:
    static constexpr int kSlots = kMaxKeyboards;
    static constexpr int kXchgCommands = kMaxExchangeCommands;
    // Ranges of the pairs of the window.
    static inline const PairRule kCountRule{0, kMaxKeyboards};
    static inline const PairRule kKeysRule{0, kMaxKeys};
    static constexpr int kPercentMax = kMaxPercent;
    static constexpr int kOffsetMax = 75;
    static constexpr int kOffsetStep = 5;

    // Load: normalises the keyboards section, takes the working copies and
    // sets every control from them.
    explicit KbdEditor(Model &m);

    // ---- keyboard count and key counts ------------------------------------
    int count() const { return count_; }
    const std::string &countText() const { return countText_; }
    // The scroll bar moved / the box was typed in.
    void setCount(int value);
    void typeCount(const std::string &text);

    int keys(int slot) const { return keys_[slot]; }
    const std::string &keysText(int slot) const { return keysText_[slot]; }
    void setKeys(int slot, int value);
    void typeKeys(int slot, const std::string &text);
    // Where Enter in a box moves the focus: -1 the count box, 0..7 the key
    // box of that slot, -2 nowhere.
    int enterFromCount() const { return count_ > 0 ? 0 : -2; }
    int enterFromKeys(int slot) const;

    // The name shown for a slot (the keyboard name entry in full).
    const std::string &slotName(int slot) const;
    bool rowEnabled(int slot) const { return slot < count_; }

    // ---- keyboard type -----------------------------------------------------
    bool proportional() const { return proportional_; }
    bool contactEnabled() const;
    bool proportionalEnabled() const;
    // Clicks on the two options.
    void chooseContact();
    void chooseProportional();

    // ---- parallel groups ---------------------------------------------------
    const std::string &groupText(int slot) const { return groupText_[slot]; }
    bool groupEnabled(int slot) const { return slot < count_ && !proportional_; }
    bool groupHeadingEnabled() const { return !proportional_; }
    void typeGroup(int slot, const std::string &text) { groupText_[slot] = text; }
    // A double-click on a group box: the first marks it, the second decides
    // (questions and refusals go through the platform).
    void doubleClickGroup(int slot, Platform &p);
    bool pairingPending() const { return clickcount_ == 1; }
    // The question asked to join (true) or leave a group for two boxes.
    std::string pairQuestion(bool join, int firstSlot, int secondSlot) const;

    // ---- proportional panel ------------------------------------------------
    bool panelEnabled() const { return proportional_; }
    bool slotPanelEnabled(int slot) const { return proportional_ && slot < count_; }
    int mainDown() const { return main_[0]; }
    int mainUp() const { return main_[1]; }
    const std::string &mainText(int which) const { return mainText_[which]; }
    int mainOffset() const { return mainOffset_; }
    const std::string &offsetText() const { return offsetText_; }
    int down(int slot) const { return down_[slot]; }
    int up(int slot) const { return up_[slot]; }
    int offset(int slot) const { return offset_[slot]; }
    // Value labels: " 60%", or empty before their first refresh.
    const std::string &downLabel(int slot) const { return downLabel_[slot]; }
    const std::string &upLabel(int slot) const { return upLabel_[slot]; }
    const std::string &offsetLabel(int slot) const { return offsetLabel_[slot]; }

    // which = 0 main down, 1 main up. The bar moved (1..100) / the box was
    // typed in / the box lost the focus.
    void setMain(int which, int value);
    void typeMain(int which, const std::string &text);
    void leaveMain(int which);
    // The main offset: bar moved (0..75), box typed in, box left.
    void setMainOffset(int value);
    void typeOffset(const std::string &text);
    void leaveOffset();
    // Individual bars of one keyboard (down and up 0..100, offset 0..75).
    void setDown(int slot, int value);
    void setUp(int slot, int value);
    void setOffset(int slot, int value);

    // ---- functions 12 and 13 -----------------------------------------------
    // index 0 used, 1 command type, 2 lamps (function 12 only).
    bool f12(int index) const { return f12_[index]; }
    bool f13(int index) const { return f13_[index]; }
    void setF12(int index, bool on) { f12_[index] = on; }
    void setF13(int index, bool on) { f13_[index] = on; }
    // Function 12 and 13 controls: only in proportional system mode with
    // the proportional keyboard; the command type and lamps only when used.
    bool functionsEnabled() const;
    bool f12Enabled(int index) const;
    bool f13Enabled(int index) const;

    // ---- keyboard exchange -------------------------------------------------
    // index 0 used, 1 command type (switch), 2 lamps.
    bool xchgSwitch(int index) const { return xchg_[index]; }
    void setXchgSwitch(int index, bool on) { xchg_[index] = on; }
    bool xchgEnabled() const { return xchg_[0]; }
    // Box b = 0..15: command b / 2, first (even) or second (odd) keyboard.
    const std::string &xchgText(int box) const { return xchgText_[box]; }
    void typeXchg(int box, const std::string &text);
    void leaveXchg(int box);
    // Moves the complete pairs up to commands 1..k and returns k.
    int packxchg();

    // ---- OK ----------------------------------------------------------------
    // Writes the working copies back, raising modnum when they differ, and
    // normalises the keyboards section.
    void commit();

    const Tasttab &tastcopy() const { return tastcopy_; }
    const Funztab &tastfunz() const { return tastfunz_; }

private:
    void filltastrows();
    void refreshprop(int mode);
    void applyTypeRule();
    void becomeContact();
    void becomeProportional();
    void refreshLabels(int slot);
    void mainFromBar(int which, int value);
    void offsetFromBar(int value, bool showInBox);
    int lowestFreeGroup() const;
    void dissolveSingles();

    Model &m_;
    Tasttab tastcopy_{};
    Funztab tastfunz_{};
    int loadedCount_ = 0;

    int count_ = 0;
    std::string countText_;
    std::array<int, kSlots> keys_{};
    std::array<std::string, kSlots> keysText_{};
    bool proportional_ = false;
    std::array<std::string, kSlots> groupText_{};

    int clickcount_ = 0, freegroup_ = 0, firstbox_ = 0, secondbox_ = 0;
    std::string firsttext_, secondtext_;

    std::array<int, 2> main_{1, 1};
    std::array<std::string, 2> mainText_{"1", "1"};
    int mainOffset_ = 0;
    std::string offsetText_ = "0";
    bool offtyping_ = false;
    std::array<int, kSlots> down_{}, up_{}, offset_{};
    std::array<std::string, kSlots> downLabel_{}, upLabel_{}, offsetLabel_{};

    std::array<bool, 3> f12_{};
    std::array<bool, 2> f13_{};

    std::array<bool, 3> xchg_{};
    std::array<std::string, 2 * kXchgCommands> xchgText_{};
};

} // namespace marlune

/*
 * Edits the keyboards' count, key numbers, type, parallel groups, proportional percentages and
 * exchange pairs over working copies of tasttab and funztab. The constructor loads the copies into
 * fields and box texts, the gestures change only those, and commit carries them through the copies
 * into the model. Changes of the count, the type or a proportional value end in refreshprop, which
 * applies the type rule and then spreads or repairs values according to its mode. filltastrows
 * relies on a settled count and type, so the constructor calls it last.
 */
#include "editors/core/kbdeditor.h"

#include "model/cells.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr int kProportionalSysmode = 2;

// Slots count from 0, the records in tasttab from 1.
int cellOf(int slot, int field) { return tastrecBase(slot + 1) + field; }

// Meant for values from 0 up: a negative value has a negative remainder and would move up towards
// 0, so the callers clamp or test first.
int roundDownToStep(int v, int step) { return v - v % step; }

std::string percentLabel(int v) { return " " + plainNumber(v) + "%"; }

// Group number shown by a group box: its leading number.
long long groupOf(const std::string &text) { return numericValue(text); }

} // namespace

KbdEditor::KbdEditor(Model &m) : m_(m)
{
    openSection(m_, NormKeyboards);
    tastcopy_ = m_.tasttab;
    copyfunztab(m_.funztab, tastfunz_);

    count_ = std::clamp<int>(tastcopy_[tast::Count], 0, kMaxKeyboards);
    countText_ = plainNumber(count_);
    // commit compares the final count with this one to decide whether the MIDI channels must
    // follow.
    loadedCount_ = count_;

    // Keyboard type as stored; the type rule below may still overrule it.
    const Cell down1 = tastcopy_[cellOf(0, tastrec::PropDown)];
    // Outside the proportional sysmode, keyboard 1 alone stands for the type: a down from 1 to
    // kPercentMax in its record means proportional.
    proportional_ = m_.sysmode == kProportionalSysmode || within(down1, 1, kPercentMax);

    for (int i = 0; i < kSlots; ++i) {
        const Cell k = tastcopy_[cellOf(i, tastrec::Keys)];
        // An unusable key count is held as 0, which filltastrows turns into the maximum for a
        // keyboard in use.
        keys_[i] = within(k, 1, kKeysRule.maximum) ? k : 0;
        keysText_[i] = plainNumber(keys_[i]);
    }
    applyTypeRule();

    // Keyboard exchange, from the table as it stands.
    xchg_[0] = within(tastcopy_[tast::XchgCount], 1, kXchgCommands);
    xchg_[1] = switchFromCell(tastcopy_[tast::XchgSwitch]);
    xchg_[2] = switchFromCell(tastcopy_[tast::XchgLamps]);
    for (int c = 0; c < kXchgCommands; ++c) {
        const Cell a = tastcopy_[tast::xchgPair(c, 0)];
        const Cell b = tastcopy_[tast::xchgPair(c, 1)];
        // A pair is shown whole or not at all: with 3 keyboards, a stored 2-4 leaves both boxes
        // blank.
        const bool shown = within(a, 1, count_) && within(b, 1, count_);
        xchgText_[2 * c] = shown ? plainNumber(a) : " ";
        xchgText_[2 * c + 1] = shown ? plainNumber(b) : " ";
    }

    // Proportional panel: the main values come from keyboard 1, then each
    // keyboard's own values, an up above its down being brought to the down.
    if (proportional_) {
        auto bar = [](Cell v) { return std::clamp<int>(v, 0, kPercentMax + 1); };
        main_[0] = std::clamp<int>(tastcopy_[cellOf(0, tastrec::PropDown)], 1, kPercentMax);
        main_[1] = std::min(std::clamp<int>(tastcopy_[cellOf(0, tastrec::PropUp)], 1, kPercentMax), main_[0]);
        mainText_ = {plainNumber(main_[0]), plainNumber(main_[1])};
        for (int i = 0; i < count_; ++i) {
            down_[i] = bar(tastcopy_[cellOf(i, tastrec::PropDown)]);
            up_[i] = bar(tastcopy_[cellOf(i, tastrec::PropUp)]);
        }
        // Mode 1 brings the loaded values into range: a down of 40 with an up of 60 ends as 40 and
        // 40.
        refreshprop(1);

        Cell &off1 = tastcopy_[cellOf(0, tastrec::PropOffset)];
        if (off1 > kOffsetMax)
            off1 = 0;
        mainOffset_ = roundDownToStep(std::max<int>(off1, 0), kOffsetStep);
        offsetText_ = plainNumber(mainOffset_);
        for (int i = 0; i < count_; ++i) {
            Cell &off = tastcopy_[cellOf(i, tastrec::PropOffset)];
            if (!within(off, 1, kOffsetMax))
                off = 0;
            off = static_cast<Cell>(roundDownToStep(off, kOffsetStep));
            offset_[i] = off;
        }
        // Mode 3 only renews the labels; mode 4 would lay the main offset over the offsets just
        // loaded.
        refreshprop(3);

        f12_ = {tastfunz_[FxProportionalMode][fx::Count] == 1, tastfunz_[FxProportionalMode][fx::CmdType] == 1,
                tastfunz_[FxProportionalMode][fx::Lamps] == 1};
        for (int p : {fx::Count, fx::CmdType}) {
            Cell &c = tastfunz_[FxPalletOpening][p];
            if (c != 1)
                c = 0;
        }
        f13_ = {tastfunz_[FxPalletOpening][fx::Count] == 1, tastfunz_[FxPalletOpening][fx::CmdType] == 1};
    }
    refreshprop(0);
    filltastrows();
}

// ---- keyboard count and key counts ------------------------------------------

void KbdEditor::setCount(int value)
{
    // With proportional keyboards a new count lays the main down and up over every keyboard in
    // use, so values set for single keyboards do not survive it.
    count_ = std::clamp(value, kCountRule.minimum, kCountRule.maximum);
    countText_ = plainNumber(count_);
    filltastrows();
    refreshprop(2);
}

void KbdEditor::typeCount(const std::string &text)
{
    const PairState s = typedPair(text, count_, kCountRule);
    countText_ = s.text;
    if (s.value != count_)
        setCount(s.value);
    filltastrows();
}

void KbdEditor::setKeys(int slot, int value)
{
    const PairState s = barPair(value, kKeysRule);
    keys_[slot] = s.value;
    keysText_[slot] = s.text;
}

void KbdEditor::typeKeys(int slot, const std::string &text)
{
    const PairState s = typedPair(text, keys_[slot], kKeysRule);
    keys_[slot] = s.value;
    keysText_[slot] = s.text;
}

int KbdEditor::enterFromKeys(int slot) const
{
    // The result is the next slot to enter, -1 after the last keyboard and -2 when there are none:
    // with 3 keyboards, slot 1 gives 2 and slot 2 gives -1.
    if (count_ <= 0)
        return -2;
    return slot + 1 < count_ ? slot + 1 : -1;
}

const std::string &KbdEditor::slotName(int slot) const { return m_.tastname[slot]; }

void KbdEditor::filltastrows()
{
    // Slots past the count lose their keys at once. Lowering the count from 3 to 2 and raising it
    // again brings the third keyboard back with the maximum, not with its earlier number.
    for (int j = 0; j < kSlots; ++j) {
        if (j >= count_) {
            keys_[j] = 0;
            keysText_[j] = "0";
            continue; // the group box keeps its text while disabled
        }
        if (keys_[j] == 0 || numericValue(keysText_[j]) == 0) {
            keys_[j] = kKeysRule.maximum;
            keysText_[j] = plainNumber(keys_[j]);
        }
        if (proportional_) {
            groupText_[j].clear();
        } else {
            // The group comes from the working table, not from the box, and one above the count is
            // blanked: with 2 keyboards, group 3 shows as empty.
            const Cell g = tastcopy_[cellOf(j, tastrec::ParallelGroup)];
            groupText_[j] = within(g, 1, count_) ? plainNumber(g) : "";
        }
    }
}

// ---- keyboard type ----------------------------------------------------------

bool KbdEditor::contactEnabled() const
{
    return within(count_, 1, kMaxKeyboards) && m_.sysmode != kProportionalSysmode;
}

bool KbdEditor::proportionalEnabled() const { return within(count_, 1, kMaxKeyboards); }

void KbdEditor::applyTypeRule()
{
    // No keyboards forces contact, the proportional sysmode with keyboards forces proportional,
    // and otherwise the chosen type stands.
    if (!within(count_, 1, kMaxKeyboards)) {
        if (proportional_)
            becomeContact();
    } else if (m_.sysmode == kProportionalSysmode) {
        if (!proportional_)
            becomeProportional();
    }
}

void KbdEditor::becomeContact()
{
    // The flag must change before refreshprop, which runs the type rule again; with the old flag
    // still set, a change forced by that rule would call itself without end. The same holds in
    // becomeProportional.
    proportional_ = false;
    refreshprop(0);
}

void KbdEditor::becomeProportional()
{
    proportional_ = true;
    for (auto &t : groupText_)
        t.clear(); // parallel groups exist only for contact keyboards
    refreshprop(2);
}

void KbdEditor::chooseContact()
{
    if (proportional_ && contactEnabled())
        becomeContact();
}

void KbdEditor::chooseProportional()
{
    if (!proportional_ && proportionalEnabled())
        becomeProportional();
}

// ---- parallel groups --------------------------------------------------------

std::string KbdEditor::pairQuestion(bool join, int firstSlot, int secondSlot) const
{
    return m_.text(join ? "TASPARON" : "TASPAROF") + printForm(firstSlot + 1) + " -" + printForm(secondSlot + 1) +
           "      " + m_.text("TASCONF");
}

int KbdEditor::lowestFreeGroup() const
{
    // When the keyboards between them show every number from 1 to the count, none is free and the
    // count itself is returned.
    for (int g = 1; g <= count_; ++g) {
        bool shown = false;
        for (int j = 0; j < count_ && !shown; ++j)
            shown = groupOf(groupText_[j]) == g;
        if (!shown)
            return g;
    }
    return count_;
}

void KbdEditor::dissolveSingles()
{
    // A group needs two members. If two of three keyboards in group 1 are taken out, the third is
    // left alone and its box is cleared here.
    for (int g = 1; g <= count_; ++g) {
        int members = 0, last = -1;
        for (int j = 0; j < count_; ++j)
            if (groupOf(groupText_[j]) == g) {
                ++members;
                last = j;
            }
        if (members == 1)
            groupText_[last].clear();
    }
}

void KbdEditor::doubleClickGroup(int slot, Platform &p)
{
    if (slot < 0 || slot >= kSlots || !groupEnabled(slot))
        return;
    // Pairing takes two double clicks. The first saves the box and its text, marks it and returns;
    // the second does the same for its box and then decides between joining, dissolving and
    // restoring.
    ++clickcount_;
    if (clickcount_ == 1) {
        firstbox_ = slot;
        firsttext_ = groupText_[slot];
    } else {
        secondbox_ = slot;
        secondtext_ = groupText_[slot];
    }
    // Taken before this box is marked, so its present group still counts as in use.
    freegroup_ = lowestFreeGroup();
    groupText_[slot] = "***";
    if (clickcount_ == 1)
        return;

    const long long a = groupOf(firsttext_);
    const long long b = groupOf(secondtext_);
    auto restore = [this] {
        groupText_[firstbox_] = firsttext_;
        groupText_[secondbox_] = secondtext_;
    };
    auto sameKeys = [&] {
        if (numericValue(keysText_[firstbox_]) == numericValue(keysText_[secondbox_]))
            return true;
        p.message(m_.text("TASPANP"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
        return false;
    };
    auto ask = [&](bool join) {
        return p.message(pairQuestion(join, firstbox_, secondbox_), MsgButtons::YesNo, MsgIcon::Question,
                         kProgramName) == MsgResult::Yes;
    };

    // This case must come first. On a second click in the same box the saved second text is the
    // mark itself, and restore would leave *** in the box.
    if (firstbox_ == secondbox_) {
        groupText_[firstbox_] = firsttext_;
    } else if ((a > 0 && b == 0) || (b > 0 && a == 0)) {
        // One box has a group and the other joins it. With unequal key counts only the message
        // appears, as the question is not reached.
        if (sameKeys() && ask(true)) {
            const std::string grouped = a > 0 ? firsttext_ : secondtext_;
            groupText_[firstbox_] = grouped;
            groupText_[secondbox_] = grouped;
        } else {
            restore();
        }
    } else if (a == b && a > 0) {
        if (ask(false)) {
            groupText_[firstbox_].clear();
            groupText_[secondbox_].clear();
        } else {
            restore();
        }
    } else {
        // Neither box has a group, or the two differ. With boxes 1, 1, 2, 2, joining the first and
        // third finds 3 free and gives it to both; the second and fourth, each now alone in its
        // group, are cleared by dissolveSingles.
        if (sameKeys() && ask(true)) {
            groupText_[firstbox_] = printForm(freegroup_);
            groupText_[secondbox_] = printForm(freegroup_);
        } else {
            restore();
        }
    }

    // Whatever the outcome, the next double click counts as a first one. Single groups are
    // dissolved only now, when both boxes hold their final text instead of the marks.
    clickcount_ = firstbox_ = secondbox_ = 0;
    firsttext_.clear();
    secondtext_.clear();
    dissolveSingles();
}

// ---- proportional panel -----------------------------------------------------

void KbdEditor::refreshLabels(int slot)
{
    downLabel_[slot] = percentLabel(down_[slot]);
    upLabel_[slot] = percentLabel(up_[slot]);
    offsetLabel_[slot] = percentLabel(offset_[slot]);
}

void KbdEditor::refreshprop(int mode)
{
    // The type rule comes first because it may change the type, and contact keyboards have nothing
    // to refresh. Mode 1 repairs each keyboard's own values, 2 spreads the main down and up, 4
    // spreads the main offset; other modes renew the labels only.
    applyTypeRule();
    if (!proportional_)
        return;
    for (int i = 0; i < count_; ++i) {
        switch (mode) {
        case 1:
            if (down_[i] == 0 || down_[i] > kPercentMax)
                down_[i] = 1;
            if (up_[i] == 0 || up_[i] > kPercentMax)
                up_[i] = 1;
            // Compared after both values are in range, so the up ends between 1 and its own down.
            up_[i] = std::min(up_[i], down_[i]);
            break;
        case 2:
            down_[i] = main_[0];
            up_[i] = main_[1];
            break;
        case 4:
            offset_[i] = mainOffset_;
            break;
        default:
            break;
        }
        refreshLabels(i);
    }
}

void KbdEditor::mainFromBar(int which, int value)
{
    main_[which] = std::clamp(value, 1, kPercentMax); // the bar's end (100) settles at 99
    // The down wins: with down 60 and up 40, a down of 30 pulls the up to 30, while an up of 80
    // ends at 60.
    if (main_[0] < main_[1])
        main_[1] = main_[0];
    mainText_ = {plainNumber(main_[0]), plainNumber(main_[1])};
}

void KbdEditor::setMain(int which, int value)
{
    mainFromBar(which, value);
    refreshprop(2);
}

void KbdEditor::typeMain(int which, const std::string &text)
{
    // One box after a change of its text: clamp, then its bar follows; a
    // bar that moves writes its value back into the box.
    auto settle = [this](int i) {
        long long n = numericValue(mainText_[i]);
        if (n > kPercentMax) {
            n = kPercentMax;
            mainText_[i] = plainNumber(n);
        } else if (n <= 0) {
            n = 0; // a negative number is refused like an empty box
            mainText_[i].clear();
        } else {
            mainText_[i] = plainNumber(n);
        }
        // An empty box stands for 1 on the bar. If the bar was at 50 it moves and writes 1 into
        // the box; if it was at 1 already, the box stays empty until leaveMain fills it.
        const int target = n == 0 ? 1 : static_cast<int>(n);
        if (target != main_[i]) {
            main_[i] = target;
            if (main_[0] < main_[1]) {
                main_[1] = main_[0];
                mainText_[1] = plainNumber(main_[1]);
            }
            mainText_[i] = plainNumber(main_[i]);
        }
    };
    mainText_[which] = text;
    // An up text above the down text takes over the down's text: with up 40, typing a down of 30
    // first settles the up at 30, then the down.
    if (numericValue(mainText_[1]) > numericValue(mainText_[0])) {
        mainText_[1] = mainText_[0];
        settle(1);
    }
    settle(which);
    refreshprop(2);
}

void KbdEditor::leaveMain(int which)
{
    if (numericValue(mainText_[which]) <= 0)
        typeMain(which, "1");
}

void KbdEditor::offsetFromBar(int value, bool showInBox)
{
    mainOffset_ = roundDownToStep(std::clamp(value, 0, kOffsetMax), kOffsetStep);
    if (showInBox)
        offsetText_ = plainNumber(mainOffset_);
    // Mode 4 gives each keyboard in use the main offset, replacing offsets set one by one.
    refreshprop(4);
}

void KbdEditor::setMainOffset(int value)
{
    offtyping_ = false;
    offsetFromBar(value, true);
}

void KbdEditor::typeOffset(const std::string &text)
{
    // While typing, the box keeps what was typed (17) and the bar and every
    // keyboard hold it rounded down to the step (15).
    offtyping_ = true;
    offsetText_ = text;
    long long n = numericValue(text);
    if (n > kOffsetMax) {
        n = kOffsetMax;
        offsetText_ = plainNumber(n);
    } else if (n < 0) {
        n = 0;
        offsetText_ = "0";
    }
    offsetFromBar(static_cast<int>(n), false);
}

void KbdEditor::leaveOffset()
{
    const int n = roundDownToStep(static_cast<int>(std::clamp<long long>(numericValue(offsetText_), 0, kOffsetMax)),
                                  kOffsetStep);
    // On leaving, the box gives up the typed number for the rounded one, so a 17 kept while typing
    // now reads 15.
    offsetText_ = printForm(n);
    offsetFromBar(n, false);
}

void KbdEditor::setDown(int slot, int value)
{
    down_[slot] = std::clamp(value, 0, kPercentMax + 1);
    // Mode 1 also lowers this keyboard's up when the new down falls below it; the main values stay
    // as they are.
    refreshprop(1);
}

void KbdEditor::setUp(int slot, int value)
{
    up_[slot] = std::clamp(value, 0, kPercentMax + 1);
    refreshprop(1);
}

void KbdEditor::setOffset(int slot, int value)
{
    offset_[slot] = roundDownToStep(std::clamp(value, 0, kOffsetMax), kOffsetStep);
    refreshprop(3);
}

// ---- functions 12 and 13 ----------------------------------------------------

bool KbdEditor::functionsEnabled() const { return m_.sysmode == kProportionalSysmode && proportional_; }

bool KbdEditor::f12Enabled(int index) const { return functionsEnabled() && (index == 0 || f12_[0]); }

bool KbdEditor::f13Enabled(int index) const { return functionsEnabled() && (index == 0 || f13_[0]); }

// ---- keyboard exchange ------------------------------------------------------

void KbdEditor::typeXchg(int box, const std::string &text)
{
    // Only the last character counts, so typing 2 behind a 1 gives 2 instead of 12. A digit above
    // the keyboard count is cut to it, and 0 or a character that is no digit blanks the box.
    int v = 0;
    if (!text.empty() && text.back() >= '0' && text.back() <= '9')
        v = text.back() - '0';
    v = std::min(v, count_);
    xchgText_[box] = v != 0 ? plainNumber(v) : " ";
}

void KbdEditor::leaveXchg(int box)
{
    // Odd boxes are the second of a pair. Packing on leaving the first box would throw away a pair
    // that is only half entered.
    if (box % 2 == 1)
        packxchg();
}

int KbdEditor::packxchg()
{
    // Gathers the complete pairs in order and blanks the rest: a pair of blank and 3 ahead of 2-4
    // disappears, and 2-4 moves up into its place. The result is the number of pairs kept.
    std::array<std::string, kXchgCommands> first, second;
    first.fill(" ");
    second.fill(" ");
    int k = 0;
    for (int c = 0; c < kXchgCommands; ++c) {
        const long long a = numericValue(xchgText_[2 * c]);
        const long long b = numericValue(xchgText_[2 * c + 1]);
        if (within(a, 1, count_) && within(b, 1, count_)) {
            first[k] = xchgText_[2 * c];
            second[k] = xchgText_[2 * c + 1];
            ++k;
        }
    }
    for (int c = 0; c < kXchgCommands; ++c) {
        xchgText_[2 * c] = first[c];
        xchgText_[2 * c + 1] = second[c];
    }
    return k;
}

// ---- OK ---------------------------------------------------------------------

void KbdEditor::commit()
{
    const int n = count_;
    tastcopy_[tast::Count] = static_cast<Cell>(n);
    for (int i = 0; i < n; ++i) {
        tastcopy_[cellOf(i, tastrec::Keys)] = static_cast<Cell>(keys_[i]);
        // A box without a number from 1 to the count is stored as 0, no group.
        const long long g = groupOf(groupText_[i]);
        tastcopy_[cellOf(i, tastrec::ParallelGroup)] = static_cast<Cell>(within(g, 1, n) ? g : 0);
    }

    // The constructor recognises proportional keyboards by keyboard 1's down, so it is this record
    // that must be unset for contact.
    if (!proportional_) {
        for (int f : {tastrec::PropDown, tastrec::PropUp, tastrec::PropOffset})
            tastcopy_[cellOf(0, f)] = kUnset;
        tastfunz_[FxProportionalMode][fx::Count] = 0;
        tastfunz_[FxPalletOpening][fx::Count] = 0;
    } else {
        // Runs over all the slots, not just those in use, so keyboards taken away do not keep old
        // percentages.
        for (int i = 0; i < kSlots; ++i) {
            const bool used = i < n;
            tastcopy_[cellOf(i, tastrec::PropDown)] = used ? static_cast<Cell>(down_[i]) : kUnset;
            tastcopy_[cellOf(i, tastrec::PropUp)] = used ? static_cast<Cell>(up_[i]) : kUnset;
            tastcopy_[cellOf(i, tastrec::PropOffset)] = used ? static_cast<Cell>(offset_[i]) : kUnset;
        }
        TableRef funz = tableRef(tastfunz_);
        if (f12_[0]) {
            tastfunz_[FxProportionalMode][fx::Count] = 1;
            tastfunz_[FxProportionalMode][fx::CmdType] = switchToCell(f12_[1]);
            tastfunz_[FxProportionalMode][fx::Lamps] = switchToCell(f12_[2]);
        } else {
            // The row is refilled first and its count set last, so the count ends at 0 whatever
            // the fill put there.
            filltabrow(funz, FxProportionalMode, 0, kUnset, fx::Unused);
            tastfunz_[FxProportionalMode][fx::Count] = 0;
        }
        if (f13_[0]) {
            tastfunz_[FxPalletOpening][fx::Count] = 1;
            tastfunz_[FxPalletOpening][fx::CmdType] = switchToCell(f13_[1]);
            tastfunz_[FxPalletOpening][fx::Lamps] = 1;
        } else {
            filltabrow(funz, FxPalletOpening, 0, kUnset, fx::Unused);
            tastfunz_[FxPalletOpening][fx::Count] = 0;
        }
    }

    // Packs once more, since a box may still hold a change when OK comes. Without a complete pair
    // the exchange is stored as unset even with its switch on.
    const int pairs = packxchg();
    if (xchg_[0] && pairs > 0) {
        tastcopy_[tast::XchgCount] = static_cast<Cell>(pairs);
        tastcopy_[tast::XchgSwitch] = switchToCell(xchg_[1]);
        tastcopy_[tast::XchgLamps] = switchToCell(xchg_[2]);
        // Clears the old pairs first; otherwise going from two pairs to one would leave the second
        // in the table.
        for (int c = tast::XchgPairsFirst; c <= tast::XchgPairsLast; ++c)
            tastcopy_[c] = kUnset;
        for (int c = 0; c < pairs; ++c) {
            tastcopy_[tast::xchgPair(c, 0)] = static_cast<Cell>(numericValue(xchgText_[2 * c]));
            tastcopy_[tast::xchgPair(c, 1)] = static_cast<Cell>(numericValue(xchgText_[2 * c + 1]));
        }
    } else {
        for (int c = tast::XchgCount; c <= tast::XchgPairsLast; ++c)
            tastcopy_[c] = kUnset;
    }

    // MIDI uses two channels per keyboard: a used MIDI function follows a
    // new keyboard count, so what is sent never carries the old one.
    Cell &channels = tastfunz_[FxMidi][midi::Channels];
    // A changed count of 3 stores 6 channels. With the count unchanged, the cell keeps its stored
    // value.
    if (n != loadedCount_ && midiInUse(tastfunz_)) {
        if (n > 0) {
            channels = static_cast<Cell>(2 * n);
        } else {
            filltabrow(tableRef(tastfunz_), FxMidi, 0, kUnset, 10);
            channels = 0;
        }
    }

    // Both copies reach the model before the section is closed, the counterpart of openSection in
    // the constructor.
    writeBack(m_, tastcopy_, m_.tasttab, 100);
    writeBackFunztab(m_, tastfunz_);
    closeSection(m_, NormKeyboards);
}

} // namespace marlune

/*
 * Holds one combination line while it is edited and writes it to the exchange block only once a
 * command has passed its checks. The constructor backs the block up and clips the stored values
 * into the boxes, lists and pickers. Actions on stops change either the box texts or the line's
 * lists and then call syncstops, which rebuilds the other side and brings the pickers' key range
 * along. accept, insertLine and series end in validateAndWrite, which compacts the stops and
 * stores the line with its result code. leave puts the backup back.
 */
#include "combinations/core/lineeditor.h"

#include "model/ranges.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr int kOutputLimit = 128; // a first output must stay below this
// Selector and position travel as one code counted in blocks of this size: selector 3, position 2
// is 8 * 2 + 2 = 18. loadline splits the code and selectorCode builds it, so both must use the
// same value.
constexpr int kPositionsPerSelector = 8;

int toInt(long long v) { return clampToCell(v); }

// The number is clamped before it is narrowed to int, so box texts can be compared with counts
// directly. firstOutputShown and lastOutputShown skip this clamp because they show what was typed.
int valueOf(std::string_view text)
{
    return toInt(numericValue(text));
}

// The slot prefix of a name entry: its text up to the first blank ("t2", "r12").
std::string entryPrefix(const std::string &entry)
{
    const size_t blank = entry.find(' ');
    return blank == std::string::npos ? entry : entry.substr(0, blank);
}

} // namespace

LineEditor::LineEditor(Model &m) : m_(m), x_(m.xchgblk)
{
    group_ = x_.group();
    lineNumber_ = x_.lineNumber();
    // The group word comes from another window; it is kept for the heading
    // but only a real group is looked up.
    const int body = std::clamp(m_.corgsel, 0, kMaxBodies - 1);
    const int g = std::clamp(group_, 1, kMaxGroups);
    // Must be set before loadline runs, which checks the stored first output against it and passes
    // it to the pickers as their limit. At least 1, so that output 1 always lies within the range.
    outputs_ = std::max<int>(m_.grptab[body][grprecBase(g) + grprec::Outputs], 1);

    loadline();

    // Outside the service mode the selector boxes are hidden but still hold
    // the line's own selector, so that OK hands it back as it was: an organ
    // builder who only changes a stop must not lose it.
    selectorShown_ = m_.serviceMode() && selectorCount() > 0;
    // Needed even though loadline goes through followKeyboard: that one skips the strips when the
    // key count already matches, and it runs before the line's limits and values reach the
    // pickers.
    rebuildStrips();
}

// ---- loading ----

void LineEditor::loadline()
{
    // The backup comes before anything else touches the block, because leave and a refused
    // validateAndWrite restore from it.
    x_.backup();
    const EditorLine stored = x_.line();
    const int keyboards = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);

    int kbd, s, e, selcode;
    // A keyboard word outside the installation's keyboards (0 marks an empty
    // row) opens as a new line on keyboard 1 over the whole keyboard.
    if (stored.keyboard < 1 || stored.keyboard > keyboards) {
        kbd = 1;
        s = 1;
        e = keysOf(1);
        selcode = x_.selectorFallback();
    } else {
        kbd = stored.keyboard;
        s = stored.firstKey;
        e = stored.lastKey;
        selcode = stored.selector;
    }
    const int k = keysOf(kbd);

    // The last key is clipped first and the first key is then judged against the result. On a
    // keyboard of 61 keys a stored 70-80 becomes last key 61, and as 70 lies above that the range
    // opens as 1-61. A last key below 1 leaves key 1 alone.
    if (e > k)
        e = k;
    if (e < 1) {
        s = 1;
        e = 1;
    } else if (s > e || s < 1) {
        // A first key below 1 cannot stand on the picker; the line keeps its
        // last key and starts at key 1.
        s = 1;
    }

    int o = stored.firstOutput;
    // An output outside the range goes back to 1 rather than to the nearest limit, both here and
    // for the group's own output count below.
    if (o < 1 || o >= kOutputLimit)
        o = 1;
    if (o > outputs_)
        o = 1;

    const int stops = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);
    std::array<int, kStopBoxes> slots{};
    // A stop number the installation does not have becomes 0 here and is dropped when the list is
    // filled, so the remaining stops move up without gaps.
    for (int i = 0; i < kStopBoxes; ++i)
        slots[i] = stored.stops[i] >= 1 && stored.stops[i] <= stops ? stored.stops[i] : 0;

    int sel = 0, pos = 0;
    if (selcode > 0) {
        // Inverse of selectorCode: 18 gives 17 / 8 + 1 = 3 and 17 % 8 + 1 = 2. The 1 is taken off
        // first so that code 8 is still position 8 of selector 1. Code 0 means no selector and
        // leaves both at 0; a pair outside the installation falls back to 1 and 1.
        sel = (selcode - 1) / kPositionsPerSelector + 1;
        pos = (selcode - 1) % kPositionsPerSelector + 1;
        if (sel > selectorCount() || pos > m_.tasttab[tast::Count]) {
            sel = 1;
            pos = 1;
        }
    }
    selectorText_ = std::to_string(sel);
    positionText_ = std::to_string(pos);
    positionEnabled_ = sel != 0;

    lineKeyboard_ = kbd;
    lineStops_.clear();
    for (int v : slots)
        if (v != 0)
            lineStops_.push_back(v);
    syncstops(Sync::FromLists);

    pick_.setLimits(k, outputs_);
    pick_.setFirst(s);
    pick_.setLast(e);
    pick_.setOutput(o);
    pick_.typed(Picker::FirstKey, std::to_string(s));
    pick_.typed(Picker::LastKey, std::to_string(e));
    pick_.typed(Picker::FirstOutput, std::to_string(o));

    locked_ = stored.kind == LineLocked;
}

int LineEditor::keysOf(int keyboard) const
{
    if (keyboard < 1 || keyboard > kMaxKeyboards)
        return 1;
    // A keyboard beyond the count holds no key count; the pickers still need
    // a range to stand on.
    return std::clamp<int>(m_.tasttab[tastrecBase(keyboard) + tastrec::Keys], 1, kMaxKeys);
}

int LineEditor::selectorCount() const
{
    return m_.funztab[FxMemorySelectors][memsel::Selectors];
}

// ---- the two views of the line ----

int LineEditor::boxValue(int box) const
{
    return valueOf(stopText_[box]);
}

int LineEditor::keyboardValue() const
{
    return valueOf(keyboardText_);
}

// Rebuilds one view of the line from the other. FromBoxes empties each box without a valid number
// and collects the rest, so boxes 12, blank, 5 give the list 12, 5 while the boxes keep their gap.
// FromLists fills the boxes from the front and closes such gaps. Callers must have changed the
// side they name, as the other one is overwritten.
void LineEditor::syncstops(Sync direction)
{
    const int stops = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);
    const int keyboards = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);
    if (direction == Sync::FromBoxes) {
        lineStops_.clear();
        for (int i = 0; i < kStopBoxes; ++i) {
            const int v = boxValue(i);
            if (v < 1 || v > stops)
                stopText_[i].clear();
            else
                lineStops_.push_back(v);
        }
        const int k = keyboardValue();
        if (k < 1 || k > keyboards) {
            keyboardText_.clear();
            lineKeyboard_ = 0;
        } else {
            lineKeyboard_ = k;
        }
    } else {
        for (int i = 0; i < kStopBoxes; ++i)
            stopText_[i] = i < static_cast<int>(lineStops_.size()) ? std::to_string(lineStops_[i]) : "";
        keyboardText_ = lineKeyboard_ > 0 ? std::to_string(lineKeyboard_) : "";
    }
    // The keyboard is read back from its box in both directions, so edkbd_ and keys_ follow from
    // one source. With an empty box lineKeyboard_ is 0 while edkbd_ is 1: the line has no
    // keyboard, but the pickers still have a range.
    const int k = keyboardValue();
    edkbd_ = k < 1 || k > kMaxKeyboards ? 1 : k;
    keys_ = keysOf(edkbd_);
    followKeyboard();
}

// The pickers always work on the keys of the line's keyboard, also when the
// keyboard box was emptied and the line fell back on keyboard 1.
void LineEditor::followKeyboard()
{
    if (keys_ == pick_.keys())
        return;
    pick_.setLimits(keys_, outputs_);
    rebuildStrips();
}

// The line starts afresh on its keyboard: no stops, the whole keyboard,
// the group's first output.
void LineEditor::startKeyboard()
{
    lineStops_.clear();
    for (auto &t : stopText_)
        t.clear();
    pick_.setLimits(keys_, outputs_);
    pick_.setFirst(1);
    pick_.setLast(keys_);
    pick_.setOutput(1);
    rebuildStrips();
}

void LineEditor::rebuildStrips()
{
    const std::string layout = markerLayout(m_);
    const PickerStyle st = style();
    // First and last key are picked on the same keyboard, so they share one strip image. The
    // strips depend on the limits and the style, not on the picked values, and must be rebuilt
    // when either changes.
    strips_[0] = keyStrip(st, layout, pick_.keys());
    strips_[1] = strips_[0];
    strips_[2] = outputStrip(st, layout, pick_.keys(), pick_.outputs());
}

PickerStyle LineEditor::style() const
{
    return m_.ctustyle == 1 ? PickerStyle::Numeric : PickerStyle::Graphic;
}

// ---- what the window shows ----

NamedText LineEditor::title() const
{
    std::string t = m_.text("COMPCTU") + " - ";
    // The organ body is named only where there are at least two; corgsel counts from 0 and is
    // shown from 1.
    if (m_.ncorg >= 2)
        t += m_.text("CORG") + std::to_string(std::clamp(m_.corgsel, 0, 8) + 1) + " - ";
    else
        t += " ";
    return {t, m_.prffile};
}

std::string LineEditor::heading() const
{
    return m_.text("COMSEL") + printForm(group_) + " (1.." + printForm(outputs_) + ") -- " +
           m_.text("COMBP") + printForm(lineNumber_);
}

std::string LineEditor::summary() const
{
    if (lineKeyboard_ < 1)
        return {};
    std::string s = entryPrefix(lineKeyboardEntry()) + "(" + pick_.text(Picker::FirstKey) + "-" +
                    pick_.text(Picker::LastKey) + ")";
    bool first = true;
    for (const auto &entry : lineStopEntries()) {
        // A blank parts the keyboard from the first stop and a plus parts the stops from each
        // other, as in "t2(1-61) r12+r5".
        s += first ? " " : "+";
        s += entryPrefix(entry);
        first = false;
    }
    return s;
}

std::string LineEditor::selectorSummary() const
{
    return " S" + selectorText_ + "." + positionText_ + " ";
}

long long LineEditor::firstOutputShown() const
{
    return numericValue(pick_.text(Picker::FirstOutput));
}

long long LineEditor::lastOutputShown() const
{
    // Each key takes the next output, so keys 1-61 from output 1 end at 61 - 1 + 1 = 61. It is
    // worked out from the texts as they stand, so a half-typed range can give a number no output
    // has.
    return numericValue(pick_.text(Picker::LastKey)) - numericValue(pick_.text(Picker::FirstKey)) +
           numericValue(pick_.text(Picker::FirstOutput));
}

std::vector<std::string> LineEditor::stopEntries() const
{
    const int n = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);
    return {m_.regname.begin(), m_.regname.begin() + n};
}

std::vector<std::string> LineEditor::keyboardEntries() const
{
    const int n = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);
    return {m_.tastname.begin(), m_.tastname.begin() + n};
}

std::vector<std::string> LineEditor::lineStopEntries() const
{
    std::vector<std::string> out;
    for (int s : lineStops_)
        out.push_back(s >= 1 && s <= kMaxStops ? m_.regname[s - 1] : std::string());
    return out;
}

std::string LineEditor::lineKeyboardEntry() const
{
    if (lineKeyboard_ < 1 || lineKeyboard_ > kMaxKeyboards)
        return {};
    return m_.tastname[lineKeyboard_ - 1];
}

std::string LineEditor::selectorCaption() const
{
    return m_.text("STRVNSEL") + " (Max " + printForm(selectorCount()) + ")";
}

std::string LineEditor::positionCaption() const
{
    return m_.text("STRVPSEL") + " (Max " + printForm(m_.tasttab[tast::Count]) + ")";
}

// ---- user actions ----

void LineEditor::typeKeyboard(std::string_view text)
{
    keyboardText_ = std::string(text);
    int v = keyboardValue();
    // A negative number means no keyboard, as 0 does.
    if (v < 0) {
        keyboardText_.clear();
        v = 0;
    }
    const int keyboards = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);
    if (v > keyboards) {
        v = keyboards;
        keyboardText_ = std::to_string(v);
    }
    // An empty or zero box only changes the text here; the list entry stays until the next
    // syncstops from the boxes. That lets the user clear the box and type another number without
    // losing the stops in between.
    if (v < 1)
        return;
    // Only another keyboard starts the line afresh. After "clear" the line
    // still stands on keyboard 1 (its keys and its stops chosen since are
    // for that keyboard), so typing 1 keeps them and only puts keyboard 1
    // back into the list of the line.
    if (v != edkbd_) {
        syncstops(Sync::FromBoxes);
        startKeyboard();
    } else if (v != lineKeyboard_) {
        syncstops(Sync::FromBoxes);
    }
}

void LineEditor::typeStop(int box, std::string_view text)
{
    if (box < 0 || box >= kStopBoxes)
        return;
    stopText_[box] = std::string(text);
    syncstops(Sync::FromBoxes);
}

// First step of an insertion: this chooses the stop, armInsert arms it, and clickLineStop then
// picks the place it goes before. On an empty line there is no such place, so inserting is not
// enabled and a double click has to append the stop.
void LineEditor::clickStop(int index)
{
    stopSelected_ = index;
    lineStopSelected_ = -1;
    removeEnabled_ = false;
    if (!lineStops_.empty()) {
        insertEnabled_ = true;
        insmode_ = false;
    }
}

void LineEditor::doubleClickStop(int index)
{
    const int stops = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);
    stopSelected_ = index;
    if (index >= 0 && index < stops) {
        // A full line gives up its first stop so that the new one fits at the end. Inserting in
        // clickLineStop drops stops from the end instead.
        if (lineStops_.size() >= kStopBoxes)
            lineStops_.erase(lineStops_.begin());
        lineStops_.push_back(index + 1);
        syncstops(Sync::FromLists);
    }
    lineStopSelected_ = -1;
    removeEnabled_ = false;
    insertEnabled_ = false;
    insmode_ = false;
}

void LineEditor::doubleClickKeyboard(int index)
{
    const int keyboards = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);
    removeEnabled_ = false;
    insertEnabled_ = false;
    insmode_ = false;
    const int k = index + 1;
    // Choosing the keyboard the line already stands on must stop here, or the double click would
    // wipe its stops and key range.
    if (index < 0 || k > keyboards || k == lineKeyboard_)
        return;
    lineStops_.clear();
    lineStopSelected_ = -1;
    lineKeyboard_ = k;
    syncstops(Sync::FromLists);
    startKeyboard();
}

void LineEditor::armInsert()
{
    if (insertEnabled_)
        insmode_ = true;
}

void LineEditor::clickLineStop(int index)
{
    const int n = static_cast<int>(lineStops_.size());
    lineStopSelected_ = index >= 0 && index < n ? index : -1;
    const int stops = std::clamp<int>(m_.regtab[reg::Count], 0, kMaxStops);
    if (insmode_) {
        // Inserting works on any installation, whatever its keyboard count.
        if (lineStopSelected_ >= 0 && stopSelected_ >= 0 && stopSelected_ < stops) {
            lineStops_.insert(lineStops_.begin() + lineStopSelected_, stopSelected_ + 1);
            while (lineStops_.size() > kStopBoxes)
                lineStops_.pop_back();
            syncstops(Sync::FromLists);
        }
        lineStopSelected_ = -1;
        removeEnabled_ = false;
    } else {
        removeEnabled_ = lineStopSelected_ >= 0;
    }
    insertEnabled_ = false;
    insmode_ = false;
}

void LineEditor::pointAtLineStop(int index)
{
    // Without an armed insertion this equals a click. With one, going through clickLineStop would
    // insert at the first arrow key, before the user has reached the wanted place.
    if (!insmode_) {
        clickLineStop(index);
        return;
    }
    if (index >= 0 && index < static_cast<int>(lineStops_.size()))
        lineStopSelected_ = index;
}

void LineEditor::removeLineStop()
{
    if (lineStopSelected_ >= 0 && lineStopSelected_ < static_cast<int>(lineStops_.size())) {
        lineStops_.erase(lineStops_.begin() + lineStopSelected_);
        syncstops(Sync::FromLists);
    }
    lineStopSelected_ = -1;
    removeEnabled_ = false;
    insertEnabled_ = false;
    insmode_ = false;
}

void LineEditor::clearLine(Platform &p)
{
    // The question is asked only when there are stops to lose; without any, the keyboard and range
    // stay as they are. An armed insertion ends in either case, even when the user cancels.
    if (!lineStops_.empty() &&
        p.message(m_.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) ==
            MsgResult::Ok) {
        lineStops_.clear();
        lineStopSelected_ = -1;
        lineKeyboard_ = 0;
        syncstops(Sync::FromLists);
        pick_.setFirst(1);
        pick_.setLast(1);
        pick_.setOutput(1);
    }
    insertEnabled_ = false;
    insmode_ = false;
}

void LineEditor::typeSelector(std::string_view text)
{
    int v = std::clamp(valueOf(text), 0, std::max(selectorCount(), 0));
    selectorText_ = std::to_string(v);
    positionEnabled_ = v != 0;
    // A chosen selector needs a position of at least 1, so a 0 left from the time without a
    // selector is raised.
    if (v != 0 && valueOf(positionText_) == 0)
        positionText_ = "1";
}

void LineEditor::stepSelector(int delta)
{
    const int v = valueOf(selectorText_);
    if (delta > 0 && v < selectorCount())
        typeSelector(std::to_string(v + 1));
    else if (delta < 0 && v > 0)
        typeSelector(std::to_string(v - 1));
}

void LineEditor::typePosition(std::string_view text)
{
    int v = valueOf(text);
    // A negative number becomes 1, but 0 is left standing so that the box can be retyped;
    // leavePosition turns it into 1 afterwards.
    if (v < 0)
        v = 1;
    const int keyboards = m_.tasttab[tast::Count];
    if (v > keyboards)
        v = keyboards;
    positionText_ = std::to_string(std::max(v, 0));
}

void LineEditor::leavePosition()
{
    if (valueOf(positionText_) < 1)
        positionText_ = "1";
}

void LineEditor::stepPosition(int delta)
{
    const int v = valueOf(positionText_);
    if (delta > 0 && v < m_.tasttab[tast::Count])
        positionText_ = std::to_string(v + 1);
    else if (delta < 0 && v > 1)
        positionText_ = std::to_string(v - 1);
}

void LineEditor::setPicker(Picker p, int value)
{
    pick_.set(p, value);
}

void LineEditor::typePicker(Picker p, std::string_view text)
{
    pick_.typed(p, text);
}

void LineEditor::leavePicker(Picker p)
{
    pick_.left(p);
}

void LineEditor::clickStrip(Picker p, int column)
{
    pick_.clickStrip(p, strip(p), column);
}

void LineEditor::switchStyle()
{
    m_.ctustyle = m_.ctustyle == 0 ? 1 : 0;
    rebuildStrips();
}

// ---- commands ----

EditorExit LineEditor::accept(Platform &p)
{
    // The result is set to no change first and validateAndWrite replaces it only after its checks,
    // so a refused line never leaves an older command behind.
    x_.setCommand(linecmd::NoChange);
    return validateAndWrite(p, linecmd::Replace);
}

EditorExit LineEditor::insertLine(Platform &p)
{
    x_.setCommand(linecmd::NoChange);
    return validateAndWrite(p, linecmd::Insert);
}

EditorExit LineEditor::deleteLine(Platform &p)
{
    x_.setCommand(linecmd::NoChange);
    if (p.message(m_.text("msgelcom"), MsgButtons::YesNo, MsgIcon::Question, kProgramName) ==
        MsgResult::Yes)
        x_.setCommand(linecmd::Delete);
    // The editor closes on either answer; after a No the block carries no change.
    return EditorExit::Close;
}

EditorExit LineEditor::series(Platform &p)
{
    x_.setCommand(linecmd::NoChange);
    const int a = boxValue(0);
    const int b = boxValue(1);
    const int k = keyboardValue();
    // Boxes 1 and 2 are the ends of the series here, so both must be filled and the second must be
    // the higher one.
    if (k < 1 || k > m_.tasttab[tast::Count] || a == 0 || b == 0 || b <= a) {
        p.message(m_.text("msgcom2"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
        return EditorExit::StayOpen;
    }
    if (b - a + lineNumber_ > kMaxLines) {
        p.message(m_.text("msgcom1") + " " + std::to_string(kMaxLines), MsgButtons::Ok,
                  MsgIcon::Error, kProgramName);
        return EditorExit::StayOpen;
    }
    std::string q = m_.text("msgcom3") + "\r" + m_.text("msgcom3a") + stopText_[0] + "..." +
                    stopText_[1] + ")";
    for (int i = 2; i < kStopBoxes; ++i)
        if (boxValue(i) > 0)
            q += " + " + stopText_[i];
    if (p.message(q, MsgButtons::YesNo, MsgIcon::Question, kProgramName) != MsgResult::Yes)
        return EditorExit::StayOpen;
    return validateAndWrite(p, linecmd::Series);
}

EditorExit LineEditor::validateAndWrite(Platform &p, int code)
{
    const char *field = nullptr;
    const int k = keyboardValue();
    if (k < 1 || k > m_.tasttab[tast::Count])
        field = "TASNUM";
    else if (pick_.output() >= kOutputLimit)
        field = "GRPUSC";
    else if (std::none_of(stopText_.begin(), stopText_.end(),
                          [](const std::string &t) { return valueOf(t) > 0; }))
        field = "REGCAP";
    // A Yes keeps the editor open for a correction. A No gives the line up: the backup is restored
    // and the window closes with no change.
    if (field) {
        x_.setCommand(linecmd::NoChange);
        const std::string q = m_.text("msgergen") + m_.text(field) + "  " + m_.text("msgcorrez");
        if (p.message(q, MsgButtons::YesNo, MsgIcon::Question, kProgramName) == MsgResult::Yes)
            return EditorExit::StayOpen;
        x_.restore();
        return EditorExit::Close;
    }

    x_.setCommand(code);
    EditorLine line;
    int kept = 0;
    for (int i = 0; i < kStopBoxes; ++i) {
        const int v = boxValue(i);
        // Blank boxes and repeated stops are skipped, so 5, 3, 5, blank, 7 is stored as 5, 3, 7.
        // The search covers only the slots filled so far. A series keeps its two ends in the first
        // two slots, since both are filled and differ.
        if (v <= 0 || std::find(line.stops.begin(), line.stops.begin() + kept, v) != line.stops.begin() + kept)
            continue;
        line.stops[kept++] = v;
    }
    line.keyboard = k;
    line.firstKey = pick_.first();
    line.lastKey = pick_.last();
    line.firstOutput = pick_.output();
    line.selector = selectorCode();
    line.kind = lineKind(line.stops);
    x_.setLine(line);
    // Kept as well for the next row without a valid keyboard, for which loadline takes its
    // selector from the fallback.
    x_.setSelectorFallback(line.selector);
    return EditorExit::Close;
}

int LineEditor::selectorCode() const
{
    const int count = selectorCount();
    if (count < 1 || count > kMaxSelectors)
        return 0;
    int s = valueOf(selectorText_);
    int p = valueOf(positionText_);
    if (s < 1)
        return 0;
    const int keyboards = m_.tasttab[tast::Count];
    // The position is cut to the keyboard count before the test for 0, so that a count of 0 still
    // yields position 1. A code of 0 is returned only for no selector or an unusable selector
    // count.
    if (p > keyboards)
        p = keyboards;
    if (p == 0)
        p = 1;
    if (s > count)
        s = count;
    return kPositionsPerSelector * (s - 1) + p;
}

int LineEditor::lineKind(const std::array<int, kStopBoxes> &stops) const
{
    if (locked_)
        return LineLocked;
    for (int e = 0; e < coupler::Entries; ++e) {
        const int couplerStop = m_.couplertab[coupler::Stop][e];
        // The first entry without a valid stop number ends the coupler list. This also keeps empty
        // stop slots, which hold 0, from matching a coupler. The lock is tested earlier and wins
        // over a coupler.
        if (couplerStop < 1 || couplerStop > kMaxStops)
            break;
        if (std::find(stops.begin(), stops.end(), couplerStop) != stops.end())
            return LineCoupler;
    }
    return LineOrdinary;
}

void LineEditor::leave()
{
    m_.escflag = 0;
    x_.restore();
    // Set after the restore, so that nothing copied back can replace the no-change result.
    x_.setCommand(linecmd::NoChange);
}

} // namespace marlune

/*
 * Builds the clickable strips of the line editor's pickers, places their controls and keeps first
 * key, last key and first output consistent whichever of them moves. A strip comes from picking a
 * marker group by style and key count, parsing it and turning its numbers into cells. Clicks and
 * typed text end in the same setters a scroll bar uses, and these share the values, limits and box
 * texts. The key range is corrected before the output, because the highest allowed output depends
 * on the range's width. Both maxima start at 1, so setLimits has to run before larger values can
 * be set.
 */
#include "combinations/core/linepickers.h"

#include "files/settings.h"
#include "model/ranges.h"
#include "model/textform.h"
#include "model/settingslist.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr int kNarrowCell = 125;
constexpr int kWideCell = 250;
constexpr int kHiddenColumn = 1;
constexpr int kNumericCells = kMarkerSlots;

// A graphic strip over 1..n: narrow cells with a dot at every fifth and a
// colon at every tenth number, wide numbered cells at the markers, matched
// in their order.
Strip graphicStrip(const MarkerSlots &markers, int n)
{
    // The hidden cell takes index 0, so cells[c] stands for number c and a clicked column needs no
    // offset.
    Strip s;
    s.cells.push_back({kHiddenColumn, "", false, 0});
    size_t next = 0;
    for (int c = 1; c <= n; ++c) {
        StripCell cell{kNarrowCell, "", false, c};
        // Only the next unmatched marker is compared, so markers must ascend: 1, 13, 25 can all
        // match, but in 1, 25, 13 the 13 is never matched and blocks whatever follows it. A 0 ends
        // the matching in the same way.
        if (next < markers.size() && markers[next] == c) {
            cell.twips = kWideCell;
            cell.text = stripNumber(c);
            cell.marked = true;
            ++next;
        } else if (c % 10 == 5) {
            cell.text = ".";
        } else if (c % 10 == 0) {
            cell.text = ":";
        }
        s.cells.push_back(cell);
    }
    return s;
}

// A numeric strip: one wide cell per slot of the group; a number outside
// 1..max shows "#" and counts as 1 when clicked.
Strip numericStrip(const MarkerSlots &markers, int max)
{
    Strip s;
    s.numeric = true;
    for (int i = 0; i < kNumericCells; ++i) {
        const int v = markers[i];
        if (v >= 1 && v <= max)
            s.cells.push_back({kWideCell, stripNumber(v), true, v});
        else
            s.cells.push_back({kWideCell, "#", false, 0});
    }
    return s;
}

bool ownMarkers(int keys)
{
    return keys == 58 || keys == 30;
}

} // namespace

std::string markerLayout(const Model &m)
{
    const std::string &own = settingText(m, SettingElement::MarkerLayout);
    if (own.size() > 4 && own[0] == '>')
        return own;
    return kDefaultMarkerLayout;
}

// Counts ">" signs up to the group, skips its label up to the blank and collects numbers until the
// next ">" or the end. From ">a 1 13 >b 5" group 1 gives 1 and 13, group 2 gives 5.
MarkerSlots parsemarkers(std::string_view text, int group)
{
    MarkerSlots slots{};
    if (group < 1)
        return slots;
    size_t pos = std::string_view::npos;
    size_t from = 0;
    for (int found = 0; found < group; ++found) {
        pos = text.find('>', from);
        if (pos == std::string_view::npos)
            return slots;
        from = pos + 1;
    }
    const size_t blank = text.find(' ', pos + 1);
    if (blank == std::string_view::npos || blank + 1 >= text.size())
        return slots;

    int stored = 0;
    std::string token;
    for (size_t i = blank + 1; i < text.size() && stored < kMarkerSlots - 1; ++i) {
        const char ch = text[i];
        // A number still being collected here is dropped, so a group's last number needs a blank
        // before the next ">".
        if (ch == '>')
            return slots;
        if (ch == ' ') {
            if (!token.empty()) {
                slots[stored++] = clampToCell(numericValue(token));
                token.clear();
            }
        } else {
            token += ch;
        }
    }
    if (!token.empty() && stored < kMarkerSlots - 1)
        slots[stored] = clampToCell(numericValue(token));
    return slots;
}

int keyMarkerGroup(PickerStyle style, int keys)
{
    if (style == PickerStyle::Graphic)
        return ownMarkers(keys) ? 1 : 2;
    return ownMarkers(keys) ? 3 : 5;
}

// The choice goes by the key count here too, not by the number of outputs. Graphic key and output
// strips share groups 1 and 2, while numeric ones read separate groups.
int outputMarkerGroup(PickerStyle style, int keys)
{
    if (style == PickerStyle::Graphic)
        return ownMarkers(keys) ? 1 : 2;
    return ownMarkers(keys) ? 4 : 6;
}

std::string stripNumber(int n)
{
    std::string s = printForm(n);
    return s.size() > 2 ? s.substr(s.size() - 2) : s;
}

Strip keyStrip(PickerStyle style, std::string_view layout, int keys)
{
    const MarkerSlots markers = parsemarkers(layout, keyMarkerGroup(style, keys));
    if (style == PickerStyle::Graphic)
        return graphicStrip(markers, keys);
    return numericStrip(markers, keys);
}

Strip outputStrip(PickerStyle style, std::string_view layout, int keys, int outputs)
{
    const MarkerSlots markers = parsemarkers(layout, outputMarkerGroup(style, keys));
    if (style == PickerStyle::Numeric)
        return numericStrip(markers, outputs);
    // With 100 outputs the strip stops at 61 and its last cell shows "61", marker or not. Index n
    // exists because the hidden cell makes the strip n + 1 cells long.
    const int n = std::min(outputs, kOutputStripCells);
    Strip s = graphicStrip(markers, n);
    if (n >= 1) {
        StripCell &last = s.cells[n];
        last.twips = kWideCell;
        last.text = stripNumber(n);
        last.marked = true;
    }
    return s;
}

PickerPlace pickerPlace(PickerStyle style, Picker picker)
{
    static constexpr int stripTop[kPickers] = {5190, 5760, 6360};
    static constexpr int barTop[kPickers] = {4980, 5550, 6150};
    static constexpr int boxTop[kPickers] = {5040, 5610, 6210};
    static constexpr int titleTop[kPickers] = {4980, 5580, 6180};
    // In the graphic style the boxes stand a little above their design place,
    // level with the scroll bars.
    constexpr int boxRaise = 50;
    const int i = static_cast<int>(picker);

    PickerPlace p;
    p.strip = {420, stripTop[i], 8565, 300};
    p.bar = {4440, barTop[i], 4530, 180};
    p.box = {3960, boxTop[i] - boxRaise, 400, 195};
    p.title = {480, titleTop[i], 3400, 195};
    // The numeric offsets line the controls up without overlap: for the first key the strip ends
    // at 4320, the bar runs from 4660 to 8660 and the box starts at 8760.
    if (style == PickerStyle::Numeric) {
        p.strip.width = 3900;
        p.bar.width = 4000;
        p.bar.top += 240;
        p.bar.left += picker == Picker::FirstKey ? 220 : 230;
        p.box.top += 230;
        p.box.left += 4800;
    }
    return p;
}

// ---- LinePickers ----

int LinePickers::value(Picker p) const
{
    switch (p) {
    case Picker::FirstKey:
        return s_;
    case Picker::LastKey:
        return e_;
    case Picker::FirstOutput:
        break;
    }
    return o_;
}

// The start key comes down before the end key, so that setLast never meets a start above the new
// maximum. A range too wide for the group keeps its end: keys 1..10 with 4 outputs become 7..10,
// where setFirst would give 1..4.
void LinePickers::setLimits(int keys, int outputs)
{
    k_ = std::max(keys, 1);
    g_ = std::max(outputs, 1);
    if (s_ > k_)
        setFirst(k_);
    if (e_ > k_)
        setLast(k_);
    if (o_ > g_)
        setOutput(g_);
    // A smaller group can make the key range too wide.
    if (e_ - s_ + 1 > g_)
        setLast(e_);
    // Catches an output within the group whose last output is not: keys 1..5 with output 10 and a
    // group cut to 12 give 12 + 1 - 5 = 8.
    limitOutput();
    showOutput();
}

// Expects a key range no wider than the group, which makes the upper limit at least 1. With 61
// outputs and keys 1..12 the limit is 50, and the last output is then 61.
void LinePickers::limitOutput()
{
    const int most = g_ + s_ - e_;
    if (o_ > most)
        o_ = most;
    if (o_ < 1)
        o_ = 1;
}

void LinePickers::setFirst(int v)
{
    s_ = std::clamp(v, 1, k_);
    showFirst();
    bool moved = false;
    if (e_ < s_) {
        e_ = s_;
        moved = true;
    }
    if (e_ - s_ + 1 > g_) {
        e_ = s_ + g_ - 1;
        moved = true;
    }
    // The end key's box is rewritten only if the end key moved, so a number waiting there
    // unapplied survives other changes of the start key.
    if (moved)
        showLast();
    limitOutput();
    showOutput();
}

void LinePickers::setLast(int v)
{
    e_ = std::clamp(v, 1, k_);
    // The end key cannot pass below the start key; a range wider than the
    // group pulls the start key up behind it.
    if (e_ < s_)
        e_ = s_;
    showLast();
    // With 10 outputs, an end key of 15 and a start key of 1 give 15 - 10 + 1 = 6, a range of
    // exactly 10 keys.
    if (e_ - s_ + 1 > g_) {
        s_ = e_ - g_ + 1;
        showFirst();
    }
    limitOutput();
    showOutput();
}

void LinePickers::setOutput(int v)
{
    o_ = std::clamp(v, 1, g_);
    limitOutput();
    showOutput();
}

void LinePickers::set(Picker p, int v)
{
    switch (p) {
    case Picker::FirstKey:
        setFirst(v);
        break;
    case Picker::LastKey:
        setLast(v);
        break;
    case Picker::FirstOutput:
        setOutput(v);
        break;
    }
}

void LinePickers::typed(Picker p, std::string_view text)
{
    std::string &box = text_[static_cast<int>(p)];
    box = std::string(text);
    // The value stays a long long until it has been cut to the picker's maximum, so a very long
    // number is not narrowed to int first.
    long long v = numericValue(text);
    if (v < 0) {
        v = 1;
        box = "1";
    }
    switch (p) {
    case Picker::FirstKey:
        if (v > k_) {
            v = k_;
            box = std::to_string(v);
        }
        // A value of 0 leaves the start key alone and the box as typed, so the user can go on
        // typing.
        if (v > 0)
            setFirst(static_cast<int>(v));
        break;
    case Picker::LastKey:
        if (v > k_) {
            v = k_;
            box = std::to_string(v);
        }
        // A smaller value stays in the box, unapplied, while it is typed.
        if (v > s_)
            setLast(static_cast<int>(v));
        break;
    case Picker::FirstOutput: {
        const int most = g_ + s_ - e_;
        if (v > g_) {
            v = g_;
            box = std::to_string(v);
        }
        if (v > most) {
            v = most;
            box = std::to_string(v);
        }
        if (v > 0)
            setOutput(static_cast<int>(v));
        break;
    }
    }
}

void LinePickers::left(Picker p)
{
    switch (p) {
    case Picker::FirstKey:
        break;
    case Picker::LastKey: {
        // Reads the box, not the end key, since typed() may have left a number there unapplied.
        // With start key 13 a waiting "5" goes through setLast and becomes 13.
        long long v = numericValue(text_[1]);
        if (v > k_)
            v = k_;
        if (v < 1)
            v = 1;
        setLast(static_cast<int>(v));
        break;
    }
    case Picker::FirstOutput:
        showOutput();
        break;
    }
}

void LinePickers::clickStrip(Picker p, const Strip &strip, int column)
{
    if (column < 0)
        return;
    int v = 0;
    if (column < static_cast<int>(strip.cells.size()))
        v = strip.cells[column].value;
    else if (!strip.numeric)
        v = column; // a column beyond the strip's end counts as the last value

    const int max = maximum(p);
    if (v < 1)
        v = 1;
    if (v > max)
        v = max;
    switch (p) {
    case Picker::FirstKey:
        setFirst(v);
        break;
    case Picker::LastKey:
        // Unlike setLast, which would raise the value to the start key, a click at or before the
        // start key is ignored. A "#" cell counts as 1 and so never moves the end key.
        if (v > s_)
            setLast(v);
        break;
    case Picker::FirstOutput:
        setOutput(v);
        break;
    }
}

} // namespace marlune

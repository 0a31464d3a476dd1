#pragma once
// The three pickers of the line editor: first key S, last key E and first
// output O. Each is a strip of clickable cells, a scroll bar and a small
// text box showing one value. The rules here keep the line consistent with
// its output group at every moment:
//
//   1 <= S <= E <= K,   E - S + 1 <= G,   1 <= O <= G + S - E
//
// so the last output O + E - S never exceeds G (K keys on the line's
// keyboard, G outputs in its group). The window mirrors the values and
// texts; every end state is computed here.
//
// Which cells a strip marks comes from the key-marker layout, settings
// element 1: marker groups, each ">" and a label up to the next blank, then
// numbers separated by blanks. The n-th ">" opens group n.

#include "model/model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// The values of ctustyle.
enum class PickerStyle : int { Graphic = 0, Numeric = 1 };
enum class Picker : int { FirstKey = 0, LastKey = 1, FirstOutput = 2 };
inline constexpr int kPickers = 3;

inline constexpr int kMarkerSlots = 16;
using MarkerSlots = std::array<int, kMarkerSlots>;

// Settings element 1 when it begins with ">" and is longer than four
// characters, else the built-in layout.
std::string markerLayout(const Model &m);

// Group n (from 1) of a layout: its numbers from slot 0 on, at most 15 of
// them, 0 in every slot after the last. A missing group gives all zeros.
MarkerSlots parsemarkers(std::string_view layout, int group);

// The marker groups a strip uses: keyboards of 58 or 30 keys have their own.
int keyMarkerGroup(PickerStyle style, int keys);
int outputMarkerGroup(PickerStyle style, int keys);

// One cell of a strip. `value` is what a click on it gives before the
// picker's range is applied (0 counts as 1).
struct StripCell {
    int twips = 0;     // width
    std::string text;  // "", ".", ":", a two-character number or "#"
    bool marked = false;
    int value = 0;
    bool operator==(const StripCell &) const = default;
};

struct Strip {
    std::vector<StripCell> cells; // column 0 first
    // Graphic strips count columns; numeric ones give the cell's number.
    bool numeric = false;
    bool operator==(const Strip &) const = default;
};

// Heights of a strip's two rows: a hidden one and the row of cells.
inline constexpr int kStripHiddenRowTwips = 1;
inline constexpr int kStripRowTwips = 220;
// Outputs above this are reached with the scroll bar and the text box only.
inline constexpr int kOutputStripCells = 61;

// The last two characters of a number's signed form: 8 shows " 8", 100 "00".
std::string stripNumber(int n);

// The strip of a key picker (both key pickers look alike) and of the output
// picker, for K keys and G outputs.
Strip keyStrip(PickerStyle style, std::string_view layout, int keys);
Strip outputStrip(PickerStyle style, std::string_view layout, int keys, int outputs);

// Placement of one picker's controls, in twips.
struct PickerRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PickerRect &) const = default;
};
struct PickerPlace {
    PickerRect strip, bar, box, title;
    bool operator==(const PickerPlace &) const = default;
};
// Graphic style: strips in full width under their scroll bars; numeric
// style: strip, scroll bar and text box of one picker side by side.
PickerPlace pickerPlace(PickerStyle style, Picker picker);

class LinePickers {
public:
    // New ranges: 1..K for the keys, 1..G for the outputs (each at least 1).
    // Values above a new maximum come down to it, the rules applied.
    void setLimits(int keys, int outputs);
    int keys() const { return k_; }
    int outputs() const { return g_; }

    int first() const { return s_; }
    int last() const { return e_; }
    int output() const { return o_; }
    int value(Picker p) const;
    int maximum(Picker p) const { return p == Picker::FirstOutput ? g_ : k_; }
    const std::string &text(Picker p) const { return text_[static_cast<int>(p)]; }

    // A scroll bar moved (by the user or the program); its value is kept in
    // its range, then the coupling of that picker runs.
    void setFirst(int v);
    void setLast(int v);
    void setOutput(int v);
    void set(Picker p, int v);

    // The text of a box changed, and the box was left. A negative number is
    // taken as 1, the lowest value of every picker.
    void typed(Picker p, std::string_view text);
    void left(Picker p);

    // A click on a strip cell.
    void clickStrip(Picker p, const Strip &strip, int column);

private:
    void limitOutput();
    void showFirst() { text_[0] = std::to_string(s_); }
    void showLast() { text_[1] = std::to_string(e_); }
    void showOutput() { text_[2] = std::to_string(o_); }

    int k_ = 1, g_ = 1;
    int s_ = 1, e_ = 1, o_ = 1;
    std::array<std::string, kPickers> text_{"1", "1", "1"};
};

} // namespace marlune

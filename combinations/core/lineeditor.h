#pragma once
// The line editor: one combination line of one output group of the current
// organ body, handed over by the combination-lines window in the exchange
// block and handed back there with a result code (replace, insert, delete,
// a series of lines, or no change). The editor never writes the model's
// tables itself.
//
// The window is a mirror of a LineEditor: every user action is one call
// here, after which the window shows the state again. The line's stops and
// keyboard are kept twice, as numbers in six stop boxes and a keyboard box
// and as name entries in two lists, and every action brings the two views
// back into step.

#include "combinations/core/lineexchange.h"
#include "combinations/core/linepickers.h"
#include "model/model.h"
#include "model/textform.h"
#include "platform/core/platform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// What a command leaves the window to do.
enum class EditorExit { StayOpen, Close };

inline constexpr int kStopBoxes = linectu::StopSlots;

class LineEditor {
public:
    // Opens the editor on the line in m.xchgblk: backs the block's head up
    // and loads the line, clipping stored values into their ranges.
    explicit LineEditor(Model &m);

    // ---- what the window shows ----
    NamedText title() const;
    std::string heading() const;          // group, its outputs and the line number
    std::string summary() const;          // e.g. "t2(1-61) r12+r5"
    std::string selectorSummary() const;  // e.g. " S3.2 "
    long long firstOutputShown() const;   // from the text boxes, as typed
    long long lastOutputShown() const;

    int group() const { return group_; }
    int lineNumber() const { return lineNumber_; }
    int groupOutputs() const { return outputs_; }
    int keyboard() const { return edkbd_; }
    int keys() const { return keys_; }

    // All stops and all keyboards: their name entries, stop / keyboard 1 first.
    std::vector<std::string> stopEntries() const;
    std::vector<std::string> keyboardEntries() const;
    // The line's stops and keyboard as the lists show them.
    const std::vector<int> &lineStops() const { return lineStops_; }
    int lineKeyboard() const { return lineKeyboard_; } // 0 = none
    std::vector<std::string> lineStopEntries() const;
    std::string lineKeyboardEntry() const;             // "" = none

    const std::string &keyboardText() const { return keyboardText_; }
    const std::string &stopText(int box) const { return stopText_[box]; }

    int stopSelected() const { return stopSelected_; }          // in the list of all stops, -1 none
    int lineStopSelected() const { return lineStopSelected_; }  // in the line's list, -1 none
    bool insertEnabled() const { return insertEnabled_; }
    bool removeEnabled() const { return removeEnabled_; }
    bool insertArmed() const { return insmode_; }

    bool locked() const { return locked_; }

    // The selector and position: shown only in the service mode with memory
    // selectors.
    bool selectorShown() const { return selectorShown_; }
    const std::string &selectorText() const { return selectorText_; }
    const std::string &positionText() const { return positionText_; }
    bool positionEnabled() const { return positionEnabled_; }
    std::string selectorCaption() const;
    std::string positionCaption() const;

    const LinePickers &pickers() const { return pick_; }
    PickerStyle style() const;
    const Strip &strip(Picker p) const { return strips_[static_cast<int>(p)]; }

    // ---- user actions ----
    void typeKeyboard(std::string_view text);
    void typeStop(int box, std::string_view text);

    void clickStop(int index);             // a click in the list of all stops
    void doubleClickStop(int index);       // appends that stop to the line
    void doubleClickKeyboard(int index);   // puts the line on that keyboard
    void armInsert();
    void clickLineStop(int index);
    // An arrow key in the line's stop list: with an insertion armed it only
    // chooses the place the stop goes before; otherwise it is a click.
    void pointAtLineStop(int index);
    void removeLineStop();
    // Asks first; the line keeps its content when the user cancels.
    void clearLine(Platform &p);

    void setLocked(bool on) { locked_ = on; }

    void typeSelector(std::string_view text);
    void stepSelector(int delta);
    void typePosition(std::string_view text);
    void leavePosition();
    void stepPosition(int delta);

    // The pickers: scroll bars, text boxes and strip clicks.
    void setPicker(Picker p, int value);
    void typePicker(Picker p, std::string_view text);
    void leavePicker(Picker p);
    void clickStrip(Picker p, int column);
    // Graphic <-> numeric; the values stay as they are.
    void switchStyle();

    // ---- commands ----
    EditorExit accept(Platform &p);      // OK: replace the line
    EditorExit insertLine(Platform &p);  // insert it before the current one
    EditorExit deleteLine(Platform &p);
    EditorExit series(Platform &p);      // one line per stop of stop box 1 .. stop box 2
    // ESC or the close box: the block as it was, with "no change".
    void leave();

private:
    enum class Sync { FromBoxes, FromLists };
    void loadline();
    void syncstops(Sync direction);
    void startKeyboard();
    void rebuildStrips();
    void followKeyboard();
    EditorExit validateAndWrite(Platform &p, int code);
    int boxValue(int box) const;
    int keyboardValue() const;
    int keysOf(int keyboard) const;
    int selectorCount() const;
    int selectorCode() const;
    int lineKind(const std::array<int, kStopBoxes> &stops) const;

    Model &m_;
    LineExchange x_;

    int group_ = 1, lineNumber_ = 1, outputs_ = 1;
    int edkbd_ = 1, keys_ = 1;
    std::string keyboardText_;
    std::array<std::string, kStopBoxes> stopText_{};
    std::vector<int> lineStops_;
    int lineKeyboard_ = 0;
    int stopSelected_ = -1, lineStopSelected_ = -1;
    bool insmode_ = false, insertEnabled_ = false, removeEnabled_ = false;
    bool locked_ = false;
    bool selectorShown_ = false, positionEnabled_ = false;
    std::string selectorText_ = "0", positionText_ = "0";

    LinePickers pick_;
    std::array<Strip, kPickers> strips_{};
};

} // namespace marlune

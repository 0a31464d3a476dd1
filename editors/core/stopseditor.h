#pragma once
// The stops window without its widgets: the stop count, the stop control
// kind, the console stop-outputs switch, the unison stops, and the stop
// outputs of the current organ body (its row of regusc), over the working
// copies `regcopy` and `usccopy`.
//
// The window forwards each gesture to one method here and then shows the
// state again. The list of stop names follows the count only once the
// count has been still for a moment (the window's debounce calls
// fillStopList()); every list command and OK first brings it up to date
// themselves, so they always act on the count the user sees in the box.
//
//   StopsEditor ed(m);                 // load: normalises, takes copies
//   ed.typeCount("12");                // the box
//   ed.fillStopList();                 // the debounce ran out
//   ed.doubleClickStop(3);             // stop 3 gets an output here
//   if (ed.ok(platform)) close();      // validates, writes back, normalises

#include "model/editorkit.h"
#include "editors/core/stoplists.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

// The stop control kind as the three options show it, and as regtab keeps
// it (0 push buttons, 1 tilting tablets, 2 automatic/manual). Any other
// stored value shows as tilting tablets.
enum class StopKind { TiltingTablet, PushButton, AutoManual };
StopKind stopKindFromCell(Cell stored);
Cell stopKindToCell(StopKind kind);

// Which list stands on the right.
enum class RightList { Unisons = 0, Outputs = 1 };

class StopsEditor {
public:
    // The count this window offers; a larger stored count (the tables hold
    // up to 255) stays the maximum so that it is never cut down unasked.

    explicit StopsEditor(Model &m);

    // ---- stop count ---------------------------------------------------------
    const PairRule &countRule() const { return countRule_; }
    int count() const { return count_; }
    const std::string &countText() const { return countText_; }
    bool countEnabled() const { return firstBody_; }
    // The scroll bar moved / the box was typed in.
    void setCount(int value);
    void typeCount(const std::string &text);

    // ---- list of stop names (left) -----------------------------------------
    // How many names the list holds: it lags behind count() until
    // fillStopList() runs.
    int listedStops() const { return listed_; }
    bool refillDue() const { return listed_ != count_; }
    void fillStopList();
    // The entry of stop 1..255 ("" for any other number).
    const std::string &stopEntry(int stop) const;
    // The stop chosen on the left, 0 none.
    int chosenStop() const { return chosen_; }

    // ---- control kind and console outputs ----------------------------------
    StopKind kind() const { return kind_; }
    bool kindEnabled() const { return firstBody_; }
    void setKind(StopKind kind);
    bool consoleOutputs() const { return consoleOutputs_; }
    bool consoleOutputsEnabled() const { return !multiCable_; }
    void setConsoleOutputs(bool on);

    // ---- right-hand lists --------------------------------------------------
    RightList rightList() const { return right_; }
    void chooseList(RightList which);
    bool unisonChoiceEnabled() const { return firstBody_ && keyboards_ > 1; }
    const EntryList &outputs() const { return outputs_; }
    const EntryList &unisons() const { return unisons_; }
    const EntryList &shown() const { return right_ == RightList::Outputs ? outputs_ : unisons_; }
    // The most entries the shown list keeps: the stops of the left list for
    // the stop outputs, one fewer than the keyboards for the unisons.
    int limit() const;
    // Label2: the language text the right list's heading shows.
    std::string rightHeading() const;

    bool insEnabled() const { return cmd_.insEnabled(); }
    bool canEnabled() const { return cmd_.canEnabled(); }
    bool allEnabled() const { return right_ == RightList::Outputs; }

    // ---- list commands -----------------------------------------------------
    // Stops are numbered 1..count(); rows index the shown right list.
    void clickStop(int stop);
    void doubleClickStop(int stop);
    void armInsert();
    void clickRow(int row);
    // The arrow keys on the right list (ListCommands::pointAtRow).
    void pointAtRow(int row);
    void removeChosen();
    void clearAll(Platform &p);
    // Every stop 1..count() gets an output, in stop order.
    void allStops();

    // ---- OK ----------------------------------------------------------------
    // Checks the stop outputs where the count can hold them (the first
    // count + 1 entries: a stop beyond the count there refuses, none of the
    // listed stops there asks), writes regtab and this body's row of regusc
    // back (the listed stops in list order, each once; entries of stops no
    // longer listed further down are left out) and normalises. False keeps
    // the window open with nothing written.
    bool ok(Platform &p);

    const Regtab &regcopy() const { return regcopy_; }

private:
    EntryList &shownList() { return right_ == RightList::Outputs ? outputs_ : unisons_; }
    // Brings the list of stop names up to the count.
    void catchUp();
    int unisonLimit() const { return keyboards_ - 1; }

    Model &m_;
    Regtab regcopy_{};
    Regusc usccopy_{};
    int body_ = 0;
    bool firstBody_ = true;
    bool multiCable_ = false;
    int keyboards_ = 0;

    PairRule countRule_;
    int count_ = 0;
    std::string countText_;
    int listed_ = 0;
    int chosen_ = 0;

    StopKind kind_ = StopKind::TiltingTablet;
    bool consoleOutputs_ = false;

    RightList right_ = RightList::Outputs;
    enum class Heading { Body, Outputs, Unisons } heading_ = Heading::Body;
    EntryList outputs_, unisons_;
    ListCommands cmd_;
};

} // namespace marlune

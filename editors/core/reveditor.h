#pragma once
// The reversibles window without its widgets: up to 16 stops that have a
// reversible command on the console (row 7 of the functions table), and
// whether these commands have lamps, over a working copy of funztab.
//
//   ReversiblesEditor ed(m);   // load: normalises row 7, takes the copy
//   ed.doubleClickStop(4);     // stop 4 becomes the next reversible
//   ed.ok();                   // writes back and normalises; never refuses

#include "editors/core/stoplists.h"
#include "model/inuse.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

class ReversiblesEditor {
public:
    static constexpr int kMaxReversibles = ::marlune::kMaxReversibles;

    explicit ReversiblesEditor(Model &m);

    // The stops of the console, 1..stopCount(), as the left list shows them.
    int stopCount() const { return stops_; }
    const std::string &stopEntry(int stop) const;
    int chosenStop() const { return chosen_; }

    // The reversibles as listed, and the slot line beside row i (0..15).
    const EntryList &list() const { return list_; }
    std::string slotLine(int i) const;

    bool lamps() const { return lamps_; }
    void setLamps(bool on) { lamps_ = on; }

    bool insEnabled() const { return cmd_.insEnabled(); }
    bool canEnabled() const { return cmd_.canEnabled(); }

    // ---- list commands ----
    void clickStop(int stop);
    void doubleClickStop(int stop);
    void armInsert() { cmd_.armInsert(); }
    void clickRow(int row);
    // The arrow keys on the reversibles (ListCommands::pointAtRow).
    void pointAtRow(int row) { cmd_.pointAtRow(list_, row); }
    void removeChosen() { cmd_.removeChosen(list_); }
    void clearAll(Platform &p) { cmd_.clearAll(list_, m_, p, true); }

    // OK: stores the list as it stands (the lamps only when it holds a
    // stop), writes the functions table back and normalises row 7.
    void ok();


private:
    Model &m_;
    Funztab revfunz_{};
    int stops_ = 0;
    int chosen_ = 0;
    bool lamps_ = false;
    EntryList list_;
    ListCommands cmd_;
};

} // namespace marlune

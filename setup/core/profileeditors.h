#pragma once
// The two profile editors without their windows: the base profile (base
// orders of the kinds and the three name vocabularies of the settings file)
// and the project profile (the project's orders of kinds, stop, keyboard
// and group names). Each holds its working copies and the rows of its
// lists, and carries out the list gestures; the windows show the state and
// forward the user's clicks.

#include "model/model.h"
#include "model/textform.h"
#include "setup/core/profilelists.h"
#include "platform/core/platform.h"

#include <array>
#include <optional>
#include <string>

namespace marlune {

// A list of the window: its rows and the selected row (-1: none).
struct PickList {
    Rows rows;
    int selected = -1;

    bool has(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
    int size() const { return static_cast<int>(rows.size()); }
    const std::string *chosen() const { return has(selected) ? &rows[selected] : nullptr; }
    void clear()
    {
        rows.clear();
        selected = -1;
    }
};

enum ProfileMode : int {
    ModeInputOrder = 0,
    ModeOutputOrder = 1,
    ModeStopNames = 2,
    ModeKeyboardNames = 3,
    ModeGroupNames = 4,
    ModeUnused = 5, // offered by the options, never enabled
    ModeNone = -1,
};

inline constexpr int kNameEntryLength = 25;

// Asks with the text of msgannull, OK and Cancel, the warning icon.
bool confirmDiscard(const Model &m, Platform &p);

class BaseProfileEditor {
public:
    // Loads the working copies and shows the input order.
    explicit BaseProfileEditor(Model &m);

    int mode() const { return shown_; }
    bool nameMode() const { return shown_ >= ModeStopNames && shown_ <= ModeGroupNames; }
    int nameMaximum() const;
    std::string title() const;
    std::string modeTitle() const;

    const PickList &source() const { return source_; }
    const PickList &dest() const { return dest_; }
    bool insertEnabled() const { return insertEnabled_; }
    bool removeEnabled() const { return removeEnabled_; }
    bool entryEnabled() const { return nameMode() && entryEnabled_; }
    bool insertRequested() const { return insertreq_; }

    // Gestures.
    void chooseMode(int m);
    void clickSource(int row);
    void doubleClickSource(int row);
    void pressInsert();
    void clickDest(int row);
    // The keyboard cursor moved onto a destination row: see the project
    // editor's pointDest.
    void pointDest(int row);
    // Return or Space on the chosen destination row: places the kind of an
    // insertion waiting for its place, otherwise removes the row as the
    // double-click does.
    void activateDest(int row);
    void doubleClickDest(int row);
    // Enter in the name box; true when the name was taken (the box empties).
    bool enterName(const std::string &name);
    void remove();
    void clearAll(Platform &p);

    // The number of rows in which the working copies differ from the base
    // profile, after storing the list shown.
    int varbase();
    // OK: raises modcfg when anything differs and writes the copies back.
    void accept();
    // The close box or Annul: true when the window may close (nothing
    // changed, or the user agreed to drop the changes).
    bool mayClose(Platform &p);
    // After an import: the vocabularies are taken again from the model.
    void reloadVocabularies();

    std::array<std::string, 25> baseingrwork{}, baseuscwork{};
    std::array<std::string, 1025> baseregwork{};
    std::array<std::string, 513> basetastwork{}, basegrpwork{};

private:
    // The vocabularies are sorted for the language the program speaks.
    NameOrder nameOrder() const;
    void setlist(int m);
    void stolist(int m);
    void normlist(int which);
    void disableEdits();

    Model &m_;
    int shown_ = ModeNone;
    int loaded_ = ModeNone;
    PickList source_, dest_;
    bool insertEnabled_ = false, removeEnabled_ = false, entryEnabled_ = false, insertreq_ = false;
};

class ProjectProfileEditor {
public:
    // Loads the working copies and shows the input order (the group names
    // when an organ body beyond the first is current). couplers are the
    // catalogue texts that fit the console, offered in the stop-name mode.
    ProjectProfileEditor(Model &m, Rows couplers);

    int mode() const { return shown_; }
    bool nameMode() const { return shown_ >= ModeStopNames && shown_ <= ModeGroupNames; }
    bool orderMode() const { return shown_ == ModeInputOrder || shown_ == ModeOutputOrder; }
    bool optionEnabled(int m) const { return m >= 0 && m < 6 && optionEnabled_[m]; }
    bool couplersShown() const { return shown_ == ModeStopNames; }
    const NamedText &title() const { return title_; }
    std::string modeTitle() const;
    int slotcount() const { return slotcount_; }

    const PickList &source() const { return source_; }
    const PickList &dest() const { return dest_; }
    const PickList &couplers() const { return couplers_; }
    bool insertEnabled() const { return insertEnabled_; }
    bool removeEnabled() const { return removeEnabled_; }
    bool insertRequested() const { return insertreq_; }
    bool couplerSource() const { return couplerSource_; }

    void chooseMode(int m);
    void clickSource(int row);
    void doubleClickSource(int row);
    void clickCoupler(int row);
    void doubleClickCoupler(int row);
    void pressInsert();
    void clickDest(int row);
    // The keyboard cursor moved onto a destination row. It chooses the row
    // as a click does, except while an insertion waits for its place: then
    // the row is only marked, and the insertion happens when the user
    // confirms it (clickDest), so walking down the list with the arrows
    // never inserts on every row passed.
    void pointDest(int row);
    // Return or Space on the chosen destination row: the list has no
    // double-click, so it confirms what a click would do there (places a
    // waiting insertion, or chooses the row for Remove).
    void activateDest(int row) { clickDest(row); }
    void remove();
    void clearAll(Platform &p);

    // OK: writes the copies back and raises modprf when anything differs.
    // Refuses (false, with a message, nothing written) when an order has no
    // room left for some base kind.
    bool accept(Platform &p);

    std::array<std::string, 49> ingrwork{}, uscwork{};
    std::array<std::string, 256> regwork{};
    std::array<std::string, 9> tastwork{};
    std::array<std::string, 33> grpwork{};
    Rows slotlabel;

private:
    void setfunz(int m);
    void storfunz(int m);
    void lstout();
    void fillSlot(const std::string &name);
    void finishPick();
    int countFor(int m) const;

    Model &m_;
    Rows couplerTexts_;
    int shown_ = ModeNone;
    int loaded_ = ModeNone;
    int slotcount_ = 0;
    std::array<bool, 6> optionEnabled_{true, true, true, true, true, false};
    PickList source_, dest_, couplers_;
    NamedText title_;
    bool insertEnabled_ = false, removeEnabled_ = false, insertreq_ = false, couplerSource_ = false;
};

} // namespace marlune

/*
 * Both editors let the user rearrange names in a displayed destination list, keep the result of
 * each mode in a working copy and write the copies to the model on accept. A mode change stores
 * the destination list into the copy of the mode being left, then refills the lists for the new
 * one. A row is placed in two steps: a source click enables Insert, pressInsert raises insertreq_,
 * and the next destination click carries it out. Because the list on screen may be newer than its
 * copy, it has to be stored before copies are compared or written back.
 */
#include "setup/core/profileeditors.h"
#include "files/language.h"
#include "files/settings.h"
#include "model/settingslist.h"
#include "model/cells.h"

#include "model/project.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr const char *kPrefix = " Tavon - Marlune V2.2 - ";
constexpr char kLineFeed = '\n';

// Compares position by position, so one removed name can count several times: {A, B, empty}
// against {B, empty, empty} gives 2. The callers here only test the result for zero.
template <std::size_t N>
int countDiffering(const std::array<std::string, N> &a, const std::array<std::string, N> &b, int rows)
{
    int n = 0;
    for (int i = 0; i < rows && i < static_cast<int>(N); ++i)
        n += a[i] != b[i];
    return n;
}

// Rows past the end of the list are blanked, so a shortened list leaves no old names behind:
// storing 3 rows into 5 places empties places 3 and 4.
template <std::size_t N>
void storeRows(std::array<std::string, N> &copy, int rows, const Rows &from)
{
    for (int i = 0; i < rows && i < static_cast<int>(N); ++i)
        copy[i] = i < static_cast<int>(from.size()) ? from[i] : std::string();
}

// Sorts its own copy of the rows; the stable sort keeps names that compare equal in the order they
// came in.
Rows sortedNames(Rows rows, NameOrder order)
{
    std::stable_sort(rows.begin(), rows.end(), order);
    return rows;
}

} // namespace

bool confirmDiscard(const Model &m, Platform &p)
{
    return p.message(m.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) == MsgResult::Ok;
}

// ===================== base profile =====================================

BaseProfileEditor::BaseProfileEditor(Model &m) : m_(m)
{
    std::copy_n(m.baseingrlist.begin(), kBaseOrderRows, baseingrwork.begin());
    std::copy_n(m.baseusclist.begin(), kBaseOrderRows, baseuscwork.begin());
    // No mode is shown yet, so this call fills the vocabulary copies without building a list.
    // chooseMode then builds the first one, and since loaded_ is still ModeNone it stores nothing
    // beforehand.
    reloadVocabularies();
    chooseMode(ModeInputOrder);
}

void BaseProfileEditor::reloadVocabularies()
{
    std::copy_n(m_.baseregname.begin(), kBaseStopNames, baseregwork.begin());
    std::copy_n(m_.basetastname.begin(), kBaseNames, basetastwork.begin());
    std::copy_n(m_.basegrpname.begin(), kBaseNames, basegrpwork.begin());
    // The list on screen is rebuilt from the new copies. Left alone, its old rows would be stored
    // over the imported names at the next mode change or accept.
    if (shown_ != ModeNone)
        setlist(shown_);
}

// The order modes give 0, which also keeps name entry off there: setlist enables it while the list
// is shorter than this maximum, and 0 < 0 is false.
int BaseProfileEditor::nameMaximum() const
{
    switch (shown_) {
    case ModeStopNames:
        return kBaseStopNames;
    case ModeKeyboardNames:
    case ModeGroupNames:
        return kBaseNames;
    default:
        return 0;
    }
}

std::string BaseProfileEditor::title() const { return kPrefix + m_.text("PROBASE"); }

std::string BaseProfileEditor::modeTitle() const
{
    auto names = [&](const char *key) {
        return m_.text("PROMOD") + m_.text(key) + " (" + m_.text("maxlab") + printForm(nameMaximum()) + ")";
    };
    switch (shown_) {
    case ModeInputOrder:
        return m_.text("PRORDI");
    case ModeOutputOrder:
        return m_.text("PRORDO");
    case ModeStopNames:
        return names("REGCAP");
    case ModeKeyboardNames:
        return names("TASCAP");
    case ModeGroupNames:
        return names("GRPUSC");
    default:
        return {};
    }
}

void BaseProfileEditor::disableEdits()
{
    insertEnabled_ = false;
    removeEnabled_ = false;
    insertreq_ = false;
}

void BaseProfileEditor::chooseMode(int mode)
{
    if (mode < ModeInputOrder || mode > ModeGroupNames)
        return; // the sixth option is never enabled
    // Choosing the loaded mode again stops after this assignment, so the rows being edited stay as
    // they are.
    shown_ = mode;
    if (mode == loaded_)
        return;
    // Must come before setlist, which clears the destination list that is being stored here.
    stolist(loaded_);
    setlist(mode);
    loaded_ = mode;
}

NameOrder BaseProfileEditor::nameOrder() const { return NameOrder{languageDigit(m_)}; }

// The two kinds of mode use the lists differently. An order mode offers the present order as
// source and starts with an empty destination, where the new order is built. A name mode leaves
// the source empty and puts the sorted vocabulary itself in the destination.
void BaseProfileEditor::setlist(int mode)
{
    source_.clear();
    dest_.clear();
    disableEdits();
    switch (mode) {
    case ModeInputOrder:
        source_.rows = rowsUpToFirstEmpty(baseingrwork, kBaseOrderRows);
        break;
    case ModeOutputOrder:
        source_.rows = rowsUpToFirstEmpty(baseuscwork, kBaseOrderRows);
        break;
    case ModeStopNames:
        dest_.rows = sortedNames(rowsUpToFirstEmpty(baseregwork, kBaseStopNames), nameOrder());
        break;
    case ModeKeyboardNames:
        dest_.rows = sortedNames(rowsUpToFirstEmpty(basetastwork, kBaseNames), nameOrder());
        break;
    case ModeGroupNames:
        dest_.rows = sortedNames(rowsUpToFirstEmpty(basegrpwork, kBaseNames), nameOrder());
        break;
    default:
        break;
    }
    entryEnabled_ = dest_.size() < nameMaximum();
}

void BaseProfileEditor::stolist(int mode)
{
    switch (mode) {
    case ModeInputOrder:
    case ModeOutputOrder:
        // The order lists start empty: an empty list means "no new order".
        if (dest_.rows.empty())
            return;
        storeRows(mode == ModeInputOrder ? baseingrwork : baseuscwork, kBaseOrderRows, dest_.rows);
        // The list may hold fewer rows than the base order or repeat a kind, so the stored copy is
        // normalised at once against the model's order.
        normlist(mode == ModeInputOrder ? 1 : 2);
        break;
    // A vocabulary list shows the whole vocabulary, so an empty list is a
    // vocabulary the user emptied and is stored as such.
    case ModeStopNames:
        storeRows(baseregwork, kBaseStopNames, dest_.rows);
        break;
    case ModeKeyboardNames:
        storeRows(basetastwork, kBaseNames, dest_.rows);
        break;
    case ModeGroupNames:
        storeRows(basegrpwork, kBaseNames, dest_.rows);
        break;
    default:
        break;
    }
}

// Selects by number: 1 is the input order, 2 the output order, 0 both.
void BaseProfileEditor::normlist(int which)
{
    if (which == 0 || which == 1)
        normaliseBaseOrder(baseingrwork, m_.baseingrlist);
    if (which == 0 || which == 2)
        normaliseBaseOrder(baseuscwork, m_.baseusclist);
}

void BaseProfileEditor::clickSource(int row)
{
    if (nameMode() || !source_.has(row))
        return;
    source_.selected = row;
    dest_.selected = -1;
    removeEnabled_ = false;
    // An insertion needs a destination row to go before, so an empty destination does not enable
    // Insert; its first row comes from a double-click. A new source click also cancels an
    // insertion that was waiting for its place.
    if (!dest_.rows.empty()) {
        insertEnabled_ = true;
        insertreq_ = false;
    }
}

void BaseProfileEditor::doubleClickSource(int row)
{
    if (nameMode() || !source_.has(row))
        return;
    source_.selected = row;
    // The new order never holds more rows than there are kinds.
    if (dest_.size() >= source_.size())
        dest_.rows.erase(dest_.rows.begin());
    dest_.rows.push_back(source_.rows[row]);
    dest_.selected = -1;
    disableEdits();
}

void BaseProfileEditor::pressInsert()
{
    if (!nameMode() && insertEnabled_)
        insertreq_ = true;
}

void BaseProfileEditor::clickDest(int row)
{
    if (!dest_.has(row))
        return;
    // The waiting request is used up even when no source row is chosen, so the next click selects
    // a row again.
    if (insertreq_ && !nameMode()) {
        insertreq_ = false;
        insertEnabled_ = false;
        if (const std::string *kind = source_.chosen()) {
            // The kind goes in before the clicked row and the last row falls off when the list
            // grows past the source. With three kinds, inserting C at row 1 of A B C gives A C B
            // C, then A C B.
            dest_.rows.insert(dest_.rows.begin() + row, *kind);
            if (dest_.size() > source_.size())
                dest_.rows.pop_back();
        }
        dest_.selected = -1;
        removeEnabled_ = false;
        return;
    }
    dest_.selected = row;
    removeEnabled_ = true;
}

void BaseProfileEditor::pointDest(int row)
{
    if (!dest_.has(row))
        return;
    if (insertreq_ && !nameMode())
        dest_.selected = row;
    else
        clickDest(row);
}

void BaseProfileEditor::activateDest(int row)
{
    if (insertreq_ && !nameMode())
        clickDest(row);
    else
        doubleClickDest(row);
}

void BaseProfileEditor::doubleClickDest(int row)
{
    if (!dest_.has(row))
        return;
    // remove works on the selected row, so the row must be selected first.
    dest_.selected = row;
    remove();
}

void BaseProfileEditor::remove()
{
    // With no row selected nothing is erased, but the selection and the edit flags are still
    // reset.
    if (dest_.chosen())
        dest_.rows.erase(dest_.rows.begin() + dest_.selected);
    dest_.selected = -1;
    disableEdits();
    // A removal from a full vocabulary frees a place, so names can be typed again.
    if (nameMode() && dest_.size() < nameMaximum())
        entryEnabled_ = true;
}

void BaseProfileEditor::clearAll(Platform &p)
{
    if (confirmDiscard(m_, p)) {
        // Empties the displayed list, not the working copy. What follows depends on stolist: an
        // emptied vocabulary is stored as empty, while an emptied order is ignored and the working
        // order stays as it was.
        dest_.clear();
        removeEnabled_ = false;
    }
    if (nameMode() && dest_.size() < nameMaximum())
        entryEnabled_ = true;
}

bool BaseProfileEditor::enterName(const std::string &typed)
{
    if (!nameMode() || typed.empty() || !entryEnabled_)
        return false;
    // Longer input is cut to the first 25 chars, not rejected.
    std::string name = typed.substr(0, kNameEntryLength);
    if (dest_.size() < nameMaximum()) {
        int at = insertSorted(dest_.rows, name, nameOrder());
        // A name placed at or before the selected row pushes that row down, so the selection
        // follows it: with row 4 selected, an insertion at 2 makes it 5.
        if (dest_.selected >= at)
            ++dest_.selected;
    }
    if (dest_.size() >= nameMaximum())
        entryEnabled_ = false;
    return true;
}

// Not a pure query: it stores the list on screen and normalises both orders first, so that edits
// in the mode still shown are counted.
int BaseProfileEditor::varbase()
{
    stolist(loaded_);
    normlist(0);
    return countDiffering(baseingrwork, m_.baseingrlist, kBaseOrderRows) +
           countDiffering(baseuscwork, m_.baseusclist, kBaseOrderRows) +
           countDiffering(baseregwork, m_.baseregname, kBaseStopNames) + countDiffering(basetastwork, m_.basetastname, kBaseNames) +
           countDiffering(basegrpwork, m_.basegrpname, kBaseNames);
}

void BaseProfileEditor::accept()
{
    // This call must stay ahead of the copying below, since it also brings the working copies up
    // to date with the list shown. The condition governs the flag alone; the copies are written
    // back either way.
    if (varbase() != 0)
        m_.modcfg = kFlagTrue;
    std::copy_n(baseingrwork.begin(), kBaseOrderRows, m_.baseingrlist.begin());
    std::copy_n(baseuscwork.begin(), kBaseOrderRows, m_.baseusclist.begin());
    std::copy_n(baseregwork.begin(), kBaseStopNames, m_.baseregname.begin());
    std::copy_n(basetastwork.begin(), kBaseNames, m_.basetastname.begin());
    std::copy_n(basegrpwork.begin(), kBaseNames, m_.basegrpname.begin());
}

bool BaseProfileEditor::mayClose(Platform &p)
{
    m_.escflag = 0;
    if (varbase() == 0)
        return true;
    // The edits live in the working copies, so agreeing to discard needs no undo: the model keeps
    // its profile because accept is not called.
    return confirmDiscard(m_, p);
}

// ===================== project profile ==================================

namespace {

// The counts come from project tables and are used as loop limits over fixed arrays, so a negative
// one becomes 0 and one that is too large stops at the array's slots.
int clampCount(int value, int most) { return std::clamp(value, 0, most); }

// Gives a usable index into the group tables even when no body is chosen: a corgsel of -1 reads as
// body 0. The upper limit is kMaxBodies, not the project's own ncorg.
int bodyOf(const Model &m) { return std::clamp(m.corgsel, 0, kMaxBodies - 1); }

} // namespace

ProjectProfileEditor::ProjectProfileEditor(Model &m, Rows couplers) : m_(m), couplerTexts_(std::move(couplers))
{
    couplers_.rows = couplerTexts_;
    title_ = {kPrefix + m.text("PROFMOD") + "  -  ", m.prffile};

    std::copy_n(m.ingrlist.begin(), kOrderRows, ingrwork.begin());
    std::copy_n(m.usclist.begin(), kOrderRows, uscwork.begin());
    std::copy_n(m.regname.begin(), kMaxStops, regwork.begin());
    std::copy_n(m.tastname.begin(), kMaxKeyboards, tastwork.begin());
    std::copy_n(m.grpname[bodyOf(m)].begin(), kMaxGroups, grpwork.begin());

    optionEnabled_[ModeUnused] = false;
    int first = ModeInputOrder;
    if (m.corgsel != 0) {
        // Orders, stops and keyboards belong to the console: only the
        // group names of a further organ body are edited here.
        first = ModeGroupNames;
        for (int i = ModeInputOrder; i <= ModeKeyboardNames; ++i)
            optionEnabled_[i] = false;
    }
    shown_ = first;
    setfunz(first);
    loaded_ = first;
    lstout();
    // A mode without slots has nothing to name, so its option is switched off. This does not
    // change the mode already shown.
    if (countFor(ModeStopNames) == 0)
        optionEnabled_[ModeStopNames] = false;
    if (countFor(ModeKeyboardNames) == 0)
        optionEnabled_[ModeKeyboardNames] = false;
    if (countFor(ModeGroupNames) == 0)
        optionEnabled_[ModeGroupNames] = false;
}

// Name modes read the count from the project's tables at each call; order modes have a fixed
// capacity instead.
int ProjectProfileEditor::countFor(int mode) const
{
    switch (mode) {
    case ModeInputOrder:
    case ModeOutputOrder:
        return kOrderRows;
    case ModeStopNames:
        return clampCount(m_.regtab[reg::Count], kMaxStops);
    case ModeKeyboardNames:
        return clampCount(m_.tasttab[tast::Count], kMaxKeyboards);
    case ModeGroupNames:
        return clampCount(m_.grptab[bodyOf(m_)][grp::Count], kMaxGroups);
    default:
        return slotcount_;
    }
}

std::string ProjectProfileEditor::modeTitle() const
{
    switch (shown_) {
    case ModeInputOrder:
        return " " + m_.text("PRORDI") + " ";
    case ModeOutputOrder:
        return m_.text("PRORDO");
    case ModeStopNames:
        return m_.text("PROMOD") + m_.text("REGCAP");
    case ModeKeyboardNames:
        return m_.text("PROMOD") + m_.text("TASCAP");
    case ModeGroupNames:
        return m_.text("PROMOD") + m_.text("GRPUSC");
    case ModeUnused:
        return " " + m_.text("PROPRD") + " ";
    default:
        return {};
    }
}

void ProjectProfileEditor::setfunz(int mode)
{
    source_.clear();
    dest_.clear();
    couplers_.selected = -1;
    insertEnabled_ = removeEnabled_ = insertreq_ = couplerSource_ = false;
    // Set before the lists are filled, because showSlots takes its number of rows from it.
    slotcount_ = countFor(mode);
    slotlabel.clear();

    // Fills the destination with one row per slot, named or not. Rows and labels are pushed in
    // pairs, so dest_.rows[i] and slotlabel[i] describe the same slot; filling, shifting and
    // clearing slots rely on that.
    auto showSlots = [&](auto &work, char letter) {
        for (int i = 0; i < slotcount_; ++i) {
            std::string row = work[i];
            // Every slot is shown, even one the tables left without its label.
            if (row.size() < static_cast<size_t>(kSlotLabelWidth))
                row = nameSlotPrefix(letter, i + 1);
            dest_.rows.push_back(row);
            slotlabel.push_back(slotLabelOf(row));
        }
    };

    switch (mode) {
    case ModeInputOrder:
        // The source offers the base kinds first and the reserve items after them.
        source_.rows = rowsUpToFirstEmpty(m_.baseingrlist, kBaseOrderRows);
        for (const std::string &r : reserveItems(m_))
            source_.rows.push_back(r);
        dest_.rows = rowsUpToFirstEmpty(ingrwork, kOrderRows);
        break;
    case ModeOutputOrder:
        source_.rows = rowsUpToFirstEmpty(m_.baseusclist, kBaseOrderRows);
        for (const std::string &r : reserveItems(m_))
            source_.rows.push_back(r);
        dest_.rows = rowsUpToFirstEmpty(uscwork, kOrderRows);
        break;
    case ModeStopNames:
        // A vocabulary name beginning with a blank would read as a coupler.
        for (int i = 0; i < kBaseStopNames; ++i)
            m_.baseregname[i] = normaliseStopVocabularyEntry(m_.baseregname[i]);
        source_.rows = rowsUpToFirstEmpty(m_.baseregname, kBaseStopNames);
        showSlots(regwork, 'r');
        break;
    case ModeKeyboardNames:
        source_.rows = rowsUpToFirstEmpty(m_.basetastname, kBaseNames);
        showSlots(tastwork, 't');
        break;
    case ModeGroupNames:
        source_.rows = rowsUpToFirstEmpty(m_.basegrpname, kBaseNames);
        showSlots(grpwork, 'g');
        // The body number appears when the project has more than one body, counted from 1 for the
        // user: corgsel 1 is shown as 2.
        title_ = {kPrefix + m_.text("PROFMOD") + " - " +
                      (m_.ncorg > 1 ? m_.text("CORG") + std::to_string(bodyOf(m_) + 1) + " - " : std::string(" ")),
                  m_.prffile};
        break;
    default:
        break;
    }
}

// The counterpart of setfunz: it must run while dest_ still holds the rows of the given mode.
// Empty rows are skipped, which closes gaps. Unlike the base editor, an emptied order is stored as
// empty.
void ProjectProfileEditor::storfunz(int mode)
{
    Rows kept;
    switch (mode) {
    case ModeInputOrder:
        for (int i = 0; i < dest_.size() && i < kOrderRows; ++i)
            if (!dest_.rows[i].empty())
                kept.push_back(dest_.rows[i]);
        storeRows(ingrwork, kOrderRows, kept);
        break;
    case ModeOutputOrder:
        // The separator is a display row: it is neither stored nor counted,
        // so a full order of 48 rows keeps its last row.
        for (const std::string &row : dest_.rows)
            if (isRealOrderRow(row) && static_cast<int>(kept.size()) < kOrderRows)
                kept.push_back(row);
        storeRows(uscwork, kOrderRows, kept);
        break;
    case ModeStopNames:
    case ModeKeyboardNames:
    case ModeGroupNames: {
        int limit = mode == ModeStopNames ? kMaxStops : mode == ModeKeyboardNames ? kMaxKeyboards : kMaxGroups;
        for (int i = 0; i < dest_.size() && i < limit; ++i)
            if (!dest_.rows[i].empty())
                kept.push_back(dest_.rows[i]);
        if (mode == ModeStopNames)
            storeRows(regwork, kMaxStops, kept);
        else if (mode == ModeKeyboardNames)
            storeRows(tastwork, kMaxKeyboards, kept);
        else
            storeRows(grpwork, kMaxGroups, kept);
        break;
    }
    default:
        break;
    }
}

void ProjectProfileEditor::lstout()
{
    if (shown_ != ModeOutputOrder)
        return;
    // The qualified name is needed: inside the class, plain lstout would find this member and not
    // the free function.
    dest_.rows = marlune::lstout(dest_.rows, organKindTexts(m_), m_.text("OUTOR16"));
    // The rows have been rebuilt, so an old index could point at a different row.
    dest_.selected = -1;
}

void ProjectProfileEditor::chooseMode(int mode)
{
    // Showing the mode already shown again would drop its unstored edits.
    if (!optionEnabled(mode) || mode == loaded_)
        return;
    // Stores the old mode's rows before setfunz clears them. shown_ must then be set before
    // lstout, which acts on the output order alone and tests shown_ to recognise it.
    storfunz(loaded_);
    loaded_ = mode;
    shown_ = mode;
    setfunz(mode);
    lstout();
}

void ProjectProfileEditor::clickSource(int row)
{
    if (!source_.has(row))
        return;
    source_.selected = row;
    dest_.selected = -1;
    // The name list and the coupler list can each have a selected row at once; this flag tells
    // clickDest which of them the insertion takes its text from.
    couplerSource_ = false;
    removeEnabled_ = false;
    if (!dest_.rows.empty()) {
        insertEnabled_ = true;
        insertreq_ = false;
    }
}

void ProjectProfileEditor::clickCoupler(int row)
{
    if (!couplersShown() || !couplers_.has(row))
        return;
    couplers_.selected = row;
    dest_.selected = -1;
    removeEnabled_ = false;
    if (!dest_.rows.empty()) {
        insertEnabled_ = true;
        insertreq_ = false;
        couplerSource_ = true;
    }
}

// A slot without a name still shows its label, so an empty slot cannot be told by empty text; the
// labels are passed along for that.
void ProjectProfileEditor::fillSlot(const std::string &name) { fillFirstEmptySlot(dest_.rows, slotlabel, name); }

void ProjectProfileEditor::finishPick()
{
    removeEnabled_ = false;
    insertEnabled_ = false;
    insertreq_ = false;
    dest_.selected = -1;
    lstout();
}

void ProjectProfileEditor::doubleClickSource(int row)
{
    if (!source_.has(row))
        return;
    source_.selected = row;
    couplerSource_ = false;
    // The reference stays valid because the steps below change the destination rows, not the
    // source.
    const std::string &text = source_.rows[row];
    if (shown_ == ModeInputOrder) {
        // A full order takes no further kind, where the base editor would drop its first row.
        if (dest_.size() < kOrderRows)
            dest_.rows.push_back(text);
    } else if (shown_ == ModeOutputOrder) {
        // Counts real rows, since the separator takes no place of the order: 47 kinds and one
        // separator make 48 rows, and one more kind still fits.
        if (realRowCount(dest_.rows) < kOrderRows)
            dest_.rows.push_back(text);
    } else if (nameMode()) {
        fillSlot(text);
    }
    finishPick();
}

void ProjectProfileEditor::doubleClickCoupler(int row)
{
    if (!couplersShown() || !couplers_.has(row))
        return;
    couplers_.selected = row;
    // Couplers are shown in the stop-name mode alone, so the text always goes into a slot and
    // needs no test of the mode.
    fillSlot(couplers_.rows[row]);
    finishPick();
}

void ProjectProfileEditor::pressInsert()
{
    if (insertEnabled_)
        insertreq_ = true;
}

void ProjectProfileEditor::clickDest(int row)
{
    if (!dest_.has(row))
        return;
    // Without a waiting insertion the click selects the row for removal; otherwise the row is the
    // place to insert before.
    if (!insertreq_) {
        dest_.selected = row;
        removeEnabled_ = true;
    } else {
        removeEnabled_ = false;
        dest_.selected = -1;
        if (orderMode()) {
            if (const std::string *kind = source_.chosen()) {
                dest_.rows.insert(dest_.rows.begin() + row, *kind);
                // The input order has no separator, so its plain row count is the limit and the
                // last row falls off beyond it.
                if (shown_ == ModeInputOrder && dest_.size() > kOrderRows)
                    dest_.rows.pop_back();
                lstout(); // keeps at most 48 rows of the output order
            }
        } else if (nameMode()) {
            const PickList &from = couplerSource_ && couplersShown() ? couplers_ : source_;
            // Each row here is a numbered slot, so a name cannot be added as a row of its own:
            // shiftslots works on the rows together with their labels.
            if (const std::string *name = from.chosen())
                shiftslots(dest_.rows, slotlabel, row, SlotShift::Insert, *name);
            couplerSource_ = false;
        }
    }
    // Done after a plain selection too, so Insert stays off until a source or coupler row is
    // clicked again.
    insertEnabled_ = false;
    insertreq_ = false;
}

void ProjectProfileEditor::pointDest(int row)
{
    if (!dest_.has(row))
        return;
    if (insertreq_)
        dest_.selected = row;
    else
        clickDest(row);
}

void ProjectProfileEditor::remove()
{
    // An order loses the whole row. In a name mode the slot itself has to remain, so the removal
    // goes through shiftslots.
    if (dest_.chosen()) {
        if (orderMode())
            dest_.rows.erase(dest_.rows.begin() + dest_.selected);
        else if (nameMode())
            shiftslots(dest_.rows, slotlabel, dest_.selected, SlotShift::Remove);
    }
    dest_.selected = -1;
    removeEnabled_ = false;
    insertEnabled_ = false;
    insertreq_ = false;
}

void ProjectProfileEditor::clearAll(Platform &p)
{
    if (!confirmDiscard(m_, p))
        return;
    if (orderMode()) {
        dest_.clear();
        removeEnabled_ = false;
    } else if (nameMode()) {
        // Clearing names leaves the slots in place, each showing its bare label; an order is
        // emptied completely.
        dest_.rows = slotlabel;
        dest_.rows.resize(static_cast<size_t>(slotcount_));
        dest_.selected = -1;
    }
}

namespace {

template <std::size_t N>
bool differs(const std::array<std::string, N> &work, const std::array<std::string, N> &model, int rows)
{
    return countDiffering(work, model, rows) != 0;
}

// All slots first get their bare label, then the names in use are laid over them. Slots past count
// thus lose any old name: with count 10, names[10] becomes the prefix for number 11. An empty
// working row also leaves the label standing.
template <std::size_t W, std::size_t N>
void rebuildNames(const std::array<std::string, W> &work, std::array<std::string, N> &names, int slots, int count,
                  char letter)
{
    for (int i = 0; i < slots; ++i)
        names[i] = nameSlotPrefix(letter, i + 1);
    for (int i = 0; i < count; ++i)
        if (!work[i].empty())
            names[i] = work[i];
}

} // namespace

bool ProjectProfileEditor::accept(Platform &p)
{
    // The list on screen may hold edits its working copy lacks, so it is stored before anything is
    // compared.
    storfunz(shown_);

    // Ties a working order to its place in the model, so both orders go through the same steps.
    // merged stays empty for an order that was not changed.
    struct OrderJob {
        std::array<std::string, 49> &work;
        std::array<std::string, 49> &list;
        const std::array<std::string, 25> &base;
        const char *reserveKey;
        const char *titleKey;
        std::optional<OrderMerge> merged;
    };
    OrderJob jobs[2] = {{ingrwork, m_.ingrlist, m_.baseingrlist, "INPOR14", "PRORDI", {}},
                        {uscwork, m_.usclist, m_.baseusclist, "OUTOR16", "PRORDO", {}}};
    // Both orders are merged and checked before either is written. If the output order is refused,
    // a changed input order has therefore not reached the model either.
    for (OrderJob &job : jobs) {
        if (!differs(job.work, job.list, kOrderRows))
            continue;
        job.merged = mergeOrder(job.work, job.base, m_.text(job.reserveKey), m_.text("RISERS"));
        if (job.merged->leftOut.empty())
            continue;
        // Storing the order as it stands would leave these kinds without
        // addresses of their own: the user makes room first.
        std::string text = m_.text(job.titleKey) + " (" + m_.text("maxlab") + printForm(kOrderRows) + "):";
        text += kLineFeed;
        for (const std::string &kind : job.merged->leftOut)
            text += kLineFeed + std::string(" - ") + kind;
        p.message(text, MsgButtons::Ok, MsgIcon::Warning, kProgramName);
        return false;
    }
    // Reached when no changed order leaves a kind out; orders without a merge result are skipped
    // and do not raise modprf.
    for (OrderJob &job : jobs) {
        if (!job.merged)
            continue;
        m_.modprf = kFlagTrue;
        job.list = job.merged->rows;
    }

    int stops = countFor(ModeStopNames);
    // Compares the slots in use, so differences past the count do not mark the profile as changed.
    if (differs(regwork, m_.regname, stops)) {
        m_.modprf = kFlagTrue;
        rebuildNames(regwork, m_.regname, kMaxStops, stops, 'r');
    }
    int keyboards = countFor(ModeKeyboardNames);
    if (differs(tastwork, m_.tastname, keyboards)) {
        m_.modprf = kFlagTrue;
        rebuildNames(tastwork, m_.tastname, kMaxKeyboards, keyboards, 't');
    }
    int groups = countFor(ModeGroupNames);
    // Refers to the current body's names, so the group names of the other bodies are left alone.
    auto &grpname = m_.grpname[bodyOf(m_)];
    if (differs(grpwork, grpname, groups)) {
        m_.modprf = kFlagTrue;
        rebuildNames(grpwork, grpname, kMaxGroups, groups, 'g');
    }
    return true;
}

} // namespace marlune

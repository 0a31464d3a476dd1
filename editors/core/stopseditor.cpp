#include "editors/core/stopseditor.h"

#include "model/cells.h"

#include <algorithm>

namespace marlune {

namespace {

bool isStopNumber(Cell v) { return v >= 1 && v <= kMaxStops; }

} // namespace

StopKind stopKindFromCell(Cell stored)
{
    switch (stored) {
    case 0: return StopKind::PushButton;
    case 2: return StopKind::AutoManual;
    default: return StopKind::TiltingTablet;
    }
}

Cell stopKindToCell(StopKind kind)
{
    switch (kind) {
    case StopKind::TiltingTablet: return 1;
    case StopKind::PushButton: return 0;
    case StopKind::AutoManual: return 2;
    }
    return 1;
}

StopsEditor::StopsEditor(Model &m) : m_(m)
{
    openSection(m_, NormStops);
    body_ = std::clamp(m_.corgsel, 0, kMaxBodies - 1);
    firstBody_ = body_ == 0;
    multiCable_ = m_.sysmode == 1;
    keyboards_ = std::clamp<int>(m_.tasttab[tast::Count], 0, kMaxKeyboards);

    regcopy_ = m_.regtab;
    usccopy_.fill(kUnset);
    std::copy_n(m_.regusc[body_].begin(), regusc::StopsLast + 1, usccopy_.begin());

    kind_ = stopKindFromCell(regcopy_[reg::ControlKind]);

    // A count of 251..255 read from a file stays reachable, so that opening
    // the window and pressing OK never cuts stops off.
    const int stored = std::clamp<int>(regcopy_[reg::Count], 0, kMaxStops);
    countRule_ = PairRule{0, std::max(kWindowMaxStops, stored)};
    count_ = stored;
    countText_ = plainNumber(count_);

    if (count_ > 0) {
        for (int p = regusc::StopsFirst; p <= regusc::StopsLast; ++p)
            if (isStopNumber(usccopy_[p]))
                outputs_.items.push_back(stopEntry(usccopy_[p]));
        for (int p = 0; p < unisonLimit() && p < reg::UnisonSlots; ++p) {
            const Cell v = regcopy_[reg::UnisonFirst + p];
            if (isStopNumber(v))
                unisons_.items.push_back(stopEntry(v));
        }
    }

    chooseList(RightList::Outputs);
    heading_ = Heading::Body;

    consoleOutputs_ = !multiCable_ && switchFromCell(regcopy_[reg::ConsOutputs]);
    // The names are there from the start; only later changes of the count
    // wait for the debounce.
    fillStopList();
}

// ---- stop count ---------------------------------------------------------------

void StopsEditor::setCount(int value)
{
    if (!firstBody_)
        return;
    const PairState s = barPair(value, countRule_);
    count_ = s.value;
    countText_ = s.text;
}

void StopsEditor::typeCount(const std::string &text)
{
    if (!firstBody_)
        return;
    const PairState s = typedPair(text, count_, countRule_);
    count_ = s.value;
    countText_ = s.text;
}

// ---- list of stop names ---------------------------------------------------------

void StopsEditor::fillStopList()
{
    listed_ = count_;
    // The chosen stop stays chosen while it is still listed, so an armed
    // insertion never inserts a stop the user can no longer see.
    if (chosen_ > listed_)
        chosen_ = 0;
}

void StopsEditor::catchUp()
{
    if (refillDue())
        fillStopList();
}

const std::string &StopsEditor::stopEntry(int stop) const
{
    static const std::string none;
    return stop >= 1 && stop <= kMaxStops ? m_.regname[static_cast<std::size_t>(stop - 1)] : none;
}

// ---- kind and console outputs ------------------------------------------------------

void StopsEditor::setKind(StopKind kind)
{
    if (firstBody_)
        kind_ = kind;
}

void StopsEditor::setConsoleOutputs(bool on)
{
    if (!multiCable_)
        consoleOutputs_ = on;
}

// ---- right-hand lists -----------------------------------------------------------------

void StopsEditor::chooseList(RightList which)
{
    right_ = which;
    if (!unisonChoiceEnabled())
        right_ = RightList::Outputs;
    heading_ = right_ == RightList::Outputs ? Heading::Outputs : Heading::Unisons;
}

int StopsEditor::limit() const
{
    if (right_ == RightList::Outputs)
        return listed_;
    return std::clamp(unisonLimit(), 0, reg::UnisonSlots);
}

std::string StopsEditor::rightHeading() const
{
    switch (heading_) {
    case Heading::Body: return m_.text("REGOULIST");
    case Heading::Outputs: return m_.text("REGOUTPRG");
    case Heading::Unisons: return m_.text("REGUNI") + m_.text("REGUNISEL");
    }
    return {};
}

// ---- list commands --------------------------------------------------------------------

void StopsEditor::clickStop(int stop)
{
    catchUp();
    if (count_ == 0 || stop < 1 || stop > listed_)
        return;
    chosen_ = stop;
    cmd_.clickStop(shownList());
}

void StopsEditor::doubleClickStop(int stop)
{
    catchUp();
    if (count_ == 0 || stop < 1 || stop > listed_)
        return;
    chosen_ = stop;
    cmd_.doubleClickStop(shownList(), stopEntry(stop), limit());
}

void StopsEditor::armInsert()
{
    catchUp();
    cmd_.armInsert();
}

void StopsEditor::clickRow(int row)
{
    catchUp();
    if (count_ == 0)
        return;
    cmd_.clickRow(shownList(), row, chosen_ > 0 ? &stopEntry(chosen_) : nullptr, limit());
}

void StopsEditor::pointAtRow(int row)
{
    catchUp();
    if (count_ == 0)
        return;
    cmd_.pointAtRow(shownList(), row);
}

void StopsEditor::removeChosen()
{
    catchUp();
    cmd_.removeChosen(shownList());
}

void StopsEditor::clearAll(Platform &p)
{
    catchUp();
    cmd_.clearAll(shownList(), m_, p, false);
}

void StopsEditor::allStops()
{
    catchUp();
    if (right_ != RightList::Outputs)
        return;
    outputs_.items.clear();
    outputs_.selected = outputs_.current = -1;
    for (int s = 1; s <= listed_; ++s)
        outputs_.items.push_back(stopEntry(s));
}

// ---- OK -------------------------------------------------------------------------------

bool StopsEditor::ok(Platform &p)
{
    catchUp();
    const int n = count_;

    // Only the entries the count can hold, one more than the stops, are
    // checked: a stop there that is no longer listed on the left refuses,
    // and finding none of the listed stops there asks. Entries further down
    // (left from a larger count) are not refused; their stops are gone.
    bool refused = false, holdsOutputs = false;
    const int checked = std::min(outputs_.size(), n + 1);
    for (int pos = 0; pos < checked; ++pos) {
        const EntryStop e = entryStop(outputs_.items[static_cast<std::size_t>(pos)]);
        if (!e.counts)
            continue;
        if (e.stop < 1 || e.stop > n) {
            refused = true;
            break;
        }
        holdsOutputs = true;
    }
    if (refused) {
        p.message(m_.text("REGOUTOFFR"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
        return false;
    }
    if (!holdsOutputs &&
        p.message(m_.text("REGOUTNOPRG"), MsgButtons::YesNo, MsgIcon::Question, kProgramName) != MsgResult::Yes)
        return false;

    // The listed stops with an output here, in list order, each once: a
    // repeat would take a place of its own and push a later stop to a
    // place beyond the count, where the normaliser drops it.
    std::vector<int> stops;
    for (const std::string &item : outputs_.items) {
        const EntryStop e = entryStop(item);
        if (e.counts && e.stop >= 1 && e.stop <= n && std::find(stops.begin(), stops.end(), e.stop) == stops.end())
            stops.push_back(e.stop);
    }

    usccopy_.fill(kUnset);
    for (std::size_t i = 0; i < stops.size() && i <= regusc::StopsLast; ++i)
        usccopy_[i] = static_cast<Cell>(stops[i]);

    regcopy_[reg::ControlKind] = stopKindToCell(kind_);
    regcopy_[reg::ConsOutputs] = switchToCell(consoleOutputs_);
    regcopy_[reg::Count] = static_cast<Cell>(n);
    std::fill(regcopy_.begin() + reg::UnisonFirst, regcopy_.begin() + reg::UnisonLast + 1, kUnset);
    int slot = 0;
    for (const std::string &item : unisons_.items) {
        const EntryStop e = entryStop(item);
        if (e.counts && slot < reg::UnisonSlots)
            regcopy_[reg::UnisonFirst + slot++] = static_cast<Cell>(e.stop);
    }

    writeBack(m_, regcopy_, m_.regtab, kRegtabSize);
    Regusc &row = m_.regusc[body_];
    const auto last = usccopy_.begin() + regusc::StopsLast + 1;
    if (!std::equal(usccopy_.begin(), last, row.begin()))
        m_.modnum = kFlagTrue;
    std::copy(usccopy_.begin(), last, row.begin());
    closeSection(m_, NormStops);
    return true;
}

} // namespace marlune

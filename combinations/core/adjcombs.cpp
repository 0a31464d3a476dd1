/*
 * Holds the state behind the editing of the combination settings. The constructor normalises the
 * model, copies its function tables and unpacks them into plain fields. Setters clamp a value and
 * then refresh what depends on it: generalEnabling calls particularEnabling, which calls
 * computeLevels, and a setter enters this chain as far up as its change reaches. The piston
 * groups' stop lists share one run of cells, described by a header for each group. Nothing edited
 * reaches the model until ok() has packed and checked it.
 */
#include "combinations/core/adjcombs.h"

#include "model/capacity.h"
#include "model/cells.h"
#include "model/inuse.h"
#include "model/normconfig.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

namespace {

constexpr int kNormSection = 6;
constexpr int kFewestLevels = 5; // passwords give way until this many levels fit
constexpr int kLastStopCell = particularcomb::StopsFirst + kMaxGroupStops - 1;

int clampInt(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

} // namespace

// Any text that ends in a minus, "12-" as well as "-", gives the pair "-" and 0 without passing
// through the number rule.
PairState magnetTimeText(std::string_view typed, int current)
{
    if (!typed.empty() && typed.back() == '-')
        return {"-", 0};
    return typedPair(typed, current, kMagnetRule);
}

// Only the last two characters count, so a digit typed behind a full box pushes the oldest one
// out: "123" is read as "23".
PairState ownLevelsText(std::string_view typed, int current)
{
    if (typed.size() > 2)
        typed = typed.substr(typed.size() - 2);
    return typedPair(typed, current, kOwnLevelsRule);
}

// The leading blank is added only when the text is exactly the plain number, so 3 becomes " 3"
// while zero and any other text stay as typedPair gave them.
PairState passwordsText(std::string_view typed, int current)
{
    PairState s = typedPair(typed, current, kPasswordsRule);
    if (s.value > 0 && s.text == plainNumber(s.value))
        s.text = " " + s.text;
    return s;
}

// The count goes into the low byte and the lowest stop into the high byte. A count of 5 with
// lowest stop 200 gives 5 + 256 * 200 = 51205, kept as the signed 16-bit value -14331.
Cell packGroupHeader(int count, int lowest)
{
    const unsigned word = (static_cast<unsigned>(count) & 0xFFu) + 256u * (static_cast<unsigned>(lowest) & 0xFFu);
    return static_cast<Cell>(static_cast<std::int16_t>(static_cast<std::uint16_t>(word)));
}

// The unsigned cast comes first, so that a negative header splits correctly: -14331 becomes 51205
// again, which gives count 5 and lowest 200.
void unpackGroupHeader(Cell header, int &count, int &lowest)
{
    const auto word = static_cast<std::uint16_t>(header);
    count = word & 0xFF;
    lowest = word >> 8;
}

// The lists lie one behind the other without gaps, so a group's start is the sum of the counts
// before it: with counts 3 and 4, the third group starts 7 cells after StopsFirst. A group with an
// unusable header or a stop number out of range comes back empty, never in part.
std::array<std::vector<int>, kPistonGroups> unpackPistonGroups(const Funztab &t, int stopCount)
{
    using namespace particularcomb;
    const auto &row = t[FxParticularCombinations];
    std::array<std::vector<int>, kPistonGroups> lists;
    int start = StopsFirst;
    for (int g = 0; g < kPistonGroups; ++g) {
        int count = 0, lowest = 0;
        unpackGroupHeader(row[HeaderFirst + g], count, lowest);
        const int from = start;
        start += count; // later groups are read from their own places
        if (lowest == 0 || lowest > stopCount || count == 0)
            continue;
        auto &list = lists[g];
        for (int i = 0; i < count; ++i) {
            const int p = from + i;
            // A damaged count can point beyond the stop area. Such a cell reads as 0, which
            // empties the group in the test below.
            const int v = p <= StopsLast ? row[p] : 0;
            if (v < 1 || v > stopCount) {
                list.clear();
                break;
            }
            list.push_back(v);
        }
    }
    return lists;
}

// Writes only the stop cells and returns counts and lowest stops for the caller to put into the
// headers. The stop cells of t are overwritten even when the result is a refusal, so t should be a
// working copy.
GroupPacking packPistonGroups(Funztab &t, const std::array<std::vector<int>, kPistonGroups> &lists,
                              int groups)
{
    using namespace particularcomb;
    auto &row = t[FxParticularCombinations];
    std::fill(row.begin() + StopsFirst, row.begin() + StopsLast + 1, kUnset);
    GroupPacking r;
    bool tooMany = false, tooHigh = false, empty = false;
    int position = StopsFirst;
    for (int g = 0; g < std::min(groups, kPistonGroups) && !tooMany; ++g) {
        // kUnset has to lie above every stop number for the minimum to work. It also remains as
        // the lowest stop of a group that got none.
        int count = 0, lowest = kUnset;
        for (int n : lists[g]) {
            if (n > kMaxGroupStopNumber) {
                // The header keeps the lowest stop in one byte: such a stop
                // cannot be stored, and dropping it would lose the rest.
                if (!tooHigh)
                    r.badStop = n;
                tooHigh = true;
                continue;
            }
            if (n < 1)
                continue;
            row[position++] = static_cast<Cell>(n);
            ++count;
            lowest = std::min(lowest, n);
            // Exactly kMaxGroupStops stops leave the position one past the last cell and still
            // pass; one more stop is refused.
            if (position > kLastStopCell + 1) {
                tooMany = true;
                break;
            }
        }
        r.count[g] = count;
        r.lowest[g] = lowest;
        if (count == 0)
            empty = true;
    }
    // The order matters: a group whose stops are all too high also has a count of 0, and the user
    // should hear of the high stop, not of an empty group.
    if (tooMany)
        r.refusal = GroupRefusal::TooMany;
    else if (tooHigh)
        r.refusal = GroupRefusal::StopTooHigh;
    else if (empty)
        r.refusal = GroupRefusal::EmptyGroup;
    if (r.refusal != GroupRefusal::None)
        return r;
    // The groups lie side by side in the row, so this finds a stop repeated within one group as
    // well as one shared by two groups. It is no refusal; the caller asks whether to keep it.
    for (int i = StopsFirst; i < position && r.repeatedStop == 0; ++i)
        for (int j = i + 1; j < position; ++j)
            if (row[j] == row[i]) {
                r.repeatedStop = row[i];
                break;
            }
    return r;
}

// The model itself is normalised before the copy is taken, so that much stays even if ok() is
// never called. The corrections below go into the copy alone.
AdjCombEditor::AdjCombEditor(Model &m) : m_(m)
{
    using namespace generalcomb;
    normconfig(m_, kNormSection);
    copyfunztab(m_.funztab, copy_);
    auto &gen = copy_[FxGeneralCombinations];
    auto &par = copy_[FxParticularCombinations];
    if (gen[Levels] > kMaxMemoryLevels)
        gen[Levels] = 1;
    if (gen[Pistons] > kMaxPistons)
        gen[Pistons] = 0;
    if (par[particularcomb::PistonsPerGroup] > kMaxPistonsPerGroup)
        par[particularcomb::PistonsPerGroup] = 0;

    stopCount_ = clampInt(m_.regtab[reg::Count], 0, kMaxStops);
    controlKind_ = m_.regtab[reg::ControlKind];

    // For this control kind the frame for particular combinations stays off: its stored values are
    // not loaded, and ok() writes 0 pistons per group.
    if (controlKind_ == 2) {
        frameEnabled = false;
    } else {
        perGroup = clampInt(par[particularcomb::PistonsPerGroup], 0, kMaxPistonsPerGroup);
        groups = clampInt(par[particularcomb::Groups], 0, kPistonGroups);
        lists = unpackPistonGroups(copy_, stopCount_);
        if (perGroup != 0) {
            const int own = par[particularcomb::OwnLevels];
            if (own >= 1 && own <= kMaxOwnLevels) {
                ownChecked = true;
                ownLevels = own;
            }
        } else {
            par[particularcomb::OwnLevels] = 0;
        }
        selector = par[particularcomb::Selector] == 1;
        lamps = par[particularcomb::Lamps] == 1;
    }

    pistons = clampInt(gen[Pistons], 0, kMaxPistons);
    levels = clampInt(gen[Levels], 0, kMaxMemoryLevels);
    // Only a provisional limit. The call of generalEnabling at the end replaces it with the
    // computed capacity and lowers the levels if they exceed it, so all fields must be loaded by
    // then.
    levelsMax = levels;
    const int magnetCell = gen[MagnetTime];
    magnet = magnetCell >= kMinMagnetTime && magnetCell <= kMaxMagnetTime ? magnetCell : 0;
    advanceByLines = gen[AdvanceByLines] == 1;
    const int pw = gen[Passwords];
    passwords = pw >= 1 && pw <= kMaxPasswords ? pw : 0;
    extended = gen[ExtendedMemory] == 1;
    ownCompanionsVisible = ownChecked;
    generalEnabling();
}

// Returns a reference, so a stop number out of range needs a lasting empty string to refer to.
const std::string &AdjCombEditor::stopEntry(int stop) const
{
    static const std::string none;
    return stop >= 1 && stop <= stopCount_ ? m_.regname[stop - 1] : none;
}

void AdjCombEditor::generalEnabling()
{
    const bool on = pistons > 0;
    levelsEnabled = advanceEnabled = on;
    // Push buttons move no magnets: the time is not offered there, and the
    // normaliser keeps it unset for such consoles.
    magnetEnabled = on && controlKind_ != 0;
    // Pistons need at least one memory level, so switching them on raises a 0 to 1 before the
    // capacity is computed.
    if (on && levels == 0)
        levels = 1;
    perGroupEnabled = on && controlKind_ != 2;
    particularEnabling();
}

// Also runs when another group is selected, so a pending insertion is dropped and cannot land in
// the wrong list.
void AdjCombEditor::particularEnabling()
{
    groupsEnabled = frameEnabled && pistons > 0 && perGroup > 0;
    insertArmed = false;
    if (groupsEnabled && groups > 0) {
        insEnabled = canEnabled = false;
        listsEnabled = true;
        for (int i = 0; i < kPistonGroups; ++i)
            groupOptionEnabled[i] = i < groups;
        // A selection that still exists is kept. If group index 4 is selected and the number of
        // groups falls to 3, the selection returns to index 0.
        if (selected < 0 || selected >= groups)
            selected = 0;
        ownEnabled = true;
        if (ownChecked)
            ownCompanionsVisible = true;
    } else {
        listsEnabled = insEnabled = canEnabled = false;
        groupOptionEnabled.fill(false);
        selected = -1;
        ownEnabled = false;
        // Only the display is hidden. ownChecked and the stop lists keep their contents, so they
        // are back when the groups are switched on again.
        ownCompanionsVisible = false;
    }
    computeLevels();
}

// Finds the capacity by putting the current fields into an empty scratch table and asking
// calcagglevels, so a trial changes neither the model nor the working copy. It may lower both the
// passwords and the levels.
void AdjCombEditor::computeLevels()
{
    Funztab scratch{};
    int pw = 0;
    if (pistons >= 1 && pistons <= kMaxPistons) {
        auto &gen = scratch[FxGeneralCombinations];
        auto &par = scratch[FxParticularCombinations];
        gen[generalcomb::Pistons] = static_cast<Cell>(pistons);
        gen[generalcomb::Passwords] = static_cast<Cell>(passwords);
        gen[generalcomb::ExtendedMemory] = extended ? 1 : 0;
        if (groups > 0 && perGroup > 0) {
            // The calculation gets bare counts as headers, without the lowest stop that
            // packGroupHeader would add.
            for (int g = 0; g < groups; ++g)
                par[particularcomb::HeaderFirst + g] = static_cast<Cell>(lists[g].size());
            par[particularcomb::Groups] = static_cast<Cell>(groups);
            par[particularcomb::PistonsPerGroup] = static_cast<Cell>(perGroup);
            par[particularcomb::OwnLevels] = static_cast<Cell>(ownChecked ? ownLevels : 0);
        }
        const int selectors = m_.funztab[FxMemorySelectors][memsel::Selectors];
        // Takes away one password at a time until five levels fit. It ends at 0 passwords at the
        // latest, even if fewer than five levels fit then.
        for (;;) {
            agglevels = calcagglevels(m_, scratch, selectors);
            if (agglevels < kFewestLevels && gen[generalcomb::Passwords] > 0)
                --gen[generalcomb::Passwords];
            else
                break;
        }
        pw = gen[generalcomb::Passwords];
        passwords = pw;
    } else {
        agglevels = kMaxMemoryLevels;
    }
    // Each password adds a full set of levels to the one that exists without any: 2 passwords with
    // 5 levels give (2 + 1) * 5 = 15, limited to kMaxMemoryLevels.
    const int combinations = std::min(kMaxMemoryLevels, (pw + 1) * agglevels);
    levelsCaption = m_.text("AGGLIV") + " - (" + printForm(combinations) + ")";
    levelsMax = agglevels;
    if (levels > levelsMax)
        levels = levelsMax;
    if (ownChecked)
        ownCaption = m_.text("AGGP16") + " (1.." + printForm(kMaxOwnLevels) + ")";
    else
        ownCaption = m_.text("AGGP999") + " (" + std::to_string(agglevels) + ")";
}

// Only the levels have a limit that moves: it is the capacity from the last computeLevels.
PairRule AdjCombEditor::rule(AdjField f) const
{
    switch (f) {
    case AdjField::Pistons:
        return kPistonsRule;
    case AdjField::Levels:
        return {0, levelsMax};
    case AdjField::Passwords:
        return kPasswordsRule;
    case AdjField::Magnet:
        return kMagnetRule;
    case AdjField::PerGroup:
        return kPerGroupRule;
    case AdjField::Groups:
        return kGroupsRule;
    case AdjField::OwnLevels:
        return kOwnLevelsRule;
    }
    return {};
}

int AdjCombEditor::value(AdjField f) const
{
    switch (f) {
    case AdjField::Pistons:
        return pistons;
    case AdjField::Levels:
        return levels;
    case AdjField::Passwords:
        return passwords;
    case AdjField::Magnet:
        return magnet;
    case AdjField::PerGroup:
        return perGroup;
    case AdjField::Groups:
        return groups;
    case AdjField::OwnLevels:
        return ownLevels;
    }
    return 0;
}

std::string AdjCombEditor::settledText(AdjField f) const
{
    const int v = value(f);
    // The passwords and own-levels boxes show their numbers after a blank.
    if ((f == AdjField::Passwords && v > 0) || f == AdjField::OwnLevels)
        return " " + plainNumber(v);
    return plainNumber(v);
}

// The value is compared at every call, so typed text also gives way when a change in another field
// alters this one, for instance when more passwords lower the levels.
std::string AdjCombEditor::text(AdjField f) const
{
    if (typing_ && typing_->field == f && typing_->value == value(f))
        return typing_->text;
    return settledText(f);
}

// The typed text is dropped first, so a value set by other means is not shown in the form last
// typed.
void AdjCombEditor::setField(AdjField f, int v)
{
    typing_.reset();
    switch (f) {
    case AdjField::Pistons:
        setPistons(v);
        break;
    case AdjField::Levels:
        setLevels(v);
        break;
    case AdjField::Passwords:
        setPasswords(v);
        break;
    case AdjField::Magnet:
        setMagnet(v);
        break;
    case AdjField::PerGroup:
        setPerGroup(v);
        break;
    case AdjField::Groups:
        setGroups(v);
        break;
    case AdjField::OwnLevels:
        setOwnLevels(v);
        break;
    }
}

void AdjCombEditor::typeField(AdjField f, std::string_view t)
{
    const int current = value(f);
    PairState s;
    switch (f) {
    case AdjField::Passwords:
        s = passwordsText(t, current);
        break;
    case AdjField::Magnet:
        s = magnetTimeText(t, current);
        break;
    case AdjField::OwnLevels:
        s = ownLevelsText(t, current);
        break;
    default:
        s = typedPair(t, current, rule(f));
        break;
    }
    // This must come before typing_ is filled, because setField clears it.
    setField(f, s.value);
    // The box keeps what was typed only while the value is the one it gave:
    // when the computation lowered it (passwords that do not fit, levels
    // above the capacity), the box shows the value that holds.
    typing_ = Typing{f, s.text, s.value};
}

void AdjCombEditor::leaveField(AdjField f)
{
    if (typing_ && typing_->field == f)
        typing_.reset();
}

// Everything else depends on the pistons, so this setter enters the refresh chain at the top.
void AdjCombEditor::setPistons(int v)
{
    pistons = std::clamp(v, 0, kMaxPistons);
    generalEnabling();
}

// The capacity does not depend on the chosen number of levels, so nothing has to be computed
// again.
void AdjCombEditor::setLevels(int v) { levels = std::clamp(v, 0, levelsMax); }

void AdjCombEditor::setPasswords(int v)
{
    passwords = std::clamp(v, 0, kMaxPasswords);
    computeLevels();
}

void AdjCombEditor::setMagnet(int v) { magnet = std::clamp(v, kMinMagnetTime, kMaxMagnetTime); }

void AdjCombEditor::setPerGroup(int v)
{
    if (!frameEnabled)
        return;
    perGroup = std::clamp(v, 0, kMaxPistonsPerGroup);
    particularEnabling();
}

void AdjCombEditor::setGroups(int v)
{
    if (!frameEnabled)
        return;
    groups = std::clamp(v, 0, kPistonGroups);
    particularEnabling();
}

void AdjCombEditor::setOwnLevels(int v)
{
    ownLevels = std::clamp(v, 1, kMaxOwnLevels);
    computeLevels();
}

void AdjCombEditor::setExtended(bool on)
{
    extended = on;
    computeLevels();
}

void AdjCombEditor::setOwnChecked(bool on)
{
    ownChecked = on;
    ownCompanionsVisible = on;
    computeLevels();
}

void AdjCombEditor::selectGroup(int g)
{
    if (g < 0 || g >= kPistonGroups || !groupOptionEnabled[g])
        return;
    selected = g;
    particularEnabling();
}

// First step of an insertion: clicking a stop enables the insert button, armInsert arms it, and
// the next clickGroupRow inserts. An empty list has no row to insert before, so the button is not
// offered there.
void AdjCombEditor::clickStop()
{
    if (!groupActive())
        return;
    canEnabled = false;
    if (!lists[selected].empty()) {
        insEnabled = true;
        insertArmed = false;
    }
    computeLevels();
}

// A full list, with as many entries as there are stops, loses its first entry to make room: with 3
// stops, 1 2 3 and a double click on 2 become 2 3 2. Repeats are allowed here; ok() asks about
// them.
void AdjCombEditor::doubleClickStop(int stop)
{
    if (!groupActive() || stop < 1 || stop > stopCount_)
        return;
    auto &list = lists[selected];
    if (static_cast<int>(list.size()) >= stopCount_)
        list.erase(list.begin());
    list.push_back(stop);
    canEnabled = insEnabled = insertArmed = false;
    computeLevels();
}

void AdjCombEditor::armInsert()
{
    if (groupActive() && insEnabled)
        insertArmed = true;
}

void AdjCombEditor::clickGroupRow(int row, int stop)
{
    if (!groupActive())
        return;
    auto &list = lists[selected];
    if (row < 0 || row >= static_cast<int>(list.size()))
        return;
    // An armed click puts the stop before the clicked row, so 4 7 with stop 5 at row 1 becomes 4 5
    // 7, and a list grown too long loses its end. An unarmed click only offers the row for
    // removal.
    if (insertArmed) {
        if (stop >= 1 && stop <= stopCount_) {
            list.insert(list.begin() + row, stop);
            while (static_cast<int>(list.size()) > stopCount_)
                list.pop_back();
        }
        canEnabled = false;
    } else {
        canEnabled = true;
    }
    insEnabled = insertArmed = false;
    computeLevels();
}

// Offers a row for removal without ever inserting. While an insertion is armed it does nothing,
// because clickGroupRow would use up the arming.
void AdjCombEditor::pointAtGroupRow(int row)
{
    if (insertArmed)
        return;
    clickGroupRow(row, 0);
}

// A row outside the list removes nothing, but the buttons are still reset.
void AdjCombEditor::removeRow(int row)
{
    if (!groupActive())
        return;
    auto &list = lists[selected];
    if (row >= 0 && row < static_cast<int>(list.size()))
        list.erase(list.begin() + row);
    canEnabled = insEnabled = insertArmed = false;
    computeLevels();
}

void AdjCombEditor::clearGroup(Platform &p)
{
    if (!groupActive())
        return;
    auto &list = lists[selected];
    // An empty list is not worth a question, so the message appears only when there is something
    // to lose.
    if (!list.empty() &&
        p.message(m_.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) == MsgResult::Ok)
        list.clear();
    insEnabled = insertArmed = false;
    computeLevels();
}

void AdjCombEditor::allStops()
{
    if (!groupActive())
        return;
    auto &list = lists[selected];
    list.clear();
    for (int s = 1; s <= stopCount_; ++s)
        list.push_back(s);
    computeLevels();
}

// Needs a list of exactly two stops in rising order, which become the ends of the range: 3 7 turns
// into 3 4 5 6 7. In any other case the list stays as it is and an error is shown.
void AdjCombEditor::fillRange(Platform &p)
{
    if (!groupActive())
        return;
    auto &list = lists[selected];
    bool done = false;
    if (list.size() == 2 && stopCount_ > 1) {
        const int a = list[0], b = list[1], c = stopCount_;
        if (a < b && b <= c) {
            list.clear();
            for (int s = a; s <= b; ++s)
                list.push_back(s);
            done = true;
        }
    }
    if (!done)
        p.message(m_.text("regfillnok"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
    computeLevels();
}

// Returns false when the packing is refused or the user declines a repeated stop. The model is
// untouched then and the fields keep their values, so editing can go on and ok() can be called
// again.
bool AdjCombEditor::ok(Platform &p)
{
    using namespace particularcomb;
    auto &gen = copy_[FxGeneralCombinations];
    auto &par = copy_[FxParticularCombinations];
    gen[generalcomb::Levels] = static_cast<Cell>(levels);
    gen[generalcomb::Pistons] = static_cast<Cell>(pistons);
    if (controlKind_ != 0)
        gen[generalcomb::MagnetTime] = static_cast<Cell>(magnet);
    par[PistonsPerGroup] = static_cast<Cell>(frameEnabled ? perGroup : 0);

    const bool used = groups > 0 && par[PistonsPerGroup] > 0 && pistons > 0;
    // Packing runs even with 0 groups, because it also clears the stop cells; otherwise stops of
    // groups no longer used would stay behind.
    const GroupPacking r = packPistonGroups(copy_, lists, used ? groups : 0);
    switch (r.refusal) {
    case GroupRefusal::TooMany:
        p.message(m_.text("AGGPAROWF") + printForm(kMaxGroupStops) + m_.text("AGGPARCORR"), MsgButtons::Ok,
                  MsgIcon::Error, kProgramName);
        return false;
    case GroupRefusal::StopTooHigh:
        p.message(m_.text("AGGPARHIGH") + printForm(r.badStop) + ")" + m_.text("AGGPARCORR"), MsgButtons::Ok,
                  MsgIcon::Error, kProgramName);
        return false;
    case GroupRefusal::EmptyGroup:
        p.message(m_.text("AGGPARNOPRG") + m_.text("AGGPARCORR"), MsgButtons::Ok, MsgIcon::Error, kProgramName);
        return false;
    case GroupRefusal::None:
        break;
    }
    if (r.repeatedStop != 0 &&
        p.message(m_.text("AGGPARWORN") + printForm(r.repeatedStop) + ")" + m_.text("AGGPARCONF"),
                  MsgButtons::YesNo, MsgIcon::Warning, kProgramName) != MsgResult::Yes)
        return false;

    // All headers are cleared before the used ones are written, so groups above the current number
    // read back as empty.
    std::fill(par.begin() + HeaderFirst, par.begin() + HeaderLast + 1, Cell{0});
    par[Groups] = 0;
    if (used) {
        par[Groups] = static_cast<Cell>(groups);
        for (int g = 0; g < groups; ++g)
            par[HeaderFirst + g] = packGroupHeader(r.count[g], r.lowest[g]);
    }
    par[OwnLevels] = 0;
    // Selector and lamps are stored only together with own levels. Without them, their cells keep
    // what the working copy held.
    if (par[PistonsPerGroup] > 0 && ownChecked) {
        par[OwnLevels] = static_cast<Cell>(ownLevels >= 1 && ownLevels <= kMaxOwnLevels ? ownLevels : 1);
        par[Selector] = selector ? 1 : 0;
        par[Lamps] = lamps ? 1 : 0;
    }
    gen[generalcomb::Passwords] = static_cast<Cell>(passwords > kMaxPasswords ? 0 : passwords);
    gen[generalcomb::ExtendedMemory] = extended ? 1 : 0;
    gen[generalcomb::AdvanceByLines] = advanceByLines ? 1 : 0;

    // The comparison has to run before the copy, while the model still holds the old tables;
    // afterwards both would be equal. The final normconfig then brings the new values into line
    // with the rest of the model.
    comparefunztab(m_, copy_, m_.funztab);
    copyfunztab(copy_, m_.funztab);
    normconfig(m_, kNormSection);
    return true;
}

} // namespace marlune

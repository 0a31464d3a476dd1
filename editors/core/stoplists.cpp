/*
 * Holds the click rules for the stop lists, working on whichever list the caller passes in. Three
 * flags carry the state between gestures: a stop click offers Insert, armInsert() arms it, and the
 * next clickRow() either inserts or merely chooses the row. A row click within the list ends the
 * offer.
 */
#include "editors/core/stoplists.h"

#include "model/ranges.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

EntryStop entryStop(std::string_view entry)
{
    if (entry.empty() || entry.front() != 'r')
        return {};
    // The leading "r" puts any blank at index 1 or later, so blank - 1 cannot wrap; "r12 Flute"
    // has it at 3 and yields "12".
    const std::size_t blank = entry.find(' ');
    if (blank == std::string_view::npos)
        return {};
    // Saturated into a cell's range: any such number is out of range anyway.
    const long long n = numericValue(entry.substr(1, blank - 1));
    return {true, clampToCell(n)};
}

void ListCommands::clickStop(EntryList &right)
{
    right.selected = -1;
    can_ = false;
    if (!right.items.empty()) {
        ins_ = true;
        armed_ = false;
    }
}

void ListCommands::doubleClickStop(EntryList &right, const std::string &entry, int limit)
{
    // A list without room takes nothing (a bound of 0 would otherwise take
    // one entry past it).
    if (limit >= 1) {
        // Dropping the first entry before appending keeps a full list at its limit.
        if (right.size() >= limit)
            right.items.erase(right.items.begin());
        right.items.push_back(entry);
        right.selected = right.current = -1;
    }
    can_ = ins_ = armed_ = false;
}

void ListCommands::armInsert()
{
    if (ins_)
        armed_ = true;
}

void ListCommands::clickRow(EntryList &right, int row, const std::string *entry, int limit)
{
    if (row < 0 || row >= right.size())
        return;
    if (armed_) {
        if (entry) {
            right.items.insert(right.items.begin() + row, *entry);
            // Inserting at row 0 of a full list of 16 makes 17, so the last entry falls off.
            while (right.size() > std::max(limit, 0))
                right.items.pop_back();
        }
        right.selected = -1;
        // The cut may have removed the inserted row itself, so the position is held to the last
        // remaining entry.
        right.current = std::min(row, right.size() - 1);
        can_ = false;
    } else {
        right.selected = right.current = row;
        can_ = true;
    }
    ins_ = armed_ = false;
}

void ListCommands::pointAtRow(EntryList &right, int row)
{
    if (row < 0 || row >= right.size())
        return;
    if (armed_) {
        right.selected = right.current = row;
        return;
    }
    // Nothing is armed here, so the null entry and zero limit are never used and no entries are
    // cut.
    clickRow(right, row, nullptr, 0);
}

void ListCommands::removeChosen(EntryList &right)
{
    if (right.selected >= 0 && right.selected < right.size())
        right.items.erase(right.items.begin() + right.selected);
    right.selected = right.current = -1;
    can_ = ins_ = armed_ = false;
}

void ListCommands::clearAll(EntryList &right, const Model &m, Platform &p, bool askWhenEmpty)
{
    if ((askWhenEmpty || !right.items.empty()) &&
        p.message(m.text("msgannull"), MsgButtons::OkCancel, MsgIcon::Warning, kProgramName) == MsgResult::Ok) {
        right.items.clear();
        right.selected = right.current = -1;
    }
    // An armed insertion ends even when the user cancels.
    ins_ = armed_ = false;
}

} // namespace marlune

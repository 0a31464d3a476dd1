/*
 * Works on rows of text and keeps no state between calls. Rows read from the model or an editor
 * are tidied in place or copied into new lists: base orders are completed, output orders are split
 * into sections, and a working order is merged with its base order. Reserve rows are the special
 * case throughout, since they may repeat and carry a count that is added up when runs are joined.
 * The slot routines split each row into label and name so that only names move. Sorted insertion
 * relies on a comparison that looks at base letters first, then accents, then bytes.
 */
#include "setup/core/profilelists.h"

#include "model/couplers.h"
#include "model/orderlists.h"
#include "model/textform.h"

#include <algorithm>

namespace marlune {

Rows reserveItems(const Model &m)
{
    Rows r;
    for (const char *key : {"RISER1", "RISER2", "RISER3", "RISER5", "RISER10", "RISER20", "RISER40"})
        r.push_back(m.text(key));
    return r;
}

Rows organKindTexts(const Model &m)
{
    return {kindText(m, OrderSide::Output, outkind::OrganGroups), kindText(m, OrderSide::Output, outkind::OrganStops),
            kindText(m, OrderSide::Output, outkind::OrganExpressions), kindText(m, OrderSide::Output, outkind::OrganProportional)};
}

// Reads the first 184 catalogue texts, so couplercat must hold at least that many. Entries are
// taken in the order of e, but the text comes from the parsed position, which is checked against
// the range before it is used as an index.
Rows offeredCouplers(const Model &m)
{
    constexpr int kCatalogueTexts = 184;
    Couplertab parsed{};
    parsecouplers(m, std::span<const std::string>(m.couplercat.data(), kCatalogueTexts), parsed);
    Rows offered;
    for (int e = 0; e < kCatalogueTexts; ++e) {
        int position = parsed[coupler::Stop][e];
        if (parsed[coupler::Source][e] > 0 && position >= 0 && position < kCatalogueTexts)
            offered.push_back(m.couplercat[position]);
    }
    return offered;
}

void normaliseBaseOrder(std::array<std::string, 25> &copy, const std::array<std::string, 25> &base)
{
    // Collects the distinct filled rows, writes them back without gaps, then adds what the base
    // order has beyond them. A copy of B, blank, B, A with a base of A, B, C becomes B, A, C.
    // Element 24 of both arrays is never touched.
    Rows kept;
    for (int i = 0; i < kBaseOrderRows; ++i) {
        const std::string &row = copy[i];
        if (!row.empty() && std::find(kept.begin(), kept.end(), row) == kept.end())
            kept.push_back(row);
    }
    for (int i = 0; i < kBaseOrderRows; ++i)
        copy[i] = i < static_cast<int>(kept.size()) ? kept[i] : std::string();
    for (int i = 0; i < kBaseOrderRows; ++i) {
        const std::string &kind = base[i];
        if (kind.empty() || std::find(copy.begin(), copy.begin() + kBaseOrderRows, kind) != copy.begin() + kBaseOrderRows)
            continue;
        // With all 24 rows taken there is no free row, and the kind is passed over.
        auto freeRow = std::find(copy.begin(), copy.begin() + kBaseOrderRows, std::string());
        if (freeRow != copy.begin() + kBaseOrderRows)
            *freeRow = kind;
    }
}

// Counts on past kOrderRows, where lstout stops taking rows.
int realRowCount(const Rows &rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const std::string &r) { return isRealOrderRow(r); }));
}

// A reserve row belongs to the section of the real row before it. With X as an organ kind, the
// rows Kind, Reserve 2, X, Reserve 3 give Kind, the separator, Reserve 2, X, Reserve 3. A reserve
// row at the very start goes to the console section.
Rows lstout(const Rows &rows, const Rows &organKinds, std::string_view reserveText)
{
    Rows console, organ;
    bool previousOrgan = false;
    int taken = 0;
    for (const std::string &row : rows) {
        if (!isRealOrderRow(row))
            continue; // a skipped row does not interrupt a run
        if (taken++ == kOrderRows)
            break;
        bool toOrgan = std::find(organKinds.begin(), organKinds.end(), row) != organKinds.end() ||
                       (previousOrgan && beginsWithText(row, reserveText));
        (toOrgan ? organ : console).push_back(row);
        previousOrgan = toOrgan;
    }
    // Steps back over the reserve rows that end the console section. If that section holds nothing
    // but reserve rows, the separator becomes the first row.
    size_t runStart = console.size();
    while (runStart > 0 && beginsWithText(console[runStart - 1], reserveText))
        --runStart;
    Rows out(console.begin(), console.begin() + static_cast<std::ptrdiff_t>(runStart));
    out.push_back(kSectionSeparator);
    out.insert(out.end(), console.begin() + static_cast<std::ptrdiff_t>(runStart), console.end());
    out.insert(out.end(), organ.begin(), organ.end());
    return out;
}

namespace {

// Empty rows dropped, each run of adjacent reserve rows joined into one
// reserve row with the sum of the counts. An empty row ends a run.
Rows joinReserveRuns(const Rows &rows, std::string_view reserveRowText)
{
    Rows out;
    bool inRun = false;
    long long sum = 0;
    // Writes the pending run as one row and resets the sum; without a pending run it does nothing,
    // so it may be called before every ordinary row.
    auto flush = [&] {
        if (!inRun)
            return;
        // A count beyond a 16-bit cell would make the project file unreadable.
        sum = std::clamp(sum, -32768LL, 32767LL);
        out.push_back(std::string(reserveRowText) + printForm(sum));
        inRun = false;
        sum = 0;
    };
    for (const std::string &row : rows) {
        if (beginsWithText(row, reserveRowText)) {
            inRun = true;
            // The running sum is bounded on each step, and the tighter cell limit is applied only
            // in flush. Counts of 30000 and 10000 add up to 40000 here and are written as 32767.
            sum = std::clamp(sum + numericValue(std::string_view(row).substr(reserveRowText.size())), -1000000LL,
                             1000000LL);
            continue;
        }
        flush();
        if (!row.empty())
            out.push_back(row);
    }
    // A run at the end of the list has no later row to trigger its output.
    flush();
    return out;
}

} // namespace

OrderMerge mergeOrder(const std::array<std::string, 49> &work, const std::array<std::string, 25> &base,
                      std::string_view reserveKindText, std::string_view reserveRowText)
{
    // Works on a copy of the first 48 rows, so the caller's order stays as it is.
    Rows rows(work.begin(), work.begin() + kOrderRows);
    Rows missing;
    for (int k = 0; k < kBaseOrderRows; ++k) {
        const std::string &kind = base[k];
        if (kind.empty() || containsText(kind, reserveKindText))
            continue;
        int seen = 0;
        for (std::string &row : rows) {
            // The counter moves only on a match, so the first occurrence stays and later ones are
            // blanked. A blanked row can then be taken by a missing kind.
            if (row == kind && !beginsWithText(row, reserveRowText) && seen++ > 0)
                row.clear();
        }
        if (seen > 0)
            continue;
        auto freeRow = std::find(rows.begin(), rows.end(), std::string());
        if (freeRow != rows.end())
            *freeRow = kind;
        else
            missing.push_back(kind);
    }

    // Joining drops empty rows as well, so the list may now be shorter than 48. If 48 full rows
    // contain one adjacent pair of reserve rows with counts 2 and 3, they become one row with 5,
    // and the 47 rows left have room for one missing kind.
    Rows joined = joinReserveRuns(rows, reserveRowText);
    OrderMerge result;
    if (!missing.empty()) {
        // Joining the reserve runs may have made room at the end.
        size_t room = kOrderRows > joined.size() ? kOrderRows - joined.size() : 0;
        size_t fit = std::min(room, missing.size());
        joined.insert(joined.end(), missing.begin(), missing.begin() + static_cast<std::ptrdiff_t>(fit));
        result.leftOut.assign(missing.begin() + static_cast<std::ptrdiff_t>(fit), missing.end());
        joined = joinReserveRuns(joined, reserveRowText);
    }
    // Rows past the end of the joined list stay empty, and so does the last element of the 49.
    for (size_t i = 0; i < joined.size() && i < kOrderRows; ++i)
        result.rows[i] = joined[i];
    return result;
}

std::string slotLabelOf(std::string_view row) { return std::string(row.substr(0, kSlotLabelWidth)); }

std::string slotNameOf(std::string_view row)
{
    // The length test is needed because substr throws when its start lies beyond the end of the
    // row.
    return row.size() > kSlotLabelWidth ? std::string(row.substr(kSlotLabelWidth)) : std::string();
}

namespace {
// A slot without a label gets an empty one instead of an index past the end.
std::string labelFor(const Rows &labels, size_t slot) { return slot < labels.size() ? labels[slot] : std::string(); }
} // namespace

int fillFirstEmptySlot(Rows &rows, const Rows &labels, std::string_view name)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (slotIsEmpty(rows[i])) {
            rows[i] = labelFor(labels, i) + std::string(name);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void shiftslots(Rows &rows, const Rows &labels, int slot, SlotShift op, std::string_view name)
{
    // This also turns away an empty list, so the erase below has a valid element.
    if (slot < 0 || slot >= static_cast<int>(rows.size()))
        return;
    // Names are copied out first and the labels put back at the end. With names A, B, C and slot
    // 1, inserting X gives A, X, B, while removing gives A, C and an empty name.
    Rows names;
    for (const std::string &r : rows)
        names.push_back(slotNameOf(r));
    auto at = names.begin() + slot;
    if (op == SlotShift::Insert) {
        names.insert(at, std::string(name));
        names.pop_back();
    } else {
        names.erase(at);
        names.emplace_back();
    }
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = labelFor(labels, i) + names[i];
}

// Only leading blanks count; trailing ones are kept. An empty entry is returned empty.
std::string normaliseStopVocabularyEntry(const std::string &entry)
{
    if (entry.empty() || entry[0] != ' ')
        return entry;
    size_t first = entry.find_first_not_of(' ');
    return first == std::string::npos ? std::string("-") : entry.substr(first);
}

namespace {

constexpr char kSpanish = '4';
// Letters weigh more than every other character; each letter leaves a
// place after it for a letter that sorts right behind it (Spanish ñ).
constexpr int kLetterWeight = 0x100;

// The base letters a Windows-1252 character sorts as ("" for a character
// that is not a letter).
std::string_view baseLetters(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return std::string_view("abcdefghijklmnopqrstuvwxyz").substr(c - 'a', 1);
    if (c >= 'A' && c <= 'Z')
        return baseLetters(static_cast<unsigned char>(c - 'A' + 'a'));
    switch (c) {
    case 0x8A: case 0x9A: return "s";                       // Š š
    case 0x8C: case 0x9C: return "oe";                      // Œ œ
    case 0x8E: case 0x9E: return "z";                       // Ž ž
    case 0x9F: case 0xDD: case 0xFD: case 0xFF: return "y"; // Ÿ Ý ý ÿ
    case 0xC6: case 0xE6: return "ae";                      // Æ æ
    case 0xC7: case 0xE7: return "c";                       // Ç ç
    case 0xD0: case 0xF0: return "d";                       // Ð ð
    case 0xD1: case 0xF1: return "n";                       // Ñ ñ
    case 0xD8: case 0xF8: return "o";                       // Ø ø
    case 0xDE: case 0xFE: return "th";                      // Þ þ
    case 0xDF: return "ss";                                 // ß
    default: break;
    }
    // Capitals in this range lie 0x20 below their small letters, so É (0xC9) becomes 0xE9 and
    // sorts as "e". The sign × (0xD7) becomes 0xF7, which none of the ranges below include, so it
    // stays a non-letter.
    const unsigned char lower = (c >= 0xC0 && c <= 0xDE) ? static_cast<unsigned char>(c + 0x20) : c;
    if (lower >= 0xE0 && lower <= 0xE5)
        return "a";
    if (lower >= 0xE8 && lower <= 0xEB)
        return "e";
    if (lower >= 0xEC && lower <= 0xEF)
        return "i";
    if (lower >= 0xF2 && lower <= 0xF6)
        return "o";
    if (lower >= 0xF9 && lower <= 0xFC)
        return "u";
    return {};
}

bool isAccented(unsigned char c) { return c >= 0x80 && !baseLetters(c).empty(); }

// The weights a name sorts by before accents and case are looked at.
std::vector<int> primaryWeights(const std::string &name, char language)
{
    std::vector<int> w;
    for (unsigned char c : name) {
        std::string_view letters = baseLetters(c);
        if (letters.empty()) {
            // A non-letter keeps its byte value, which is below 0x100, and so sorts before every
            // letter.
            w.push_back(c);
            continue;
        }
        // The step of two leaves the odd numbers free: n weighs 282 and o 284, so the Spanish ñ
        // fits between them with 283.
        for (char l : letters)
            w.push_back(kLetterWeight + 2 * (l - 'a'));
        if (language == kSpanish && (c == 0xD1 || c == 0xF1))
            w.back() += 1;
    }
    return w;
}

// Gives one flag per byte, not per base letter, so "œ" has one flag where "oe" has two.
std::vector<bool> accents(const std::string &name)
{
    std::vector<bool> a;
    for (unsigned char c : name)
        a.push_back(isAccented(c));
    return a;
}

} // namespace

bool NameOrder::operator()(const std::string &a, const std::string &b) const
{
    const std::vector<int> wa = primaryWeights(a, language), wb = primaryWeights(b, language);
    // Vectors compare element by element, and a name that is the beginning of another sorts first,
    // as "Cor" before "Cornet".
    if (wa != wb)
        return wa < wb;
    const std::vector<bool> aa = accents(a), ab = accents(b);
    // False sorts before true, so at the first difference the unaccented name comes first.
    if (aa != ab)
        return aa < ab;
    // The byte comparison keeps different names from counting as equal.
    return a < b;
}

int insertSorted(Rows &rows, const std::string &name, NameOrder order)
{
    // The rows must already be sorted by the same order and language. A name that is already
    // present is inserted again, after its equal.
    auto at = std::upper_bound(rows.begin(), rows.end(), name, order);
    return static_cast<int>(rows.insert(at, name) - rows.begin());
}

} // namespace marlune

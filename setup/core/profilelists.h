#pragma once
// The list logic of the two profile editors: the orders of input and output
// kinds with their reserve rows, and the name slots of stops, keyboards and
// output groups. Everything here works on plain rows of text, so the windows
// only mirror what these routines compute.

#include "model/model.h"
#include "model/textform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

using Rows = std::vector<std::string>;

inline constexpr int kOrderRows = kOrderEntries; // rows of a project order of kinds
inline constexpr int kBaseOrderRows = 24;      // rows of a base order of kinds
inline constexpr int kSlotLabelWidth = 5;  // "r12  ": letter, number, blanks
inline constexpr const char *kSectionSeparator = "-";

// The seven reserve items offered beside the kinds: RISER1 .. RISER40.
Rows reserveItems(const Model &m);
// The texts of the organ output kinds OUTOR01, OUTOR02, OUTOR12, OUTOR15.
Rows organKindTexts(const Model &m);

// The catalogue couplers that fit the console's keyboards, in catalogue
// order, as the project profile offers them for naming stops.
Rows offeredCouplers(const Model &m);

// ---- base orders --------------------------------------------------------

// Normalises a working copy of a base order against the model's base order:
// the user's rows first (each kind once, the first occurrence kept), then
// every kind of the model's order that the copy lacks, in the model's order.
void normaliseBaseOrder(std::array<std::string, 25> &copy, const std::array<std::string, 25> &base);

// ---- the output order in two sections -----------------------------------

// Sections rows of an output order: the console rows, the separator "-"
// (before the run of reserve rows that ends the console section), then the
// organ rows. Rows of two characters or fewer (an old separator) are
// skipped, and at most kOrderRows real rows are kept.
Rows lstout(const Rows &rows, const Rows &organKinds, std::string_view reserveText);
// The number of rows that are not a separator (more than two characters).
int realRowCount(const Rows &rows);
// True for a row that an order stores: more than two characters.
inline bool isRealOrderRow(std::string_view row) { return row.size() > 2; }

// ---- rebuilding a project order at OK -----------------------------------

struct OrderMerge {
    std::array<std::string, 49> rows{}; // the new order, rows 0..47
    Rows leftOut;                       // base kinds that find no row
};

// Merges a working order with the base order: every kind of the base order
// (reserve kind excepted) appears once, the first occurrence kept; a kind
// the order lacks takes the first free row; a run of adjacent reserve rows
// becomes one reserve row with the sum of their counts; empty rows go.
// When the 48 rows have no room for some base kind even after the reserve
// runs are joined, those kinds are listed in leftOut (the rows are then
// the best effort and must not be stored).
OrderMerge mergeOrder(const std::array<std::string, 49> &work, const std::array<std::string, 25> &base,
                      std::string_view reserveKindText, std::string_view reserveRowText);

// ---- name slots ---------------------------------------------------------

// A slot row is its five-character label followed by the name; a row of
// fewer than six characters is an empty slot.
inline bool slotIsEmpty(std::string_view row) { return row.size() <= kSlotLabelWidth; }
std::string slotLabelOf(std::string_view row);
std::string slotNameOf(std::string_view row);

// Puts name into the first empty slot; returns the slot (0-based) or -1
// when every slot holds a name.
int fillFirstEmptySlot(Rows &rows, const Rows &labels, std::string_view name);

enum class SlotShift { Insert = 0, Remove = 1 };
// Insert: slot takes name, the names below move one slot down, the last
// name is dropped. Remove: the slot's name goes, the names below move up,
// the last slot is left empty. Every row keeps the label of its slot.
void shiftslots(Rows &rows, const Rows &labels, int slot, SlotShift op, std::string_view name = {});

// A stop-name vocabulary entry as the project profile offers it: leading
// blanks removed (a name beginning with a blank would read as a coupler),
// and "-" for an entry of blanks only.
std::string normaliseStopVocabularyEntry(const std::string &entry);

// ---- sorted vocabularies ------------------------------------------------

// The order of a sorted name list, as a reader of the program's language
// expects it: letters by their base letter whatever their accent or case
// ("Pédale" between "Montre" and "Positif", "Œil" with the "oe"), in
// Spanish the ñ as a letter of its own after n; equal so far, the name
// without accents first, then by bytes.
struct NameOrder {
    char language = '0'; // the language digit of the settings, '0'..'4'
    bool operator()(const std::string &a, const std::string &b) const;
};
// Inserts name at its sorted place; returns its row.
int insertSorted(Rows &rows, const std::string &name, NameOrder order);

// Rows of a list up to (not including) its first empty row, at most limit.
template <std::size_t N>
Rows rowsUpToFirstEmpty(const std::array<std::string, N> &list, int limit)
{
    Rows out;
    for (int i = 0; i < limit && i < static_cast<int>(N); ++i) {
        if (list[i].empty())
            break;
        out.push_back(list[i]);
    }
    return out;
}

} // namespace marlune

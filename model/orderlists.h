#pragma once
// The orders of input and output kinds: the keys the settings file and the
// project file store them as, recognising the kind of an order entry, and
// dividing the output order into its console and organ parts. The address
// assignment walks these orders; the main window's three address lists are
// built on them in setup/core/addresslists.h.

#include "model/model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// The input kinds, INPOR01 to INPOR24, by the number in their key. Kinds
// 20 to 24 have no elements.
namespace inkind {
inline constexpr int KeyboardKeys = 1;        // contact keyboards only
inline constexpr int StopTabs = 2;
inline constexpr int FixedCombinations = 3;
inline constexpr int Ripieni = 4;
inline constexpr int Crescendo = 5;
inline constexpr int AutoPedal = 6;
inline constexpr int Cancellers = 7;
inline constexpr int Pistons = 8;             // adjustable-combination pistons
inline constexpr int CombinationCommands = 9; // adjustable-combination commands and levels
inline constexpr int Reversibles = 10;
inline constexpr int Transposer = 11;
inline constexpr int Expressions = 12;
inline constexpr int Radio = 13;
inline constexpr int Reserve = 14;            // spare addresses
inline constexpr int ProportionalMode = 15;
inline constexpr int PalletOpening = 16;
inline constexpr int MemorySelectors = 17;    // service mode only
inline constexpr int KeyboardExchange = 18;
inline constexpr int Midi = 19;
} // namespace inkind

// The output kinds, OUTOR01 to OUTOR24. Kinds 1, 2, 12 and 15 are the
// organ kinds, numbered per organ body; 23 and 24 have no elements.
namespace outkind {
inline constexpr int OrganGroups = 1;         // ordinary output groups
inline constexpr int OrganStops = 2;          // stop outputs of the organ body
inline constexpr int FixedCombinationLamps = 3;
inline constexpr int RipieniLamps = 4;
inline constexpr int CrescendoLamps = 5;
inline constexpr int AutoPedalLamp = 6;
inline constexpr int CancellerLamps = 7;
inline constexpr int CombinationLamps = 8;
inline constexpr int CombinationStops = 9;    // combination-action stop outputs
inline constexpr int ReversibleLamps = 10;
inline constexpr int TransposerLamps = 11;
inline constexpr int OrganExpressions = 12;   // expression outputs of the organ body
inline constexpr int ExpressionSignalling = 13;
inline constexpr int RadioLamp = 14;
inline constexpr int OrganProportional = 15;  // proportional output groups, a series of their own
inline constexpr int Reserve = 16;            // spare addresses
inline constexpr int ProportionalModeLamp = 17;
inline constexpr int PalletOpening = 18;
inline constexpr int MemorySelectors = 19;    // service mode only
inline constexpr int ConsoleStops = 20;       // console stop outputs
inline constexpr int ExchangeLamps = 21;
inline constexpr int Midi = 22;
} // namespace outkind

constexpr bool isOrganKind(int kind)
{
    return kind == outkind::OrganGroups || kind == outkind::OrganStops || kind == outkind::OrganExpressions ||
           kind == outkind::OrganProportional;
}

// ---- the stored form of the orders: kind keys ----
//
// The files keep an order as keys, one an entry: "INPOR" or "OUTOR" and the
// kind in two digits ("INPOR07"); a reserve entry's key carries its count of
// spare addresses after the kind ("INPOR14 5", "INPOR14-3"). The windows show
// the kinds by the language texts of those same keys.

enum class OrderSide { Input, Output };

inline constexpr int kOrderKinds = 24; // kinds 1..24 on each side

// Which way a conversion makes an order's keys and display texts agree.
enum class KeyConversion { KeysToTexts, TextsToKeys };

// "INPOR" or "OUTOR".
std::string_view kindKeyPrefix(OrderSide side);
// The kind that stands for spare addresses: inkind::Reserve or outkind::Reserve.
int reserveKind(OrderSide side);
// Whether the kind of this key shows "-" instead of its text: the memory
// selectors stay out of sight (and get no addresses) without the service
// mode's access code. The language table and the kind lists both ask here.
bool hidesKindKey(const Model &m, std::string_view key);
// The key of kind 1..24: "INPOR07".
std::string kindKey(OrderSide side, int kind);
// The key of a reserve entry of `count` spare addresses: the reserve kind's
// key and the count in print form ("INPOR14 5", "INPOR14-3").
std::string reserveKey(OrderSide side, long long count);
// The language text of kind 1..24, as loaded.
const std::string &kindText(const Model &m, OrderSide side, int kind);
// Whether the side's prefix stands anywhere in a key (exact case): the
// readers take a key list only when its first entry has it.
bool holdsKindKey(std::string_view key, OrderSide side);

// A stored key as read.
struct KindKey {
    int kind = 0;          // 1..24; 0 when the key names no kind
    bool counted = false;  // a reserve key with something after its kind
    long long count = 0;   // the count of that reserve key, 0 read as 1
};
// Reads a key from the first place its side's prefix stands: the numeric
// value of the two characters after the prefix is the kind; a reserve key
// longer than that has the numeric value of the rest as its count.
KindKey parseKindKey(std::string_view key, OrderSide side);

// First and last address a list entry received; given is false when its
// kind got no addresses (an empty address row).
struct RowRange {
    bool given = false;
    int first = 0;
    int last = 0;
};
using RowRanges = std::array<RowRange, kOrderEntries>;

// The display texts of the 24 input or the 24 output kinds, index 1..24.
// The memory-selector kinds read "-" outside the service mode.
struct KindTexts {
    bool output = false;
    std::array<std::string, 25> text{};
};
KindTexts inputKindTexts(const Model &m);
KindTexts outputKindTexts(const Model &m);

// What one order entry stands for. kind 0: no kind (empty or unknown text).
// A reserve entry (it begins with the reserve kind's text) has the reserve
// kind and its count n read from the characters after that text, clamped to
// 0..32767.
struct OrderEntry {
    int kind = 0;
    int reserve = 0;
};
OrderEntry classifyEntry(const KindTexts &kinds, std::string_view entry);

// True when usclist entry i belongs to the organ part: an organ kind, or a
// reserve directly followed by an organ kind.
bool isOrganEntry(const KindTexts &outputs, const std::array<std::string, 49> &usclist, int i);

// Positions in usclist (0..47) of the console part and of the organ part, in
// list order. Empty entries go to the console part.
struct OutputSplit {
    std::vector<int> console;
    std::vector<int> organ;
};
OutputSplit splitPositions(const Model &m);

// Empties both parts, then fills m.usclistcons and m.usclistcorg from usclist.
void splitOutputOrder(Model &m);

} // namespace marlune

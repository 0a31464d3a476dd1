#pragma once
// The configuration image of the control unit and the two data parts a
// transmission sends:
//
//   part 1: the 3584-byte configuration image, then the combination-line
//           records of the target's organ body, then the checksum of all of
//           that (high byte, low byte);
//   part 2: the encoded table P rows, 18 bytes a row, then their checksum
//           (high byte, low byte).
//
// Each checksum is the byte sum of exactly the bytes that precede it in its
// part, modulo 32768. The parts are complete as returned: the link sends
// every byte of part1 and of part2, in order, and nothing else of them.
//
// Three control-unit types each take their own layout; the unit names its
// type in the handshake reply ("10" or two blanks, "20", "21").
//
// What the caller must have done before buildImage (the transmission
// window does it when it opens; the dispatcher before it opens it):
//   - the addresses are current for every organ body: organ body 1's are
//     always kept current, bodies 2..ncorg by `assignFurtherBodies`
//     (model/addresses.h);
//   - the configuration test `testglobal` has passed (it normalises the
//     model and sets table P's tablep::StopCount and tablep::ExpressionTotal
//     from the transcoding file);
//   - `calcselectors` (model/capacity.h) has derived the memory-selector
//     cells memsel::DerivedFirst..DerivedLast, which the image carries.
// A model that skipped these still builds without fault: every value that
// is not a sendable number goes out as FF FF, and an index a damaged model
// would push outside a table is skipped.
//
// buildImage writes nothing of the model but the combination-line work
// tables (`ctuwork`, `ctucount`, `ctutotal`), which it rebuilds for the
// target's organ body through `mergectulines`.

#include "model/model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

enum class UnitLayout { L10, L20, L21 };

// The layout for a control unit's identification: "10" and two blanks give
// L10, "20" L20, "21" L21; anything else has no layout.
std::optional<UnitLayout> layoutFromId(std::string_view id);

inline constexpr int kImageBytes = 3584;      // the configuration image at the head of part 1
inline constexpr int kChecksumBytes = 2;      // the checksum closing each part
inline constexpr int kRowBytes = 18;          // one encoded table P row of part 2
inline constexpr int kMaxStopsLayout21 = 250; // what a type "21" unit holds

struct ImageParts {
    std::vector<std::uint8_t> part1; // image, line records, checksum high, low
    std::vector<std::uint8_t> part2; // table P rows, checksum high, low
};

enum class ImageError {
    None,
    TooManyStops, // layout "21" and more than 250 stops: the unit cannot hold them
    BadTarget,    // a target outside 0..5
};

struct ImageResult {
    ImageError error = ImageError::None;
    // Language key of the message to show when the build is refused ("" when
    // it is not): the caller shows m.text(errorKey) and sends nothing.
    std::string errorKey;
    ImageParts parts; // empty when refused
    bool ok() const { return error == ImageError::None; }
};

// Builds both parts for `target` (0 the console, 1..5 organ body 1..5) in
// `layout`. The console and organ body 1 read organ body 1's tables; the
// target itself is sent as a word of the image.
ImageResult buildImage(Model &m, UnitLayout layout, int target);

// The 18-byte encoded form of one table P row text (as `tabprows` holds it:
// the six-character label, then the cells with their separators).
std::array<std::uint8_t, kRowBytes> encodeTablePRow(std::string_view row);

} // namespace marlune

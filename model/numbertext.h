#pragma once
// Numbers as the files and lists spell them.

#include <cstddef>
#include <optional>
#include <string_view>

namespace marlune {

// A number spelled at the very start of a text: an optional sign, digits
// with an optional decimal point, and an optional exponent (E or D) that
// counts only when digits follow it. `length` is how many characters it
// covers, 0 when the text does not begin with a number.
struct SpelledNumber {
    std::size_t length = 0;
    long long value = 0;
};
// The value is taken to the nearest integer on the decimal text itself, a
// half going to the even neighbour: "2.5" is 2, but "2.5000000000000001"
// is 3 although no double tells it from 2.5. A value beyond 10^15 is kept
// as 10^15 (with its sign): far beyond any 32-bit value, so that a reader
// checking the range of its buffer refuses it rather than taking it for a
// value it knows.
SpelledNumber spelledNumber(std::string_view text);

// Rounds to the nearest integer, a half going to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2), as the printouts' computed positions, the
// memory capacity and the editors' typed numbers all do.
long long roundHalfEven(double value);

// The value of a token that is a number from its first character to its
// last; nothing when it is not.
std::optional<long long> tokenNumber(std::string_view token);

} // namespace marlune

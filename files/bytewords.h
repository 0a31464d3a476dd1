#pragma once
// Eight bytes of text as one word, for the readers and writers that look at
// a file a word at a time rather than a byte at a time.

#include <bit>
#include <cstdint>
#include <cstring>

namespace marlune {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL; // times c: c in every byte
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL; // bit 7 of every byte
inline constexpr std::uint64_t kLow7Bits = 0x7F7F7F7F7F7F7F7FULL; // bits 0-6 of every byte

// The eight bytes at p, the first in the lowest byte on any machine.
inline std::uint64_t loadWord(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Bit 7 of every byte of `word` that equals c, and no other bit. Exact for
// each byte: adding 0x7F to the low seven bits of a byte carries into no
// other byte.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char c)
{
    const std::uint64_t x = word ^ (kEachByte * c);
    return ~(((x & kLow7Bits) + kLow7Bits) | x) & kHighBits;
}

} // namespace marlune

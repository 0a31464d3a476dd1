#pragma once
// Eight bytes of text as one word, and the line ends of 64 bytes as two
// masks, for the readers and writers that look at a file a word or a
// stretch at a time rather than a byte at a time.

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Where the CR bytes and the LF bytes lie among the 64 bytes at `p`, a bit
// each (byte 0 in bit 0): the line ends of a stretch of text.
struct LineEndBits {
    std::uint64_t cr, lf;
};

#if defined(__SSE2__)
namespace bytewords {

// Sixty-four bytes as one vector, read with one access through a packed
// wrapper (text has no alignment to offer).
using Bytes64 = char __attribute__((vector_size(64)));
using Bytes16 = char __attribute__((vector_size(16)));
struct [[gnu::packed, gnu::may_alias]] Bytes64At {
    Bytes64 bytes;
};

// The lanes of `marks` (each all ones or zero) as 64 bits, byte 0 in bit 0.
[[gnu::always_inline]] inline std::uint64_t laneBits(const Bytes64 &marks)
{
    const Bytes16 a = __builtin_shufflevector(marks, marks, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Bytes16 b = __builtin_shufflevector(marks, marks, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const Bytes16 c = __builtin_shufflevector(marks, marks, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47);
    const Bytes16 d = __builtin_shufflevector(marks, marks, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63);
    auto bits = [](const Bytes16 &q) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(reinterpret_cast<const __m128i &>(q))));
    };
    return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
}

} // namespace bytewords

[[gnu::always_inline]] inline LineEndBits lineEndBits(const char *p)
{
    const bytewords::Bytes64 bytes = reinterpret_cast<const bytewords::Bytes64At *>(p)->bytes;
    return {bytewords::laneBits(bytes == '\r'), bytewords::laneBits(bytes == '\n')};
}
#else
inline LineEndBits lineEndBits(const char *p)
{
    LineEndBits bits{0, 0};
    for (int i = 0; i < 64; ++i) {
        bits.cr |= std::uint64_t{p[i] == '\r'} << i;
        bits.lf |= std::uint64_t{p[i] == '\n'} << i;
    }
    return bits;
}
#endif

} // namespace marlune

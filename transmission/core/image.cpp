#include "transmission/core/image.h"

namespace marlune {

std::optional<UnitLayout> layoutFromId(std::string_view id)
{
    if (id == "10" || id == "  ")
        return UnitLayout::L10;
    if (id == "20")
        return UnitLayout::L20;
    if (id == "21")
        return UnitLayout::L21;
    return std::nullopt;
}

// First cut: the shape of the result only; the layouts follow.
ImageResult buildImage(Model &, UnitLayout, int target)
{
    ImageResult r;
    if (target < 0 || target > kMaxBodies) {
        r.error = ImageError::BadTarget;
        return r;
    }
    r.parts.part1.assign(kImageBytes, 0xFF);
    r.parts.part1.push_back(0x72);
    r.parts.part1.push_back(0x00);
    r.parts.part2 = {0x00, 0x00};
    return r;
}

std::array<std::uint8_t, kRowBytes> encodeTablePRow(std::string_view)
{
    std::array<std::uint8_t, kRowBytes> out{};
    out[9] = 0xFF;
    return out;
}

} // namespace marlune

#pragma once
// Shared by the number file's two fuzz targets (the read alone, and the
// read, write and read-back): how an input picks its version and organ
// body, and what a read can change.

#include "files/convert.h"
#include "model/model.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlune::fuzzing {

// The first byte of an input picks the version of the set and the organ
// body; the rest is the file.
struct NumInput {
    const char *version;
    int body;
    std::string_view file;
};

inline NumInput numInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    return {versions[data[0] & 3], (data[0] >> 2) % 5,
            std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)};
}

// The tables a read of organ body `body` can change (also when it fails
// halfway): the console-wide ones and that body's own.
inline void resetNumTables(Model &m, const Model &from, int body)
{
    m.regtab = from.regtab;
    m.tasttab = from.tasttab;
    m.funztab = from.funztab;
    m.grptab[body] = from.grptab[body];
    m.ctutab[body] = from.ctutab[body];
    m.regusc[body] = from.regusc[body];
}

} // namespace marlune::fuzzing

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
#include <utility>

namespace marlune::fuzzing {

// The first byte of an input picks the version of the set and the organ
// body; the rest is the file. `previousBody` is the body the input before
// picked, whose tables the work model gets back.
struct NumInput {
    const char *version = nullptr;
    int body = 0;
    int previousBody = 0;
    std::string_view file;
};

// Takes the next input; false for an empty one, which picks nothing.
inline bool takeNumInput(const std::uint8_t *data, std::size_t size, NumInput &in)
{
    static const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    static int lastBody = 0;
    if (size == 0)
        return false;
    in.version = versions[data[0] & 3];
    in.body = (data[0] >> 2) % 5;
    in.previousBody = std::exchange(lastBody, in.body);
    in.file = std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1);
    return true;
}

// The tables a read of organ body `body` can change (also when it fails
// halfway): the console-wide ones and that body's own.
[[gnu::noinline]] inline void resetNumTables(Model &m, const Model &from, int body)
{
    m.regtab = from.regtab;
    m.tasttab = from.tasttab;
    m.funztab = from.funztab;
    m.grptab[body] = from.grptab[body];
    m.ctutab[body] = from.ctutab[body];
    m.regusc[body] = from.regusc[body];
}

} // namespace marlune::fuzzing

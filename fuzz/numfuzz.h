#pragma once
// Shared by the number file's two fuzz targets (the read alone, and the
// read, write and read-back): how an input picks its version and organ
// body, and the fresh project each input reads into.

#include "files/convert.h"
#include "model/model.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace marlune::fuzzing {

// The first byte of an input picks the version of the set and the organ
// body; the rest is the file.
struct NumInput {
    const char *version = nullptr;
    int body = 0;
    std::string_view file;
};

// Takes an input; false for an empty one, which picks nothing.
inline bool takeNumInput(const std::uint8_t *data, std::size_t size, NumInput &in)
{
    const char *const versions[] = {kCurrentVersionTag, kVersionTag20, kVersionTag10, "PLXCF_FILEVER_99"};
    if (size == 0)
        return false;
    in.version = versions[data[0] & 3];
    in.body = (data[0] >> 2) % 5;
    in.file = std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1);
    return true;
}

// A project as a fresh start leaves it, under version tag `version`.
inline std::unique_ptr<Model> freshModel(const char *version)
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    m->prfver = version;
    return m;
}

} // namespace marlune::fuzzing

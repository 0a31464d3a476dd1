#pragma once
// Opening project file sets saved by the two earlier versions of the
// program. The readers take the raw content of a file and hand it here;
// it comes back in the current layout and is then parsed as a current
// file. Old versions are never written: the next save writes the current one.

#include "files/numfile.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr const char *kVersionTag10 = "PLXCF_FILEVER_10";
inline constexpr const char *kVersionTag20 = "PLXCF_FILEVER_20";
// The current tag is kCurrentVersionTag (model/project.h).

struct VersionResult {
    std::string version; // the tag after conversion
    int error = 0;       // 0, or 6 when a stored value does not fit 16 bits
};

// Each conversion takes the raw content read under `version` (never changed
// here). The result is the current tag for the three known versions, and
// `version` with the content unchanged for any other.

// The project file's lines (at least the 568 of a file, the missing ones
// empty); only they change.
VersionResult convertProjectLines(const std::string &version, std::vector<std::string_view> &lines);

// The number file's values of organ body `body` (0..4): the earlier layouts
// are stored into the model and the function rows into `scratch`, and
// `values` is rewritten as a current stream. Each converted file sounds one
// beep per step (two for version 10).
VersionResult convertNumberValues(Model &m, Platform &p, const std::string &version, NumValues &values,
                                  Funztab &scratch, int body);

} // namespace marlune

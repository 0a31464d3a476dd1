#pragma once
// A fresh model reset to an empty project, on the heap (it is big).

#include "model/model.h"
#include "model/project.h"

#include <memory>

namespace marlune::testing {

inline std::unique_ptr<Model> emptyProject()
{
    auto m = std::make_unique<Model>();
    initproject(*m, ProjectReset::Everything);
    return m;
}

} // namespace marlune::testing

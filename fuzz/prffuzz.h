#pragma once
// Shared by the project file's two fuzz targets (the read alone, and the
// read, write and read-back): the project each input is read into.

#include "model/model.h"
#include "model/project.h"

#include <memory>

namespace marlune::fuzzing {

// Lines of a written project file: the tag and 567 entries.
inline constexpr std::size_t kPrfLines = 568;

// A new empty project with a few kind texts: two input kinds share one
// text, and both reserve kinds have one.
inline std::unique_ptr<Model> freshProject()
{
    auto m = std::make_unique<Model>();
    m->ling.lingtext["INPOR01"] = "in 01";
    m->ling.lingtext["INPOR02"] = "in 01";
    m->ling.lingtext["INPOR14"] = "Reserve";
    m->ling.lingtext["OUTOR16"] = "Reserve";
    m->ling.lingtext["OUTOR03"] = "out 03";
    initproject(*m, ProjectReset::Everything);
    return m;
}

} // namespace marlune::fuzzing

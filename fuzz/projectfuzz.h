#pragma once
// Shared by the project file fuzz targets: a model as a load leaves it. The
// targets hand their input to the parsers as bytes; no file is written.

#include "model/model.h"
#include "model/project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace marlune::fuzzing {

// The parts of `m` a project read can change, taken from `from`.
inline void restartProject(Model &m, const Model &from)
{
    static_cast<ProjectTables &>(m) = from;
    static_cast<ProjectFiles &>(m) = from;
    static_cast<RunningState &>(m) = from;
}

// A model as a fresh start leaves it, with a few kind texts (two of them
// shared). Copied from one prepared model: resetting a model anew for every
// input would cost more than the read.
inline Model &fuzzModel()
{
    static const std::unique_ptr<Model> pristine = [] {
        auto m = std::make_unique<Model>();
        m->ling.lingtext["INPOR01"] = "in 01";
        m->ling.lingtext["INPOR02"] = "in 01";
        m->ling.lingtext["INPOR14"] = "Reserve";
        m->ling.lingtext["OUTOR16"] = "Reserve";
        m->ling.lingtext["OUTOR03"] = "out 03";
        initproject(*m, 0);
        return m;
    }();
    // The readers change the project, its file names and the running state;
    // the settings and the language table stay as the first copy left them.
    static const std::unique_ptr<Model> work = std::make_unique<Model>(*pristine);
    restartProject(*work, *pristine);
    return *work;
}

// A second model for reading back what the first one wrote.
inline Model &fuzzModelAgain()
{
    static const std::unique_ptr<Model> again = std::make_unique<Model>(fuzzModel());
    restartProject(*again, fuzzModel());
    return *again;
}

} // namespace marlune::fuzzing

#pragma once
// Shared by the number file fuzz targets: a model as a fresh start leaves
// it, and two work models (the read and the read-back) that every input
// finds in that state. The targets hand their input to the parsers as
// bytes; no file is written.
//
// Copying the whole project part of a model for every input (hundreds of
// strings, the combination tables of six bodies) cost more than the reads
// themselves, so each target puts back only what its reader can change.
// With MARLUNE_FUZZ_CHECK_RESET set in the environment every input also runs
// on full copies of the fresh model, and the run stops when the two leave
// different models: a reset that missed something shows up there.

#include "model/model.h"
#include "prffuzz.h"
#include "resetcheck.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace marlune::fuzzing {

// A model as a fresh start leaves it, with a few kind texts. Prepared once;
// never changed.
inline const Model &pristineModel()
{
    static const std::unique_ptr<const Model> pristine = freshProject();
    return *pristine;
}

// The model a target reads into, and the one it reads back into.
inline Model &workModel()
{
    static const std::unique_ptr<Model> work = std::make_unique<Model>(pristineModel());
    return *work;
}

inline Model &againModel()
{
    static const std::unique_ptr<Model> again = std::make_unique<Model>(pristineModel());
    return *again;
}

// Everything of the two models a reader may touch: the project, its file
// names and the running state (settings and language are only read).
inline bool sameProject(const Model &a, const Model &b)
{
    return static_cast<const ProjectTables &>(a) == b && static_cast<const ProjectFiles &>(a) == b &&
           static_cast<const RunningState &>(a) == b;
}

// What one input did: the result of the first read, and whether the
// read-back model took part (it keeps its state from the last input that
// used it otherwise).
struct Outcome {
    int result = 0;
    bool readBack = false;
    bool operator==(const Outcome &) const = default;
};

// Runs one input: `reset(model, pristine)` puts back what the reader can
// change in each work model, then `run(work, again)` does the reads and
// checks. In the checking mode the input runs again on full fresh copies and
// must give the same outcome and leave the same models.
template <class Reset, class Run>
void runInput(Reset reset, Run run)
{
    const Model &pristine = pristineModel();
    Model &m = workModel();
    Model &again = againModel();
    reset(m, pristine);
    reset(again, pristine);
    const Outcome outcome = run(m, again);
    if (!checkingResets())
        return;
    auto freshWork = std::make_unique<Model>(pristine);
    auto freshAgain = std::make_unique<Model>(pristine);
    if (run(*freshWork, *freshAgain) != outcome || !sameProject(m, *freshWork) ||
        (outcome.readBack && !sameProject(again, *freshAgain)))
        __builtin_trap();
}

} // namespace marlune::fuzzing

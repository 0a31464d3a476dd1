#pragma once
// The fuzz targets keep one working model and put back, between inputs,
// only what a run can change. With MARLUNE_FUZZ_CHECK_RESET set in the
// environment they also run every input on a full fresh copy and stop when
// the two disagree: a reset that missed something shows up there.

#include <cstdlib>

namespace marlune::fuzzing {

inline bool checkingResets()
{
    static const bool on = std::getenv("MARLUNE_FUZZ_CHECK_RESET") != nullptr;
    return on;
}

} // namespace marlune::fuzzing

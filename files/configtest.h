#pragma once
// The configuration test as the program runs it: the model's test, with the
// transcoding file read from disk.

#include "model/model.h"
#include "model/testglobal.h"
#include "platform/core/platform.h"

#include <string>

namespace marlune {

std::string testglobal(Model &m, Platform &p);

} // namespace marlune

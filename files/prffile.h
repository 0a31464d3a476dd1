#pragma once
// The project file <base>.PRF: the textual half of a project (stop,
// keyboard and output-group names, the orders of input and output kinds as
// stored keys, the project settings) under a version tag that decides how
// the whole file set is read.

#include "files/textio.h"
#include "model/model.h"
#include "model/orderlists.h"
#include "platform/core/platform.h"

#include <string>
#include <string_view>

namespace marlune {

// Lines the reader takes at most.
inline constexpr int kPrfReadLines = 1025;

// Reads project file `name` from the project folder into the model and sets
// m.prfver from its first line. Returns 0 or the error number: 6 when a
// reserve entry's count does not fit 16 bits, 321 when the first line is a
// version tag this program does not know (nothing but m.prfver changes).
int readprffile(Model &m, Platform &p, const std::string &name);
// The same over the bytes of a project file.
int parseprffile(Model &m, std::string_view bytes);
// The bytes writeprffile writes (the order keys are refreshed on the way).
std::string prffileBytes(Model &m);

// Writes the project file, in place at once or, with `staged`, as one file
// of that save. Returns 0 or the error number; on failure the previous file
// is left as it was.
int writeprffile(Model &m, Platform &p, const std::string &name, StagedWrites *staged = nullptr);

// Keys to texts: the stored keys (ingrkeys/usckeys) into the display texts
// (ingrlist/usclist), after reading. Texts to keys: the display texts into
// the keys, before writing.
// Both leave the key lists in step with the display lists, entry for entry,
// so that kinds sharing one display text keep their own keys. Returns 0, or
// 6 from keys to texts when a reserve count does not fit 16 bits (the lists
// unchanged, the keys made to follow them).
int convprofkeys(Model &m, KeyConversion direction);

} // namespace marlune

#pragma once
// The table P file <base>.ASC: the 255 table P rows, one per line.

#include "files/textio.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <string>
#include <string_view>

namespace marlune {

// Reads the rows from the project folder, one item per row from stop 1 on
// (an item is a line, or the part of a line between commas); rows the file
// does not reach keep their content. Returns 0 or the error number: 9 when
// the file holds more than 256 items (the first 256 are kept).
int readascfile(Model &m, Platform &p, const std::string &name);
// The same over the bytes of a table P file.
int parseascfile(Model &m, std::string_view bytes);

// The bytes writeascfile writes: rows 1 to 255, every blank after the
// label of each row turned into "." (in the model too).
std::string ascfileBytes(Model &m);

// Turns every blank after the label of each row into "." (in the model
// too) and writes rows 1 to 255. Returns 0 or the error number; on failure
// the previous file is left as it was. With `staged`, the file is one file
// of that save.
int writeascfile(Model &m, Platform &p, const std::string &name, StagedWrites *staged = nullptr);

} // namespace marlune

#pragma once
// The global configuration test: decides whether the open project is
// complete and consistent enough to be printed or sent to the control unit,
// and tells the user the first fault it finds. On its way it repairs and
// derives what printing and transmission rely on (normalisation, the last
// combination-action output, the memory levels, compacted and packed
// combination lines, the transcoding file's counts); those repairs stay
// even when a later check fails.

#include "model/model.h"
#include "platform/core/platform.h"

#include <functional>
#include <string>

namespace marlune {

// "" when the project passed or no project is open; otherwise the fault's
// state number in print form (" 6"), or the run-time error number in print
// form when the test itself failed. Shows at most one message box.
//
// The test reads one outside file, the transcoding file of the project's
// settings. The model reads no files, so the caller hands in the reader: it
// returns 0 when the file fits, else the number of the fault's message. The
// program runs the test through files/configtest.h, which reads it from disk.
// The reader's answer for a path that names no file: the message then
// names the path.
inline constexpr int kTranscodingMissing = 4;
using TranscodingReader = std::function<int(Model &m, const std::string &path)>;
std::string testglobal(Model &m, Platform &p, const TranscodingReader &readTranscoding);

} // namespace marlune

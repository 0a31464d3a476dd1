#pragma once
// The transcoding file: the number file of another project, from which a
// project takes that project's stop count and its expression total (the
// on/off inputs and the outputs of the three sliders) into table P's
// tablep::StopCount and tablep::ExpressionTotal, so that its table P can be
// checked against it.

#include "model/model.h"

#include <string>
#include <string_view>

namespace marlune {

// Faults, numbered after the messages that report them.
enum TranscodingResult : int {
    TranscodingOk = 0,
    TranscodingUnreadable = 1, // cannot be opened or read, a bad value
    TranscodingTooSmall = 2,   // fewer stops or expression outputs than this project
    TranscodingIncomplete = 3, // the stops or the expressions section is missing
    TranscodingMissing = 4,    // no file of that name (any more)
};

// Takes the two sections out of the bytes of a number file: its values are
// read one by one, as the number files read them, until both sections are
// read or the text ends. What follows the two sections (a note, an
// end-of-file mark) is never looked at; only a value before that which is
// no number, or too large for its cell, makes the file unreadable.
TranscodingResult parseTranscoding(Model &m, std::string_view bytes);

// Reads the file at `path` and scans it; a path that names no file is told
// apart from a file that cannot be read.
TranscodingResult readTranscoding(Model &m, const std::string &path);

} // namespace marlune

#pragma once
// Where the files of the open project live. Every project file is named by
// the file commands (base name plus extension) and opened in the project
// folder; on a case-sensitive file system a project copied from elsewhere
// may carry its names in any letter case, so the folder is searched
// case-blind both for reading and for replacing an existing file.

#include "files/textio.h"
#include "model/model.h"

#include <string>
#include <string_view>

namespace marlune {

// The path of project file `name` in `m.prjdir`: an existing file whose name
// matches without regard to case (an exact match wins), else the name as
// given. Writing to this path replaces the file a later read would open, so
// a folder never ends up with two copies that differ only in case.
std::string projectFilePath(const Model &m, const std::string &name);

// Reads the whole project file `name`. Returns 0 or the error number.
int readProjectFile(const Model &m, const std::string &name, std::string &bytes);

// Replaces project file `name` with `bytes` in one step: on any failure the
// previous file stays as it was. With `staged`, the file only joins that
// save of several files and is put in place by its commit. Returns 0 or the
// error number.
int writeProjectFile(const Model &m, const std::string &name, std::string_view bytes, StagedWrites *staged);

// Appends a number in print form followed by one blank and CR LF.
void appendNumberLine(std::string &out, long long value);

} // namespace marlune

#pragma once
// One scratch folder per fuzzing process, in memory when the system has a
// RAM-backed folder, so that writing the input to a file each run stays cheap.

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace marlune::fuzzing {

inline const std::string &scratchFolder()
{
    static const std::string dir = [] {
        struct stat st {};
        std::string base = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/marlune-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        return tmpl;
    }();
    return dir;
}

} // namespace marlune::fuzzing

/*
 * Finds the path of a project file in the project folder, reads or writes the whole file there,
 * and builds the text lines that hold one number.
 */
#include "files/projectio.h"

#include "files/textio.h"
#include "model/errors.h"

#include <charconv>

namespace marlune {

std::string projectFilePath(const Model &m, const std::string &name)
{
    std::string found = findCaseInsensitive(m.prjdir, name);
    return found.empty() ? joinPath(m.prjdir, name) : found;
}

int readProjectFile(const Model &m, const std::string &name, std::string &bytes)
{
    if (name.empty())
        return ErrFileNotFound;
    return readFileBytes(projectFilePath(m, name), bytes);
}

int writeProjectFile(const Model &m, const std::string &name, std::string_view bytes, StagedWrites *staged)
{
    if (name.empty())
        return ErrFileNotFound;
    const std::string path = projectFilePath(m, name);
    return staged ? staged->write(path, bytes) : writeFileAtomic(path, bytes);
}

void appendNumberLine(std::string &out, long long value)
{
    char buf[32];
    char *p = buf;
    unsigned long long mag;
    if (value < 0) {
        *p++ = '-';
        // Negating in unsigned arithmetic stays defined for the lowest long long, whose magnitude
        // a long long cannot hold.
        mag = 0ULL - static_cast<unsigned long long>(value);
    } else {
        *p++ = ' ';
        mag = static_cast<unsigned long long>(value);
    }
    // The 3 bytes held back are for the blank, CR and LF written next.
    p = std::to_chars(p, buf + sizeof buf - 3, mag).ptr;
    *p++ = ' ';
    *p++ = '\r';
    *p++ = '\n';
    out.append(buf, static_cast<std::size_t>(p - buf));
}

} // namespace marlune

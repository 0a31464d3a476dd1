#include "files/textio.h"

#include "model/errors.h"
#include "model/textform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marlune {

namespace {

// Makes the folder's entries (a rename) durable. Some file systems cannot
// sync a folder; the rename itself has happened all the same.
void syncFolder(const std::string &dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new empty file of a short name of fixed length in `dir`, open for
// writing; its name in `name`. A name this short fits beside any name the
// file system accepts. Returns the descriptor, or -1 with errno set.
int makeTemporary(const std::string &dir, std::string &name)
{
    std::string tmpl = joinPath(dir, ".mlnXXXXXX");
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = ::mkstemp(buf.data());
    if (fd >= 0)
        name = buf.data();
    return fd;
}

} // namespace

namespace {

// The folder part of a path: "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name the system did not find: the file is missing (53), or already the
// folder it should be in (76), which tells the user where to look.
int notFoundError(const std::string &path)
{
    return dirExists(folderOf(path)) ? ErrFileNotFound : ErrPathNotFound;
}

// Opens `path` for reading only when it is a plain file. The open itself
// must not wait: a named pipe without a writer, or a serial line waiting
// for its carrier, would hold the program for good. Whatever the name
// leads to is judged on the opened handle, so that a symbolic link to a
// device (or a name swapped in between) is refused as that device.
// Returns 0 with `fd` open, or the error number with nothing open.
int openPlainFile(const std::string &path, int &fd)
{
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? notFoundError(path) : errorFromErrno(errno);
    struct stat st {};
    int err = ErrNone;
    if (::fstat(fd, &st) != 0)
        err = errorFromErrno(errno);
    else if (S_ISDIR(st.st_mode))
        err = ErrPermission;
    else if (!S_ISREG(st.st_mode))
        err = ErrDeviceIO; // a pipe, a device, a socket: no file to read
    if (err) {
        ::close(fd);
        fd = -1;
    }
    return err;
}

} // namespace

int readFileBytes(const std::string &path, std::string &out, std::size_t maxBytes)
{
    out.clear();
    int fd = -1;
    if (int err = openPlainFile(path, fd))
        return err;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int e = errno;
            ::close(fd);
            out.clear();
            return errorFromErrno(e);
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return ErrDeviceIO;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ErrNone;
}

std::string keptText(std::string_view entry, std::size_t limit) { return std::string(entry.substr(0, limit)); }

bool opensForReading(const std::string &path)
{
    int fd = -1;
    if (openPlainFile(path, fd))
        return false;
    ::close(fd);
    return true;
}

std::vector<std::string_view> splitLineViews(std::string_view text, std::size_t maxLines)
{
    // A line ends at CR LF, at a lone CR or at a lone LF.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size() && lines.size() < maxLines; ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without an end counts.
    if (start < text.size() && lines.size() < maxLines)
        lines.push_back(text.substr(start));
    return lines;
}

std::string joinCrlf(const std::vector<std::string> &lines)
{
    std::string out;
    std::size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (const auto &l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string joinPath(const std::string &dir, const std::string &name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

namespace {

// Writes the bytes to a new temporary file in the target's folder and
// flushes it to disk; `out` names both. The target itself is not touched.
// Returns 0 or the error number, with no temporary left on failure.
int writeTemporary(const std::string &path, std::string_view bytes, StagedFile &out)
{
    std::string dir = ".";
    std::string base = path;
    if (auto slash = path.rfind('/'); slash != std::string::npos) {
        dir = slash == 0 ? "/" : path.substr(0, slash);
        base = path.substr(slash + 1);
    }
    if (base.empty())
        return ErrPathNotFound;
    struct stat dst {};
    if (::stat(dir.c_str(), &dst) != 0)
        return errno == ENOENT ? ErrPathNotFound : errorFromErrno(errno);
    if (!S_ISDIR(dst.st_mode))
        return ErrPathNotFound;

    // A file in place that is read-only stays protected, as it would be if
    // we wrote into it directly.
    struct stat old {};
    bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode))
        return ErrPermission;
    if (hadOld && ::access(path.c_str(), W_OK) != 0)
        return errorFromErrno(errno);

    std::string name;
    int fd = makeTemporary(dir, name);
    if (fd < 0)
        return errorFromErrno(errno);
    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(name.c_str());
        return errorFromErrno(e);
    };
    mode_t mode;
    if (hadOld) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(name.c_str());
        return errorFromErrno(e);
    }
    out = {name, path, dir, {}};
    return ErrNone;
}

// Each folder of the files once, in their order.
std::vector<std::string> foldersOf(const std::vector<StagedFile> &files)
{
    std::vector<std::string> folders;
    for (const StagedFile &f : files)
        if (std::find(folders.begin(), folders.end(), f.folder) == folders.end())
            folders.push_back(f.folder);
    return folders;
}

} // namespace

int writeFileAtomic(const std::string &path, std::string_view bytes)
{
    StagedFile f;
    if (int err = writeTemporary(path, bytes, f))
        return err;
    if (::rename(f.temporary.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(f.temporary.c_str());
        return errorFromErrno(e);
    }
    syncFolder(f.folder);
    return ErrNone;
}

StagedWrites::~StagedWrites()
{
    for (const StagedFile &f : staged_)
        ::unlink(f.temporary.c_str());
}

int StagedWrites::write(const std::string &path, std::string_view bytes)
{
    StagedFile f;
    if (int err = writeTemporary(path, bytes, f))
        return err;
    staged_.push_back(std::move(f));
    return ErrNone;
}

int StagedWrites::commit()
{
    failedPath_.clear();
    int err = ErrNone;
    // Each file in turn: the old one (when there is one) moves aside under
    // a temporary name, then the new one takes its name. The old ones stay
    // aside until every new one is in place.
    std::size_t placed = 0;
    for (; placed < staged_.size(); ++placed) {
        StagedFile &f = staged_[placed];
        struct stat st {};
        if (::lstat(f.path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            int fd = makeTemporary(f.folder, f.aside);
            if (fd < 0 || ::close(fd) != 0 || ::rename(f.path.c_str(), f.aside.c_str()) != 0) {
                err = errorFromErrno(errno);
                if (!f.aside.empty())
                    ::unlink(f.aside.c_str());
                f.aside.clear();
                break;
            }
        }
        if (::rename(f.temporary.c_str(), f.path.c_str()) != 0) {
            err = errorFromErrno(errno);
            // This file's old one goes straight back.
            if (!f.aside.empty() && ::rename(f.aside.c_str(), f.path.c_str()) == 0)
                f.aside.clear();
            break;
        }
        f.temporary.clear();
    }

    if (err) {
        failedPath_ = staged_[placed].path;
        // Every file already replaced gets its old content back; one that
        // the save created goes again. The temporaries of the new files not
        // put in place go below.
        for (std::size_t i = placed; i-- > 0;) {
            StagedFile &f = staged_[i];
            if (f.aside.empty())
                ::unlink(f.path.c_str());
            else if (::rename(f.aside.c_str(), f.path.c_str()) == 0)
                f.aside.clear();
        }
    }
    // The renames reach the disk before the old files kept aside go.
    for (const std::string &folder : foldersOf(staged_))
        syncFolder(folder);
    for (const StagedFile &f : staged_) {
        if (!f.temporary.empty())
            ::unlink(f.temporary.c_str());
        if (!err && !f.aside.empty())
            ::unlink(f.aside.c_str());
    }
    staged_.clear();
    return err;
}

std::string findCaseInsensitive(const std::string &dir, const std::string &name)
{
    std::string exact = joinPath(dir, name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0)
        return exact;
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return {};
    std::string want = toLowerAscii(name);
    std::string found;
    while (dirent *e = ::readdir(d)) {
        if (toLowerAscii(e->d_name) == want) {
            found = joinPath(dir, e->d_name);
            break;
        }
    }
    ::closedir(d);
    return found;
}

bool fileExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool dirExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace marlune

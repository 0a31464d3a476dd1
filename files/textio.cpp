#include "files/textio.h"

#include "files/bytewords.h"

#include "model/errors.h"
#include "model/textform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marlune {

namespace {

// The writes being staged, while a StagedWrites lives.
std::vector<StagedFile> *gStaged = nullptr;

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

} // namespace

int readFileBytes(const std::string &path, std::string &out, std::size_t maxBytes)
{
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return errorFromErrno(e);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ErrPermission;
    }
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

std::vector<std::string_view> splitLineViews(std::string_view text, std::size_t maxLines)
{
    std::vector<std::string_view> lines;
    splitLineViews(text, lines, maxLines);
    return lines;
}

void splitLineViews(std::string_view text, std::vector<std::string_view> &lines, std::size_t maxLines)
{
    lines.clear();
    if (text.empty())
        return;
    // Every byte of every file read passes here: the line ends are looked
    // for with memchr rather than byte by byte. Each line takes one search
    // for the next LF; a CR can then only end the line before that LF, so
    // it is looked for in that stretch alone, and an empty line of a CR LF
    // file needs no second search at all.
    const char *const end = text.data() + text.size();
    const char *start = text.data();
    const char *lf = nullptr; // the next LF at or after start, or end; none looked for yet
    while (start < end) {
        if (lf == nullptr || lf < start) {
            const void *hit = std::memchr(start, '\n', static_cast<std::size_t>(end - start));
            lf = hit ? static_cast<const char *>(hit) : end;
        }
        // A CR right before the LF ends the line with it.
        const char *body = lf != end && lf > start && lf[-1] == '\r' ? lf - 1 : lf;
        const void *cr = body > start ? std::memchr(start, '\r', static_cast<std::size_t>(body - start)) : nullptr;
        const char *eol = cr ? static_cast<const char *>(cr) : body;
        if (eol == end)
            break;
        if (lines.size() >= maxLines)
            return;
        lines.emplace_back(start, static_cast<std::size_t>(eol - start));
        // A lone CR ends its line by itself; otherwise the LF ends it.
        start = cr ? eol + 1 : lf + 1;
    }
    if (start < end && lines.size() < maxLines)
        lines.emplace_back(start, static_cast<std::size_t>(end - start));
}

namespace {

// The last bytes of a text, fewer than eight, as one word; the missing
// bytes are zeros, which end no line.
std::uint64_t loadTail(const char *p, std::size_t available)
{
    char bytes[8] = {};
    std::memcpy(bytes, p, available);
    return loadWord(bytes);
}

// Bit 7 of each CR byte and of each LF byte of a word.
struct LineEndBytes {
    std::uint64_t cr, lf;
    explicit LineEndBytes(std::uint64_t word)
        : cr(bytesEqual(word, '\r')), lf(bytesEqual(word, '\n'))
    {
    }
};

} // namespace

namespace {

// The first CR or LF from `from` on, or `end`. For long stretches without
// one: the library's search is faster than words of eight bytes.
const char *nextLineEndByte(const char *from, const char *end)
{
    const void *lf = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
    const char *stop = lf ? static_cast<const char *>(lf) : end;
    const void *cr = std::memchr(from, '\r', static_cast<std::size_t>(stop - from));
    return cr ? static_cast<const char *>(cr) : stop;
}

} // namespace

std::size_t countLines(std::string_view text, std::size_t maxLines)
{
    // A line ends at every CR and at every LF that does not follow a CR.
    // The text looked at ends with the line that reaches the limit.
    std::size_t count = 0;
    std::uint64_t crBefore = 0; // bit 7: the byte before the word was a CR
    auto countWord = [&](const LineEndBytes &found) {
        count += static_cast<std::size_t>(std::popcount(found.cr | (found.lf & ~((found.cr << 8) | crBefore))));
        crBefore = found.cr >> 56;
    };
    const char *p = text.data();
    const char *const end = p + text.size();
    // Sixty-four bytes a step, with one test of the limit.
    while (end - p >= 64 && count < maxLines) {
        const LineEndBits found = lineEndBits(p);
        count += static_cast<std::size_t>(std::popcount(found.cr | (found.lf & ~((found.cr << 1) | (crBefore >> 7)))));
        crBefore = (found.cr >> 63) << 7;
        p += 64;
    }
    // Then eight bytes a step, and the last few.
    for (; end - p >= 8 && count < maxLines; p += 8)
        countWord(LineEndBytes(loadWord(p)));
    if (p != end && count < maxLines)
        countWord(LineEndBytes(loadTail(p, static_cast<std::size_t>(end - p))));
    if (count >= maxLines)
        return maxLines;
    // A last line without an end counts.
    const char last = text.empty() ? '\n' : text.back();
    return count + (last != '\r' && last != '\n');
}

std::string_view LineReader::next()
{
    const char *const start = at_;
    // An empty line ended by CR LF, the most common line of all.
    if (end_ - at_ >= 2 && at_[0] == '\r' && at_[1] == '\n') {
        at_ += 2;
        return {};
    }
    // A short line ends within its first eight bytes; a longer one is left
    // to the library's search.
    const std::size_t left = static_cast<std::size_t>(end_ - at_);
    const LineEndBytes found(left >= 8 ? loadWord(at_) : loadTail(at_, left));
    const std::uint64_t ends = found.cr | found.lf;
    const char *const eol = ends ? at_ + std::countr_zero(ends) / 8 : left > 8 ? nextLineEndByte(at_ + 8, end_) : end_;
    at_ = eol;
    if (eol != end_) {
        at_ = eol + 1;
        if (*eol == '\r' && at_ != end_ && *at_ == '\n')
            ++at_;
    }
    return {start, static_cast<std::size_t>(eol - start)};
}

std::size_t LineReader::skipEmptyLines(std::size_t most)
{
    // CR LF CR LF CR LF CR LF read as one word (first byte lowest).
    constexpr std::uint64_t kFour = 0x0A0D0A0D0A0D0A0DULL;
    const char *p = at_;
    const char *const stop = p + 2 * std::min(static_cast<std::size_t>(end_ - at_) / 2, most);
    auto take = [&](const char *to) {
        const std::size_t run = static_cast<std::size_t>(to - at_) / 2;
        at_ = to;
        return run;
    };
#if defined(__SSE2__)
    // Thirty-two lines a step as vectors; where a byte differs, each pair
    // of bytes before it is one more line.
    using bytewords::Bytes64;
    using bytewords::Bytes64At;
    using bytewords::laneBits;
    static constexpr Bytes64 kPairs = {'\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r',
                                       '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n',
                                       '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r',
                                       '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n',
                                       '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n', '\r', '\n'};
    while (stop - p >= 64) {
        const std::uint64_t differ = ~laneBits(reinterpret_cast<const Bytes64At *>(p)->bytes == kPairs);
        if (differ != 0)
            return take(p + 2 * (std::countr_zero(differ) / 2));
        p += 64;
    }
#endif
    // Then four lines a step, up to the first word that differs, in which
    // each pair of bytes before the first difference is one more.
    while (stop - p >= 8) {
        const std::uint64_t differ = loadWord(p) ^ kFour;
        if (differ != 0)
            return take(p + 2 * (std::countr_zero(differ) / 16));
        p += 8;
    }
    while (stop - p >= 2 && p[0] == '\r' && p[1] == '\n')
        p += 2;
    return take(p);
}

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines)
{
    const std::vector<std::string_view> views = splitLineViews(text, maxLines);
    return std::vector<std::string>(views.begin(), views.end());
}

int readTextLines(const std::string &path, std::vector<std::string> &lines)
{
    std::string bytes;
    int err = readFileBytes(path, bytes);
    lines.clear();
    if (err)
        return err;
    lines = splitLines(bytes);
    return ErrNone;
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

int writeFileAtomic(const std::string &path, std::string_view bytes)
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
        return errorFromErrno(errno) == ErrFileNotFound ? ErrPathNotFound : errorFromErrno(errno);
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

    // A short temporary name of fixed length: any name the file system
    // accepts for the file itself can be written.
    std::string tmpl = joinPath(dir, ".mlnXXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errorFromErrno(errno);
    auto fail = [&](int e) {
        ::close(fd);
        ::unlink(name.data());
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
        ::unlink(name.data());
        return errorFromErrno(e);
    }
    if (gStaged) {
        gStaged->push_back({std::string(name.data()), path, dir});
        return ErrNone;
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(name.data());
        return errorFromErrno(e);
    }
    syncFolder(dir);
    return ErrNone;
}

StagedWrites::StagedWrites() : previous_(gStaged) { gStaged = &staged_; }

StagedWrites::~StagedWrites()
{
    if (gStaged == &staged_)
        gStaged = previous_;
    for (const StagedFile &f : staged_)
        ::unlink(f.temporary.c_str());
}

int StagedWrites::commit()
{
    if (gStaged == &staged_)
        gStaged = previous_;
    int err = ErrNone;
    std::size_t done = 0;
    for (; done < staged_.size(); ++done) {
        if (::rename(staged_[done].temporary.c_str(), staged_[done].path.c_str()) != 0) {
            err = errorFromErrno(errno);
            break;
        }
    }
    // The renames reach the disk together, after every file's content.
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < done; ++i)
        if (std::find(folders.begin(), folders.end(), staged_[i].folder) == folders.end())
            folders.push_back(staged_[i].folder);
    for (const std::string &folder : folders)
        syncFolder(folder);
    // What was not put in place goes; the destructor removes it.
    staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(done));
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

#pragma once
// Plain single-byte text files with CRLF line ends: reading them as lines,
// writing them so that a failure never destroys the previous copy, and
// finding a file in a folder whatever the letter case of its name.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// Files larger than this are refused (error 57) instead of being read into
// memory: no file of the program comes anywhere near it.
inline constexpr std::size_t kMaxTextFileBytes = 32u << 20;

// What the readers keep of one entry of a file. A damaged or hostile file
// may hold an entry of any length; kept whole, it would make start-up or
// the window showing it slow. Whatever else the file holds is read as
// usual.
// A path: no longer one names a file the system can open (its limit counts
// the closing NUL byte).
inline constexpr std::size_t kMaxPathBytes = PATH_MAX - 1;
// A name or a text (a stop name, a vocabulary entry, a table P row, a
// language text): far above any real one; no stop name comes near it.
inline constexpr std::size_t kMaxTextBytes = 1000;

// The first `limit` bytes of an entry read from a file.
std::string keptText(std::string_view entry, std::size_t limit = kMaxTextBytes);

// Reads the whole file. Returns 0 or the error number: 53 when the file is
// missing, 76 when its folder is; only plain files are read, at once and
// without waiting: a folder is refused with 70, anything else that is no
// file (a named pipe, a device such as /dev/zero, also behind a symbolic
// link) with 57, and nothing of it is read.
int readFileBytes(const std::string &path, std::string &out, std::size_t maxBytes = kMaxTextFileBytes);

// True when `path` opens for reading as readFileBytes would read it.
bool opensForReading(const std::string &path);

// Splits text into lines at CR LF, lone CR or lone LF: every text reader
// of the program takes its lines from here. A last line without an end
// counts; an end at the very end of the text adds no empty line. At most
// maxLines lines are taken; the rest of the text is not looked at.
std::vector<std::string_view> splitLineViews(std::string_view text,
                                             std::size_t maxLines = static_cast<std::size_t>(-1));
// Joins lines, each followed by CR LF.
std::string joinCrlf(const std::vector<std::string> &lines);

// Writes the bytes to a temporary file in the same folder, flushes it to
// disk and only then puts it in place of the old file. On any failure the
// old file is left exactly as it was. Returns 0 or the error number.
int writeFileAtomic(const std::string &path, std::string_view bytes);

// One file of a StagedWrites: its new content's temporary, its name, its
// folder, and where its old content waits during the commit.
struct StagedFile {
    std::string temporary, path, folder, aside;
};

// Several files saved as one (a project's files), all or none. write()
// puts each file's new content in a temporary file beside it, flushed to
// disk, and touches nothing in place. commit() then puts them in place one
// by one: each old file moves aside under a temporary name and the new one
// takes its name; only when every new file is in place are the folders
// synced and the old ones removed. When a file cannot be put in place,
// commit() puts back every old file it had moved aside, removes the files
// this save had created, and returns the error number; failedPath() names
// the file that failed. Without commit() (a later file failed to write)
// the temporaries go with the object and nothing in place changes.
//
// A crash or power cut during commit() can leave a mixed set: the files
// before the one being replaced are new, those after it old, and the one
// in between may be missing; what is missing is then in the folder's
// hidden temporaries (".mln" and six characters): the old content of each
// file replaced so far and the new content of each file still to come.
// Should putting an old file back fail as well, its content stays in such
// a temporary too.
class StagedWrites {
public:
    StagedWrites() = default;
    ~StagedWrites();
    StagedWrites(const StagedWrites &) = delete;
    StagedWrites &operator=(const StagedWrites &) = delete;
    // 0 or the error number; on failure nothing is staged for `path`.
    int write(const std::string &path, std::string_view bytes);
    int commit();
    const std::string &failedPath() const { return failedPath_; }

private:
    std::vector<StagedFile> staged_;
    std::string failedPath_;
};

// The entry of folder `dir` whose name equals `name` ignoring ASCII letter
// case, as a full path; an exact match wins. "" when there is none.
std::string findCaseInsensitive(const std::string &dir, const std::string &name);

// dir joined with name, with exactly one '/' between them.
std::string joinPath(const std::string &dir, const std::string &name);

bool fileExists(const std::string &path);
bool dirExists(const std::string &path);

} // namespace marlune

#include "files/numfile.h"

#include "files/convert.h"
#include "files/projectio.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/numbertext.h"
#include "model/project.h"
#include "model/tables.h"
#include "model/textform.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace marlune {

namespace {

constexpr long long kKeptBelow = 1001; // trailing cells from here on are not written

// An end-of-file mark ends a text file where it stands, as on the systems
// the files were first written on: what follows it is not read.
constexpr char kEndOfFileMark = '\x1a';

// The range of the values' buffer.
constexpr long long kMinValue = -2147483648LL;
constexpr long long kMaxValue = 2147483647LL;

// How many cells of a section are written: up to the last one below 1001.
std::size_t keptCells(const Cell *cells, int size)
{
    std::size_t kept = static_cast<std::size_t>(size);
    while (kept > 0 && cells[kept - 1] >= kKeptBelow)
        --kept;
    return kept;
}

// Appends tag and cells 0 .. last cell below 1001, when they fit in `room`.
bool appendSection(NumValues &out, long long tag, const Cell *cells, int size, std::size_t room)
{
    const std::size_t kept = keptCells(cells, size);
    if (out.size() + 1 + kept > room)
        return false;
    out.push_back(tag);
    out.insert(out.end(), cells, cells + kept);
    return true;
}

// Blanks, commas and line ends separate the numbers; a tab does not, so a
// tab inside a file makes its token no number.
bool isDelimiter(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

struct Target {
    Cell *cells = nullptr;
    int size = 0;
};

// The table a section's values go to; none for a value that is no known tag.
Target sectionTarget(Model &m, Funztab &scratch, int body, long long tag)
{
    switch (tag) {
    case kTagRegtab: return {m.regtab.data(), kRegtabSize};
    case kTagTasttab: return {m.tasttab.data(), kTasttabSize};
    case kTagGrptab: return {m.grptab[body].data(), kGrptabSize};
    case kTagCtutab: return {m.ctutab[body].data(), kCtutabSize};
    case kTagRegusc: return {m.regusc[body].data(), kReguscSize};
    default:
        if (tag >= kTagFunzRow0 && tag < kTagFunzRow0 + kFunzRows)
            return {scratch[tag - kTagFunzRow0].data(), kFunzParams};
        return {};
    }
}

// Stores the sections of a current stream. Values outside any section and
// sections of unknown tags are passed over.
int parseStream(Model &m, Funztab &scratch, int body, const NumValues &values)
{
    std::size_t pos = 0;
    while (pos < values.size() && values[pos] < kTagEnd) {
        const long long tag = values[pos++];
        // A section's values run up to the next tag or the end tag.
        const std::size_t first = pos;
        while (pos < values.size() && values[pos] < kFirstTag)
            ++pos;
        const Target t = sectionTarget(m, scratch, body, tag);
        if (!t.cells)
            continue;
        // The cells are stored in order up to the first value that breaks
        // a limit, which decides the error.
        const std::size_t given = pos - first;
        const std::size_t size = static_cast<std::size_t>(t.size);
        const std::size_t taken = std::min(given, size);
        if (storeFittingCells(values.data() + first, taken, t.cells) != taken)
            return ErrOverflow;
        if (given > size)
            return ErrSubscript;
    }
    return ErrNone;
}

template <class Fn>
int forCorgFiles(Model &m, const std::string &name, Fn fn)
{
    if (m.ncorg < 2 || m.ncorg > kMaxBodies)
        return ErrNone;
    if (!name.empty())
        return fn(name);
    int r = ErrNone;
    for (int body = 2; body <= m.ncorg && r == ErrNone; ++body)
        r = fn(organBodyFileName(m, body - 1));
    return r;
}

} // namespace

NumToken NumTokenizer::next()
{
    while (pos_ < text_.size() && isDelimiter(text_[pos_]))
        ++pos_;
    if (pos_ == text_.size() || text_[pos_] == kEndOfFileMark)
        return {NumToken::End, 0};
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isDelimiter(text_[pos_]) && text_[pos_] != kEndOfFileMark)
        ++pos_;
    const std::optional<long long> v = tokenNumber(text_.substr(start, pos_ - start));
    if (!v)
        return {NumToken::NotANumber, 0};
    // The number grammar keeps every value far beyond 32 bits as one such
    // value, so that none of them can pass for a tag or a cell.
    if (*v < kMinValue || *v > kMaxValue)
        return {NumToken::TooLarge, 0};
    return {NumToken::Value, *v};
}

int tokenizeNumValues(std::string_view text, NumValues &values)
{
    values.clear();
    NumTokenizer tokens(text);
    int err = ErrNone;
    while (values.size() < kNumReadCapacity) {
        const NumToken t = tokens.next();
        if (t.kind == NumToken::Value) {
            values.push_back(t.value);
            continue;
        }
        if (t.kind == NumToken::NotANumber)
            err = ErrTypeMismatch;
        else if (t.kind == NumToken::TooLarge)
            err = ErrOverflow;
        break;
    }
    // The last value but one of a full buffer always holds the end tag.
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
    return err;
}

std::size_t storeFittingCells(const long long *values, std::size_t count, Cell *cells)
{
    std::size_t i = 0;
    for (; i < count && fitsCell(values[i]); ++i)
        cells[i] = static_cast<Cell>(values[i]);
    return i;
}

int bodyOfNumFile(const std::string &name)
{
    if (name.empty())
        return 0;
    char c = name.back();
    return c >= '0' && c <= '4' ? c - '0' : 0;
}

int buildNumStream(const Model &m, const Funztab &funz, int body, NumValues &out, std::size_t capacity)
{
    // Room for the end tag is kept back from every section.
    std::size_t room = capacity == 0 ? 0 : capacity - 1;
    bool ok = appendSection(out, kTagRegtab, m.regtab.data(), kRegtabSize, room) &&
              appendSection(out, kTagTasttab, m.tasttab.data(), kTasttabSize, room) &&
              appendSection(out, kTagGrptab, m.grptab[body].data(), kGrptabSize, room) &&
              appendSection(out, kTagCtutab, m.ctutab[body].data(), kCtutabSize, room);
    for (int f = 0; ok && f < kFunzRows; ++f)
        ok = appendSection(out, kTagFunzRow0 + f, funz[f].data(), kFunzParams, room);
    ok = ok && appendSection(out, kTagRegusc, m.regusc[body].data(), kReguscSize, room);
    if (!ok)
        return ErrSubscript;
    out.push_back(kTagEnd);
    return ErrNone;
}

int numfileBytes(const Model &m, int body, std::string &out)
{
    // The whole stream is assembled first: a table too large for the file
    // fails before anything on disk is touched.
    NumValues stream;
    if (int err = buildNumStream(m, m.funztab, body, stream, kNumWriteCapacity))
        return err;
    out.clear();
    for (long long v : stream)
        appendNumberLine(out, v);
    return ErrNone;
}

int writenumfile(Model &m, Platform &p, const std::string &name, StagedWrites *staged)
{
    BusyPointer busy(p);
    std::string out;
    if (int err = numfileBytes(m, bodyOfNumFile(name), out))
        return err;
    return writeProjectFile(m, name, out, staged);
}

int readnumfile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string bytes;
    if (int err = readProjectFile(m, name, bytes))
        return err;
    return parsenumfile(m, p, bodyOfNumFile(name), bytes);
}

int parsenumfile(Model &m, Platform &p, int body, std::string_view bytes)
{
    // The function rows are gathered aside; only the file of organ body 1
    // hands them on.
    auto scratch = std::make_unique<Funztab>();
    for (auto &row : *scratch)
        row.fill(kUnset);

    NumValues values;
    // Text that is not a list of numbers (notes, another program's file)
    // is refused: read as zeros it would open as a project and a later
    // save would write over it. So is a number too large for any value: the
    // rest of the file is not lost behind it.
    if (int err = tokenizeNumValues(bytes, values))
        return err;
    // A current file ends where its values end, and at the last value but
    // one the reader takes in any case. (Earlier versions are filled up
    // with unset cells by the conversion.)
    if (m.prfver == kCurrentVersionTag && values.size() < kNumReadCapacity - 1)
        values.push_back(kTagEnd);

    VersionResult conv = convertNumberValues(m, p, m.prfver, values, *scratch, body);
    if (conv.error)
        return conv.error;
    // A set whose version this program does not know is refused rather than
    // shown as an empty project that a later save would write over it.
    if (conv.version != kCurrentVersionTag)
        return ErrInvalidFileFormat;
    if (int err = parseStream(m, *scratch, body, values))
        return err;
    if (body == 0)
        copyfunztab(*scratch, m.funztab);
    return ErrNone;
}

int readcorgfiles(Model &m, Platform &p, const std::string &name)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return readnumfile(m, p, n); });
}

int writecorgfiles(Model &m, Platform &p, const std::string &name, StagedWrites *staged)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return writenumfile(m, p, n, staged); });
}

} // namespace marlune

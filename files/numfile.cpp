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
#include <charconv>
#include <memory>
#include <optional>

namespace marlune {

namespace {

constexpr long long kKeptBelow = 1001; // trailing cells from here on are not written

// Digits with an optional minus, up to this many characters, are taken as
// they stand (they cannot overflow); a longer token goes to the general
// number reader, which caps it far beyond any cell.
constexpr std::size_t kPlainTokenChars = 16;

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

// One token as a number: digits with an optional minus as the writer
// spells them, or anything else that reads as a number from its first
// character to its last. `kind` records the worst token seen; a token that
// is no number reads as 0.
long long tokenValue(std::string_view t, NumTokens &kind)
{
    if (t.size() <= kPlainTokenChars) {
        long long v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && end == t.data() + t.size())
            return v;
    }
    if (std::optional<long long> v = tokenNumber(t)) {
        if (kind == NumTokens::Plain)
            kind = NumTokens::Numbers;
        return *v;
    }
    kind = NumTokens::Foreign;
    return 0;
}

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

std::string corgFileName(const Model &m, int body) { return m.prjbase + ".NU" + std::to_string(body - 1); }

template <class Fn>
int forCorgFiles(Model &m, const std::string &name, Fn fn)
{
    if (m.ncorg < 2 || m.ncorg > kMaxBodies)
        return ErrNone;
    if (!name.empty())
        return fn(name);
    int r = ErrNone;
    for (int body = 2; body <= m.ncorg && r == ErrNone; ++body)
        r = fn(corgFileName(m, body));
    return r;
}

} // namespace

NumTokens tokenizeNumValues(std::string_view text, NumValues &values)
{
    NumTokens kind = NumTokens::Plain;
    values.clear();
    std::size_t i = 0;
    while (values.size() < kNumReadCapacity && kind != NumTokens::Foreign) {
        while (i < text.size() && isDelimiter(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !isDelimiter(text[i]))
            ++i;
        values.push_back(tokenValue(text.substr(start, i - start), kind));
    }
    // The last value but one of a full buffer always holds the end tag.
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
    return kind;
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

int writenumfile(Model &m, Platform &p, const std::string &name)
{
    BusyPointer busy(p);
    std::string out;
    if (int err = numfileBytes(m, bodyOfNumFile(name), out))
        return err;
    return writeProjectFile(m, name, out);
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
    // save would write over it.
    if (tokenizeNumValues(bytes, values) == NumTokens::Foreign)
        return ErrTypeMismatch;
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

int readNumValues(const std::string &path, NumValues &values)
{
    std::string bytes;
    if (int err = readFileBytes(path, bytes))
        return err;
    return parseNumValues(bytes, values);
}

int parseNumValues(std::string_view bytes, NumValues &values)
{
    return tokenizeNumValues(bytes, values) == NumTokens::Plain ? ErrNone : ErrTypeMismatch;
}

int readcorgfiles(Model &m, Platform &p, const std::string &name)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return readnumfile(m, p, n); });
}

int writecorgfiles(Model &m, Platform &p, const std::string &name)
{
    return forCorgFiles(m, name, [&](const std::string &n) { return writenumfile(m, p, n); });
}

} // namespace marlune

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
#include <optional>
#include <memory>

namespace marlune {

namespace {

constexpr long long kUnsetValue = kUnset;
constexpr long long kKeptBelow = 1001; // trailing cells from here on are not written

// Appends tag and cells 0 .. last cell below 1001.
bool appendSection(NumValues &out, long long tag, const Cell *cells, int size, std::size_t room)
{
    int last = size - 1;
    while (last >= 0 && cells[last] >= kKeptBelow)
        --last;
    if (out.size() + 1 + static_cast<std::size_t>(last + 1) > room)
        return false;
    out.push_back(tag);
    out.insert(out.end(), cells, cells + last + 1);
    return true;
}

// Blanks, commas and line ends separate the numbers; a tab does not, so a
// tab inside a file makes its token no number.
bool isDelimiter(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

// ---- the tokenizer: the one place where a number file's text becomes values.

// What the values of a file turned out to be.
enum class Tokens {
    Plain,   // every one a whole number as the writer spells it
    Numbers, // every one a number, some spelled otherwise ("+5", "2.5", "1e2")
    Foreign, // a token that is no number at all: not a number file
};

// One token as a number: the plain digits the writer produces directly,
// anything else when it reads as a number from its first character to its
// last. `kind` records the worst token seen.
long long tokenValue(std::string_view t, Tokens &kind)
{
    if (t.size() <= 16 && t[0] != '+') {
        long long v = 0;
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc() && ptr == t.data() + t.size())
            return v;
    }
    if (std::optional<long long> v = tokenNumber(t)) {
        if (kind == Tokens::Plain)
            kind = Tokens::Numbers;
        return *v;
    }
    kind = Tokens::Foreign;
    return 0;
}

// Puts the file's values into `values`, at most kNumReadCapacity of them,
// and nothing behind them. Stops at the first token that is no number,
// with `kind` Foreign.
void tokenizeValues(std::string_view text, NumValues &values, Tokens &kind)
{
    kind = Tokens::Plain;
    values.clear();
    // Every value takes two bytes at least, its own and a delimiter.
    values.reserve(std::min(kNumReadCapacity, text.size() / 2 + 1));
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (values.size() < kNumReadCapacity) {
        while (i < n && isDelimiter(text[i]))
            ++i;
        if (i >= n)
            break;
        std::size_t start = i;
        while (i < n && !isDelimiter(text[i]))
            ++i;
        values.push_back(tokenValue(text.substr(start, i - start), kind));
        if (kind == Tokens::Foreign)
            break;
    }
    // The last cells but one of a full buffer always hold the end tag.
    if (values.size() > kNumReadCapacity - 2)
        values[kNumReadCapacity - 2] = kTagEnd;
}

// Fills `values` (kNumReadCapacity of them, unset behind the file's own)
// and returns how many values the file gave. Stops at the first token that
// is no number, with `kind` Foreign.
std::size_t tokenize(std::string_view text, NumValues &values, Tokens &kind)
{
    tokenizeValues(text, values, kind);
    const std::size_t given = values.size();
    values.resize(kNumReadCapacity, kUnsetValue);
    values[kNumReadCapacity - 2] = kTagEnd;
    return given;
}

struct Target {
    Cell *cells = nullptr;
    int size = 0;
};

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
    while (pos < values.size()) {
        long long v = values[pos];
        if (v >= kTagEnd)
            break;
        ++pos;
        if (v < kFirstTag)
            continue;
        Target t = sectionTarget(m, scratch, body, v);
        int k = 0;
        for (; pos < values.size() && values[pos] < kFirstTag; ++pos, ++k) {
            if (!t.cells)
                continue;
            if (k >= t.size)
                return ErrSubscript;
            if (!fitsCell(values[pos]))
                return ErrOverflow;
            t.cells[k] = static_cast<Cell>(values[pos]);
        }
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
    NumValues stream;
    stream.reserve(kNumWriteCapacity);
    // The whole stream is assembled first: a table too large for the file
    // fails before anything on disk is touched.
    if (int err = buildNumStream(m, m.funztab, body, stream, kNumWriteCapacity))
        return err;
    out.clear();
    out.reserve(stream.size() * 8);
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
    auto scratch = std::make_unique<Funztab>();
    for (auto &row : *scratch)
        row.fill(kUnset);

    NumValues values;
    Tokens kind;
    const std::size_t given = tokenize(bytes, values, kind);
    // Text that is not a list of numbers (notes, another program's file)
    // is refused: read as zeros it would open as a project and a later
    // save would write over it.
    if (kind == Tokens::Foreign)
        return ErrTypeMismatch;
    if (m.prfver == kCurrentVersionTag && given < kNumReadCapacity - 2) {
        // A file cut off ends where its values end: the unset fillers behind
        // them must not run on into the last section.
        values[given] = kTagEnd;
    }

    VersionResult conv = convfilever(m, p, m.prfver, nullptr, &values, scratch.get(), body, 1);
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
    Tokens kind;
    // Only the file's own values: no unset fillers to allocate and clear.
    tokenizeValues(bytes, values, kind);
    return kind == Tokens::Plain ? ErrNone : ErrTypeMismatch;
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

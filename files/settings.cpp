#include "files/settings.h"

#include "files/entries.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/textform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace marlune {

const char *const kDefaultMarkerLayout =
    ">1 1 8 13 20 26 30 42 46 50 58 >2 1 8 13 25 32 44 49 56 61 >3 1 8 13 20 26 30 42 46 50 58 "
    ">4 1 8 13 20 26 30 42 46 50 58 >5 1 8 13 25 32 44 49 56 61 >6 1 8 13 25 32 44 49 56 61 68 75 "
    "80 85 92 97";

namespace {

// File layout: the stop, keyboard and group names (the vocabularies file
// ends there), then the input and output order keys, then the settings.
static_assert(kBaseStopNames + 2 * kBaseNames == kVocabularyLines);
static_assert(kVocabularyLines + 2 * kBaseKinds + kStoredSettings == kSettingsLines);

// The language keys of the input and output kinds 1..24, made once.
using KindKeys = std::array<std::string, kBaseKinds + 1>;

KindKeys makeKindKeys(const char *prefix)
{
    KindKeys keys;
    for (int n = 1; n <= kBaseKinds; ++n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
        keys[static_cast<std::size_t>(n)] = buf;
    }
    return keys;
}

const std::string &inputKey(int n)
{
    static const KindKeys keys = makeKindKeys("INPOR");
    return keys[static_cast<std::size_t>(n)];
}
const std::string &outputKey(int n)
{
    static const KindKeys keys = makeKindKeys("OUTOR");
    return keys[static_cast<std::size_t>(n)];
}
using KindKeyOf = const std::string &(*)(int);

// The texts of kinds 1..24 in the current language.
std::array<const std::string *, kBaseKinds + 1> kindTexts(const Model &m, KindKeyOf keyOf)
{
    std::array<const std::string *, kBaseKinds + 1> texts{};
    for (int n = 1; n <= kBaseKinds; ++n)
        texts[static_cast<std::size_t>(n)] = &m.text(keyOf(n));
    return texts;
}

std::string failureMessage(const std::string &folder)
{
    const std::string cfgdir = displayPath(folder);
    return joinPath(cfgdir, kSettingsFileName) + ":\n\n" +
           "File sorgente CONFIGURAZIONE NON TROVATO. Crea file di default su Directory: " + cfgdir +
           "\n - Premere [OK] per recuperare i dati da File di versioni precedenti.\n"
           " - Premere [Annulla] per continuare.\n\n"
           "Source CONFIGURATION FILE NOT FOUND. Creating default file in Directory: " +
           cfgdir +
           "\n - Press [OK] to recover CONFIGURATION data FILE from olds versions.\n"
           " - Press [Cancel] to continue\n\n";
}

// A settings file that is there but unusable is about to be replaced by the
// defaults: keep it beside, so that nothing the user had is lost.
void keepUnusable(const std::string &path)
{
    if (!fileExists(path))
        return;
    std::string bak = path + kSettingsBackupSuffix;
    std::string bytes;
    if (readFileBytes(path, bytes) == ErrNone && writeFileAtomic(bak, bytes) == ErrNone)
        return;
    // Too large or unreadable to copy: move it aside instead.
    std::rename(path.c_str(), bak.c_str());
}

// A line of the file must not break the file into more lines.
std::string oneLine(const std::string &s)
{
    if (s.find_first_of("\r\n") == std::string::npos)
        return s;
    std::string out = s;
    for (char &c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// Copies the next `count` lines into strings the model already holds,
// which keep their storage where it suffices. Most lines of the file are
// empty: a run of them is passed in one step and its strings emptied.
template <std::size_t N>
void takeLines(std::array<std::string, N> &dst, std::size_t count, LineReader &lines)
{
    static_assert(N > 0);
    const std::size_t wanted = std::min(count, N);
    std::size_t taken = 0;
    while (taken != wanted) {
        const std::size_t run = lines.skipEmptyLines(wanted - taken);
        clearStrings(dst.data() + taken, run);
        taken += run;
        if (taken == wanted)
            break;
        std::string &slot = dst[taken];
        const std::string_view line = lines.next();
        if (line.empty())
            slot.clear();
        else
            slot.assign(line);
        ++taken;
    }
}

template <std::size_t N>
void putLines(std::vector<std::string> &out, const std::array<std::string, N> &src, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(oneLine(src[static_cast<std::size_t>(i)]));
}

// Keys to display texts for one side of the base orders.
template <std::size_t N>
void keysToTexts(const Model &m, const std::array<std::string, N> &keys, std::array<std::string, N> &list,
                 const char *prefix, KindKeyOf keyOf, int reserveKind)
{
    const auto texts = kindTexts(m, keyOf);
    for (int i = 0; i < kBaseKinds; ++i) {
        const std::string &key = keys[static_cast<std::size_t>(i)];
        std::size_t at = key.find(prefix);
        if (at == std::string::npos)
            continue;
        std::string_view part = std::string_view(key).substr(at);
        if (part.size() < 7)
            continue;
        long long n = numericValue(part.substr(5, 2));
        if (n >= 1 && n <= kBaseKinds)
            list[static_cast<std::size_t>(i)] = *texts[static_cast<std::size_t>(n)];
    }
    const std::string &reserve = *texts[static_cast<std::size_t>(reserveKind)];
    for (int n = 1; n <= kBaseKinds; ++n) {
        const std::string &t = *texts[static_cast<std::size_t>(n)];
        if (t == reserve)
            continue;
        bool listed = false;
        for (int i = 0; i < kBaseKinds && !listed; ++i)
            listed = list[static_cast<std::size_t>(i)] == t;
        if (listed)
            continue;
        for (int i = 0; i < kBaseKinds; ++i)
            if (list[static_cast<std::size_t>(i)].empty()) {
                list[static_cast<std::size_t>(i)] = t;
                break;
            }
    }
}

// Display texts back to keys for one side.
template <std::size_t N>
void textsToKeys(const Model &m, const std::array<std::string, N> &list, std::array<std::string, N> &keys,
                 KindKeyOf keyOf)
{
    const auto texts = kindTexts(m, keyOf);
    for (int i = 0; i < kBaseKinds; ++i) {
        std::string &key = keys[static_cast<std::size_t>(i)];
        key.clear();
        const std::string &entry = list[static_cast<std::size_t>(i)];
        if (entry.empty())
            continue;
        for (int n = 1; n <= kBaseKinds; ++n)
            if (*texts[static_cast<std::size_t>(n)] == entry) {
                key = keyOf(n);
                break;
            }
    }
}

} // namespace

std::string settingsPath(const Model &m)
{
    std::string found = findCaseInsensitive(m.cfgdir, kSettingsFileName);
    return found.empty() ? joinPath(m.cfgdir, kSettingsFileName) : found;
}

void initsettings(Model &m, int mode)
{
    if (mode == 0) {
        for (int i = 0; i < kBaseStopNames; ++i)
            m.baseregname[static_cast<std::size_t>(i)].clear();
        for (int i = 0; i < kBaseNames; ++i) {
            m.basetastname[static_cast<std::size_t>(i)].clear();
            m.basegrpname[static_cast<std::size_t>(i)].clear();
        }
    }
    for (int i = 0; i < kBaseKinds; ++i) {
        m.baseingrkeys[static_cast<std::size_t>(i)] = inputKey(i + 1);
        m.baseusckeys[static_cast<std::size_t>(i)] = outputKey(i + 1);
    }
    if (mode == 0) {
        for (int i = 0; i < kStoredSettings; ++i)
            m.cfgset[static_cast<std::size_t>(i)].clear();
        m.cfgset[0] = " 0 0";
        m.cfgset[1] = kDefaultMarkerLayout;
        m.cfgset[2] = "3";
        m.cfgset[3] = "";
        m.cfgset[4] = "0";
        m.cfgset[5] = "0";
        m.cfgset[6] = "0";
        m.cfgset[7] = "C:\\*.PRF";
    }
}

int readsettings(Model &m, Platform &p)
{
    m.modcfg = 0;
    m.cfgrecover = 0;
    std::string path = settingsPath(m);
    int err;
    {
        BusyPointer busy(p);
        std::string bytes;
        err = readFileBytes(path, bytes);
        if (err == ErrNone)
            err = parseSettings(m, bytes);
    }
    if (err == ErrNone)
        return 0;
    keepUnusable(path);
    m.cfgrecover = 1;
    if (p.message(failureMessage(m.cfgdir), MsgButtons::OkCancel, MsgIcon::None, m.text("msgboxfile")) ==
        MsgResult::Ok)
        m.cfgrecover = -1;
    initsettings(m, 0);
    m.modcfg = kFlagTrue;
    return -1;
}

int writesettings(Model &m, Platform &p)
{
    std::vector<std::string> lines;
    lines.reserve(kSettingsLines);
    int err;
    {
        BusyPointer busy(p);
        convbasekeys(m, 1);
        putLines(lines, m.baseregname, kBaseStopNames);
        putLines(lines, m.basetastname, kBaseNames);
        putLines(lines, m.basegrpname, kBaseNames);
        putLines(lines, m.baseingrkeys, kBaseKinds);
        putLines(lines, m.baseusckeys, kBaseKinds);
        putLines(lines, m.cfgset, kStoredSettings);
        err = writeFileAtomic(settingsPath(m), joinCrlf(lines));
    }
    // The message names the file, so that the user knows which one to free.
    if (err)
        p.message(m.text("msgfileerrg") + "  " + displayPath(settingsPath(m)) + ": " + printForm(err), MsgButtons::Ok,
                  MsgIcon::Warning, m.text("msgboxfile"));
    return err;
}

namespace {

// Whether the file holds `count` lines: checked before anything is taken,
// so that a file that is short of lines changes nothing. Every line takes
// at least one byte, so a shorter file needs no counting.
bool holdsLines(std::string_view bytes, int count)
{
    const auto needed = static_cast<std::size_t>(count);
    return bytes.size() >= needed && countLines(bytes, needed) == needed;
}

// The names that open both files.
void takeNames(Model &m, LineReader &lines)
{
    takeLines(m.baseregname, kBaseStopNames, lines);
    takeLines(m.basetastname, kBaseNames, lines);
    takeLines(m.basegrpname, kBaseNames, lines);
}

} // namespace

int parseSettings(Model &m, std::string_view bytes)
{
    if (!holdsLines(bytes, kSettingsLines))
        return ErrPastEnd;
    LineReader lines(bytes);
    takeNames(m, lines);
    takeLines(m.baseingrkeys, kBaseKinds, lines);
    takeLines(m.baseusckeys, kBaseKinds, lines);
    takeLines(m.cfgset, kStoredSettings, lines);
    return ErrNone;
}

int parseVocabularies(Model &m, std::string_view bytes)
{
    if (!holdsLines(bytes, kVocabularyLines))
        return ErrPastEnd;
    LineReader lines(bytes);
    takeNames(m, lines);
    return ErrNone;
}

int importbaseprof(Model &m, Platform &p, const std::string &path)
{
    std::string bytes;
    int err = readFileBytes(path, bytes);
    if (err == ErrNone)
        err = parseVocabularies(m, bytes);
    if (err) {
        p.message(m.text("msgfileerrg") + "  " + displayPath(path) + ": " + printForm(err), MsgButtons::Ok,
                  MsgIcon::Warning, m.text("msgboxfile"));
        return err;
    }
    return writesettings(m, p);
}

void offerSettingsRecovery(Model &m, Platform &p)
{
    if (m.cfgrecover != -1)
        return;
    FileDialogRequest req;
    req.filter = kOlderSettingsFilter;
    req.filterIndex = 1;
    req.initialDir = m.cfgdir;
    req.mustExist = true;
    std::string chosen = p.openFile(req);
    if (!chosen.empty())
        importbaseprof(m, p, chosen);
    m.cfgrecover = 0;
}

void convbasekeys(Model &m, int mode)
{
    if (mode == 0) {
        if (m.baseingrkeys[0].find("INPOR") == std::string::npos ||
            m.baseusckeys[0].find("OUTOR") == std::string::npos)
            return;
        for (int i = 0; i < kBaseKinds; ++i) {
            m.baseingrlist[static_cast<std::size_t>(i)].clear();
            m.baseusclist[static_cast<std::size_t>(i)].clear();
        }
        keysToTexts(m, m.baseingrkeys, m.baseingrlist, "INPOR", inputKey, 14);
        keysToTexts(m, m.baseusckeys, m.baseusclist, "OUTOR", outputKey, 16);
        return;
    }
    if (mode != 1)
        return;
    auto usable = [](const std::string &s) { return !s.empty() && s != "??"; };
    if (usable(m.baseingrlist[0]) && usable(m.baseusclist[0])) {
        textsToKeys(m, m.baseingrlist, m.baseingrkeys, inputKey);
        textsToKeys(m, m.baseusclist, m.baseusckeys, outputKey);
    }
    if (m.baseingrlist[0] == "??" && m.baseusclist[0] == "??")
        initsettings(m, 3);
}

} // namespace marlune

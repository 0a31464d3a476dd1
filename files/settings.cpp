#include "files/settings.h"

#include "files/textio.h"
#include "model/errors.h"
#include "model/orderlists.h"
#include "model/textform.h"
#include "model/settingslist.h"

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

// File layout: where each block starts. The vocabularies file of an older
// version ends where the order keys begin.
constexpr int kStopNamesAt = 0;
constexpr int kKeyboardNamesAt = kStopNamesAt + kBaseStopNames;
constexpr int kGroupNamesAt = kKeyboardNamesAt + kBaseNames;
constexpr int kInputKeysAt = kGroupNamesAt + kBaseNames;
constexpr int kOutputKeysAt = kInputKeysAt + kBaseKinds;
constexpr int kSettingsAt = kOutputKeysAt + kBaseKinds;
static_assert(kInputKeysAt == kVocabularyLines);
static_assert(kSettingsAt + kStoredSettings == kSettingsLines);
static_assert(kBaseKinds == kOrderKinds);

using BaseOrder = std::array<std::string, 25>;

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
void keepUnusable(const std::string &path, const std::string &folder)
{
    if (!fileExists(path))
        return;
    const std::string bak = joinPath(folder, kSettingsKeptName);
    std::string bytes;
    if (readFileBytes(path, bytes) == ErrNone && writeFileAtomic(bak, bytes) == ErrNone)
        return;
    // Too large or unreadable to copy: move it aside instead.
    std::rename(path.c_str(), bak.c_str());
}

// The settings file is single-byte text. One saved in another form (as
// UTF-16, after an edit in a Windows editor) holds NUL bytes: read line by
// line, every name would carry them and the next save would write them
// back, the base profile's names lost. No NUL byte belongs in the file.
bool singleByteText(std::string_view bytes) { return bytes.find('\0') == std::string_view::npos; }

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

template <std::size_t N>
void takeLines(std::array<std::string, N> &dst, const std::vector<std::string_view> &src, int from, int count,
               std::size_t limit = kMaxTextBytes)
{
    for (int i = 0; i < count; ++i)
        dst[static_cast<std::size_t>(i)] = keptText(src[static_cast<std::size_t>(from + i)], limit);
}

template <std::size_t N>
void putLines(std::vector<std::string> &out, const std::array<std::string, N> &src, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(oneLine(src[static_cast<std::size_t>(i)]));
}

// The three vocabularies that open both the settings file and an older
// vocabularies file.
void takeNames(Model &m, const std::vector<std::string_view> &lines)
{
    takeLines(m.baseregname, lines, kStopNamesAt, kBaseStopNames);
    takeLines(m.basetastname, lines, kKeyboardNamesAt, kBaseNames);
    takeLines(m.basegrpname, lines, kGroupNamesAt, kBaseNames);
}

// Keys to display texts for one side of the base orders: an entry whose key
// names a kind shows that kind's text in its own place; the kinds no entry
// shows yet then fill the empty entries in kind order, the reserve excepted.
void baseKeysToTexts(const Model &m, OrderSide side, const BaseOrder &keys, BaseOrder &list)
{
    for (int i = 0; i < kBaseKinds; ++i) {
        const int kind = parseKindKey(keys[static_cast<std::size_t>(i)], side).kind;
        if (kind)
            list[static_cast<std::size_t>(i)] = kindText(m, side, kind);
    }
    const std::string &reserve = kindText(m, side, reserveKind(side));
    for (int n = 1; n <= kOrderKinds; ++n) {
        const std::string &text = kindText(m, side, n);
        if (text == reserve)
            continue;
        const auto entries = list.begin() + kBaseKinds;
        if (std::find(list.begin(), entries, text) != entries)
            continue;
        const auto empty = std::find(list.begin(), entries, std::string());
        if (empty != entries)
            *empty = text;
    }
}

// Display texts back to keys for one side: the first kind whose text is the
// entry's; an entry that no kind shows gets no key.
void baseTextsToKeys(const Model &m, OrderSide side, const BaseOrder &list, BaseOrder &keys)
{
    for (int i = 0; i < kBaseKinds; ++i) {
        std::string &key = keys[static_cast<std::size_t>(i)];
        key.clear();
        const std::string &entry = list[static_cast<std::size_t>(i)];
        if (entry.empty())
            continue;
        for (int n = 1; n <= kOrderKinds; ++n)
            if (kindText(m, side, n) == entry) {
                key = kindKey(side, n);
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

void initsettings(Model &m, SettingsReset what)
{
    if (what == SettingsReset::Everything) {
        for (int i = 0; i < kBaseStopNames; ++i)
            m.baseregname[static_cast<std::size_t>(i)].clear();
        for (int i = 0; i < kBaseNames; ++i) {
            m.basetastname[static_cast<std::size_t>(i)].clear();
            m.basegrpname[static_cast<std::size_t>(i)].clear();
        }
    }
    for (int i = 0; i < kBaseKinds; ++i) {
        m.baseingrkeys[static_cast<std::size_t>(i)] = kindKey(OrderSide::Input, i + 1);
        m.baseusckeys[static_cast<std::size_t>(i)] = kindKey(OrderSide::Output, i + 1);
    }
    if (what == SettingsReset::Everything) {
        for (int i = 0; i < kStoredSettings; ++i)
            m.cfgset[static_cast<std::size_t>(i)].clear();
        settingText(m, SettingElement::PacingCounts) = " 0 0";
        settingText(m, SettingElement::MarkerLayout) = kDefaultMarkerLayout;
        settingText(m, SettingElement::WindowMode) = "3";
        settingText(m, SettingElement::LanguageDigit) = "0";
        settingText(m, SettingElement::PortCode) = "0";
        settingText(m, SettingElement::ServiceCode) = "0";
        settingText(m, SettingElement::LastProject) = "C:\\*.PRF";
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
    keepUnusable(path, m.cfgdir);
    m.cfgrecover = 1;
    if (p.message(failureMessage(m.cfgdir), MsgButtons::OkCancel, MsgIcon::None, m.text("msgboxfile")) ==
        MsgResult::Ok)
        m.cfgrecover = -1;
    initsettings(m, SettingsReset::Everything);
    m.modcfg = kFlagTrue;
    return -1;
}

std::string settingsBytes(Model &m)
{
    std::vector<std::string> lines;
    lines.reserve(kSettingsLines);
    convbasekeys(m, KeyConversion::TextsToKeys);
    putLines(lines, m.baseregname, kBaseStopNames);
    putLines(lines, m.basetastname, kBaseNames);
    putLines(lines, m.basegrpname, kBaseNames);
    putLines(lines, m.baseingrkeys, kBaseKinds);
    putLines(lines, m.baseusckeys, kBaseKinds);
    putLines(lines, m.cfgset, kStoredSettings);
    return joinCrlf(lines);
}

int writesettings(Model &m, Platform &p)
{
    int err;
    {
        BusyPointer busy(p);
        err = writeFileAtomic(settingsPath(m), settingsBytes(m));
    }
    // The message names the file, so that the user knows which one to free.
    if (err)
        p.message(m.text("msgfileerrg") + "  " + displayPath(settingsPath(m)) + ": " + printForm(err), MsgButtons::Ok,
                  MsgIcon::Warning, m.text("msgboxfile"));
    return err;
}

int parseSettings(Model &m, std::string_view bytes)
{
    if (!singleByteText(bytes))
        return ErrInvalidFileFormat;
    const std::vector<std::string_view> lines = splitLineViews(bytes, kSettingsLines);
    if (lines.size() < static_cast<std::size_t>(kSettingsLines))
        return ErrPastEnd;
    takeNames(m, lines);
    takeLines(m.baseingrkeys, lines, kInputKeysAt, kBaseKinds);
    takeLines(m.baseusckeys, lines, kOutputKeysAt, kBaseKinds);
    takeLines(m.cfgset, lines, kSettingsAt, kStoredSettings, kMaxPathBytes); // the last project's path among them
    return ErrNone;
}

int parseVocabularies(Model &m, std::string_view bytes)
{
    if (!singleByteText(bytes))
        return ErrInvalidFileFormat;
    const std::vector<std::string_view> lines = splitLineViews(bytes, kVocabularyLines);
    if (lines.size() < static_cast<std::size_t>(kVocabularyLines))
        return ErrPastEnd;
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

void convbasekeys(Model &m, KeyConversion direction)
{
    if (direction == KeyConversion::KeysToTexts) {
        if (!holdsKindKey(m.baseingrkeys[0], OrderSide::Input) || !holdsKindKey(m.baseusckeys[0], OrderSide::Output))
            return;
        for (int i = 0; i < kBaseKinds; ++i) {
            m.baseingrlist[static_cast<std::size_t>(i)].clear();
            m.baseusclist[static_cast<std::size_t>(i)].clear();
        }
        baseKeysToTexts(m, OrderSide::Input, m.baseingrkeys, m.baseingrlist);
        baseKeysToTexts(m, OrderSide::Output, m.baseusckeys, m.baseusclist);
        return;
    }
    // "??" is what a language file without the kind keys gives every kind.
    auto usable = [](const std::string &s) { return !s.empty() && s != "??"; };
    if (usable(m.baseingrlist[0]) && usable(m.baseusclist[0])) {
        baseTextsToKeys(m, OrderSide::Input, m.baseingrlist, m.baseingrkeys);
        baseTextsToKeys(m, OrderSide::Output, m.baseusclist, m.baseusckeys);
    }
    if (m.baseingrlist[0] == "??" && m.baseusclist[0] == "??")
        initsettings(m, SettingsReset::BaseKeys);
}

} // namespace marlune

#include "files/language.h"

#include "files/settings.h"
#include "files/textio.h"
#include "model/errors.h"
#include "model/textform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <utility>

namespace marlune {

const std::array<std::string_view, kTextKeyCount> kTextKeys = {
    // Command captions shared by the editor windows
    "POK", "PANNULLA", "PINS", "PRIM", "PCAN", "PCANT", "PUSC",
    // Option texts shared by the function editors
    "COMMOM", "COMPER", "COMSLC", "SEGNON", "SEGNOF", "FUNZNO", "FUNZUS", "OPNOK",
    // Messages shared by the editor windows
    "msgannull", "msgerbase", "msgergen", "msgcorrez", "maxlab",
    // File messages of the main window and the project-structure window
    "msgboxfile", "msgnuovofile", "msgfileerrg", "msgfileername", "msgfilerclose", "msgregfile",
    "msgfilesis", "msgselslav", "msgsfilasc", "msgnodir", "msgdelfil", "LOADFILE", "SAVEASFILE",
    // Configuration test
    "msgtesint", "msgtest0", "msgtest1", "msgtest2", "msgtest3", "msgtest4", "msgtest5", "msgtest6",
    "msgtest7", "msgtest8", "msgtest9", "msgtest10", "msgtest11", "msgtest12", "msgtest13",
    "msgtest14", "msgtest15", "msgtest16", "msgtest17", "msgtestOK",
    // Main-window frames, organ bodies and consoles
    "INGCONS", "OUTCONS", "OUTORG", "ORGSEL", "ORGMON", "ORGMUL", "CORG1", "CORG2", "CORG3",
    "CORG4", "CORG5", "CORG01", "CORG", "CORGP", "CONSL",
    // Main-window menus
    "MENFILE", "MENFIL1", "MENFIL2", "MENFIL3", "MENFIL4", "MENFIL5", "MENCFG", "MENCF0", "MENCF1",
    "MENCF2", "MENCF3", "MENCF4", "MENCF5", "MENCF6", "MENCF7", "MENPRO", "MENPR1", "MENPR2",
    "MENPR3", "MENPR4", "MENPR5", "MENFUN", "MENFU1", "MENFU2", "MENFU3", "MENFU4", "MENFU5",
    "MENFU6", "MENFU7", "MENFUSM1", "MENFUSM2", "MENTABP", "MENOPZ", "MENOP1", "MENOP2", "MENOP3",
    "MENOP4", "MENOP5", "MENOP6",
    // Picture-strip tooltips
    "MTBFIL1", "MTBFIL2", "MTBFIL3", "MTBFIL4", "MTBFU1", "MTBFU2", "MTBFU3", "MTBFU4", "MTBFU5",
    "MTBFU6", "MTBFU7", "MTBFU8", "MTBTABP", "MTBOP1", "MTBOP2", "MTBOP3",
    // Address details
    "FADDET", "FADDEG", "PNTADD",
    // Base-profile and project-profile editors, project-structure window
    "PROFMOD", "PROBASE", "PROMOD", "PRORDI", "PRORDO", "PROPRD", "PRONFIL", "PRONCON", "PRONSLA",
    "PROSRC", "PRODST", "PROSTD", "PROMUL", "PROPRZ", "PROUAC", "msgnodati",
    // Keyboards
    "TASCAP", "TASNUM", "TASPRG", "TASTAS", "TASNOM", "TASPARON", "TASPAROF", "TASPANP", "TASCONF",
    "TASCMD3", "TASTSC", "TASTCOMSC", "TASTCOSC", "TASTSGSC", "TASTLBSC", "TANALOG", "TANMAIN",
    "TANONOF", "TANCUST", "TASTCONT", "TASTPROP",
    // Stops
    "REGCAP", "NREG", "REGPER", "REGPUL", "REGMAN", "REGUNI", "REGUNISEL", "REGEL", "REGUNIPRG",
    "REGOUTPRG", "REGOULIST", "REGOUTNOPRG", "REGOUTOFFR", "REGALL", "REGOUC", "REGFILL",
    "regfillnok",
    // Auxiliary functions
    "NOMFAUX", "COMFIS", "COMFISR", "COMNUM", "PP", "P", "MF", "F", "FF", "CFANN", "COLCFANN",
    "RIPIEN", "RIPNUM", "RIPTUT0", "RIPTUT1", "TUTSEL", "CRESCE", "CRESTR", "CREEAN", "CRELIV",
    "ESCLCRES", "ESCLCRP", "ESCLCRI", "PEDAUT", "ANNULL", "ANNUM", "ANNGEN0", "ANNGEN1", "ANNGPRNL",
    "ANNGEN1PRN", "TRASPO",
    // Adjustable combinations
    "AGGIUS", "AGGPROG", "AGGPNGR", "AGGLIV", "AGPAR", "AGPARTIC", "AGPARGP", "AGPATTR", "AGGIUSP",
    "AGGIUSF", "AGGIUSL", "AGGIUSM", "AGGTOGG", "AGGTOGS", "AGGIUSML", "AGGPUL", "AGGEN", "AGGPIS",
    "AGGSEG", "AGGTEC", "AGGAVAV", "AGGAVS", "AGGAVL", "AGGPASSW", "AGGEPSIZE", "AGGEPSTD",
    "AGGEPEXT", "AGGPRPRN", "AGGPARPRN", "AGGPST", "AGGFI", "AGGAN", "AGGPIU", "AGGMEN", "REGON",
    "REGOFF", "AGGPARNOPRG", "AGGPAROWF", "AGGPARWORN", "AGGPARCONF", "AGGPARCORR", "AGGPARLS",
    "AGGP999", "AGGP16", "AGGPNS", "AGGPARHIGH",
    // Reversibles
    "REVERS", "REVN",
    // Expressions
    "ESPRES", "ESPFRM1", "ESPFRM2", "ESPSLID", "ESPSGN", "ESPOP1", "ESPOP2", "ESPINP", "ESPUSC",
    "ESPONOF", "ESPAPPR", "ESPOUT", "ESPERR", "ESPSEG", "ESPPSEG", "ESPPSLN", "ESPPSLU", "ESPPSLA",
    "ESPPSLO", "ESSPF", "ESSLIDS", "ESUNISLID", "ESUNIESP", "ESINCON", "ESSLIDSEL", "ESPESP1",
    "ESPESP2", "ESPESP3", "ESPSPERR", "ESSCOPF", "ESSSGPF", "ESSLBSE",
    // Output groups
    "GRPUSC", "NGRP", "GRPUSCS", "NGRPAB", "NGRPROP", "GRPCMD1", "GRPCMD2", "GRPRIGHT", "GRPLEFT",
    "msggrpdel", "msggrpdel1",
    "GRPCONF", "GRPNUM", "GRPTIPO", "GRPTIPN",
    // System structure and memory selectors
    "STRFIS", "STRVAT", "STRVSEL", "STRVNSEL", "STRVPSEL", "STRSLS", "STRSEL", "STRPUL",
    "STRINIPRN", "STRTD0", "STRTD1", "STRTD2", "STRTD3", "STRSEMEM", "STRADSV", "STRADSEL",
    "STRADMEM",
    // Combination lines, line editor and coupler lines
    "COMCTU", "COMPCTU", "COMIT", "COMFT", "COMUG", "COMEL", "COMGR", "COMSEL", "COMBP", "COMCMDV",
    "COMELIM", "COMEINS", "COMSEQ", "STILPRG", "msgelcom", "msgcom1", "msgcom2", "msgcom3",
    "msgcom3a", "COMOPT", "COMLIS", "COMLIP", "COMPGP", "COMPGS", "LICTU", "COMLINE", "SRCLINE",
    "LOCKLINE", "msgsnounion", "msgctufull",
    // Table P and the transcoding file
    "TABP", "TPLINE1", "TPLINE2", "TPLINE3", "TPLINE4", "TPLINE5", "msgstrasc0", "msgstrasc1",
    "msgstrasc1a", "cmdtrasc", "inftrasc", "ertrasc1", "ertrasc2", "ertrasc3", "ertrasc4",
    // Print window, printouts and labels
    "FPRN", "PRNINTES", "INPS", "INPP", "LBDA", "LBA", "OUTS", "OUTP", "PRCOMCTU", "CMDFPRN",
    "PRNDAT", "PRNSHEET", "Endpage", "PRNSELG", "PRNSELG1", "PRNSELG2", "LABREGCAP", "LABTASNUM",
    "LABCOMFISR", "LABCOLCFANN", "LABRIPIEN", "LABCRESCE", "LABPEDAUT", "LABANNULL", "LABTRASPO",
    "LABAGGPIS", "LABAGGE", "LABAGGP", "LABAGGSEG", "LABAGGFI", "LABAGGAN", "LABAGGPIU",
    "LABAGGMEN", "LABAAGP", "LABAGGON", "LABAGGOF", "LABAGGPUL", "LABREVERS", "LABAPPREN",
    "LABESPRES", "LABGRPUSC", "AGGPSLI", "AGGPPLI", "AGGPSEL", "AGGPSAD", "AGGPPAD", "AGGPSEAD",
    "ESCLCRSG", "ESCLCRCO", "PRNMENIN0", "PRNMENU0", "PRNMENU1", "PRNMENU2", "PRNMENU3", "PRNMENU4",
    "PRNMENU5", "PRNMENU6", "PRNMENU7", "PRNMENU8", "PRNMENU9", "PRNMENU8A", "PRNMENU9A",
    "PRNMENU10", "PRNMENU11", "PRNMENIN1", "PRNMEN21", "PRNCNUM", "PRNCNONUM", "PRNMENU50",
    "PRNMENU51", "PRNMENU52", "PRNMENU53", "PRNMENU54", "PRNERR",
    // Transmission
    "TXDATFR", "TXSTART", "TXSTOP", "TXAUTOSET", "TXSTOPAUT", "TXATTEND", "TXNOK", "TXERVER", "TXMAX21",
    "TXERR", "TXERRCHK", "TXERREEP", "TXEND", "TXAUTEND", "TXAUTNOK", "TXAUTNOK1", "TXCONF",
    "msgtxasc", "msgtxasc1", "TXTSTIPO", "TXSYS", "TXCHR", "TXCHRT", "TXCORG1", "TXSEL", "TXSTATE",
    "TXCOMSEL", "TXCOM1", "TXCOM2", "TXBAUDR", "TXBAUD1", "TXBAUD2", "TXCOMPL", "TXPARZ",
    "msgtxerr1", "msgtxerr2", "TXPORTOK", "TXPORTNO",
    // Radio
    "RADFRM", "RADIPRL", "RADOPRL",
    // Further printout captions
    "VENTESC", "LABVESC", "VENTAPER", "LABVAPER", "VENTINC", "VENTDEC", "VENTLINK", "VENTD0",
    "VENTD1", "VENTD2", "VENTD3", "VENTSL",
    // Reserve entries of the order lists
    "RISERS", "RISER1", "RISER2", "RISER3", "RISER5", "RISER10", "RISER20", "RISER40",
    // Language window
    "SELLING", "msglingerr", "LINGNAM0", "LINGNAM1", "LINGNAM2", "LINGNAM3", "LINGNAM4",
    // MIDI
    "MIDFUN", "MIDCHN",
    // Input kinds
    "INPOR01", "INPOR02", "INPOR03", "INPOR04", "INPOR05", "INPOR06", "INPOR07", "INPOR08",
    "INPOR09", "INPOR10", "INPOR11", "INPOR12", "INPOR13", "INPOR14", "INPOR15", "INPOR16",
    "INPOR17", "INPOR18", "INPOR19", "INPOR20", "INPOR21", "INPOR22", "INPOR23", "INPOR24",
    // Output kinds
    "OUTOR01", "OUTOR02", "OUTOR03", "OUTOR04", "OUTOR05", "OUTOR06", "OUTOR07", "OUTOR08",
    "OUTOR09", "OUTOR10", "OUTOR11", "OUTOR12", "OUTOR13", "OUTOR14", "OUTOR15", "OUTOR16",
    "OUTOR17", "OUTOR18", "OUTOR19", "OUTOR20", "OUTOR21", "OUTOR22", "OUTOR23", "OUTOR24",
    // Sheets
    "PRNSHRNG", "PRNSHEMP",
    // Shown by no window
    "AGGPARH", "TASPARH", "COMLIST", "COMCTUH", "COMGRUP", "LINECTUH", "TABPH",
};

const std::array<HelpTopicKey, kHelpTopics> kHelpTopicKeys = {{
    {"HLAGG", 41},
    {"HTAS", 51},
    {"HLIST", 51},
    {"HCTU", 41},
    {"HLAUTLINE", 121},
    {"HLTP", 81},
    {"HLESP", 141},
    {"HLRIPI", 71},
}};

namespace {

constexpr const char *kFallbackMessage =
    "\n\n- ERRORE GENERICO SU FILE : Lingua selezionata INCOMPATIBILE con lingua del File.\n"
    "- GENERAL FILE ERROR: Selected language INCOMPATIBLE with the language on the file.";

std::string lingFileName(char digit) { return std::string("CONSTF") + digit + ".VBE"; }

// No language file at all: where the program looked and what it looked
// for, in both languages, as no language is there to say it in.
std::string missingLanguagesMessage(const std::string &dir)
{
    std::string files;
    for (char d = '0'; d <= '4'; ++d)
        files += (d == '0' ? "" : ", ") + lingFileName(d);
    const std::string shown = displayPath(dir);
    return "- Nessun file di lingua nella cartella:\n   " + shown + "\n  File attesi: " + files +
           "\n\n- No language file in the folder:\n   " + shown + "\n  Files expected: " + files;
}

// Stores the entry of `text`, whose text stands between the quotes at p1
// and p2: "KEY=text" with the key's trailing blanks and controls dropped.
// An apostrophe before the equals sign, or no equals sign before the
// opening quote, makes it no entry. Returns 0 or the error that ends the read.
int storeEntry(LanguageTable &t, int &stored, std::string_view text, std::size_t p1, std::size_t p2)
{
    const std::size_t e = text.substr(0, p1).find('=');
    if (e == std::string_view::npos || text.substr(0, e).find('\'') != std::string_view::npos)
        return ErrNone;
    std::size_t keyEnd = e;
    while (keyEnd > 0 && static_cast<unsigned char>(text[keyEnd - 1]) <= 32)
        --keyEnd;
    if (keyEnd == 0)
        return ErrInvalidArgument;
    if (stored >= kLingSlots)
        return ErrSubscript;
    std::string &slot = t.linglines[static_cast<std::size_t>(stored++)];
    const std::string_view value = text.substr(p1 + 1, p2 - p1 - 1);
    slot.reserve(keyEnd + 1 + value.size());
    slot.assign(text.data(), keyEnd);
    slot += '=';
    slot.append(value);
    return ErrNone;
}

// Reads the file's entries into the table, which the caller has emptied;
// see readlingfile. `stored` ends as the number of entries stored, in the
// slots from 0 on, none of them empty.
int parseLanguage(LanguageTable &t, std::string_view bytes, int &stored)
{
    stored = 0;
    // A text whose closing quote is on a later line is gathered here, the
    // lines joined without their ends; an entry on one line is taken from
    // the bytes directly.
    std::string pending;
    bool open = false;
    std::size_t p1 = 0; // opening quote of the entry being read
    for (std::string_view line : splitLineViews(bytes)) {
        std::string_view text;
        std::size_t p2;
        if (!open) {
            p1 = line.find('"');
            if (p1 == std::string_view::npos)
                continue;
            p2 = line.find('"', p1 + 1);
            if (p2 == std::string_view::npos) {
                pending.assign(line);
                open = true;
                continue;
            }
            text = line;
        } else {
            // Only the newly appended part can hold the closing quote.
            const std::size_t searchFrom = pending.size();
            pending.append(line);
            p2 = pending.find('"', searchFrom);
            if (p2 == std::string::npos)
                continue;
            text = pending;
            open = false;
        }
        if (int err = storeEntry(t, stored, text, p1, p2))
            return err;
    }
    return ErrNone;
}

// readlingfile, telling how many entries it stored.
int readLingEntries(Model &m, Platform &p, const std::string &path, int &stored)
{
    BusyPointer busy(p);
    for (std::string &s : m.ling.linglines)
        s.clear();
    stored = 0;
    std::string bytes;
    if (int err = readFileBytes(path, bytes))
        return err;
    return parseLanguage(m.ling, bytes, stored);
}

} // namespace

int helpTopicSlot(int hlptopic)
{
    // Topic numbers of the help buttons against the load order of the topics.
    static constexpr int slots[kHelpTopics] = {0, 4, 3, 2, 1, 5, 6, 7};
    if (hlptopic < 1 || hlptopic > kHelpTopics)
        return -1;
    return slots[hlptopic - 1];
}

std::vector<std::string> helpWindowLines(const Model &m, int hlptopic)
{
    std::vector<std::string> out;
    int slot = helpTopicSlot(hlptopic);
    if (slot < 0)
        return out;
    for (const std::string &line : m.ling.hlplines[static_cast<std::size_t>(slot)]) {
        if (line.empty())
            break;
        out.push_back(line);
    }
    return out;
}

char lingDigit(std::string_view element)
{
    for (char c : element)
        if (c >= '0' && c <= '9')
            return c;
    return '0';
}

std::string lingFilePath(const Model &m, char digit)
{
    std::string name = lingFileName(digit);
    std::string found = findCaseInsensitive(m.lingdir, name);
    return found.empty() ? joinPath(m.lingdir, name) : found;
}

int readlingfile(Model &m, Platform &p) { return readlingfile(m, p, lingFilePath(m, lingDigit(m.cfgset[4]))); }

int readlingfile(Model &m, Platform &p, const std::string &path)
{
    int stored = 0;
    return readLingEntries(m, p, path, stored);
}

std::string getlingtext(Model &m, Platform &p, std::string_view key, int mode)
{
    LanguageTable &t = m.ling;
    std::string result = mode == 0 ? "??" : "";
    int low = std::clamp<int>(t.linglow, 0, kLingSlots - 1);
    int last = std::min<int>(t.linglast, kLingSlots - 1);
    bool seenEntry = false;
    for (int i = low; i <= last; ++i) {
        std::string &slot = t.linglines[static_cast<std::size_t>(i)];
        if (slot.empty()) {
            if (!seenEntry)
                t.linglow = static_cast<Cell>(i);
            continue;
        }
        seenEntry = true;
        if (slot.compare(0, key.size(), key) != 0)
            continue;
        if (mode == 0) {
            if (slot.size() <= key.size() || slot[key.size()] != '=')
                continue;
            result = slot.substr(key.size() + 1);
        } else {
            std::size_t eq = slot.find('=');
            if (eq == std::string::npos)
                continue;
            result = slot.substr(eq + 1);
        }
        slot.clear();
        break;
    }
    if (result == "??")
        p.beepTimes(4);
    return result;
}

namespace {
// Every text key and help topic looked up in the lines just read: the
// first `entries` slots, all others empty.
void lookUpTexts(Model &m, Platform &p, int entries);
} // namespace

void loadling(Model &m, Platform &p)
{
    int entries = 0;
    if (readLingEntries(m, p, lingFilePath(m, lingDigit(m.cfgset[4])), entries) != 0) {
        const auto present = presentLanguages(m);
        if (std::find(present.begin(), present.end(), true) == present.end())
            p.message(missingLanguagesMessage(m.lingdir), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
        else
            p.message(displayPath(joinPath(m.lingdir, lingFileName('0'))) + ":" + kFallbackMessage, MsgButtons::Ok,
                      MsgIcon::Warning, kProgramName);
        m.cfgset[4] = "0";
        m.modcfg = kFlagTrue;
        readLingEntries(m, p, lingFilePath(m, '0'), entries);
    }
    lookUpTexts(m, p, entries);
}

int loadlingBytes(Model &m, Platform &p, std::string_view bytes)
{
    for (std::string &s : m.ling.linglines)
        s.clear();
    int entries = 0;
    const int err = parseLanguage(m.ling, bytes, entries);
    lookUpTexts(m, p, entries);
    return err;
}

namespace {

template <typename Word>
Word loadWord(const char *p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether the N bytes at x are those at y. A load compares every text key
// with the keys of lingtext, and where a sanitizer intercepts every memcmp
// a call each would cost more than all the rest of the load: the bytes are
// compared as two overlapping words (or the first, middle and last byte of
// up to 3) in one comparison.
template <std::size_t N>
bool sameBytes(const char *x, const char *y)
{
    static_assert(N >= 1 && N <= 16);
    if constexpr (N >= 8)
        return ((loadWord<std::uint64_t>(x) ^ loadWord<std::uint64_t>(y)) |
                (loadWord<std::uint64_t>(x + N - 8) ^ loadWord<std::uint64_t>(y + N - 8))) == 0;
    else if constexpr (N >= 4)
        return ((loadWord<std::uint32_t>(x) ^ loadWord<std::uint32_t>(y)) |
                (loadWord<std::uint32_t>(x + N - 4) ^ loadWord<std::uint32_t>(y + N - 4))) == 0;
    else
        return ((x[0] ^ y[0]) | (x[N / 2] ^ y[N / 2]) | (x[N - 1] ^ y[N - 1])) == 0;
}

using SameBytes = bool (*)(const char *, const char *);

template <std::size_t... N>
constexpr std::array<SameBytes, sizeof...(N) + 1> sameBytesTable(std::index_sequence<N...>)
{
    return {nullptr, &sameBytes<N + 1>...};
}
// sameBytes<n> for n = 1..16.
constexpr auto kSameBytes = sameBytesTable(std::make_index_sequence<16>());

// The text keys in the order of their texts, which is the order of
// lingtext, and where each key comes first in that order.
struct TextKeyIndex {
    struct SortedKey {
        std::string_view key;
        SameBytes same = nullptr; // compares a text of the key's length with it; none past 16 bytes
        std::uint8_t hidden = 0;  // 1: a memory selectors' kind, out of sight without the access code
        bool repeat = false;      // the same key as the one before (a key listed twice)
    };
    std::array<SortedKey, kTextKeyCount> sorted{};
    std::unordered_map<std::string_view, std::size_t> first;
    std::size_t lastListed = 0; // where the last key in load order stands in `sorted`

    TextKeyIndex()
    {
        for (std::size_t j = 0; j < kTextKeys.size(); ++j) {
            const std::string_view key = kTextKeys[j];
            sorted[j].key = key;
            sorted[j].same = key.size() <= 16 ? kSameBytes[key.size()] : nullptr;
            sorted[j].hidden = key == "INPOR17" || key == "OUTOR19";
        }
        // Stable: of a key listed twice the later listing comes last and wins.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const SortedKey &a, const SortedKey &b) { return a.key < b.key; });
        first.reserve(sorted.size());
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            sorted[k].repeat = k > 0 && sorted[k].key == sorted[k - 1].key;
            first.try_emplace(sorted[k].key, k);
            if (sorted[k].key == kTextKeys.back())
                lastListed = k;
        }
    }
};

const TextKeyIndex &textKeyIndex()
{
    static const TextKeyIndex index;
    return index;
}

// Whether the key of a lingtext entry is the text key `k`.
bool isKey(const std::string &text, const TextKeyIndex::SortedKey &k)
{
    if (text.size() != k.key.size())
        return false;
    return k.same ? k.same(text.data(), k.key.data()) : text == k.key;
}

// Whether a text is `want`, "??" or "-": the text of a key the file lacks.
// Both have two bytes to compare, "-" with its terminating zero.
bool isNoText(const std::string &text, std::string_view want)
{
    return text.size() == want.size() && loadWord<std::uint16_t>(text.c_str()) == loadWord<std::uint16_t>(want.data());
}

// Looking every key up on its own, in load order, takes for each text key
// the first entry left whose key is exactly that key (no key holds an
// equals sign), and for each help topic, in order, the first entries left
// that begin with the topic's key. Entries of one text key go to no other
// text key, so one pass over the entries hands each listing of a key its
// entry; the topics then take what the texts left. The table ends as that
// key-by-key lookup leaves it, scan bounds and beeps included.
void lookUpTexts(Model &m, Platform &p, int entries)
{
    LanguageTable &t = m.ling;
    t.linglast = static_cast<Cell>(std::clamp(entries, 0, kLingSlots) - 1);
    t.linglow = 0;
    const std::size_t used = static_cast<std::size_t>(t.linglast + 1);

    // The entry each key takes, by the key's place in index.sorted.
    const TextKeyIndex &index = textKeyIndex();
    std::array<std::string *, kTextKeyCount> taken{};
    for (std::size_t i = 0; i < used; ++i) {
        std::string &slot = t.linglines[i];
        const std::size_t eq = slot.find('=');
        if (eq == std::string::npos)
            continue;
        auto it = index.first.find(std::string_view(slot).substr(0, eq));
        if (it == index.first.end())
            continue;
        std::size_t k = it->second;
        while (taken[k] && k + 1 < taken.size() && index.sorted[k + 1].repeat)
            ++k;
        if (taken[k])
            continue;
        taken[k] = &slot;
    }
    // The entry the very last lookup took: that of the last text key, as
    // long as no help topic looks up a line after it.
    int lastTaken = -1;
    if (const std::string *last = taken[index.lastListed])
        lastTaken = static_cast<int>(last - t.linglines.data());

    // Into the table walking it in its own order: no search a key, and
    // texts that are already there stay untouched. Keys of other origin
    // stay as they are.
    const bool service = m.serviceMode();
    // The text of a key the file lacks, by SortedKey::hidden.
    // Each is a literal, with a zero after it.
    const std::array<std::string_view, 2> noTexts = {"??", service ? "??" : "-"};
    int missing = 0; // "??" texts, found or not, beep four times each
    auto entry = t.lingtext.begin();
    std::string *const *slot = taken.data();
    for (const TextKeyIndex::SortedKey &k : index.sorted) {
        std::string *const from = *slot++;
        if (k.repeat) {
            --entry; // the entry the same key just had
        } else {
            bool there = false;
            for (; entry != t.lingtext.end(); ++entry)
                if ((there = isKey(entry->first, k)) || entry->first.compare(k.key) > 0)
                    break;
            if (!there)
                entry = t.lingtext.emplace_hint(entry, std::string(k.key), std::string());
        }
        std::string &value = entry->second;
        ++entry;
        // The memory selectors stay out of sight without the access code.
        const std::string_view hiddenText = noTexts[k.hidden];
        if (!from) {
            ++missing;
            if (!isNoText(value, hiddenText))
                value.assign(hiddenText);
            continue;
        }
        const std::string_view text(from->data() + k.key.size() + 1, from->size() - k.key.size() - 1);
        missing += text == "??";
        if (k.hidden && !service) {
            if (!isNoText(value, hiddenText))
                value.assign(hiddenText);
        } else {
            value.assign(text);
        }
        from->clear();
    }

    // The topics take, in their order, the first entries left that begin
    // with their key; one pass hands each entry to the first topic it fits
    // that still wants lines, which is what taking the topics one by one
    // leaves.
    std::array<std::size_t, kHelpTopics> filled{};
    std::array<int, kHelpTopics> lastLine; // the entry of a topic's last line
    lastLine.fill(-1);
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic)
        t.hlplines[topic].resize(static_cast<std::size_t>(kHelpTopicKeys[topic].lines));
    for (std::size_t i = 0; i < used; ++i) {
        std::string &slot = t.linglines[i];
        if (slot.empty())
            continue;
        for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic) {
            auto &lines = t.hlplines[topic];
            if (filled[topic] == lines.size() || !slot.starts_with(kHelpTopicKeys[topic].key))
                continue;
            const std::size_t eq = slot.find('=');
            if (eq == std::string::npos)
                break;
            lines[filled[topic]].assign(slot, eq + 1);
            // A help line the file gives as "??" beeps like a missing text.
            missing += lines[filled[topic]++] == "??";
            if (filled[topic] == lines.size())
                lastLine[topic] = static_cast<int>(i);
            slot.clear();
            break;
        }
    }
    p.beepTimes(4 * missing);
    int emptyTopics = 0; // topics without a first line beep once each
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic) {
        auto &lines = t.hlplines[topic];
        if (lines.empty())
            continue;
        for (auto line = lines.begin() + static_cast<std::ptrdiff_t>(filled[topic]); line != lines.end(); ++line)
            line->clear();
        emptyTopics += lines[0].empty();
        lastTaken = lastLine[topic];
    }
    p.beepTimes(emptyTopics);

    // Each lookup moved linglow up to the last free entry before the first
    // one left, as it stood before that lookup took its own.
    int firstLeft = -1;
    for (std::size_t i = 0; i < used && firstLeft < 0; ++i)
        if (!t.linglines[i].empty())
            firstLeft = static_cast<int>(i);
    if (lastTaken >= 0 && (firstLeft < 0 || lastTaken < firstLeft))
        firstLeft = lastTaken;
    if (firstLeft >= 0)
        t.linglow = static_cast<Cell>(std::max(0, firstLeft - 1));
    else if (t.linglast >= 0)
        t.linglow = t.linglast;
}

} // namespace

std::array<bool, 5> presentLanguages(const Model &m)
{
    std::array<bool, 5> present{};
    for (int d = 0; d < 5; ++d) {
        std::string path = lingFilePath(m, static_cast<char>('0' + d));
        // A file counts when it opens for reading; a folder of that name does not.
        present[static_cast<std::size_t>(d)] = fileExists(path) && std::ifstream(path, std::ios::binary).is_open();
    }
    return present;
}

int initialLangsel(const Model &m)
{
    long long v = numericValue(m.cfgset[4]);
    return v < 0 || v > 4 ? 0 : static_cast<int>(v);
}

int storeLanguageChoice(Model &m, Platform &p, int langsel)
{
    if (langsel < 0 || langsel > 4)
        langsel = 0;
    m.cfgset[4] = std::string(1, static_cast<char>('0' + langsel));
    int err = writesettings(m, p);
    // The choice is kept in the settings; a write that failed is tried again at exit.
    if (err)
        m.modcfg = kFlagTrue;
    m.lingresult = -2;
    return err;
}

} // namespace marlune

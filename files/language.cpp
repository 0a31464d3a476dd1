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
    "TANONOF", "TANCUST", "TANDW", "TANUP", "TANOFS", "TASTCONT", "TASTPROP",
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
    "msgstrasc1a", "cmdtrasc", "inftrasc", "TPNOFILE", "ertrasc1", "ertrasc2", "ertrasc3", "ertrasc4",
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
    "PRNSHRNG", "PRNSHEMP", "PRNPDF",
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

// Sets every slot of linglines to "": only those a read filled since the
// last time can hold anything.
void emptySlots(LanguageTable &t)
{
    const std::size_t filled = static_cast<std::size_t>(std::clamp(t.filledSlots, 0, kLingSlots));
    for (std::size_t i = 0; i < filled; ++i)
        t.linglines[i].clear();
    t.filledSlots = 0;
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
    t.filledSlots = stored;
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
    emptySlots(m.ling);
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
    emptySlots(m.ling);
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

// A short text as one number: its size and its first two bytes (with the
// terminating zero of a one-byte text), so that telling "??" or "-" from
// any other text takes one comparison.
using ShortText = std::uint64_t;

constexpr ShortText shortText(std::string_view text)
{
    return text.size() << 16 | static_cast<unsigned char>(text[0]) |
           (text.size() > 1 ? static_cast<ShortText>(static_cast<unsigned char>(text[1])) << 8 : 0);
}
constexpr ShortText kQuestionMarks = shortText("??");
constexpr ShortText kDash = shortText("-");

// 0 when the text is `want`. Every std::string has room for at least 15
// bytes and its zero, so the two bytes read are always its own.
ShortText differs(const std::string &s, ShortText want)
{
    return (s.size() << 16 | loadWord<std::uint16_t>(s.data())) ^ want;
}

// Keys are handled in groups of this many: one comparison tells whether
// any text of a group needs writing.
constexpr std::size_t kGroup = 8;

// 0 when each of a group's texts is what `want` says. Spelled out with fixed
// offsets into copies on the stack: where the sanitizers check every
// pointer step and every load through a pointer, that leaves one check a
// text.
ShortText groupDiffers(std::string *const *texts, const ShortText *wanted)
{
    std::array<const std::string *, kGroup> text;
    std::array<ShortText, kGroup> want;
    std::memcpy(text.data(), texts, sizeof text);
    std::memcpy(want.data(), wanted, sizeof want);
    return differs(*text[0], want[0]) | differs(*text[1], want[1]) | differs(*text[2], want[2]) |
           differs(*text[3], want[3]) | differs(*text[4], want[4]) | differs(*text[5], want[5]) |
           differs(*text[6], want[6]) | differs(*text[7], want[7]);
}

// The text keys in the order of their texts, which is the order of
// lingtext, each once, with what a load needs to know of it.
struct TextKeyIndex {
    std::vector<std::string_view> keys; // distinct, in lingtext's order
    std::vector<std::uint8_t> listings; // how many times the key list names it
    std::vector<std::uint8_t> hidden;   // a memory selectors' kind, out of sight without the access code
    // The text of a key the file lacks, without and with the access code;
    // padded to whole groups with "??".
    std::vector<ShortText> noText[2];
    std::unordered_map<std::string_view, std::uint32_t> place; // key -> index in keys
    std::uint32_t lastListed = 0; // place of the key looked up last
    std::size_t longest = 0;      // no longer key is a text key

    TextKeyIndex()
    {
        std::vector<std::string_view> sorted(kTextKeys.begin(), kTextKeys.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::string_view key : sorted) {
            if (!keys.empty() && keys.back() == key) {
                ++listings.back();
                continue;
            }
            keys.push_back(key);
            listings.push_back(1);
            const bool isHidden = key == "INPOR17" || key == "OUTOR19";
            hidden.push_back(isHidden);
            noText[0].push_back(isHidden ? kDash : kQuestionMarks);
            noText[1].push_back(kQuestionMarks);
            longest = std::max(longest, key.size());
        }
        for (auto &texts : noText)
            texts.resize((keys.size() + kGroup - 1) / kGroup * kGroup, kQuestionMarks);
        place.reserve(keys.size());
        for (std::uint32_t u = 0; u < keys.size(); ++u)
            place.emplace(keys[u], u);
        lastListed = place.at(kTextKeys.back());
    }
};

const TextKeyIndex &textKeyIndex()
{
    static const TextKeyIndex index;
    return index;
}

// Where the text of each key lives in a lingtext, by its place in the
// index, padded to whole groups with a "??" nobody writes. A map never gets
// back a shape it had, nor shares one with another map, so an equal shape
// proves that the map is the one these point into and that no entry came or
// went since.
struct KeyTexts {
    std::uint64_t shape = 0;
    std::vector<std::string *> texts;
};

std::string *const *keyTexts(TextMap &lingtext, const TextKeyIndex &index)
{
    thread_local KeyTexts cache;
    if (cache.shape != lingtext.shape()) {
        static std::string padding = "??";
        cache.texts.assign(index.noText[0].size(), &padding);
        for (std::size_t u = 0; u < index.keys.size(); ++u)
            cache.texts[u] = &lingtext.try_emplace(std::string(index.keys[u])).first->second;
        cache.shape = lingtext.shape();
    }
    return cache.texts.data();
}

// The first byte of every help topic's key.
struct TopicStarts {
    std::array<bool, 256> any{};
    TopicStarts()
    {
        for (const HelpTopicKey &topic : kHelpTopicKeys)
            any[static_cast<unsigned char>(topic.key[0])] = true;
    }
};

// Looking every key up on its own, in load order, takes for each text key
// the first entry left whose key is exactly that key (no key holds an
// equals sign), and for each help topic, in order, the first entries left
// that begin with the topic's key. Entries of one text key go to no other
// text key, so one pass over the entries hands each listing of a key its
// entry; the topics then take what the texts left. The table ends as that
// key-by-key lookup leaves it, scan bounds and beeps included.
//
// A load costs what the file holds plus a few comparisons for every group
// of keys and lines: the texts are found through keyTexts() instead of a
// search, and texts already as they must end stay untouched.
void lookUpTexts(Model &m, Platform &p, int entries)
{
    LanguageTable &t = m.ling;
    t.linglast = static_cast<Cell>(std::clamp(entries, 0, kLingSlots) - 1);
    t.linglow = 0;
    const std::size_t used = static_cast<std::size_t>(t.linglast + 1);
    const TextKeyIndex &index = textKeyIndex();

    // The entries each key takes, by the key's place in the index: how many
    // and the last one (whose text the key keeps); and every entry taken.
    thread_local std::vector<std::uint8_t> takenCount;
    thread_local std::vector<std::string *> lastTaken;
    thread_local std::vector<std::uint32_t> takenKeys;
    thread_local std::vector<std::string *> takenEntries;
    takenCount.assign(index.keys.size(), 0);
    lastTaken.resize(index.keys.size());
    takenKeys.clear();
    takenEntries.clear();
    for (std::size_t i = 0; i < used; ++i) {
        std::string &slot = t.linglines[i];
        const std::size_t eq = slot.find('=');
        if (eq > index.longest)
            continue;
        auto it = index.place.find(std::string_view(slot).substr(0, eq));
        if (it == index.place.end())
            continue;
        const std::uint32_t u = it->second;
        if (takenCount[u] == index.listings[u])
            continue;
        if (takenCount[u]++ == 0)
            takenKeys.push_back(u);
        lastTaken[u] = &slot;
        takenEntries.push_back(&slot);
    }

    const bool service = m.serviceMode();
    const ShortText *noText = index.noText[service].data();
    std::string *const *texts = keyTexts(t.lingtext, index);

    // Keys without an entry for their last listing get the text of a
    // missing key; a group whose texts are all that already is left alone.
    const std::size_t padded = index.noText[0].size();
    for (std::size_t g = 0; g < padded; g += kGroup) {
        if (groupDiffers(texts + g, noText + g) == 0)
            continue;
        for (std::size_t u = g; u < std::min(g + kGroup, index.keys.size()); ++u)
            if (takenCount[u] < index.listings[u] && differs(*texts[u], noText[u]))
                texts[u]->assign(noText[u] == kDash ? "-" : "??");
    }
    // Keys whose every listing found an entry get its text; the memory
    // selectors stay out of sight without the access code.
    for (std::uint32_t u : takenKeys) {
        if (takenCount[u] < index.listings[u])
            continue;
        std::string &text = *texts[u];
        if (index.hidden[u] && !service) {
            if (differs(text, kDash))
                text.assign("-");
        } else {
            text.assign(*lastTaken[u], index.keys[u].size() + 1, std::string::npos);
        }
    }
    // Every listing without an entry and every "??" text beeps four times.
    int missing = kTextKeyCount - static_cast<int>(takenEntries.size());
    for (std::string *entry : takenEntries) {
        missing += std::string_view(*entry).substr(entry->find('=') + 1) == "??";
        entry->clear();
    }

    // The topics take, in their order, the first entries left that begin
    // with their key; one pass hands each entry to the first topic it fits
    // that still wants lines, which is what taking the topics one by one
    // leaves. Only entries whose first byte begins a topic's key can fit
    // (a consumed entry's first byte is its terminating zero).
    static const TopicStarts topicStarts;
    std::array<std::size_t, kHelpTopics> filled{};
    std::array<int, kHelpTopics> lastLine; // the entry of a topic's last line
    lastLine.fill(-1);
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic)
        t.hlplines[topic].resize(static_cast<std::size_t>(kHelpTopicKeys[topic].lines));
    for (std::size_t i = 0; i < used; ++i) {
        std::string &slot = t.linglines[i];
        if (!topicStarts.any[static_cast<unsigned char>(slot[0])])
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
    int lastTakenSlot = -1; // the entry the very last lookup took
    if (takenCount[index.lastListed] == index.listings[index.lastListed])
        lastTakenSlot = static_cast<int>(lastTaken[index.lastListed] - t.linglines.data());
    for (std::size_t topic = 0; topic < kHelpTopicKeys.size(); ++topic) {
        auto &lines = t.hlplines[topic];
        if (lines.empty())
            continue;
        // Lines past those filled now are empty but for what the last load filled.
        const std::size_t before = std::min(t.filledLines[topic], lines.size());
        for (std::size_t line = filled[topic]; line < before; ++line)
            lines[line].clear();
        t.filledLines[topic] = filled[topic];
        emptyTopics += lines[0].empty();
        lastTakenSlot = lastLine[topic];
    }
    p.beepTimes(emptyTopics);

    // Each lookup moved linglow up to the last free entry before the first
    // one left, as it stood before that lookup took its own.
    int firstLeft = -1;
    for (std::size_t i = 0; i < used && firstLeft < 0; ++i)
        if (!t.linglines[i].empty())
            firstLeft = static_cast<int>(i);
    if (lastTakenSlot >= 0 && (firstLeft < 0 || lastTakenSlot < firstLeft))
        firstLeft = lastTakenSlot;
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

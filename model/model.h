#pragma once
// The model of one installation (one console, one to five organ bodies) and
// the state of the running program beside it. Windows and routines share one
// Model object and address its tables by name and index; tests make fresh
// ones. Table sizes, cell layouts and value codes are fixed by the project
// file formats, so they must not change.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/limits.h"

namespace marlune {

using Cell = std::int16_t;

inline constexpr Cell kUnset = 9999;      // a cell that is not set
inline constexpr int kFlagTrue = -1;      // program flags are 0 / -1

template <std::size_t N>
using Table1 = std::array<Cell, N>;
template <std::size_t R, std::size_t N>
using Table2 = std::array<std::array<Cell, N>, R>;

// Per-body tables have room for a sixth body (index 5) that nothing reads.
inline constexpr int kBodySlots = 6;

inline constexpr int kRegtabSize = 51;
inline constexpr int kTasttabSize = 101;
inline constexpr int kFunzRows = 16;
inline constexpr int kFunzParams = 301;
inline constexpr int kGrptabSize = 257;
inline constexpr int kCtutabSize = 10753;
inline constexpr int kReguscSize = 385;
inline constexpr int kLineWords = 14;
inline constexpr int kGrprecWords = 8;
inline constexpr int kTastrecWords = 7;

using Regtab = Table1<kRegtabSize>;
using Tasttab = Table1<kTasttabSize>;
using Funztab = Table2<kFunzRows, kFunzParams>;
using Grptab = Table1<kGrptabSize>;
using Ctutab = Table1<kCtutabSize>;
using Regusc = Table1<kReguscSize>;
using Xchgblk = Table1<101>;

// Index of keyboard k's Tastrec (k = 1..8) in tasttab.
constexpr int tastrecBase(int k) { return 7 * k - 6; }
// Index of group g's Grprec (g = 1..32) in a grptab row.
constexpr int grprecBase(int g) { return 8 * g - 7; }

// Function rows of funztab.
enum FunzRow : int {
    FxFixedCombinations = 0,
    FxRipieni = 1,
    FxCrescendo = 2,
    FxAutoPedal = 3,
    FxCancellers = 4,
    FxGeneralCombinations = 5,
    FxParticularCombinations = 6,
    FxReversibles = 7,
    FxTransposer = 8,
    FxExpressions = 9,
    FxTableP = 10,
    FxRadio = 11,
    FxProportionalMode = 12,
    FxPalletOpening = 13,
    FxMemorySelectors = 14,
    FxMidi = 15,
};

// Help topics, numbered as the help window expects them.
inline constexpr int kHelpTopics = 8;

// The language table as loaded from a language file.
struct LanguageTable {
    std::array<std::string, 1201> linglines; // entries "KEY=text"; "" = free or consumed
    Cell linglast = -1;
    Cell linglow = 0;
    std::map<std::string, std::string, std::less<>> lingtext; // text of every text key
    // Help topics in load order: HLAGG, HTAS, HLIST, HCTU, HLAUTLINE, HLTP, HLESP, HLRIPI.
    std::array<std::vector<std::string>, kHelpTopics> hlplines;
};

// The model is one object made of parts that live for different spans: what
// a project holds (reset by New and Open), the names of the open project's
// files, the program's settings, the loaded language, and the state of the
// running program. Every name is used as a member of the model (m.regtab,
// m.cfgset, m.text(...)); the parts are there so that a reset or a copy can
// take exactly the part it concerns.

// Everything one project holds: its tables, names, order lists and project
// settings, read from and written to its files.
struct ProjectTables {
    // ---- console-wide tables ----
    Regtab regtab{};
    Tasttab tasttab{};
    Funztab funztab{};

    // ---- per organ body (index 0..4; 5 exists and is never read) ----
    std::array<Grptab, kBodySlots> grptab{};
    std::array<Ctutab, kBodySlots> ctutab{};
    std::array<Regusc, kBodySlots> regusc{};
    std::array<std::array<std::string, 33>, kBodySlots> grpname{};

    // ---- table P, names, couplers ----
    std::array<std::string, 256> tabprows{};
    std::array<std::string, 256> regname{};
    std::array<std::string, 9> tastname{};
    std::array<std::string, 185> couplercat{};
    Table2<5, 256> couplertab{}; // couplertab[field][entry]

    // ---- order lists of the project ----
    std::array<std::string, 49> ingrlist{}, usclist{}, ingrkeys{}, usckeys{};
    // The output order divided into its console part and its organ part,
    // rebuilt by every full address refresh. The organ part has room for the
    // whole order, so a hand-edited file with many organ reserves keeps them.
    std::array<std::string, 49> usclistcons{}, usclistcorg{};

    // ---- project settings ----
    std::array<std::string, 49> prjset{};

    // ---- structure ----
    int ncons = 0;
    int ncorg = 0;
    int sysmode = 0;
    int usccount = 0;

    // Version tag of the project file read last, and the one this program writes.
    std::string prfver, curver;

    bool operator==(const ProjectTables &) const = default;
};

// Where the open project lives: its folder and the names of its files.
struct ProjectFiles {
    std::string prjbase, prffile, numfile, ascfile, prjdir, openpath;
    // Number files ".NU<k>" from this digit on that a smaller structure gave
    // up (0 = none), for the project at surplusBodyFilesBase (folder and base
    // name). They are deleted only once the smaller project has been saved,
    // so a project closed without saving still opens as it is on disk.
    int surplusBodyFilesFrom = 0;
    std::string surplusBodyFilesBase;

    bool operator==(const ProjectFiles &) const = default;
};

// The elements of the settings list the program uses (their readings are
// in model/settingslist.h); the others are kept as they were read.
enum class SettingElement : std::size_t {
    PacingCounts = 0,  // busy-loop passes per byte at 9600 and 19200 baud, " 0 0" uncalibrated
    MarkerLayout = 1,  // the line editor's picker markers, ">1 1 8 13 ..."
    WindowMode = 2,    // " 2" full-screen windows, " 3" fixed-size windows
    LanguageDigit = 4, // the digit of the language file CONSTF<d>.VBE
    PortCode = 5,      // serial port index 0..11, plus 12 for 19200 baud
    ServiceCode = 6,   // the service-mode access code, or "0"
    LastProject = 7,   // path of the project opened last
    Reopen = 8,        // "1": reopen the last project at start
};

// The program's own settings: the settings file, the base profile and
// vocabularies, the program's folders and the window layout.
struct ProgramSettings {
    // ---- order lists of the base profile ----
    std::array<std::string, 25> baseingrlist{}, baseusclist{}, baseingrkeys{}, baseusckeys{};

    // ---- base vocabularies ----
    std::array<std::string, 1025> baseregname{};
    std::array<std::string, 513> basetastname{}, basegrpname{};

    // ---- settings list ----
    std::array<std::string, 25> cfgset{};
    int cfgrecover = 0;

    std::string cfgdir, lingdir, apppath, appdrive;

    float scalex = 0, scaley = 0, offsetx = 0, offsety = 0;
    float layleft = 0, laywidth = 0, laytop = 0, layheight = 0;
    int winmode = 0;
    float winleft = 0, wintop = 0;

    // The access code that unlocks the service mode. A setting of the
    // program, never shown or written anywhere but where the user typed it.
    std::string serviceCode = "KTRB";

    // True while settings element 6 holds the access code exactly.
    bool serviceMode() const { return cfgset[static_cast<std::size_t>(SettingElement::ServiceCode)] == serviceCode; }
};

// The language loaded last and how its loading went.
struct LoadedLanguage {
    LanguageTable ling;
    int linglock = 0;
    int lingresult = 0;

    // The loaded text of a language key; "" before any language is loaded.
    const std::string &text(std::string_view key) const;
};

// The page the user set up for printing: the paper (portrait width and
// height), its orientation and the margins, in points. Width 0: none set up.
struct PrintPage {
    double width = 0, height = 0;
    bool landscape = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PrintPage &) const = default;
};

// What the running program keeps between windows: the body shown, the
// change marks, the exchange block, the working copies of open windows and
// the page set up for printing.
struct RunningState {
    int corgsel = 0;
    int modnum = 0, modtabp = 0, modprf = 0, modcfg = 0;
    int escflag = 0;
    int ctustyle = 0;
    int txport = 0, txbaud = 0, txtarget = 0;
    int hlptopic = 0;
    PrintPage printpage{};

    Xchgblk xchgblk{};

    // ---- combination-line work copy ----
    Ctutab ctuwork{};
    Table1<33> ctucount{};
    int ctutotal = 0;

    bool operator==(const RunningState &) const = default;
};

struct Model : ProjectTables, ProjectFiles, ProgramSettings, LoadedLanguage, RunningState {};

} // namespace marlune

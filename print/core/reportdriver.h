#pragma once
// The input/output report driver: the section list that follows the
// project's order of kinds, the walk that asks a report builder for one
// header or section at a time, and what of the finished preview goes to the
// printer. Everything here works on plain lists of lines (single-byte text,
// as the model holds it); the print window shows and prints them.
//
// How the driver calls a report builder
// -------------------------------------
// The extended report comes from buildextio (extioreport.h), the compact one
// from buildcompactio (compactioreport.h). The driver calls the report's
// builder once for the project header (code 90), once per console section of
// the section list (body 0), and per organ body b once for that body's
// header (code 91 + b, body 0) and once per organ section (body b). The
// builder only appends lines; it reads the model and the window texts
// through ReportEnv and must not keep either. A failure on the way (a
// PrintFailure, or memory running out) reaches the print window, which
// reports it with its error message and stays usable.

#include "model/model.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// A language lookup: the text of a key (what the loaded language file gives).
using TextLookup = std::function<std::string(std::string_view key)>;
// The lookup over the model's loaded language table.
TextLookup modelTexts(const Model &m);

// A failure while a report or sheet is built or printed, with the run-time
// error number that the print window's error message shows.
class PrintFailure : public std::runtime_error {
public:
    explicit PrintFailure(int number, const std::string &what = "print failure")
        : std::runtime_error(what), number_(number)
    {
    }
    int number() const { return number_; }

private:
    int number_;
};

// The number shown when the printer cannot start, go on or finish a job.
inline constexpr int kPrinterErrorNumber = 482;

// The line that ends a page in a report's preview: a blank, "<", the section
// sign (code 167 of the code page) and ">".
inline const std::string kPageMarker = " <\xA7>";

// Codes of the section list and of the headers: the reports' own numbering,
// not the kinds' (buildseclist maps each order kind to its section). One
// call of a report builder adds the header or section its code names, or
// every section at once (Everything).
namespace section {
enum Code : int {
    Everything = 0,
    StopTabs = 1,
    KeyboardKeys = 2,
    FixedCombinations = 3,
    Ripieni = 4,
    Crescendo = 5,
    AutoPedal = 6,
    Cancellers = 7,
    Transposer = 8,
    AdjustablePistons = 9,
    Reversibles = 10,
    Expressions = 11,
    Radio = 12,
    ProportionalMode = 13,
    PalletOpening = 14,
    MemorySelectors = 15,
    Midi = 16,
    OrganStopOutputs = 20,
    OrganExpressionOutputs = 21,
    OrganGroups = 22,
    InputReserve = 1000,  // prints nothing
    OutputReserve = 2000, // prints nothing
    ProjectHeader = 90,
};
constexpr Code bodyHeader(int body) { return static_cast<Code>(91 + body); } // body 0..4
} // namespace section

// The section list: console sections in cells 0..19 and organ sections in
// cells 20..29, each part ended by its first 0; cell 30 is never used.
using Seclist = std::array<Cell, 31>;
inline constexpr int kSeclistConsoleFirst = 0;
inline constexpr int kSeclistConsoleEnd = 20; // one past the console part
inline constexpr int kSeclistOrganFirst = 20;
inline constexpr int kSeclistOrganEnd = 30;

// Builds the section list from the project's order lists (display texts,
// compared exactly with the kind texts). A kind with no section takes no
// cell; a reserve entry takes one and prints nothing. Entries beyond the
// room of a part are left out, so the list is never written past its cells.
Seclist buildseclist(const Model &m, const TextLookup &text);

// What a report builder reads besides the model: the print window's texts.
struct ReportEnv {
    const Model &model;
    TextLookup text;
    std::string prndate;  // "  (d/m/yy)"
    std::string starline; // 78 asterisks
    std::string dashline; // 78 hyphens
    std::string modetext; // set by the driver for every run
};

// Report modes: 0 extended console and organ bodies, 1 extended console,
// 2 extended organ outputs, 3 compact.
enum ReportMode : int { ExtendedAll = 0, ExtendedConsole = 1, ExtendedOrgan = 2, Compact = 3 };

// The text of the system mode in the report headers.
std::string reportModeText(const Model &m, const TextLookup &text);

// One step of a report: a builder call for a header or section (code, and
// the 0-based organ body: 0 for the console sections and for every header),
// or the page marker that ends the console part or an organ body.
struct ReportStep {
    int code = 0;
    int body = 0;
    bool pageEnd = false;
    bool operator==(const ReportStep &) const = default;
};

// The steps of one report in order: the header and the console sections of
// the section list, then per organ body its header and the organ sections,
// each part followed by a page marker (none in the compact report).
std::vector<ReportStep> reportSteps(const Model &m, const Seclist &seclist, ReportMode mode);

// The preview of one report: its builder's lines step by step, and the
// final line. Sets env.modetext first.
std::vector<std::string> ioReportLines(ReportEnv &env, const Seclist &seclist, ReportMode mode);

// Appends the final line of a preview: the text of Endpage and, in signed
// form, the number of lines before it minus 1.
void appendFinalLine(std::vector<std::string> &lines, const TextLookup &text);

// ---- what reaches the printer ------------------------------------------------

// One printed line; newPage: the line starts a fresh page.
struct PrintedLine {
    bool newPage = false;
    std::string text;
};

// The lines of a preview as they are printed: the final line left out,
// every other line behind the margin, and, when markersBreak, each page
// marker turned into a new page before the next printed line (a marker
// after the last printed line adds no empty page).
std::vector<PrintedLine> printedLines(const std::vector<std::string> &preview, std::string_view margin,
                                      bool markersBreak);

// The left margin of the input/output reports: six blanks when the printer
// realised a font size whose integer part is 9, none otherwise.
std::string reportMargin(double printerPointSize);
// The left margin of the table P report.
inline const std::string kTablePMargin = "  ";

} // namespace marlune

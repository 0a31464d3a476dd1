#pragma once
// What the print window decides, apart from the window: its menu commands,
// the texts of its questions and of its error report, the date suffix of
// the printouts, the panels' number pickers and the chart the one-chart
// panel asks for.

#include "model/model.h"
#include "print/core/printjobs.h"
#include "print/core/reportdriver.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

// ---- menu commands -------------------------------------------------------------

// The entries of the print menu, by their place in it.
enum class PrintCommand : int {
    CustomPrint = 0,
    ExtendedAll = 2,
    ExtendedConsole = 3,
    ExtendedOrgan = 4,
    CompactReport = 5,
    TablePReport = 7,
    ChartsAllBodies = 9,
    ChartOneGroup = 10,
    ConnectionSheets = 12,
    OneConnectionSheet = 13,
    LabelSheets = 15,
    OneLabelSheet = 16,
    PrinterSetup = 18,
    Exit = 20,
};
inline constexpr int kPrintMenuEntries = 21;

struct PrintMenuEntry {
    int index;
    const char *captionKey; // nullptr: a separator
};
// Indexes 0..20 in order; separators at 1, 6, 8, 11, 14, 17 and 19.
extern const std::array<PrintMenuEntry, kPrintMenuEntries> kPrintMenu;

// Whether a text report asks before it prints its preview: the menu's
// commands ask, the custom print prints without a question.
enum class ReportQuestion { Ask, PrintWithoutAsking };

// The commands that ask first (askprint), as opposed to those that ask
// themselves after building their preview, or never.
bool commandAsksFirst(int index);

// The charts commands run only when organ body 1 has 1 to 32 output groups.
bool chartsPossible(const Model &m);

// ---- custom print ----------------------------------------------------------------

// The six parts of a custom print, top to bottom, in the order they run.
enum class CustomPart : int {
    ExtendedReport = 0,
    CompactReport = 1,
    TablePReport = 2,
    ChartsCurrentBody = 3,
    ConnectionSheets = 4,
    LabelSheets = 5,
};
inline constexpr int kCustomParts = 6;
inline constexpr std::array<bool, kCustomParts> kCustomDefaults{true, false, true, true, true, true};
extern const std::array<const char *, kCustomParts> kCustomCaptionKeys;

// The caption of the connection-sheets box: its command text, a blank and
// the numbering line.
std::string customConnectionCaption(const TextLookup &text, bool numbering);

// ---- questions and the error report ---------------------------------------------

// Removes the first "&" of a text, joining what stood around it.
std::string withoutFirstAmpersand(std::string_view text);

// The question before a chart or sheet command: the command's caption, for
// the connection sheets a line with the numbering choice, then a line with
// the text of GRPCONF; the first "&" of the whole goes.
std::string askprintText(const std::string &caption, bool numbering, const TextLookup &text);

// The error report: the text of PRNERR, the number with a blank in place of
// a plus sign, two blanks and the tag of the sheet step in progress.
std::string errorReportText(const TextLookup &text, int number, const std::string &errtag);

// The run-time error numbers reported for a failure that carries none, and
// for memory running out.
inline constexpr int kUnexpectedFailureNumber = 5;
inline constexpr int kOutOfMemoryNumber = 7;

// ---- window texts -----------------------------------------------------------------

inline const std::string kStarLine(78, '*');
inline const std::string kDashLine(78, '-');

// The date separator of a short date format ("dd.MM.yy" gives '.'): its
// first character that is no letter, quote or blank; '/' when there is none
// ("d MMM yyyy").
char dateSeparatorOf(std::string_view shortDateFormat);
// "  (d/m/yy)": day and month without a leading zero, the year's last two
// digits, the given separator.
std::string prndateText(int day, int month, int year, char separator);

// ---- the panels' pickers ---------------------------------------------------------

// The text and value a number box keeps after a change: the numeric value
// of the text, held to `maximum` ("0" for 0, an empty or a non-numeric text,
// and for a negative number, which the paired scroll bar cannot take).
struct PickerValue {
    std::string text;
    int value = 0;
};
PickerValue pickerValue(std::string_view text, int maximum);

// The group count of the organ body a body picker shows (its value - 1 when
// above 0, else body 0), held to 0..32.
int pickerGroupCount(const Model &m, int bodyPickerValue);

// The one-chart panel's print button. First it sets to 1 a group picker
// that stands at 0 while one group is wanted, and, with two or more organ
// bodies, a body picker that stands at 0; then it reads the pickers.
bool groupPickerToOne(bool allGroups, int groupPickerValue);
bool bodyPickerToOne(const Model &m, int bodyPickerValue);

// The chart the button asks for, from the pickers as they then stand: the
// group (0 = every group, otherwise at least 1) and the 0-based organ body
// (a body picker outside 1..ncorg, or a single organ body, gives body 0).
// A group the body does not have is not shown.
struct ChartRequest {
    int group = 0;
    int body = 0;
    bool shown = false;
    bool operator==(const ChartRequest &) const = default;
};
ChartRequest chartRequest(const Model &m, bool allGroups, int groupPickerValue, int bodyPickerValue);

// The one-chart panel as the user sees it: the organ-body picker, the "all
// groups" box and the group picker, each picker a scroll bar with a number
// box beside it. Each change the user makes is one call; the window then
// shows the panel's state as it stands. Choosing an organ body puts the
// group picker back to 0 of that body's groups; a typed number is held to
// what its scroll bar can take.
struct NumberPicker {
    int value = 0;
    int maximum = 0;
    std::string text;
    bool enabled = true;
    bool operator==(const NumberPicker &) const = default;
};

class ChartPanel {
public:
    // The panel as the print window opens: the group picker on group 1 of
    // the current organ body when it has groups; with two or more organ
    // bodies the body picker on organ body 1 (and so the group picker on 0),
    // with one the body picker, its label and the "all groups" box disabled.
    explicit ChartPanel(const Model &m);

    const NumberPicker &body() const { return body_; }
    const NumberPicker &group() const { return group_; }
    bool allGroups() const { return allGroups_; }

    void moveBody(int value);
    void typeBody(std::string_view text);
    void setAllGroups(bool on);
    void moveGroup(int value);
    void typeGroup(std::string_view text);
    // The chart button: a picker that stands at 0 goes to 1 first (see
    // groupPickerToOne, bodyPickerToOne); then the chart the pickers ask for.
    ChartRequest press();

private:
    const Model &m_;
    NumberPicker body_, group_;
    bool allGroups_ = false;
};

// The charts one run of the chart window draws: every group (group 0) of
// every organ body (body -1), every group of one organ body (0-based), or
// one group of one body.
struct ChartSelection {
    int group = 0;
    int body = -1;
    bool operator==(const ChartSelection &) const = default;
};
inline constexpr ChartSelection kEveryChart{};

// The part of the charts document a selection prints, for its file's name.
DocumentPart chartDocumentPart(ChartSelection selection);

// The entries of the one-sheet list: " 1", " 2", ... up to the count.
std::vector<std::string> sheetListEntries(int sheets);

} // namespace marlune

#pragma once
// The combination-lines window's working state: every output group's lines
// of the current organ body in editor form, the group and page shown, the
// line editor's commands taken from the exchange block, the coupler-line
// jobs, and what OK and ESC store or ask. Nothing reaches ctutab before ok().
//
// No command ever takes the body past its 768 lines: an insert, a series or
// a coupler job that would is refused with a message and the lines stay.

#include "combinations/core/ctuchart.h"
#include "combinations/core/lineexchange.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune {

inline constexpr int kCtuRows = 24;

// Paging commands.
namespace ctupage {
inline constexpr int None = -1;
inline constexpr int LineDown = 1;
inline constexpr int LineUp = 2;
inline constexpr int PageDown = 3;
inline constexpr int PageUp = 4;
} // namespace ctupage

// The result of a coupler job, in the shape of ctuwork / ctucount.
struct CouplerJobResult {
    Ctutab lines{};
    Table1<33> counts{};
    int total = 0;
    bool refused = false; // the result would exceed 768 lines: nothing changes
};

// Generates the coupler lines of every group of the current body from
// ctuwork / ctucount, using couplertab, tasttab and regtab.
CouplerJobResult generateCouplerLines(const Model &m);
// Removes every generated coupler line from ctuwork / ctucount.
CouplerJobResult removeCouplerLines(const Model &m);
// Runs the job asked in the exchange block's command word (0 generate,
// 1 remove); a refused job keeps ctuwork's lines.
CouplerJobResult runCouplerJob(const Model &m);
// Language key of what the job asked in the exchange block does (the
// caption of the button that asked for it); "" for no job.
const char *couplerJobKey(const Model &m);
// The coupler window's answer: the result into ctuwork / ctucount /
// ctutotal (when taken over) and the command word := 100.
void finishCouplerJob(Model &m, const CouplerJobResult *taken);

// The distinct first and last outputs 1..127 of the lines, ascending: the
// marks of the chart's scale.
std::vector<int> chartOutputs(const std::vector<EditorLine> &lines);

// The group number box: the text it shows and the group chosen.
struct GroupBox {
    std::string text;
    int group = 1;
};
// After the user typed `text`: a number above the group count shows the
// count; a number above 0 chooses that group (rounded), and the box then
// shows the chosen group when it is another one; anything else leaves the
// current group and the typed text.
GroupBox groupTyped(std::string_view text, int groupCount, int current);
// When the box loses the focus: above the count the count, below 1 or no
// number at all the first group.
GroupBox groupBoxLeft(std::string_view text, int groupCount);

class CtuSession {
public:
    CtuSession(Model &m); // the window's load: work copy, counts, couplers

    int groupCount() const;
    int lineCount(int group) const; // counted lines of a group (1..32)
    const EditorLine &line(int group, int n) const { return grplines_[group - 1][n - 1]; }
    std::vector<EditorLine> groupLines(int group) const;

    int curgrp = 1;
    int firstline = 1;
    int grpcount = 1;
    int rowsshown = 1;
    int pagecmd = ctupage::None;
    int editline = 0;
    int ncouplers = 0;
    bool nocoupline = true;
    // The paging bar: shown while the group has more lines than rows;
    // barline is the first line shown when the bar last moved the page (or
    // when it was shown), and the bar always stands at it between moves.
    bool barShown = false;
    int barline = 1;

    // After any modal window closed: reloads on 0 / 100, then refreshes.
    void activate(Platform &p);
    // Applies a pending editor command and paging command.
    void refresh(Platform &p);
    void setGroup(Platform &p, int group);
    void page(Platform &p, int cmd);
    // The bar moved to `value`. It works as a relative control: a step
    // either way moves a line, a step of more than four (the trough, or a
    // drag) a page; downwards only while at least three rows show lines.
    // True when the page moved.
    bool barMoved(Platform &p, int value);

    // "Group 2   --    ( g2   Pedal )    --    proportional output groups   ( 606 / 768)":
    // the group shown, its name, whether it is proportional, and the lines
    // the body holds out of 768.
    std::string statusLine() const;
    // What the chart of the group shown is drawn from, in a window `width`
    // twips wide.
    LinesChartInput chartInput(double width) const;

    // The round trip through the line editor on line `lineNumber` of the
    // group shown (the row under the last line for a new one): the line is
    // handed over in the exchange block, `runEditor` shows the editor
    // modally with the busy pointer up while it loads, and the editor's
    // answer is applied as the lines come back into view.
    void editLine(Platform &p, int lineNumber, const std::function<void()> &runEditor);

    // The row under the last line is offered while the body has room.
    bool newLineOffered() const;
    // Writes the line (empty for the new-line row) into the exchange block.
    void beginEdit(int lineNumber);
    // Flattens and writes the coupler job into the exchange block.
    void beginCouplerJob(int job);

    // Whether the flattened table (every word after the header) or a
    // group's line count differs from what is stored.
    bool changed();
    // OK: true when the window may close (lines and counts written).
    bool ok(Platform &p);
    // ESC / close box: true when the window may close (nothing written).
    bool cancel(Platform &p);

    void flatten();
    void unflatten();

private:
    void apply(Platform &p);
    void recount(int group);
    void paging(int cmd);

    Model &m_;
    std::vector<std::array<EditorLine, kMaxLines + 1>> grplines_;
};

} // namespace marlune

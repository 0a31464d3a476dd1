#pragma once
// The chart of one output group's combination lines: a scale of the group's
// outputs and one row per line with a bar from its first to its last output.
// Two charts are drawn from the same pieces:
//
//   - the chart inside the combination-lines window (ctuchart): up to 24
//     rows of the page shown, with the row labels (line numbers, selectors,
//     the new-line row) handed back as data for the window to place;
//   - the chart window of the print window: the first 24 rows on the window
//     (drawChartOnWindow) and every row on paper, 30 rows a page
//     (printChart), over a private copy of the stored lines.
//
// Every distinct output 1..127 of the lines is a mark of the scale (there is
// no limit on their number), so every bar end has its place; an output
// outside 1..127 is put at the nearer edge of the scale.
//
// Everything is drawn through a DrawingSurface; coordinates are twips.

#include "combinations/core/lineexchange.h"
#include "model/model.h"
#include "platform/core/drawing.h"

#include <array>
#include <string>
#include <vector>

namespace marlune {

// ---- pieces both charts share ------------------------------------------------------

// Colours of the label backgrounds and of the grids.
inline constexpr BgrColour kBgrLabelFace = 0xD8E9EC;     // even rows, new-line row
inline constexpr BgrColour kBgrLabelFaceAlt = 0xC8DFE3;  // odd rows
inline constexpr BgrColour kBgrLinesGrid = 0xA0A0A0;     // lines window grid
inline constexpr BgrColour kBgrChartGrid = 0x808080;     // chart window and paper grid
inline constexpr BgrColour kBgrLockedBar = 0x000080;     // dark red
inline constexpr BgrColour kBgrCouplerBar = 0x008000;    // dark green

// The selector text when a line has no selector: in the lines window and in
// the chart window (one blank fewer).
inline constexpr const char *kNoSelectorLines = " -    ";
inline constexpr const char *kNoSelectorChart = " -   ";

// A number as the charts write it in texts: a blank (or the minus sign) and
// the digits.
std::string chartNumber(int n);

// The lines of one group of an organ body, unpacked from a line table laid
// out as ctutab (records group after group, the counts from the body's
// output-group records). Every counted line is returned, at most 768 in the
// whole body; a group beyond the body's group count has none.
std::vector<EditorLine> unpackGroupLines(const Model &m, const Ctutab &table, int body, int group);

// The lines a chart shows: the leading lines whose keyboard is 1..8.
std::vector<EditorLine> chartedLines(const std::vector<EditorLine> &lines);

// Memory selectors are in use (1..32 of them): the charts then show each
// line's selector beside it.
bool selectorsInUse(const Model &m);

// Bar colour and pen width by line kind: kind 1 dark red, kind 2 dark green
// and thinner, any other black.
struct BarStyle {
    BgrColour colour = kBgrBlack;
    int width = 2;
};
BarStyle barStyle(int kind);

// "t 2 ( 13 -  24)   r 5 + r 12  ": keyboard, key range, stop 1 always,
// stops 2..6 when above 0.
std::string chartRowText(const EditorLine &line);

// " S 3.2" for selector code 18; `none` for a code below 1.
std::string chartSelectorText(int code, const char *none);

// Positions of outputs on a scale whose lowest output sits at `left` and
// whose highest at about left + span. With one output only, the span counts
// as one output step.
class ChartScale {
public:
    ChartScale(const std::vector<int> &outputs, double left, double span, bool singlePrecision = false);
    // The x of an output; outside the scale's outputs it is held to the
    // edges, so no bar leaves the chart.
    double x(int output) const;
    double left() const { return left_; }
    double rightmost() const; // x of the highest output

private:
    int lo_ = 1, hi_ = 1;
    double step_ = 0;
    double offset_ = 0;
    double left_ = 0;
};

// ---- the chart inside the combination-lines window ------------------------------

inline constexpr int kChartLabelRows = 24;

// One label the window shows at a place the chart computed.
struct ChartLabel {
    std::string caption;
    double left = 0, top = 0;
    BgrColour background = kBgrLabelFace;
    bool visible = false;
};

struct LinesChartInput {
    std::vector<EditorLine> lines; // the group's lines, line 1 first
    int firstline = 1;             // the line in the first row
    int rowsshown = 1;             // rows given to lines, 1..24
    int ctutotal = 0;              // lines of the whole body
    bool selectors = false;        // memory selectors in use (selectorsInUse)
    double width = 0;              // the window's inner width, twips
};

struct LinesChart {
    // numbers[0..23]: the line numbers of the rows; numbers[24]: the new-line
    // row (for a group without lines the new-line row is numbers[0]).
    std::array<ChartLabel, kChartLabelRows + 1> numbers;
    std::array<ChartLabel, kChartLabelRows> selectors;
    int newLineLabel = -1;  // index in numbers of the new-line row; -1 none
    int newLineNumber = 0;  // the line number it offers
    // The line each label of numbers stands for (the one a double-click on
    // it edits); 0 where no label shows.
    std::array<int, kChartLabelRows + 1> lineNumbers{};
    std::vector<int> outputs; // the marks of the scale
    double right = 0;       // R, the right end of the chart
    double labelLeft = 400; // L, left edge of the line-number labels
};

// Draws the chart (scale, output numbers, grid, bars, row texts) with the
// window font, Arial 8, and returns the labels to show. The window yields to
// its event loop once before it calls this and clears its drawing first
// when it wants a clean image; each row's band is erased here.
LinesChart ctuchart(DrawingSurface &surface, const LinesChartInput &in);

// ---- the chart window of the print window ----------------------------------------

inline constexpr int kChartWindowRows = 24;
inline constexpr int kChartPageRows = 30;

// One chart of a run.
struct GroupChart {
    int body = 0;  // 0..4
    int group = 1; // 1..32
    std::vector<EditorLine> lines; // the charted lines (chartedLines)
    std::vector<int> outputs;      // the marks
    std::string title;
    bool selectors = false;
    bool empty() const { return lines.empty() || outputs.empty(); }
    int pages() const { return (static_cast<int>(lines.size()) + kChartPageRows - 1) / kChartPageRows; }
};

// The (body, group) pairs a run charts, in order: group 0 with body -1 every
// group of every body, group 0 with a body every group of it, a group and a
// body that group alone (when the body has it); anything else none.
struct ChartJob {
    int body = 0;
    int group = 1;
};
std::vector<ChartJob> chartJobs(const Model &m, int chartgroup, int chartbody);

// "   d/m/yy", the date at the end of a chart's title.
std::string chartDateText(int day, int month, int year, char separator);

// The title: organ body, group, the group's name, the project file, the date.
std::string chartTitle(const Model &m, int body, int group, const std::string &chartdate);

// The chart of one group, read from a copy of the body's stored lines; the
// model is not changed.
GroupChart groupChart(const Model &m, int body, int group, const std::string &chartdate);

// The metrics of a chart from the label font's size in points: the font
// height U, the row pitch on the window W and on paper P.
struct ChartMetrics {
    double U = 160, W = 240, P = 432;
};
ChartMetrics chartMetrics(double pointSize);

// Clears the window and draws the chart's title, scale and first 24 rows.
void drawChartOnWindow(DrawingSurface &window, const GroupChart &chart);

// Prints the chart on paper from the current page on, 30 rows a page, each
// page with its head (shortened to the paper's width, never its page
// numbers); starts no page after the last one. False when the
// device refused a new page (the rest is not printed).
bool printChart(DrawingSurface &paper, const GroupChart &chart);

// How far a printed chart reaches, in twips from the printable area's
// corner: its page heads, boxes, bars, row texts and selector column, as
// measured on the paper it is meant for (at the scale 1). The printout is
// scaled to this, so that nothing of it falls outside the printable area.
struct DrawingExtent {
    double width = 0, height = 0;
};
DrawingExtent printedChartExtent(DrawingSurface &paper, const GroupChart &chart);

// The right end of the printed scale, in twips from the page's left edge.
inline constexpr double kPaperRight = 10707;

} // namespace marlune

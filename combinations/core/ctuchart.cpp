/*
 * Draws combination lines as charts on a DrawingSurface: output numbers run across the top, and
 * each row holds a bar from a line's first to its last output with its text beside it. For the
 * chart window and for paper, a group's lines are first unpacked from the model into a GroupChart,
 * which the two drawing routines only read. The lines window hands over its own lines and gets
 * back the labels to place around the drawing. A ChartScale built from the charted outputs turns
 * output numbers into horizontal positions for marks, grid and bars alike, so these stay aligned.
 * The font has to be set before anything is measured, since row heights and text widths follow
 * from the size the surface reports.
 */
#include "combinations/core/ctuchart.h"
#include "model/textform.h"

#include "combinations/core/ctusession.h"
#include "model/cells.h"

#include <algorithm>
#include <cmath>

namespace marlune {

namespace {

constexpr const char *kChartFontName = "Arial";
constexpr double kChartPointSize = 8;

SurfaceFont chartFont() { return {kChartFontName, kChartPointSize, false}; }

// To the nearest integer, halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

// A line whose keyboard is outside this range marks the end of the filled lines, for charting as
// well as for offering a new one.
bool validKeyboard(int k) { return k >= 1 && k <= 8; }

// The stored count is clamped, so loops over a body's groups stay inside the tables whatever the
// cell holds; a body out of range has no groups.
int groupsOf(const Model &m, int body)
{
    if (body < 0 || body >= kMaxBodies)
        return 0;
    return std::clamp<int>(m.grptab[body][grp::Count], 0, kMaxGroups);
}

std::string digits(int n) { return std::to_string(n); }

// Numbers drawn as numbers: a blank, the digits, a blank.
std::string drawnNumber(int n) { return " " + digits(n) + " "; }

std::vector<double> positions(const ChartScale &scale, const std::vector<int> &outputs)
{
    std::vector<double> xs;
    xs.reserve(outputs.size());
    for (int o : outputs)
        xs.push_back(scale.x(o));
    return xs;
}

// Starts from 0, so an empty list gives 0.
double largest(const std::vector<double> &xs)
{
    double m = 0;
    for (double x : xs)
        m = std::max(m, x);
    return m;
}

// Each end gets a slanted mark 100 twips wide and high, centred on the bar. When x1 equals x2 the
// two marks coincide and the bar has no length, which is why callers pass a heavier markWidth
// then.
void drawBar(DrawingSurface &s, double x1, double x2, double y, BgrColour colour, int barWidth,
             int markWidth)
{
    s.drawLine(x1, y, x2, y, colour, barWidth);
    s.drawLine(x1 + 50, y - 50, x1 - 50, y + 50, colour, markWidth);
    s.drawLine(x2 + 50, y - 50, x2 - 50, y + 50, colour, markWidth);
}

// A line's bar on a chart shown in a window, from its first to its last
// output at height y; the mark of a line of one output is drawn heavier.
// Returns where the bar starts.
double drawWindowBar(DrawingSurface &s, const ChartScale &scale, const EditorLine &line, double y)
{
    const BarStyle bar = barStyle(line.kind);
    const double x1 = scale.x(line.firstOutput);
    const double x2 = scale.x(line.lastOutput());
    drawBar(s, x1, x2, y, bar.colour, bar.width, x1 == x2 ? 2 : 1);
    return x1;
}

// Where a line's text starts: 100 twips after its bar starts, unless it
// would then run past `limit`; it is then pulled back to end at `end`.
double rowTextLeft(double barStart, double textWidth, double limit, double end)
{
    // With a bar at 5000, a text 2000 wide and both limit and end at 7000, the text would run to
    // 7100, so it starts at 5000 instead. The result may therefore lie left of the bar's start.
    return barStart + 100 + textWidth > limit ? end - textWidth : barStart + 100;
}

} // namespace

// A number that is not negative gets a blank where the minus sign would stand: 5 gives " 5", -3
// gives "-3".
std::string chartNumber(int n) { return n < 0 ? digits(n) : " " + digits(n); }

// The lines of a body's groups lie one after another in the table without gaps, so a group's first
// line is found by adding up the counts of the groups before it.
std::vector<EditorLine> unpackGroupLines(const Model &m, const Ctutab &table, int body, int group)
{
    std::vector<EditorLine> lines;
    // This also turns away a body out of range, because groupsOf gives 0 for it; the table reads
    // below rely on that.
    if (group < 1 || group > groupsOf(m, body))
        return lines;
    // A count the body cannot hold (9999: not set) counts as no lines.
    auto count = [&](int g) {
        const int n = m.grptab[body][grprecBase(g) + grprec::Lines];
        return n >= 0 && n <= kMaxLines ? n : 0;
    };
    int before = 0;
    for (int g = 1; g < group; ++g)
        before += count(g);
    for (int r = 0; r < count(group) && before + r < kMaxLines; ++r)
        lines.push_back(lineFromWords(lineAt(table, before + r + 1)));
    return lines;
}

// Stops at the first line without a valid keyboard; lines after it are left out even if they are
// filled.
std::vector<EditorLine> chartedLines(const std::vector<EditorLine> &lines)
{
    std::vector<EditorLine> out;
    for (const EditorLine &l : lines) {
        if (!validKeyboard(l.keyboard) || out.size() >= static_cast<std::size_t>(kMaxLines))
            break;
        out.push_back(l);
    }
    return out;
}

// A stored number above kMaxSelectors counts as no selectors, just like 0.
bool selectorsInUse(const Model &m)
{
    const int selectors = m.funztab[FxMemorySelectors][memsel::Selectors];
    return selectors >= 1 && selectors <= kMaxSelectors;
}

// The width applies to charts in a window; printing takes only the colour from here and chooses
// its own widths.
BarStyle barStyle(int kind)
{
    switch (kind) {
    case LineLocked: return {kBgrLockedBar, 2};
    case LineCoupler: return {kBgrCouplerBar, 1};
    default: return {kBgrBlack, 2};
    }
}

// Keyboard 1, keys 1 to 61 and stops 12, 0, 15 give "t 1 ( 1 -  61)   r 12 + r 15  ". The first
// stop is written whatever its value, later slots only from 1 up. The two closing blanks count in
// the measured width and so keep the text off the right limit.
std::string chartRowText(const EditorLine &l)
{
    std::string t = "t" + chartNumber(l.keyboard) + " (" + chartNumber(l.firstKey) + " - " +
                    chartNumber(l.lastKey) + ")   " + "r" + chartNumber(l.stops[0]);
    for (int i = 1; i < linectu::StopSlots; ++i)
        if (l.stops[i] >= 1)
            t += " + r" + chartNumber(l.stops[i]);
    return t + "  ";
}

// Codes count eight positions to a selector, starting at 1: code 8 gives " S 1.8", 9 gives " S
// 2.1" and 10 gives " S 2.2". Below 1 the caller's own text for no selector is returned.
std::string chartSelectorText(int code, const char *none)
{
    if (code < 1)
        return none;
    return " S" + chartNumber((code - 1) / 8 + 1) + "." + digits((code - 1) % 8 + 1);
}

// ---- scale ---------------------------------------------------------------------------------

ChartScale::ChartScale(const std::vector<int> &outputs, double left, double span, bool singlePrecision)
    : left_(left)
{
    if (!outputs.empty()) {
        lo_ = *std::min_element(outputs.begin(), outputs.end());
        hi_ = *std::max_element(outputs.begin(), outputs.end());
    }
    // A single output has no distance to divide by, so one step is assumed.
    const int steps = hi_ == lo_ ? 1 : hi_ - lo_;
    step_ = span / steps;
    // Narrowed before offset_ is computed, so that the offset and the later positions use the same
    // step.
    if (singlePrecision)
        step_ = static_cast<float>(step_);
    // Shifts the lowest output to the left edge. Outputs 3 to 9 with left 800 and span 6000 give a
    // step of 1000 and an offset of 2000: output 3 lands at 800, 5 at 2800 and 9 at 6800.
    offset_ = roundEven((lo_ - 1) * step_);
}

double ChartScale::x(int output) const
{
    // An output outside the charted range is drawn at the nearest edge instead of off the chart.
    const int o = std::clamp(output, lo_, hi_);
    return roundEven((o - 1) * step_ + left_ - offset_);
}

double ChartScale::rightmost() const { return x(hi_); }

// ---- the chart inside the combination-lines window ------------------------------------------

LinesChart ctuchart(DrawingSurface &s, const LinesChartInput &in)
{
    LinesChart out;
    s.setFont(chartFont());
    // A point is 20 twips, so at size 8 e is 160 and the row distance p is 208.
    const double e = roundEven(s.font().size * 20);
    const double p = roundEven(1.3 * e);
    const double R = roundEven(in.width - 800);
    out.right = R;
    out.outputs = chartOutputs(in.lines);

    auto slotEmpty = [&](int slot) {
        return slot < 0 || slot >= static_cast<int>(in.lines.size()) ||
               !validKeyboard(in.lines[static_cast<std::size_t>(slot)].keyboard);
    };
    // Fills one label with the number of the next free slot and records it as the place for a new
    // line. Nothing is offered when the slot is already filled or the total has reached kMaxLines.
    auto offerNewLine = [&](int label, int slot, double y, double left) {
        if (!slotEmpty(slot) || in.ctutotal >= kMaxLines)
            return;
        ChartLabel &l = out.numbers[static_cast<std::size_t>(label)];
        l = {digits(slot + 1), left, y - e, kBgrLabelFace, true};
        out.newLineLabel = label;
        out.newLineNumber = slot + 1;
        out.lineNumbers[static_cast<std::size_t>(label)] = slot + 1;
    };

    if (out.outputs.empty()) {
        // Nothing to scale: only the row for a first line.
        out.labelLeft = 400;
        offerNewLine(0, 0, 1200 + p, 400);
        return out;
    }

    const ChartScale scale(out.outputs, 800, in.width - 1600);
    const std::vector<double> xs = positions(scale, out.outputs);
    for (double x : xs)
        s.drawLine(x - 125, 1200, x + 125, 1200, kBgrBlack, 1);

    // Output numbers centred over their marks, each at least 30 twips after
    // the end of the one before.
    const double ty = 1200 - s.textHeight(digits(static_cast<int>(kChartPointSize)));
    // q is the earliest start for the next number. With marks at 800 and 850 and numbers 200 wide,
    // the first runs from 700 to 900 and sets q to 930; the second would start at 750 and is moved
    // to 930.
    double q = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const std::string t = digits(out.outputs[k]);
        const double w = s.textWidth(t);
        double x = xs[k] - w / 2;
        if (x <= q)
            x = q;
        s.drawText(x, ty, t);
        q = roundEven(x + w + 30);
    }

    const int rows = std::clamp(in.rowsshown, 0, kChartLabelRows);
    // The labels stand left of the lowest mark, as wide as the widest
    // number the rows can show.
    out.labelLeft = roundEven(xs.front() - s.textWidth(digits(in.firstline + rows)) - 100);
    const double L = out.labelLeft;

    int slot = in.firstline - 1;
    double y = 1200 + p;
    // The white bands are drawn for all label rows, filled or not. slot and y advance only after a
    // drawn row, so at the first empty slot both stop, and the remaining passes draw bands alone.
    for (int r = 0; r < kChartLabelRows; ++r) {
        const double band = 1200 + p + r * p;
        s.drawLine(1, band, R, band, kBgrWhite, 20);
        if (r >= rows || slotEmpty(slot))
            continue;
        const EditorLine &line = in.lines[static_cast<std::size_t>(slot)];
        const BgrColour face = r % 2 == 1 ? kBgrLabelFaceAlt : kBgrLabelFace;
        out.numbers[static_cast<std::size_t>(r)] = {digits(slot + 1), L, y - e, face, true};
        out.lineNumbers[static_cast<std::size_t>(r)] = slot + 1;
        if (in.selectors)
            out.selectors[static_cast<std::size_t>(r)] = {chartSelectorText(line.selector, kNoSelectorLines),
                                                          R + 100, y - e, face, true};
        // The grid piece goes down before the row's bar and text, which are then drawn over it.
        for (double x : xs)
            s.drawLine(x, y - e - 30, x, y + e - 30, kBgrLinesGrid, 1);
        const double xa = drawWindowBar(s, scale, line, y);
        const std::string text = chartRowText(line);
        s.drawText(rowTextLeft(xa, s.textWidth(text), R - 50, R - 45), y - e - 30, text);
        ++slot;
        y += p;
    }
    // slot and y now stand just below the last drawn row. If rowsshown ended the rows while more
    // lines follow, the slot is filled and no new line is offered.
    offerNewLine(kChartLabelRows, slot, y, L);
    return out;
}

// ---- the chart window of the print window ------------------------------------------------------

std::vector<ChartJob> chartJobs(const Model &m, int chartgroup, int chartbody)
{
    // Group 0 with body -1 asks for the groups of all bodies in use, group 0 with a body for that
    // body's groups, and a group with a body for that one chart. Other combinations give an empty
    // list.
    std::vector<ChartJob> jobs;
    const int bodies = std::clamp(m.ncorg, 0, kMaxBodies);
    auto everyGroup = [&](int b) {
        for (int g = 1; g <= groupsOf(m, b); ++g)
            jobs.push_back({b, g});
    };
    if (chartgroup == 0 && chartbody == -1) {
        for (int b = 0; b < bodies; ++b)
            everyGroup(b);
    } else if (chartgroup == 0 && chartbody >= 0 && chartbody < kMaxBodies) {
        everyGroup(chartbody);
    } else if (chartgroup > 0 && chartbody >= 0 && chartbody < kMaxBodies &&
               chartgroup <= groupsOf(m, chartbody)) {
        jobs.push_back({chartbody, chartgroup});
    }
    return jobs;
}

std::string chartDateText(int day, int month, int year, char separator)
{
    // Adding 100 before the second remainder keeps a negative year within 0..99. Day 5, month 3,
    // year 2007 with "/" gives "   5/3/07"; the leading blanks set the date off from the title it
    // is appended to.
    const int yy = ((year % 100) + 100) % 100;
    std::string y2 = (yy < 10 ? "0" : "") + digits(yy);
    return "   " + digits(day) + separator + digits(month) + separator + y2;
}

std::string chartTitle(const Model &m, int body, int group, const std::string &chartdate)
{
    std::string name;
    if (body >= 0 && body < kMaxBodies && group >= 1 && group <= kMaxGroups) {
        // The name is what follows the entry's first blank, that blank included: "1 Tutti" gives "
        // Tutti". An entry without a blank leaves the name empty.
        const std::string &entry = m.grpname[body][group - 1];
        const std::size_t blank = entry.find(' ');
        if (blank != std::string::npos)
            name = entry.substr(blank);
    }
    return m.text("CORG") + chartNumber(body + 1) + "  -  " + m.text("COMGR") + chartNumber(group) +
           "   -" + name + "  -  (file " + displayPath(m.prffile) + ")" + chartdate;
}

GroupChart groupChart(const Model &m, int body, int group, const std::string &chartdate)
{
    GroupChart c;
    c.body = body;
    c.group = group;
    if (body >= 0 && body < kMaxBodies)
        c.lines = chartedLines(unpackGroupLines(m, m.ctutab[body], body, group));
    // Taken from the lines already cut by chartedLines, so a dropped line cannot widen the scale.
    c.outputs = chartOutputs(c.lines);
    c.title = chartTitle(m, body, group, chartdate);
    c.selectors = selectorsInUse(m);
    return c;
}

// At size 8, U is 160 (the font height), W is 240 (the row distance in the window) and P is 432
// (the row distance on paper).
ChartMetrics chartMetrics(double pointSize)
{
    ChartMetrics mt;
    mt.U = roundEven(pointSize * 20);
    mt.W = roundEven(mt.U * 1.5);
    mt.P = roundEven(mt.W * 1.8);
    return mt;
}

void drawChartOnWindow(DrawingSurface &s, const GroupChart &c)
{
    // Cleared before the test for an empty chart, so that an earlier chart does not stay on view.
    s.clear();
    if (c.empty())
        return;
    s.setFont(chartFont());
    const double size = s.font().size;
    const ChartMetrics mt = chartMetrics(size);
    const double D = s.width();
    const double R = roundEven(D - 1200);
    const ChartScale scale(c.outputs, 1200, D - 2400, true);
    const std::vector<double> xs = positions(scale, c.outputs);
    // Lines beyond kChartWindowRows are not drawn in the window; the scale still covers the
    // outputs of all charted lines.
    const int shown = std::min(static_cast<int>(c.lines.size()), kChartWindowRows);

    s.drawText(600, 175 - 10 * size, c.title);
    for (double x : xs)
        s.drawRect(x - 125, 350, x + 125, 600, kBgrBlack, 1);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const double w = s.textWidth(digits(c.outputs[k]));
        s.drawText(xs[k] - w / 2 - 20, 475 - mt.U / 2, drawnNumber(c.outputs[k]));
    }
    // The grid runs two font heights past the last row, which lies at 600 + shown * W.
    const double yb = 600 + shown * mt.W + 2 * mt.U;
    for (double x : xs)
        s.drawLine(x, 600, x, yb, kBgrChartGrid, 1);
    const double xmax = largest(xs);

    for (int i = 1; i <= shown; ++i) {
        const EditorLine &line = c.lines[static_cast<std::size_t>(i - 1)];
        const double y = 600 + i * mt.W;
        s.drawText(600, y - mt.U / 2 - 30, drawnNumber(i));
        const double x1 = drawWindowBar(s, scale, line, y);
        const std::string text = chartRowText(line);
        s.drawText(rowTextLeft(x1, s.textWidth(text), R - 50, R - 50), y - mt.U - 50, text);
        if (c.selectors)
            s.drawText(xmax + 100, y - mt.U - 30, chartSelectorText(line.selector, kNoSelectorChart));
    }
}

namespace {

constexpr double kPageHeadLeft = 600;

// The page head: the chart's title, then the page number and the page
// count. Whoever sorts printed charts needs the numbers, so they always
// print whole inside the page: a title too long for the room is cut short
// with an ellipsis, and only when not even the ellipsis fits is the head set
// smaller.
void drawPageHead(DrawingSurface &s, double y, const std::string &title, int page, int pages)
{
    const std::string numbers = "    " + digits(page) + "/" + digits(pages);
    const double room = s.width() - kPageHeadLeft;
    std::string head = title + numbers;
    // Each pass cuts the original title one character shorter and drops blanks left at its end, so
    // the ellipsis follows a letter directly. The last pass leaves only the ellipsis and the
    // numbers.
    for (std::size_t kept = title.size(); kept > 0 && s.textWidth(head) > room; --kept) {
        std::string shortened = title.substr(0, kept - 1);
        while (!shortened.empty() && shortened.back() == ' ')
            shortened.pop_back();
        head = shortened + "..." + numbers;
    }
    drawTextWithin(s, room, y, head, [](double) { return kPageHeadLeft; });
}

} // namespace

// Measures by running the real printing against a probe surface, so the extent follows any change
// made in printChart.
DrawingExtent printedChartExtent(DrawingSurface &paper, const GroupChart &chart)
{
    ExtentSurface probe(paper);
    printChart(probe, chart);
    return {probe.right(), probe.bottom()};
}

// Returns false only when a new page cannot be started; the rows before it are then already drawn.
// An empty chart draws nothing and counts as success.
bool printChart(DrawingSurface &s, const GroupChart &c)
{
    if (c.empty())
        return true;
    const SurfaceFont font = chartFont();
    s.setFont(font);
    const double size = s.font().size;
    const ChartMetrics mt = chartMetrics(size);
    const ChartScale scale(c.outputs, 1200, kPaperRight - 1200, true);
    const std::vector<double> xs = positions(scale, c.outputs);
    const double xmax = largest(xs);
    const int rows = static_cast<int>(c.lines.size());
    const int pages = c.pages();

    double y = 0;
    for (int m = 0; m < rows; ++m) {
        if (m % kChartPageRows == 0) {
            // The first page uses the surface as it stands; a new page is asked for only before
            // later ones.
            if (m > 0 && !s.newPage())
                return false;
            s.setFont({font.name, 12, true});
            drawPageHead(s, 630 - 10 * size, c.title, m / kChartPageRows + 1, pages);
            // The head uses a larger bold font, so the chart font must be restored before the
            // numbers and row texts are measured and drawn.
            s.setFont(font);
            for (double x : xs)
                s.drawRect(x - 147.5, 1260, x + 147.5, 1555, kBgrBlack, 3);
            for (std::size_t k = 0; k < xs.size(); ++k) {
                const double w = s.textWidth(digits(c.outputs[k]));
                s.drawText(xs[k] - w / 2 - 20, 1407.5 - mt.U / 2, drawnNumber(c.outputs[k]));
            }
            // The rows on this page, fewer on the last one; the grid ends one row distance below
            // the last of them.
            const int k = std::min(kChartPageRows, rows - m);
            for (double x : xs)
                s.drawLine(x, 1555, x, 1555 + k * mt.P + 2 * mt.U, kBgrChartGrid, 4);
            // The first row of each page sets y afresh; the rows after it only add P.
            y = 1555 + 2 * mt.U;
        } else {
            y += mt.P;
        }
        const EditorLine &line = c.lines[static_cast<std::size_t>(m)];
        // Row numbers run on across pages instead of starting again at 1.
        s.drawText(600, y - mt.U / 2 - 30, drawnNumber(m + 1));
        const double x1 = scale.x(line.firstOutput);
        const double x2 = scale.x(line.lastOutput());
        const BgrColour colour = barStyle(line.kind).colour;
        // Paper takes heavier lines than the window: 5 or 7 for the bar against 1 or 2, and 4 or 8
        // for the end marks against 1 or 2.
        drawBar(s, x1, x2, y, colour, line.kind == LineCoupler ? 5 : 7, x1 == x2 ? 8 : 4);
        const std::string text = chartRowText(line);
        s.drawText(rowTextLeft(x1, s.textWidth(text), kPaperRight - 10, kPaperRight - 10), y - mt.U - 70, text);
        if (c.selectors)
            s.drawText(xmax + 100, y - mt.U / 2 - 30, chartSelectorText(line.selector, kNoSelectorChart));
    }
    return true;
}

} // namespace marlune

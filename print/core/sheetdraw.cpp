/*
 * Lays out and draws connection sheets and label sheets from a pair of text and heading lists, and
 * tells from the same lists whether a sheet is empty or the last of its section. A sheet's place
 * and kind give the number of its first entry, and the rows follow from there until an end mark.
 * The painters take the text width through textw, which each heading replaces and later rows
 * reuse, so sheets have to be gone through in order. Without a surface they only bring textw up to
 * date.
 */
#include "print/core/sheetdraw.h"

#include "model/textform.h"

#include <algorithm>
#include <cmath>

namespace marlune {

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
double roundEven(double v) { return std::nearbyint(v); }

namespace {

// " 12 ": a blank, the digits and a blank.
std::string numberForm(long n) { return " " + std::to_string(n) + " "; }

// A missing pair is replaced by one filled with end marks, so the callers need no null test: its
// sheet is simply empty. The substitute is built once and shared.
const SheetPair &pairOf(const SheetPair *p)
{
    static const SheetPair none = [] {
        SheetPair e;
        e.text.fill(kEndMark);
        return e;
    }();
    return p ? *p : none;
}

} // namespace

// ==== connection sheets ===========================================================

int connSheetResult(const ConnSheet &sheet)
{
    const SheetPair &p = pairOf(sheet.pair);
    const long rows = sheetRows(sheet.kind);
    const long e = 2 * rows * sheet.sheetpos;
    for (long i = e; i < e + 2 * rows; ++i)
        if (p.ended(i))
            return 1;
    // Data that exactly fills the sheet also ends the section. An input sheet at place 0 holds
    // entries 0 to 119; if 120 is the first end mark the result is 1, and no empty sheet follows.
    const long next = e + 2 * rows;
    return p.ended(next) && !p.ended(next - 1) ? 1 : 0;
}

bool connSheetEmpty(const ConnSheet &sheet)
{
    return pairOf(sheet.pair).ended(2L * sheetRows(sheet.kind) * sheet.sheetpos);
}

std::string connSheetTitle(const ConnSheet &sheet)
{
    return printForm(sheet.sheetpos + 1) + "  -  " + sheet.sectionTitle + "  -  p." + printForm(sheet.sheetcount) +
           " /" + printForm(sheet.total);
}

std::string connCaption(const ConnSheet &sheet, int box)
{
    const int k = sheet.connno;
    int number = 0;
    // Inputs and groups use one number for all four boxes, outputs one for each side. With connno
    // 1 an input sheet reads p4A and p4B, an output sheet p6A and p7A above p6B and p7B.
    switch (sheet.kind) {
    case InputSheet: number = k + 3; break;
    case GroupSheet: number = k + 5; break;
    default: number = 2 * k + 4 + (box % 2); break;
    }
    const std::string digits = sheet.numbering ? std::to_string(number) : std::string("....");
    return "p" + digits + (box < 2 ? "A" : "B");
}

void paintConnSheet(DrawingSurface *s, const ConnSheet &sheet, const SurfaceFont &paperFont, double &textw)
{
    const SheetPair &list = pairOf(sheet.pair);
    const int R = sheetRows(sheet.kind);
    const long e = 2L * R * sheet.sheetpos;
    if (list.ended(e))
        return;
    auto heading = [&](long i) -> const std::optional<SheetHeading> & { return list.head[static_cast<std::size_t>(i)]; };
    auto text = [&](long i) -> const std::string & { return list.text[static_cast<std::size_t>(i)]; };

    // Must change textw just as the drawing below does: left column first, then the right one
    // unless the left met the end.
    if (!s) {
        // Only the width the headings leave behind, in the order they are read.
        bool ended = false;
        for (long i = e; i < e + R && !ended; ++i) {
            if (list.ended(i))
                ended = true;
            else if (heading(i))
                textw = heading(i)->width;
        }
        for (long i = e + R; i < e + 2 * R && !ended; ++i) {
            if (list.ended(i))
                ended = true;
            else if (heading(i))
                textw = heading(i)->width;
        }
        return;
    }

    const double X0 = 4400, Y0 = 700, G = 100;
    // Sizes are measured in the font the caller has set, before the title changes it. A point is
    // 20 twips, so at 8 points lh is 160, the row pitch p is 160 + 53 = 213, and 60 rows give H =
    // 12780.
    const double lh = roundEven(s->font().size * 20);
    const double h = roundEven(s->textWidth("88888"));
    const double p = lh + roundEven(lh / 3);
    const double H = R * p;
    const double bodyX = X0 + h + G, rightX = X0 + 5 * h + 2 * G;
    const double w = roundEven(4 * h / 10), u = roundEven(H / 4);
    // The boxes are centred at a quarter and three quarters of the height. With H = 12780, u is
    // 3195, D is 2297.5 rounded to 2298 and E is 8687.5 rounded to 8688.
    const double D = roundEven(Y0 + H / 4 - u / 2), E = roundEven(Y0 + H - H / 4 - u / 2);
    double leftBox = 0, rightBox = 0;
    if (sheet.kind == OutputSheet) {
        leftBox = roundEven(bodyX + 4 * h / 2.7 - w / 2);
        rightBox = roundEven(bodyX + 4 * h - 4 * h / 2.7 - w / 2);
    } else {
        leftBox = rightBox = roundEven(bodyX + 4 * h / 2 - w / 2);
    }
    const double leftText = X0 - G / 2, rightText = X0 + 6 * h + 2 * G + G / 2;
    const int pen = 4;
    const double centre = bodyX + 2 * h;

    const std::string title = connSheetTitle(sheet);
    SurfaceFont big = paperFont;
    big.size = 12;
    big.bold = true;
    s->setFont(big);
    s->drawText(centre - s->textWidth(title) / 2, Y0 - 1.5 * s->textHeight(title), title);
    // Back to the paper font before the captions and rows, whose places were computed for it.
    s->setFont(paperFont);
    const double boxX[4] = {leftBox, rightBox, leftBox, rightBox};
    const double boxY[4] = {D, D, E, E};
    for (int b = 0; b < 4; ++b) {
        const std::string caption = connCaption(sheet, b);
        s->drawText(boxX[b] + w / 2 - s->textWidth(caption) / 2, boxY[b] - 1.5 * lh, caption);
    }
    for (int b = 0; b < 4; ++b)
        s->drawRect(boxX[b], boxY[b], boxX[b] + w, boxY[b] + u, kBgrBlack, pen);
    s->drawRect(X0, Y0, X0 + h, Y0 + H, kBgrBlack, pen);
    s->drawRect(bodyX, Y0, bodyX + 4 * h, Y0 + H, kBgrBlack, pen);
    s->drawRect(rightX, Y0, rightX + h, Y0 + H, kBgrBlack, pen);

    const double numberOffset = h / 2 - s->textWidth("8888") / 2;
    for (int r = 0; r < R; ++r)
        s->drawText(X0 + numberOffset, Y0 + r * p, numberForm(e + r));
    for (int r = 0; r < R; ++r)
        s->drawText(rightX + numberOffset, Y0 + r * p, numberForm(e + R + r));
    // Contacts 1 to R run down the left edge of the body and R + 1 to 2R down the right, so entry
    // e + r stands beside contact r + 1 and entry e + R + r beside contact R + 1 + r.
    for (int n = 1; n <= R; ++n)
        s->drawText(bodyX, Y0 + (n - 1) * p, "- " + numberForm(n));
    for (int n = R + 1; n <= 2 * R; ++n) {
        const std::string label = numberForm(n) + " -";
        s->drawText(bodyX + 4 * h - s->textWidth(label), Y0 + (n - R - 1) * p, label);
    }

    bool ended = false;
    for (int r = 0; r < R; ++r) {
        const long i = e + r;
        // The end test comes before any access to the row, since ended() also answers true for
        // numbers outside the lists.
        if (list.ended(i)) {
            ended = true;
            break;
        }
        const double y = Y0 + r * p;
        if (heading(i)) {
            // The new width applies from this row on. The block's texts share a left edge textw
            // before the column, and the title stands to the left of that edge; rows without a
            // heading, even on the next sheet, keep the width.
            textw = heading(i)->width;
            const std::string &t = heading(i)->title;
            s->drawText(leftText - s->textWidth(t) - textw, y, t);
        }
        if (!text(i).empty())
            s->drawText(leftText - textw, y, text(i));
    }
    if (ended)
        return;
    for (int r = 0; r < R; ++r) {
        const long i = e + R + r;
        if (list.ended(i))
            break;
        const double y = Y0 + r * p;
        const std::string &t = text(i);
        if (!t.empty())
            s->drawText(rightText, y, t);
        if (heading(i)) {
            // On the right the texts start at a fixed place, so the width is not used here, only
            // kept for the rows and sheets that follow.
            textw = heading(i)->width;
            s->drawText(rightText + s->textWidth(t), y, heading(i)->title);
        }
    }
}

// ==== label sheets =================================================================

namespace {

constexpr int kStripRows = 32;

// sheetpos counts labels and one label takes two halves, so input label 2 starts at 2 * 60 * 2 =
// 240.
long labelFirst(const LabelSheet &sheet) { return 2L * sheetRows(sheet.kind) * sheet.sheetpos; }

} // namespace

int labelSheetResult(const LabelSheet &sheet)
{
    const SheetPair &p = pairOf(sheet.pair);
    const long R = sheetRows(sheet.kind);
    const long f = labelFirst(sheet);
    if (labelSheetEmpty(sheet))
        return 1;
    // Label 1, then label 2 unless label 1 met the end.
    bool ended = false;
    for (long i = f; i < f + 2 * R; ++i)
        ended = ended || p.ended(i);
    if (!ended)
        for (long i = f + 2 * R; i < f + 4 * R; ++i)
            ended = ended || p.ended(i);
    // As for connection sheets, data that exactly fills both labels ends the section here.
    if (!ended && p.ended(f + 4 * R) && !p.ended(f + 4 * R - 1))
        ended = true;
    return ended ? 1 : 0;
}

bool labelSheetEmpty(const LabelSheet &sheet)
{
    const long f = labelFirst(sheet);
    // A sheet that would start at 999 or later counts as empty whatever the lists hold. Output
    // sheets start at 0, 256, 512 and 768; the next, at 1024, is refused.
    return f >= 999 || pairOf(sheet.pair).ended(f);
}

double labelWidth(const LabelSheet &sheet) { return sheet.kind == GroupSheet ? 2360 : 2650; }

namespace {

// Draws one label (or only follows its headings); true when a row met the end.
bool paintLabel(DrawingSurface *s, const LabelSheet &sheet, long first, int number, double x0, double L, double u,
                double &textw)
{
    const SheetPair &list = pairOf(sheet.pair);
    const int R = sheetRows(sheet.kind);
    const double d = 432;
    bool ended = false;
    // A half label fills two strips side by side: rows 0 to 31 in the first, the rest from the top
    // of the second. Row 32 thus has the same y as row 0.
    auto stripX = [&](int j) { return j < kStripRows ? x0 : x0 + L + 100; };
    auto rowY = [&](int j) { return 5 * u + 432.0 * (j % kStripRows); };
    // A row past the data is drawn empty: a label always has all its rows.
    auto row = [&](long i, std::string_view &title, std::string_view &rowText) {
        title = {};
        rowText = {};
        if (list.ended(i)) {
            ended = true;
            return;
        }
        // The views handed back point into the list's own strings, so nothing is copied and the
        // list must stay unchanged while the label is drawn.
        if (const std::optional<SheetHeading> &h = list.head[static_cast<std::size_t>(i)]) {
            textw = h->width;
            title = h->title;
        }
        rowText = list.text[static_cast<std::size_t>(i)];
    };
    const double number888 = s ? s->textWidth(" 888 ") : 0;
    std::string_view title, rowText;
    for (int j = 0; j < R; ++j) {
        const long i = first + j;
        row(i, title, rowText);
        if (!s)
            continue;
        const double x = stripX(j), y = rowY(j);
        if (j == 0) {
            // The label's title stays centred over its first strip; where the
            // page is too narrow for it on either side it is set smaller.
            const std::string head = std::to_string(number) + " - " + sheet.sectionTitle;
            const double centre = x + L / 2;
            drawTextWithin(*s, 2 * std::min(centre, s->width() - centre), y - 2 * u, head,
                           [&](double w) { return centre - w / 2; });
        }
        if (!title.empty()) {
            // A heading belongs to its half of the strip: cut out, the label
            // has to show it whole, so a long one is set smaller.
            const std::string t = " " + std::string(title);
            // Left titles end 100 twips before the middle of the strip and right titles start 100
            // after it, so the two never meet.
            const double end = x + L / 2 - 100;
            drawTextWithin(*s, end - x, y - u, t, [&](double w) { return end - w; });
        }
        const std::string num = numberForm(i);
        s->drawText(x, y, num);
        s->drawText(x + number888, y + s->textHeight(num), ". " + std::string(rowText));
        // Each edge line reaches a full row pitch up and down, so neighbouring rows join into one
        // unbroken cutting edge.
        s->drawLine(x - 25, y - d, x - 25, y + d, kBgrBlack, 1);
        s->drawLine(x + L + 25, y - d, x + L + 25, y + d, kBgrBlack, 1);
    }
    for (int k = 0; k < R; ++k) {
        // The second half of the label shares the strips of the first: entry first + R + k stands
        // at the right of the row that holds first + k.
        const long i = first + R + k;
        row(i, title, rowText);
        if (!s)
            continue;
        const double x = stripX(k), y = rowY(k), a = x + L;
        if (!title.empty()) {
            const double start = a - L / 2 + 100;
            drawTextWithin(*s, a - start, y - u, std::string(title) + " ", [&](double) { return start; });
        }
        const std::string num = " ." + numberForm(i);
        const double dot = s->textWidth(" .");
        s->drawText(a - number888 - dot, y, num);
        if (!rowText.empty())
            s->drawText(a - number888 - dot - textw, y + s->textHeight(num), rowText);
    }
    return ended;
}

} // namespace

void paintLabelSheet(DrawingSurface *s, const LabelSheet &sheet, double &textw)
{
    if (labelSheetEmpty(sheet))
        return;
    const double u = s ? roundEven(s->font().size * 20) : 0;
    const double L = labelWidth(sheet);
    const long R = sheetRows(sheet.kind);
    const long f = labelFirst(sheet);
    const double x0 = 60;
    // The first label spans two strips and their gap, from 60 to 2L + 160; another 100 twips
    // separate the second label from it.
    const double x1 = 2 * L + 260;
    // The second label is left out once the first has met the end of the data.
    if (!paintLabel(s, sheet, f, sheet.sheetpos + 1, x0, L, u, textw))
        paintLabel(s, sheet, f + 2 * R, sheet.sheetpos + 2, x1, L, u, textw);
}

} // namespace marlune

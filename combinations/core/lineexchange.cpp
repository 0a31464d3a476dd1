/*
 * Converts a combination line between the words of the line table, the words of the exchange block
 * and the EditorLine struct the editor works with. The window that owns the lines fills the block
 * with handOver; the editor backs it up, changes it through setLine and setCommand, or restores
 * it. seriesLines then expands one stored line into a run of lines.
 */
#include "combinations/core/lineexchange.h"

#include "model/ranges.h"

#include <algorithm>

namespace marlune {

EditorLine lineFromWords(const LineWords &w)
{
    EditorLine l;
    l.keyboard = w[linectu::Keyboard];
    l.firstKey = w[linectu::FirstKey];
    l.lastKey = w[linectu::LastKey];
    l.firstOutput = w[linectu::FirstOutput];
    for (int i = 0; i < linectu::StopSlots; ++i)
        l.stops[i] = w[linectu::StopsFirst + i];
    l.selector = w[linectu::Selector];
    l.kind = w[linectu::Kind];
    return l;
}

LineWords wordsFromLine(const EditorLine &l)
{
    LineWords w{};
    w[linectu::Keyboard] = clampToCell(l.keyboard);
    w[linectu::FirstKey] = clampToCell(l.firstKey);
    w[linectu::LastKey] = clampToCell(l.lastKey);
    w[linectu::FirstOutput] = clampToCell(l.firstOutput);
    for (int i = 0; i < linectu::StopSlots; ++i)
        w[linectu::StopsFirst + i] = clampToCell(l.stops[i]);
    w[linectu::Selector] = clampToCell(l.selector);
    w[linectu::Kind] = clampToCell(l.kind);
    return w;
}

LineWords lineAt(const Ctutab &table, int n)
{
    LineWords w{};
    // A number outside the table gives a line of zeros, whose keyboard 0 marks an empty row.
    if (n < 1 || n > kMaxLines)
        return w;
    std::copy_n(table.begin() + lineBase(n), kLineWords, w.begin());
    return w;
}

void putLine(Ctutab &table, int n, const LineWords &words)
{
    if (n < 1 || n > kMaxLines)
        return;
    std::copy(words.begin(), words.end(), table.begin() + lineBase(n));
}

EditorLine LineExchange::line() const
{
    EditorLine l;
    l.keyboard = b_[xchg::LineKeyboard];
    l.firstKey = b_[xchg::LineFirstKey];
    l.lastKey = b_[xchg::LineLastKey];
    l.firstOutput = b_[xchg::LineFirstOutput];
    for (int i = 0; i < linectu::StopSlots; ++i)
        l.stops[i] = b_[xchg::LineStopsFirst + i];
    l.selector = b_[xchg::LineSelector];
    l.kind = b_[xchg::LineKind];
    return l;
}

void LineExchange::setLine(const EditorLine &l)
{
    b_[xchg::LineKeyboard] = clampToCell(l.keyboard);
    b_[xchg::LineFirstKey] = clampToCell(l.firstKey);
    b_[xchg::LineLastKey] = clampToCell(l.lastKey);
    b_[xchg::LineFirstOutput] = clampToCell(l.firstOutput);
    // The last output is derived from the line on each write; line() does not read it back, so
    // changing this word alone has no effect on the line.
    b_[xchg::LineLastOutput] = clampToCell(l.lastOutput());
    for (int i = 0; i < linectu::StopSlots; ++i)
        b_[xchg::LineStopsFirst + i] = clampToCell(l.stops[i]);
    b_[xchg::LineSelector] = clampToCell(l.selector);
    b_[xchg::LineKind] = clampToCell(l.kind);
}

void LineExchange::setCommand(int code)
{
    b_[xchg::Command] = clampToCell(code);
}

void LineExchange::setSelectorFallback(int code)
{
    b_[xchg::SelectorAgain] = clampToCell(code);
}

void LineExchange::handOver(const EditorLine &l, int group, int lineNumber)
{
    setLine(l);
    b_[xchg::Group] = clampToCell(group);
    b_[xchg::LineNumber] = clampToCell(lineNumber);
    b_[xchg::Zero1] = 0;
    b_[xchg::Zero2] = 0;
}

void LineExchange::backup()
{
    // The span is the distance between first and last word, so the loop includes its end. restore
    // uses the same span and offsets, which brings each word back to its own place.
    constexpr int span = xchg::BackupLast - xchg::BackupFirst;
    for (int i = 0; i <= span; ++i)
        b_[xchg::BackupFirst + i] = b_[xchg::LineFirst + i];
}

void LineExchange::restore()
{
    constexpr int span = xchg::BackupLast - xchg::BackupFirst;
    for (int i = 0; i <= span; ++i)
        b_[xchg::LineFirst + i] = b_[xchg::BackupFirst + i];
}

std::vector<std::pair<int, EditorLine>> LineExchange::seriesLines() const
{
    std::vector<std::pair<int, EditorLine>> out;
    const EditorLine base = line();
    const int from = base.stops[0];
    const int to = base.stops[1];
    const int first = lineNumber();
    if (to < from || first < 1)
        return out;
    for (int n = first; n <= first + (to - from) && n <= kMaxLines; ++n) {
        EditorLine l = base;
        l.stops[0] = from + (n - first);
        // The second slot holds the end of the series, not a stop to sound with it, so the later
        // stops move up one slot over it and the last slot becomes free.
        for (int i = 1; i < linectu::StopSlots - 1; ++i)
            l.stops[i] = base.stops[i + 1];
        l.stops[linectu::StopSlots - 1] = 0;
        out.emplace_back(n, l);
    }
    return out;
}

} // namespace marlune

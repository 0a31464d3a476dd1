#pragma once
// The exchange block as the combination-lines window and the line editor
// use it: one combination line in editor form, its group and line number,
// the command/result word, the selector of the last accepted line and, while
// the editor is open, a backup of the block's head. Windows go through this
// view and never index the block's words themselves.
//
// The editor form is a line record with its last output inserted after the
// first output (last output = first output + last key - first key); the
// derived word is written with every line and never read back.

#include "model/cells.h"
#include "model/model.h"

#include <array>
#include <utility>
#include <vector>

namespace marlune {

// Values of the command/result word.
namespace linecmd {
inline constexpr int Reload = 0;       // lines window: reload its arrays from ctuwork; coupler window: generate
inline constexpr int Replace = 1;      // replace the line; coupler window: remove the generated lines
inline constexpr int Insert = 2;       // insert before the line, the following ones move down
inline constexpr int Delete = 3;       // delete the line, the following ones move up
inline constexpr int Series = 4;       // one line per stop of the range stop 1 .. stop 2
inline constexpr int NoChange = 50;    // the editor was left without a command
inline constexpr int CouplerDone = 100; // the coupler-line window has finished
inline constexpr int Applied = 9999;   // the lines window has applied the last command
} // namespace linecmd

// One combination line as the editor sees it.
struct EditorLine {
    int keyboard = 0; // 1..8; 0 = the row holds no line yet
    int firstKey = 0;
    int lastKey = 0;
    int firstOutput = 0;
    std::array<int, linectu::StopSlots> stops{}; // packed to the front, 0 = none
    int selector = 0; // 8 * (selector - 1) + position, 0 = none
    int kind = LineOrdinary;

    int lastOutput() const { return firstOutput + lastKey - firstKey; }
    bool operator==(const EditorLine &) const = default;
};

using LineWords = std::array<Cell, kLineWords>;

// A stored line record and the editor form of it; the record's two spare
// words are written as 0.
EditorLine lineFromWords(const LineWords &words);
LineWords wordsFromLine(const EditorLine &line);

// Line n (1..768) of a line table, and writing it back.
LineWords lineAt(const Ctutab &table, int n);
void putLine(Ctutab &table, int n, const LineWords &words);

class LineExchange {
public:
    explicit LineExchange(Xchgblk &block) : b_(block) {}

    // Words 0..12 (the derived last output is not read).
    EditorLine line() const;
    // Writes words 0..12 with the derived last output.
    void setLine(const EditorLine &line);
    // The derived word as it stands in the block.
    int lastOutputWord() const { return b_[xchg::LineLastOutput]; }

    int group() const { return b_[xchg::Group]; }
    int lineNumber() const { return b_[xchg::LineNumber]; }
    int command() const { return b_[xchg::Command]; }
    void setCommand(int code);
    int selectorFallback() const { return b_[xchg::SelectorAgain]; }
    void setSelectorFallback(int code);

    // What the lines window writes before it shows the editor: the line
    // (all zero for an empty row), its group and line number, and the two
    // words nobody reads set to 0. The command and the selector fallback
    // stay as they are.
    void handOver(const EditorLine &line, int group, int lineNumber);

    // The editor's backup as it opens: words 0..20 copied onto 20..40 one
    // word at a time in ascending order, so word 40 receives the former
    // word 0. Restoring copies 20..40 back onto 0..20 the same way, which
    // gives words 0..19 exactly as they were at the backup.
    void backup();
    void restore();

    // The lines a series result writes: line numbers from the line's own
    // number on, one per stop from stop 1 to stop 2, each with that stop
    // first, stops 3..6 of the line after it and the sixth slot empty.
    // Equal stops make a one-line series; stop 2 below stop 1 makes none.
    std::vector<std::pair<int, EditorLine>> seriesLines() const;

private:
    Xchgblk &b_;
};

} // namespace marlune

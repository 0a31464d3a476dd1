#pragma once
// The line editor window: one combination line of one output group of the
// current organ body, with its keyboard, key range, first output, stops,
// selector (service mode only) and lock, and four commands on the line
// (replace, insert before, delete, a series of lines one per stop).
//
// It is opened by the combination-lines window, never by the dispatcher,
// through the exchange block; the lines window's session hands the line
// over and applies the answer, the window only shows the editor between:
//
//   session.editLine(platform, lineNumber, [&] { openLineEditor(m, platform, this); });
//
// All its rules live in combinations/core/lineeditor.h; the window only
// mirrors a LineEditor in widgets.

#include "combinations/core/lineeditor.h"
#include "combinations/qt/linepickerwidgets.h"
#include "ui/common/editorwindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace marlune {

// Shows the line editor modally on the line the exchange block holds and
// returns when it has closed. The result stays in m.xchgblk (the command
// word and, for replace, insert and series, the edited line in words 0..12
// with the selector again in word 16); the return value is that command
// word: linecmd::Replace, Insert, Delete, Series, NoChange, or the value
// the word had at opening when a refused field was answered No.
int openLineEditor(Model &m, Platform &p, QWidget *parent);

class LineEditorWindow : public EditorWindow {
    Q_OBJECT
public:
    LineEditorWindow(Model &m, Platform &p, QWidget *parent = nullptr);
    ~LineEditorWindow() override;

    const LineEditor &editor() const { return ed_; }

    // The controls, for the tests.
    QLineEdit *keyboardBox() const { return text5_; }
    QLineEdit *stopBox(int i) const { return text4_[i]; }
    QListWidget *allStops() const { return list1_; }
    QListWidget *allKeyboards() const { return list4_; }
    QListWidget *lineStops() const { return list2_; }
    QListWidget *lineKeyboard() const { return list3_; }
    PickerStrip *strip(Picker p) const { return pick_[static_cast<int>(p)].strip; }
    NumberPair *pickerPair(Picker p) const { return pick_[static_cast<int>(p)].pair; }
    QPushButton *insertButton() const { return cmdok3_; }
    QPushButton *deleteButton() const { return cmdok1_; }
    QPushButton *seriesButton() const { return cmdok2_; }
    QPushButton *styleButton() const { return cmdstile_; }
    QLabel *summaryLabel() const { return label10_; }

protected:
    bool commit() override;
    bool closeCleanup(bool closeBox) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void build();
    void connectControls();
    void setCaptions();
    void placePickers();
    void sync();
    void syncPickers();
    void runCommand(EditorExit (LineEditor::*command)(Platform &));
    void chainEnter(QLineEdit *from, QWidget *to);

    LineEditor ed_;
    PickerStyle placedStyle_ = PickerStyle::Graphic;
    bool placed_ = false;

    QLabel *label5_ = nullptr, *label4_ = nullptr, *label6_ = nullptr, *label7_ = nullptr;
    QLabel *label8_ = nullptr, *label9_ = nullptr, *label10_ = nullptr, *label11_ = nullptr;
    QLabel *label13_ = nullptr, *label14_ = nullptr, *label15_ = nullptr, *label16_ = nullptr;
    QLineEdit *text5_ = nullptr;
    std::array<QLineEdit *, kStopBoxes> text4_{};
    QListWidget *list1_ = nullptr, *list2_ = nullptr, *list3_ = nullptr, *list4_ = nullptr;
    QPushButton *cmdok1_ = nullptr, *cmdok2_ = nullptr, *cmdok3_ = nullptr;
    QPushButton *cmdins_ = nullptr, *cmdcan_ = nullptr, *cmdcant_ = nullptr;
    QPushButton *cmdstile_ = nullptr, *cmdhlp1_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QGroupBox *frame2_ = nullptr;
    QLineEdit *text6_ = nullptr, *text7_ = nullptr;
    std::array<QPushButton *, 2> command1_{}, command2_{};
    std::array<PickerControls, kPickers> pick_{};
};

} // namespace marlune

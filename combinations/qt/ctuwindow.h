#pragma once
// The combination-lines window: the lines of one output group of the
// current organ body drawn as a chart, paged with a scroll bar; a
// double-click on a line number opens the line editor on that line (on the
// row under the last line it adds one). The line numbers are reached by Tab
// and walked with the arrows, and Return or Space opens the line as the
// double-click does; two buttons generate or remove the
// coupler lines of every group. Every decision is CtuSession's; the window
// shows its state.
//
// The coupler-line window shows what it does and how to go back, runs its
// job once it has been painted (the hourglass meanwhile), and the first
// mouse movement over it, or Return or Esc (it holds the keyboard itself),
// takes the result over and closes it; its close box leaves the lines as
// they were.

#include "combinations/core/ctusession.h"
#include "ui/common/choosablelabel.h"
#include "ui/common/editorwindow.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <array>

class QScrollBar;

namespace marlune {

class NumberPair;

// The window's kept drawing: an image the chart is drawn on, repainted by
// the widget whenever Qt asks.
class ChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ChartArea(QWidget *parent);
    QImage &image() { return image_; }
    // Pixels per twip of this window.
    double devicePerTwip() const;
    // Erases the drawing (and sizes the image to the widget).
    void clearDrawing();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QImage image_;
};

// A line number of the chart: chosen by a double-click or by Return or
// Space; the up and down arrows (and Page Up, Page Down) ask for the row
// above or below. With the focus it is drawn inverse, as a chosen row.
class RowLabel : public ChoosableLabel {
    Q_OBJECT
public:
    using ChoosableLabel::ChoosableLabel;
signals:
    // -1 the row above, +1 the row below; a page of rows for the page keys.
    void stepped(int rows);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

class CouplerLineWindow : public QDialog {
    Q_OBJECT
public:
    CouplerLineWindow(Model &m, Platform &p, QWidget *parent);
    // The result into the lines window's tables, and closed; asked before
    // the job has run, it follows the job.
    void takeOver();
    bool jobDone() const { return jobDone_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

public slots:
    void reject() override;

private:
    void runJob();

    Model &m_;
    Platform &p_;
    CouplerJobResult result_;
    bool jobStarted_ = false;
    bool jobDone_ = false;
    bool takeOverAsked_ = false;
    bool done_ = false;
};

class CtuWindow : public EditorWindow {
    Q_OBJECT
public:
    CtuWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    CtuSession &session() { return s_; }
    ChartArea *chart() const { return chart_; }
    NumberPair *groupPair() const { return group_; }
    QScrollBar *pageBar() const { return vbar_; }
    QLabel *statusLine() const { return status_; }
    // Row label r (0..23 the rows, 24 the new-line row) and selector label.
    RowLabel *numberLabel(int r) const { return label3_[r]; }
    QLabel *selectorLabel(int r) const { return label1_[r]; }

    // The line editor on line n of the group shown.
    void editLine(int lineNumber);
    // The coupler buttons: 0 generate, 1 remove.
    void couplerJob(int job);

protected:
    bool commit() override;
    bool closeCleanup(bool closeBox) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Full-screen mode: the window keeps its controls where they are and
    // stretches its top frame, status line and chart to its width.
    void stretch();
    void activate();
    void refresh(bool clear);
    void drawChart();
    void showState();
    void barChanged(int v);
    void groupTyped(const QString &text);
    void groupLeft();
    void chooseGroup(int group, bool clear);
    void rowDoubleClicked(int r);
    // The focus from row r some rows on, paging the chart at its ends.
    void stepRow(int r, int rows);
    // The row label with the focus, -1 when none has it.
    int focusedRow() const;
    // Gives row r the focus, or the nearest shown row above it.
    void focusRow(int r);

    CtuSession s_;
    NumberPair *group_ = nullptr;
    QWidget *frame1_ = nullptr;
    QLabel *status_ = nullptr;
    QScrollBar *vbar_ = nullptr;
    ChartArea *chart_ = nullptr;
    std::array<RowLabel *, kCtuRows + 1> label3_{};
    std::array<QLabel *, kCtuRows> label1_{};
    std::array<int, kCtuRows + 1> rowLine_{}; // the line number each row label stands for
    bool syncing_ = false;
    bool loaded_ = false;
};

// The dispatcher's entry: the window on organ body corgsel, modal.
void openCombinationLinesWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune

#pragma once
// The chart window: opened by the print window for a selection of charts
// (every group of every organ body, every group of one body, one group),
// it draws the chart of each output group on itself (the first 24 rows) and
// prints it in full, 30 rows a page, all charts in one printer document;
// then it closes itself. It has no buttons; Enter closes it.
//
// The charts are read from the stored lines; the combination-lines work
// table is left as it is. When there is nothing to chart the printer is not
// touched; a printer that cannot begin, or fails on the way, is reported by
// the print window with its error message, and a document without a chart
// is dropped instead of printed. When the user declines the printing (no
// PDF file named), the charts are still drawn and the window stays open on
// the last one until the user closes it: the builder still sees them.

#include "model/model.h"
#include "platform/core/platform.h"
#include "print/core/printwindowlogic.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>

class QPrinter;

namespace marlune {

class PrintCanvas;
class PrintWindow;

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    // printerReady makes sure the printer has somewhere to print (false:
    // the user declined, nothing is printed).
    ChartWindow(Model &model, Platform &platform, QPrinter &printer, ChartSelection selection,
                std::function<bool()> printerReady, QWidget *parent = nullptr);
    ~ChartWindow() override;

    // The whole run; it happens once, at the first activation.
    void run();

    // The run-time error number of a printing failure of the run; 0 = none.
    int failure() const { return failure_; }
    // Charts drawn and printed by the run.
    int chartsPrinted() const { return printed_; }
    // Charts drawn on the window by the run, printed or not.
    int chartsDrawn() const { return drawn_; }
    bool running() const { return running_; }
    // What the window shows now.
    QImage drawing() const;
    // Called at each chart's yield to the event loop, after the events were
    // handled (tests act there).
    std::function<void(int chart)> onYield;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void layoutctup();
    void startOnce();

    Model &model_;
    Platform &platform_;
    QPrinter &printer_;
    std::function<bool()> printerReady_;
    PrintCanvas *canvas_ = nullptr;
    ChartSelection selection_;
    bool started_ = false;
    bool ran_ = false;
    bool running_ = false;
    bool stop_ = false;
    int failure_ = 0;
    int printed_ = 0;
    int drawn_ = 0;
};

// The print window's opener: shows the chart window modally for the
// selection; a printing failure reaches the print window's error report as a
// PrintFailure.
void showChartWindow(PrintWindow &window, ChartSelection selection);

} // namespace marlune

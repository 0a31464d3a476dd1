#pragma once
// The print window: previews and prints the documentation of the open
// project. A menu of print commands, a switch for connector numbering,
// three panels (one chart, custom print, one sheet), the preview list of the
// text reports, a canvas that keeps what the sheet previews draw, and one
// printer kept for every job.
//
// The window runs the report builders, the sheet drivers (sheetdrivers.h)
// and the chart window (chartwindow.h) itself; what the drivers and the
// chart window share with it is in PrintWindowState and the accessors below.

#include "model/model.h"
#include "platform/core/platform.h"
#include "print/core/printjobs.h"
#include "print/core/printwindowlogic.h"
#include "print/core/reportdriver.h"
#include "print/core/sheetrun.h"
#include "print/qt/lineprinter.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPrinter>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace marlune {

// The window variables the report and sheet parts share; alive while the
// window is open.
struct PrintWindowState {
    std::string starline = kStarLine, dashline = kDashLine;
    std::string prndate;  // "  (d/m/yy)"
    Seclist seclist{};
    int connsheets = 0, labelsheets = 0; // sheets found by the count passes; 0 = not counted
    int selsheet = 0;                    // the one-sheet panel's choice
    std::optional<SheetBook> selsheetkind; // its kind, once the panel has sheets
    std::string errtag;                  // the sheet step drawing on the printer, shown in the error report
};

// The window's drawing area: what is drawn on image() stays until clear(),
// also while the window is covered.
class PrintCanvas : public QWidget {
public:
    explicit PrintCanvas(QWidget *parent);
    // The drawing, as large as the canvas; draw on it, then call update().
    QImage &image();
    // Shows a page whole: the canvas grows to it, and the window around it
    // scrolls where it is smaller; `around` fills the rest of the canvas.
    void showPage(const QImage &page, QColor around);
    void clear();
    bool isBlank() const;
    // The size the canvas takes at least: the part of the window it fills.
    void setLeastSize(QSize least);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fitSize();

    QImage image_;
    QSize least_;
    QColor background_ = Qt::white; // grey around a page
};

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    PrintWindow(Model &model, Platform &platform, QWidget *parent = nullptr);
    ~PrintWindow() override;

    Model &model() { return model_; }
    Platform &platform() { return platform_; }
    PrintWindowState &state() { return state_; }
    const TextLookup &texts() const { return texts_; }

    // ---- for the sheet and chart parts -------------------------------------------
    QPrinter &printer() { return *printer_; }
    // Makes sure the next job has somewhere to go: the chosen system
    // printer, the file named at the printer set-up when no job has
    // written it yet, or a PDF file that the user names now for this job
    // (see JobFiles); the job is titled after the project and the document
    // (a single sheet with its number). False when the user declined:
    // nothing is to be printed.
    bool ensurePrinterReady(PrintDocument document, DocumentPart part = {});
    PrintCanvas *canvas() const { return canvas_; }
    QScrollArea *pageView() const { return pageView_; }
    bool connectorNumbering() const;
    void setMenusVisible(bool visible);
    void setMenusEnabled(bool enabled);

    // ---- commands ------------------------------------------------------------------
    // A click on entry `index` (0..20) of the print menu.
    void stamClick(int index);
    void prnioreport(ReportMode mode, ReportQuestion question);
    void prntabp(ReportQuestion question);
    // The custom print's Print button.
    void customPrint();
    // Every entry point runs under this: a failure abandons the rest of the
    // command and is reported with the error message; the window stays usable.
    void trapped(const std::function<void()> &command);

    // ---- for tests --------------------------------------------------------------------
    QAction *menuAction(int index) const { return commands_[static_cast<std::size_t>(index)]; }
    QAction *numberingAction() const { return numbering_; }
    QMenu *printMenu() const { return printMenu_; }
    QMenu *optionMenu() const { return optionMenu_; }
    QListWidget *previewList() const { return previewList_; }
    std::vector<std::string> previewLines() const { return preview_; }
    QGroupBox *chartPanel() const { return chartPanel_; }
    QGroupBox *customPanel() const { return customPanel_; }
    QGroupBox *sheetPanel() const { return sheetPanel_; }
    QCheckBox *customBox(int part) const { return customBoxes_[static_cast<std::size_t>(part)]; }
    QPushButton *customPrintButton() const { return customPrint_; }
    QPushButton *chartButton() const { return chartPrint_; }
    // Whether the system has a printer; tests replace it.
    std::function<bool()> systemPrinterPresent;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void load();
    void buildMenus();
    void buildPanels();
    void setprnmenu();
    void layoutprn();
    void layoutClient();
    MsgResult ask(const std::string &text);
    MsgResult askprint(int index);
    void showPreview(const std::vector<std::string> &lines, double pointSize);
    void printPreviewLines(const std::vector<std::string> &lines, PreviewPrint kind, PrintDocument document);
    void printerSetup();
    // Sends the jobs into PDF files, on the page set up or the paper of the
    // builder's country.
    void printIntoPdf();
    std::string askPdfName(PrintDocument document, DocumentPart part);
    void reportFailure(int number);
    void takeFocusBack();
    void openSheetPanel(SheetBook book);
    // The sheet of the list's `row` is chosen: previewed, and the print
    // button offered.
    void chooseSheet(int row);
    void printChosenSheet();
    void chartClicked();
    // Shows the one-chart panel's state.
    void showChartPanel();
    void runSheet(SheetBook book, SheetRun run);
    void runCharts(ChartSelection selection);

    Model &model_;
    Platform &platform_;
    TextLookup texts_;
    PrintWindowState state_;
    std::unique_ptr<QPrinter> printer_;
    // The files the jobs went into: a file takes one job, the next asks
    // for a file of its own.
    JobFiles jobFiles_;
    // The paper of the PDF files is settled at the first of them.
    bool pdfPaperChosen_ = false;
    std::vector<std::string> preview_;

    QMenuBar *menuBar_ = nullptr;
    QMenu *printMenu_ = nullptr;
    QMenu *optionMenu_ = nullptr;
    std::array<QAction *, kPrintMenuEntries> commands_{};
    QAction *numbering_ = nullptr;
    QWidget *client_ = nullptr;
    QScrollArea *pageView_ = nullptr; // around the canvas
    PrintCanvas *canvas_ = nullptr;
    QListWidget *previewList_ = nullptr;
    // one chart
    ChartPanel chart_;
    QGroupBox *chartPanel_ = nullptr;
    QLabel *bodyLabel_ = nullptr, *groupLabel_ = nullptr;
    QScrollBar *bodyScroll_ = nullptr, *groupScroll_ = nullptr;
    QLineEdit *bodyBox_ = nullptr, *groupBox_ = nullptr;
    QCheckBox *allGroupsBox_ = nullptr;
    QPushButton *chartPrint_ = nullptr, *chartClose_ = nullptr;
    // custom print
    QGroupBox *customPanel_ = nullptr;
    std::array<QCheckBox *, kCustomParts> customBoxes_{};
    QPushButton *customPrint_ = nullptr, *customClose_ = nullptr;
    // one sheet
    QGroupBox *sheetPanel_ = nullptr;
    QLabel *sheetLabel_ = nullptr;
    QListWidget *sheetList_ = nullptr;
    QPushButton *sheetPrint_ = nullptr, *sheetClose_ = nullptr;
};

// Shows the print window modally over `parent` with the parts of the
// program that are built.
void openPrintWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune

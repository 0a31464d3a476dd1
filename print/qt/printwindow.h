#pragma once
// The print window: previews and prints the documentation of the open
// project. A menu of print commands, a switch for connector numbering,
// three panels (one chart, custom print, one sheet), the preview list of the
// text reports, a canvas that keeps what the sheet previews draw, a hidden
// label that measures sheet texts, and one printer kept for every job.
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
class QScrollBar;

namespace marlune {

// The window variables the report and sheet parts share; alive while the
// window is open.
struct PrintWindowState {
    std::string starline = kStarLine, dashline = kDashLine;
    std::string prndate;  // "  (d/m/yy)"
    std::string modetext; // set by every input/output report run
    Seclist seclist{};
    int connsheets = 0, labelsheets = 0; // sheets found by the count passes; 0 = not counted
    int noprint = 0;                     // 1 while a sheet driver only counts or previews
    int selsheet = 0;                    // the one-sheet panel's choice
    std::optional<SheetBook> selsheetkind; // its kind, once the panel has sheets
    std::string errtag;                  // the sheet step drawing on the printer, shown in the error report
    int grpcount = 0, gpcount = 0;       // set by countgrptypes
};

// The window's drawing area: what is drawn on image() stays until clear(),
// also while the window is covered.
class PrintCanvas : public QWidget {
public:
    explicit PrintCanvas(QWidget *parent);
    // The drawing, as large as the canvas; draw on it, then call update().
    QImage &image();
    void clear();
    bool isBlank() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage image_;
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
    // Makes sure the next job has somewhere to go: the chosen system printer,
    // or, when the system has none, a PDF file that the user names now
    // for this job; the job is titled after the project and the document
    // (a single sheet with its number). False when the user declined:
    // nothing is to be printed.
    bool ensurePrinterReady(PrintDocument document, int sheet = 0);
    PrintCanvas *canvas() const { return canvas_; }
    QLabel *measureLabel() const { return label1_; }
    bool connectorNumbering() const;
    void setMenusVisible(bool visible);
    void setMenusEnabled(bool enabled);
    void countgrptypes(int body);

    // ---- commands ------------------------------------------------------------------
    // A click on entry `index` (0..20) of the print menu.
    void stamClick(int index);
    void prnioreport(ReportMode mode, int noask);
    void prntabp(int noask);
    // The custom print's Print button.
    void customPrint();
    // Every entry point runs under this: a failure abandons the rest of the
    // command and is reported with the error message; the window stays usable.
    void trapped(const std::function<void()> &command);

    // ---- for tests --------------------------------------------------------------------
    QAction *menuAction(int index) const { return stam_[static_cast<std::size_t>(index)]; }
    QAction *numberingAction() const { return prnopt_; }
    QMenu *printMenu() const { return prnsel_; }
    QMenu *optionMenu() const { return prnoption_; }
    QListWidget *previewList() const { return list1_; }
    std::vector<std::string> previewLines() const { return preview_; }
    QGroupBox *frame(int n) const; // Frame1..Frame3
    QCheckBox *customBox(int part) const { return check1_[static_cast<std::size_t>(part)]; }
    QPushButton *customPrintButton() const { return cmdprn2_; }
    QPushButton *chartButton() const { return cmdprn1_; }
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
    void printPreviewLines(const std::vector<std::string> &lines, int kind, PrintDocument document);
    void printerSetup();
    std::string askPdfName(PrintDocument document, int sheet);
    void reportFailure(int number);
    void takeFocusBack();
    void openSheetPanel(SheetBook book);
    void sheetChosen();
    void printChosenSheet();
    void chartClicked();
    void groupPickerChanged(const QString &text);
    void bodyPickerChanged(const QString &text);
    void bodyScrollChanged(int value);
    void allGroupsToggled(bool checked);
    void runSheet(SheetBook book, SheetRun run);
    void runCharts(int group, int body);

    Model &model_;
    Platform &platform_;
    TextLookup texts_;
    PrintWindowState state_;
    std::unique_ptr<QPrinter> printer_;
    // The PDF file the window asked for when there is no system printer:
    // it takes one job; the next job asks for a file of its own.
    std::string askedPdf_;
    bool askedPdfUsed_ = false;
    std::vector<std::string> preview_;

    QMenuBar *menuBar_ = nullptr;
    QMenu *prnsel_ = nullptr;
    QMenu *prnoption_ = nullptr;
    std::array<QAction *, kPrintMenuEntries> stam_{};
    QAction *prnopt_ = nullptr;
    QWidget *client_ = nullptr;
    PrintCanvas *canvas_ = nullptr;
    QListWidget *list1_ = nullptr;
    QLabel *label1_ = nullptr;
    // one chart
    QGroupBox *frame1_ = nullptr;
    QLabel *label2_ = nullptr, *label3_ = nullptr;
    QScrollBar *hscroll1_ = nullptr, *hscroll2_ = nullptr;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr;
    QCheckBox *check2_ = nullptr;
    QPushButton *cmdprn1_ = nullptr, *cmdesc1_ = nullptr;
    // custom print
    QGroupBox *frame2_ = nullptr;
    std::array<QCheckBox *, kCustomParts> check1_{};
    QPushButton *cmdprn2_ = nullptr, *cmdesc2_ = nullptr;
    // one sheet
    QGroupBox *frame3_ = nullptr;
    QLabel *label4_ = nullptr;
    QListWidget *list2_ = nullptr;
    QPushButton *cmdprn3_ = nullptr, *cmdesc3_ = nullptr;
    bool pickerBusy_ = false;
};

// Shows the print window modally over `parent` with the parts of the
// program that are built.
void openPrintWindow(Model &model, Platform &platform, QWidget *parent);

} // namespace marlune

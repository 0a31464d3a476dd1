#pragma once
// The main window: the three address lists of the console and of the
// current organ body, the organ-body choice, the menus with their timer-run
// enabling, the picture strip with its tooltips, the start-up picture and
// its wipe, and the dispatcher through which every other window opens.

#include "model/addresses.h"
#include "files/filecommands.h"
#include "setup/core/menustate.h"
#include "setup/core/windowcode.h"
#include "model/model.h"
#include "platform/core/platform.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QRadioButton;
class QTimer;

namespace marlune {

class AddressList;
class StripButtonWidget;
class MainWindow;
class MainWindowFileHost;

// The windows and services the main window calls. The constructor gives
// each the program's own; a test puts a stand-in in its place.
struct WindowHooks {
    // Shows the window of a dispatcher code modally and returns when it
    // has closed.
    std::function<void(WindowCode)> showWindow;
    // The file commands.
    std::function<void(FileCommand)> fileCommand;
    // The configuration test: "" when it passed (it shows its own message
    // on a fault).
    std::function<std::string()> globalTest;
    // After the language window stored a new language: reload every text
    // and rebuild the display texts of the base orders.
    std::function<void()> reloadLanguage;
};

// What the address lists show after a refresh: the addresses recomputed,
// or nothing while a new project is being chosen.

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Model &model, Platform &platform, QWidget *parent = nullptr);
    ~MainWindow() override;

    Model &model() { return model_; }
    Platform &platform() { return platform_; }
    WindowHooks &hooks() { return hooks_; }

    // ---- the dispatcher --------------------------------------------------
    // Prepares the window of the code, shows it modally and, when a window
    // was shown, runs the activation work once after it has closed.
    void openwindow(WindowCode code);

    // ---- for the file commands ------------------------------------------
    // The window side of the address refresh (frames, organ-body buttons,
    // lists) around the model's refreshlists.
    void refreshlists(ListRefresh refresh);
    // Removes the start-up picture (with the wipe when it is asked for and
    // the machine was calibrated fast enough for it) and shows the lists.
    void wipestart(WipeMode mode);
    bool startupPictureVisible() const;
    bool wipeRunning() const { return wiping_; }
    void hideTooltip();
    void stopMenuTimer();
    void startMenuTimer();
    bool menuTimerActive() const;
    // While the open dialog of New and Open is shown: every strip button
    // but the language button goes grey until the next tick.
    void disableStripForDialog();
    // Organ body 1 becomes the current body and its button is selected.
    void selectFirstOrganBody();
    // Ends the program without a question (the end of Exit).
    void endProgram();

    // Title and captions in the current language, menus included.
    void setcaption();
    // Window state and frame placing for a window mode.
    void applyWindowMode();

    // ---- what the timer runs; public so that tests can tick by hand ------
    void tick();

    // ---- for tests ------------------------------------------------------
    int activationCount() const { return activations_; }
    QAction *menuAction(MenuItem item) const;
    QListWidget *list(int n) const; // List1..List9
    QRadioButton *organButton(int i) const;
    StripButtonWidget *stripButtonWidget(StripId id) const;
    QLabel *tooltipBox() const { return text1_; }
    QWidget *stripWidget() const;
    QGroupBox *frame(int n) const; // Frame1..Frame4
    const TipState &tipState() const { return tip_; }

    // Events of the strip buttons (called by the buttons).
    void stripPressed(StripId id);
    void stripReleased(StripId id);
    void showtip(StripId id);

    // Events of the name lists (called by the lists).
    void listKeyDown(AddressList *list, bool shiftOnly);
    void listKeyUp(AddressList *list);
    void listMouseDown(AddressList *list, bool shift, QPoint pos);
    void listMouseMove(AddressList *list, QPoint pos);
    void listMouseUp(AddressList *list, bool shift, QPoint pos);
    void listClick(AddressList *list, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildStrip();
    void buildFrames();
    void setmenucaption();
    void activate();
    void firstActivation();
    void chooseOrganBody(int index);
    void showLists(bool inputs, bool consoleOutputs, bool organOutputs);
    void emptyLists();
    void recomputeBeforeOutput();
    void applyMenuStates();
    void showProgramWindow(WindowCode code);
    void runStripCommand(const StripCommand &c);
    void runFileCommand(FileCommand code);
    void toggleWindowMode();
    void toggleReopen();
    void globalTestCommand();
    void backgroundDoubleClick();
    void centreStartupPicture();
    void placeFrame4();
    void dragSetUp(AddressList *list);
    void endDrag();
    int rowAt(AddressList *list, QPoint pos) const;
    int listIndex(const AddressList *list) const;

    Model &model_;
    Platform &platform_;
    WindowHooks hooks_;
    std::unique_ptr<MainWindowFileHost> fileHost_;

    MenuStates menuStates_;
    std::map<MenuItem, QAction *> actions_;
    std::array<QMenu *, 6> topMenus_{};

    QWidget *central_ = nullptr;
    QWidget *picture1_ = nullptr;
    QWidget *picture2_ = nullptr;
    std::array<QGroupBox *, 4> frames_{};
    std::array<QPoint, 4> frameDesign_{}; // design left/top in twips
    std::array<AddressList *, 9> lists_{};
    std::array<QRadioButton *, 5> options_{};
    std::map<StripId, StripButtonWidget *> buttons_;
    QLabel *text1_ = nullptr;  // tooltip box
    QLabel *label2_ = nullptr; // measures the tooltip text
    QLabel *text3_ = nullptr;  // follows the pointer during a drag
    QLabel *label3_ = nullptr; // holds the dragged row's text
    QTimer *timer1_ = nullptr;
    QTimer *timer2_ = nullptr;

    AddressRanges ranges_{};
    TipState tip_;
    int shiftflag_ = 0, mouseflag_ = 0, dragcount_ = 0, dragrow_ = -1;
    QPoint drag_;
    int reopendone_ = 0;
    int wipepos_ = 0, wipestep_ = 150;
    bool wiping_ = false;
    bool shownOnce_ = false;
    bool ending_ = false;
    int activations_ = 0;
};

} // namespace marlune

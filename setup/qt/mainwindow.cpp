/*
 * Builds and runs the main window: a menu bar, a strip of picture buttons, three frames with three
 * address lists each, a row of organ-body buttons, and a start-up picture that stands in for the
 * frames until it is wiped away. Menu items and strip buttons lead mainly to runFileCommand or
 * openwindow, which call out through hooks_. After a window closes, activate() recomputes the
 * lists and restarts the 200 ms timer that serves the tooltips and the enabling of menus and
 * strip. The wipe processes events while it paints, so commands test wiping_ and return early.
 * Dragging in the lists is a small state machine over shiftflag_, mouseflag_, dragcount_ and
 * dragrow_.
 */
#include "setup/qt/mainwindow.h"
#include "model/cells.h"

#include "combinations/qt/addressdetailwindow.h"
#include "combinations/qt/adjcombswindow.h"
#include "combinations/qt/ctuwindow.h"
#include "combinations/qt/outputgroupswindow.h"
#include "combinations/qt/tablepwindow.h"
#include "editors/qt/exprwindow.h"
#include "editors/qt/fauxwindow.h"
#include "editors/qt/keyboardswindow.h"
#include "editors/qt/reversibleswindow.h"
#include "editors/qt/stopswindow.h"
#include "files/configtest.h"
#include "print/qt/printwindow.h"
#include "setup/qt/baseprofilewindow.h"
#include "setup/qt/filecommandhost.h"
#include "setup/qt/helpwindow.h"
#include "setup/qt/languagewindow.h"
#include "setup/qt/projectprofilewindow.h"
#include "setup/qt/structurewindow.h"
#include "transmission/qt/transmissionwindow.h"
#include "ui/common/editorwindow.h"

#include "files/language.h"
#include "files/settings.h"
#include "setup/core/layout.h"
#include "setup/core/addresslists.h"
#include "setup/core/organbody.h"
#include "model/project.h"
#include "model/settingslist.h"
#include "model/textform.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/twips.h"
#include "setup/qt/mainwindowparts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace marlune {

namespace {

using MI = MenuItem;

// Design of the window in twips.
constexpr int kStripTop = 0;
constexpr int kStripHeight = 525;
constexpr int kButtonTop = 80;
constexpr int kFrameTop = 1180;
constexpr int kFrameWidth = 3140;
constexpr int kFrameHeight = 5620;
// Each left edge is the previous one plus the frame width and a gap of 50: 30 + 3140 + 50 = 3220,
// and 3220 + 3140 + 50 = 6410.
constexpr std::array<int, 3> kFrameLeft{30, 3220, 6410};
constexpr int kFrame4Height = 620;
constexpr int kListTop = 300;
constexpr int kListHeight = 5220;
constexpr int kNameLeft = 60, kNameWidth = 2090;
// The columns leave gaps of 10 inside a frame: the names end at 60 + 2090 = 2150, the first
// addresses run from 2160 to 2610, and the last addresses from 2620 to 3070, within the frame
// width of 3140.
constexpr int kFirstLeft = 2160, kLastLeft = 2620, kAddressWidth = 450;
constexpr int kOptionLeft = 600, kOptionStep = 1750, kOptionWidth = 1600;
constexpr int kPictureWidth = 7815, kPictureHeight = 5835;
constexpr int kTipGap = 10;

const QColor kWhite{255, 255, 255};
// The hexadecimal form holds blue in its high byte: E0 is 224 for blue, and the two FF bytes are
// 255 for green and red.
const QColor kTooltipColour{255, 255, 224}; // &HE0FFFF

// Each frame shows one order of kinds in three lists side by side (names,
// first and last addresses): list i belongs to frame i / 3.
constexpr int kListsPerFrame = 3;
constexpr std::array<OrderList, 3> kFrameOrder{OrderList::Inputs, OrderList::ConsoleOutputs,
                                               OrderList::OrganOutputs};

// Takes a zero-based list index from 0 to 8. Index 7 gives 7 / 3 = 2, the organ outputs.
OrderList orderListOf(int listIndex) { return kFrameOrder[static_cast<std::size_t>(listIndex / kListsPerFrame)]; }

// Sets both Window and Button because different widgets paint their ground from different roles.
// Without the auto-fill flag a child widget would let its parent's ground show through.
void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// One font for the whole window: the program's own, for which the layout
// is scaled (see twips.h).
QFont windowFont() { return QApplication::font(); }

} // namespace

// The three builders must run first: the colours, the window mode and the captions below work on
// the widgets they create.
MainWindow::MainWindow(Model &model, Platform &platform, QWidget *parent)
    : QMainWindow(parent), model_(model), platform_(platform)
{
    central_ = new QWidget(this);
    setCentralWidget(central_);
    // With tracking on, move events arrive without a pressed button. eventFilter needs them to
    // hide the tooltip when the pointer leaves the strip.
    central_->setMouseTracking(true);
    central_->installEventFilter(this);
    setMouseTracking(true);

    buildMenus();
    buildFrames();
    buildStrip();

    // Colours: the window white with black text; frames, their captions and
    // the organ-body buttons in the face colours.
    setBackground(central_, kWhite);
    for (QGroupBox *f : frames_) {
        QPalette p = f->palette();
        p.setColor(QPalette::Window, kFaceColour);
        p.setColor(QPalette::WindowText, kCaptionColour);
        f->setPalette(p);
        f->setAutoFillBackground(true);
    }
    for (QRadioButton *o : options_) {
        setBackground(o, kFaceColour);
        // Black text while enabled; a disabled organ body keeps the
        // style's greyed text so that it looks unavailable.
        // The frame's caption colour must not reach the disabled state.
        QPalette p = o->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::WindowText, Qt::black);
            p.setColor(g, QPalette::ButtonText, Qt::black);
        }
        // The greyed colours come from the application's palette, because the button's own palette
        // has already inherited the caption colour from its frame.
        const QPalette app = QApplication::palette();
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, r, app.color(QPalette::Disabled, r));
        o->setPalette(p);
    }

    // The tooltip box, the label that measures it, and the drag box.
    text1_ = new QLabel(central_);
    // label2_ stays hidden. showtip() fits it to the text and then copies its text and geometry to
    // text1_, which is the box the user sees.
    label2_ = new QLabel(central_);
    for (QLabel *l : {text1_, label2_}) {
        l->setFont(windowFont());
        l->setFrameShape(QFrame::Box);
        l->setLineWidth(1);
        setBackground(l, kTooltipColour);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->hide();
    }
    text1_->setMouseTracking(true);
    text1_->installEventFilter(this);
    // text3_ is the box that follows the pointer during a drag. label3_ stays hidden and is used
    // for sizing its text.
    text3_ = new QLabel(central_);
    label3_ = new QLabel(central_);
    for (QLabel *l : {text3_, label3_}) {
        l->setFont(windowFont());
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kCaptionColour);
        p.setColor(QPalette::Window, kWhite);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        l->hide();
    }
    text3_->installEventFilter(this);

    // The timer is set up here but not started; activate() starts it once the window has appeared.
    timer1_ = new QTimer(this);
    timer1_->setInterval(200);
    connect(timer1_, &QTimer::timeout, this, &MainWindow::tick);
    // Moves the wipe on by one step every 15 ms. It runs just while wipestart() is at work, and
    // wipestart() sets both values.
    timer2_ = new QTimer(this);
    timer2_->setInterval(15);
    connect(timer2_, &QTimer::timeout, this, [this] { wipepos_ += wipestep_; });

    // Size and place from the window mode; the check marks from the settings.
    applyWindowMode();
    // setChecked() does not emit triggered(), so setting the marks here does not run the toggle
    // handlers or flag the settings as changed.
    actions_[MI::FullScreen]->setChecked(model_.winmode == 2);
    actions_[MI::Reopen]->setChecked(reopenSetting(model_));
    reopendone_ = 0;

    text3_->raise();
    text1_->raise();
    tip_ = TipState{};

    // setChecked() does not emit clicked(), so chooseOrganBody() does not run and the matching
    // model fields are set by hand.
    options_[0]->setChecked(true);
    model_.ncorg = 1;
    model_.corgsel = 0;

    setcaption();
    initproject(model_, ProjectReset::Everything);

    // Whether this picture is hidden is also the state that startupPictureVisible() reports. The
    // frames stay hidden until the wipe ends.
    picture1_->show();
    for (QGroupBox *f : frames_)
        f->hide();

    // The host must exist before the first file command, since the fileCommand hook dereferences
    // it.
    fileHost_ = std::make_unique<MainWindowFileHost>(*this);
    hooks_.showWindow = [this](WindowCode code) { showProgramWindow(code); };
    hooks_.fileCommand = [this](FileCommand code) { runfilecmd(model_, platform_, *fileHost_, code); };
    hooks_.globalTest = [this] { return testglobal(model_, platform_); };
    // The new texts are loaded before keys are turned back into texts. The window's own captions
    // are not touched here, so the caller follows up with setcaption().
    hooks_.reloadLanguage = [this] {
        loadling(model_, platform_);
        convbasekeys(model_, KeyConversion::KeysToTexts);
        applyQtLanguage(languageDigit(model_));
    };
    EditorWindow::setHelpShower(showHelpWindow);
}

MainWindow::~MainWindow() = default;

// ---- building -----------------------------------------------------------

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Creates an item without text and registers it in actions_. The captions, the enabled states
    // and the check marks are later reached through that key, so an item left out of actions_
    // would get none of them.
    auto add = [this](QMenu *menu, MI item, const QKeySequence &key = {}) {
        QAction *a = menu->addAction(QString());
        if (!key.isEmpty())
            a->setShortcut(key);
        actions_[item] = a;
        return a;
    };

    // topMenus_ is indexed by the place in the menu bar. Places 1 and 4 are Profile and Table P,
    // which are plain actions, so no menu is stored for them.
    topMenus_[0] = bar->addMenu(QString());
    connect(add(topMenus_[0], MI::New, QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            [this] { runFileCommand(FileNew); });
    connect(add(topMenus_[0], MI::Open, QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
            [this] { runFileCommand(FileOpen); });
    connect(add(topMenus_[0], MI::Save, QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            [this] { runFileCommand(FileSave); });
    connect(add(topMenus_[0], MI::SaveAs, QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, this,
            [this] { runFileCommand(FileSaveAs); });
    topMenus_[0]->addSeparator();
    connect(add(topMenus_[0], MI::Exit), &QAction::triggered, this, [this] { runFileCommand(FileExit); });

    // Profile and Table P are menu-bar entries without items: a click runs them.
    actions_[MI::ProfileMenu] = bar->addAction(QString());
    connect(actions_[MI::ProfileMenu], &QAction::triggered, this, [this] { openwindow(WindowCode::BaseProfile); });

    topMenus_[2] = bar->addMenu(QString());
    connect(add(topMenus_[2], MI::ProjectStructure), &QAction::triggered, this, [this] { openwindow(WindowCode::ProjectStructure); });
    topMenus_[2]->addSeparator();
    connect(add(topMenus_[2], MI::ProjectProfile), &QAction::triggered, this, [this] { openwindow(WindowCode::ProjectProfile); });

    topMenus_[3] = bar->addMenu(QString());
    connect(add(topMenus_[3], MI::Keyboards), &QAction::triggered, this, [this] { openwindow(WindowCode::Keyboards); });
    connect(add(topMenus_[3], MI::Stops), &QAction::triggered, this, [this] { openwindow(WindowCode::Stops); });
    QMenu *groups = topMenus_[3]->addMenu(QString());
    // A submenu is captioned and enabled through its own action, so that action is registered like
    // an ordinary item.
    actions_[MI::GroupsSubmenu] = groups->menuAction();
    connect(add(groups, MI::OutputGroups), &QAction::triggered, this, [this] { openwindow(WindowCode::OutputGroups); });
    connect(add(groups, MI::CombinationLines), &QAction::triggered, this, [this] { openwindow(WindowCode::CombinationLines); });
    connect(add(topMenus_[3], MI::AuxFunctions), &QAction::triggered, this, [this] { openwindow(WindowCode::AuxiliaryFunctions); });
    connect(add(topMenus_[3], MI::Adjustable), &QAction::triggered, this, [this] { openwindow(WindowCode::AdjustableCombinations); });
    connect(add(topMenus_[3], MI::Reversibles), &QAction::triggered, this, [this] { openwindow(WindowCode::Reversibles); });
    connect(add(topMenus_[3], MI::Expressions), &QAction::triggered, this, [this] { openwindow(WindowCode::Expressions); });

    actions_[MI::TablePMenu] = bar->addAction(QString());
    connect(actions_[MI::TablePMenu], &QAction::triggered, this, [this] { openwindow(WindowCode::TableP); });

    topMenus_[5] = bar->addMenu(QString());
    QAction *reopen = add(topMenus_[5], MI::Reopen);
    // Qt flips the mark of a checkable action before it emits triggered(), so the toggle handlers
    // read isChecked() as the new state.
    reopen->setCheckable(true);
    connect(reopen, &QAction::triggered, this, [this] { toggleReopen(); });
    QAction *full = add(topMenus_[5], MI::FullScreen);
    full->setCheckable(true);
    connect(full, &QAction::triggered, this, [this] { toggleWindowMode(); });
    connect(add(topMenus_[5], MI::Language), &QAction::triggered, this, [this] { openwindow(WindowCode::Language); });
    connect(add(topMenus_[5], MI::GlobalTest), &QAction::triggered, this, [this] { globalTestCommand(); });
    topMenus_[5]->addSeparator();
    connect(add(topMenus_[5], MI::Transmission), &QAction::triggered, this, [this] { openwindow(WindowCode::Transmission); });
    topMenus_[5]->addSeparator();
    connect(add(topMenus_[5], MI::Print), &QAction::triggered, this, [this] { openwindow(WindowCode::Print); });

    actions_[MI::FileMenu] = topMenus_[0]->menuAction();
    actions_[MI::ConfigMenu] = topMenus_[2]->menuAction();
    actions_[MI::FunctionsMenu] = topMenus_[3]->menuAction();
    actions_[MI::OptionsMenu] = topMenus_[5]->menuAction();
}

void MainWindow::buildFrames()
{
    picture1_ = new StartupPictureWidget(central_);
    picture1_->setGeometry(twipsRect(0, 0, kPictureWidth, kPictureHeight, this));
    picture1_->installEventFilter(this);

    for (int f = 0; f < 3; ++f) {
        auto *box = new QGroupBox(central_);
        box->setFont(windowFont());
        // The design position is kept because applyWindowMode() moves the frames and must start
        // from the unscaled place each time.
        frameDesign_[f] = QPoint(kFrameLeft[f], kFrameTop);
        box->setGeometry(twipsRect(kFrameLeft[f], kFrameTop, kFrameWidth, kFrameHeight, this));
        box->installEventFilter(this);
        box->setMouseTracking(true);
        frames_[f] = box;
        const int rows = f == 2 ? kOrganListRows : kConsoleListRows;
        const std::array<std::pair<int, int>, 3> columns{
            {{kNameLeft, kNameWidth}, {kFirstLeft, kAddressWidth}, {kLastLeft, kAddressWidth}}};
        for (int c = 0; c < 3; ++c) {
            auto *l = new AddressList(this, c == 0, box);
            l->setFont(windowFont());
            l->setGeometry(twipsRect(columns[c].first, kListTop, columns[c].second, kListHeight, this));
            // The list height less 4 pixels is shared among the console row count, even for the
            // organ lists, so rows are equally high in all three frames. The font height is the
            // lower limit, so text is not cut off.
            const int rowPx = std::max(l->fontMetrics().height(), (l->height() - 4) / kConsoleListRows);
            for (int r = 0; r < rows; ++r) {
                // An item built with the list as parent appends itself and belongs to the list.
                // The number of rows is fixed here; showLists() later changes just their texts.
                auto *item = new QListWidgetItem(QString(), l);
                item->setSizeHint(QSize(10, rowPx));
                if (c > 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // Frame by frame, three columns each: frame 2, column 1 becomes list 7. orderListOf(),
            // listIndex() and showLists() rely on this numbering.
            lists_[f * 3 + c] = l;
        }
    }
    // A double-click on a frame, outside its lists, recomputes and redraws.

    auto *box = new QGroupBox(central_);
    // The fourth frame gets no geometry here. placeFrame4() computes it from the place of the
    // second frame.
    box->setFont(windowFont());
    box->installEventFilter(this);
    box->setMouseTracking(true);
    frames_[3] = box;
    frameDesign_[3] = QPoint(0, 0);
    // The group makes the buttons exclusive, and clicked() reports a user's choice with the body's
    // index.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < kMaxBodies; ++i) {
        auto *o = new QRadioButton(box);
        o->setFont(windowFont());
        o->setGeometry(twipsRect(kOptionLeft + i * kOptionStep, 280, kOptionWidth, 270, this));
        group->addButton(o, i);
        options_[i] = o;
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseOrganBody(i); });
    }
}

void MainWindow::buildStrip()
{
    picture2_ = new StripWidget(central_);
    picture2_->setGeometry(twipsRect(0, kStripTop, kDesignWidth, kStripHeight, this));
    picture2_->installEventFilter(this);
    for (const StripButton &b : stripButtons()) {
        auto *w = new StripButtonWidget(this, b.id, picture2_);
        const int width = b.id == StripId::Exit ? 330 : 360;
        w->setGeometry(twipsRect(b.left, kButtonTop, width, 330, this));
        // The icons are drawn at 24 x 22 (Exit 22 x 22) and shown unscaled.
        w->resize(b.id == StripId::Exit ? 22 : 24, 22);
        buttons_[b.id] = w;
    }
}

// ---- captions -------------------------------------------------------------

void MainWindow::setcaption()
{
    // Setting the title anew also removes the diagnostic that backgroundDoubleClick() may have
    // appended, so that it can be asked for again.
    setWindowTitle(QString::fromLatin1(kTitlePrefix));
    static const std::array<const char *, 4> frameKeys{"INGCONS", "OUTCONS", "OUTORG", "ORGSEL"};
    for (int i = 0; i < 4; ++i)
        frames_[i]->setTitle(qs(model_.text(frameKeys[i])));
    for (int i = 0; i < kMaxBodies; ++i)
        options_[i]->setText(qs(model_.text("CORG" + std::to_string(i + 1))));
    // Pictures and caption-less lists are named for screen readers: a strip
    // button by its tooltip, a list by the caption of its frame and, for
    // the address columns, by the column's first or last address.
    for (const StripButton &b : stripButtons())
        buttons_[b.id]->setAccessibleName(qs(model_.text(b.tooltipKey)));
    // The language button shows the flag of the language in use.
    buttons_[StripId::Language]->setFlagLanguage(languageDigit(model_) - '0');
    // A screen reader says which language is in use, as the flag shows it.
    buttons_[StripId::Language]->setAccessibleDescription(
        qs(model_.text(std::string("LINGNAM") + languageDigit(model_))));
    static const std::array<const char *, 3> columnKeys{"", "LBDA", "LBA"};
    // List 5, for example, takes the title of frame 5 / 3 = 1 and the caption of column 5 % 3 = 2.
    // The frame titles must already be set, since the names are built from them.
    for (std::size_t i = 0; i < lists_.size(); ++i)
        nameAfterRow(lists_[i], frames_[i / 3]->title(), qs(model_.text(columnKeys[i % 3])));
    setmenucaption();
}

void MainWindow::setmenucaption()
{
    // The array size must match the number of pairs. A size that is too large would leave entries
    // with a null key, which the loop below would hand on as a text key.
    static const std::array<std::pair<MI, const char *>, 26> keys{{
        {MI::FileMenu, "MENFILE"},        {MI::New, "MENFIL1"},
        {MI::Open, "MENFIL2"},            {MI::Save, "MENFIL3"},
        {MI::SaveAs, "MENFIL4"},          {MI::Exit, "MENFIL5"},
        {MI::ProfileMenu, "MENPRO"},      {MI::ConfigMenu, "MENCFG"},
        {MI::ProjectStructure, "MENCF0"}, {MI::ProjectProfile, "MENCF1"},
        {MI::FunctionsMenu, "MENFUN"},    {MI::Keyboards, "MENFU1"},
        {MI::Stops, "MENFU2"},            {MI::GroupsSubmenu, "MENFU3"},
        {MI::OutputGroups, "MENFUSM1"},   {MI::CombinationLines, "MENFUSM2"},
        {MI::AuxFunctions, "MENFU4"},     {MI::Adjustable, "MENFU5"},
        {MI::Reversibles, "MENFU6"},      {MI::Expressions, "MENFU7"},
        {MI::TablePMenu, "MENTABP"},      {MI::OptionsMenu, "MENOPZ"},
        {MI::Reopen, "MENOP1"},           {MI::FullScreen, "MENOP3"},
        {MI::Language, "MENOP4"},         {MI::GlobalTest, "MENOP2"},
    }};
    // The items must already be registered by buildMenus(): looking up a missing one in actions_
    // would give a null action.
    for (const auto &[item, key] : keys)
        actions_[item]->setText(qs(model_.text(key)));
    actions_[MI::Transmission]->setText(qs(model_.text("MENOP5")));
    actions_[MI::Print]->setText(qs(model_.text("MENOP6")));
}

// ---- window mode and placing ---------------------------------------------

void MainWindow::applyWindowMode()
{
    // Normal mode puts the frames back at their design places; full-screen
    // mode then moves them by the screen's scale.
    for (int f = 0; f < 3; ++f)
        frames_[f]->move(twipsToPixels(frameDesign_[f].x(), this), twipsToPixels(frameDesign_[f].y(), this));
    // placeWindow() comes before placeFrame4(), which reads the resulting top of the second frame.
    placeWindow(this, model_, {frames_[0], frames_[1], frames_[2]});
    placeFrame4();
    // The strip spans the window but does not shrink below the design width, where its buttons are
    // laid out.
    picture2_->resize(std::max(width(), twipsToPixels(kDesignWidth, this)), picture2_->height());
    centreStartupPicture();
}

void MainWindow::placeFrame4()
{
    float sw, sh;
    screenTwips(sw, sh);
    float left = frameDesign_[3].x(), top = 0;
    // Of the two coordinates passed in, left goes on to the geometry below; the vertical place is
    // worked out separately as top4.
    placecontrol(model_, FramePlacing::ScaleXShiftY, left, kDesignWidth, top, kFrame4Height, sw, sh);
    const float frame2Top = pixelsToTwips(frames_[1]->y(), this);
    // Centres the frame between the strip's bottom and the top of the list frames, then lifts it
    // by 20 twips. With the second frame at its design top of 1180 this is (525 + 0 + 1180 - 620)
    // / 2 - 20 = 522.5.
    const float top4 = (kStripHeight + kStripTop + frame2Top - kFrame4Height) / 2.0f - 20.0f;
    frames_[3]->setGeometry(twipsRect(left, top4, kDesignWidth, kFrame4Height, this));
}

void MainWindow::centreStartupPicture()
{
    const int h = height(), w = width();
    const int ph = picture1_->height(), pw = picture1_->width();
    // Centred in the window and raised by 140 twips. The integer halves can put it one pixel off
    // the exact centre.
    picture1_->move(w / 2 - pw / 2, h / 2 - ph / 2 - twipsToPixels(140, this));
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The tests cover a resize that arrives before the builders have created the strip and the
    // picture.
    if (picture2_)
        picture2_->resize(std::max(width(), twipsToPixels(kDesignWidth, this)), picture2_->height());
    if (picture1_)
        centreStartupPicture();
}

// ---- life cycle -------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // A window can be shown again, for instance after being hidden. The start-up work below must
    // run for the first showing alone.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The first activation follows the window's appearance.
    QTimer::singleShot(0, this, [this] { firstActivation(); });
}

void MainWindow::firstActivation()
{
    // After a failed settings read that the user chose to recover from:
    // the older settings file whose vocabularies are taken over.
    offerSettingsRecovery(model_, platform_);
    activate();
}

// Runs once after the start and again after each window that openwindow() has shown. It puts the
// window back to work: timer, lists and layout.
void MainWindow::activate()
{
    ++activations_;
    model_.escflag = 0;
    startMenuTimer();
    setBackground(central_, kWhite);
    refreshlists(ListRefresh::Recompute);
    picture2_->resize(std::max(width(), twipsToPixels(kDesignWidth, this)), picture2_->height());
    centreStartupPicture();
    // The project is reopened at most once in a run. The flag is set before the command starts, so
    // an activation that happens during the command does not start it a second time.
    if (actions_[MI::Reopen]->isChecked() && reopendone_ == 0) {
        reopendone_ = kFlagTrue;
        runFileCommand(FileReopen);
    }
}

// Separates three cases: the program is already ending, its own code called close(), or the window
// system asked for the close. Just the last one is turned into the Exit command.
void MainWindow::closeEvent(QCloseEvent *e)
{
    if (ending_) {
        e->accept();
        return;
    }
    if (!e->spontaneous()) {
        e->accept();
        return;
    }
    // The close box runs Exit, which may be cancelled by its save question.
    e->ignore();
    if (wiping_)
        return;
    if (auto *b = stripButtonWidget(StripId::Exit)) {
        b->setLook(LookNormal);
        b->update();
    }
    runFileCommand(FileExit);
}

void MainWindow::endProgram()
{
    // Set before close() so that closeEvent() accepts at once. It also ends the loop of a wipe
    // that is still running.
    ending_ = true;
    timer1_->stop();
    close();
}

// ---- the timer: tooltips, menus, strip --------------------------------------

void MainWindow::startMenuTimer()
{
    timer1_->setInterval(200);
    timer1_->start();
}

void MainWindow::stopMenuTimer() { timer1_->stop(); }

bool MainWindow::menuTimerActive() const { return timer1_->isActive(); }

// The states are worked out from the model on each tick, so code that changes the model need not
// notify the menus: they follow at the next tick, while the timer runs.
void MainWindow::tick()
{
    if (tipDelayTick(tip_))
        text1_->show();
    updatemenus(model_, startupPictureVisible(), menuStates_);
    applyMenuStates();
}

void MainWindow::applyMenuStates()
{
    for (const auto &[item, action] : actions_)
        action->setEnabled(menuStates_[item]);
    // The strip copies the menus.
    const auto usable = setstrip(model_, menuStates_);
    for (const StripButton &b : stripButtons()) {
        StripButtonWidget *w = buttons_[b.id];
        if (b.id == StripId::Exit) {
            // Exit always works, so it never keeps the greyed look that the
            // open dialog gave the whole strip.
            w->setEnabled(true);
            if (w->look() == LookDisabled) {
                w->setLook(LookNormal);
                w->update();
            }
            continue;
        }
        const bool ok = usable[stripIndex(b.id)];
        // A button that is already enabled keeps its look. Setting it to normal on each tick would
        // wipe out the hover or pressed look while the pointer is on it.
        if (ok && !w->isEnabled()) {
            w->setLook(LookNormal);
            w->setEnabled(true);
        } else if (!ok) {
            w->setLook(LookDisabled);
            w->setEnabled(false);
        }
        w->update();
    }
}

// The greyed look lasts until applyMenuStates() next runs, which gives usable buttons back their
// normal look. The language button is left as it is.
void MainWindow::disableStripForDialog()
{
    for (auto &[id, w] : buttons_) {
        if (id == StripId::Language)
            continue;
        w->setLook(LookDisabled);
        w->setEnabled(false);
        w->update();
    }
}

QAction *MainWindow::menuAction(MenuItem item) const
{
    // Uses find() because the method is const and must not add an entry for an unknown item; such
    // an item yields null.
    auto it = actions_.find(item);
    return it == actions_.end() ? nullptr : it->second;
}

// ---- tooltips ---------------------------------------------------------------

void MainWindow::hideTooltip()
{
    text1_->hide();
    // Clears a tip that is still waiting as well as a visible one. tipbutton is kept, so the same
    // button shows no new tip until showtip() has been called with another id.
    tip_.tippending = 0;
}

void MainWindow::showtip(StripId id)
{
    // Mouse moves repeat while the pointer stays on a button. Without this test each one would
    // restart the delay.
    if (id == tip_.tipbutton)
        return;
    tip_.tipbutton = id;
    for (auto &[n, w] : buttons_) {
        if (w->look() == LookHover) {
            w->setLook(LookNormal);
            w->update();
        }
    }
    // An id without a button ends here, after the hover look has been taken off the other buttons.
    // The strip's own ground uses this by passing StripId::None.
    const StripButton *b = stripButton(id);
    if (!b)
        return;
    StripButtonWidget *w = buttons_[id];
    w->setLook(LookHover);
    w->update();
    // Starts the delay. The box is filled and placed now, but tick() shows it once tipDelayTick()
    // says that the wait is over.
    tip_.tippending = 1;
    label2_->setText(QStringLiteral("  ") + qs(model_.text(b->tooltipKey)) + QStringLiteral("  "));
    label2_->adjustSize();
    const int top = picture2_->y() + picture2_->height() + twipsToPixels(kTipGap, this);
    // A button's x is relative to the strip, so the strip's own x is added to get a place in the
    // central widget, where the label lives.
    label2_->move(w->x() + picture2_->x(), top);
    text1_->setText(label2_->text());
    text1_->setGeometry(label2_->geometry());
    text1_->raise();
}

// ---- strip buttons ------------------------------------------------------------

void MainWindow::stripPressed(StripId id)
{
    if (StripButtonWidget *w = stripButtonWidget(id)) {
        w->setLook(LookPressed);
        w->update();
    }
}

// The command runs on release; the press changes the look alone. The look is reset before the
// command, because a command that opens a window does not return until that window closes.
void MainWindow::stripReleased(StripId id)
{
    StripButtonWidget *w = stripButtonWidget(id);
    const StripButton *b = stripButton(id);
    if (!w || !b)
        return;
    // The adjustable-combinations button comes back raised.
    w->setLook(id == StripId::AdjustableCombinations ? LookHover : LookNormal);
    w->update();
    runStripCommand(b->command);
}

void MainWindow::runStripCommand(const StripCommand &c)
{
    if (c.file)
        runFileCommand(c.fileCommand);
    else
        openwindow(c.window);
}

StripButtonWidget *MainWindow::stripButtonWidget(StripId id) const
{
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

// ---- commands ---------------------------------------------------------------

void MainWindow::runFileCommand(FileCommand code)
{
    // The wipe processes events, so a click or shortcut can arrive in the middle of it. It is
    // dropped, not kept for later.
    if (wiping_)
        return;
    hideTooltip();
    hooks_.fileCommand(code);
}

void MainWindow::toggleReopen()
{
    const bool on = actions_[MI::Reopen]->isChecked();
    setReopenSetting(model_, on);
    model_.modcfg = kFlagTrue;
}

void MainWindow::toggleWindowMode()
{
    const bool full = actions_[MI::FullScreen]->isChecked();
    // Mode 2 is full screen and 3 is the normal window, matching the constructor's test for the
    // check mark.
    model_.winmode = full ? 2 : 3;
    // The layout routines read the mode back from the settings.
    setWindowModeSetting(model_, model_.winmode);
    applyWindowMode();
    model_.modcfg = kFlagTrue;
}

void MainWindow::globalTestCommand()
{
    if (wiping_)
        return;
    // An empty result means that the test found nothing to report. In the other case this method
    // shows no message of its own.
    if (hooks_.globalTest().empty())
        platform_.message(model_.text("msgtestOK"), MsgButtons::Ok, MsgIcon::Warning, model_.text("msgtesint"));
}

void MainWindow::backgroundDoubleClick()
{
    // With a project open a double-click on the background runs the global test. Without one it
    // adds the diagnostic to the title, at most once, because the title is searched for its file
    // name first.
    if (!model_.prjbase.empty()) {
        globalTestCommand();
        return;
    }
    if (windowTitle().contains(QStringLiteral("constf0")))
        return;
    // A diagnostic of the program folder and the language file in use.
    const std::string diag = toLowerAscii(model_.apppath + "/*.EXE  " + model_.lingdir + "/" + "CONSTF0");
    setWindowTitle(windowTitle() + QString::fromUtf8("  \u00a7\u00a7 ") + pathText(diag));
}

// ---- the dispatcher -----------------------------------------------------------

void MainWindow::recomputeBeforeOutput()
{
    // The organ outputs keep their old ranges and are not redrawn here. activate() recomputes all
    // three orders once the window has closed.
    ranges_.inputs = assigningrcons(model_);
    ranges_.consoleOutputs = assignusccons(model_);
    showLists(true, true, false);
    assignFurtherBodies(model_);
}

// Every window the dispatcher opens, by its code.
void MainWindow::showProgramWindow(WindowCode code)
{
    Model &m = model_;
    Platform &p = platform_;
    // There is no default case, so a compiler can warn when a new window code is not handled.
    // openwindow() goes on as if the window had closed, so a new case must also block until then.
    switch (code) {
    case WindowCode::Keyboards: openKeyboardsWindow(m, p, this); break;
    case WindowCode::Stops: openStopsWindow(m, p, this); break;
    case WindowCode::OutputGroups: openOutputGroupsWindow(m, p, this); break;
    case WindowCode::CombinationLines: openCombinationLinesWindow(m, p, this); break;
    case WindowCode::AuxiliaryFunctions: openFauxWindow(m, p, this); break;
    case WindowCode::AdjustableCombinations: openAdjCombWindow(m, p, this); break;
    case WindowCode::Reversibles: openReversiblesWindow(m, p, this); break;
    case WindowCode::Expressions: openExprWindow(m, p, this); break;
    case WindowCode::TableP: openTablePWindow(m, p, this); break;
    case WindowCode::Transmission: openTransmissionWindow(m, p, this); break;
    case WindowCode::Print: openPrintWindow(m, p, this); break;
    case WindowCode::ProjectStructure: {
        // exec() blocks until the dialog is closed, and the dialog object is destroyed at the end
        // of this block.
        StructureWindow dlg(m, p, this);
        dlg.exec();
        break;
    }
    case WindowCode::ProjectProfile: openProjectProfileWindow(m, p, this); break;
    case WindowCode::BaseProfile: openBaseProfileWindow(m, p, this); break;
    case WindowCode::Language: showLanguageWindow(m, p, this); break;
    case WindowCode::AddressDetails: openAddressDetailWindow(m, this); break;
    }
}

void MainWindow::openwindow(WindowCode code)
{
    // Nothing re-enters while the start-up wipe runs.
    if (wiping_)
        return;
    hideTooltip();
    // With the timer stopped, tooltips and menu states stand still during the preparation. Either
    // activate() at the end or the failed-test path below starts it again.
    stopMenuTimer();
    const WindowPreparation prep = windowPreparation(code);
    if (prep.busyPointer)
        platform_.setBusy(true);
    // The order matters: the model is prepared first, then the addresses are recomputed, and the
    // configuration test comes last so that it sees the new addresses.
    prepareWindowModel(model_, prep);
    if (prep.recomputesAddresses)
        recomputeBeforeOutput();
    // The test runs just for windows that need it. If it reports something, the window is not
    // opened and the lists are not refreshed; restarting the timer is enough to return to normal.
    if (prep.needsConfigurationTest && !hooks_.globalTest().empty()) {
        startMenuTimer();
        return;
    }
    hooks_.showWindow(code);
    if (prep.busyPointer)
        platform_.setBusy(false); // in case the window did not restore it
    // The result -2 from a window that reports the language asks for a reload. setcaption() must
    // come after it, since the captions are taken from the newly loaded texts.
    if (prep.reportsLanguage && model_.lingresult == -2) {
        hooks_.reloadLanguage();
        setcaption();
    }
    // The window has closed: the main window is active again.
    activate();
}

// ---- address lists --------------------------------------------------------------

bool MainWindow::startupPictureVisible() const { return !picture1_->isHidden(); }

void MainWindow::refreshlists(ListRefresh refresh)
{
    // While the start-up picture is up, the organ-body frame stays hidden and its buttons are left
    // alone. The lists behind it are still brought up to date.
    if (!startupPictureVisible()) {
        setBackground(central_, kWhite);
        frames_[3]->show();
        for (int i = 0; i < kMaxBodies; ++i)
            options_[i]->setEnabled(organBodyOffered(model_, i));
        // When the chosen body is no longer on offer, the mark goes back to the first button. This
        // does not emit clicked(), so no second refresh starts from here.
        if (keepOrganBodyOffered(model_))
            options_[0]->setChecked(true);
    }
    if (refresh == ListRefresh::Recompute) {
        // The namespace must be written out: inside the class the plain name would find this
        // method and not the free function. The ranges are kept so that showLists() can redraw
        // single orders.
        ranges_ = marlune::refreshlists(model_, ListRefresh::Recompute);
        showLists(true, true, true);
    } else {
        marlune::refreshlists(model_, ListRefresh::Empty);
        emptyLists();
    }
}

void MainWindow::showLists(bool inputs, bool consoleOutputs, bool organOutputs)
{
    // Fills the three lists from firstList on: with 3, lists 3, 4 and 5 get the names, first and
    // last addresses of the console outputs. Items beyond the last row are blanked, and rows
    // beyond the last item are not shown.
    auto fill = [this](int firstList, OrderList which, const RowRanges &ranges) {
        const std::vector<ListRow> rows = listRows(model_, which, ranges);
        for (int c = 0; c < 3; ++c) {
            QListWidget *l = lists_[firstList + c];
            for (int r = 0; r < l->count(); ++r) {
                QString text;
                if (r < static_cast<int>(rows.size()))
                    text = qs(c == 0 ? rows[r].name : c == 1 ? rows[r].first : rows[r].last);
                l->item(r)->setText(text);
            }
        }
    };
    if (inputs)
        fill(0, OrderList::Inputs, ranges_.inputs);
    if (consoleOutputs)
        fill(3, OrderList::ConsoleOutputs, ranges_.consoleOutputs);
    if (organOutputs)
        fill(6, OrderList::OrganOutputs, ranges_.organOutputs);
}

void MainWindow::emptyLists()
{
    for (QListWidget *l : lists_)
        for (int r = 0; r < l->count(); ++r)
            l->item(r)->setText(QString());
}

void MainWindow::selectFirstOrganBody()
{
    // Changes the choice without redrawing the lists; that is left to the caller.
    model_.corgsel = 0;
    options_[0]->setChecked(true);
}

void MainWindow::chooseOrganBody(int index)
{
    if (wiping_)
        return;
    const OrganBodyChoice choice = marlune::chooseOrganBody(model_, platform_, index);
    // The click has already moved the mark to the refused body, so it is put back on the first
    // one.
    if (choice.refused) {
        options_[0]->setChecked(true);
        options_[0]->setFocus();
    }
    if (choice.redraw)
        refreshlists(ListRefresh::Recompute);
}

// Lists are counted from 1 to 9 here and frames from 1 to 4 in frame(), while organButton() counts
// from 0. A number outside the range yields null.
QListWidget *MainWindow::list(int n) const { return n >= 1 && n <= 9 ? lists_[n - 1] : nullptr; }

QRadioButton *MainWindow::organButton(int i) const { return i >= 0 && i < kMaxBodies ? options_[i] : nullptr; }

QWidget *MainWindow::stripWidget() const { return picture2_; }

QGroupBox *MainWindow::frame(int n) const { return n >= 1 && n <= 4 ? frames_[n - 1] : nullptr; }

// Callers divide the result or use it as an index without testing for -1, so they must pass one of
// the window's own nine lists.
int MainWindow::listIndex(const AddressList *list) const
{
    for (int i = 0; i < 9; ++i)
        if (lists_[i] == list)
            return i;
    return -1;
}

int MainWindow::rowAt(AddressList *list, QPoint pos) const
{
    QModelIndex idx = list->indexAt(pos);
    if (idx.isValid())
        return idx.row();
    // Beyond the rows the list's selection stays at its first or last row.
    return pos.y() < 0 ? 0 : list->count() - 1;
}

// ---- drag and drop of the kinds ------------------------------------------------

void MainWindow::listKeyDown(AddressList *list, bool shiftOnly)
{
    // A drag needs both Shift and the mouse button, in either order. The key and the mouse
    // handlers each set their own flag and then call dragSetUp(), which acts when both are set.
    if (shiftOnly)
        shiftflag_ = 1;
    dragSetUp(list);
}

// Letting go of Shift in mid-drag leaves the box where it is. The later mouse release then moves
// nothing and clears up through endDrag().
void MainWindow::listKeyUp(AddressList *) { shiftflag_ = 0; }

void MainWindow::listMouseDown(AddressList *list, bool shift, QPoint pos)
{
    mouseflag_ = 1;
    drag_ = pos;
    // Shift held at the press counts as if its key had gone down on the
    // list: the list may not have had the focus when it was pressed.
    if (shift)
        shiftflag_ = 1;
    dragSetUp(list);
}

void MainWindow::dragSetUp(AddressList *list)
{
    // The count limits the set-up to two runs per drag, so repeated key events while Shift is held
    // do not keep resetting the source row. endDrag() sets it back to 0.
    if (!(shiftflag_ == 1 && mouseflag_ == 1 && dragcount_ < 2))
        return;
    ++dragcount_;
    text3_->show();
    dragrow_ = list->currentRow();
    const QString row = dragrow_ >= 0 ? list->item(dragrow_)->text() : QString();
    // The box shows the row's text up to the first two dots: "Abc..5" would appear as "Abc". A
    // text without dots is shown whole.
    const int dots = row.indexOf(QStringLiteral(".."));
    label3_->setText(dots >= 0 ? row.left(dots) : row);
    label3_->adjustSize();
    text3_->setText(label3_->text());
    text3_->resize(label3_->size());
    QGroupBox *frame = frames_[listIndex(list) / 3];
    // The heights of frame, list and pointer add up to a place in the central widget. Half the box
    // height is taken off so that the box is centred on the pointer vertically.
    text3_->move(frame->x() + drag_.x(), frame->y() + list->y() + drag_.y() - text3_->height() / 2);
    text3_->raise();
    label3_->setText(row);
}

void MainWindow::listMouseMove(AddressList *list, QPoint pos)
{
    if (!(mouseflag_ == 1 && shiftflag_ == 1))
        return;
    QGroupBox *frame = frames_[listIndex(list) / 3];
    text3_->show();
    text3_->move(frame->x() + pos.x(), frame->y() + list->y() + pos.y() - text3_->height() / 2);
    // Marks the row where a release would drop the kind. rowAt() keeps it within the list when the
    // pointer runs past either end.
    list->setCurrentRow(rowAt(list, pos));
}

void MainWindow::listMouseUp(AddressList *list, bool shift, QPoint pos)
{
    // A Shift released away from the list leaves nothing to move.
    if (!shift)
        shiftflag_ = 0;
    const int row = rowAt(list, pos);
    const int index = listIndex(list);
    // A move needs a live drag, a valid source row, a different target row and a text of at least
    // four characters in the box. Blank rows therefore cannot be dragged.
    if (text3_->text().size() > 3 && shiftflag_ == 1 && mouseflag_ == 1 && row != dragrow_ && dragrow_ >= 0) {
        // The lists are recomputed just when moveKind() reports a change.
        if (moveKind(model_, orderListOf(index), dragrow_, row))
            refreshlists(ListRefresh::Recompute);
    }
    list->clearSelection();
    // Runs whether or not something was moved. It must come after the test above, which reads the
    // text that endDrag() clears.
    endDrag();
}

void MainWindow::endDrag()
{
    text3_->hide();
    text3_->clear();
    label3_->hide();
    label3_->clear();
    // shiftflag_ is left alone: Shift may still be held, and then a new press starts the next
    // drag.
    mouseflag_ = 0;
    dragcount_ = 0;
}

void MainWindow::listClick(AddressList *list, int row)
{
    // A click with Shift belongs to a drag and must not open the details.
    if (shiftflag_ == 1 || wiping_)
        return;
    const int index = listIndex(list);
    const int view = detailView(model_, orderListOf(index), row);
    // A negative view means that the row has no details. List 3, the names of the console outputs,
    // opens none either.
    if (view >= 0 && index != 3) {
        // The chosen view reaches the detail window through this cell of the model, so it must be
        // written before the window opens.
        model_.xchgblk[xchg::DetailView] = static_cast<Cell>(view);
        openwindow(WindowCode::AddressDetails);
    }
    list->clearSelection();
}

// ---- events of the background, frames, pictures and boxes -----------------------

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Returning false lets the widget handle the move as well, while returning true ends it here.
    if (t == QEvent::MouseMove) {
        if (watched == central_ || watched == frames_[3] || watched == picture1_ || watched == text1_) {
            hideTooltip();
            return false;
        }
        if (watched == picture2_) {
            hideTooltip();
            // Forgets the last button and clears its hover look, so returning to the same button
            // from the strip's ground brings its tip up again.
            showtip(StripId::None);
            return false;
        }
        if (watched == frames_[0] || watched == frames_[1] || watched == frames_[2])
            return true; // the list frames do not hide the tooltip
    }
    if (t == QEvent::MouseButtonDblClick) {
        if (watched == central_) {
            // The double-click is consumed even during the wipe; it just has no effect then.
            if (!wiping_)
                backgroundDoubleClick();
            return true;
        }
        for (int f = 0; f < 3; ++f) {
            if (watched == frames_[f]) {
                if (!wiping_)
                    refreshlists(ListRefresh::Recompute);
                return true;
            }
        }
    }
    if (t == QEvent::MouseButtonRelease && watched == text3_) {
        // Released over the floating box: the drag is cancelled.
        endDrag();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the start-up wipe -------------------------------------------------------------

void MainWindow::wipestart(WipeMode requested)
{
    // Once the picture is hidden there is nothing left to wipe, so later calls return here. The
    // second test stops a call that comes in while the wipe processes events.
    if (!startupPictureVisible() || wiping_)
        return;
    const WipeMode mode = wipeMode(requested, model_);
    // Must be set before the first processEvents() call, because from then on user input can reach
    // the command methods.
    wiping_ = true;
    platform_.setBusy(true);
    timer2_->start();
    wipestep_ = 150;
    if (mode == WipeMode::Animated) {
        auto *picture = static_cast<StartupPictureWidget *>(picture1_);
        const double h = kPictureHeight, w = kPictureWidth;
        wipepos_ = 0;
        // Half the height is 5835 / 2 = 2917.5, so at 150 per tick the last band starts at 2850
        // and the loop ends at 3000. The top and bottom bands span the full width and together
        // reach past the middle, which covers the whole picture.
        while (wipepos_ <= h / 2 && !ending_) {
            // The position advances through timer2_, whose timeouts are delivered here. Without
            // this call the loop would not end.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 15);
            const double p = wipepos_;
            // Four bands of 150 twips move inwards from the edges. At p = 300 the left one covers
            // 300 to 450 and the right one 7515 down to 7365.
            picture->paintBand(p, 0, p + 150, h);
            picture->paintBand(w - p, 0, w - p - 150, h);
            picture->paintBand(0, p, w, p + 150);
            picture->paintBand(0, h - p, w, h - p - 150);
        }
    }
    timer2_->stop();
    platform_.setBusy(false);
    // The picture must be hidden before refreshlists(), which shows the organ-body frame and
    // updates its buttons only when the picture is gone. The three list frames are shown here.
    picture1_->hide();
    for (int f = 0; f < 3; ++f)
        frames_[f]->show();
    wiping_ = false;
    refreshlists(ListRefresh::Recompute);
}

} // namespace marlune

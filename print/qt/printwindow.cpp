/*
 * Builds and runs a modal dialog that turns menu commands into text reports, sheets and charts for
 * one shared QPrinter. Construction settles the paper and creates the controls, then load() fills
 * in the captions and runs the sheet counts. A menu click reaches stamClick(), which runs the
 * command under trapped(), so a thrown failure ends in reportFailure(), and then takes the focus
 * back. Text reports go through showPreview() to the list and then through printPreviewLines(),
 * which needs ensurePrinterReady() to agree first. Sheets and charts go to free functions that
 * receive the window itself. The date, the seclist, the sheet counts and the chosen sheet pass
 * between commands in state_.
 */
#include "print/qt/printwindow.h"

#include "model/cells.h"
#include "model/textform.h"
#include "platform/qt/qtplatform.h"
#include "print/core/linelayout.h"
#include "print/core/paper.h"
#include "print/core/tabpreport.h"
#include "print/qt/chartwindow.h"
#include "print/qt/lineprinter.h"
#include "print/qt/sheetdrivers.h"
#include "setup/core/layout.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/listrows.h"
#include "ui/common/twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <new>

namespace marlune {

namespace {

// Design sizes in twips.
constexpr float kTallScreen = 9000, kTallHeight = 8800;
// Width and height of the one-chart panel; the positions in buildPanels() are relative to its top
// left corner, so a smaller panel would cut off its buttons, which end at 3000 + 375 = 3375 of the
// 3615 twips.
constexpr float kFrame1W = 3975, kFrame1H = 3615;
constexpr float kFrame2W = 6615, kFrame2H = 2535;
constexpr float kFrame3W = 915, kFrame3H = 6165, kFrame3Right = 80, kFrame3Top = 100;
// Point sizes of the preview list's font, one for each kind of text report; they affect the screen
// only, as the print call is not given them.
constexpr double kPreviewIoSize = 9.75, kPreviewTablePSize = 8;

// A control of the panels under the name it is known by, at its place in
// twips.
template <typename Control>
Control *placed(Control *c, const char *name, float left, float top, float width, float height)
{
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twipsRect(left, top, width, height, c));
    return c;
}

// The page set up, as the printer takes it, and back.
QPageLayout pageLayoutOf(const PrintPage &page)
{
    // A size within a point or so of a standard paper takes its name.
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Point);
    // Width and height describe the sheet upright and the orientation is passed apart from them.
    // An A4 page turned sideways is still 595 by 842 points here, with landscape set.
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.left, page.top, page.right, page.bottom), QPageLayout::Point);
}

PrintPage printPageOf(const QPageLayout &layout)
{
    // The size comes from the page size, not from the layout's full rectangle, which Qt swaps for
    // landscape. Taking the swapped one would store a turned size together with the landscape
    // flag, and pageLayoutOf() would then turn the page twice.
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return PrintPage{size.width(),  size.height(),  layout.orientation() == QPageLayout::Landscape,
                     margins.left(), margins.top(), margins.right(), margins.bottom()};
}

// The view the sheet previews are shown in, whole pages scrolled by the
// keys. The window opens with the focus here, where nothing else is shown
// yet, so it draws a frame in the highlight colour while it has the focus:
// a keyboard user sees where the keys go.
class PageView : public QScrollArea {
public:
    explicit PageView(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("pageView"));
        setFrameShape(QFrame::Box);
        setLineWidth(kFocusFrame);
        // Strong focus accepts both Tab and a mouse click, so the view can be reached without a
        // mouse.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // The frame is drawn from event() because a scroll area's paintEvent() receives the paint
    // events of its viewport, not those of the frame around it. The base class runs first, so this
    // frame covers the plain box it has drawn. Without the focus the window colour is used, which
    // hides the box but keeps its width, and the contents do not shift when the focus moves.
    bool event(QEvent *e) override
    {
        const bool handled = QScrollArea::event(e);
        if (e->type() == QEvent::Paint) {
            QPainter p(this);
            const QColor frame = hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window);
            p.setPen(QPen(frame, kFocusFrame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // A pen is centred on its path, so the rectangle is moved in by half the pen width.
            // With a frame of 2 pixels the path runs 1 pixel inside the edge and the stroke covers
            // exactly the outer 2; on the edge itself half of it would be clipped.
            p.drawRect(QRectF(rect()).adjusted(kFocusFrame / 2.0, kFocusFrame / 2.0, -kFocusFrame / 2.0,
                                               -kFocusFrame / 2.0));
        }
        return handled;
    }

private:
    static constexpr int kFocusFrame = 2; // pixels
};

// Project and language texts are shown as they are, never as markup.
QLabel *plainLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// ---- canvas ------------------------------------------------------------------------

PrintCanvas::PrintCanvas(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("canvas")); }

// Gives the drawing surface, first enlarging it if its size differs from the widget's. After
// clear() the first call creates a filled image, so isBlank() turns false even if nothing is drawn
// on it. The reference is to the member itself, whose contents showPage() and clear() replace.
QImage &PrintCanvas::image()
{
    if (image_.size() != size()) {
        // The new image takes the larger of both sizes in each direction, so a smaller window
        // never cuts the drawing: a canvas of 800 by 600 with an image of 1000 by 500 gives 1000
        // by 600. The 1 by 1 minimum keeps the image valid for a QPainter when the widget has no
        // area yet.
        QImage grown(size().expandedTo(image_.size()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before the old drawing is
        // copied to its top left corner.
        grown.fill(background_);
        if (!image_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, image_);
        }
        image_ = grown;
    }
    return image_;
}

void PrintCanvas::showPage(const QImage &page, QColor around)
{
    // QImage shares its pixels until one side writes, so taking the page over costs no copy, and
    // later drawing on either image leaves the other as it was.
    image_ = page;
    background_ = around;
    fitSize();
    update();
}

// Drops the drawing and returns the canvas to its least size, so the scroll bars left by a large
// page go too. The background goes back to white because showPage() may have set another colour.
void PrintCanvas::clear()
{
    image_ = QImage();
    background_ = Qt::white;
    fitSize();
    update();
}

void PrintCanvas::setLeastSize(QSize least)
{
    least_ = least;
    fitSize();
}

void PrintCanvas::fitSize()
{
    // A default QSize is invalid, so nothing is resized until layoutClient() has given a least
    // size. After that each direction takes the larger value: a page of 600 by 1400 in a view of
    // 800 by 600 makes the canvas 800 by 1400.
    if (least_.isValid())
        resize(image_.isNull() ? least_ : image_.size().expandedTo(least_));
}

bool PrintCanvas::isBlank() const { return image_.isNull(); }

void PrintCanvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // Only the exposed part is filled, and the image is laid over it from the top left corner.
    // Where the canvas is larger than the image, this fill is what shows.
    p.fillRect(e->rect(), background_);
    if (!image_.isNull())
        p.drawImage(0, 0, image_);
}

// ---- the window --------------------------------------------------------------------

PrintWindow::PrintWindow(Model &model, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model), platform_(platform), texts_(modelTexts(model)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), chart_(model)
{
    setObjectName(QStringLiteral("FrmPRN"));
    // Set before load(), and held as a replaceable function; the callers also test that it is not
    // empty, since calling an empty std::function throws.
    systemPrinterPresent = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    // Qt starts a system printer on A4 whatever paper it holds: the jobs go
    // on the printer's own paper until the user picks another at the set-up,
    // and a page set up before, in this window or an earlier one, stays.
    if (printer_->outputFormat() == QPrinter::NativeFormat) {
        // QPrinter falls back to PDF output where no printer is installed, and then there is no
        // device to ask for its paper; printIntoPdf() settles the paper in that case.
        const QPageSize paper = QPrinterInfo(*printer_).defaultPageSize();
        if (paper.isValid())
            printer_->setPageSize(paper);
    }
    // A width of 0 means that no page has been set up. This comes after the printer's default
    // paper so that a stored page overrides it.
    if (model_.printpage.width > 0)
        printer_->setPageLayout(pageLayoutOf(model_.printpage));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);
    // The children of client_ are placed by hand, not by a layout, so its resize events are
    // watched and answered with layoutClient().
    client_->installEventFilter(this);

    pageView_ = new PageView(client_);
    canvas_ = new PrintCanvas(pageView_);
    // The scroll area takes ownership of the canvas. Its widgetResizable setting stays off, so the
    // canvas keeps the size that fitSize() gives it and scrolls when it is larger than the view.
    pageView_->setWidget(canvas_);
    previewList_ = new QListWidget(client_);
    previewList_->setObjectName(QStringLiteral("previewList"));
    previewList_->setUniformItemSizes(true);

    // The order matters: load() writes captions into the actions and controls that the two build
    // steps create, and it already runs the sheet counts, which are handed this window.
    buildMenus();
    buildPanels();
    load();
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::buildMenus()
{
    printMenu_ = menuBar_->addMenu(QString());
    printMenu_->setObjectName(QStringLiteral("printMenu"));
    for (const PrintMenuEntry &e : kPrintMenu) {
        // An entry without a caption key becomes a separator. It still gets a place in commands_
        // under its own index, so the array can be indexed by command number, but it is not
        // connected to anything.
        QAction *a = e.captionKey ? printMenu_->addAction(QString()) : printMenu_->addSeparator();
        a->setObjectName(QStringLiteral("command_%1").arg(e.index));
        commands_[static_cast<std::size_t>(e.index)] = a;
        if (e.captionKey) {
            // The number is copied for the lambda, which runs long after this loop has ended and
            // must not refer to the loop variable.
            const int index = e.index;
            connect(a, &QAction::triggered, this, [this, index] { stamClick(index); });
        }
    }
    optionMenu_ = menuBar_->addMenu(QString());
    optionMenu_->setObjectName(QStringLiteral("optionMenu"));
    numbering_ = optionMenu_->addAction(QString());
    numbering_->setObjectName(QStringLiteral("numbering"));
    numbering_->setCheckable(true);
}

void PrintWindow::buildPanels()
{
    // One chart.
    chartPanel_ = placed(new QGroupBox(client_), "chartPanel", 0, 0, kFrame1W, kFrame1H);
    bodyLabel_ = placed(plainLabel(chartPanel_), "bodyLabel", 360, 510, 3015, 255);
    bodyScroll_ = placed(new QScrollBar(Qt::Horizontal, chartPanel_), "bodyScroll", 360, 750, 2535, 255);
    bodyBox_ = placed(new QLineEdit(chartPanel_), "bodyBox", 3000, 750, 400, 285);
    allGroupsBox_ = placed(new QCheckBox(chartPanel_), "allGroupsBox", 360, 1440, 3015, 255);
    groupLabel_ = placed(plainLabel(chartPanel_), "groupLabel", 360, 2040, 3015, 255);
    groupScroll_ = placed(new QScrollBar(Qt::Horizontal, chartPanel_), "groupScroll", 360, 2280, 2535, 255);
    groupBox_ = placed(new QLineEdit(chartPanel_), "groupBox", 3000, 2280, 400, 285);
    chartPrint_ = placed(new QPushButton(chartPanel_), "chartPrint", 375, 3000, 1335, 375);
    chartClose_ = placed(new QPushButton(chartPanel_), "chartClose", 2040, 3000, 1335, 375);

    // Each change is one step of the panel's own rules; the window then
    // shows where they leave it.
    connect(bodyScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        chart_.moveBody(v);
        showChartPanel();
    });
    connect(bodyBox_, &QLineEdit::textChanged, this, [this](const QString &text) {
        chart_.typeBody(bytesOf(text));
        showChartPanel();
    });
    connect(allGroupsBox_, &QCheckBox::toggled, this, [this](bool on) {
        chart_.setAllGroups(on);
        showChartPanel();
    });
    connect(groupScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        chart_.moveGroup(v);
        showChartPanel();
    });
    connect(groupBox_, &QLineEdit::textChanged, this, [this](const QString &text) {
        chart_.typeGroup(bytesOf(text));
        showChartPanel();
    });
    connect(chartPrint_, &QPushButton::clicked, this, [this] { trapped([this] { chartClicked(); }); });
    // Closing hides the panel and enables the menus that stamClick() disabled when it opened it;
    // each panel's close button has to do both, or the menus would stay out of reach.
    connect(chartClose_, &QPushButton::clicked, this, [this] {
        chartPanel_->hide();
        setMenusEnabled(true);
    });

    // Custom print.
    customPanel_ = placed(new QGroupBox(client_), "customPanel", 0, 0, kFrame2W, kFrame2H);
    for (int k = 0; k < kCustomParts; ++k) {
        const std::string name = "customBox" + std::to_string(k);
        // The boxes stand 360 twips apart, the first at 360, the second at 720. A sixth, k = 5,
        // stands at 2160 and ends at 2415, just inside the panel's height of 2535, so a further
        // one would need a taller panel.
        customBoxes_[static_cast<std::size_t>(k)] =
            placed(new QCheckBox(customPanel_), name.c_str(), 240, 360 + 360 * static_cast<float>(k), 4815, 255);
    }
    customPrint_ = placed(new QPushButton(customPanel_), "customPrint", 5160, 360, 1335, 375);
    customClose_ = placed(new QPushButton(customPanel_), "customClose", 5160, 960, 1335, 375);
    connect(customPrint_, &QPushButton::clicked, this, &PrintWindow::customPrint);
    connect(customClose_, &QPushButton::clicked, this, [this] {
        customPanel_->hide();
        setMenusEnabled(true);
    });

    // One sheet.
    sheetPanel_ = placed(new QGroupBox(client_), "sheetPanel", 0, 0, kFrame3W, kFrame3H);
    sheetLabel_ = placed(plainLabel(sheetPanel_), "sheetLabel", 75, 150, 765, 390);
    sheetLabel_->setAlignment(Qt::AlignCenter);
    sheetList_ = placed(new QListWidget(sheetPanel_), "sheetList", 150, 600, 615, 4515);
    sheetPrint_ = placed(new QPushButton(sheetPanel_), "sheetPrint", 75, 5250, 765, 375);
    sheetClose_ = placed(new QPushButton(sheetPanel_), "sheetClose", 75, 5700, 765, 375);
    // A sheet is chosen by a click, or by the keys that move to it or
    // pick it: each previews that sheet and offers to print it.
    connect(sheetList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseSheet(sheetList_->row(item)); });
    reactToKeys(sheetList_, [this](int row) { chooseSheet(row); }, [this](int row) { chooseSheet(row); });
    connect(sheetPrint_, &QPushButton::clicked, this, [this] { trapped([this] { printChosenSheet(); }); });
    connect(sheetClose_, &QPushButton::clicked, this, [this] {
        setMenusEnabled(true);
        sheetPanel_->hide();
        canvas_->clear();
    });

    // The panels take the face colours on the window's white.
    for (QGroupBox *frame : {chartPanel_, customPanel_, sheetPanel_}) {
        applyFaceColours(frame);
        // The frame's caption colour is set before the children are handled. They would inherit it
        // as their own text colour, which is why each child then gets an explicit palette.
        QPalette p = frame->palette();
        p.setColor(QPalette::WindowText, kCaptionColour);
        frame->setPalette(p);
        // Black text while enabled; a disabled control keeps the style's grey.
        const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        for (QWidget *child : frame->findChildren<QWidget *>()) {
            QPalette cp = child->palette();
            cp.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
            cp.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
            cp.setColor(QPalette::Disabled, QPalette::WindowText, grey);
            child->setPalette(cp);
        }
    }
}

// Fills in the captions that buildMenus() left empty. Separators have no key and are skipped, as
// in the loop that created them.
void PrintWindow::setprnmenu()
{
    printMenu_->setTitle(qs(model_.text("PRNMENIN0")));
    optionMenu_->setTitle(qs(model_.text("PRNMENIN1")));
    numbering_->setText(qs(model_.text("PRNMEN21")));
    for (const PrintMenuEntry &e : kPrintMenu)
        if (e.captionKey)
            commands_[static_cast<std::size_t>(e.index)]->setText(qs(model_.text(e.captionKey)));
}

// Brings the controls and state_ to their starting values. It is called once, from the
// constructor, before the window is shown, so a message from the sheet counts at its end can
// appear ahead of the window.
void PrintWindow::load()
{
    setWindowTitle(shownText({std::string(kTitlePrefix) + model_.text("FPRN") + "  -  ", model_.prffile}));
    setprnmenu();
    chartPanel_->setTitle(qs(model_.text("PRNSELG")));
    chartPanel_->hide();
    chartPrint_->setText(qs(model_.text("CMDFPRN")));
    chartClose_->setText(qs(model_.text("PANNULLA")));
    sheetClose_->setText(qs(model_.text("PANNULLA")));
    customPanel_->setTitle(qs(model_.text("PRNMENU0")));
    customPanel_->hide();
    for (int k = 0; k < kCustomParts; ++k) {
        QCheckBox *c = customBoxes_[static_cast<std::size_t>(k)];
        c->setText(qs(model_.text(kCustomCaptionKeys[static_cast<std::size_t>(k)])));
        c->setChecked(kCustomDefaults[static_cast<std::size_t>(k)]);
    }
    numbering_->setChecked(true);
    allGroupsBox_->setText(qs(model_.text("PRNSELG2")));
    customPrint_->setText(qs(model_.text("CMDFPRN")));
    sheetPrint_->setText(qs(model_.text("CMDFPRN")));
    customClose_->setText(qs(model_.text("PANNULLA")));
    // Built once here and reused by each prnioreport() call, so a report reflects the model as it
    // was when the window opened as far as this list goes.
    state_.seclist = buildseclist(model_, texts_);
    bodyLabel_->setText(qs(model_.text("CORG")));
    groupLabel_->setText(qs(model_.text("PRNSELG1")));
    // Screen readers tell the two pickers apart by their own labels.
    nameAfter(bodyScroll_, bodyLabel_);
    nameAfter(bodyBox_, bodyLabel_);
    nameAfter(groupScroll_, groupLabel_);
    nameAfter(groupBox_, groupLabel_);
    showChartPanel();

    previewList_->clear();
    previewList_->hide();
    const QDate today = QDate::currentDate();
    // The separator is taken from the system's short date format, so the printed date follows the
    // user's regional settings.
    const char sep = dateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    state_.prndate = prndateText(today.day(), today.month(), today.year(), sep);
    sheetPanel_->setTitle(QString());
    sheetPanel_->hide();
    sheetLabel_->setText(qs(model_.text("PRNSHEET")));
    nameAfter(sheetList_, sheetLabel_);
    // The two preview areas have no caption to be named after.
    nameAfter(previewList_, qs(model_.text("PRNPREVL")));
    nameAfter(pageView_, qs(model_.text("PRNPREVS")));
    nameAfter(canvas_, qs(model_.text("PRNPREVS")));
    sheetList_->clear();
    state_.connsheets = state_.labelsheets = 0;
    // The two counts run under separate traps, so a failure in the connection sheets is reported
    // and the label sheets are still counted.
    trapped([this] { runSheet(SheetBook::Connection, kCountSheets); });
    trapped([this] { runSheet(SheetBook::Label, kCountSheets); });
}

void PrintWindow::showChartPanel()
{
    // Writing to these controls would emit the very signals that call this method and feed the
    // values back into chart_ as if the user had entered them. The blockers stop that and release
    // the signals again on leaving.
    const QSignalBlocker b1(bodyScroll_), b2(bodyBox_), b3(allGroupsBox_), b4(groupScroll_), b5(groupBox_);
    auto show = [](QScrollBar *scroll, QLineEdit *box, const NumberPicker &picker) {
        // The range goes before the value because a scroll bar clamps to its current range. With
        // an old maximum of 10, a new maximum of 40 and a value of 25, the other order would leave
        // the bar at 10.
        scroll->setRange(0, picker.maximum);
        scroll->setValue(picker.value);
        scroll->setEnabled(picker.enabled);
        // The text is written only when it differs, because setText() moves the cursor. Typing
        // that chart_ accepts unchanged keeps the cursor where it is; when its rules change the
        // text, the cursor goes to the end.
        if (box->text() != qs(picker.text)) {
            box->setText(qs(picker.text));
            box->setCursorPosition(static_cast<int>(box->text().size()));
        }
        box->setEnabled(picker.enabled);
    };
    show(bodyScroll_, bodyBox_, chart_.body());
    show(groupScroll_, groupBox_, chart_.group());
    bodyLabel_->setEnabled(chart_.body().enabled);
    allGroupsBox_->setEnabled(chart_.body().enabled);
    allGroupsBox_->setChecked(chart_.allGroups());
    groupLabel_->setEnabled(chart_.group().enabled);
}

// ---- layout ----------------------------------------------------------------------------

void PrintWindow::layoutprn()
{
    // A tall screen gives the window more height, as much above as below.
    float sw = 0, sh = 0;
    screenTwips(sw, sh);
    placeFixedWindow(this, model_, sh > kTallScreen ? kTallHeight : kDesignHeight);
}

// Fits the view, the list and the panels to the client area. It runs on show, on activation and on
// each resize of client_, and sets everything from the current sizes, so repeating it does no
// harm.
void PrintWindow::layoutClient()
{
    const QRect r = client_->rect();
    pageView_->setGeometry(r);
    // The maximum viewport size is the room there is without scroll bars, so it does not depend on
    // whether they are showing. An empty canvas of that size fills the view and needs none. The
    // view must have its new geometry first, as the value is derived from it.
    canvas_->setLeastSize(pageView_->maximumViewportSize());
    previewList_->setGeometry(r);
    chartPanel_->move((r.width() - chartPanel_->width()) / 2, (r.height() - chartPanel_->height()) / 2);
    customPanel_->move((r.width() - customPanel_->width()) / 2, (r.height() - customPanel_->height()) / 2);
    sheetPanel_->move(r.width() - sheetPanel_->width() - twipsToPixels(kFrame3Right, this),
                      twipsToPixels(kFrame3Top, this));
}

void PrintWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    layoutprn();
    layoutClient();
    takeFocusBack();
}

void PrintWindow::takeFocusBack()
{
    // A command chosen from the keyboard leaves the focus on the menu bar,
    // which keeps Escape for itself; after each command the window's own
    // control takes it, and Escape closes the window again.
    QWidget *target = pageView_;
    if (chartPanel_->isVisible())
        target = chartPrint_;
    else if (customPanel_->isVisible())
        target = customPrint_;
    else if (sheetPanel_->isVisible())
        target = sheetList_;
    else if (previewList_->isVisible())
        target = previewList_;
    // A disabled widget cannot take the focus, so the page view stands in for it.
    if (!target->isEnabled())
        target = pageView_;
    target->setFocus(Qt::OtherFocusReason);
}

void PrintWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        layoutClient();
}

bool PrintWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutClient();
    return QDialog::eventFilter(watched, event);
}

// QDialog brings accept(), reject(), Escape and the close button through here, which makes it the
// one place for clearing up.
void PrintWindow::done(int result)
{
    // Closing is never refused; the drawing goes with the window.
    model_.escflag = 0;
    canvas_->clear();
    QDialog::done(result);
}

// ---- menus ----------------------------------------------------------------------------

bool PrintWindow::connectorNumbering() const { return numbering_->isChecked(); }

void PrintWindow::setMenusVisible(bool visible)
{
    printMenu_->menuAction()->setVisible(visible);
    optionMenu_->menuAction()->setVisible(visible);
}

void PrintWindow::setMenusEnabled(bool enabled)
{
    printMenu_->menuAction()->setEnabled(enabled);
    optionMenu_->menuAction()->setEnabled(enabled);
}

MsgResult PrintWindow::ask(const std::string &text)
{
    return platform_.message(text, MsgButtons::YesNo, MsgIcon::Question, kProgramName);
}

// Names the command by its menu caption and includes the state of the numbering switch in the
// question. The index must lie inside kPrintMenu; stamClick() checks this before it calls.
MsgResult PrintWindow::askprint(int index)
{
    const char *key = kPrintMenu[static_cast<std::size_t>(index)].captionKey;
    return ask(askprintText(model_.text(key ? key : ""), connectorNumbering(), texts_));
}

// Runs one menu command from start to end. The preview list is hidden first, so an earlier report
// does not lie over the new command's output, and the focus is taken back whether the command
// finished, failed or was declined.
void PrintWindow::stamClick(int index)
{
    previewList_->hide();
    if (index < 0 || index >= kPrintMenuEntries || !kPrintMenu[static_cast<std::size_t>(index)].captionKey)
        return;
    trapped([this, index] {
        // This return leaves only the lambda, so a declined command still reaches takeFocusBack()
        // below.
        if (commandAsksFirst(index) && askprint(index) != MsgResult::Yes)
            return;
        switch (static_cast<PrintCommand>(index)) {
        case PrintCommand::CustomPrint:
            setMenusEnabled(false);
            // The caption depends on the numbering switch, which may have changed since the panel
            // was last open, so it is made anew at each opening.
            customBoxes_[static_cast<std::size_t>(CustomPart::ConnectionSheets)]->setText(
                qs(customConnectionCaption(texts_, connectorNumbering())));
            customPanel_->show();
            customPanel_->raise();
            break;
        case PrintCommand::ExtendedAll: prnioreport(ExtendedAll, ReportQuestion::Ask); break;
        case PrintCommand::ExtendedConsole: prnioreport(ExtendedConsole, ReportQuestion::Ask); break;
        case PrintCommand::ExtendedOrgan: prnioreport(ExtendedOrgan, ReportQuestion::Ask); break;
        case PrintCommand::CompactReport: prnioreport(Compact, ReportQuestion::Ask); break;
        case PrintCommand::TablePReport: prntabp(ReportQuestion::Ask); break;
        case PrintCommand::ChartsAllBodies:
            if (chartsPossible(model_))
                runCharts(kEveryChart);
            break;
        case PrintCommand::ChartOneGroup:
            if (chartsPossible(model_)) {
                setMenusEnabled(false);
                chartPanel_->show();
                chartPanel_->raise();
            }
            break;
        case PrintCommand::ConnectionSheets: runSheet(SheetBook::Connection, kPrintEverySheet); break;
        case PrintCommand::OneConnectionSheet: openSheetPanel(SheetBook::Connection); break;
        case PrintCommand::LabelSheets: runSheet(SheetBook::Label, kPrintEverySheet); break;
        case PrintCommand::OneLabelSheet: openSheetPanel(SheetBook::Label); break;
        case PrintCommand::PrinterSetup: printerSetup(); break;
        case PrintCommand::Exit:
            model_.escflag = kFlagTrue;
            reject();
            break;
        }
    });
    takeFocusBack();
}

// Qt does not support exceptions that travel through its event loop, so slots whose work can throw
// run inside this. std::bad_alloc derives from std::exception and has to be caught before it to
// keep its own number.
void PrintWindow::trapped(const std::function<void()> &command)
{
    try {
        command();
    } catch (const PrintFailure &e) {
        reportFailure(e.number());
    } catch (const std::bad_alloc &) {
        reportFailure(kOutOfMemoryNumber);
    } catch (const std::exception &) {
        reportFailure(kUnexpectedFailureNumber);
    }
}

// Shows the message while errtag still names the failed step, then clears the tag so that a later
// failure elsewhere does not carry it. The busy pointer is taken off and the menus are made
// visible because the failed command may have stopped before doing so itself. Whether the menus
// are enabled is left alone, since an open panel keeps them disabled.
void PrintWindow::reportFailure(int number)
{
    platform_.message(errorReportText(texts_, number, state_.errtag), MsgButtons::Ok, MsgIcon::Information,
                      kProgramName);
    platform_.setBusy(false);
    setMenusVisible(true);
    state_.errtag.clear();
    canvas_->clear();
}

// ---- text reports ----------------------------------------------------------------------

void PrintWindow::showPreview(const std::vector<std::string> &lines, double pointSize)
{
    // The lines are kept as bytes beside the list, whose items hold the converted text.
    preview_ = lines;
    previewList_->setFont(reportFont(pointSize, false));
    previewList_->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &l : lines)
        items << qs(l);
    previewList_->addItems(items); // list items are always plain text
    previewList_->show();
    previewList_->raise();
}

void PrintWindow::printPreviewLines(const std::vector<std::string> &lines, PreviewPrint kind, PrintDocument document)
{
    // The printer is settled before the list is hidden and the pointer turns busy. A user who
    // declines the file name keeps the report on screen, and the file dialog does not open under a
    // busy pointer.
    if (!ensurePrinterReady(document))
        return;
    previewList_->hide();
    BusyPointer busy(platform_);
    printPreview(*printer_, lines, kind);
}

void PrintWindow::prnioreport(ReportMode mode, ReportQuestion question)
{
    ReportEnv env{model_, texts_, state_.prndate, state_.starline, state_.dashline, ""};
    std::vector<std::string> lines = ioReportLines(env, state_.seclist, mode);
    // The report is shown before the question, so the user can read it while deciding; after an
    // answer other than Yes it stays up for reading.
    showPreview(lines, kPreviewIoSize);
    if (question == ReportQuestion::Ask && ask(model_.text("PRNDAT")) != MsgResult::Yes)
        return;
    printPreviewLines(lines, PreviewPrint::IoReport, ioReportDocument(mode));
}

void PrintWindow::prntabp(ReportQuestion question)
{
    std::vector<std::string> lines = tabpReportLines(model_, texts_, state_.prndate);
    canvas_->clear();
    showPreview(lines, kPreviewTablePSize);
    if (question == ReportQuestion::Ask && ask(model_.text("PRNDAT")) != MsgResult::Yes)
        return;
    printPreviewLines(lines, PreviewPrint::TableP, PrintDocument::TablePReport);
}

void PrintWindow::customPrint()
{
    // The ticked parts run one after another under a single trap. If the compact report throws,
    // the charts and sheets after it are skipped. Declining a text report's file name throws
    // nothing, so that only drops the one report and the next part goes on.
    setMenusEnabled(false);
    trapped([this] {
        auto checked = [this](CustomPart part) {
            return customBoxes_[static_cast<std::size_t>(part)]->isChecked();
        };
        if (checked(CustomPart::ExtendedReport))
            prnioreport(ExtendedAll, ReportQuestion::PrintWithoutAsking);
        if (checked(CustomPart::CompactReport))
            prnioreport(Compact, ReportQuestion::PrintWithoutAsking);
        if (checked(CustomPart::TablePReport))
            prntabp(ReportQuestion::PrintWithoutAsking);
        // The selection is filled group first and body second, as in chartClicked(): group 0 with
        // the model's current body.
        if (checked(CustomPart::ChartsCurrentBody))
            runCharts({0, model_.corgsel});
        if (checked(CustomPart::ConnectionSheets))
            runSheet(SheetBook::Connection, kPrintEverySheet);
        if (checked(CustomPart::LabelSheets))
            runSheet(SheetBook::Label, kPrintEverySheet);
    });
    // The panel stays open; its menus come back for the next choice.
    setMenusEnabled(true);
    takeFocusBack();
}

// ---- printer ----------------------------------------------------------------------------

std::string PrintWindow::askPdfName(PrintDocument document, DocumentPart part)
{
    FileDialogRequest req;
    req.title = model_.text("PRNPDF");
    req.filter = "PDF|*.pdf";
    const PdfProposal proposal = jobFiles_.proposal(model_.prjdir, model_.prjbase, document, part);
    req.initialDir = proposal.dir;
    req.initialName = proposal.name;
    req.confirmOverwrite = true;
    return platform_.saveFile(req);
}

bool PrintWindow::ensurePrinterReady(PrintDocument document, DocumentPart part)
{
    // The job name is set ahead of the choice of output, so it holds for a system printer as well
    // as for a file.
    printer_->setDocName(qs(displayPath(printJobName(model_.prjbase, document, part))));
    // A file name counts only while the printer writes PDF; otherwise jobFiles_ is given an empty
    // name.
    const std::string file =
        printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName().toStdString() : std::string();
    switch (jobFiles_.next(file, systemPrinterPresent && systemPrinterPresent())) {
    case JobOutput::SystemPrinter: return true;
    case JobOutput::ChosenFile: jobFiles_.taken(file); return true;
    case JobOutput::AskForFile: break;
    }
    // The output format and file change only after the user has named a file, so declining leaves
    // both as they were. A file is reported as taken once a job gets it: after a first job into
    // a.pdf, the second does not write over it but comes here to ask again.
    const std::string path = askPdfName(document, part);
    if (path.empty())
        return false;
    printIntoPdf();
    printer_->setOutputFileName(QString::fromStdString(path));
    jobFiles_.taken(path);
    return true;
}

void PrintWindow::printIntoPdf()
{
    if (printer_->outputFormat() != QPrinter::PdfFormat)
        printer_->setOutputFormat(QPrinter::PdfFormat);
    // The paper is settled once only. printerSetup() calls this before it opens its dialog, so the
    // flag is already set when the user picks a page, and later jobs keep that choice instead of
    // resetting it.
    if (pdfPaperChosen_)
        return;
    pdfPaperChosen_ = true;
    // A PDF has no paper of its own: the page set up, or the paper of the
    // builder's country.
    if (model_.printpage.width > 0) {
        printer_->setPageLayout(pageLayoutOf(model_.printpage));
    } else {
        const Paper paper = paperOfLocale(qgetenv("LC_ALL").toStdString(), qgetenv("LC_PAPER").toStdString(),
                                          qgetenv("LANG").toStdString());
        printer_->setPageSize(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4));
    }
}

// Has two forms: the print dialog where the system has a printer, otherwise a page dialog followed
// by the choice of a file. Accepted page settings go into the model, from which the constructor of
// a later window reads them.
void PrintWindow::printerSetup()
{
    canvas_->clear();
    if (systemPrinterPresent && systemPrinterPresent()) {
        QPrintDialog dlg(printer_.get(), this);
        if (dlg.exec() == QDialog::Accepted) {
            model_.printpage = printPageOf(printer_->pageLayout());
            jobFiles_.setUpConfirmed();
        }
        return;
    }
    // Without a printer the set-up is the page's (paper, orientation,
    // margins) and the file the next job goes into.
    printIntoPdf();
    QPageSetupDialog dlg(printer_.get(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The page is stored before the file is asked for. Cancelling the file dialog therefore keeps
    // the new page, but the set-up is not confirmed to jobFiles_.
    model_.printpage = printPageOf(printer_->pageLayout());
    const std::string path = askPdfName(PrintDocument::Printout, {});
    if (path.empty())
        return;
    printer_->setOutputFileName(QString::fromStdString(path));
    jobFiles_.setUpConfirmed();
}

// ---- sheets and charts ----------------------------------------------------------------

void PrintWindow::runSheet(SheetBook book, SheetRun run)
{
    if (book == SheetBook::Connection)
        prnconnsheets(*this, run);
    else
        prnlabelsheets(*this, run);
}

void PrintWindow::runCharts(ChartSelection selection) { showChartWindow(*this, selection); }

void PrintWindow::openSheetPanel(SheetBook book)
{
    printMenu_->menuAction()->setEnabled(false);
    // Printing stays disabled until chooseSheet() has previewed a sheet, and the resets below
    // remove a choice left from an earlier opening.
    sheetPrint_->setEnabled(false);
    sheetList_->clear();
    sheetPanel_->show();
    sheetPanel_->raise();
    optionMenu_->menuAction()->setEnabled(false);
    state_.selsheet = 0;
    state_.selsheetkind.reset();
    // A reference into state_, so the test after the count pass sees the number that pass has left
    // there. A count of 0 runs the pass again at each opening, while a known count is reused.
    int &count = book == SheetBook::Connection ? state_.connsheets : state_.labelsheets;
    if (count == 0)
        runSheet(book, kCountSheets);
    if (count > 0) {
        state_.selsheetkind = book;
        for (const std::string &e : sheetListEntries(count))
            sheetList_->addItem(qs(e));
    }
    if (state_.connsheets == 0 && state_.labelsheets == 0) {
        setMenusEnabled(true);
        sheetPanel_->hide();
    }
}

void PrintWindow::chooseSheet(int row)
{
    // item() returns null for a row outside the list, such as -1 when there is no current row, and
    // such a choice is ignored.
    QListWidgetItem *item = sheetList_->item(row);
    if (!item || !state_.selsheetkind)
        return;
    trapped([this, item] {
        // The sheet number is read from the entry's text and not derived from the row, so the list
        // decides which numbers are offered.
        state_.selsheet = static_cast<int>(numericValue(bytesOf(item->text())));
        previewSheetPage(*this, *state_.selsheetkind, state_.selsheet);
        // Reached only when the preview has succeeded; if it throws, trapped() reports the failure
        // and this line is skipped.
        sheetPrint_->setEnabled(true);
    });
}

void PrintWindow::printChosenSheet()
{
    // Sheet numbers start at 1, so the 0 set by openSheetPanel() means that nothing is chosen and
    // nothing is printed.
    if (state_.selsheet >= 1 && state_.selsheetkind)
        runSheet(*state_.selsheetkind, printOneSheet(state_.selsheet));
}

void PrintWindow::chartClicked()
{
    // press() may change the panel's state as well as return the request, so the controls are
    // brought up to date before the chart opens, and also when no chart is to be shown.
    const ChartRequest chart = chart_.press();
    showChartPanel();
    if (chart.shown)
        runCharts({chart.group, chart.body});
}

void openPrintWindow(Model &model, Platform &platform, QWidget *parent)
{
    // The window lives on the stack and exec() returns only once it is closed, so the references
    // it holds to the model and the platform need to last just for this call.
    PrintWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune

#include "print/qt/printwindow.h"

#include "model/cells.h"
#include "model/textform.h"
#include "platform/qt/qtplatform.h"
#include "print/core/linelayout.h"
#include "print/core/tabpreport.h"
#include "print/qt/chartwindow.h"
#include "print/qt/lineprinter.h"
#include "print/qt/sheetdrivers.h"
#include "setup/core/layout.h"
#include "ui/common/accessiblenames.h"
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
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <new>

namespace marlune {

namespace {

// Design sizes in twips.
constexpr float kTallScreen = 9000, kTallHeight = 8800;
constexpr float kFrame1W = 3975, kFrame1H = 3615;
constexpr float kFrame2W = 6615, kFrame2H = 2535;
constexpr float kFrame3W = 915, kFrame3H = 6165, kFrame3Right = 80, kFrame3Top = 100;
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

QImage &PrintCanvas::image()
{
    if (image_.size() != size()) {
        QImage grown(size().expandedTo(image_.size()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        grown.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, image_);
        }
        image_ = grown;
    }
    return image_;
}

void PrintCanvas::clear()
{
    image_ = QImage();
    update();
}

bool PrintCanvas::isBlank() const { return image_.isNull(); }

void PrintCanvas::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    if (!image_.isNull())
        p.drawImage(0, 0, image_);
}

// ---- the window --------------------------------------------------------------------

PrintWindow::PrintWindow(Model &model, Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(model), platform_(platform), texts_(modelTexts(model)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FrmPRN"));
    systemPrinterPresent = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    // Qt starts a system printer on A4 whatever paper it holds: the jobs go
    // on the printer's own paper until the user picks another at the set-up.
    if (printer_->outputFormat() == QPrinter::NativeFormat) {
        const QPageSize paper = QPrinterInfo(*printer_).defaultPageSize();
        if (paper.isValid())
            printer_->setPageSize(paper);
    }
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
    client_->installEventFilter(this);
    // The client area takes the focus when no control is shown, so that keys
    // reach the window and not the menu bar.
    client_->setFocusPolicy(Qt::StrongFocus);

    canvas_ = new PrintCanvas(client_);
    list1_ = new QListWidget(client_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setUniformItemSizes(true);
    label1_ = plainLabel(client_);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont lf(QStringLiteral("Arial"));
    lf.setPointSizeF(9);
    label1_->setFont(lf);

    buildMenus();
    buildPanels();
    load();
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::buildMenus()
{
    prnsel_ = menuBar_->addMenu(QString());
    prnsel_->setObjectName(QStringLiteral("prnsel"));
    for (const PrintMenuEntry &e : kPrintMenu) {
        QAction *a = e.captionKey ? prnsel_->addAction(QString()) : prnsel_->addSeparator();
        a->setObjectName(QStringLiteral("stam_%1").arg(e.index));
        stam_[static_cast<std::size_t>(e.index)] = a;
        if (e.captionKey) {
            const int index = e.index;
            connect(a, &QAction::triggered, this, [this, index] { stamClick(index); });
        }
    }
    prnoption_ = menuBar_->addMenu(QString());
    prnoption_->setObjectName(QStringLiteral("Prnoption"));
    prnopt_ = prnoption_->addAction(QString());
    prnopt_->setObjectName(QStringLiteral("prnopt_0"));
    prnopt_->setCheckable(true);
}

void PrintWindow::buildPanels()
{
    // One chart.
    frame1_ = placed(new QGroupBox(client_), "Frame1", 0, 0, kFrame1W, kFrame1H);
    label2_ = placed(plainLabel(frame1_), "Label2", 360, 510, 3015, 255);
    hscroll2_ = placed(new QScrollBar(Qt::Horizontal, frame1_), "HScroll2", 360, 750, 2535, 255);
    text2_ = placed(new QLineEdit(frame1_), "Text2", 3000, 750, 400, 285);
    check2_ = placed(new QCheckBox(frame1_), "Check2", 360, 1440, 3015, 255);
    label3_ = placed(plainLabel(frame1_), "Label3", 360, 2040, 3015, 255);
    hscroll1_ = placed(new QScrollBar(Qt::Horizontal, frame1_), "HScroll1", 360, 2280, 2535, 255);
    text1_ = placed(new QLineEdit(frame1_), "Text1", 3000, 2280, 400, 285);
    cmdprn1_ = placed(new QPushButton(frame1_), "Cmdprn1", 375, 3000, 1335, 375);
    cmdesc1_ = placed(new QPushButton(frame1_), "cmdesc1", 2040, 3000, 1335, 375);

    connect(hscroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!pickerBusy_)
            text1_->setText(QString::number(v));
    });
    connect(hscroll2_, &QScrollBar::valueChanged, this, &PrintWindow::bodyScrollChanged);
    connect(text1_, &QLineEdit::textChanged, this, &PrintWindow::groupPickerChanged);
    connect(text2_, &QLineEdit::textChanged, this, &PrintWindow::bodyPickerChanged);
    connect(check2_, &QCheckBox::toggled, this, &PrintWindow::allGroupsToggled);
    connect(cmdprn1_, &QPushButton::clicked, this, [this] { trapped([this] { chartClicked(); }); });
    connect(cmdesc1_, &QPushButton::clicked, this, [this] {
        frame1_->hide();
        setMenusEnabled(true);
    });

    // Custom print.
    frame2_ = placed(new QGroupBox(client_), "Frame2", 0, 0, kFrame2W, kFrame2H);
    for (int k = 0; k < kCustomParts; ++k) {
        const std::string name = "Check1_" + std::to_string(k);
        check1_[static_cast<std::size_t>(k)] =
            placed(new QCheckBox(frame2_), name.c_str(), 240, 360 + 360 * static_cast<float>(k), 4815, 255);
    }
    cmdprn2_ = placed(new QPushButton(frame2_), "Cmdprn2", 5160, 360, 1335, 375);
    cmdesc2_ = placed(new QPushButton(frame2_), "Cmdesc2", 5160, 960, 1335, 375);
    connect(cmdprn2_, &QPushButton::clicked, this, &PrintWindow::customPrint);
    connect(cmdesc2_, &QPushButton::clicked, this, [this] {
        frame2_->hide();
        setMenusEnabled(true);
    });

    // One sheet.
    frame3_ = placed(new QGroupBox(client_), "Frame3", 0, 0, kFrame3W, kFrame3H);
    label4_ = placed(plainLabel(frame3_), "Label4", 75, 150, 765, 390);
    label4_->setAlignment(Qt::AlignCenter);
    list2_ = placed(new QListWidget(frame3_), "List2", 150, 600, 615, 4515);
    cmdprn3_ = placed(new QPushButton(frame3_), "Cmdprn3", 75, 5250, 765, 375);
    cmdesc3_ = placed(new QPushButton(frame3_), "Cmdesc3", 75, 5700, 765, 375);
    connect(list2_, &QListWidget::itemClicked, this, [this] { trapped([this] { sheetChosen(); }); });
    connect(cmdprn3_, &QPushButton::clicked, this, [this] { trapped([this] { printChosenSheet(); }); });
    connect(cmdesc3_, &QPushButton::clicked, this, [this] {
        setMenusEnabled(true);
        frame3_->hide();
        canvas_->clear();
    });

    // The panels take the face colours on the window's white.
    for (QGroupBox *frame : {frame1_, frame2_, frame3_}) {
        applyFaceColours(frame);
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

void PrintWindow::setprnmenu()
{
    prnsel_->setTitle(qs(model_.text("PRNMENIN0")));
    prnoption_->setTitle(qs(model_.text("PRNMENIN1")));
    prnopt_->setText(qs(model_.text("PRNMEN21")));
    for (const PrintMenuEntry &e : kPrintMenu)
        if (e.captionKey)
            stam_[static_cast<std::size_t>(e.index)]->setText(qs(model_.text(e.captionKey)));
}

void PrintWindow::load()
{
    setWindowTitle(qs(std::string(kTitlePrefix) + model_.text("FPRN") + "  -  " + model_.prffile));
    setprnmenu();
    frame1_->setTitle(qs(model_.text("PRNSELG")));
    frame1_->hide();
    cmdprn1_->setText(qs(model_.text("CMDFPRN")));
    cmdesc1_->setText(qs(model_.text("PANNULLA")));
    cmdesc3_->setText(qs(model_.text("PANNULLA")));
    frame2_->setTitle(qs(model_.text("PRNMENU0")));
    frame2_->hide();
    for (int k = 0; k < kCustomParts; ++k) {
        QCheckBox *c = check1_[static_cast<std::size_t>(k)];
        c->setText(qs(model_.text(kCustomCaptionKeys[static_cast<std::size_t>(k)])));
        c->setChecked(kCustomDefaults[static_cast<std::size_t>(k)]);
    }
    prnopt_->setChecked(true);
    check2_->setText(qs(model_.text("PRNSELG2")));
    check2_->setChecked(false);
    cmdprn2_->setText(qs(model_.text("CMDFPRN")));
    cmdprn3_->setText(qs(model_.text("CMDFPRN")));
    cmdesc2_->setText(qs(model_.text("PANNULLA")));
    label1_->hide();
    state_.seclist = buildseclist(model_, texts_);
    label2_->setText(qs(model_.text("CORG")));
    label3_->setText(qs(model_.text("PRNSELG1")));
    // Screen readers tell the two pickers apart by their own labels.
    nameAfter(hscroll2_, label2_);
    nameAfter(text2_, label2_);
    nameAfter(hscroll1_, label3_);
    nameAfter(text1_, label3_);

    // Group picker, then body picker: setting the body picker to 1 resets the
    // group picker to organ body 1's groups at 0.
    hscroll1_->setMinimum(0);
    hscroll1_->setMaximum(pickerGroupCount(model_, model_.corgsel + 1));
    if (hscroll1_->maximum() > 0) {
        text1_->setText(QStringLiteral("1"));
        hscroll1_->setValue(1);
    }
    if (model_.ncorg >= 2) {
        hscroll2_->setMaximum(std::min(model_.ncorg, kMaxBodies));
        hscroll2_->setMinimum(0);
        hscroll2_->setValue(1);
        text2_->setText(QStringLiteral("1"));
    } else {
        hscroll2_->setEnabled(false);
        text2_->setText(QStringLiteral("1"));
        text2_->setEnabled(false);
        check2_->setEnabled(false);
        label2_->setEnabled(false);
    }

    list1_->clear();
    list1_->hide();
    const QDate today = QDate::currentDate();
    const char sep = dateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    state_.prndate = prndateText(today.day(), today.month(), today.year(), sep);
    frame3_->setTitle(QString());
    frame3_->hide();
    label4_->setText(qs(model_.text("PRNSHEET")));
    nameAfter(list2_, label4_);
    list2_->clear();
    state_.connsheets = state_.labelsheets = state_.noprint = 0;
    trapped([this] { runSheet(SheetBook::Connection, kCountSheets); });
    trapped([this] { runSheet(SheetBook::Label, kCountSheets); });
}

// ---- layout ----------------------------------------------------------------------------

void PrintWindow::layoutprn()
{
    // A tall screen gives the window more height, as much above as below.
    float sw = 0, sh = 0;
    screenTwips(sw, sh);
    placeFixedWindow(this, model_, sh > kTallScreen ? kTallHeight : kDesignHeight);
}

void PrintWindow::layoutClient()
{
    const QRect r = client_->rect();
    canvas_->setGeometry(r);
    list1_->setGeometry(r);
    frame1_->move((r.width() - frame1_->width()) / 2, (r.height() - frame1_->height()) / 2);
    frame2_->move((r.width() - frame2_->width()) / 2, (r.height() - frame2_->height()) / 2);
    frame3_->move(r.width() - frame3_->width() - twipsToPixels(kFrame3Right, this),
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
    QWidget *target = client_;
    if (frame1_->isVisible())
        target = cmdprn1_;
    else if (frame2_->isVisible())
        target = cmdprn2_;
    else if (frame3_->isVisible())
        target = list2_;
    else if (list1_->isVisible())
        target = list1_;
    if (!target->isEnabled())
        target = client_;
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

void PrintWindow::done(int result)
{
    // Closing is never refused; the drawing goes with the window.
    model_.escflag = 0;
    canvas_->clear();
    QDialog::done(result);
}

// ---- menus ----------------------------------------------------------------------------

QGroupBox *PrintWindow::frame(int n) const
{
    switch (n) {
    case 1: return frame1_;
    case 2: return frame2_;
    case 3: return frame3_;
    default: return nullptr;
    }
}

bool PrintWindow::connectorNumbering() const { return prnopt_->isChecked(); }

void PrintWindow::setMenusVisible(bool visible)
{
    prnsel_->menuAction()->setVisible(visible);
    prnoption_->menuAction()->setVisible(visible);
}

void PrintWindow::setMenusEnabled(bool enabled)
{
    prnsel_->menuAction()->setEnabled(enabled);
    prnoption_->menuAction()->setEnabled(enabled);
}

void PrintWindow::countgrptypes(int body)
{
    const GroupTypeCounts c = marlune::countgrptypes(model_, body);
    state_.grpcount = c.grpcount;
    state_.gpcount = c.gpcount;
}

MsgResult PrintWindow::ask(const std::string &text)
{
    return platform_.message(text, MsgButtons::YesNo, MsgIcon::Question, kProgramName);
}

MsgResult PrintWindow::askprint(int index)
{
    const char *key = kPrintMenu[static_cast<std::size_t>(index)].captionKey;
    return ask(askprintText(model_.text(key ? key : ""), connectorNumbering(), texts_));
}

void PrintWindow::stamClick(int index)
{
    list1_->hide();
    if (index < 0 || index >= kPrintMenuEntries || !kPrintMenu[static_cast<std::size_t>(index)].captionKey)
        return;
    trapped([this, index] {
        if (commandAsksFirst(index) && askprint(index) != MsgResult::Yes)
            return;
        switch (static_cast<PrintCommand>(index)) {
        case PrintCommand::CustomPrint:
            setMenusEnabled(false);
            check1_[static_cast<std::size_t>(CustomPart::ConnectionSheets)]->setText(
                qs(customConnectionCaption(texts_, connectorNumbering())));
            frame2_->show();
            frame2_->raise();
            break;
        case PrintCommand::ExtendedAll: prnioreport(ExtendedAll, 0); break;
        case PrintCommand::ExtendedConsole: prnioreport(ExtendedConsole, 0); break;
        case PrintCommand::ExtendedOrgan: prnioreport(ExtendedOrgan, 0); break;
        case PrintCommand::CompactReport: prnioreport(Compact, 0); break;
        case PrintCommand::TablePReport: prntabp(0); break;
        case PrintCommand::ChartsAllBodies:
            if (chartsPossible(model_))
                runCharts(0, -1);
            break;
        case PrintCommand::ChartOneGroup:
            if (chartsPossible(model_)) {
                setMenusEnabled(false);
                frame1_->show();
                frame1_->raise();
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
    preview_ = lines;
    list1_->setFont(reportFont(pointSize, false));
    list1_->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &l : lines)
        items << qs(l);
    list1_->addItems(items); // list items are always plain text
    list1_->show();
    list1_->raise();
}

void PrintWindow::printPreviewLines(const std::vector<std::string> &lines, int kind, PrintDocument document)
{
    if (!ensurePrinterReady(document))
        return;
    list1_->hide();
    BusyPointer busy(platform_);
    printPreview(*printer_, lines, static_cast<PreviewPrint>(kind));
}

void PrintWindow::prnioreport(ReportMode mode, int noask)
{
    ReportEnv env{model_, texts_, state_.prndate, state_.starline, state_.dashline, ""};
    std::vector<std::string> lines = ioReportLines(env, state_.seclist, mode);
    state_.modetext = env.modetext;
    showPreview(lines, kPreviewIoSize);
    if (noask == 0 && ask(model_.text("PRNDAT")) != MsgResult::Yes)
        return;
    printPreviewLines(lines, static_cast<int>(PreviewPrint::IoReport), ioReportDocument(static_cast<ReportMode>(mode)));
}

void PrintWindow::prntabp(int noask)
{
    std::vector<std::string> lines = tabpReportLines(model_, texts_, state_.prndate);
    canvas_->clear();
    showPreview(lines, kPreviewTablePSize);
    if (noask == 0 && ask(model_.text("PRNDAT")) != MsgResult::Yes)
        return;
    printPreviewLines(lines, static_cast<int>(PreviewPrint::TableP), PrintDocument::TablePReport);
}

void PrintWindow::customPrint()
{
    setMenusEnabled(false);
    trapped([this] {
        auto checked = [this](CustomPart part) {
            QCheckBox *c = check1_[static_cast<std::size_t>(part)];
            return c->isChecked();
        };
        if (checked(CustomPart::ExtendedReport))
            prnioreport(ExtendedAll, 1);
        if (checked(CustomPart::CompactReport))
            prnioreport(Compact, 1);
        if (checked(CustomPart::TablePReport))
            prntabp(1);
        if (checked(CustomPart::ChartsCurrentBody))
            runCharts(0, model_.corgsel);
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

std::string PrintWindow::askPdfName(PrintDocument document, int sheet)
{
    FileDialogRequest req;
    req.title = model_.text("PRNPDF");
    req.filter = "PDF|*.pdf";
    const PdfProposal proposal = proposePdf(model_.prjdir, model_.prjbase, askedPdf_, document, sheet);
    req.initialDir = proposal.dir;
    req.initialName = proposal.name;
    req.confirmOverwrite = true;
    return platform_.saveFile(req);
}

bool PrintWindow::ensurePrinterReady(PrintDocument document, int sheet)
{
    printer_->setDocName(qs(printJobName(model_.prjbase, document, sheet)));
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        // A file chosen elsewhere (the system's print dialog) stays as chosen.
        if (printer_->outputFileName() != QString::fromStdString(askedPdf_))
            return true;
        // The file named at the printer set-up takes the next job.
        if (!askedPdfUsed_) {
            askedPdfUsed_ = true;
            return true;
        }
    }
    if (systemPrinterPresent && systemPrinterPresent())
        return true;
    // No system printer: the job goes into a PDF file that the user names.
    const std::string path = askPdfName(document, sheet);
    if (path.empty())
        return false;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(path));
    askedPdf_ = path;
    askedPdfUsed_ = true;
    return true;
}

void PrintWindow::printerSetup()
{
    canvas_->clear();
    if (systemPrinterPresent && systemPrinterPresent()) {
        QPrintDialog dlg(printer_.get(), this);
        dlg.exec();
        return;
    }
    const std::string path = askPdfName(PrintDocument::Printout, 0);
    if (path.empty())
        return;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(path));
    askedPdf_ = path;
    askedPdfUsed_ = false;
}

// ---- sheets and charts ----------------------------------------------------------------

void PrintWindow::runSheet(SheetBook book, int argument)
{
    if (book == SheetBook::Connection)
        prnconnsheets(*this, argument);
    else
        prnlabelsheets(*this, argument);
}

void PrintWindow::runCharts(int group, int body)
{
    model_.xchgblk[xchg::ChartGroup] = static_cast<Cell>(group);
    model_.xchgblk[xchg::ChartBody] = static_cast<Cell>(body);
    showChartWindow(*this);
}

void PrintWindow::openSheetPanel(SheetBook book)
{
    prnsel_->menuAction()->setEnabled(false);
    cmdprn3_->setEnabled(false);
    list2_->clear();
    frame3_->show();
    frame3_->raise();
    prnoption_->menuAction()->setEnabled(false);
    state_.selsheet = 0;
    state_.selsheetkind.reset();
    int &count = book == SheetBook::Connection ? state_.connsheets : state_.labelsheets;
    if (count == 0)
        runSheet(book, kCountSheets);
    if (count > 0) {
        state_.selsheetkind = book;
        for (const std::string &e : sheetListEntries(count))
            list2_->addItem(qs(e));
    }
    if (state_.connsheets == 0 && state_.labelsheets == 0) {
        setMenusEnabled(true);
        frame3_->hide();
    }
}

void PrintWindow::sheetChosen()
{
    QListWidgetItem *item = list2_->currentItem();
    if (!item || !state_.selsheetkind)
        return;
    state_.selsheet = static_cast<int>(numericValue(bytesOf(item->text())));
    runSheet(*state_.selsheetkind, previewSheet(state_.selsheet));
    cmdprn3_->setEnabled(true);
}

void PrintWindow::printChosenSheet()
{
    if (state_.selsheet >= 1 && state_.selsheetkind)
        runSheet(*state_.selsheetkind, state_.selsheet);
}

void PrintWindow::allGroupsToggled(bool checked)
{
    if (checked) {
        hscroll1_->setValue(0);
        hscroll1_->setEnabled(false);
        text1_->setText(QStringLiteral(" "));
        text1_->setEnabled(false);
        label3_->setEnabled(false);
    } else {
        hscroll1_->setEnabled(true);
        text1_->setEnabled(true);
        label3_->setEnabled(true);
    }
}

void PrintWindow::bodyScrollChanged(int value)
{
    if (!pickerBusy_)
        text2_->setText(QString::number(value));
    if (hscroll2_->isEnabled()) {
        hscroll1_->setMaximum(pickerGroupCount(model_, value));
        hscroll1_->setValue(0);
        text1_->setText(QString::number(hscroll1_->value()));
    }
}

void PrintWindow::groupPickerChanged(const QString &text)
{
    if (pickerBusy_ || !text1_->isEnabled())
        return;
    const PickerValue v = pickerValue(bytesOf(text), pickerGroupCount(model_, hscroll2_->value()));
    pickerBusy_ = true;
    if (qs(v.text) != text)
        text1_->setText(qs(v.text));
    text1_->setCursorPosition(static_cast<int>(text1_->text().size()));
    hscroll1_->setValue(v.value);
    pickerBusy_ = false;
}

void PrintWindow::bodyPickerChanged(const QString &text)
{
    if (pickerBusy_ || !text2_->isEnabled())
        return;
    const PickerValue v = pickerValue(bytesOf(text), std::min(model_.ncorg, kMaxBodies));
    pickerBusy_ = true;
    if (qs(v.text) != text)
        text2_->setText(qs(v.text));
    text2_->setCursorPosition(static_cast<int>(text2_->text().size()));
    pickerBusy_ = false;
    hscroll2_->setValue(v.value);
}

void PrintWindow::chartClicked()
{
    if (groupPickerToOne(check2_->isChecked(), hscroll1_->value())) {
        pickerBusy_ = true;
        hscroll1_->setValue(1); // a body without groups keeps its scroll bar at 0
        text1_->setText(QStringLiteral("1"));
        pickerBusy_ = false;
    }
    // Moving the body picker puts the group picker back to 0 for that body,
    // as a user's move does; the request then reads group 1.
    if (bodyPickerToOne(model_, hscroll2_->value())) {
        hscroll2_->setValue(1);
        text2_->setText(QStringLiteral("1"));
    }
    const ChartRequest chart = chartRequest(model_, check2_->isChecked(), hscroll1_->value(), hscroll2_->value());
    if (chart.shown)
        runCharts(chart.group, chart.body);
}

void openPrintWindow(Model &model, Platform &platform, QWidget *parent)
{
    PrintWindow w(model, platform, parent);
    w.exec();
}

} // namespace marlune

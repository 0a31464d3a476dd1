#include "combinations/qt/ctuwindow.h"

#include "combinations/core/ctuchart.h"
#include "combinations/qt/lineeditorwindow.h"
#include "model/textform.h"
#include "platform/qt/paintersurface.h"
#include "platform/qt/qtplatform.h"
#include "setup/core/layout.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/numberpair.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace marlune {

namespace {

// Layout of the window, in twips.
constexpr float kTopFrameHeight = 600;
constexpr float kStatusTop = 640;
constexpr float kStatusHeight = 255;
constexpr float kBarWidth = 255;

// The chart's text height for its font, Arial 8: the row labels use it.
constexpr double kTextHeight = 160;

// The top-level window a window belongs to (the main window for the lines
// window's children).
QWidget *topWindow(QWidget *w)
{
    while (w && w->parentWidget())
        w = w->parentWidget();
    return w;
}

} // namespace

// ---------------------------------------------------------------------------

ChartArea::ChartArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctuchart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double ChartArea::devicePerTwip() const { return twipsToPixels(14400, this) / 14400.0; }

void ChartArea::clearDrawing()
{
    if (image_.size() != size())
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
    update();
}

void ChartArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

void ChartArea::resizeEvent(QResizeEvent *)
{
    if (image_.size() == size())
        return;
    QImage bigger(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bigger.fill(Qt::white);
    QPainter(&bigger).drawImage(0, 0, image_);
    image_ = bigger;
}

void RowLabel::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (e->key()) {
        case Qt::Key_Up:
            emit stepped(-1);
            return;
        case Qt::Key_Down:
            emit stepped(1);
            return;
        case Qt::Key_PageUp:
            emit stepped(-kCtuRows);
            return;
        case Qt::Key_PageDown:
            emit stepped(kCtuRows);
            return;
        default:
            break;
        }
    }
    ChoosableLabel::keyPressEvent(e);
}

// The line number with the focus stands out as a chosen list row does:
// drawn inverse in the selection colours, with a dotted frame inside, so
// that it shows over the chart's white as plainly as the focus in the
// other windows.
void RowLabel::paintEvent(QPaintEvent *e)
{
    if (!hasFocus()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Active, QPalette::Highlight));
    const QColor mark = pal.color(QPalette::Active, QPalette::HighlightedText);
    p.setPen(mark);
    p.setFont(font());
    p.drawText(contentsRect(), static_cast<int>(alignment()), text());
    p.setPen(QPen(mark, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------

CouplerLineWindow::CouplerLineWindow(Model &m, Platform &p, QWidget *parent) : QDialog(parent), m_(m), p_(p)
{
    setObjectName(QStringLiteral("FrmCTULINE"));
    setModal(true);
    setMouseTracking(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A window without title or content over the lines window looked hung:
    // it says what it does and how to go back.
    setWindowTitle(qs(m_.text("LICTU")));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(twipsToPixels(9585, this), twipsToPixels(7240, this));

    auto *job = new QLabel(qs(m_.text(couplerJobKey(m_))), this);
    job->setObjectName(QStringLiteral("Label1"));
    QFont big = job->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    job->setFont(big);
    auto *hint = new QLabel(qs(m_.text("LICTU")), this);
    hint->setObjectName(QStringLiteral("Label2"));
    for (QLabel *l : {job, hint}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        // The mouse movement that ends the window belongs to the window.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    job->setGeometry(twipsRect(480, 2400, 8625, 900, this));
    hint->setGeometry(twipsRect(480, 3500, 8625, 700, this));

    // Nothing in the window takes the keyboard, so the window takes it
    // itself: Return and Esc reach it, and a screen reader tells which key
    // goes back (the title speaks of the mouse).
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
    setAccessibleDescription(qs(m_.text("LICTUKEY")));

    // Centred over the main window in every window mode, never maximised.
    if (QWidget *main = topWindow(parent)) {
        const QRect g = main->geometry();
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
}

void CouplerLineWindow::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    // The job runs once the window stands painted on the screen, so that
    // the user sees what is being done while it runs.
    if (!jobStarted_) {
        jobStarted_ = true;
        QTimer::singleShot(0, this, &CouplerLineWindow::runJob);
    }
}

void CouplerLineWindow::runJob()
{
    if (done_)
        return;
    p_.setBusy(true);
    result_ = runCouplerJob(m_);
    p_.setBusy(false);
    jobDone_ = true;
    if (takeOverAsked_)
        takeOver();
}

void CouplerLineWindow::takeOver()
{
    if (done_)
        return;
    if (!jobDone_) {
        takeOverAsked_ = true;
        return;
    }
    done_ = true;
    if (result_.refused)
        p_.message(m_.text("msgctufull"), MsgButtons::Ok, MsgIcon::Warning, kProgramName);
    finishCouplerJob(m_, &result_);
    QDialog::accept();
}

void CouplerLineWindow::mouseMoveEvent(QMouseEvent *) { takeOver(); }

// Esc and Return end the window as the mouse does, with its result: the
// user asked for the job and should not lose it for pressing a key.
void CouplerLineWindow::reject() { takeOver(); }

void CouplerLineWindow::keyPressEvent(QKeyEvent *e)
{
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        takeOver();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The close box takes nothing over; a job not yet run does not run.
void CouplerLineWindow::closeEvent(QCloseEvent *e)
{
    if (!done_) {
        done_ = true;
        finishCouplerJob(m_, nullptr);
    }
    e->accept();
    QDialog::done(QDialog::Rejected);
}

// ---------------------------------------------------------------------------

CtuWindow::CtuWindow(Model &m, Platform &p, QWidget *parent)
    : EditorWindow(m, p, {"frmCTU", "COMCTU", kHelpTopicAutoLines, true, true}, parent), s_(m)
{
    p.setBusy(false);
    QFrame *main = mainFrame();

    chart_ = new ChartArea(main);
    chart_->setGeometry(rect(0, 0, kDesignWidth - kBarWidth, kDesignHeight));

    auto *frame1 = new QFrame(main);
    frame1_ = frame1;
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(rect(0, 0, kDesignWidth, kTopFrameHeight));
    frame1->setAutoFillBackground(true);

    auto *heading = new QLabel(text("COMGR"), frame1);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setTextFormat(Qt::PlainText);
    heading->setGeometry(rect(120, 170, 1500, 255));

    group_ = new NumberPair(frame1, {1, std::max(s_.groupCount(), 1)}, 2, "HScroll1", "Text1");
    group_->place(rect(1650, 170, 1400, 255), rect(3100, 140, 450, 300));
    group_->setAutoRule(false);
    group_->setValue(1);
    group_->box()->setText(QStringLiteral("1"));
    connect(group_, &NumberPair::barMoved, this, [this](int v) { chooseGroup(v, true); });
    connect(group_, &NumberPair::typed, this, &CtuWindow::groupTyped);
    connect(group_, &NumberPair::focusLeft, this, &CtuWindow::groupLeft);

    for (int i = 0; i < 2; ++i) {
        auto *b = addButton(frame1, i == 0 ? "Cmdline0" : "Cmdline1", i == 0 ? "COMLINE" : "SRCLINE",
                            rect(i == 0 ? 3700 : 5800, 100, 2050, 400));
        connect(b, &QPushButton::clicked, this, [this, i] { couplerJob(i); });
    }

    status_ = new QLabel(main);
    status_->setObjectName(QStringLiteral("Label6"));
    status_->setTextFormat(Qt::PlainText);
    status_->setAutoFillBackground(true);
    status_->setGeometry(rect(0, kStatusTop, kDesignWidth, kStatusHeight));

    QFont chartFont(QStringLiteral("Arial"));
    chartFont.setPixelSize(std::max(1, static_cast<int>(std::lround(kTextHeight * chart_->devicePerTwip()))));
    for (int r = 0; r <= kCtuRows; ++r) {
        auto *l = new RowLabel(main);
        l->setObjectName(QStringLiteral("Label3_%1").arg(r));
        l->setTextFormat(Qt::PlainText);
        l->setFont(chartFont);
        l->setAutoFillBackground(true);
        l->setCursor(Qt::UpArrowCursor);
        l->hide();
        connect(l, &RowLabel::chosen, this, [this, r] { rowDoubleClicked(r); });
        connect(l, &RowLabel::stepped, this, [this, r](int rows) { stepRow(r, rows); });
        label3_[r] = l;
    }
    for (int r = 0; r < kCtuRows; ++r) {
        auto *l = new QLabel(main);
        l->setObjectName(QStringLiteral("Label1_%1").arg(r));
        l->setTextFormat(Qt::PlainText);
        l->setFont(chartFont);
        l->setAutoFillBackground(true);
        l->hide();
        label1_[r] = l;
    }

    vbar_ = new QScrollBar(Qt::Vertical, main);
    vbar_->setObjectName(QStringLiteral("VScroll1"));
    vbar_->setGeometry(rect(kDesignWidth - kBarWidth, kStatusTop + kStatusHeight, kBarWidth,
                            kDesignHeight - kStatusTop - kStatusHeight));
    vbar_->setRange(1, kMaxLines);
    vbar_->setPageStep(5);
    vbar_->hide();
    connect(vbar_, &QScrollBar::valueChanged, this, &CtuWindow::barChanged);
    // Named for screen readers: the group by its heading, the pages by
    // what they page through.
    nameAfter(group_, heading);
    nameAfter(vbar_, text("COMCTU"));

    // OK, ESC and help sit in the top frame, ESC wide enough for its
    // longest caption ("Abbrechen").
    placeButtons(rect(7890, 100, 600, 400), rect(8520, 100, 740, 400), rect(9280, 100, 290, 400));
    for (QWidget *w : {static_cast<QWidget *>(okButton()), static_cast<QWidget *>(escButton()),
                       static_cast<QWidget *>(helpButton())})
        w->raise();
    disconnect(helpButton(), &QPushButton::clicked, this, nullptr);
    connect(helpButton(), &QPushButton::clicked, this, [this] {
        showHelp();
        activate();
    });

    finishLoad();
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    status_->setPalette(pal);
    status_->setText(text("COMSEL") + qs(printForm(1)));
    if (fullScreenMode(model()))
        stretch();
    loaded_ = true;
    activate();
}

void CtuWindow::resizeEvent(QResizeEvent *e)
{
    EditorWindow::resizeEvent(e);
    if (!loaded_ || !fullScreenMode(model()))
        return;
    stretch();
    refresh(true);
}

void CtuWindow::stretch()
{
    const int w = width(), h = height();
    mainFrame()->setGeometry(0, 0, w, h);
    frame1_->resize(w, frame1_->height());
    status_->resize(w, status_->height());
    const int bar = vbar_->width();
    chart_->setGeometry(0, 0, std::max(1, w - bar), h);
    vbar_->setGeometry(w - bar, vbar_->y(), bar, std::max(1, h - vbar_->y()));
}

void CtuWindow::activate()
{
    s_.activate(platform());
    refresh(true);
}

// The state after the session has refreshed: chart, status line, bar.
void CtuWindow::refresh(bool clear)
{
    if (clear)
        chart_->clearDrawing();
    // The labels are placed afresh: the line number that had the focus
    // keeps it, so that a user on the keys stays where he was.
    const int focused = focusedRow();
    platform().setBusy(true);
    drawChart();
    platform().setBusy(false);
    showState();
    if (focused >= 0)
        focusRow(focused);
}

void CtuWindow::chooseGroup(int group, bool clear)
{
    if (syncing_)
        return;
    s_.setGroup(platform(), group);
    syncing_ = true;
    group_->setValue(s_.curgrp);
    group_->box()->setText(QString::number(s_.curgrp));
    syncing_ = false;
    refresh(clear);
}

void CtuWindow::groupTyped(const QString &t)
{
    const GroupBox b = marlune::groupTyped(bytesOf(t), s_.groupCount(), s_.curgrp);
    if (qs(b.text) != t) {
        QLineEdit *box = group_->box();
        box->setText(qs(b.text));
        box->end(false);
    }
    if (b.group != s_.curgrp)
        chooseGroup(b.group, true);
}

void CtuWindow::groupLeft()
{
    const GroupBox b = groupBoxLeft(bytesOf(group_->box()->text()), s_.groupCount());
    group_->box()->setText(qs(b.text));
    if (b.group != s_.curgrp)
        chooseGroup(b.group, true);
}

void CtuWindow::drawChart()
{
    for (int r = 0; r <= kCtuRows; ++r) {
        label3_[r]->hide();
        if (r < kCtuRows)
            label1_[r]->hide();
    }
    const double dpt = chart_->devicePerTwip();
    LinesChart chart;
    {
        PainterSurface surface(chart_->image(), dpt);
        chart = ctuchart(surface, s_.chartInput(chart_->width() / dpt));
    }
    rowLine_ = chart.lineNumbers;
    chart_->update();

    auto place = [dpt](QLabel *l, const ChartLabel &c) {
        l->setText(qs(c.caption));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, bgrColour(c.background));
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
        l->adjustSize();
        l->move(static_cast<int>(std::lround(c.left * dpt)), static_cast<int>(std::lround(c.top * dpt)));
        l->show();
        l->raise();
    };
    for (int r = 0; r <= kCtuRows; ++r)
        if (chart.numbers[static_cast<std::size_t>(r)].visible) {
            place(label3_[r], chart.numbers[static_cast<std::size_t>(r)]);
            // Said as "Line 12" to a screen reader, not as a bare number.
            label3_[r]->setAccessibleName(qs(model().text("COMBP") + printForm(rowLine_[r])));
        }
    for (int r = 0; r < kCtuRows; ++r)
        if (chart.selectors[static_cast<std::size_t>(r)].visible)
            place(label1_[r], chart.selectors[static_cast<std::size_t>(r)]);
}

void CtuWindow::showState()
{
    syncing_ = true;
    group_->setValue(s_.curgrp);
    status_->setText(qs(s_.statusLine()));
    if (s_.barShown) {
        vbar_->setValue(s_.barline);
        vbar_->show();
        vbar_->raise();
    } else {
        vbar_->hide();
    }
    syncing_ = false;
}

void CtuWindow::barChanged(int v)
{
    if (syncing_)
        return;
    if (s_.barMoved(platform(), v))
        refresh(false);
    syncing_ = true;
    vbar_->setValue(s_.barline);
    syncing_ = false;
}

void CtuWindow::rowDoubleClicked(int r)
{
    if (rowLine_[r] > 0)
        editLine(rowLine_[r]);
}

int CtuWindow::focusedRow() const
{
    // The window's focus, also while the line editor is still over it.
    for (int r = 0; r <= kCtuRows; ++r)
        if (focusWidget() == label3_[r])
            return r;
    return -1;
}

void CtuWindow::focusRow(int r)
{
    for (int i = std::min(r, kCtuRows); i >= 0; --i)
        if (label3_[i]->isVisible()) {
            label3_[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// The rows in the order the chart shows them: the lines, then the new-line
// row under the last one. Beyond the first or last row shown the chart
// pages as its scroll bar would, and the focus stays on the same place.
void CtuWindow::stepRow(int r, int rows)
{
    const int step = rows > 0 ? 1 : -1;
    int target = r, moved = 0;
    for (int i = r + step; i >= 0 && i <= kCtuRows && moved < std::abs(rows); i += step)
        if (label3_[i]->isVisible()) {
            target = i;
            ++moved;
        }
    if (target != r) {
        label3_[target]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (vbar_->isVisible())
        vbar_->setValue(vbar_->value() + rows);
}

void CtuWindow::editLine(int lineNumber)
{
    s_.editLine(platform(), lineNumber, [this] { openLineEditor(model(), platform(), this); });
    refresh(true);
}

void CtuWindow::couplerJob(int job)
{
    s_.beginCouplerJob(job);
    {
        CouplerLineWindow w(model(), platform(), this);
        w.exec();
    }
    activate();
}

bool CtuWindow::commit() { return s_.ok(platform()); }

bool CtuWindow::closeCleanup(bool) { return s_.cancel(platform()); }

void openCombinationLinesWindow(Model &m, Platform &p, QWidget *parent)
{
    CtuWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune

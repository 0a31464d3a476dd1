/*
 * Runs the dialog that picks target, port and speed, transmits, and calibrates the pacing. The
 * constructor builds and captions the widgets, then loads the kept choices; port and speed clicks
 * go on to the Link. Transmission and calibration run inside their click handlers and report
 * through the TxSink methods, so further clicks can arrive while a handler is still on the stack.
 * The enabled state of the buttons therefore guards against overlap: a disabled cmdesc_ means the
 * window must not close. Closing through reject writes the choices back to the model.
 */
#include "transmission/qt/transmissionwindow.h"

#include "model/editorkit.h"
#include "model/capacity.h"
#include "files/configtest.h"
#include "platform/qt/qtplatform.h"
#include "transmission/core/calibration.h"
#include "transmission/core/portslots.h"
#include "transmission/core/txform.h"
#include "ui/common/twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace marlune {

namespace {

// Shows the choice the core made in a group of options: option `chosen`
// checked, which unchecks the others of its group. Their signals are held
// meanwhile, so that showing a choice is never taken for a click.
template <std::size_t N>
void showChoice(const std::array<QRadioButton *, N> &group, int chosen)
{
    // The whole group is blocked, not just the chosen button, because checking one unchecks
    // another and that one would signal too. Callers must therefore do themselves whatever a click
    // would have done.
    for (QRadioButton *b : group)
        b->blockSignals(true);
    group[static_cast<std::size_t>(chosen)]->setChecked(true);
    for (QRadioButton *b : group)
        b->blockSignals(false);
}

} // namespace

TransmissionWindow::TransmissionWindow(Model &model, Platform &platform, QWidget *parent)
    : TransmissionWindow(model, platform, qtPort_, qtPump_, parent)
{
}

TransmissionWindow::TransmissionWindow(Model &model, Platform &platform, SerialPort &port, EventPump &pump,
                                       QWidget *parent)
    : QDialog(parent), m_(model), p_(platform), port_(port), pump_(pump)
{
    // The link comes first because load configures the port through it, and load comes last
    // because it sets the widgets that build creates.
    link_ = std::make_unique<Link>(port_, pump_, p_, m_);
    build();
    placeWindow(this, m_, {framain_}, Border::Fixed);
    applyFaceColours(this);
    setCaptions();
    load();
}

// Runs before the members are destroyed, so the port still exists here, and it covers a window
// that goes away without passing through reject.
TransmissionWindow::~TransmissionWindow() { port_.close(); }

void TransmissionWindow::build()
{
    setObjectName(QStringLiteral("frmCOM"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto rect = [this](float l, float t, float w, float h) { return twipsRect(l, t, w, h, this); };

    framain_ = new QFrame(this);
    framain_->setObjectName(QStringLiteral("Framain"));
    framain_->setGeometry(rect(0, 0, 9585, 7240));

    frame1_ = new QGroupBox(framain_);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rect(240, 200, 2700, 3000));
    for (int i = 0; i < 6; ++i) {
        option1_[i] = new QRadioButton(frame1_);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1_[i]->setGeometry(rect(200, 360 + 420.0f * i, 2400, 330));
        // clicked fires for the user's action but not for setChecked, so txsel_ has to be set
        // separately when load shows a choice.
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { txsel_ = i; });
    }

    frame3_ = new QGroupBox(framain_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setGeometry(rect(3100, 200, 3200, 3000));
    for (int i = 0; i < kPortSlots; ++i) {
        option2_[i] = new QRadioButton(frame3_);
        option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        // Two columns of six: option 7 lands in column 1, row 1, at left 1700 and top 780.
        option2_[i]->setGeometry(rect(200 + 1500.0f * (i / 6), 360 + 420.0f * (i % 6), 1400, 330));
        connect(option2_[i], &QRadioButton::clicked, this, [this, i] { selectPort(i); });
    }

    frame5_ = new QGroupBox(framain_);
    frame5_->setObjectName(QStringLiteral("Frame5"));
    frame5_->setGeometry(rect(6460, 200, 2880, 1350));
    for (int i = 0; i < 2; ++i) {
        option4_[i] = new QRadioButton(frame5_);
        option4_[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        option4_[i]->setGeometry(rect(200, 360 + 420.0f * i, 2500, 330));
        connect(option4_[i], &QRadioButton::clicked, this, [this, i] { selectSpeed(i); });
    }

    frame4_ = new QGroupBox(framain_);
    frame4_->setObjectName(QStringLiteral("Frame4"));
    frame4_->setGeometry(rect(6460, 1700, 2880, 1500));
    for (int i = 0; i < 2; ++i) {
        option3_[i] = new QRadioButton(frame4_);
        option3_[i]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        option3_[i]->setGeometry(rect(200, 360 + 480.0f * i, 2500, 360));
        // Without this the button does not paint its own background, and the Window colour set by
        // markPartial would not show.
        option3_[i]->setAutoFillBackground(true);
        // toggled also fires when the other option takes the check away, so the red goes as well
        // as comes.
        connect(option3_[i], &QRadioButton::toggled, this, &TransmissionWindow::markPartial);
    }

    frame2_ = new QGroupBox(framain_);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(rect(240, 3350, 9100, 1250));
    for (int i = 0; i < 2; ++i) {
        label1_[i] = new QLabel(frame2_);
        label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1_[i]->setGeometry(rect(120, 330 + 420.0f * i, 8860, 360));
        label1_[i]->setAlignment(Qt::AlignCenter);
        label1_[i]->setTextFormat(Qt::PlainText);
    }
    QFont bold = label1_[0]->font();
    bold.setBold(true);
    label1_[0]->setFont(bold);

    progress1_ = new QProgressBar(framain_);
    progress1_->setObjectName(QStringLiteral("ProgressBar1"));
    progress1_->setGeometry(rect(240, 4750, 9100, 330));
    progress1_->setTextVisible(false);
    // A screen reader hears the bar's value as it moves (Qt reports each
    // change); its name says what is progressing.

    label2_ = new QLabel(framain_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(rect(240, 5150, 1000, 250));

    frame7_ = new QFrame(framain_);
    frame7_->setObjectName(QStringLiteral("Frame7"));
    frame7_->setGeometry(rect(0, 5450, 9585, 900));
    auto button = [&](const char *name, int index) {
        auto *b = new QPushButton(frame7_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(rect(240 + 1840.0f * index, 200, 1700, 500));
        // In a dialog, Enter can press an auto-default button; switching that off keeps a stray
        // Enter in another control from starting or stopping anything.
        b->setAutoDefault(false);
        return b;
    };
    cmdstart_ = button("cmdstart", 0);
    cmdstop_ = button("cmdstop", 1);
    cmdaut_ = button("cmdaut", 2);
    cmdstopaut_ = button("cmdstopaut", 3);
    cmdesc_ = button("cmdesc", 4);
    connect(cmdstart_, &QPushButton::clicked, this, &TransmissionWindow::onStart);
    connect(cmdstop_, &QPushButton::clicked, this, &TransmissionWindow::onStop);
    connect(cmdaut_, &QPushButton::clicked, this, &TransmissionWindow::onAutoset);
    // Leaves only a mark in the link. The buttons change later, when calibrationRunning and
    // onAutoset set them.
    connect(cmdstopaut_, &QPushButton::clicked, this, [this] { link_->txabort = -1; });
    connect(cmdesc_, &QPushButton::clicked, this, &TransmissionWindow::reject);
}

void TransmissionWindow::setCaptions()
{
    auto t = [this](const char *key) { return qs(m_.text(key)); };
    setWindowTitle(shownText(editorTitle(m_, m_.text("TXDATFR"), false)));
    cmdstart_->setText(t("TXSTART"));
    cmdstop_->setText(t("TXSTOP"));
    cmdaut_->setText(t("TXAUTOSET"));
    cmdstopaut_->setText(t("TXSTOPAUT"));
    cmdesc_->setText(t("PUSC"));
    frame1_->setTitle(t("TXSEL"));
    for (int i = 0; i < kTargets; ++i)
        option1_[i]->setText(qs(targetCaption(m_, i)));
    frame3_->setTitle(t("TXCOMSEL"));
    for (int i = 0; i < kPortSlots; ++i)
        option2_[i]->setText(t("TXCOM1") + QString::number(i + 1));
    frame5_->setTitle(t("TXBAUDR"));
    option4_[0]->setText(t("TXBAUD1"));
    option4_[1]->setText(t("TXBAUD2"));
    option3_[0]->setText(t("TXCOMPL"));
    option3_[1]->setText(t("TXPARZ"));
    frame2_->setTitle(t("TXSTATE"));
    for (int i = 0; i < 2; ++i)
        label1_[i]->setAccessibleName(t("TXSTATE") + QStringLiteral(" %1").arg(i + 1));
    progress1_->setAccessibleName(t("TXPROGR"));
    refreshPortTips();
}

void TransmissionWindow::refreshPortTips()
{
    for (int i = 0; i < kPortSlots; ++i) {
        // Slots count from 1 and options from 0. The tip tells whether the device was present at
        // this call; it does not follow an adapter plugged in later.
        const std::string device = portDevice(i + 1);
        option2_[i]->setToolTip(qs(device) + QStringLiteral(" - ") +
                                qs(m_.text(portPresent(device) ? "TXPORTOK" : "TXPORTNO")));
    }
}

void TransmissionWindow::markPartial()
{
    // A partial transmission leaves part of the unit as it was: the option
    // stands out in red while it is chosen.
    QPalette pal = option3_[1]->palette();
    pal.setColor(QPalette::Window, option3_[1]->isChecked() ? QColor(255, 0, 0) : kFaceColour);
    pal.setColor(QPalette::Button, option3_[1]->isChecked() ? QColor(255, 0, 0) : kFaceColour);
    option3_[1]->setPalette(pal);
}

// Brings the widgets, the link and the model to one starting state. The order matters: the port
// and speed are chosen before the port is configured, and the pacing counts are read before the
// start buttons are decided.
void TransmissionWindow::load()
{
    cmdstopaut_->setEnabled(false);
    showChoice(option3_, 0);
    // showChoice held back the toggled signal, so the colour has to be set by hand.
    markPartial();

    const PortChoice pc = portFromSetting(settingText(m_, SettingElement::PortCode));
    m_.txbaud = pc.baud;
    m_.txport = pc.port;
    showChoice(option2_, m_.txport);
    // Showing the port sends no click, so the link is given the slot here.
    selectPort(m_.txport);
    selectSpeed(m_.txbaud);

    txsel_ = 0;
    const TargetChoice tc = chooseTarget(m_);
    // chooseTarget returns a target that is enabled, so the option checked below is never a greyed
    // one.
    for (int j = 0; j < kTargets; ++j)
        option1_[j]->setEnabled(tc.enabled[j]);
    showChoice(option1_, tc.selected);
    txsel_ = tc.selected;

    clearstatus(*this);
    const bool configOk = testglobal(m_, p_).empty();
    // selectPort configured the port before the speed was known; this repeats it with the speed
    // from the settings.
    link_->portctl(PortConfigure);

    link_->txdelays = pacingCounts(m_);
    if (!pacingCalibrated(link_->txdelays))
        p_.message(m_.text("TXAUTNOK") + "\n" + m_.text("TXAUTNOK1"), MsgButtons::Ok, MsgIcon::Information,
                   kProgramName);
    // The earlier selectSpeed ran before txdelays was filled, so txdelay did not yet hold the
    // count from the settings. Choosing the same speed again picks it up.
    chooseSpeed(*link_, link_->speed); // the count of the speed shown
    setStartStop(mayStart(m_, configOk, link_->txdelays));
    link_->txstopped = 0;
    calcselectors(m_);
    label2_->hide();
    progress1_->setRange(0, static_cast<int>(kProgressMax));
    progress1_->setValue(0);
}

void TransmissionWindow::setStatus(int line, const std::string &text)
{
    // The mask keeps the index within the two labels: 0 and 1 stay as they are, and 2 would land
    // on 0.
    QLabel *status = label1_[line & 1];
    status->setText(qs(text));
    // A label's new text alone is not announced; a changed description is,
    // so a screen reader follows the transmission as it goes.
    status->setAccessibleDescription(status->text());
}

void TransmissionWindow::setProgress(double value)
{
    // The exact value is kept beside the bar, which takes whole numbers: 10.7 is kept as 10.7 but
    // shown as 10.
    progress_ = value;
    progress1_->setValue(static_cast<int>(value));
}

void TransmissionWindow::setStartStop(bool on)
{
    cmdstart_->setEnabled(on);
    cmdstop_->setEnabled(on);
}

void TransmissionWindow::setChoicesEnabled(bool on)
{
    frame1_->setEnabled(on);
    frame3_->setEnabled(on);
    frame5_->setEnabled(on);
}

void TransmissionWindow::selectPort(int i)
{
    // The slot is set before the port is closed and configured, so the configuration uses the new
    // choice. Closing matters because a port that is already open keeps its settings until the
    // next open.
    link_->portSlot = i + 1;
    link_->portctl(PortClose);
    link_->portctl(PortConfigure);
}

void TransmissionWindow::selectSpeed(int i)
{
    // Only the link changes here; onStart configures the port again before opening it, which is
    // when the new speed reaches the line.
    chooseSpeed(*link_, i);
    showChoice(option4_, link_->speed);
}

// The argument is ignored in favour of the link's own speed, so the link must already hold the new
// speed when this is called.
void TransmissionWindow::speedSelected(int) { showChoice(option4_, link_->speed); }

void TransmissionWindow::calibrationRunning(bool on)
{
    // The end of a pass switches START TX and STOP TX on whatever they were before; onAutoset puts
    // back the state it noted.
    setStartStop(!on);
    cmdaut_->setEnabled(!on);
    cmdstopaut_->setEnabled(on);
    setChoicesEnabled(!on);
}

int TransmissionWindow::selectedTarget() const
{
    for (int i = 0; i < kTargets; ++i)
        if (option1_[i]->isChecked())
            return i;
    return 0;
}

void TransmissionWindow::onStart()
{
    // STOP TX is left enabled on purpose: it is the one command button that must still work while
    // runsequence holds this handler.
    cmdaut_->setEnabled(false);
    cmdesc_->setEnabled(false);
    cmdstart_->setEnabled(false);
    setChoicesEnabled(false);
    option3_[0]->setEnabled(false);
    option3_[1]->setEnabled(false);
    clearstatus(*this);
    setStatus(0, m_.text("TXATTEND"));
    // Lets the waiting text and the greyed buttons appear before the port is opened.
    pump_.yield();
    link_->txstopped = 0;
    // The port is opened only if configuring returned 0, and the sequence runs only if opening did
    // too. A failure of either goes straight to the clean-up below.
    if (link_->portctl(PortConfigure) == 0 && link_->portctl(PortOpen) == 0) {
        SequenceContext c{m_, p_, *link_, *this, builder, lists_, option3_[1]->isChecked(),
                          targetCaption(m_, txsel_)};
        runsequence(c, txsel_);
    }
    // runsequence leaves the port open, so it is closed here whether the run succeeded, failed or
    // was stopped.
    link_->portctl(PortClose);
    // Switching both on is right here because START TX had to be enabled to be clicked; it also
    // undoes what onStop switched off.
    setStartStop(true);
    cmdaut_->setEnabled(true);
    cmdesc_->setEnabled(true);
    option3_[0]->setEnabled(true);
    option3_[1]->setEnabled(true);
    setChoicesEnabled(true);
    keepFocus(cmdstart_);
}

void TransmissionWindow::keepFocus(QPushButton *preferred)
{
    // Disabling a focused button moves or drops the keyboard focus. A focus that still rests on a
    // usable widget is left alone; otherwise it goes to the preferred button, or to cmdesc_, which
    // both callers have enabled by then.
    const QWidget *f = focusWidget();
    if (f != nullptr && f->isEnabled() && f->isVisible())
        return;
    (preferred->isEnabled() ? preferred : cmdesc_)->setFocus(Qt::OtherFocusReason);
}

void TransmissionWindow::onStop()
{
    // If the link does not accept the request, the buttons stay as they are. If it does, they stay
    // off until onStart finishes, so a second stop cannot be clicked meanwhile.
    if (!link_->stopRequest())
        return;
    setStartStop(false);
    cmdaut_->setEnabled(false);
    cmdesc_->setEnabled(false);
}

void TransmissionWindow::onAutoset()
{
    // Noted before autoset because its passes switch both buttons. If START TX was off for want of
    // calibration, it stays off afterwards even when the counts are now good.
    const bool startOn = cmdstart_->isEnabled(), stopOn = cmdstop_->isEnabled();
    cmdesc_->setEnabled(false);
    cmdaut_->setEnabled(false);
    autoset(*link_, *this, m_, p_);
    cmdstart_->setEnabled(startOn);
    cmdstop_->setEnabled(stopOn);
    cmdaut_->setEnabled(true);
    cmdesc_->setEnabled(true);
    keepFocus(cmdaut_);
}

// Esc and the title bar's close button arrive here as well as cmdesc_, so the test on cmdesc_
// blocks all three while work is running.
void TransmissionWindow::reject()
{
    // A transmission or a calibration is running: it must end first.
    if (!cmdesc_->isEnabled())
        return;
    for (int i = 0; i < kPortSlots; ++i)
        if (option2_[i]->isChecked()) {
            m_.txport = i;
            break;
        }
    // The speed comes from the link, not from the options, so a speed last selected by the
    // calibration is the one stored.
    m_.txbaud = link_->speed;
    storePortSetting(m_, {m_.txport, m_.txbaud});
    // Kept in the model so that chooseTarget can offer it again when the window is next opened.
    m_.txtarget = selectedTarget();
    link_->portctl(PortClose);
    QDialog::reject();
}

void openTransmissionWindow(Model &m, Platform &p, QWidget *parent)
{
    // The window lives on the stack: exec returns once the dialog has ended, and the destructor
    // then closes the port.
    TransmissionWindow w(m, p, parent);
    w.exec();
}

} // namespace marlune

#pragma once
// The transmission window (window code 10 of the dispatcher): target, port
// and speed, START TX / STOP TX of a transmission to the control unit,
// AUTOSET of the byte pacing, two status lines and a progress bar. Shown
// modally. The dialogue itself runs in the core (transmission/core); the
// window holds the port, mirrors the state in its controls and refuses to
// close while a transmission or a calibration runs.

#include "model/model.h"
#include "platform/core/platform.h"
#include "transmission/core/link.h"
#include "transmission/core/sequence.h"
#include "transmission/qt/qtpump.h"
#include "transmission/qt/qtserialport.h"

#include <QDialog>

#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace marlune {

class TransmissionWindow : public QDialog, public TxSink {
    Q_OBJECT
public:
    // The window on the program's serial port and event loop.
    TransmissionWindow(Model &model, Platform &platform, QWidget *parent = nullptr);
    // The window on another port and pump (tests: a scripted unit on a fake
    // clock).
    TransmissionWindow(Model &model, Platform &platform, SerialPort &port, EventPump &pump,
                       QWidget *parent = nullptr);
    ~TransmissionWindow() override;

    // ---- TxSink ------------------------------------------------------
    void setStatus(int line, const std::string &text) override;
    void setProgress(double value) override;
    double progress() const override { return progress_; }
    void calibrationRunning(bool on) override;
    void speedSelected(int r) override;

    Link &link() { return *link_; }
    // The image builder; tests may put their own in its place.
    ImageBuilder builder = buildSendLists;

public slots:
    void reject() override;

private:
    void build();
    void setCaptions();
    void load();
    void onStart();
    void onStop();
    void onAutoset();
    void selectPort(int i);
    void selectSpeed(int i);
    void markPartial();
    void setStartStop(bool on);
    void setChoicesEnabled(bool on);
    int selectedTarget() const;
    void refreshPortTips();
    // After a command the focus stays in the window: on `preferred` when the
    // command left the focus nowhere, or on the exit button when that is off.
    void keepFocus(QPushButton *preferred);

    Model &m_;
    Platform &p_;
    QtSerialPort qtPort_;
    QtPump qtPump_;
    SerialPort &port_;
    EventPump &pump_;
    std::unique_ptr<Link> link_;
    SendLists lists_;
    int txsel_ = 0;
    double progress_ = 0;

    QFrame *framain_ = nullptr, *frame7_ = nullptr;
    QGroupBox *frame1_ = nullptr, *frame2_ = nullptr, *frame3_ = nullptr, *frame4_ = nullptr, *frame5_ = nullptr;
    std::array<QRadioButton *, 6> option1_{};
    std::array<QRadioButton *, 12> option2_{};
    std::array<QRadioButton *, 2> option3_{}, option4_{};
    std::array<QLabel *, 2> label1_{};
    QLabel *label2_ = nullptr;
    QProgressBar *progress1_ = nullptr;
    QPushButton *cmdstart_ = nullptr, *cmdstop_ = nullptr, *cmdaut_ = nullptr, *cmdstopaut_ = nullptr,
                *cmdesc_ = nullptr;
};

// Shows the window modally.
void openTransmissionWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune

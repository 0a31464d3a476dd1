#pragma once
// A control unit on the far end of a pseudo-terminal: the program opens the
// terminal's device like any serial port, the unit reads the other side
// through the event loop and answers there.

#include "support/controlunit.h"

#include <QSocketNotifier>
#include <QString>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace marlune::testing {

class PtyUnit {
public:
    ControlUnit unit;
    QString device;
    long reads = 0;

    PtyUnit()
    {
        termios raw{};
        ::cfmakeraw(&raw);
        char name[128] = {};
        int slave = -1;
        if (::openpty(&master_, &slave, name, &raw, nullptr) != 0)
            return;
        // The program opens the device by its name; this end need not stay.
        ::close(slave);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        device = QString::fromLocal8Bit(name);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { pump(); });
    }
    ~PtyUnit()
    {
        notifier_.reset();
        if (master_ >= 0)
            ::close(master_);
    }
    PtyUnit(const PtyUnit &) = delete;
    PtyUnit &operator=(const PtyUnit &) = delete;

    bool ok() const { return master_ >= 0 && !device.isEmpty(); }

    // The cable pulled: this end closes, and the program's side of the
    // terminal fails from then on.
    void hangUp()
    {
        notifier_.reset();
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

    // The far end stops reading but stays connected: the line fills up and
    // takes no more bytes.
    void deafen() { notifier_.reset(); }

    // Sends bytes to the program, as a unit answering on its own time.
    void answer(const std::string &bytes)
    {
        const ssize_t w = ::write(master_, bytes.data(), bytes.size());
        (void)w;
    }

    // Reads what the program sent and answers it.
    void pump()
    {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            ++reads;
            std::string answer;
            for (ssize_t i = 0; i < n; ++i)
                answer += unit.feed(static_cast<std::uint8_t>(buf[i]));
            if (!answer.empty()) {
                const ssize_t w = ::write(master_, answer.data(), answer.size());
                (void)w;
            }
        }
    }

private:
    int master_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace marlune::testing

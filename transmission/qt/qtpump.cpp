#include "transmission/qt/qtpump.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace marlune {

QtPump::QtPump(double speed) : speed_(speed > 0 ? speed : 1.0) { clock_.start(); }

void QtPump::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtPump::waitUntil(std::int64_t deadlineUs, const std::function<bool()> &ready)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (ready())
            return;
        const std::int64_t left = deadlineUs - nowUs();
        if (left <= 0)
            return;
        // The timer only wakes the loop; any event (input on the port, a
        // click) wakes it as well, and the condition is looked at again.
        const double realUs = static_cast<double>(left) / speed_;
        timer.start(static_cast<int>(std::ceil(realUs / 1000.0)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

std::int64_t QtPump::nowUs()
{
    return static_cast<std::int64_t>(static_cast<double>(clock_.nsecsElapsed()) / 1000.0 * speed_);
}

std::string QtPump::wallClockText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString();
}

} // namespace marlune

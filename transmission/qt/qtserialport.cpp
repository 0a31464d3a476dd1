#include "transmission/qt/qtserialport.h"

#include "transmission/core/portslots.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace marlune {

QtSerialPort::QtSerialPort() = default;

QtSerialPort::~QtSerialPort() { close(); }

int QtSerialPort::configure(int slot, int baud)
{
    if (slot < 1 || slot > 12)
        return PortErrInvalidPort;
    device_ = QString::fromStdString(portDevice(slot));
    baud_ = baud;
    if (!port_.isOpen())
        port_.setPortName(device_); // a full path is taken as it is
    return PortOk;
}

int QtSerialPort::open()
{
    if (port_.isOpen())
        return PortOk;
    if (device_.isEmpty())
        return PortErrInvalidPort;
    port_.setPortName(device_);
    port_.setBaudRate(baud_);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
        port_.clear();
        port_.clearError();
        return PortOk;
    }
    const QSerialPort::SerialPortError e = port_.error();
    port_.clearError();
    switch (e) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError: // held by another program, or not ours to use
    case QSerialPort::OpenError:
    case QSerialPort::NoError:         // the lock of another user of the device
        return PortErrUnavailable;
    default:
        return PortErrIo;
    }
}

void QtSerialPort::close()
{
    if (!port_.isOpen())
        return;
    clearBuffers();
    port_.close();
    port_.clearError();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::write(std::uint8_t byte)
{
    if (!port_.isOpen())
        return;
    const char c = static_cast<char>(byte);
    port_.write(&c, 1);
    // Hands the byte to the device now, without waiting, so that the pacing
    // after it spaces the bytes on the line.
    port_.flush();
}

int QtSerialPort::outBufferCount()
{
    if (!port_.isOpen())
        return 0;
    qint64 n = port_.bytesToWrite();
    if (n > 0)
        port_.flush();
    n = port_.bytesToWrite();
#ifdef Q_OS_UNIX
    int queued = 0;
    if (::ioctl(port_.handle(), TIOCOUTQ, &queued) == 0 && queued > 0)
        n += queued;
#endif
    return static_cast<int>(n);
}

int QtSerialPort::inBufferCount()
{
    if (!port_.isOpen())
        return 0;
#ifdef Q_OS_UNIX
    // Bytes the device holds and the port has not fetched yet: fetch them
    // now, without waiting, so a count never lags behind the line.
    int waiting = 0;
    if (::ioctl(port_.handle(), FIONREAD, &waiting) == 0 && waiting > 0)
        port_.waitForReadyRead(0);
#endif
    return static_cast<int>(port_.bytesAvailable());
}

std::string QtSerialPort::readAll()
{
    const QByteArray b = port_.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void QtSerialPort::clearBuffers()
{
    if (port_.isOpen()) {
        port_.clear(QSerialPort::AllDirections);
        port_.readAll();
    }
}

int QtSerialPort::failure()
{
    if (!port_.isOpen())
        return PortOk;
    switch (port_.error()) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError: // a look at the input that found nothing
        return PortOk;
    case QSerialPort::ResourceError:
        // Qt says the same when the system has lost the device and when the
        // line takes no more bytes for now (nothing reads at the far end):
        // only the device tells which.
        return deviceHungUp() ? PortErrUnavailable : PortErrLineStalled;
    default:
        return PortErrIo;
    }
}

bool QtSerialPort::deviceHungUp()
{
#ifdef Q_OS_UNIX
    pollfd p{};
    p.fd = static_cast<int>(port_.handle());
    p.events = POLLOUT;
    if (::poll(&p, 1, 0) < 0)
        return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    return true;
#endif
}

} // namespace marlune

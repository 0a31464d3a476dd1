#pragma once
// The serial port over QSerialPort: 8 data bits, no parity, one stop bit,
// no flow control, raw bytes. The port slot names a device through
// portDevice (transmission/core/portslots.h).

#include "transmission/core/serialport.h"

#include <QSerialPort>

namespace marlune {

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    int configure(int slot, int baud) override;
    int open() override;
    void close() override;
    bool isOpen() const override;
    void write(std::uint8_t byte) override;
    int outBufferCount() override;
    int inBufferCount() override;
    std::string readAll() override;
    void clearBuffers() override;
    int failure() override;

    // The device the last configure chose ("" for no slot).
    const QString &device() const { return device_; }

private:
    // The open device reports a hang-up or an error: it is gone.
    bool deviceHungUp();

    QSerialPort port_;
    QString device_;
    int baud_ = 9600;
};

} // namespace marlune

#pragma once
// The serial port as the link layer sees it: configure, open, close, one
// byte out at a time, the input buffer read whole, and the two buffer
// counts. The program drives a real port over Qt; the tests drive a
// scripted one, so the whole command sequence runs headless.

#include <cstdint>
#include <string>

namespace marlune {

// Error numbers of the port. "Unavailable" (the device does not exist,
// another program holds it, or it went away while open: an adapter pulled,
// a cable cut at the far end of a pseudo-terminal) has a message of its own,
// and so has a line that takes no more bytes although the device is there
// (nothing reads at the far end); every other failure is shown with its
// number.
enum PortError : int {
    PortOk = 0,
    PortErrIo = 57,
    PortErrUnavailable = 68,
    PortErrInvalidPort = 8002,
    // Not a system number: the builder sees its own message, never the number.
    PortErrLineStalled = 8090,
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Chooses port slot 1..12 (0 = none chosen) and 9600 or 19200 baud,
    // 8 data bits, no parity, one stop bit, no flow control. Takes effect at
    // the next open. Returns 0 or an error number.
    virtual int configure(int slot, int baud) = 0;
    // Opens the configured port (nothing when it is open). 0 or an error.
    virtual int open() = 0;
    // Discards both buffers and closes the port (nothing when it is closed).
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Puts one byte into the output; it leaves without waiting for the line.
    virtual void write(std::uint8_t byte) = 0;
    // Bytes waiting to go out on the line; 0 when the port is closed.
    virtual int outBufferCount() = 0;
    // Bytes received and not yet read; 0 when the port is closed.
    virtual int inBufferCount() = 0;
    // Takes the whole input buffer.
    virtual std::string readAll() = 0;
    // Empties the input and output buffers.
    virtual void clearBuffers() = 0;
    // 0 while the open port works; once writing to the line or reading from
    // it has failed, that failure's error number (PortErrUnavailable when the
    // device has gone, PortErrLineStalled when it is there but takes no more
    // bytes), until the port is closed. 0 when it is closed.
    virtual int failure() = 0;
};

} // namespace marlune

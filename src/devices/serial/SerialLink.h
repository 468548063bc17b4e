#pragma once
// The byte channel under a serial device. The device opens, closes and writes it on
// the user-interface thread; what arrives goes to a SerialLinkSink, on whatever thread
// the link reads on (the program's QtSerialLink reads on a thread of its own, so that
// nothing the user-interface thread does delays a byte). Tests may put a fake in its
// place.

#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace skerra {

struct SerialLinkSettings {
    int BaudRate = 9600;
    int DataBits = 8;             // 5..8
    enum class Stop { One, OneAndHalf, Two } StopBits = Stop::One;
    enum class Parity { Keep, None, Odd, Even, Mark, Space } ParityMode = Parity::None;
    bool EnableDTR = false;
    bool EnableRTS = false;
    // A reading thread that could not run for longer than this ends a gap (see
    // ReadGapWatch). A line read without one was stamped at most this long after it
    // arrived: a sounding sent longer than this before a position never takes it.
    int ReadGapMs = 50;
};

// Takes what a link receives, as it comes, on the link's reading thread.
class SerialLinkSink {
public:
    virtual ~SerialLinkSink() = default;
    virtual void Received(const char* data, std::size_t size) = 0;
    // The next `bytes` bytes received arrived while the port could not be read (see
    // ReadGapWatch): at some moment of that gap, not when they are received.
    virtual void Unseen(std::size_t bytes) { (void)bytes; }
    // The device is gone (unplugged, other end of a pseudo-terminal closed), after the
    // last bytes it sent were given to Received. Once per opening.
    virtual void Lost(const QString& reason) = 0;
};

class SerialLink {
public:
    virtual ~SerialLink() = default;

    // Opens `path` in raw mode with the settings and discards whatever the driver
    // had queued; from now until Close, what arrives goes to `sink`. False with a
    // reason when the port cannot be used. Lines a device does not have (DTR and RTS
    // on a pseudo-terminal) are not a failure.
    virtual bool Open(const QString& path, const SerialLinkSettings& settings, SerialLinkSink& sink,
                      QString& reason) = 0;
    // Nothing reaches the sink after Close returns.
    virtual void Close() = 0;

    // Queues bytes for writing, without waiting for the port; returns how many were
    // accepted.
    virtual qint64 Write(const char* data, qint64 size) = 0;

    // Bytes accepted but not yet handed to the driver.
    virtual qint64 PendingOutput() const = 0;

    // Bytes the driver holds and has not sent yet (its output queue); 0 when it
    // cannot tell.
    virtual qint64 DriverOutput() const { return 0; }

    // Discards what was accepted and not yet sent: the bytes not yet handed to the
    // driver and the driver's output queue.
    virtual void ClearOutput() = 0;

    // Waits at most `timeoutMs` for the accepted bytes to reach the driver; true
    // when none is left.
    virtual bool Flush(int timeoutMs) { (void)timeoutMs; return PendingOutput() == 0; }

    // True once the device is gone; `reason` says why.
    virtual bool Lost(QString& reason) const = 0;
};

}  // namespace skerra

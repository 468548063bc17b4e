#pragma once
// A SerialLink on QSerialPort, read on a thread of its own.
//
// The port lives in that thread, in an event loop: each read hands its bytes to the
// sink at once. The thread runs at a raised priority where the system allows it, so
// that a busy machine does not read one port's line after another port's later one,
// and beats while it waits: a read after a gap tells the sink which bytes arrived
// during it (see ReadGapWatch). Writes are queued here under a lock and the thread is
// woken to hand them to the port, so a writer never waits for the port; the bytes not
// yet handed over and those the port still holds count as pending output.

#include "devices/serial/SerialLink.h"

#include <QByteArray>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QSerialPort;

namespace skerra {

class WakeSignal;

class QtSerialLink final : public SerialLink {
public:
    QtSerialLink();
    ~QtSerialLink() override;

    bool Open(const QString& path, const SerialLinkSettings& settings, SerialLinkSink& sink,
              QString& reason) override;
    void Close() override;
    qint64 Write(const char* data, qint64 size) override;
    qint64 PendingOutput() const override;
    qint64 DriverOutput() const override;
    void ClearOutput() override;
    bool Flush(int timeoutMs) override;
    bool Lost(QString& reason) const override;

private:
    enum class State { Closed, Opening, Open, Failed };
    // The reading thread.
    void run(QString path, SerialLinkSettings settings, SerialLinkSink* sink);
    bool openPort(QSerialPort& port, const QString& path, const SerialLinkSettings& settings, QString& reason);
    void clearPortOutput(QSerialPort& port);
    void handOverOutput(QSerialPort& port);
    void noteError(QSerialPort& port, int error, SerialLinkSink& sink);
    void receive(QSerialPort& port, SerialLinkSink& sink, bool unseen = false);

    std::unique_ptr<WakeSignal> wake_;  // new output, or the end
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable stateChanged_;
    State state_ = State::Closed;
    QString openReason_;
    bool stop_ = false;
    QByteArray output_;       // accepted, not yet handed to the port
    qint64 portPending_ = 0;  // handed to the port, not yet to the driver
    bool clearOutput_ = false;  // the port's write buffer is to be emptied
    bool lost_ = false;
    QString lostReason_;
    int handle_ = -1;  // the port's file descriptor while open
};

}  // namespace skerra

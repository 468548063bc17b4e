#include "devices/serial/QtSerialLink.h"

#include "devices/serial/ReadGapWatch.h"
#include "devices/serial/WakeSignal.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <exception>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace skerra {
namespace {

constexpr int kFlushPollMs = 2;

QSerialPort::StopBits toQt(SerialLinkSettings::Stop stop)
{
    switch (stop) {
    case SerialLinkSettings::Stop::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case SerialLinkSettings::Stop::Two: return QSerialPort::TwoStop;
    case SerialLinkSettings::Stop::One: break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::Parity toQt(SerialLinkSettings::Parity parity)
{
    switch (parity) {
    case SerialLinkSettings::Parity::Odd: return QSerialPort::OddParity;
    case SerialLinkSettings::Parity::Even: return QSerialPort::EvenParity;
    case SerialLinkSettings::Parity::Mark: return QSerialPort::MarkParity;
    case SerialLinkSettings::Parity::Space: return QSerialPort::SpaceParity;
    case SerialLinkSettings::Parity::None:
    case SerialLinkSettings::Parity::Keep: break;
    }
    return QSerialPort::NoParity;
}

bool configure(QSerialPort& port, const SerialLinkSettings& settings, QString& reason)
{
    bool ok = port.setBaudRate(settings.BaudRate)
              && port.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits))
              && port.setStopBits(toQt(settings.StopBits))
              && port.setFlowControl(QSerialPort::NoFlowControl);
    if (ok && settings.ParityMode != SerialLinkSettings::Parity::Keep)
        ok = port.setParity(toQt(settings.ParityMode));
    if (!ok) reason = port.errorString();
    return ok;
}

bool hungUp(const QSerialPort& port)
{
    pollfd p{static_cast<int>(port.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Ahead of the program's other threads, and of other programs' work at the usual
// priority. Refused without the right to raise a priority: the thread runs as it is.
void raisePriority()
{
    constexpr int kRaisedNice = -10;
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kRaisedNice);
}

// The real steady clock: a gap is time in which this thread did not run.
std::int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Bytes that wait for the port: in its own buffer and in the driver's.
std::size_t bytesWaiting(QSerialPort& port)
{
    int inDriver = 0;
    if (::ioctl(static_cast<int>(port.handle()), FIONREAD, &inDriver) != 0) inDriver = 0;
    return static_cast<std::size_t>(std::max<qint64>(port.bytesAvailable(), 0) + std::max(inDriver, 0));
}

QString exceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

}  // namespace

QtSerialLink::QtSerialLink() : wake_(std::make_unique<WakeSignal>()) {}

QtSerialLink::~QtSerialLink() { Close(); }

bool QtSerialLink::Open(const QString& path, const SerialLinkSettings& settings, SerialLinkSink& sink,
                        QString& reason)
{
    Close();
    {
        const std::lock_guard lock(mutex_);
        state_ = State::Opening;
        stop_ = false;
    }
    thread_ = std::thread([this, path, settings, &sink] { run(path, settings, &sink); });
    std::unique_lock lock(mutex_);
    stateChanged_.wait(lock, [this] { return state_ != State::Opening; });
    if (state_ == State::Open) return true;
    reason = openReason_;
    lock.unlock();
    thread_.join();
    const std::lock_guard closed(mutex_);
    state_ = State::Closed;
    return false;
}

void QtSerialLink::Close()
{
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_->Raise();
        thread_.join();
        wake_->Take();
    }
    const std::lock_guard lock(mutex_);
    state_ = State::Closed;
    output_.clear();
    portPending_ = 0;
    clearOutput_ = false;
    lost_ = false;
    lostReason_.clear();
}

// ---- the reading thread ----------------------------------------------------------

void QtSerialLink::run(QString path, SerialLinkSettings settings, SerialLinkSink* sink)
{
    // No exception leaves this thread: one before the port opened is an open failure,
    // one after it the end of the device.
    const auto fail = [&] {
        const QString why = exceptionText();
        {
            const std::lock_guard lock(mutex_);
            if (state_ == State::Opening) {
                state_ = State::Failed;
                openReason_ = why;
            } else if (!lost_) {
                lost_ = true;
                lostReason_ = why;
                output_.clear();
                portPending_ = 0;
                handle_ = -1;
            } else {
                return;
            }
        }
        stateChanged_.notify_all();
        try {
            sink->Lost(why);
        } catch (...) {
        }
    };
    raisePriority();
    try {
        QEventLoop loop;  // gives this thread its event dispatcher
        QSerialPort port;
        QString reason;
        const bool opened = openPort(port, path, settings, reason);
        {
            const std::lock_guard lock(mutex_);
            state_ = opened ? State::Open : State::Failed;
            openReason_ = reason;
            handle_ = opened ? static_cast<int>(port.handle()) : -1;
        }
        stateChanged_.notify_all();
        if (!opened) return;

        const auto safely = [&](auto&& step) {
            try {
                step();
            } catch (...) {
                fail();
            }
        };
        QSocketNotifier woken(wake_->Fd(), QSocketNotifier::Read);
        QObject::connect(&woken, &QSocketNotifier::activated, &loop, [&] {
            wake_->Take();
            bool stop = false;
            {
                const std::lock_guard lock(mutex_);
                stop = stop_;
            }
            if (stop)
                loop.quit();
            else
                safely([&] {
                    clearPortOutput(port);
                    handOverOutput(port);
                });
        });
        ReadGapWatch gaps(settings.ReadGapMs);
        gaps.Read(steadyMs());
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, &loop,
                         [&] { safely([&] { gaps.Beat(steadyMs(), bytesWaiting(port)); }); });
        beat.start(ReadGapWatch::kBeatMs);
        QObject::connect(&port, &QSerialPort::readyRead, &loop, [&] {
            safely([&] {
                gaps.Read(steadyMs());
                receive(port, *sink, gaps.CatchingUp());
            });
        });
        QObject::connect(&port, &QSerialPort::errorOccurred, &loop, [&](QSerialPort::SerialPortError error) {
            safely([&] { noteError(port, error, *sink); });
        });
        QObject::connect(&port, &QSerialPort::bytesWritten, &loop, [&] {
            const std::lock_guard lock(mutex_);
            portPending_ = port.bytesToWrite();
        });
        loop.exec();
        {
            const std::lock_guard lock(mutex_);
            handle_ = -1;
        }
        port.close();
    } catch (...) {
        fail();
    }
}

bool QtSerialLink::openPort(QSerialPort& port, const QString& path, const SerialLinkSettings& settings,
                            QString& reason)
{
    port.setPortName(path);
    if (!port.open(QIODevice::ReadWrite)) {
        reason = port.errorString();
        return false;
    }
    if (!configure(port, settings, reason)) {
        port.close();
        return false;
    }
    // A pseudo-terminal or an adapter without modem lines refuses these; the data
    // path works all the same.
    port.setDataTerminalReady(settings.EnableDTR);
    port.setRequestToSend(settings.EnableRTS);
    port.clear(QSerialPort::AllDirections);
    port.clearError();
    return true;
}

// unseen: the bytes waited for the port during a gap in the reading.
void QtSerialLink::receive(QSerialPort& port, SerialLinkSink& sink, bool unseen)
{
    const QByteArray data = port.readAll();
    if (data.isEmpty()) return;
    if (unseen) sink.Unseen(static_cast<std::size_t>(data.size()));
    sink.Received(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtSerialLink::clearPortOutput(QSerialPort& port)
{
    {
        const std::lock_guard lock(mutex_);
        if (!clearOutput_) return;
        clearOutput_ = false;
    }
    port.clear(QSerialPort::Output);
    const std::lock_guard lock(mutex_);
    portPending_ = port.bytesToWrite();
}

void QtSerialLink::handOverOutput(QSerialPort& port)
{
    QByteArray bytes;
    {
        const std::lock_guard lock(mutex_);
        if (lost_ || output_.isEmpty()) return;
        bytes.swap(output_);
        portPending_ += bytes.size();  // counted as pending while the port takes them
    }
    port.write(bytes);
    const std::lock_guard lock(mutex_);
    portPending_ = port.bytesToWrite();
}

void QtSerialLink::noteError(QSerialPort& port, int error, SerialLinkSink& sink)
{
    QString reason;
    if (error == QSerialPort::ResourceError)
        reason = port.errorString();
    else if (error == QSerialPort::ReadError && hungUp(port))
        reason = QStringLiteral("Device disconnected");  // a read that found the end of the stream
    else
        return;
    {
        const std::lock_guard lock(mutex_);
        if (lost_) return;
        lost_ = true;
        lostReason_ = reason;
        output_.clear();
        portPending_ = 0;
        handle_ = -1;
    }
    // What the device sent before it went goes first; then the port is closed, so that
    // a line that hung up does not wake this thread again and again.
    receive(port, sink);
    port.close();
    sink.Lost(reason);
}

// ---- the device's thread ---------------------------------------------------------

qint64 QtSerialLink::Write(const char* data, qint64 size)
{
    if (size <= 0) return 0;
    {
        const std::lock_guard lock(mutex_);
        if (state_ != State::Open || lost_) return 0;
        output_.append(data, size);
    }
    wake_->Raise();
    return size;
}

qint64 QtSerialLink::PendingOutput() const
{
    const std::lock_guard lock(mutex_);
    return output_.size() + portPending_;
}

qint64 QtSerialLink::DriverOutput() const
{
    const std::lock_guard lock(mutex_);  // the port is not closed meanwhile
    if (handle_ < 0) return 0;
    int queued = 0;
    if (::ioctl(handle_, TIOCOUTQ, &queued) != 0) return 0;
    return std::max(queued, 0);
}

// What waits here goes at once, and so does the driver's output queue (tcflush with
// TCOFLUSH); the port's own write buffer is emptied on its thread before any later
// output is handed to it.
void QtSerialLink::ClearOutput()
{
    {
        const std::lock_guard lock(mutex_);
        if (state_ != State::Open || lost_) return;
        output_.clear();
        portPending_ = 0;
        clearOutput_ = true;
        if (handle_ >= 0) ::tcflush(handle_, TCOFLUSH);
    }
    wake_->Raise();
}

bool QtSerialLink::Flush(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QString reason;
    while (PendingOutput() > 0 && !Lost(reason) && clock.elapsed() < timeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kFlushPollMs));
    return PendingOutput() == 0;
}

bool QtSerialLink::Lost(QString& reason) const
{
    const std::lock_guard lock(mutex_);
    if (lost_) reason = lostReason_;
    return lost_;
}

}  // namespace skerra

#pragma once
// One serial device: the GNSS receiver or the echo sounder.
//
// The component opens a port with the settings in its public members. The port is
// read continuously on a thread of its own, which cuts the bytes into text lines and
// stamps each with the time it arrived (see SerialArrivalQueue; all devices share one
// queue, so their lines come in the order they arrived). On the user-interface thread
// the component writes every line to an optional raw log and raises OnNewCommand for
// each, as it came. NMEA sentences among the lines - also where binary frames share the
// line with them (see FindNmeaSentence) - are read as well (GGA, RMC, VTG), keeping the
// latest position, fix quality, satellites, speed and course, and raising
// OnPosition3DChange and OnSpeedChange when they change (the first speed after an open
// whatever its value) - always after the line's OnNewCommand. While these events run,
// LineArrival() says when their line arrived.
//
// Ports are named: an absolute path is used as it is, "COMn" (older settings) is
// /dev/ttyS(n-1), any other name is looked up under /dev/. A component whose port is
// not named opens nothing.
//
// Events, and every call of the component, are on the user-interface thread. The
// component is the only writer to its port: other users (the NTRIP relay) hand it
// their bytes through WriteRaw on that thread; writing never waits for the port.

#include "devices/serial/ArrivalStamp.h"
#include "devices/serial/CorrectionRelay.h"
#include "devices/serial/NmeaFix.h"
#include "devices/serial/SerialLink.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace skerra {
class LogWriter;
class SerialArrivalQueue;
class SerialLineReceiver;
struct SerialArrival;
}

class THalvekSerialGPS : public QObject {
    Q_OBJECT
public:
    using ConnectEvent = std::function<void(QObject* sender, const QString& port)>;
    using NotifyEvent = std::function<void(QObject* sender)>;
    using LineEvent = std::function<void(QObject* sender, const std::string& line)>;
    using PositionEvent =
        std::function<void(QObject* sender, double latitude, double longitude, double altitude)>;
    using SpeedEvent = std::function<void(QObject* sender, double speedKmh)>;
    using LinkFactory = std::function<std::unique_ptr<skerra::SerialLink>()>;
    using MsClock = std::function<qint64()>;

    static constexpr qint64 MaxPendingOutput = 64 * 1024;
    // Close waits at most this long for what was written to leave the line.
    static constexpr int MaxCloseDrainMs = 400;

    explicit THalvekSerialGPS(QObject* owner = nullptr);
    ~THalvekSerialGPS() override;

    // Port settings, read by Open only. An empty Port: no port chosen.
    QString Port;
    int BaudRate = 9600;
    int DataBits = 4;        // code: data bits = code + 4 (4 = 8 bits)
    int StopBits = 1;        // 1 one, 2 one and a half, 3 two; any other value one
    int Parity = 0;          // 0 none, 1 odd, 2 even, 3 mark, 4 space; other: unchanged
    std::uint8_t Priority = 3;  // kept for the settings window; not used here
    int PollInterval = 50;   // kept for the settings window; the port is read as data comes
    bool LogNMEA = false;
    bool LogTimeStamp = false;
    bool EnableDTR = false;
    bool EnableRTS = false;
    std::string LogFileName;
    int IdleInterval = 10000;  // ms; below 1 means 10000
    // A port thread that could not run for longer than this reads the lines waiting
    // then as unseen (see ReadGapWatch); tests that load the machine widen it.
    int ReadGapMs = skerra::SerialLinkSettings{}.ReadGapMs;
    std::string TimeFormat = "hhnnsszzz";   // kept for the main window; not used here
    std::string DateFormat = "YYYY-MM-DD";  // as TimeFormat

    // Events; each may stay unassigned. OnTimeout is never raised.
    ConnectEvent OnConnect;
    ConnectEvent OnDisconnect;
    NotifyEvent OnIdle;
    NotifyEvent OnTimeout;
    LineEvent OnNewCommand;
    LineEvent OnSend;
    PositionEvent OnPosition3DChange;
    SpeedEvent OnSpeedChange;

    // Opens and configures the port; OnConnect on success. A port that cannot be
    // opened (or none chosen) leaves the component closed and silent; LastError()
    // says why.
    void Open();
    // Stops the idle watch; when open, hands the corrections that can still go out in
    // time to the port and waits, at most MaxCloseDrainMs, until what was written has
    // left the line; then closes the port and the raw log (once its queued lines are
    // written), zeroes the parsed values and raises OnDisconnect.
    void Close();
    // Writes the text's bytes as they are (no line ending added), ahead of queued
    // corrections; OnSend when they were accepted.
    void Send(const std::string& text);
    // Queues raw bytes (corrections relayed to the receiver) and returns their count;
    // 0 while closed. No correction leaves the line more than a second after it came
    // here: when the stream outruns the port, whole frames are dropped (and counted)
    // instead, the loss spread over the message types (see CorrectionRelay). A port
    // that takes nothing for longer than that second has what it holds discarded. After
    // an open, nothing before the stream's first whole frame goes out.
    qint64 WriteRaw(const QByteArray& data);
    // The stream the corrections came from ended (the caster connection closed): a
    // frame it cut short never goes out, and the next stream's first frame is whole.
    void EndCorrectionStream();
    // Correction units (frames, or bytes between frames) dropped since the component
    // was made.
    quint64 DroppedBlocks() const { return Relay_.DroppedUnits(); }
    // Correction units and bytes queued and dropped since the component was made.
    const skerra::CorrectionRelayCounts& CorrectionCounts() const { return Relay_.Counts(); }
    // Bytes of corrections queued and not yet handed to the port.
    qint64 QueuedCorrectionBytes() const { return Relay_.QueuedBytes(); }

    bool Connected() const { return Connected_; }
    QString PortName() const { return Port; }
    QString LastError() const { return LastError_; }

    static QString PortName(int port);                 // "COM" + number
    static int PortNumberFromName(const QString& name);  // "COM7" -> 7; no number -> 1
    static int ValidBaudRate(int baud);                  // a standard rate, else 9600
    static QString DevicePath(const QString& port);      // name -> device file

    int GetFixQuality() const { return Fix_.FixQuality; }
    int GetSatellites() const { return Fix_.Satellites; }
    double GetCourse() const { return Fix_.Course; }
    double GetLatitude() const { return Fix_.Latitude; }
    double GetLongitude() const { return Fix_.Longitude; }
    double GetAltitude() const { return Fix_.Altitude; }

    // Received text not yet ended by a line feed.
    std::string LineBuffer() const;

    // When the line whose events run now arrived (the last line delivered).
    const skerra::ArrivalStamp& LineArrival() const { return LineArrival_; }
    // The arrival tick of the last line the port read since it opened, delivered or
    // not yet; 0: none.
    std::int64_t LastLineTick() const;
    // The queue this component's lines go through (the one all devices share).
    skerra::SerialArrivalQueue& ArrivalQueue() const { return *Arrivals_; }
    // Delivers the lines that arrived, of every device, now and in order (the queue
    // does this on its own as they come; tests wait no event loop this way).
    void DeliverArrivals();

    QTimer* IdleTimer = nullptr;

    // The raw log lines go to while the port is open: LogFileName when LogNMEA was set
    // at the open, else empty. Each line is written whole, with the time it arrived when
    // LogTimeStamp is set; the log is opened again by its name after storage that went
    // away, and what it could not take is counted by the writer (its news and status
    // under this path).
    const std::string& RawLogPath() const { return RawLogPath_; }
    // The writer of the raw log; the program's when none is set.
    skerra::LogWriter* Logs = nullptr;

    // Tests put a fake link here; the default is QSerialPort on a thread of its own.
    LinkFactory MakeLink;
    // Tests put a clock here (monotonic milliseconds) for the relay's timing; the
    // default is the tick count.
    MsClock Clock;

    // The idle watch: a period without data raises OnIdle once, after the lines that
    // came before it.
    void IdleTimerTick();
    // Hands the queued corrections over as the line has room (the feed timer's step).
    void FeedTimerTick();

private:
    skerra::SerialLinkSettings LinkSettings(QString& reason) const;
    void OpenRawLog();
    void Deliver(const skerra::SerialArrival& arrival);
    void ProcessLine(const std::string& line);
    void WriteLogLine(const std::string& line);
    skerra::LogWriter& Writer() const;
    qint64 WriteBytes(const char* data, qint64 size);
    void DeviceLost(const QString& reason);
    void FeedCorrections(bool all);
    void DiscardStalledOutput();
    void DrainLink();
    void CloseLink(bool drain);
    qint64 NowMs() const;
    qint64 UnsentBytes() const;
    double BitsPerByte() const;
    template <class Event, class... Args>
    void Raise(const Event& event, Args&&... args);

    std::shared_ptr<skerra::SerialArrivalQueue> Arrivals_;
    int ArrivalId_ = 0;  // this component in the queue
    std::unique_ptr<skerra::SerialLineReceiver> Receiver_;
    skerra::ArrivalStamp LineArrival_;
    std::unique_ptr<skerra::SerialLink> Link_;
    bool Connected_ = false;
    skerra::NmeaFix Fix_;
    std::string RawLogPath_;  // the raw log taken at the open; empty: none
    QString LastError_;
    bool IdleReported_ = false;
    skerra::CorrectionRelay Relay_;
    QTimer* FeedTimer_ = nullptr;  // hands queued corrections over once the line has room
};

// The component's behaviour over a fake link: opening, events, writing, watchdog.

#include "RTCMFrameBuilder.h"
#include "SerialTestSupport.h"

#include "devices/serial/THalvekSerialGPS.h"
#include "platform/Clock.h"
#include "platform/LogWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "devices/serial/SerialArrivalQueue.h"

#include <atomic>
#include <chrono>

#include <stdexcept>
#include <tuple>

using namespace serialtest;
using skerra::SerialLinkSettings;
using Events = std::vector<std::string>;

namespace {

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,10.0,084.4,230394,003.1,W";

class SerialDevice : public testing::Test {
protected:
    void SetUp() override
    {
        gps.MakeLink = [this] { return std::make_unique<FakeLink>(link); };
        gps.Port = QStringLiteral("ttyUSB0");
        log.Attach(gps);
    }
    void receive(const std::string& bytes)
    {
        link->Receive(bytes);
        gps.DeliverArrivals();
    }

    std::shared_ptr<FakeLinkState> link = std::make_shared<FakeLinkState>();
    qint64 clockMs = 0;  // the component's clock in the tests that set it; outlives it
    THalvekSerialGPS gps;
    EventLog log;
};

TEST_F(SerialDevice, OpenConnectsOnceAndCloseDisconnectsOnce)
{
    gps.Open();
    gps.Open();
    EXPECT_TRUE(gps.Connected());
    EXPECT_EQ(link->path, "/dev/ttyUSB0");
    EXPECT_TRUE(gps.IdleTimer->isActive());
    gps.Close();
    gps.Close();
    EXPECT_FALSE(gps.Connected());
    EXPECT_FALSE(gps.IdleTimer->isActive());
    EXPECT_EQ(link->closes, 1);
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "disconnect ttyUSB0"}));
}

TEST_F(SerialDevice, FailedOpenStaysClosedAndSilentButKeepsTheReason)
{
    link->openResult = false;
    link->openReason = QStringLiteral("Permission denied");
    gps.Open();
    EXPECT_FALSE(gps.Connected());
    EXPECT_FALSE(gps.IdleTimer->isActive());
    EXPECT_EQ(gps.LastError(), "Permission denied");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(SerialDevice, WithoutAChosenPortNothingIsOpened)
{
    for (const QString& port : {QString(), QStringLiteral("  ")}) {
        THalvekSerialGPS fresh;  // a new component has no port
        bool made = false;
        fresh.MakeLink = [&] {
            made = true;
            return std::make_unique<FakeLink>(link);
        };
        EXPECT_TRUE(fresh.Port.isEmpty());
        fresh.Port = port;
        fresh.Open();
        EXPECT_FALSE(fresh.Connected());
        EXPECT_FALSE(made);
        EXPECT_EQ(fresh.LastError(), "no port chosen");
    }
}

TEST_F(SerialDevice, InvalidDataBitsCodeIsAnOpenFailure)
{
    gps.DataBits = 5;  // 9 data bits
    gps.Open();
    EXPECT_FALSE(gps.Connected());
    EXPECT_FALSE(gps.LastError().isEmpty());
    EXPECT_TRUE(link->path.isEmpty());
}

struct SettingsCase {
    const char* port;
    int dataBits, stopBits, parity;
    bool dtr, rts;
    const char* path;
    int linkDataBits;
    SerialLinkSettings::Stop linkStop;
    SerialLinkSettings::Parity linkParity;
};

TEST_F(SerialDevice, SettingsReachTheLinkMapped)
{
    using Stop = SerialLinkSettings::Stop;
    using Par = SerialLinkSettings::Parity;
    const SettingsCase cases[] = {
        {"COM3", 4, 1, 0, false, false, "/dev/ttyS2", 8, Stop::One, Par::None},
        {"/dev/serial/by-id/usb-u-blox", 3, 2, 1, true, false, "/dev/serial/by-id/usb-u-blox", 7,
         Stop::OneAndHalf, Par::Odd},
        {"ttyACM0", 1, 3, 2, false, true, "/dev/ttyACM0", 5, Stop::Two, Par::Even},
        {"com12", 2, 9, 3, true, true, "/dev/ttyS11", 6, Stop::One, Par::Mark},
        {"ttyS1", 4, 0, 4, false, false, "/dev/ttyS1", 8, Stop::One, Par::Space},
        {"ttyS1", 4, 1, 7, false, false, "/dev/ttyS1", 8, Stop::One, Par::Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        gps.Port = QString::fromLatin1(c.port);
        gps.BaudRate = 115200;
        gps.DataBits = c.dataBits;
        gps.StopBits = c.stopBits;
        gps.Parity = c.parity;
        gps.EnableDTR = c.dtr;
        gps.EnableRTS = c.rts;
        gps.Open();
        ASSERT_TRUE(gps.Connected());
        EXPECT_EQ(link->path, c.path);
        EXPECT_EQ(link->settings.BaudRate, 115200);
        EXPECT_EQ(link->settings.DataBits, c.linkDataBits);
        EXPECT_EQ(link->settings.StopBits, c.linkStop);
        EXPECT_EQ(link->settings.ParityMode, c.linkParity);
        EXPECT_EQ(link->settings.EnableDTR, c.dtr);
        EXPECT_EQ(link->settings.EnableRTS, c.rts);
        gps.Close();
    }
}

TEST_F(SerialDevice, EachLineComesBeforeTheEventsItCauses)
{
    gps.Open();
    receive("DBT 3.2 m\r\n" + kGga + "\r\n" + kRmc + "\r\n$GPZDA,1*00\r\n\r\n");
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "line DBT 3.2 m", "line " + kGga,
                                  "position 48.117300 11.516667 545.40", "line " + kRmc,
                                  "speed 18.520", "line $GPZDA,1*00"}));
    EXPECT_EQ(gps.GetFixQuality(), 1);
    EXPECT_EQ(gps.GetSatellites(), 8);
    EXPECT_DOUBLE_EQ(gps.GetCourse(), 84.4);
    EXPECT_DOUBLE_EQ(gps.GetAltitude(), 545.4);
}

TEST_F(SerialDevice, CloseZeroesTheParsedValuesAndOpenStartsAFreshLine)
{
    gps.Open();
    receive(kGga + "\r\n" + kRmc + "\r\n$GPGGA,half");
    gps.Close();
    EXPECT_EQ(gps.GetLatitude(), 0);
    EXPECT_EQ(gps.GetLongitude(), 0);
    EXPECT_EQ(gps.GetAltitude(), 0);
    EXPECT_EQ(gps.GetCourse(), 0);
    EXPECT_EQ(gps.GetFixQuality(), 0);
    EXPECT_EQ(gps.GetSatellites(), 0);
    EXPECT_EQ(gps.LineBuffer(), "$GPGGA,half");

    gps.Open();
    EXPECT_EQ(gps.LineBuffer(), "");
    log.events.clear();
    receive(kRmc + "\n");  // the same speed again is a change after Close
    EXPECT_EQ(log.events, Events({"line " + kRmc, "speed 18.520"}));
}

// A receiver at rest: its first speed, 0, is reported; so it is again after an open.
TEST_F(SerialDevice, TheFirstSpeedAfterAnOpenIsReportedEvenWhenZero)
{
    const std::string still = "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,,230394,003.1,W";
    gps.Open();
    receive(still + "\r\n" + still + "\r\n");
    EXPECT_EQ(log.count("speed"), 1);
    EXPECT_EQ(log.events.back(), "line " + still);
    EXPECT_EQ(log.events[log.events.size() - 2], "speed 0.000");
    gps.Close();
    gps.Open();
    receive(still + "\r\n");
    EXPECT_EQ(log.count("speed"), 2);
}

// A receiver that sends UBX frames on the port of its NMEA: the line keeps what came,
// the sentence behind the binary bytes is read.
TEST_F(SerialDevice, ASentenceBehindBinaryBytesIsReadAndTheLineRaisedAsItCame)
{
    const std::string frame("\xB5\x62\x01\x07\x04\x01$\x01\xFF\x02\x1A\x2B", 12);
    gps.Open();
    receive(frame + kGga + "\r\n");
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "line " + frame + kGga, "position 48.117300 11.516667 545.40"}));
}

TEST_F(SerialDevice, ABurstIsDeliveredWithinOneTick)
{
    gps.Open();
    std::string burst;
    for (int i = 0; i < 2000; ++i) burst += "$SDDPT," + std::to_string(i) + ",0.0\r\n";
    ASSERT_GT(burst.size(), 20000u);
    receive(burst);
    ASSERT_EQ(log.lines().size(), 2000u);
    EXPECT_EQ(log.lines().back(), "$SDDPT,1999,0.0");
}

TEST_F(SerialDevice, AHandlerThatThrowsLosesNoFollowingLine)
{
    gps.Open();
    gps.OnNewCommand = [this](QObject*, const std::string& line) {
        log.add("line " + line);
        if (line == "first") throw std::runtime_error("handler failed");
    };
    receive("first\nsecond\n");
    EXPECT_EQ(log.lines(), Events({"first", "second"}));
    EXPECT_TRUE(gps.Connected());
}

TEST_F(SerialDevice, CloseFromALineHandlerStopsDelivery)
{
    gps.Open();
    gps.OnNewCommand = [this](QObject*, const std::string& line) {
        log.add("line " + line);
        gps.Close();
    };
    receive(kGga + "\n" + kRmc + "\n");
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "line " + kGga, "disconnect ttyUSB0"}));
    EXPECT_EQ(gps.GetLatitude(), 0);
}

TEST_F(SerialDevice, ALostDeviceDeliversItsLastLinesThenDisconnects)
{
    gps.Open();
    link->lost = true;
    receive("last\n");
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "line last", "disconnect ttyUSB0"}));
    EXPECT_FALSE(gps.Connected());
    EXPECT_EQ(gps.LastError(), "device gone");
}

TEST_F(SerialDevice, ADeviceLostDuringANestedTickStillDeliversWhatItSent)
{
    // A line handler that runs an event loop (a message box) lets a delivery run
    // inside it; the device sends more and goes away meanwhile. Those lines still come,
    // in order, before the disconnect.
    gps.Open();
    gps.OnNewCommand = [this](QObject*, const std::string& line) {
        log.add("line " + line);
        if (line != "first") return;
        link->lost = true;
        link->Receive("second\nthird\n");
        gps.DeliverArrivals();
    };
    receive("first\n");
    EXPECT_EQ(log.events,
              Events({"connect ttyUSB0", "line first", "line second", "line third", "disconnect ttyUSB0"}));
}

TEST_F(SerialDevice, SendWritesTheTextAsItIsAndReportsIt)
{
    gps.Send("ignored while closed");
    gps.Open();
    gps.Send("$PMTK220,100*2F\r\n");
    EXPECT_EQ(link->written, "$PMTK220,100*2F\r\n");
    EXPECT_EQ(log.events, Events({"connect ttyUSB0", "send $PMTK220,100*2F\r\n"}));
}

// An RTCM 3 frame of `size` bytes (header, filler payload, CRC).
std::string rtcmFrame(std::size_t size, char fill)
{
    std::string payload(size - 6, fill);
    return skerra::rtcm::test::frameOf(payload);
}

TEST_F(SerialDevice, CorrectionsWaitForTheLineAndCommandsGoFirst)
{
    qint64& now = clockMs;
    gps.Clock = [this] { return clockMs; };
    EXPECT_EQ(gps.WriteRaw("closed"), 0);
    gps.BaudRate = 9600;  // 960 bytes a second
    gps.Open();

    const std::string a = rtcmFrame(300, 'a'), b = rtcmFrame(200, 'b'), c = rtcmFrame(100, 'c');
    EXPECT_EQ(gps.WriteRaw(QByteArray::fromStdString(a)), 300);  // an idle line takes it at once
    EXPECT_EQ(link->written, a);
    gps.WriteRaw(QByteArray::fromStdString(b));  // 312 ms of line ahead: b waits
    EXPECT_EQ(gps.QueuedCorrectionBytes(), 200);
    gps.Send("$CMD\r\n");  // ahead of the waiting corrections
    EXPECT_EQ(link->written, a + "$CMD\r\n");

    now = 100;  // the line has room again: b still leaves within its second
    gps.FeedTimerTick();
    EXPECT_EQ(link->written, a + "$CMD\r\n" + b);
    EXPECT_EQ(gps.DroppedBlocks(), 0u);

    // The driver still holds two seconds of the line (bytes written past this
    // component): a new frame could never leave in time and is dropped whole.
    now = 1000;
    link->driverOutput = 1920;
    gps.WriteRaw(QByteArray::fromStdString(c));
    EXPECT_EQ(gps.DroppedBlocks(), 1u);
    EXPECT_EQ(gps.QueuedCorrectionBytes(), 0);
    EXPECT_EQ(link->written, a + "$CMD\r\n" + b);
}

// A receiver that stops reading its port: once the port has taken nothing for longer
// than a correction may wait, what it holds and what waits here are discarded, and the
// first frame it takes again is a current one. A port that takes bytes, however
// slowly, keeps them.
TEST_F(SerialDevice, APortThatTakesNothingForLongerThanASecondHasWhatItHoldsDiscarded)
{
    qint64& now = clockMs;
    gps.Clock = [this] { return clockMs; };
    gps.BaudRate = 9600;  // 960 bytes a second
    gps.Open();
    const std::string a = rtcmFrame(300, 'a'), b = rtcmFrame(100, 'b'), c = rtcmFrame(100, 'c');
    gps.WriteRaw(QByteArray::fromStdString(a));
    link->pendingOutput = 300;  // the port took it and sends none of it
    now = 500;
    gps.WriteRaw(QByteArray::fromStdString(b));  // waits behind a
    for (now = 550; now <= 1000; now += 50) gps.FeedTimerTick();
    EXPECT_EQ(link->outputClears, 0);
    now = 1050;
    gps.FeedTimerTick();
    EXPECT_EQ(link->outputClears, 1);
    EXPECT_EQ(gps.QueuedCorrectionBytes(), 0);
    EXPECT_EQ(gps.DroppedBlocks(), 1u);  // b
    now = 1100;
    gps.WriteRaw(QByteArray::fromStdString(c));
    EXPECT_EQ(link->written, a + c);

    // A slow port: a byte leaves now and then; nothing is discarded.
    link->pendingOutput = 100;
    for (now = 1150; now <= 5000; now += 50) {
        if (now % 500 == 0) --link->pendingOutput;
        gps.FeedTimerTick();
    }
    EXPECT_EQ(link->outputClears, 1);
}

// Realtime stops cut the caster's stream in a frame; after each start the stream goes
// on with the rest of it. The port is handed whole frames only, every one after a start.
TEST_F(SerialDevice, AfterAnOpenTheCorrectionsStartAtAWholeFrame)
{
    gps.BaudRate = 115200;
    const std::string a = rtcmFrame(120, 'a'), b = rtcmFrame(300, 'b'), c = rtcmFrame(80, 'c');
    std::string expected;
    // Bytes of b that came before the stop: the preamble alone, the header cut, the
    // payload cut, all but the last CRC byte.
    for (const std::size_t cut : {1, 2, 3, 150, 299}) {
        SCOPED_TRACE("stopped " + std::to_string(cut) + " bytes into a frame");
        gps.Open();
        gps.WriteRaw(QByteArray::fromStdString(a + b.substr(0, cut)));
        gps.Close();
        gps.Open();
        gps.WriteRaw(QByteArray::fromStdString(b.substr(cut, (300 - cut) / 2)));
        gps.WriteRaw(QByteArray::fromStdString(b.substr(cut + (300 - cut) / 2) + c));
        gps.Close();
        expected += a + c;
        EXPECT_EQ(link->written, expected);
    }
    EXPECT_EQ(gps.DroppedBlocks(), 0u);
}

TEST_F(SerialDevice, CloseHandsTheCorrectionsThatAreStillInTimeToThePort)
{
    gps.BaudRate = 9600;
    gps.Open();
    const std::string a = rtcmFrame(300, 'a'), b = rtcmFrame(100, 'b');
    gps.WriteRaw(QByteArray::fromStdString(a));
    gps.WriteRaw(QByteArray::fromStdString(b));
    EXPECT_EQ(link->written, a);
    gps.Close();
    EXPECT_EQ(link->written, a + b);
    EXPECT_EQ(gps.QueuedCorrectionBytes(), 0);
}

TEST_F(SerialDevice, CloseWaitsForTheDriverToSendWhatItHoldsButNotForever)
{
    struct Case {
        const char* what;
        qint64 driverOutput, drainsPerQuery, leftAtClose;
    };
    const Case cases[] = {
        {"a draining line is closed once empty", 200, 10, 0},
        {"a line that never drains is closed all the same", 100000, 0, 100000},
    };
    qint64& now = clockMs;  // each look at the clock a millisecond later: the wait ends on its clock
    gps.Clock = [this] { return ++clockMs; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gps.BaudRate = 115200;
        gps.Open();
        gps.Send("$PMTK251,9600*17\r\n");
        link->driverOutput = c.driverOutput;
        link->driverDrainsPerQuery = c.drainsPerQuery;
        const qint64 closing = now;
        gps.Close();
        EXPECT_LE(now - closing, 3 * THalvekSerialGPS::MaxCloseDrainMs);
        EXPECT_EQ(link->driverOutputAtClose, c.leftAtClose);
    }
}

TEST_F(SerialDevice, IdleIsReportedOncePerSilence)
{
    gps.Open();
    const auto idleAfter = [this](const std::string& bytes) {
        if (!bytes.empty()) receive(bytes);
        gps.IdleTimerTick();
        gps.DeliverArrivals();
        return log.count("idle");
    };
    EXPECT_EQ(idleAfter(""), 1);       // a whole period without data
    EXPECT_EQ(idleAfter(""), 1);       // the same silence
    EXPECT_EQ(idleAfter("x\n"), 1);    // data in this period
    EXPECT_EQ(idleAfter(""), 2);       // a new silence
    EXPECT_EQ(idleAfter("partial"), 2);  // bytes without a line end count as data
    EXPECT_EQ(idleAfter(""), 3);
    gps.Close();
    gps.IdleTimerTick();
    gps.DeliverArrivals();
    EXPECT_EQ(log.count("idle"), 3);
    EXPECT_EQ(log.count("timeout"), 0);
}

// Two devices share the arrival queue: their lines come in the order they arrived,
// each with the stamp taken as it was queued, however late they are delivered.
TEST(SerialDeviceArrivals, TheLinesOfTwoDevicesComeInArrivalOrderWithTheirStamps)
{
    auto gnssLink = std::make_shared<FakeLinkState>(), sounderLink = std::make_shared<FakeLinkState>();
    THalvekSerialGPS gnss, sounder;
    std::int64_t now = 5000;
    gnss.ArrivalQueue().SetClock([&] { return skerra::ArrivalStamp{now, {}}; });
    std::vector<std::string> delivered;
    for (auto [device, link, name] : {std::tuple{&gnss, gnssLink, "gnss"}, std::tuple{&sounder, sounderLink, "sounder"}}) {
        device->MakeLink = [link = link] { return std::make_unique<FakeLink>(link); };
        device->Port = QStringLiteral("ttyUSB0");
        device->OnNewCommand = [&delivered, device = device, name = name](QObject*, const std::string& line) {
            delivered.push_back(std::string(name) + " " + line + " " + std::to_string(device->LineArrival().tickMs));
        };
        device->Open();
    }
    const struct {
        FakeLinkState& link;
        std::int64_t at;
        const char* bytes;
    } arrivals[] = {
        {*gnssLink, 5000, "$GPGGA,1\n$GPRMC"}, {*sounderLink, 5095, "$SDDPT,10.0\n"},
        {*gnssLink, 5100, ",1\n$GPGGA,2\n"},  {*sounderLink, 5170, "$SDDPT,"},
        {*sounderLink, 5171, "11.0\r\n"},
    };
    for (const auto& a : arrivals) {
        now = a.at;
        a.link.Receive(a.bytes);
    }
    EXPECT_TRUE(delivered.empty());  // nothing is delivered on the reading side
    gnss.DeliverArrivals();
    EXPECT_EQ(delivered, Events({"gnss $GPGGA,1 5000", "sounder $SDDPT,10.0 5095", "gnss $GPRMC,1 5100",
                                 "gnss $GPGGA,2 5100", "sounder $SDDPT,11.0 5171"}));
    gnss.ArrivalQueue().SetClock({});
}

TEST(SerialDeviceLifetime, DestroyingAnOpenDeviceRaisesNothing)
{
    auto link = std::make_shared<FakeLinkState>();
    EventLog log;
    {
        THalvekSerialGPS gps;
        gps.MakeLink = [link] { return std::make_unique<FakeLink>(link); };
        gps.Port = QStringLiteral("COM1");
        log.Attach(gps);
        gps.Open();
    }
    EXPECT_EQ(log.events, Events({"connect COM1"}));
    EXPECT_EQ(link->closes, 1);
}

TEST(SerialPortNames, NumbersNamesAndRates)
{
    const std::pair<const char*, int> numbers[] = {
        {"com7", 7}, {"COM", 1}, {"COM25", 25}, {"0", 1}, {"ttyUSB", 1}, {"COM-3", 1}, {"12", 12}};
    for (const auto& [name, number] : numbers)
        EXPECT_EQ(THalvekSerialGPS::PortNumberFromName(QString::fromLatin1(name)), number) << name;

    const std::pair<int, int> rates[] = {
        {9600, 9600}, {56000, 9600}, {230400, 230400}, {110, 110}, {0, 9600}, {460800, 9600}};
    for (const auto& [baud, valid] : rates) EXPECT_EQ(THalvekSerialGPS::ValidBaudRate(baud), valid);

    const std::pair<const char*, const char*> paths[] = {
        {"/dev/pts/3", "/dev/pts/3"}, {"COM1", "/dev/ttyS0"}, {"com10", "/dev/ttyS9"},
        {"ttyUSB0", "/dev/ttyUSB0"}, {"", ""},                {"COM0", "/dev/COM0"}};
    for (const auto& [name, path] : paths)
        EXPECT_EQ(THalvekSerialGPS::DevicePath(QString::fromLatin1(name)), path) << name;

    EXPECT_EQ(THalvekSerialGPS::PortName(3), "COM3");
}

// The raw log after the stick it is on was pulled and put back: the lines that came
// meanwhile wait and are written once it is back, the log opened again by its name, and
// each line carries the time it arrived, not the time it was written.
TEST_F(SerialDevice, TheRawLogComesBackAfterTheStickWasPulledWithTheLinesThatCameMeanwhile)
{
    QTemporaryDir root;
    const QString folder = root.path() + "/LOG";
    const std::string path = (folder + "/2024-03-05 ZQB_GNSS_V3.log").toStdString();
    std::atomic<bool> pulled{false};
    skerra::LogWriter writer({100, std::chrono::seconds(3), std::chrono::milliseconds(10), std::chrono::seconds(2)},
                             [&](skerra::FileCall, const QString&) { return !pulled; });
    gps.Logs = &writer;
    gps.LogNMEA = true;
    gps.LogTimeStamp = true;
    gps.LogFileName = path;
    const auto arrive = [&](const std::string& line, QTime arrived) {
        skerra::setClockForTesting([=] { return QDateTime(QDate(2024, 3, 5), arrived); });
        link->Receive(line + "\r\n");
        skerra::setClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(23, 0)); });  // delivered later
        gps.DeliverArrivals();
    };
    const auto content = [&] {
        writer.Drain(std::chrono::seconds(5));
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    gps.Open();
    EXPECT_EQ(gps.RawLogPath(), path);
    arrive(kGga, QTime(7, 8, 9, 12));
    EXPECT_EQ(content(), "2024-03-05 07:08:09.012 " + kGga + "\n");

    pulled = true;
    arrive("B", QTime(7, 8, 10));
    arrive("C", QTime(7, 8, 11));
    content();
    std::vector<skerra::LogNews> news = writer.TakeNews(path);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, skerra::LogNews::Kind::NotWritten);
    EXPECT_EQ(writer.Status(path).entriesLost, 0);
    EXPECT_EQ(writer.Status(path).entriesWaiting, 2u);

    // Put back: the stick's folder, empty.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder));
    pulled = false;
    arrive("D", QTime(7, 8, 12));
    ASSERT_TRUE(waitUntil([&] { return writer.Status(path).entriesWaiting == 0; }, 30000));
    EXPECT_EQ(content(), "2024-03-05 07:08:10.000 B\n2024-03-05 07:08:11.000 C\n2024-03-05 07:08:12.000 D\n");
    news = writer.TakeNews(path);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, skerra::LogNews::Kind::WrittenAgain);
    EXPECT_EQ(news[0].entriesLost, 0);
    gps.Close();
    EXPECT_EQ(gps.RawLogPath(), "");
    skerra::setClockForTesting({});
}

}  // namespace

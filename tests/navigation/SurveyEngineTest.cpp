// The survey engine with stand-in devices, settings and view and a clock moved by
// hand, on the real chart core, in a temporary data root.

#include "SurveyFakes.h"

#include "FullFileSystem.h"
#include "MissingTool.h"

#include "canvas/widget/THalvekCanvasCore.h"
#include "navigation/NavLayers.h"
#include "navigation/survey/GeodesyLog.h"
#include "navigation/survey/GridProjection.h"
#include "navigation/survey/SurveyEngine.h"
#include "platform/AppPaths.h"
#include "platform/LogFile.h"
#include "platform/LogWriter.h"
#include "platform/NumberText.h"
#include "shell/SharedHeader.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <functional>
#include <limits>

using namespace surveytest;

namespace {

class SurveyEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureNavLayers(chart_);
        engine_ = std::make_unique<SurveyEngine>(devices_, settings_, view_, chart_, clock_);
    }
    QByteArray eventLog() const { return readFile(TodaysEventLogPath()); }
    // The log writer has written what was queued (or `wait` passed), and the engine
    // has reported what it tells.
    void settleLogs(std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        skerra::LogWriter::Shared().Drain(wait);
        engine_->ReportTick();
    }
    // As settleLogs, once the rows that the storage refused have been written.
    void awaitLogs(const std::vector<std::string>& paths)
    {
        ASSERT_TRUE(awaitWritten(skerra::LogWriter::Shared(), paths));
        settleLogs();
    }
    void start()
    {
        engine_->RealtimeClicked(true);
        engine_->OnGnssConnect("COM3");
    }
    // A position 40 N 27.5 E moved `metres` north, with a fix quality.
    void fixAt(double metres, int quality)
    {
        devices_.fix.fixQuality = quality;
        engine_->OnGnssPosition(40.0 + metres / 111000.0, 27.5, 10.0);
        engine_->OnGnssLine(nmea("GPRMC,120000,A,4000.0,N,02730.0,E,5.0,0.0,101226,,"));
        engine_->MapTick();
    }
    int shapesOn(const char* layer) const
    {
        return int(chart_.ShapesOnLayer(chart_.LayerFindByName(QString::fromLatin1(layer))).size());
    }

    TemporarySurveyRoot root_;
    FakeClock clock_;
    FakeDevices devices_;
    FakeSettings settings_;
    RecordingView view_;
    THalvekCanvasCore chart_;
    std::unique_ptr<SurveyEngine> engine_;
};

TEST_F(SurveyEngineTest, PortReportsGoThreeWaysWithTheirEffects)
{
    start();
    engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,1,08,1.0,10.0,M,30.0,M,,"));
    ASSERT_TRUE(view_.mapTimer);
    const int vesselLayer = chart_.LayerFindByName(QStringLiteral("~~Halvek Vessel"));

    const struct {
        const char* text;
        bool shown;
        std::function<void()> raise;
        std::function<void()> effects;
    } reports[] = {
        {"Connected to GPS on COM3", false, [&] { engine_->OnGnssConnect("COM3"); },
         [&] {
             EXPECT_TRUE(view_.buttonDown);
             EXPECT_EQ(engine_->State().VesselLayerId, vesselLayer);
         }},
        {"GPS is idle!", true,
         [&] {
             engine_->OnGnssPosition(40.0, 27.5, 12.0);
             engine_->OnGnssIdle();
         },
         [&] {
             EXPECT_FALSE(view_.mapTimer);
             EXPECT_EQ(engine_->State().GpsLatitude, 0.0);
             EXPECT_EQ(engine_->State().GpsLongitude, 0.0);
             EXPECT_EQ(engine_->State().GpsAltitude, 12.0);  // the altitude stays
             EXPECT_EQ(view_.gpsBoxColour, 0x0000FF);
         }},
        {"GPS Timeout!", true, [&] { engine_->OnGnssTimeout(); },
         [&] { EXPECT_EQ(view_.gnssMonitorColour, 0x0000FF); }},
        {"Command sent to device: $PXCMD,1", true, [&] { engine_->OnGnssSend("$PXCMD,1"); }, [] {}},
        {"Sensor TimeOut.", true,
         [&] {
             clock_.Advance(SurveyEngine::kSensorTimeoutMs + 1);
             EXPECT_TRUE(engine_->SensorWatchTick());
             EXPECT_FALSE(engine_->SensorWatchTick());  // once per silence
         },
         [&] {
             EXPECT_EQ(view_.depthFrameColour, 0x0000FF);
             EXPECT_FALSE(view_.echogram);
             EXPECT_TRUE(engine_->State().SensorTimedOut);
         }},
        {"Disconnected from GPS on COM3", true,
         [&] {
             engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,1,08,1.0,10.0,M,30.0,M,,"));
             engine_->OnGnssDisconnect("COM3");
         },
         [&] {
             EXPECT_FALSE(view_.mapTimer);
             EXPECT_FALSE(view_.buttonDown);
         }},
    };
    for (const auto& r : reports) {
        const std::size_t before = view_.messages.size();
        r.raise();
        ASSERT_EQ(view_.messages.size(), before + 1) << r.text;
        EXPECT_EQ(view_.messages.back().text, r.text);
        EXPECT_EQ(view_.messages.back().shown, r.shown) << r.text;
        EXPECT_EQ(engine_->State().LastStatusMessage, r.text);
        EXPECT_TRUE(eventLog().endsWith(QByteArray("\t") + r.text)) << r.text;
        r.effects();
    }
}

// Settings (a hand-edited file, an older one) from which no grid can be built: the
// start is refused before anything opens or is logged as started, naming the edit.
TEST_F(SurveyEngineTest, AStartWhoseGridCannotBeBuiltIsRefusedNamingTheSetting)
{
    const struct {
        const char* what;
        std::function<void(GridSettingsTexts&)> change;
        const char* control;
        const char* text;
    } cases[] = {
        {"decimal comma", [](GridSettingsTexts& g) { g.scaleFactor = "0,9996"; }, "edSF", "0,9996"},
        {"no datum", [](GridSettingsTexts& g) { g.semiMajorAxis = ""; }, "edSMA", ""},
        {"no central meridian", [](GridSettingsTexts& g) { g.centralMeridian = " "; }, "edCM", " "},
        {"word in a shift", [](GridSettingsTexts& g) { g.shiftZ = "abc"; }, "edSZ", "abc"},
        {"Lambert without its false northing",
         [](GridSettingsTexts& g) {
             g.useLambert = true;
             g.lccFalseNorthing = "";
         },
         "eLCCFN", ""},
        {"an ellipsoid that is none", [](GridSettingsTexts& g) { g.flattening = "1.5"; }, "edIF", "1.5"},
        {"a scale factor of 0", [](GridSettingsTexts& g) { g.scaleFactor = "0"; }, "edSF", "0"},
    };
    for (const auto& c : cases) {
        settings_.grid = wgs84Grid();
        c.change(settings_.grid);
        view_ = RecordingView();
        devices_.calls.clear();
        engine_->RealtimeClicked(true);
        EXPECT_EQ(view_.gridRefusals, (std::vector<std::pair<std::string, std::string>>{{c.control, c.text}}))
            << c.what;
        EXPECT_TRUE(devices_.calls.empty()) << c.what;
        EXPECT_FALSE(view_.running) << c.what;
        EXPECT_FALSE(view_.buttonDown) << c.what;
        EXPECT_EQ(engine_->State().RealtimeState, 0) << c.what;
        EXPECT_FALSE(eventLog().contains("Realtime STARTED")) << c.what;
        ASSERT_FALSE(view_.messages.empty()) << c.what;
        EXPECT_TRUE(view_.messages.back().text.startsWith("Realtime not started: Map: ")) << c.what;
    }
    settings_.grid = wgs84Grid();  // mended: the next click starts
    engine_->RealtimeClicked(true);
    EXPECT_EQ(engine_->State().RealtimeState, 1);
    EXPECT_TRUE(eventLog().contains("Realtime STARTED"));
}

// A one-parallel Lambert grid starts whatever the two parallels' edits (disabled for
// it) hold; nor does a two-parallel grid read the scale factor.
TEST_F(SurveyEngineTest, ALambertGridStartsWithJunkInTheEditsItDoesNotUse)
{
    for (const bool oneParallel : {true, false}) {
        settings_.grid = wgs84Grid();
        settings_.grid.useLambert = true;
        settings_.grid.lambert1SP = oneParallel;
        settings_.grid.lccStandardParallel1 = oneParallel ? "" : "36";
        settings_.grid.lccStandardParallel2 = oneParallel ? "4x" : "42";
        settings_.grid.lccScaleFactor = oneParallel ? "0.9996" : "";
        view_ = RecordingView();
        engine_->RealtimeClicked(true);
        EXPECT_TRUE(view_.gridRefusals.empty()) << oneParallel;
        EXPECT_EQ(engine_->State().RealtimeState, 1) << oneParallel;
        engine_->RealtimeClicked(false);
    }
}

TEST_F(SurveyEngineTest, StartAndStop)
{
    engine_->RealtimeClicked(true);
    EXPECT_EQ(devices_.calls,
              (std::vector<std::string>{"apply gnss", "apply sounder", "open gnss", "open sounder"}));
    EXPECT_TRUE(view_.running);
    EXPECT_TRUE(view_.echogramTimer);
    EXPECT_FALSE(view_.mapTimer);  // the first sentence starts the map
    EXPECT_EQ(view_.messages.back().text, "ZSENSOR Open called on port: COM4");
    EXPECT_FALSE(eventLog().contains("ZSENSOR"));
    EXPECT_TRUE(eventLog().endsWith("\tRealtime STARTED"));
    EXPECT_EQ(engine_->State().RealtimeState, 1);
    EXPECT_NE(engine_->State().GpsStartTick, 0);

    engine_->OnGnssLine("$GPZDA,120000.00,10,12,2026,00,00*00");  // any line starts the map
    EXPECT_TRUE(view_.mapTimer);

    devices_.onClose = [&](SurveyDevice d) {
        if (d == SurveyDevice::Gnss) engine_->OnGnssDisconnect("COM3");
    };
    engine_->RealtimeClicked(false);
    EXPECT_FALSE(view_.mapTimer);
    EXPECT_FALSE(view_.echogramTimer);
    EXPECT_FALSE(view_.running);
    EXPECT_EQ(engine_->State().RealtimeState, 0);
    EXPECT_EQ(engine_->State().GpsStartTick, 0);
    EXPECT_EQ(engine_->State().SensorStartTick, 0);
    EXPECT_TRUE(eventLog().endsWith("\tRealtime STOPPED"));
    EXPECT_FALSE(eventLog().contains("Disconnected from GPS"));  // a deliberate close is no fault
    EXPECT_FALSE(view_.messageWindowKept);
    engine_->StopSurvey();  // the program closing: nothing more to stop
    EXPECT_EQ(eventLog().count("Realtime STOPPED"), 1);
}

// The Realtime button after a Stop looks the same whatever came before it.
TEST_F(SurveyEngineTest, AStopAfterADisconnectLeavesTheButtonAsAnyStop)
{
    start();
    engine_->OnGnssDisconnect("COM3");
    EXPECT_FALSE(view_.buttonDown);
    engine_->RealtimeClicked(true);  // the user's click on the raised "Stop" presses it
    EXPECT_EQ(engine_->State().RealtimeState, 0);
    EXPECT_FALSE(view_.running);
    EXPECT_FALSE(view_.buttonDown);
    EXPECT_FALSE(engine_->State().RealtimeButtonDown);
    EXPECT_FALSE(view_.messageWindowKept);
}

TEST_F(SurveyEngineTest, PortsThatDoNotOpenAreReported)
{
    devices_.gnssOpens = false;
    devices_.sounderOpens = false;
    engine_->RealtimeClicked(true);
    EXPECT_EQ(view_.Count("Cannot open GPS port COM3 (no such device)"), 1);
    EXPECT_TRUE(eventLog().contains("ZSENSOR Open failed: COM4 (no such device)"));
    EXPECT_TRUE(eventLog().endsWith("\tRealtime STARTED"));  // the run is logged all the same
    EXPECT_TRUE(view_.messageWindowKept);  // as long as the survey runs without a position
    engine_->OnGnssLine("$GPZDA,1*00");
    EXPECT_FALSE(view_.mapTimer);
    engine_->OnSensorLine("$SDDPT,10.00");
    EXPECT_TRUE(view_.messageWindowKept);

    engine_->RealtimeClicked(false);  // the next click stops
    EXPECT_FALSE(view_.messageWindowKept);
    EXPECT_EQ(engine_->State().RealtimeState, 0);
    EXPECT_TRUE(eventLog().endsWith("\tRealtime STOPPED"));

    settings_.sensor.sensorEnabled = false;
    devices_.calls.clear();
    devices_.gnssOpens = true;
    engine_->RealtimeClicked(true);
    EXPECT_EQ(devices_.calls, (std::vector<std::string>{"apply gnss", "apply sounder", "open gnss"}));
    EXPECT_TRUE(view_.shrunk);
}

TEST_F(SurveyEngineTest, NoChosenGnssPortIsReportedWithoutAPortName)
{
    devices_.gnssOpens = false;
    devices_.gnssPort.clear();
    engine_->RealtimeClicked(true);
    EXPECT_EQ(view_.Count("Cannot open GPS port (no port chosen)"), 1);
}

// The settings refused the chosen port (no such device file): the device kept none, and
// the report names the chosen one.
TEST_F(SurveyEngineTest, AChosenPortThatWasRefusedIsNamed)
{
    devices_.gnssOpens = false;
    devices_.sounderOpens = false;
    devices_.gnssPort.clear();
    settings_.gnssPortChoice = " /dev/ttyUSB7 ";
    settings_.sounderPortChoice = "/dev/ttyUSB8";
    engine_->RealtimeClicked(true);
    EXPECT_EQ(view_.Count("Cannot open GPS port /dev/ttyUSB7 (does not exist)"), 1);
    EXPECT_EQ(view_.Count("ZSENSOR Open failed: /dev/ttyUSB8 (does not exist)"), 1);
}

// A first start: no port chosen, the offsets empty. The port failure comes first, then
// one line names every setting still unset; the survey's lines do not repeat them.
TEST_F(SurveyEngineTest, AStartSumsUpTheUnsetSettingsInOneLineAfterThePortFailure)
{
    devices_.gnssOpens = devices_.sounderOpens = false;
    devices_.gnssPort.clear();
    devices_.gnssUnset = {"Port No"};
    devices_.sounderUnset = {"Port No", "Baud Rate 'abc'"};
    settings_.offsets.offsetA = settings_.offsets.soundVelocity = "";
    settings_.offsets.offsetC = "1,2";
    const QString summary = "Not set, previous values kept: GPS Set - Port No; SBES Set - Port No, Baud Rate 'abc'; "
                            "Offsets - transducer draft, sound velocity, antenna offset '1,2'";
    struct Case {
        const char* what;
        bool sensorEnabled;
        QString summary;
    };
    const Case cases[] = {
        {"with the sounder", true, summary},
        {"without the sounder", false,
         "Not set, previous values kept: GPS Set - Port No; "
         "Offsets - transducer draft, sound velocity, antenna offset '1,2'"},
    };
    for (const Case& c : cases) {
        view_.messages.clear();
        settings_.sensor.sensorEnabled = c.sensorEnabled;
        engine_->RealtimeClicked(true);
        std::vector<QString> texts;
        for (const auto& m : view_.messages) texts.push_back(m.text);
        const auto failure = std::find(texts.begin(), texts.end(), QString("Cannot open GPS port (no port chosen)"));
        const auto line = std::find(texts.begin(), texts.end(), c.summary);
        ASSERT_NE(failure, texts.end()) << c.what;
        ASSERT_NE(line, texts.end()) << c.what;
        EXPECT_LT(failure - texts.begin(), line - texts.begin()) << c.what;
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const QString& t) { return t.contains("Offsets"); }), 1)
            << c.what;
        engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,4,08,1.0,10.0,M,30.0,M,,"));
        EXPECT_EQ(view_.Count("Offsets: bad value in the antenna offset: '1,2'"), 0) << c.what;
        settings_.offsets.offsetC = "x";  // a new text is news
        engine_->OnGnssLine("$GPZDA*00");
        EXPECT_EQ(view_.Count("Offsets: bad value in the antenna offset: 'x'"), 1) << c.what;
        settings_.offsets.offsetC = "1,2";
        engine_->RealtimeClicked(false);
    }

    devices_.gnssUnset = devices_.sounderUnset = {};
    settings_.offsets = {"0.40", "1530", "1.20", "0.00"};
    view_.messages.clear();
    engine_->RealtimeClicked(true);
    for (const auto& m : view_.messages) EXPECT_FALSE(m.text.startsWith("Not set")) << m.text.toStdString();
}

TEST_F(SurveyEngineTest, BadSettingsAreReportedOncePerText)
{
    start();
    settings_.offsets.offsetC = "1,2";
    for (int i = 0; i < 5; ++i) engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,4,08,1.0,10.0,M,30.0,M,,"));
    EXPECT_EQ(view_.Count("Offsets: bad value in the antenna offset: '1,2'"), 1);
    EXPECT_DOUBLE_EQ(engine_->State().RtkTide, 40.0 - 1.2);  // the GGA step still ran, on the last good offset
    settings_.offsets.offsetC = "x";
    engine_->OnGnssLine("$GPZDA*00");
    EXPECT_EQ(view_.Count("Offsets: bad value in the antenna offset: 'x'"), 1);

    settings_.grid.centralMeridian = "";
    engine_->RealtimeClicked(false);
    start();
    for (int i = 0; i < 3; ++i) fixAt(i * 2.0, 4);
    EXPECT_EQ(view_.Count("Map: the grid is not configured"), 1);
    EXPECT_EQ(engine_->State().GridEasting, 0.0);
    EXPECT_EQ(shapesOn("track_fix") + shapesOn("~~Halvek Vessel"), 0);
}

TEST_F(SurveyEngineTest, DepthsNeedAUsableSoundVelocity)
{
    start();
    settings_.offsets.soundVelocity = "0";
    engine_->OnGnssLine("$GPZDA*00");  // copies the offsets
    engine_->OnSensorLine("$SDDPT,10.00,0.0*56");
    engine_->OnSensorLine("$SDDPT,11.00,0.0*57");
    EXPECT_EQ(view_.depthHigh, "--.-");
    EXPECT_EQ(view_.Count("Sounder: the sound velocity 0 m/s is not usable"), 1);
    EXPECT_TRUE(readFile(CoordinatesCsvPath).isEmpty());
    EXPECT_EQ(engine_->State().TrueDepthHigh, 0.0);
}

// A scan format the safe scanner refuses: reported once with its reason, no sounding
// logged; a usable one logs again.
TEST_F(SurveyEngineTest, ARefusedScanFormatIsReportedOnceAndLogsNothing)
{
    start();
    settings_.sensor.scanFormat = "%*6s,%n";
    for (int i = 0; i < 3; ++i) engine_->OnSensorLine("$SDDPT,10.00,0.0*56");
    EXPECT_EQ(view_.Count("Sounder: The scan format \"%*6s,%n\" cannot be used"), 1);
    EXPECT_EQ(view_.depthHigh, "--.-");
    EXPECT_TRUE(readFile(CoordinatesCsvPath).isEmpty());

    settings_.sensor.scanFormat = "%*6s,%lf";
    engine_->OnSensorLine("$SDDPT,10.00,0.0*56");
    EXPECT_EQ(view_.depthHigh, "10.60");
    EXPECT_FALSE(readFile(CoordinatesCsvPath).isEmpty());
}

// While the user draws a shape the view stays put; the vessel and its track go on.
TEST_F(SurveyEngineTest, WhileTheUserDrawsTheMapTicksWithoutFollowing)
{
    start();
    fixAt(0, 4);
    const double top = chart_.WorldTop;
    chart_.DrawingActive = true;
    fixAt(30, 4);
    EXPECT_EQ(chart_.WorldTop, top);
    EXPECT_EQ(shapesOn("track_fix"), 1);
    EXPECT_GT(shapesOn("~~Halvek Vessel"), 0);
    chart_.DrawingActive = false;
    fixAt(60, 4);
    EXPECT_GT(chart_.WorldTop, top);
}

TEST_F(SurveyEngineTest, DepthAlertTurnsTheChartRedWhileRealtimeIsDown)
{
    start();
    engine_->OnGnssLine("$GPZDA*00");
    settings_.display.chartColour = 0xEEEEEE;
    const struct {
        const char* line;
        const char* alert;
        TColor background;
    } steps[] = {
        {"$SDDPT,1.00", "2", 0x0000FF},   // 1.00 + 0.40 under 2 m
        {"$SDDPT,5.00", "2", 0xEEEEEE},   // deeper: the chart's own colour
        {"$SDDPT,1.00", "bad", 0xEEEEEE}, // a bad limit skips only the alert...
        {"$SDDPT,1.50", "bad", 0xEEEEEE},
        {"$SDDPT,1.50", "2.00", 0x0000FF},
    };
    for (const auto& s : steps) {
        settings_.display.depthAlert = s.alert;
        engine_->OnSensorLine(s.line);
        EXPECT_EQ(chart_.BackColor, s.background) << s.line << " " << s.alert;
    }
    EXPECT_EQ(view_.Count("Navigation settings: bad value in the depth alert: 'bad'"), 1);
    EXPECT_EQ(view_.depthHigh, "1.93");  // ...and the depth is still taken

    engine_->OnGnssDisconnect("COM3");  // the Realtime button is up: no alert
    engine_->OnSensorLine("$SDDPT,5.00");
    EXPECT_EQ(chart_.BackColor, 0x0000FF);
}

TEST_F(SurveyEngineTest, MapTickWithoutPositionOrVesselLayerTouchesNothing)
{
    start();
    engine_->OnGnssLine("$GPZDA*00");
    engine_->MapTick();  // position 0,0: no projection, no vessel, no track
    EXPECT_EQ(engine_->State().GridEasting, 0.0);
    EXPECT_EQ(shapesOn("~~Halvek Vessel"), 0);
    EXPECT_FALSE(engine_->State().GGAOverlayText.empty());
    EXPECT_EQ(view_.vesselPositions, 0);

    fixAt(0, 4);
    EXPECT_EQ(shapesOn("~~Halvek Vessel"), 5 + 2);  // the arrow's five lines and two rings
    EXPECT_EQ(shapesOn("track_fix"), 0);            // the first fix sets the reference only
    settings_.display.trackDistance = "0";
    fixAt(0, 4);  // stationary with track distance 0: no mark
    EXPECT_EQ(shapesOn("track_fix"), 0);
    fixAt(2, 4);
    EXPECT_EQ(shapesOn("track_fix"), 1);

    // A chart without the vessel layer: the vessel step is skipped, nothing else is cleared.
    THalvekCanvasCore bare;
    SurveyEngine engine(devices_, settings_, view_, bare, clock_);
    engine.RealtimeClicked(true);
    engine.OnGnssConnect("COM3");
    EXPECT_LT(engine.State().VesselLayerId, 0);
    bare.DrawLine(0, 0, 1, 1, 0);
    engine.OnGnssPosition(40.0, 27.5, 0);
    engine.MapTick();
    EXPECT_EQ(bare.ShapesOnLayer(0).size(), 1u);
}

}  // namespace

namespace {

TEST_F(SurveyEngineTest, ALogThatCannotBeWrittenIsReportedOncePerEpisode)
{
    const QString csv = QString::fromStdString(CoordinatesCsvPath);
    const auto block = [&](bool blocked) {
        for (int i = 0; i <= 99; ++i) {
            const QString name =
                QString::fromStdString(i ? skerra::LogFile::FallbackName(CoordinatesCsvPath, i) : CoordinatesCsvPath);
            if (blocked) {
                QDir().mkpath(name);
            } else {
                QDir(name).removeRecursively();
            }
        }
    };
    start();
    engine_->OnGnssLine("$GPZDA*00");
    block(true);
    engine_->OnSensorLine("$SDDPT,10.00");
    engine_->OnSensorLine("$SDDPT,11.00");
    settleLogs();
    EXPECT_EQ(view_.Count("Survey log not written: "), 1);
    EXPECT_TRUE(view_.messageWindowKept);
    block(false);
    engine_->OnSensorLine("$SDDPT,12.00");
    awaitLogs({CoordinatesCsvPath});
    EXPECT_FALSE(view_.messageWindowKept);
    EXPECT_EQ(readFile(CoordinatesCsvPath).count('\n'), 4);  // the header and every row, the refused ones too
    const QString again = "Survey log written again: " + csv + " (0 rows could not be written)";
    EXPECT_EQ(view_.Count(again), 1);
    EXPECT_TRUE(eventLog().endsWith("\t" + again.toUtf8()));
    engine_->OnSensorLine("$SDDPT,12.50");
    settleLogs();
    EXPECT_EQ(view_.Count("Survey log written again: "), 1);  // said once
    engine_->RealtimeClicked(false);  // closes the log
    QFile::remove(csv);
    block(true);
    engine_->RealtimeClicked(true);
    engine_->OnSensorLine("$SDDPT,13.00");
    settleLogs();
    EXPECT_EQ(view_.Count("Survey log not written: "), 2);  // a new episode
    block(false);
    awaitLogs({CoordinatesCsvPath});
    engine_->RealtimeClicked(false);
}

}  // namespace

namespace {

// The survey logs on storage whose writes hang until a gate opens.
class SurveyOnHangingStorageTest : public SurveyEngineTest {
protected:
    void SetUp() override
    {
        SurveyEngineTest::SetUp();
        engine_ = std::make_unique<SurveyEngine>(devices_, settings_, view_, chart_, clock_, &writer_);
    }
    void TearDown() override { openGate(); }
    void openGate()
    {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->opened.notify_all();
    }
    // Soundings of 10, 11, ... metres, each with a map tick.
    void soundings(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine_->OnSensorLine("$SDDPT," + std::to_string(10 + i) + ".00");
            engine_->MapTick();
        }
    }

    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    skerra::LogWriter writer_{{100, std::chrono::milliseconds(200), std::chrono::seconds(1), std::chrono::seconds(1)},
                              [gate = gate_](skerra::FileCall call, const QString&) {
                                  std::unique_lock lock(gate->mutex);
                                  gate->opened.wait(lock, [&] { return call != skerra::FileCall::Write || gate->open; });
                                  return true;
                              }};
    const QString csv_ = QString::fromStdString(CoordinatesCsvPath);
};

// The engine goes on taking soundings, says after a while that the log does not answer
// and keeps the message window up; once the storage answers, the rows are all there,
// in order, and the log says it is written again.
TEST_F(SurveyOnHangingStorageTest, TheLogIsToldNotToAnswerAndItsRowsWaitInOrder)
{
    start();
    soundings(20);
    EXPECT_EQ(view_.Count("Survey log not written: "), 0);  // not yet a while
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine_->ReportTick();
    EXPECT_EQ(view_.Count("Survey log not written: " + csv_ + " does not answer ("), 1);
    EXPECT_TRUE(view_.messageWindowKept);
    engine_->ReportTick();
    EXPECT_EQ(view_.Count("Survey log not written: "), 1);  // once

    openGate();
    ASSERT_TRUE(writer_.Drain(std::chrono::seconds(5)));
    engine_->ReportTick();
    EXPECT_EQ(view_.Count("Survey log written again: " + csv_ + " (0 rows could not be written)"), 1);
    EXPECT_FALSE(view_.messageWindowKept);
    const QList<QByteArray> rows = readFile(CoordinatesCsvPath).split('\n');
    ASSERT_EQ(rows.size(), 22);  // the header, 20 rows, nothing after the last break
    for (int i = 0; i < 20; ++i)  // the raw depth, as it came
        EXPECT_NE(rows[i + 1].indexOf(",0.00," + QByteArray::number(10 + i) + ",0,"), -1) << rows[i + 1].toStdString();
    engine_->RealtimeClicked(false);
}

// Stop ends the run at once, whatever the storage does (here it never answers until
// after the Stop has returned), and says how many rows still wait; once the storage
// answers, every row is written and the report says so.
TEST_F(SurveyOnHangingStorageTest, StopEndsTheRunAtOnceAndTellsWhenTheRowsAreWritten)
{
    start();
    soundings(7);
    engine_->RealtimeClicked(false);
    EXPECT_EQ(engine_->State().RealtimeState, 0);
    clock_.Advance(skerra::survey::SurveyLogs::kStoppedRunToldAfterMs);
    engine_->ReportTick();
    // Not written (told at the Stop) or still being written (told a while after it),
    // as the storage had answered by then.
    EXPECT_EQ(view_.Count("Survey log still "), 1);
    int said = 0;
    for (const auto& m : view_.messages) said += m.text.endsWith("Realtime stopped: " + csv_ + " (7 rows waiting)");
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(view_.messageWindowKept);  // until the rows are written

    openGate();
    ASSERT_TRUE(awaitWritten(writer_, {csv_.toStdString()}));
    engine_->ReportTick();
    EXPECT_EQ(view_.Count("All rows of the stopped survey written: " + csv_), 1);
    EXPECT_FALSE(view_.messageWindowKept);
    EXPECT_EQ(readFile(CoordinatesCsvPath).count('\n'), 8);  // the header and the seven rows
    engine_->ReportTick();
    EXPECT_EQ(view_.Count("All rows of the stopped survey written: "), 1);  // once
}

// A device's raw log that the storage refuses is told once, and with the lines it lost
// once it takes lines again; the message window stays up meanwhile.
TEST_F(SurveyEngineTest, ARawLogNotWrittenIsToldOnceAndWithItsLostLinesWhenWrittenAgain)
{
    const std::string raw = LogFolder + "2026-12-10 ZQB_SBES_V3.log";
    devices_.rawLogs[SurveyDevice::Sounder] = raw;
    settings_.sensor.sensorEnabled = true;
    QDir().mkpath(QString::fromStdString(raw));  // a folder where the log should be
    start();
    skerra::LogWriter& writer = skerra::LogWriter::Shared();
    for (int i = 0; i < 3; ++i) writer.Append(raw, "$SDDPT,10.00\n");
    settleLogs();
    EXPECT_EQ(view_.Count("Raw log not written: cannot open " + QString::fromStdString(raw)), 1);
    EXPECT_TRUE(view_.messageWindowKept);
    QDir(QString::fromStdString(raw)).removeRecursively();
    writer.Append(raw, "$SDDPT,11.00\n");
    awaitLogs({raw});
    EXPECT_EQ(view_.Count("Raw log written again: " + QString::fromStdString(raw) + " (0 lines could not be written)"), 1);
    EXPECT_FALSE(view_.messageWindowKept);
    EXPECT_EQ(readFile(raw), "$SDDPT,10.00\n$SDDPT,10.00\n$SDDPT,10.00\n$SDDPT,11.00\n");
    engine_->RealtimeClicked(false);
}

TEST_F(SurveyEngineTest, DepthLabelsOnlyWhileTheSounderIsCurrent)
{
    start();
    fixAt(0, 4);
    EXPECT_TRUE(chart_.DepthLabels.empty());  // no depth yet
    engine_->OnSensorLine("$SDDPT,10.00");
    const struct {
        double north;
        std::size_t labels;
    } steps[] = {{1, 1}, {5, 1}, {12, 2}, {13, 2}, {23, 3}};
    for (const auto& s : steps) {
        fixAt(s.north, 4);
        EXPECT_EQ(chart_.DepthLabels.size(), s.labels) << s.north;
    }
    EXPECT_DOUBLE_EQ(chart_.DepthLabels.back().depth, 10.60);
    chart_.ClearDepthLabels();
    fixAt(24, 4);  // a cleared chart takes a label again at once
    EXPECT_EQ(chart_.DepthLabels.size(), 1u);

    clock_.Advance(SurveyEngine::kSensorTimeoutMs + 1);
    engine_->SensorWatchTick();
    fixAt(60, 4);
    EXPECT_EQ(chart_.DepthLabels.size(), 1u);  // a stale depth is not labelled
    EXPECT_EQ(engine_->GGAOverlayText().find("Depth"), std::string::npos);
}

TEST_F(SurveyEngineTest, SensorWatchReportsOncePerSilence)
{
    // Ticks on both sides of 2^32: the watch must not wrap at 32 bits.
    for (std::int64_t startTick : {std::int64_t{1000}, std::int64_t{0xFFFFFFFFLL - 2000}}) {
        clock_.tick = startTick;
        start();
        clock_.Advance(SurveyEngine::kSensorTimeoutMs);
        EXPECT_FALSE(engine_->SensorWatchTick()) << startTick;  // 5000 ms: not yet
        clock_.Advance(1);
        EXPECT_TRUE(engine_->SensorWatchTick()) << startTick;  // 5001 ms
        clock_.Advance(60000);
        EXPECT_FALSE(engine_->SensorWatchTick()) << startTick;  // once per silence

        engine_->OnSensorLine("$SDDPT,10.00");  // the next depth arms the watch again
        EXPECT_TRUE(view_.echogram);
        clock_.Advance(SurveyEngine::kSensorTimeoutMs);
        EXPECT_FALSE(engine_->SensorWatchTick()) << startTick;
        clock_.Advance(1);
        EXPECT_TRUE(engine_->SensorWatchTick()) << startTick;
        EXPECT_FALSE(view_.echogram);
        engine_->RealtimeClicked(false);
    }
}

// The watch goes by when the sounder's lines arrived, not when the window thread took
// them: after a hold of the window thread, lines that the port read meanwhile (delivered
// or not yet) are no silence; lines delivered late, long after they arrived, are.
TEST_F(SurveyEngineTest, AHeldWindowThreadIsNoSilenceOfTheSounder)
{
    start();
    const std::int64_t started = clock_.tick;
    engine_->OnSensorLine("$SDDPT,10.00");
    clock_.Advance(20000);  // the window thread held for 20 s while the sounder sent
    devices_.lastSounderLine = clock_.tick - 100;  // read by its port, not yet delivered
    EXPECT_FALSE(engine_->SensorWatchTick());
    engine_->OnSensorLine("$SDDPT,10.50", skerra::ArrivalStamp{started + 19900, clock_.now});
    clock_.Advance(SurveyEngine::kSensorTimeoutMs - 200);
    EXPECT_FALSE(engine_->SensorWatchTick());
    EXPECT_EQ(view_.Count("Sensor TimeOut."), 0);

    devices_.lastSounderLine = 0;
    engine_->OnSensorLine("$SDDPT,11.00", skerra::ArrivalStamp{clock_.tick - SurveyEngine::kSensorTimeoutMs - 1, clock_.now});
    EXPECT_TRUE(engine_->SensorWatchTick());  // the last line arrived long ago
    engine_->RealtimeClicked(false);
}

// Stop takes every line that had arrived before it, in order, before the ports close:
// none of them is dropped.
TEST_F(SurveyEngineTest, StopTakesTheLinesThatArrivedBeforeIt)
{
    start();
    fixAt(0, 4);
    devices_.onDeliver = [&] {
        for (const char* depth : {"$SDDPT,10.00", "$SDDPT,11.00", "$SDDPT,12.00"}) engine_->OnSensorLine(depth);
    };
    const std::size_t callsBefore = devices_.calls.size();
    engine_->RealtimeClicked(false);
    const std::vector<std::string> calls(devices_.calls.begin() + std::ptrdiff_t(callsBefore), devices_.calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"deliver", "close gnss", "close sounder"}));
    const QByteArray csv = readFile(CoordinatesCsvPath);
    EXPECT_EQ(csv.count('\n'), 4);  // the header and the three soundings
    EXPECT_TRUE(csv.contains(",12,0,NMEA DPT,")) << csv.toStdString();
    EXPECT_LT(eventLog().lastIndexOf("Realtime STOPPED"), eventLog().size());
}

TEST_F(SurveyEngineTest, EchogramTakesEachNewDepthOnce)
{
    start();
    EXPECT_FALSE(engine_->TakeEchogramDepth());  // nothing new
    engine_->OnSensorLine("$SDDPT,10.00");
    engine_->OnSensorLine("$SDDPT,12.00");  // only the latest of a tick counts
    const std::optional<double> depth = engine_->TakeEchogramDepth();
    ASSERT_TRUE(depth);
    EXPECT_EQ(*depth, engine_->State().TrueDepthHigh);
    EXPECT_GT(*depth, 11.0);
    EXPECT_FALSE(engine_->TakeEchogramDepth());

    devices_.sounderOpen = false;  // a closed sounder draws nothing, and the mark goes
    engine_->OnSensorLine("$SDDPT,13.00");
    EXPECT_FALSE(engine_->TakeEchogramDepth());
    devices_.sounderOpen = true;
    EXPECT_FALSE(engine_->TakeEchogramDepth());

    // A sounder that sends only the low-frequency depth: the echogram draws that one.
    settings_.sensor.messageType = "Halvek XDR LO";
    settings_.sensor.scanFormat = "%*8s,%*lf,%*8s,%lf";
    engine_->OnSensorLine("$SDXDHI_,0.0,$SDXDLO_,20.00");
    const std::optional<double> low = engine_->TakeEchogramDepth();
    ASSERT_TRUE(low);
    EXPECT_DOUBLE_EQ(*low, 20.0 * 1530 / 1500 + 0.40);
}

}  // namespace

namespace {

TEST_F(SurveyEngineTest, EveryStartLogsTheGridItProjectsWithAndALogFailureDoesNotStopIt)
{
    settings_.grid.centralMeridian = "27";
    const QString path = QString::fromStdString(LogFolder) + "2026-12-10 Geodesy.txt";
    engine_->RealtimeClicked(true);
    EXPECT_TRUE(readFile(path.toStdString()).contains("CM: 27, Ref Lat: "));
    EXPECT_EQ(engine_->State().TMParams.rfind("27 ", 0), 0u);  // the same snapshot
    engine_->RealtimeClicked(false);

    QFile::remove(path);
    QDir().mkpath(path);  // a folder where the log should be
    engine_->RealtimeClicked(true);
    settleLogs();
    EXPECT_EQ(view_.Count("Geodesy log could not be written: "), 1);
    EXPECT_EQ(engine_->State().RealtimeState, 1);
    EXPECT_EQ(devices_.calls.back(), "open sounder");
    QDir(path).removeRecursively();  // the entry waits, and is written once it can be
    awaitLogs({path.toStdString()});
    EXPECT_EQ(view_.Count("Geodesy log written: " + path), 1);
    engine_->RealtimeClicked(false);
}

}  // namespace

namespace {

// A fix is projected when it arrives: a sounding logs it with its own grid position,
// whether the map has ticked since or not.
TEST_F(SurveyEngineTest, ASoundingLogsTheFixBeforeItWithThatFixsGridPosition)
{
    start();
    engine_->OnGnssLine("$GPZDA*00");
    std::string problem;
    auto grid = skerra::survey::GridProjection::Build(settings_.grid, problem);
    ASSERT_TRUE(grid);
    engine_->OnGnssPosition(40.0, 27.5, 10.0);
    engine_->MapTick();
    engine_->OnGnssPosition(40.001, 27.501, 10.0);  // no tick after this fix
    engine_->OnSensorLine("$SDDPT,10.00");
    const auto expected = grid->Project(40.001, 27.501, 10.0);
    const QList<QByteArray> fields = readFile(CoordinatesCsvPath).split('\n')[1].split(',');
    EXPECT_EQ(fields[1], "40.001");
    EXPECT_EQ(fields[3].toStdString(), skerra::FormatFixed(expected->easting, 2));
    EXPECT_EQ(fields[4].toStdString(), skerra::FormatFixed(expected->northing, 2));
    const QList<QByteArray> xyz = readFile(XyzFolder + StartDate + " Simple XYZ.csv").split('\n');
    EXPECT_EQ(xyz[1].toStdString(), skerra::FormatFixed(expected->easting, 2) + "," +
                                        skerra::FormatFixed(expected->northing, 2) + ",-10.60\r");
}

// Each report that loses the position: soundings keep the last fix in the coordinate
// CSV with fix quality 0 and write no XYZ line; the screen says that there is no fix
// and the report stays up; the next fix (for the idle receiver, the same position
// again) brings everything back.
TEST_F(SurveyEngineTest, APositionLostByAReportLogsNoXyzLineUntilTheNextFix)
{
    int second = 0;  // each GGA a new epoch at the same place
    const auto stillGga = [&] {
        return nmea("GPGGA,1200" + std::to_string(10 + ++second) + ".00,4000.0000,N,02730.0000,E,4,08,1.0,10.0,M,30.0,M,,");
    };
    const struct {
        const char* report;
        std::function<void()> raise;
    } reports[] = {
        {"disconnect", [&] { engine_->OnGnssDisconnect("COM3"); }},
        {"idle", [&] { engine_->OnGnssIdle(); }},
        {"time-out", [&] { engine_->OnGnssTimeout(); }},
    };
    const std::string xyz = XyzFolder + StartDate + " Simple XYZ.csv";
    start();
    for (const auto& r : reports) {
        devices_.fix.fixQuality = 4;
        engine_->OnGnssLine(stillGga());
        engine_->OnGnssPosition(40.0, 27.5, 10.0);
        engine_->MapTick();
        engine_->OnSensorLine("$SDDPT,10.00");
        const qsizetype xyzLines = readFile(xyz).count('\n');
        EXPECT_FALSE(view_.messageWindowKept) << r.report;

        r.raise();
        engine_->OnSensorLine("$SDDPT,11.00");
        EXPECT_EQ(readFile(xyz).count('\n'), xyzLines) << r.report;
        const QList<QByteArray> csv = readFile(CoordinatesCsvPath).split('\n');
        const QList<QByteArray> fields = csv[csv.size() - 2].split(',');
        EXPECT_EQ(fields[1], "40") << r.report;  // the last fix, said as stale
        EXPECT_EQ(fields[14], "0") << r.report;
        EXPECT_EQ(view_.gpsBoxColour, skerra::colors::Red) << r.report;
        EXPECT_EQ(engine_->GGAOverlayText().rfind("No Fix | ", 0), 0u) << r.report;
        EXPECT_EQ(engine_->LastFixQuality(), 0) << r.report;
        EXPECT_TRUE(view_.messageWindowKept) << r.report;

        engine_->OnGnssLine(stillGga());  // the receiver talks again from where it was
        engine_->OnSensorLine("$SDDPT,12.00");
        EXPECT_EQ(readFile(xyz).count('\n'), xyzLines + 1) << r.report;
        EXPECT_FALSE(view_.messageWindowKept) << r.report;
    }
}

// A reading whose computed value is not a finite number, or a sounder sentence whose
// checksum does not match, is refused like one that does not parse: nothing of it is
// kept or logged, and it is reported once a run.
TEST_F(SurveyEngineTest, ValuesThatOverflowToInfinityAreRefused)
{
    const struct {
        const char* name;
        std::function<void()> bad, good;
        std::function<bool()> untouched;
        const char* report;
    } cases[] = {
        {"corrected depth", [&] { engine_->OnSensorLine("$SDDPT,1.7e308"); },
         [&] { engine_->OnSensorLine("$SDDPT,10.00"); },
         [&] { return std::isfinite(engine_->State().TrueDepthHigh) && !engine_->TakeEchogramDepth(); },
         "Sounder: an impossible depth was refused: '$SDDPT,1.7e308'"},
        {"sounder checksum", [&] { engine_->OnSensorLine("$SDDPT,45.04,0.0*66"); },
         [&] { engine_->OnSensorLine("$SDDPT,5.04,0.0*66"); },
         [&] { return engine_->State().TrueDepthHigh == 0 && !engine_->TakeEchogramDepth(); },
         "Sounder: a sentence with a wrong checksum was refused: '$SDDPT,45.04,0.0*66'"},
        {"speed", [&] { engine_->OnGnssSpeed(std::numeric_limits<double>::infinity()); },
         [&] { engine_->OnGnssSpeed(9.26); }, [&] { return view_.speed == "5.0"; },
         "GPS: a speed that is not a finite number was refused"},
        {"RTK antenna height",
         [&] { engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,4,08,1.0,1.7e308,M,1.7e308,M,,")); },
         [&] { engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,4,08,1.0,10.0,M,30.0,M,,")); },
         [&] { return engine_->State().RtkAntennaHeight == 40.0; },
         "GPS: an RTK antenna height that is not a finite number was refused"},
    };
    start();
    engine_->OnGnssPosition(40.0, 27.5, 10.0);  // the speed shows with a current fix
    for (const auto& c : cases) {
        c.good();
        engine_->TakeEchogramDepth();
        const QByteArray logged = readFile(CoordinatesCsvPath);
        c.bad();
        c.bad();
        EXPECT_TRUE(c.untouched()) << c.name;
        EXPECT_EQ(view_.Count(c.report), 1) << c.name;
        EXPECT_EQ(readFile(CoordinatesCsvPath), logged) << c.name;
        c.good();
        c.bad();  // a new run of refusals is reported again
        EXPECT_EQ(view_.Count(c.report), 2) << c.name;
    }
    EXPECT_FALSE(readFile(CoordinatesCsvPath).toUpper().contains("INF"));
}

}  // namespace

namespace {

// Every line of a log ends with CR LF and has `fields` comma-separated fields.
void expectWholeLines(const QByteArray& content, int fields, const char* name)
{
    EXPECT_TRUE(content.endsWith("\r\n")) << name;
    const QList<QByteArray> lines = content.chopped(content.endsWith("\r\n") ? 2 : 0).split('\n');
    for (const QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r') || &line == &lines.back()) << name << ": " << line.toStdString();
        EXPECT_EQ(line.count(',') + 1, fields) << name << ": " << line.toStdString();
    }
}

QStringList emptyFilesBelow(const QString& folder)
{
    QStringList empty;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFileInfo(it.next()).size() == 0) empty << it.filePath();
    return empty;
}

// The data root on a small disk: a survey that starts with the disk full leaves no
// file behind; one whose disk fills during it and is then freed keeps whole lines in
// its logs and says how many rows could not be written.
class SurveyOnASmallDiskTest : public SurveyEngineTest {
protected:
    // The day's folders on the small disk, and an engine that logs there.
    bool mountDataRoot()
    {
        if (!disk.mounted()) return false;
        skerra::setDataRootForTesting(disk.path("QMT") + "/");
        InitSharedHeaderGlobals();
        CreateDataFolders();
        engine_ = std::make_unique<SurveyEngine>(devices_, settings_, view_, chart_, clock_);
        return true;
    }
    void sounding(const char* sentence)
    {
        fixAt(0, 4);
        engine_->OnSensorLine(sentence);
        settleLogs();
    }

    FullFileSystem disk;
};

TEST_F(SurveyOnASmallDiskTest, ASurveyOnAFullDiskLeavesWholeLinesNoEmptyFileAndLosesNoRow)
{
    if (!mountDataRoot()) SKERRA_SKIP_UNLESS_CI(disk.why());
    const std::string xyzPath = XyzFolder + StartDate + " Simple XYZ.csv";
    const std::vector<std::string> logs{CoordinatesCsvPath, xyzPath};

    // A survey that starts on a full disk: its rows wait, the stop says how many, and
    // no empty file is left behind.
    ASSERT_TRUE(disk.fill(0));
    start();
    for (int i = 0; i < 5; ++i) sounding("$SDDPT,10.00");
    EXPECT_TRUE(view_.messageWindowKept);  // the report stays up while no row is written
    engine_->RealtimeClicked(false);
    EXPECT_EQ(view_.Count("Survey log not written: "), 2);  // the coordinates and the XYZ file
    for (const std::string& path : logs)
        EXPECT_EQ(view_.Count("Survey log still not written when Realtime stopped: " + QString::fromStdString(path) +
                              " (5 rows waiting)"),
                  1)
            << path;
    EXPECT_TRUE(view_.messageWindowKept);  // while they wait
    EXPECT_EQ(emptyFilesBelow(disk.path("QMT")), QStringList{});

    // The disk freed: the stopped run's rows are written, and said to be.
    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    awaitLogs(logs);
    for (const std::string& path : logs) {
        const QString name = QString::fromStdString(path);
        EXPECT_EQ(view_.Count("Survey log written again: " + name + " (0 rows could not be written)"), 1) << path;
        EXPECT_EQ(view_.Count("All rows of the stopped survey written: " + name), 1) << path;
        EXPECT_EQ(readFile(path).count('\n'), 6) << path;  // the header and the five rows
    }
    EXPECT_FALSE(view_.messageWindowKept);

    // A page for each of the four logs: the disk fills during the survey, then is freed.
    ASSERT_TRUE(disk.fill(4 * 4096));
    start();
    int rows = 0;
    for (; rows < 400 && view_.Count("Survey log not written: ") < 4; ++rows) sounding("$SDDPT,10.00");
    ASSERT_EQ(view_.Count("Survey log not written: "), 4) << "the disk did not fill";
    for (int i = 0; i < 3; ++i) sounding("$SDDPT,11.00");
    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    sounding("$SDDPT,12.00");
    awaitLogs(logs);
    engine_->RealtimeClicked(false);

    const QByteArray coordinates = readFile(CoordinatesCsvPath);
    const QByteArray xyz = readFile(xyzPath);
    expectWholeLines(coordinates, 18, "coordinates");
    expectWholeLines(xyz, 3, "simple XYZ");
    // Every sounding of both runs, the last one once the disk was freed.
    const int soundings = 5 + rows + 3 + 1;
    EXPECT_EQ(coordinates.count('\n') - 1, soundings);
    EXPECT_EQ(xyz.count('\n') - 1, soundings);
    EXPECT_TRUE(xyz.endsWith(",-12.64\r\n")) << xyz.right(100).toStdString();
    for (const std::string& path : logs)
        EXPECT_EQ(view_.Count("Survey log written again: " + QString::fromStdString(path) + " (0 rows could not be written)"),
                  2)
            << path;
    for (const QByteArray& entry : eventLog().split('\n'))
        EXPECT_TRUE(entry.isEmpty() || entry == "\r" || entry.startsWith("Auto Event:\t")) << entry.toStdString();
    EXPECT_TRUE(eventLog().contains("Survey log written again: "));
    EXPECT_EQ(emptyFilesBelow(disk.path("QMT")), QStringList{});
}

// The grid a survey started with reaches the geodesy log once the full disk that
// refused it at the start takes the survey's rows again.
TEST_F(SurveyOnASmallDiskTest, AGeodesyEntryRefusedByAFullDiskIsWrittenOnceTheDiskIsFreed)
{
    if (!mountDataRoot()) SKERRA_SKIP_UNLESS_CI(disk.why());
    settings_.grid.centralMeridian = "27";
    const std::string geodesy = skerra::survey::GeodesyLogPath(LogFolder, clock_.now.date());

    ASSERT_TRUE(disk.fill(0));
    start();
    const QString startTime = "=== SESSION START: " + clock_.now.toString("HHmmsszzz");
    clock_.now = clock_.now.addSecs(60);
    sounding("$SDDPT,10.00");
    EXPECT_EQ(view_.Count("Geodesy log could not be written: "), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(geodesy)));

    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    sounding("$SDDPT,11.00");
    awaitLogs({geodesy, CoordinatesCsvPath});
    EXPECT_EQ(view_.Count("Geodesy log written: " + QString::fromStdString(geodesy)), 1);
    const QByteArray logged = readFile(geodesy);
    EXPECT_TRUE(logged.contains(startTime.toUtf8())) << logged.toStdString();
    EXPECT_TRUE(logged.contains("CM: 27, Ref Lat: ")) << logged.toStdString();
    engine_->RealtimeClicked(false);
    EXPECT_EQ(readFile(geodesy), logged);  // once
}

}  // namespace

namespace {

// A new run shows no speed until it has one of its own: not the last run's, not 0.0,
// whether the receiver sends RMC or VTG at all.
TEST_F(SurveyEngineTest, ANewRunShowsNoSpeedOfTheLastOneAtItsFirstFix)
{
    const auto fix = [&] {
        devices_.fix.fixQuality = 4;
        engine_->OnGnssLine(nmea("GPGGA,120000.00,4000.0,N,02730.0,E,4,08,1.0,10.0,M,30.0,M,,"));
        engine_->OnGnssPosition(40.0, 27.5, 10.0);
        engine_->MapTick();
    };
    const auto speed = [&](const char* knots) {
        engine_->OnGnssLine(nmea(std::string("GPRMC,120000,A,4000.0,N,02730.0,E,") + knots + ",0.0,101226,,"));
        engine_->OnGnssSpeed(std::stod(knots) * 1.852);
        engine_->MapTick();
    };
    start();
    fix();
    speed("7.5");
    ASSERT_EQ(engine_->GGAOverlayText().rfind("RTK Fix | Spd: 7.5 kn |", 0), 0u) << engine_->GGAOverlayText();
    ASSERT_TRUE(chart_.CurrentSpeedValid);
    engine_->RealtimeClicked(false);

    start();
    fix();
    EXPECT_EQ(engine_->GGAOverlayText().rfind("RTK Fix | Spd: - kn |", 0), 0u) << engine_->GGAOverlayText();
    EXPECT_FALSE(chart_.CurrentSpeedValid);
    EXPECT_EQ(view_.speed, "---");
    clock_.Advance(500);
    fix();  // later fixes alike, while no RMC or VTG came
    EXPECT_FALSE(chart_.CurrentSpeedValid);
    EXPECT_NE(engine_->GGAOverlayText().find("Spd: - kn"), std::string::npos);

    speed("5.0");
    EXPECT_EQ(engine_->GGAOverlayText().rfind("RTK Fix | Spd: 5.0 kn |", 0), 0u) << engine_->GGAOverlayText();
    EXPECT_TRUE(chart_.CurrentSpeedValid);
    EXPECT_EQ(chart_.CurrentSpeed, 5.0);
    EXPECT_EQ(view_.speed, "5.0");
}

}  // namespace

namespace {

// The lines of both devices in the order they arrived, each delivered with its arrival
// stamp: a sounding takes the fix of the last GGA that arrived before it, under the
// currency rules, measured between stamps; its row the time it arrived. Delivered at
// once or a long while later (a window thread that was busy), with the map ticking
// between the lines, the rows are the same. Lines read after a gap in the reading
// (unseen: they arrived at some moment of it) neither give a fix nor take one.
class SurveyArrivalOrderTest : public SurveyEngineTest {
protected:
    enum class Line { Gga, NoFixGga, RepeatGga, Depth };
    struct Arrival {
        Line line;
        std::int64_t ms;  // after the first line
        int epoch = 0;    // a GGA's epoch; its position lies 10 m north per epoch
        bool unseen = false;
    };
    static constexpr int kNoPosition = -1;
    struct Row {
        int epoch;     // whose position the row gives; kNoPosition: none
        bool current;  // with its fix quality and into the XYZ file, or as stale with GPS 0
    };

    static double latitudeOf(int epoch) { return 40.0 + epoch * 10 / 111000.0; }
    static std::string ggaLine(int epoch, int quality)
    {
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%011.8f", epoch * 10 / 111000.0 * 60);
        const std::string utc = "1200" + std::to_string(10 + epoch) + ".00";
        if (quality == 0) return nmea("GPGGA," + utc + ",,,,,0,00,99.9,,M,,M,,");
        return nmea("GPGGA," + utc + ",40" + minutes + ",N,02730.00000000,E,4,12,0.8,10.00,M,3.50,M,,");
    }

    // Delivers the lines as the devices do; `late`: long after they arrived, a map tick
    // after each.
    void deliver(const std::vector<Arrival>& lines, bool late)
    {
        const std::int64_t firstTick = clock_.tick;
        const QDateTime firstTime = clock_.now;
        if (late) clock_.Advance(25000);
        int lastEpoch = 0;
        for (const Arrival& a : lines) {
            const skerra::ArrivalStamp stamp{firstTick + a.ms, firstTime.addMSecs(a.ms), a.unseen};
            switch (a.line) {
            case Line::Gga:
                lastEpoch = a.epoch;
                engine_->OnGnssLine(ggaLine(a.epoch, 4), stamp);
                devices_.fix.fixQuality = 4;
                engine_->OnGnssPosition(latitudeOf(a.epoch), 27.5, 10.0, stamp);
                break;
            case Line::RepeatGga: engine_->OnGnssLine(ggaLine(lastEpoch, 4), stamp); break;
            case Line::NoFixGga:
                engine_->OnGnssLine(ggaLine(a.epoch, 0), stamp);
                devices_.fix.fixQuality = 0;
                break;
            case Line::Depth: engine_->OnSensorLine("$SDDPT,10.00", stamp); break;
            }
            if (late) engine_->MapTick();
        }
    }
};

TEST_F(SurveyArrivalOrderTest, ASoundingTakesTheFixThatWasCurrentWhenItArrived)
{
    using L = Line;
    // At 10 Hz, depths 5 to 30 ms before each GGA.
    std::vector<Arrival> tenHz{{L::Gga, 0, 0}};
    std::vector<Row> tenHzRows;
    for (int epoch = 1; epoch <= 10; ++epoch) {
        tenHz.push_back({L::Depth, epoch * 100 - 5 - (epoch * 7) % 26});
        tenHz.push_back({L::Gga, epoch * 100, epoch});
        tenHzRows.push_back({epoch - 1, true});
    }
    const struct {
        const char* what;
        std::vector<Arrival> lines;
        std::vector<Row> rows;
    } cases[] = {
        {"a depth 5 ms before a GGA", {{L::Gga, 0, 1}, {L::Depth, 95}, {L::Gga, 100, 2}, {L::Depth, 101}},
         {{1, true}, {2, true}}},
        {"a depth 30 ms before a GGA", {{L::Gga, 0, 1}, {L::Depth, 70}, {L::Gga, 100, 2}}, {{1, true}}},
        {"depths 5-30 ms before each GGA at 10 Hz", tenHz, tenHzRows},
        {"a fix with quality 0 between", {{L::Gga, 0, 1}, {L::NoFixGga, 100, 2}, {L::Depth, 150}, {L::Gga, 200, 3}, {L::Depth, 250}},
         {{1, false}, {3, true}}},
        {"a silence of 2 s", {{L::Gga, 0, 1}, {L::Depth, 2000}}, {{1, true}}},
        {"a silence of more than 2 s", {{L::Gga, 0, 1}, {L::Depth, 2001}, {L::Gga, 2050, 2}, {L::Depth, 2060}},
         {{1, false}, {2, true}}},
        {"only repeats of the last GGA", {{L::Gga, 0, 1}, {L::RepeatGga, 1000}, {L::RepeatGga, 1900}, {L::Depth, 2100}},
         {{1, false}}},
        // The program stopped whole while the devices sent: the lines waiting for the
        // ports were read in a burst when it went on.
        {"lines read after a gap",
         {{L::Gga, 0, 1}, {L::Depth, 50}, {L::Gga, 25000, 2, true}, {L::Depth, 25000, 0, true}, {L::Gga, 25000, 3, true},
          {L::Depth, 25001, 0, true}, {L::Depth, 25040}, {L::Gga, 25100, 4}, {L::Depth, 25150}},
         {{1, true}, {kNoPosition, false}, {kNoPosition, false}, {1, false}, {4, true}}},
    };
    const std::string xyzPath = XyzFolder + StartDate + " Simple XYZ.csv";
    for (const auto& c : cases) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (late ? ", delivered late" : ""));
            start();
            const QDateTime firstTime = clock_.now;
            std::vector<std::int64_t> depthMs;
            for (const Arrival& a : c.lines)
                if (a.line == L::Depth) depthMs.push_back(a.ms);
            const qsizetype rowsBefore = readFile(CoordinatesCsvPath).count('\n');
            const qsizetype xyzBefore = readFile(xyzPath).count('\n');
            const int toldBefore = view_.Count("2 soundings arrived while the program could not read: logged without a position");
            deliver(c.lines, late);
            engine_->ReportTick();
            const bool unseenDepths = std::any_of(c.lines.begin(), c.lines.end(), [](const Arrival& a) {
                return a.line == L::Depth && a.unseen;
            });
            EXPECT_EQ(view_.Count("2 soundings arrived while the program could not read: logged without a position"),
                      toldBefore + (unseenDepths ? 1 : 0));

            QList<QByteArray> rows = readFile(CoordinatesCsvPath).split('\n');
            rows.removeLast();
            const qsizetype firstRow = std::max<qsizetype>(rowsBefore, 1);  // after the header
            ASSERT_EQ(rows.size() - firstRow, qsizetype(c.rows.size()));
            rows = rows.mid(firstRow);
            int current = 0;
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                const QList<QByteArray> fields = rows[qsizetype(i)].split(',');
                const Row& expected = c.rows[i];
                if (expected.epoch == kNoPosition)
                    EXPECT_EQ(fields[1], "") << "row " << i;
                else
                    EXPECT_NEAR(skerra::tryParseDouble(fields[1].toStdString()).value_or(0), latitudeOf(expected.epoch), 1e-7)
                        << "row " << i;
                EXPECT_EQ(fields[14], expected.current ? "4" : "0") << "row " << i;
                EXPECT_EQ(fields[0].toStdString(), DateTimeText(firstTime.addMSecs(depthMs[i]))) << "row " << i;
                current += expected.current;
            }
            const qsizetype header = xyzBefore == 0 && current > 0 ? 1 : 0;
            EXPECT_EQ(readFile(xyzPath).count('\n') - xyzBefore - header, current);
            engine_->RealtimeClicked(false);
        }
    }
}

}  // namespace

#pragma once
// The realtime survey: start and stop, the port reports, the GNSS and sounder
// sentences, the map tick and the reports of the survey's files.
//
// The engine owns the survey state and reaches the world through narrow
// interfaces: the serial devices, the settings windows' values, a view for what
// is shown, the chart core (its drawing methods redraw in part) and a clock. The
// main window forwards its events and timer ticks here and adapts its widgets to
// the interfaces. Everything runs on the user-interface thread. Its work is kept in
// files of one concern each: SurveyEngine.cpp (start, stop and the reports),
// SurveyEngineFix.cpp (GNSS sentences and the fix a sounding takes),
// SurveyEngineDepths.cpp (depth sentences and the sensor watch), SurveyEngineMap.cpp
// (the map tick) and SurveyLogs (the files).
//
// The devices' lines come in the order they arrived, each with its arrival stamp
// (taken off the user-interface thread, so a busy window thread delays them but
// changes neither their order nor their times). A sounding takes the fix that was
// current when it arrived, and its row the time it arrived; the age of a fix is
// measured between arrival stamps. Only the screen measures it against the clock.
// A line that a port read after it could not read for a while (the program was
// stopped, or its reading thread starved) arrived at an unknown moment of that gap:
// it is stamped as such, and neither gives a fix nor takes one. Such soundings are
// logged without a position and told.
//
// Reports go three ways: LastStatusMessage (the state's and the program-wide one),
// a line of the message window and an entry in the day's event log. A problem with
// a setting or a file is reported once (per start, or per episode for the logs and
// for readings refused as not finite or for a wrong checksum), never at every line or
// tick.
//
// The survey's files are written by the log writer's thread: the engine queues their
// rows and never waits for the storage, not even at Stop, which ends the run at once
// and hands every line that had arrived to the engine first. The report tick (a timer
// of its own, whatever the devices do) tells what the writer has to tell (see
// SurveyLogs) and the soundings logged without a position. While a log takes no rows
// the message window stays up. A start's geodesy entry that the storage refused is
// kept by the writer and written once the storage takes it.

#include "canvas/widget/CanvasStatusSource.h"
#include "devices/serial/ArrivalStamp.h"
#include "navigation/survey/LatencyMeter.h"
#include "navigation/survey/SounderScanFormat.h"
#include "navigation/survey/SurveyDevices.h"
#include "navigation/survey/SurveyLogs.h"
#include "navigation/survey/SurveyState.h"
#include "navigation/survey/VesselGeometry.h"
#include "platform/Colour.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>
#include <utility>

class SurveyClock;
class SurveyDevices;
class SurveySettingsSource;
class SurveyView;
class THalvekCanvasCore;
struct GridSettingsTexts;

namespace skerra {
class LogWriter;
}
struct SensorSettingsValues;

namespace skerra::survey {
class GridProjection;
struct GgaValues;
struct GridFix;
struct GridFault;
struct SounderReading;
}

class SurveyEngine : public CanvasStatusSource {
public:
    // The coordinate CSV and the simple XYZ file are named now, from the start
    // day's folders (CoordinatesCsvPath, XyzFolder, StartDate). logs: the writer of the
    // survey logs and the geodesy log; none: the program's.
    SurveyEngine(SurveyDevices& devices, const SurveySettingsSource& settings, SurveyView& view,
                 THalvekCanvasCore& chart, const SurveyClock& clock, skerra::LogWriter* logs = nullptr);
    ~SurveyEngine() override;

    // The Realtime button was clicked; buttonDown: its Down state after the click.
    // Starts when stopped, stops when started.
    void RealtimeClicked(bool buttonDown);
    // Stops a running survey as the Stop button does (the program closes).
    void StopSurvey();

    // The GNSS device's events. Each GGA position is projected onto the grid as it
    // arrives; a sounding logs that fix and its grid position. The position goes stale
    // until the next fix with the disconnect, idle and time-out reports, with a GGA
    // that is no fix (quality 0, no usable position) and when no new fix arrived
    // within kFixMaxAgeMs before a line (a silent link, or only repeats of the last
    // GGA): soundings then go to the coordinate CSV with fix quality 0 and not to the
    // simple XYZ file, and the screen shows no fix.
    // `arrival`: when the line (of a position or a speed: its GGA or RMC) arrived;
    // none: now, by the engine's clock.
    void OnGnssConnect(const QString& port);
    void OnGnssDisconnect(const QString& port);
    void OnGnssIdle();
    void OnGnssTimeout();
    void OnGnssSend(const std::string& text);
    void OnGnssLine(const std::string& line, const std::optional<skerra::ArrivalStamp>& arrival = std::nullopt);
    void OnGnssPosition(double latitude, double longitude, double altitude,
                        const std::optional<skerra::ArrivalStamp>& arrival = std::nullopt);
    void OnGnssSpeed(double kmh);

    // The sounder's line event; `arrival` as above.
    void OnSensorLine(const std::string& line, const std::optional<skerra::ArrivalStamp>& arrival = std::nullopt);
    // The echogram timer's sensor watch: after 5000 ms in which no depth sentence
    // arrived (by the lines' arrival stamps: a window thread that was held is no
    // silence of the sounder) the echogram hides and "Sensor TimeOut." is reported,
    // once per silence. True when it timed out now.
    bool SensorWatchTick();
    void OnSensorTimeout();
    // The echogram timer's second step: the primary depth when a new one came
    // in since the last tick and the sounder is connected. Every call takes the
    // new-depth mark away, whether it returns a depth or not.
    std::optional<double> TakeEchogramDepth();

    // One tick of the map timer.
    void MapTick();
    // The report tick: the news of the survey's files and of the day's event log, and
    // the soundings logged without a position since the last tick; the message window
    // stays up while a log is not written or a stopped run's rows still wait.
    void ReportTick();
    // Whether the map timer should run; the view hears every change too.
    bool MapTimerWanted() const { return state_.MapTimerEnabled; }

    // The follow-vessel switch of the chart commands.
    void SetFollowVessel(bool follow) { state_.FollowVesselEnabled = follow; }

    // What the chart's position box reads.
    std::string GGAOverlayText() const override { return state_.GGAOverlayText; }
    int LastFixQuality() const override { return state_.LastFixQuality; }

    const SurveyState& State() const { return state_; }
    const LatencyMeter& Latency() const { return latency_; }

    // A report the three ways; showWindow: bring the message window up first.
    void Report(const QString& text, bool showWindow = true);

    static constexpr std::int64_t kSensorTimeoutMs = 5000;
    // Receivers send 1 to 20 fixes a second: at 1 Hz one missed epoch is normal, two are not.
    static constexpr std::int64_t kFixMaxAgeMs = 2000;

private:
    void Start();
    void RefuseStart(const skerra::survey::GridFault& fault);
    void Stop();
    void ShowReadingsStopped();
    void SetMapTimer(bool enabled);
    // False, with the fault, when no grid can be built from the settings.
    bool BuildProjection(const GridSettingsTexts& grid, skerra::survey::GridFault* fault = nullptr);
    // The offsets' texts into the survey's numbers. One that is no number keeps its
    // previous value; the run reports it once (a start in its summary line).
    struct OffsetProblem {
        std::string key, name, value, message;
    };
    std::vector<OffsetProblem> ReadOffsets();
    void CopyOffsets();
    // The port to name in an open failure; reason: the device's, or why the settings refused the port.
    QString FailedPort(SurveyDevice device, QString& reason) const;
    // One line after the port reports: every setting the start found unset or unusable.
    void ReportUnsetSettings(const QStringList& gnss, const QStringList& sounder,
                             const std::vector<OffsetProblem>& offsets);
    void ReportOnce(const std::string& key, const std::string& text);
    // Reported when a run of failures begins; `failing` holds whether one is under way.
    void ReportEpisode(bool& failing, bool ok, const std::string& text);
    // The message window stays up while a position is lost or a log is not written.
    void KeepReportsShown();
    // The day's event log that does not take its entries is said in the message window
    // (an entry in it would wait with the others).
    void ReportEventLogNews();
    // "N soundings arrived while the program could not read", once for those since the last time.
    void ReportUnseenSoundings();

    // A line's arrival stamp, or now.
    skerra::ArrivalStamp Arrival(const std::optional<skerra::ArrivalStamp>& arrival) const;

    // GNSS steps.
    void TakeRtkHeights(const skerra::survey::GgaValues& gga);
    void TakeGgaEpoch(const std::string& line, const skerra::ArrivalStamp& arrival);
    void RecoverPosition(const std::string& line, const skerra::ArrivalStamp& arrival);
    // The sounding fix is current for a line that arrived at `tick`: a fix came,
    // nothing took it away, and it arrived no more than kFixMaxAgeMs before (an older
    // one is marked stale here).
    bool PositionCurrentAt(std::int64_t tick);
    // The screen's view: the fix is current and no older than kFixMaxAgeMs now. An
    // older one is shown as no fix but not taken away: lines that arrived before now
    // may still be waiting to be delivered.
    bool PositionShownCurrent();
    // A new fix arrived at `tick` while the fix was current.
    void RenewFix(std::int64_t tick);
    // reported: a report said why; it then stays on screen while the survey runs.
    void MarkPositionStale(bool reported);
    void ShowPositionStale();
    void TakeSpeed(std::optional<double> knots);
    void ShowSpeed(bool live);
    void KeepPositionReportShown(bool keep);
    std::optional<skerra::survey::GridFix> ProjectOntoGrid(double latitude, double longitude, double altitude);

    // Map tick steps.
    void UpdateStatusTexts(int fixQuality, int satellites);
    bool ProjectPosition();
    void FollowVessel();
    void DrawVessel();
    void DrawTrackMark(int fixQuality);
    void PlaceDepthLabel();
    void UpdateDepthSpeedBox(bool sensorEnabled, bool positionCurrent);
    // The chart's speed box: a speed of this run, while the position is current.
    void ShowChartSpeed(bool positionCurrent);
    void SetLayerPen(int layer, TColor colour, int width);
    int VesselLayer();
    std::optional<int> WidthFrom(const std::string& text, const char* name);

    // Depth steps.
    std::optional<double> DepthAlertLimit();
    void ApplyDepthAlert(std::optional<double> limit);
    void WriteSurveyLogs(const skerra::survey::SounderReading& reading, const std::string& messageType,
                         double velocityUsed, double draft, const skerra::ArrivalStamp& arrival);
    // When the sounder's last line arrived: the latest of the lines delivered and of those
    // its port read and has not delivered yet.
    std::int64_t LastSensorArrival() const;

    SurveyDevices& devices_;
    const SurveySettingsSource& settings_;
    SurveyView& view_;
    THalvekCanvasCore& chart_;
    const SurveyClock& clock_;

    SurveyState state_;
    int lastShownFixQuality_ = 0;
    bool lowDepthShown_ = false;
    bool staleShown_ = false;          // the screen shows an old fix as no fix (see PositionShownCurrent)
    bool positionReportKept_ = false;  // the message window stays up for a lost position
    bool reportsKept_ = false;         // the message window is asked to stay up
    bool closingPorts_ = false;        // Stop closes the ports: their disconnects are no fault
    std::string lastGgaTime_;          // the time field of the last GGA
    bool lastGgaGaveFix_ = true;       // the last GGA was a new fix (else its position counts not)
    QString speedText_;                // the last speed for the realtime window, knots; empty: none this run
    bool speedKnown_ = false;          // an RMC or VTG of this run gave SpeedKnots

    // Map tick.
    std::unique_ptr<skerra::survey::GridProjection> projection_;
    std::string projectionProblem_;
    skerra::survey::VesselShape vesselShape_;
    double lastTrackEasting_ = 0, lastTrackNorthing_ = 0;
    bool trackStarted_ = false;
    LatencyMeter latency_;
    std::optional<std::tuple<double, std::string, int, TColor>> depthLabelSettings_;
    std::optional<std::pair<double, double>> lastDepthLabel_;  // the last label the chart took
    int vesselWidth_ = 2, trackWidth_ = 2;

    // Depths.
    skerra::survey::SounderScanFormat scanFormat_;

    // Readings refused for a value that is not a finite number, each reported once a run.
    bool depthRefused_ = false, speedRefused_ = false, rtkHeightRefused_ = false;
    bool checksumRefused_ = false;  // sounder sentences whose checksum does not match, reported once a run of them

    // Files.
    skerra::LogWriter& writer_;
    skerra::survey::SurveyLogs logs_;
    std::string eventLogProblem_;  // the day's event log's outage under way; empty: none
    int unseenSoundings_ = 0;      // logged without a position since the last report

    // Problems already reported since the last start: key -> text.
    std::map<std::string, std::string> reported_;
};

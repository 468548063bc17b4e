#include "SurveyEngine.h"

#include "canvas/widget/THalvekCanvasCore.h"
#include "navigation/survey/GeodesyLog.h"
#include "navigation/survey/GridProjection.h"
#include "navigation/survey/SurveyClock.h"
#include "navigation/survey/SurveyDevices.h"
#include "navigation/survey/SurveyEngineHelpers.h"
#include "navigation/survey/SurveySettingsSource.h"
#include "navigation/survey/SurveyView.h"
#include "platform/LogWriter.h"
#include "platform/NumberText.h"
#include "shell/SharedHeader.h"

using namespace skerra::survey;
using namespace skerra::survey::engine;

namespace {

// "<what> <port> (<reason>)": the port is left out when none was chosen, the reason when there is none.
QString portFailure(const QString& what, const QString& port, const QString& reason)
{
    QString line = what;
    if (!port.isEmpty()) line += ' ' + port;
    if (!reason.isEmpty()) line += " (" + reason + ')';
    return line;
}

const std::string kStoppedStatusLine = "Realtime stopped";

}  // namespace

SurveyEngine::SurveyEngine(SurveyDevices& devices, const SurveySettingsSource& settings, SurveyView& view,
                           THalvekCanvasCore& chart, const SurveyClock& clock, skerra::LogWriter* logs)
    : devices_(devices), settings_(settings), view_(view), chart_(chart), clock_(clock),
      writer_(logs ? *logs : skerra::LogWriter::Shared()),
      logs_(writer_, [this](const QString& report) { Report(report); }, [this] { return clock_.TickMs(); })
{
}

SurveyEngine::~SurveyEngine() = default;

// ---------------------------------------------------------------- reports

void SurveyEngine::Report(const QString& message, bool showWindow)
{
    state_.LastStatusMessage = LastStatusMessage = message;
    view_.AddMessageLine(message, showWindow);
    AppendAutoEvent(message.toStdString(), TodaysEventLogPath());
}

void SurveyEngine::ReportOnce(const std::string& key, const std::string& message)
{
    auto [it, inserted] = reported_.try_emplace(key, message);
    if (!inserted && it->second == message) return;
    it->second = message;
    Report(text(message));
}

void SurveyEngine::ReportEpisode(bool& failing, bool ok, const std::string& message)
{
    if (!ok && !failing) Report(text(message));
    failing = !ok;
}


// ---------------------------------------------------------------- the report tick

void SurveyEngine::ReportTick()
{
    logs_.Poll();
    ReportEventLogNews();
    ReportUnseenSoundings();
    KeepReportsShown();
}

void SurveyEngine::KeepReportsShown()
{
    const bool keep = positionReportKept_ || logs_.KeepReportsShown();
    if (keep == reportsKept_) return;
    reportsKept_ = keep;
    view_.KeepMessageWindowShown(keep);
}

void SurveyEngine::ReportEventLogNews()
{
    const std::string path = TodaysEventLogPath();
    for (const skerra::LogNews& news : writer_.TakeNews(path)) {
        const bool failed = news.kind == skerra::LogNews::Kind::NotWritten;
        if (failed == !eventLogProblem_.empty()) continue;  // the outage was said
        eventLogProblem_ = failed ? news.text : std::string();
        const std::string message =
            failed ? "Event log not written: " + news.text
                   : "Event log written again: " + news.text + " (" +
                         skerra::CountedEntries(std::size_t(news.entriesLost), "entry") + " could not be written)";
        state_.LastStatusMessage = LastStatusMessage = text(message);
        view_.AddMessageLine(text(message), true);
    }
}

void SurveyEngine::ReportUnseenSoundings()
{
    if (unseenSoundings_ == 0) return;
    const int count = std::exchange(unseenSoundings_, 0);
    Report(text(std::to_string(count) + (count == 1 ? " sounding" : " soundings") +
                " arrived while the program could not read: logged without a position"));
}

// ---------------------------------------------------------------- start and stop

void SurveyEngine::RealtimeClicked(bool buttonDown)
{
    state_.RealtimeButtonDown = buttonDown;
    if (state_.RealtimeState == 0)
        Start();
    else
        Stop();
}

void SurveyEngine::StopSurvey()
{
    if (state_.RealtimeState == 1) Stop();
}

void SurveyEngine::SetMapTimer(bool enabled)
{
    state_.MapTimerEnabled = enabled;
    view_.SetMapTimerEnabled(enabled);
}

void SurveyEngine::Start()
{
    reported_.clear();
    // One snapshot of the grid settings for this run: the map tick projects with it
    // and the geodesy log records it. Without a grid no position could be logged: the
    // survey does not start. A log that cannot be written does not stop the start.
    const GridSettingsTexts grid = settings_.GridSettings();
    GridFault fault;
    if (!BuildProjection(grid, &fault)) {
        RefuseStart(fault);
        return;
    }
    const std::string geodesyLog = LogGeodesySession(grid, clock_.Now(), LogFolder, writer_);
    state_.SoundingFix = {};
    staleShown_ = false;
    lastGgaTime_.clear();
    lastGgaGaveFix_ = true;
    // No speed of the last run shows with this run's first fix: none until this run has one.
    speedText_.clear();
    speedKnown_ = false;
    state_.SpeedKnots = state_.SpeedLabelKnots = 0;
    const QStringList gnssUnset = devices_.ApplyPortSettings(SurveyDevice::Gnss);
    const QStringList sounderUnset = devices_.ApplyPortSettings(SurveyDevice::Sounder);
    const std::vector<OffsetProblem> offsetProblems = ReadOffsets();

    QString reason;
    const bool gnssOpen = devices_.Open(SurveyDevice::Gnss, reason);
    if (gnssOpen) {
        state_.GpsStartTick = armedTick(clock_.TickMs());
    } else {
        Report(portFailure("Cannot open GPS port", FailedPort(SurveyDevice::Gnss, reason), reason));
        KeepPositionReportShown(true);  // while the survey runs without a position
    }

    const SensorSettingsValues sensor = settings_.SensorSettings();
    if (sensor.sensorEnabled) {
        const QString port = devices_.PortName(SurveyDevice::Sounder);
        const bool sounderOpen = devices_.Open(SurveyDevice::Sounder, reason);
        if (sounderOpen)
            view_.AddMessageLine("ZSENSOR Open called on port: " + port, false);
        else
            Report(portFailure("ZSENSOR Open failed:", FailedPort(SurveyDevice::Sounder, reason), reason), false);
        view_.SetEchogramTimerEnabled(true);
        state_.SensorStartTick = armedTick(clock_.TickMs());
        state_.SensorTimedOut = false;
        view_.ShowDepthFrames(false, false);
    } else {
        view_.ShowDepthFrames(false, false);
        view_.ShrinkRealtimeWindow();
    }
    logs_.Started(geodesyLog, devices_.RawLogPath(SurveyDevice::Gnss),
                  sensor.sensorEnabled ? devices_.RawLogPath(SurveyDevice::Sounder) : std::string());
    ReportUnsetSettings(gnssUnset, sensor.sensorEnabled ? sounderUnset : QStringList(), offsetProblems);
    lowDepthShown_ = false;

    view_.SetRealtimeRunning(true);
    // Logged whether the GNSS port opened or not: the sounder may run and log alone.
    AppendAutoEvent("Realtime STARTED", TodaysEventLogPath());
    state_.RealtimeState = 1;
}

// The button comes up again; the message window and the event log say why, a box
// names the setting to mend.
void SurveyEngine::RefuseStart(const GridFault& fault)
{
    state_.RealtimeButtonDown = false;
    view_.SetRealtimeButtonDown(false);
    Report(text("Realtime not started: Map: " + projectionProblem_), false);
    view_.RefuseStartForGrid(fault.control, fault.text);
}

// The port the user chose is named: when the settings refused it (no such device file),
// the device kept another port, or none, and its own reason is not about this one.
QString SurveyEngine::FailedPort(SurveyDevice device, QString& reason) const
{
    const QString port = devices_.PortName(device);
    const QString chosen = QString::fromStdString(settings_.PortChoice(device)).trimmed();
    if (chosen.isEmpty() || chosen == port) return port;
    reason = QStringLiteral("does not exist");
    return chosen;
}

// The run ends at once. Every line that arrived before is taken first, in its order;
// then the ports close. The rows still waiting for the storage are written by the log
// writer whenever the storage takes them: the reports say how many wait, and when all
// are written.
void SurveyEngine::Stop()
{
    devices_.DeliverArrivals();
    // The ports close on purpose: their disconnects are no fault to report.
    closingPorts_ = true;
    devices_.Close(SurveyDevice::Gnss);
    devices_.Close(SurveyDevice::Sounder);
    closingPorts_ = false;
    SetMapTimer(false);
    view_.SetEchogramTimerEnabled(false);
    state_.SensorDataSeen = false;
    state_.LastSensorTick = state_.SensorStartTick = 0;
    state_.SensorTimedOut = false;
    state_.GpsStartTick = 0;
    state_.SoundingFix.current = false;
    KeepPositionReportShown(false);
    view_.SetEchogramVisible(false);
    ShowReadingsStopped();
    view_.SetRealtimeRunning(false);
    state_.RealtimeButtonDown = false;  // whatever a disconnect did to it meanwhile
    view_.SetRealtimeButtonDown(false);
    ReportUnseenSoundings();
    logs_.Stopped();
    KeepReportsShown();
    AppendAutoEvent("Realtime STOPPED", TodaysEventLogPath());
    state_.RealtimeState = 0;
}

// Nothing on screen may pass for a live reading once the survey stopped: a depth
// alert's red goes, the chart's depth box empties, its position box says that the
// survey stopped, the status bar shows no position and the numbers window shows no
// readings, in no fix's colours.
void SurveyEngine::ShowReadingsStopped()
{
    if (chart_.BackColor == skerra::colors::Red) chart_.SetBackColor(settings_.NavigationDisplay().chartColour);
    chart_.SetCurrentDepth(0, 0, false);
    chart_.SetCurrentSpeed(0, false);
    state_.GGAOverlayText = kStoppedStatusLine;
    state_.LastFixQuality = 0;
    lastShownFixQuality_ = -1;  // the next start colours the GPS box by its first fix
    const QString none = QStringLiteral("---");
    view_.SetGnssNumbers(none, none, none, none);
    view_.SetSpeedText(none);
    view_.SetDepthTexts(none, none);
    view_.SetStatusPanelText(0, none);
    view_.SetStatusPanelText(1, none);
    view_.SetGpsBoxColour(skerra::colors::Silver);
    view_.SetDepthFrameColour(skerra::colors::Silver);
    chart_.Refresh();
}

bool SurveyEngine::BuildProjection(const GridSettingsTexts& grid, GridFault* fault)
{
    projection_ = GridProjection::Build(grid, projectionProblem_, fault);
    const GeodesyParameterTexts texts = BuildParameterTexts(grid);
    state_.DatumParams = texts.datum;
    state_.EllipsoidParams = EllipsoidParams = texts.ellipsoid;
    state_.TMParams = TMParams = texts.tm;
    return projection_ != nullptr;
}

std::vector<SurveyEngine::OffsetProblem> SurveyEngine::ReadOffsets()
{
    std::vector<OffsetProblem> problems;
    const SurveyOffsetsTexts offsets = settings_.Offsets();
    const struct {
        const char* key;
        const char* name;
        const std::string& value;
        double& copy;
    } edits[] = {
        {"offset.draft", "transducer draft", offsets.offsetA, state_.TransducerDraft},
        {"offset.sv", "sound velocity", offsets.soundVelocity, state_.SoundVelocity},
        {"offset.antenna", "antenna offset", offsets.offsetC, state_.AntennaOffset},
        {"offset.tide", "manual tide", offsets.tideHeight, state_.ManualTide},
    };
    for (const auto& e : edits) {
        if (const auto v = skerra::tryParseDouble(e.value))
            e.copy = *v;
        else
            problems.push_back(
                {e.key, e.name, e.value, std::string("Offsets: bad value in the ") + e.name + ": '" + e.value + "'"});
    }
    return problems;
}

void SurveyEngine::CopyOffsets()
{
    for (const OffsetProblem& p : ReadOffsets()) ReportOnce(p.key, p.message);
}

void SurveyEngine::ReportUnsetSettings(const QStringList& gnss, const QStringList& sounder,
                                       const std::vector<OffsetProblem>& offsets)
{
    QStringList offsetNames;
    for (const OffsetProblem& p : offsets) {
        reported_[p.key] = p.message;  // the summary said it: the lines that follow do not repeat it
        const QString name = text(p.name);
        offsetNames << (QString::fromStdString(p.value).trimmed().isEmpty()
                            ? name
                            : QStringLiteral("%1 '%2'").arg(name, text(p.value)));
    }
    QStringList groups;
    const auto add = [&groups](const char* group, const QStringList& names) {
        if (!names.isEmpty()) groups << QLatin1String(group) + QStringLiteral(" - ") + names.join(QStringLiteral(", "));
    };
    add("GPS Set", gnss);
    add("SBES Set", sounder);
    add("Offsets", offsetNames);
    if (!groups.isEmpty())
        Report(QStringLiteral("Not set, previous values kept: ") + groups.join(QStringLiteral("; ")));
}

// ---------------------------------------------------------------- port reports

void SurveyEngine::OnGnssConnect(const QString& port)
{
    Report("Connected to GPS on " + port, false);
    state_.RealtimeButtonDown = true;
    view_.SetRealtimeButtonDown(true);
    state_.VesselLayerId = chart_.LayerFindByName(vesselLayerName());
    if (state_.VesselLayerId >= 0) chart_.SetLayerAction(state_.VesselLayerId, 1);
}

void SurveyEngine::OnGnssDisconnect(const QString& port)
{
    if (closingPorts_) return;
    SetMapTimer(false);
    Report("Disconnected from GPS on " + port);
    state_.RealtimeButtonDown = false;
    view_.SetRealtimeButtonDown(false);
    MarkPositionStale(true);
}

void SurveyEngine::OnGnssIdle()
{
    SetMapTimer(false);
    state_.GpsLatitude = state_.GpsLongitude = 0;
    Report(QStringLiteral("GPS is idle!"));
    view_.SetGpsBoxColour(skerra::colors::Red);
    MarkPositionStale(true);
}

void SurveyEngine::OnGnssTimeout()
{
    Report(QStringLiteral("GPS Timeout!"));
    view_.SetGnssMonitorColour(skerra::colors::Red);
    MarkPositionStale(true);
}


skerra::ArrivalStamp SurveyEngine::Arrival(const std::optional<skerra::ArrivalStamp>& arrival) const
{
    return arrival ? *arrival : skerra::ArrivalStamp{clock_.TickMs(), clock_.Now()};
}

void SurveyEngine::ShowSpeed(bool live)
{
    ShowChartSpeed(live);
    if (!speedText_.isEmpty()) view_.SetSpeedText(live ? speedText_ : QStringLiteral("---"));
}

void SurveyEngine::KeepPositionReportShown(bool keep)
{
    positionReportKept_ = keep;
    KeepReportsShown();
}

void SurveyEngine::OnGnssSend(const std::string& sent) { Report("Command sent to device: " + text(sent)); }

// The sounder's sentences: depths corrected, shown, alarmed and logged with the fix
// current when they arrived; the sensor watch and the echogram's depth.

#include "SurveyEngine.h"

#include "canvas/widget/THalvekCanvasCore.h"
#include "navigation/survey/DepthCorrection.h"
#include "navigation/survey/SounderSentence.h"
#include "navigation/survey/SurveyClock.h"
#include "navigation/survey/SurveyDevices.h"
#include "navigation/survey/SurveyEngineHelpers.h"
#include "navigation/survey/SurveySettingsSource.h"
#include "navigation/survey/SurveyView.h"
#include "platform/NumberText.h"

using namespace skerra::survey;
using namespace skerra::survey::engine;

namespace {

constexpr double kAlertOffValue = 1e-7;  // a depth that never raises the alert

}  // namespace

void SurveyEngine::OnSensorTimeout()
{
    Report(QStringLiteral("Sensor TimeOut."));
    view_.SetDepthFrameColour(skerra::colors::Red);
}

bool SurveyEngine::SensorWatchTick()
{
    if (state_.SensorTimedOut || state_.SensorStartTick == 0) return false;
    const std::int64_t since = std::max(LastSensorArrival(), state_.SensorStartTick);
    if (clock_.TickMs() - since <= kSensorTimeoutMs) return false;
    state_.SensorTimedOut = true;
    view_.SetEchogramVisible(false);
    state_.SensorDataSeen = false;
    OnSensorTimeout();
    return true;
}

std::int64_t SurveyEngine::LastSensorArrival() const
{
    return std::max(state_.LastSensorTick, devices_.LastLineTick(SurveyDevice::Sounder));
}

std::optional<double> SurveyEngine::TakeEchogramDepth()
{
    const bool fresh = state_.NewDepthAvailable && devices_.Connected(SurveyDevice::Sounder);
    state_.NewDepthAvailable = false;
    if (!fresh) return std::nullopt;
    return state_.PrimaryDepth;
}

std::optional<double> SurveyEngine::DepthAlertLimit()
{
    const std::string value = settings_.NavigationDisplay().depthAlert;
    const auto limit = skerra::tryParseDouble(value);
    if (!limit) ReportOnce("depth alert", "Navigation settings: bad value in the depth alert: '" + value + "'");
    return limit;
}

void SurveyEngine::ApplyDepthAlert(std::optional<double> limit)
{
    if (!state_.RealtimeButtonDown || !limit) return;
    const double depth = state_.PrimaryDepth;
    const bool alert = depth <= *limit && depth != kAlertOffValue;
    chart_.SetBackColor(alert ? skerra::colors::Red : settings_.NavigationDisplay().chartColour);
    chart_.Refresh();
}

void SurveyEngine::OnSensorLine(const std::string& line, const std::optional<skerra::ArrivalStamp>& arrival)
{
    state_.LastSensorTick = armedTick(Arrival(arrival).tickMs);
    state_.SensorTimedOut = false;
    const SensorSettingsValues sensor = settings_.SensorSettings();
    if (!state_.SensorDataSeen) {
        view_.SetEchogramVisible(true);
        lowDepthShown_ = SounderTypeHasLowDepth(sensor.messageType);
        view_.ShowDepthFrames(true, lowDepthShown_);
        state_.SensorDataSeen = true;
    }
    if (settings_.EchoToMonitor()) view_.AddSensorMonitorLine(line);
    view_.SetDepthFrameColour(skerra::colors::Lime);

    const std::optional<double> limit = DepthAlertLimit();
    if (limit) state_.DepthAlertLimit = *limit;
    CopyOffsets();
    const double draft = state_.TransducerDraft;

    const skerra::ScanFormat* format = scanFormat_.For(sensor.scanFormat);
    const SounderReading reading = ReadSounderLine(line, sensor.messageType, format);
    if (!reading.accepted) return;
    ReportEpisode(checksumRefused_, !reading.badChecksum,
                  "Sounder: a sentence with a wrong checksum was refused: '" + line + "'");
    if (!format) ReportOnce("scan format", "Sounder: " + scanFormat_.Problem());

    CorrectedDepths depths;
    if (reading.parsed) {
        depths = CorrectDepths(reading, state_.SoundVelocity, draft, settings_.SoundVelocityProfile());
        ReportEpisode(depthRefused_, !depths.outOfRange, "Sounder: " + depths.problem + ": '" + line + "'");
        if (!depths.problem.empty() && !depths.outOfRange)
            ReportOnce(depths.ok ? "profile range" : "sound velocity", "Sounder: " + depths.problem);
    }
    if (!depths.ok) {
        state_.TrueDepthHigh = state_.TrueDepthLow = state_.PrimaryDepth = 0;
        view_.SetDepthTexts(QStringLiteral("--.-"), QStringLiteral("--.-"));
        return;
    }

    state_.TrueDepthHigh = depths.high;
    state_.TrueDepthLow = depths.low;
    state_.PrimaryDepth = reading.lowOnly ? depths.low : depths.high;
    view_.SetDepthTexts(fixed(depths.high, 2), fixed(depths.low, 2));
    if (reading.hasBattery) view_.SetBatteryText(fixed(reading.battery, 2));
    state_.NewDepthAvailable = true;
    ApplyDepthAlert(limit);

    if (reading.PrimaryRaw() != 0)
        WriteSurveyLogs(reading, sensor.messageType, depths.velocityUsed, draft, Arrival(arrival));
}

void SurveyEngine::WriteSurveyLogs(const SounderReading& reading, const std::string& messageType,
                                   double velocityUsed, double draft, const skerra::ArrivalStamp& arrival)
{
    // A sounding that arrived while the program could not read takes no fix: one that
    // came after it may already have been taken.
    if (arrival.unseen) ++unseenSoundings_;
    const bool current = !arrival.unseen && PositionCurrentAt(arrival.tickMs);
    const SurveyState::ProjectedFix& fix = state_.SoundingFix;
    CoordinateLogValues v;
    v.time = arrival.time;
    v.hasPosition = fix.known && !arrival.unseen;
    v.latitude = fix.latitude;
    v.longitude = fix.longitude;
    v.easting = fix.easting;
    v.northing = fix.northing;
    v.manualTide = state_.ManualTide;
    v.trueHigh = state_.TrueDepthHigh;
    v.trueLow = state_.TrueDepthLow;
    v.rawHigh = reading.rawHigh;
    v.rawLow = reading.rawLow;
    v.messageFormat = messageType;
    v.soundVelocity = velocityUsed;
    v.draft = draft;
    // A stale position has no fix, and the last fix's RTK heights are no current ones.
    v.fixQuality = current ? devices_.GnssFix().fixQuality : 0;
    v.hasRtkHeights = current;
    v.antennaHeight = state_.RtkAntennaHeight;
    v.rtkTide = state_.RtkTide;
    logs_.WriteSounding(v, current, state_.ManualTide - state_.PrimaryDepth);
}

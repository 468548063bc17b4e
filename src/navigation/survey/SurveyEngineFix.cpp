// The GNSS sentences and the fix a sounding takes: which GGA makes a fix current, what
// takes it away, and how old it may be for a line that arrived at a given moment.

#include "SurveyEngine.h"

#include "canvas/widget/THalvekCanvasCore.h"
#include "devices/serial/NmeaSentenceFinder.h"
#include "devices/serial/NmeaSentenceParser.h"
#include "navigation/survey/FixQuality.h"
#include "navigation/survey/GnssSentences.h"
#include "navigation/survey/GridProjection.h"
#include "navigation/survey/SurveyClock.h"
#include "navigation/survey/SurveyDevices.h"
#include "navigation/survey/SurveyEngineHelpers.h"
#include "navigation/survey/SurveySettingsSource.h"
#include "navigation/survey/SurveyView.h"
#include "platform/NumberText.h"

#include <cmath>

using namespace skerra::survey;
using namespace skerra::survey::engine;

// No sounding takes the last position until a new fix arrives; the realtime window and
// the chart's position box say that there is no fix and show no speed as live, and a
// report stays on screen while the survey runs.
void SurveyEngine::MarkPositionStale(bool reported)
{
    state_.SoundingFix.current = false;
    staleShown_ = false;
    ShowPositionStale();
    if (reported && state_.RealtimeState == 1) KeepPositionReportShown(true);
}

void SurveyEngine::ShowPositionStale()
{
    UpdateStatusTexts(0, 0);
    view_.SetGpsBoxColour(GpsBoxColour(0));
    lastShownFixQuality_ = 0;
    ShowSpeed(false);
    chart_.Refresh();
}

bool SurveyEngine::PositionCurrentAt(std::int64_t tick)
{
    const SurveyState::ProjectedFix& fix = state_.SoundingFix;
    if (fix.current && tick - fix.tick > kFixMaxAgeMs) MarkPositionStale(false);
    return fix.current;
}

bool SurveyEngine::PositionShownCurrent()
{
    const SurveyState::ProjectedFix& fix = state_.SoundingFix;
    if (!fix.current) return false;
    if (clock_.TickMs() - fix.tick <= kFixMaxAgeMs) return true;
    if (!staleShown_) ShowPositionStale();
    staleShown_ = true;
    return false;
}

void SurveyEngine::RenewFix(std::int64_t tick)
{
    state_.SoundingFix.tick = tick;
    if (!staleShown_) return;
    staleShown_ = false;
    ShowSpeed(true);
}

void SurveyEngine::OnGnssLine(const std::string& line, const std::optional<skerra::ArrivalStamp>& arrived)
{
    const skerra::ArrivalStamp arrival = Arrival(arrived);
    if (!state_.MapTimerEnabled && state_.GpsStartTick != 0) {
        SetMapTimer(true);
        view_.SetGpsBoxColour(skerra::colors::Lime);
        view_.SetGnssMonitorColour(skerra::colors::White);
    }
    if (settings_.EchoToMonitor()) view_.AddGnssMonitorLine(line);

    // The sentence as the device reads it: binary bytes around it are no part of it.
    const std::string sentence(skerra::FindNmeaSentence(line));
    if (HasSentenceType(sentence, "HDT"))
        if (const auto heading = HdtHeading(sentence)) state_.GyroHeading = *heading;
    if (HasSentenceType(sentence, "RMC")) TakeSpeed(RmcSpeedKnots(sentence));
    if (HasSentenceType(sentence, "VTG")) TakeSpeed(VtgSpeedKnots(sentence));

    CopyOffsets();

    if (HasSentenceType(sentence, "GGA")) {
        if (const auto gga = GgaHeightValues(sentence)) TakeRtkHeights(*gga);
        TakeGgaEpoch(sentence, arrival);
    }

    // The device parses the line after this handler: this is the previous GGA's quality.
    const int quality = PositionCurrentAt(arrival.tickMs) ? devices_.GnssFix().fixQuality : 0;
    if (quality != lastShownFixQuality_) {
        view_.SetGpsBoxColour(GpsBoxColour(quality));
        lastShownFixQuality_ = quality;
    }
}

void SurveyEngine::TakeSpeed(std::optional<double> knots)
{
    if (!knots) return;
    state_.SpeedKnots = *knots;
    speedKnown_ = true;
}

void SurveyEngine::TakeRtkHeights(const GgaValues& gga)
{
    const auto rtk = RtkHeightsFromGga(gga, state_.AntennaOffset);
    if (gga.fixQuality == 4)
        ReportEpisode(rtkHeightRefused_, rtk.has_value(), "GPS: an RTK antenna height that is not a finite number was refused");
    if (!rtk) return;
    state_.RtkAntennaHeight = rtk->antennaHeight;
    state_.RtkTide = rtk->tide;
}

// A new fix keeps the position current (the device reports a position only when it
// changed); a GGA that is no fix makes it stale; a repeat changes nothing, so that
// with only repeats the position ages and goes stale.
void SurveyEngine::TakeGgaEpoch(const std::string& line, const skerra::ArrivalStamp& arrival)
{
    const GgaEpoch epoch = ReadGgaEpoch(line, lastGgaTime_);
    if (epoch.kind == GgaFix::Damaged) return;
    lastGgaTime_ = epoch.time;
    lastGgaGaveFix_ = epoch.kind == GgaFix::NewFix;
    if (epoch.kind == GgaFix::NoFix && state_.SoundingFix.current) MarkPositionStale(false);
    if (epoch.kind != GgaFix::NewFix) return;
    if (arrival.unseen) {  // a fix of a moment the program could not see: no sounding takes it
        state_.SoundingFix.current = false;
        return;
    }
    if (state_.SoundingFix.current)
        RenewFix(arrival.tickMs);
    else
        RecoverPosition(line, arrival);
}

// The device reports a position only when it changed: after a stale report a vessel
// that lies still would never have its fix back. The GGA itself brings it back.
void SurveyEngine::RecoverPosition(const std::string& line, const skerra::ArrivalStamp& arrival)
{
    skerra::NmeaFix fix;
    if (skerra::ParseSentence(line, fix).Position)
        OnGnssPosition(fix.Latitude, fix.Longitude, fix.Altitude, arrival);
}

void SurveyEngine::OnGnssPosition(double latitude, double longitude, double altitude,
                                  const std::optional<skerra::ArrivalStamp>& arrival)
{
    state_.GpsLatitude = latitude;
    state_.GpsLongitude = longitude;
    state_.GpsAltitude = altitude;
    // Each fix is projected as it arrives, with the start's grid snapshot: a sounding
    // logs this fix and the grid position that belongs to it.
    const auto grid = ProjectOntoGrid(latitude, longitude, altitude);
    if (!grid) {
        state_.SoundingFix.current = false;
        return;
    }
    if (!lastGgaGaveFix_) return;  // a repeated GGA that moved: not a new fix
    const skerra::ArrivalStamp stamp = Arrival(arrival);
    if (stamp.unseen) {  // shown, but no sounding takes it
        state_.SoundingFix.current = false;
        return;
    }
    const bool wasCurrent = state_.SoundingFix.current;
    const std::int64_t tick = stamp.tickMs;
    state_.SoundingFix = {latitude, longitude, grid->easting, grid->northing, true, true, tick};
    KeepPositionReportShown(false);
    if (wasCurrent)
        RenewFix(tick);
    else
        ShowSpeed(true);
}

void SurveyEngine::OnGnssSpeed(double kmh)
{
    ReportEpisode(speedRefused_, std::isfinite(kmh), "GPS: a speed that is not a finite number was refused");
    if (!std::isfinite(kmh)) return;
    const std::string knots = skerra::FormatFixed(kmh / 1.852, 1);
    state_.SpeedLabelKnots = skerra::tryParseDouble(knots).value_or(0.0);
    speedText_ = text(knots);
    if (state_.SoundingFix.current && !staleShown_) view_.SetSpeedText(speedText_);
}

std::optional<GridFix> SurveyEngine::ProjectOntoGrid(double latitude, double longitude, double altitude)
{
    if (!projection_ && projectionProblem_.empty()) BuildProjection(settings_.GridSettings());  // before any start
    if (!projection_) {
        ReportOnce("grid", "Map: " + projectionProblem_);
        return std::nullopt;
    }
    auto grid = projection_->Project(latitude, longitude, altitude);
    if (grid && !(std::isfinite(grid->easting) && std::isfinite(grid->northing) && std::isfinite(grid->convergence)))
        grid.reset();
    if (!grid) ReportOnce("projection", "Map: the position cannot be projected onto the grid");
    return grid;
}


// The map tick: the vessel, its track and depth labels, the status texts and the
// chart's boxes, drawn from the survey state.

#include "SurveyEngine.h"

#include "canvas/THLayer.h"
#include "canvas/widget/THalvekCanvasCore.h"
#include "navigation/survey/FixQuality.h"
#include "navigation/survey/GridProjection.h"
#include "navigation/survey/PositionText.h"
#include "navigation/survey/StatusLine.h"
#include "navigation/survey/SurveyClock.h"
#include "navigation/survey/SurveyDevices.h"
#include "navigation/survey/SurveyEngineHelpers.h"
#include "navigation/survey/SurveySettingsSource.h"
#include "navigation/survey/SurveyView.h"
#include "platform/DisplaySettings.h"
#include "platform/NumberText.h"

#include <cmath>

using namespace skerra::survey;
using namespace skerra::survey::engine;

void SurveyEngine::MapTick()
{
    const bool measure = settings_.LatencyWindowVisible();
    const std::int64_t started = clock_.TickMs();
    const bool havePosition = state_.GpsLatitude != 0 || state_.GpsLongitude != 0;
    const GnssFixValues fix = devices_.GnssFix();
    const SensorSettingsValues sensor = settings_.SensorSettings();
    const bool current = PositionShownCurrent();
    const int quality = current ? fix.fixQuality : 0;

    if (havePosition) view_.SetVesselPosition(state_.GpsLatitude, state_.GpsLongitude, state_.GpsAltitude);
    UpdateStatusTexts(quality, fix.satellites);

    // The vessel stays where it was last seen; the track, the depth labels and the
    // status bar take only a current position.
    if (havePosition && ProjectPosition()) {
        state_.GridHeading = (sensor.gyroEnabled ? state_.GyroHeading : fix.course) + state_.GridConvergence;
        FollowVessel();
        DrawVessel();
        if (current) {
            view_.SetStatusPanelText(0, text(DmsText(state_.GpsLatitude, state_.GpsLongitude)));
            view_.SetStatusPanelText(1, text(GridPositionText(state_.GridEasting, state_.GridNorthing)));
            DrawTrackMark(quality);
            PlaceDepthLabel();
        }
    }
    UpdateDepthSpeedBox(sensor.sensorEnabled, current);

    if (measure) {
        latency_.Add(clock_.TickMs() - started);
        view_.SetLatencyTexts(text(latency_.CurrentText()), text(latency_.AverageText()));
    }
}

void SurveyEngine::UpdateStatusTexts(int fixQuality, int satellites)
{
    // Without a fix the last fix's speed and heights are no readings.
    const bool live = fixQuality != 0;
    const bool offsetsOpen = settings_.OffsetsWindowVisible();
    const std::string tide = offsetsOpen || !live ? "-" : skerra::FormatFixed(state_.RtkTide, 2);
    const std::string antenna = live ? skerra::FormatFixed(state_.RtkAntennaHeight, 2) : "-";
    view_.SetGnssNumbers(text(skerra::IntToStr(fixQuality)), text(antenna), text(tide),
                         text(skerra::IntToStr(satellites)));
    state_.LastFixQuality = fixQuality;
    StatusLineValues line{fixQuality, {}, satellites, state_.RtkAntennaHeight, tide, {}};
    if (!speedText_.isEmpty()) line.speedKnots = state_.SpeedLabelKnots;
    line.live = live;
    if (settings_.SensorSettings().sensorEnabled && state_.DepthCurrent() && state_.PrimaryDepth > 0)
        line.depth = state_.PrimaryDepth;
    state_.GGAOverlayText = StatusLine(line);
}


bool SurveyEngine::ProjectPosition()
{
    const auto grid = ProjectOntoGrid(state_.GpsLatitude, state_.GpsLongitude, state_.GpsAltitude);
    if (!grid) return false;
    state_.GridEasting = grid->easting;
    state_.GridNorthing = grid->northing;
    state_.GridConvergence = grid->convergence;
    return true;
}

void SurveyEngine::FollowVessel()
{
    // While the user draws a shape the view stays where it is. The pan goes by whole
    // pixels, so the chart moves its picture instead of drawing it all again; the
    // vessel stays within half a pixel of the centre.
    if (state_.FollowVesselEnabled && !chart_.DrawingActive)
        chart_.WorldPanRounded(state_.GridEasting - (chart_.WorldLeft + chart_.WorldRight) / 2,
                        state_.GridNorthing - (chart_.WorldTop + chart_.WorldBottom) / 2);
    else
        chart_.Refresh();
}

std::optional<int> SurveyEngine::WidthFrom(const std::string& value, const char* name)
{
    const auto width = skerra::tryParseInt(value);
    if (!width) ReportOnce(name, std::string("Navigation settings: bad value in the ") + name + ": '" + value + "'");
    return width;
}

void SurveyEngine::SetLayerPen(int layer, TColor colour, int width)
{
    // Each change restyles every shape of the layer: only when it differs.
    const THLayer* l = chart_.FindLayer(layer);
    if (!l) return;
    if (l->penColor != colour) chart_.SetLayerPenFg(layer, colour);
    if (l->penWidth != width) chart_.SetLayerPenWidth(layer, width);
}

int SurveyEngine::VesselLayer()
{
    // A layout loaded since the port connected may have brought the layers anew.
    const THLayer* l = chart_.FindLayer(state_.VesselLayerId);
    if (!l || l->name != vesselLayerName()) state_.VesselLayerId = chart_.LayerFindByName(vesselLayerName());
    return state_.VesselLayerId;
}

void SurveyEngine::DrawVessel()
{
    const int layer = VesselLayer();
    if (layer < 0) return;
    chart_.CadClearShapes(layer);

    std::string problem;
    UpdateVesselShape(vesselShape_, settings_.VesselShape(), problem);
    if (!problem.empty()) ReportOnce("vessel shape", "Vessel shape: " + problem);

    const NavigationDisplayValues display = settings_.NavigationDisplay();
    if (const auto width = WidthFrom(display.vesselWidth, "vessel width")) vesselWidth_ = *width;
    SetLayerPen(layer, display.vesselColour, vesselWidth_);
    const double e = state_.GridEasting, n = state_.GridNorthing;
    for (const Segment& s : VesselLines(e, n, state_.GridHeading, vesselShape_)) chart_.DrawLine(s.x1, s.y1, s.x2, s.y2, layer);
    for (const double r : RingRadii(vesselShape_)) chart_.DrawCircle(e, n, r, layer);
}

void SurveyEngine::DrawTrackMark(int fixQuality)
{
    const double e = state_.GridEasting, n = state_.GridNorthing;
    if (!trackStarted_) {
        lastTrackEasting_ = e;
        lastTrackNorthing_ = n;
        trackStarted_ = true;
        return;
    }
    const NavigationDisplayValues display = settings_.NavigationDisplay();
    const auto distance = skerra::tryParseDouble(display.trackDistance);
    if (!distance) {
        ReportOnce("track distance", "Navigation settings: bad value in the track distance: '" + display.trackDistance + "'");
        return;
    }
    const double moved = std::hypot(e - lastTrackEasting_, n - lastTrackNorthing_);
    if (moved <= 0 || moved < *distance) return;  // a stationary vessel adds no mark

    const TrackLayerChoice choice = TrackLayerFor(fixQuality, display);
    const int layer = chart_.LayerFindByName(QString::fromLatin1(choice.layerName));
    if (layer >= 0) {
        if (const auto width = WidthFrom(display.trackWidth, "track width")) trackWidth_ = *width;
        SetLayerPen(layer, choice.colour, trackWidth_);
        if (display.lineOrDot)
            chart_.DrawLine(e, n, lastTrackEasting_, lastTrackNorthing_, layer);
        else
            chart_.DrawPoint(e, n, layer);
    }
    lastTrackEasting_ = e;
    lastTrackNorthing_ = n;
}

void SurveyEngine::PlaceDepthLabel()
{
    if (!DisplaySettings::ShowDepthLabels || !state_.DepthCurrent() || !(state_.PrimaryDepth > 0)) return;
    auto wanted = std::tuple{DisplaySettings::DepthLabelSpacing, DisplaySettings::DepthLabelFontName,
                             DisplaySettings::DepthLabelFontSize, DisplaySettings::DepthLabelTextColor};
    if (depthLabelSettings_ != wanted) {
        chart_.SetDepthLabelSettings(true, DisplaySettings::DepthLabelSpacing,
                                     text(DisplaySettings::DepthLabelFontName), DisplaySettings::DepthLabelFontSize,
                                     DisplaySettings::DepthLabelTextColor);
        depthLabelSettings_ = std::move(wanted);
    }
    // The chart drops a label within the spacing of any label it holds; near the
    // last one it took, the engine need not ask (the chart's test runs over all labels).
    const double e = state_.GridEasting, n = state_.GridNorthing;
    if (chart_.DepthLabels.empty()) lastDepthLabel_.reset();
    if (lastDepthLabel_ && std::hypot(e - lastDepthLabel_->first, n - lastDepthLabel_->second) < chart_.DepthLabelSpacing)
        return;
    chart_.AddDepthLabel(e, n, state_.PrimaryDepth);
    if (!chart_.DepthLabels.empty() && chart_.DepthLabels.back().x == e && chart_.DepthLabels.back().y == n)
        lastDepthLabel_ = std::pair{e, n};
}

void SurveyEngine::UpdateDepthSpeedBox(bool sensorEnabled, bool positionCurrent)
{
    if (sensorEnabled) {
        // Only a current depth is shown; the low one beside it while its frame is up
        // and it is not already the primary depth.
        const bool current = state_.DepthCurrent();
        const bool showLow = current && lowDepthShown_ && state_.TrueDepthHigh != 0;
        chart_.SetCurrentDepth(current ? state_.PrimaryDepth : 0, showLow ? state_.TrueDepthLow : 0, current);
    }
    ShowChartSpeed(positionCurrent);
}

void SurveyEngine::ShowChartSpeed(bool positionCurrent)
{
    const bool shown = positionCurrent && speedKnown_;
    chart_.SetCurrentSpeed(shown ? state_.SpeedKnots : 0, shown);
}

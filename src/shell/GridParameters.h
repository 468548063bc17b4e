#pragma once
// The number edits of the settings window's geodetic tab, by the control that holds
// each, which of them the chosen grid uses, and the rules their texts must meet. No
// widgets.

#include "shell/SurveySettingsValues.h"

#include <optional>
#include <span>
#include <string>

namespace skerra {

// Which grids use an edit.
enum class GridUse { Always, TransverseMercator, Lambert, LambertOneParallel, LambertTwoParallels };

// What a number must be for the grid to exist.
enum class GridRule {
    Any,             // any finite number
    Positive,        // a length or scale factor: above 0
    Flattening,      // 0 or more, below 1 (the eccentricity below 1)
    DatumScale,      // parts per million: the scale 1 + ppm/1e6 above 0
    Latitude,        // -90 to 90
    StandardParallel // a cone's parallel: between the poles
};

struct GridParameter {
    const char* control;                      // the edit's object name, e.g. "edSF"
    std::string GridSettingsTexts::*text;     // where its text travels
    const char* name;                         // in the event log's words, e.g. "scale factor"
    GridUse use;
    GridRule rule;
};

// Every geodetic number edit in the window's order: ellipsoid, datum shifts, TM, LCC.
std::span<const GridParameter> gridParameters();

// Whether the grid the settings choose (TM, or Lambert with one or two standard
// parallels) uses the edit. An edit it does not use is never read.
bool gridUses(const GridSettingsTexts& settings, const GridParameter& parameter);

// Whether a number meets the edit's rule under the settings' grid: a scale factor of
// 0 or a pole as a standard parallel gives no grid.
bool givesGrid(const GridSettingsTexts& settings, const GridParameter& parameter, double value);

enum class GridParameterProblem { Empty, NotANumber, NoGrid };

// A used edit whose text makes no grid: its control, text and what is wrong.
struct GridParameterFault {
    std::string control;
    std::string text;
    GridParameterProblem problem = GridParameterProblem::NotANumber;
    const GridParameter* parameter = nullptr;
};

enum class EmptyEdits { Allowed, Refused };

// The first edit the chosen grid uses whose text is not a number ("." decimals,
// blanks around allowed) or is a number that gives no grid. Empty edits are faults
// only when refused: the settings window saves a parameter not yet typed as it is,
// a survey cannot start without it.
std::optional<GridParameterFault> firstGridParameterFault(const GridSettingsTexts& settings, EmptyEdits empty);

}  // namespace skerra

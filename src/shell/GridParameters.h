#pragma once
// The number edits of the settings window's geodetic tab, by the control that holds
// each, and the rules their texts must meet. No widgets.

#include "shell/SurveySettingsValues.h"

#include <optional>
#include <span>
#include <string>

namespace skerra {

struct GridParameter {
    const char* control;                      // the edit's object name, e.g. "edSF"
    std::string GridSettingsTexts::*text;     // where its text travels
};

// Every geodetic number edit in the window's order: ellipsoid, datum shifts, TM, LCC.
std::span<const GridParameter> gridParameters();

// An edit whose text is not a number: its control and text.
struct GridParameterFault {
    std::string control;
    std::string text;
};

// The first edit with a text that is not a number ("." decimals, blanks around
// allowed). An empty edit is no fault here: a parameter not yet typed is saved as it is.
std::optional<GridParameterFault> firstUnreadableGridParameter(const GridSettingsTexts& settings);

}  // namespace skerra

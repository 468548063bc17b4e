#pragma once
// What the survey engine's files share: texts of numbers, armed ticks, the vessel's layer.

#include "platform/NumberText.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>

namespace skerra::survey::engine {

inline QString text(const std::string& s) { return QString::fromStdString(s); }
inline QString fixed(double v, int decimals) { return text(skerra::FormatFixed(v, decimals)); }

// A tick that is never 0, so 0 can mean "not armed".
inline std::int64_t armedTick(std::int64_t tick) { return std::max<std::int64_t>(tick, 1); }

// The layer the vessel is drawn on.
inline QString vesselLayerName() { return QStringLiteral("~~Halvek Vessel"); }

}  // namespace skerra::survey::engine

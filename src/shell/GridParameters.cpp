#include "GridParameters.h"

#include "platform/NumberText.h"

#include <cmath>

namespace skerra {

std::span<const GridParameter> gridParameters()
{
    using G = GridSettingsTexts;
    using U = GridUse;
    using R = GridRule;
    static const GridParameter parameters[] = {
        {"edSMA", &G::semiMajorAxis, "semi-major axis", U::Always, R::Positive},
        {"edIF", &G::flattening, "flattening", U::Always, R::Flattening},
        {"edRX", &G::rotationX, "rotation X", U::Always, R::Any},
        {"edRY", &G::rotationY, "rotation Y", U::Always, R::Any},
        {"edRZ", &G::rotationZ, "rotation Z", U::Always, R::Any},
        {"edSX", &G::shiftX, "shift X", U::Always, R::Any},
        {"edSY", &G::shiftY, "shift Y", U::Always, R::Any},
        {"edSZ", &G::shiftZ, "shift Z", U::Always, R::Any},
        {"edPPM", &G::scalePpm, "scale (ppm)", U::Always, R::DatumScale},
        {"edCM", &G::centralMeridian, "central meridian", U::TransverseMercator, R::Any},
        {"edRL", &G::referenceLatitude, "reference latitude", U::TransverseMercator, R::Latitude},
        {"edSF", &G::scaleFactor, "scale factor", U::TransverseMercator, R::Positive},
        {"edFE", &G::falseEasting, "false easting", U::TransverseMercator, R::Any},
        {"edFN", &G::falseNorthing, "false northing", U::TransverseMercator, R::Any},
        {"eLCCSP1", &G::lccStandardParallel1, "Lambert standard parallel 1", U::LambertTwoParallels,
         R::StandardParallel},
        {"eLCCSP2", &G::lccStandardParallel2, "Lambert standard parallel 2", U::LambertTwoParallels,
         R::StandardParallel},
        // With one parallel the central parallel is the standard parallel.
        {"eLCCCP", &G::lccLatitudeOfOrigin, "Lambert latitude of origin", U::Lambert, R::Latitude},
        {"eLCCM", &G::lccCentralMeridian, "Lambert central meridian", U::Lambert, R::Any},
        {"eLCCSF", &G::lccScaleFactor, "Lambert scale factor", U::LambertOneParallel, R::Positive},
        {"eLCCFE", &G::lccFalseEasting, "Lambert false easting", U::Lambert, R::Any},
        {"eLCCFN", &G::lccFalseNorthing, "Lambert false northing", U::Lambert, R::Any},
    };
    return parameters;
}

bool gridUses(const GridSettingsTexts& s, const GridParameter& p)
{
    switch (p.use) {
    case GridUse::Always: return true;
    case GridUse::TransverseMercator: return !s.useLambert;
    case GridUse::Lambert: return s.useLambert;
    case GridUse::LambertOneParallel: return s.useLambert && s.lambert1SP;
    case GridUse::LambertTwoParallels: return s.useLambert && !s.lambert1SP;
    }
    return true;
}

bool givesGrid(const GridSettingsTexts& s, const GridParameter& p, double value)
{
    if (!std::isfinite(value)) return false;
    // The single standard parallel of a one-parallel cone: no cone at a pole or at the equator.
    if (p.text == &GridSettingsTexts::lccLatitudeOfOrigin && s.useLambert && s.lambert1SP)
        return std::fabs(value) < 90 && value != 0;
    switch (p.rule) {
    case GridRule::Any: return true;
    case GridRule::Positive: return value > 0;
    case GridRule::Flattening: return value >= 0 && value < 1;
    case GridRule::DatumScale: return 1 + value * 1e-6 > 0;
    case GridRule::Latitude: return std::fabs(value) <= 90;
    case GridRule::StandardParallel: return std::fabs(value) < 90;
    }
    return true;
}

std::optional<GridParameterFault> firstGridParameterFault(const GridSettingsTexts& settings, EmptyEdits empty)
{
    for (const GridParameter& p : gridParameters()) {
        if (!gridUses(settings, p)) continue;
        const std::string& text = settings.*p.text;
        if (trimBlanks(text).empty()) {
            if (empty == EmptyEdits::Refused) return GridParameterFault{p.control, text, GridParameterProblem::Empty, &p};
            continue;
        }
        const std::optional<double> value = tryParseDouble(text);
        if (!value) return GridParameterFault{p.control, text, GridParameterProblem::NotANumber, &p};
        if (!givesGrid(settings, p, *value)) return GridParameterFault{p.control, text, GridParameterProblem::NoGrid, &p};
    }
    return std::nullopt;
}

}  // namespace skerra

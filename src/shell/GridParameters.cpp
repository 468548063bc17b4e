#include "GridParameters.h"

#include "platform/NumberText.h"

namespace skerra {

std::span<const GridParameter> gridParameters()
{
    using G = GridSettingsTexts;
    static const GridParameter parameters[] = {
        {"edSMA", &G::semiMajorAxis},
        {"edIF", &G::flattening},
        {"edRX", &G::rotationX},
        {"edRY", &G::rotationY},
        {"edRZ", &G::rotationZ},
        {"edSX", &G::shiftX},
        {"edSY", &G::shiftY},
        {"edSZ", &G::shiftZ},
        {"edPPM", &G::scalePpm},
        {"edCM", &G::centralMeridian},
        {"edRL", &G::referenceLatitude},
        {"edSF", &G::scaleFactor},
        {"edFE", &G::falseEasting},
        {"edFN", &G::falseNorthing},
        {"eLCCSP1", &G::lccStandardParallel1},
        {"eLCCSP2", &G::lccStandardParallel2},
        {"eLCCCP", &G::lccLatitudeOfOrigin},
        {"eLCCM", &G::lccCentralMeridian},
        {"eLCCSF", &G::lccScaleFactor},
        {"eLCCFE", &G::lccFalseEasting},
        {"eLCCFN", &G::lccFalseNorthing},
    };
    return parameters;
}

std::optional<GridParameterFault> firstUnreadableGridParameter(const GridSettingsTexts& settings)
{
    for (const GridParameter& p : gridParameters()) {
        const std::string& text = settings.*p.text;
        if (!trimBlanks(text).empty() && !tryParseDouble(text)) return GridParameterFault{p.control, text};
    }
    return std::nullopt;
}

}  // namespace skerra

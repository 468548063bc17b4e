#include "GeodesyLog.h"

#include "platform/LogWriter.h"

namespace skerra::survey {

namespace {

std::string dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

std::string yesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

std::string GeodesyLogPath(const std::string& logFolder, const QDate& date)
{
    return logFolder + dateText(date) + " Geodesy.txt";
}

std::vector<std::string> GeodesyLogHeader(const QDate& date)
{
    return {"GEODETIC PARAMETERS LOG - " + dateText(date), std::string(40, '='), ""};
}

std::vector<std::string> GeodesyLogBlock(const GridSettingsTexts& g, const QTime& time)
{
    return {
        "=== SESSION START: " + time.toString(QStringLiteral("HHmmsszzz")).toStdString() + " ===",
        "",
        "--- ELLIPSOID ---",
        "Semi-Major Axis: " + g.semiMajorAxis,
        "Inverse Flattening: " + g.flattening,
        "",
        "--- DATUM TRANSFORMATION ---",
        "Name of Datum: " + g.datumName,
        "Use DTP: " + yesNo(g.useDatumTransformation),
        "X/Y/Z Rotation: " + g.rotationX + ", " + g.rotationY + ", " + g.rotationZ,
        "X/Y/Z Shift: " + g.shiftX + ", " + g.shiftY + ", " + g.shiftZ,
        "Scale PPM: " + g.scalePpm,
        "",
        "--- TRANSVERSE MERCATOR ---",
        "Use TM: " + yesNo(g.useTransverseMercator),
        "CM: " + g.centralMeridian + ", Ref Lat: " + g.referenceLatitude + ", SF: " + g.scaleFactor,
        "FE: " + g.falseEasting + ", FN: " + g.falseNorthing,
        "",
        "--- LAMBERT CONFORMAL CONIC ---",
        "Use LCC: " + yesNo(g.useLambert),
        "SP1: " + g.lccStandardParallel1 + ", SP2: " + g.lccStandardParallel2,
        "CP: " + g.lccLatitudeOfOrigin + ", CM: " + g.lccCentralMeridian,
        "FE: " + g.lccFalseEasting + ", FN: " + g.lccFalseNorthing,
        "",
        std::string(40, '-'),
        "",
    };
}

std::string GeodesyLogText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

skerra::LogFileOptions GeodesyLogOptions(const QDate& date) { return {GeodesyLogText(GeodesyLogHeader(date)), false, true}; }

}  // namespace skerra::survey

std::string LogGeodesySession(const GridSettingsTexts& grid, const QDateTime& now, const std::string& logFolder,
                              skerra::LogWriter& writer)
{
    using namespace skerra::survey;
    const std::string path = GeodesyLogPath(logFolder, now.date());
    writer.Append(path, GeodesyLogText(GeodesyLogBlock(grid, now.time())), GeodesyLogOptions(now.date()));
    return path;
}

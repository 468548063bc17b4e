#pragma once
// The realtime geodesy log: at every realtime start the grid parameters that the
// map tick uses for this run are appended to the day's "<date> Geodesy.txt" in the
// start day's LOG folder. A new file begins with a three-line header; each start
// adds one block of 26 lines. Lines end with CR LF, no byte-order mark. The file
// is only ever appended to, never read back and rewritten. It is written by the log
// writer's thread; a block the storage refuses is kept there and tried again until
// written.

#include "platform/LogFile.h"
#include "shell/SurveySettingsValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <string>
#include <vector>

namespace skerra::survey {

// logFolder (ending with "/") + "YYYY-MM-DD Geodesy.txt" for the date of the call.
std::string GeodesyLogPath(const std::string& logFolder, const QDate& date);

// "GEODETIC PARAMETERS LOG - YYYY-MM-DD", forty "=" and an empty line.
std::vector<std::string> GeodesyLogHeader(const QDate& date);

// The session block: the start time ("hhnnsszzz"), the ellipsoid, the datum
// transformation, Transverse Mercator and Lambert parameters, verbatim; the three
// switches as "Yes" or "No".
std::vector<std::string> GeodesyLogBlock(const GridSettingsTexts& grid, const QTime& time);

// The lines joined, each ending with CR LF.
std::string GeodesyLogText(const std::vector<std::string>& lines);

// The day's file: its header written with the first block into an empty file, its
// folder made when missing.
skerra::LogFileOptions GeodesyLogOptions(const QDate& date);

}  // namespace skerra::survey

namespace skerra {
class LogWriter;
}

// One realtime start's entry: the block for `grid` at `now`, queued on `writer` for
// the day's file in logFolder. Returns the file's path.
std::string LogGeodesySession(const GridSettingsTexts& grid, const QDateTime& now, const std::string& logFolder,
                              skerra::LogWriter& writer);

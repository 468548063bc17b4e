#pragma once
// The files a survey writes, as the engine keeps them: the coordinate CSV and the
// simple XYZ file of the start day, the geodesy log and the devices' raw logs.
//
// Rows are queued on the log writer and never waited for. What the writer tells of
// these files is reported on the engine's report tick: a log that could not be
// written, or whose storage has not answered for a few seconds, once an outage; one
// that takes rows again, once, with the rows it could not take. Stop waits for none of
// it: the writer goes on with the stopped run's rows. Where some still wait a while
// after the Stop (at once when the storage is known not to take them), the report says
// how many, for which file, and later that every one of them is written, so the
// surveyor knows when the storage may be taken away.

#include "navigation/survey/SurveyCsvLines.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace skerra {
class LogWriter;
struct LogNews;
}

namespace skerra::survey {

class SurveyLogs {
public:
    using Reporter = std::function<void(const QString& text)>;
    using TickClock = std::function<std::int64_t()>;  // monotonic milliseconds

    // How long after a Stop the rows still waiting for working storage are told.
    static constexpr std::int64_t kStoppedRunToldAfterMs = 1000;

    // The coordinate CSV and the simple XYZ file are named now, from the start day's
    // folders (CoordinatesCsvPath, XyzFolder, StartDate).
    SurveyLogs(skerra::LogWriter& writer, Reporter report, TickClock clock);

    // A run started with these logs (an empty path: none).
    void Started(const std::string& geodesyLog, const std::string& gnssRawLog, const std::string& sounderRawLog);
    // One sounding's row of the coordinate CSV, and with a current fix its point of the
    // simple XYZ file.
    void WriteSounding(const CoordinateLogValues& row, bool withFix, double elevation);
    // The run stopped: the logs whose rows still wait are followed until they are written.
    void Stopped();
    // Reports the news of the logs: outages, their ends, a stopped run's rows written.
    void Poll();
    // A log is not written, or a stopped run's rows still wait: the reports stay up.
    bool KeepReportsShown() const;

    const std::string& CoordinatesPath() const { return coordinates_.path; }

private:
    enum class Kind { Survey, Raw, Geodesy };
    struct WatchedLog {
        std::string path;
        Kind kind = Kind::Survey;
        bool failing = false;                   // a report said it is not written, and none since that it is
        // A stopped run's entries still to settle: up to this count, since that tick.
        bool stoppedRunWaiting = false;
        std::uint64_t stoppedRunEntries = 0;
        std::int64_t stoppedAt = 0;
        bool stoppedRunTold = false;            // a report said that they wait
    };
    template <class Visit>
    void ForEachLog(Visit visit);
    void PollLog(WatchedLog& log);
    void ReportNews(WatchedLog& log, const skerra::LogNews& news);
    void Watch(WatchedLog& log, Kind kind, const std::string& path);
    void FollowStoppedRun(WatchedLog& log);
    void TellStoppedRunWaiting(WatchedLog& log, std::size_t waiting, bool atStop);

    skerra::LogWriter& writer_;
    Reporter report_;
    TickClock clock_;
    WatchedLog coordinates_, xyz_, geodesy_, gnssRaw_, sounderRaw_;
};

}  // namespace skerra::survey

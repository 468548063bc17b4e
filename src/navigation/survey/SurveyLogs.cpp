#include "navigation/survey/SurveyLogs.h"

#include "platform/LogWriter.h"
#include "shell/SharedHeader.h"

namespace skerra::survey {
namespace {

// "row"/"rows" in a survey log, "line"/"lines" in a raw log.
std::string counted(std::size_t count, bool lines) { return skerra::CountedEntries(count, lines ? "line" : "row"); }

std::string notWritten(std::int64_t count, bool lines)
{
    return " (" + counted(std::size_t(count), lines) + " could not be written)";
}

std::string waiting(std::size_t count, bool lines) { return " (" + counted(count, lines) + " waiting)"; }

// The survey logs' files: their header with the first row, fallback names, the folder made again.
const skerra::LogFileOptions& coordinatesOptions()
{
    static const skerra::LogFileOptions options{CoordinatesCsvHeaderLine(), true, true};
    return options;
}
const skerra::LogFileOptions& xyzOptions()
{
    static const skerra::LogFileOptions options{SimpleXyzHeaderLine(), true, true};
    return options;
}

}  // namespace

SurveyLogs::SurveyLogs(skerra::LogWriter& writer, Reporter report, TickClock clock)
    : writer_(writer), report_(std::move(report)), clock_(std::move(clock)),
      coordinates_{CoordinatesCsvPath, Kind::Survey},
      xyz_{XyzFolder + StartDate + " Simple XYZ.csv", Kind::Survey},
      geodesy_{{}, Kind::Geodesy},
      gnssRaw_{{}, Kind::Raw},
      sounderRaw_{{}, Kind::Raw}
{
}

template <class Visit>
void SurveyLogs::ForEachLog(Visit visit)
{
    for (WatchedLog* log : {&coordinates_, &xyz_, &geodesy_, &gnssRaw_, &sounderRaw_}) visit(*log);
}

void SurveyLogs::Watch(WatchedLog& log, Kind kind, const std::string& path)
{
    if (log.path == path) return;  // the same file: what it still owes is followed on
    log = {path, kind};
}

void SurveyLogs::Started(const std::string& geodesyLog, const std::string& gnssRawLog, const std::string& sounderRawLog)
{
    Watch(geodesy_, Kind::Geodesy, geodesyLog);
    Watch(gnssRaw_, Kind::Raw, gnssRawLog);
    Watch(sounderRaw_, Kind::Raw, sounderRawLog);
}

void SurveyLogs::WriteSounding(const CoordinateLogValues& row, bool withFix, double elevation)
{
    writer_.Append(coordinates_.path, CoordinatesCsvLine(row), coordinatesOptions());
    if (withFix) writer_.Append(xyz_.path, SimpleXyzLine(row.easting, row.northing, elevation), xyzOptions());
}

void SurveyLogs::Stopped()
{
    Poll();
    ForEachLog([this](WatchedLog& log) {
        if (log.path.empty() || log.kind == Kind::Geodesy) return;
        const skerra::LogStatus status = writer_.Status(log.path);
        if (status.entriesWaiting == 0) return;
        // An earlier run's rows that were said to wait are said to be written with these.
        log.stoppedRunTold = log.stoppedRunWaiting && log.stoppedRunTold;
        log.stoppedRunWaiting = true;
        log.stoppedRunEntries = status.appended;
        log.stoppedAt = clock_();
        if (log.failing || status.failing) TellStoppedRunWaiting(log, status.entriesWaiting, true);
    });
}

void SurveyLogs::TellStoppedRunWaiting(WatchedLog& log, std::size_t count, bool atStop)
{
    log.stoppedRunTold = true;
    const bool lines = log.kind == Kind::Raw;
    const std::string name = lines ? "Raw log" : "Survey log";
    report_(QString::fromStdString((atStop ? name + " still not written when Realtime stopped: "
                                           : name + " still being written after Realtime stopped: ") +
                                   log.path + waiting(count, lines)));
}

// Said once the stopped run's entries are all written (when it was said that they wait).
void SurveyLogs::FollowStoppedRun(WatchedLog& log)
{
    if (!log.stoppedRunWaiting) return;
    const skerra::LogStatus status = writer_.Status(log.path);
    if (status.settled >= log.stoppedRunEntries) {
        log.stoppedRunWaiting = false;
        if (log.stoppedRunTold)
            report_(QString::fromStdString((log.kind == Kind::Raw ? "All lines of the stopped survey written: "
                                                                  : "All rows of the stopped survey written: ") +
                                           log.path));
        return;
    }
    if (!log.stoppedRunTold && clock_() - log.stoppedAt >= kStoppedRunToldAfterMs)
        TellStoppedRunWaiting(log, std::size_t(log.stoppedRunEntries - status.settled), false);
}

void SurveyLogs::Poll()
{
    ForEachLog([this](WatchedLog& log) { PollLog(log); });
}

void SurveyLogs::PollLog(WatchedLog& log)
{
    if (log.path.empty()) return;
    for (const skerra::LogNews& news : writer_.TakeNews(log.path)) ReportNews(log, news);
    FollowStoppedRun(log);
}

void SurveyLogs::ReportNews(WatchedLog& log, const skerra::LogNews& news)
{
    const bool failed = news.kind == skerra::LogNews::Kind::NotWritten;
    log.failing = failed;
    std::string text;
    switch (log.kind) {
    case Kind::Survey:
        text = failed ? "Survey log not written: " + news.text
                      : "Survey log written again: " + news.text + notWritten(news.entriesLost, false);
        break;
    case Kind::Raw:
        text = failed ? "Raw log not written: " + news.text
                      : "Raw log written again: " + news.text + notWritten(news.entriesLost, true);
        break;
    case Kind::Geodesy:
        text = failed ? "Geodesy log could not be written: " + news.text : "Geodesy log written: " + log.path;
        break;
    }
    report_(QString::fromStdString(text));
}

bool SurveyLogs::KeepReportsShown() const
{
    for (const WatchedLog* log : {&coordinates_, &xyz_, &geodesy_, &gnssRaw_, &sounderRaw_})
        if (log->failing || (log->stoppedRunWaiting && log->stoppedRunTold)) return true;
    return false;
}

}  // namespace skerra::survey

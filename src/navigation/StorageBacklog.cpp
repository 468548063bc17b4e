#include "navigation/StorageBacklog.h"

#include "platform/LogWriter.h"
#include "platform/StorageJobs.h"

namespace {

const QString kUnanswered = QStringLiteral(" (the storage does not answer)");

}  // namespace

StorageBacklog DescribeStorageBacklog(const std::vector<skerra::LogBacklog>& logs,
                                      const std::vector<std::shared_ptr<skerra::StorageJob>>& saves,
                                      std::chrono::milliseconds unansweredAfter)
{
    StorageBacklog backlog;
    for (const std::shared_ptr<skerra::StorageJob>& save : saves) {
        const bool unanswered = save->RunningLongerThan(unansweredAfter);
        backlog.unanswered = backlog.unanswered || unanswered;
        backlog.lines << save->What() + (unanswered ? kUnanswered : QString());
    }
    for (const skerra::LogBacklog& log : logs) {
        backlog.unanswered = backlog.unanswered || log.failing;
        backlog.lines << QString::fromStdString(log.path + ": " + skerra::CountedEntries(log.entriesWaiting, log.entryName) +
                                                " waiting") +
                             (log.failing ? kUnanswered : QString());
    }
    return backlog;
}

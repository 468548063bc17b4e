#pragma once
// What still waits for the storage when the program closes: the log files' entries and
// the saves under way, a line each for the surveyor, and whether any of them waits for
// storage that does not answer.

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace skerra {
class StorageJob;
struct LogBacklog;
}

struct StorageBacklog {
    QStringList lines;
    bool unanswered = false;
    bool empty() const { return lines.isEmpty(); }
};

// "<file>: 12 rows waiting", "<file>: 1 line waiting (the storage does not answer)",
// "the chart to <file> (the storage does not answer)"; the saves first. A save that has
// run longer than `unansweredAfter` does not answer.
StorageBacklog DescribeStorageBacklog(const std::vector<skerra::LogBacklog>& logs,
                                      const std::vector<std::shared_ptr<skerra::StorageJob>>& saves,
                                      std::chrono::milliseconds unansweredAfter);

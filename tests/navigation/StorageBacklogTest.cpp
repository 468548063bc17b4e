// What a close tells the surveyor of what still waits for the storage.

#include "navigation/StorageBacklog.h"

#include "Eventually.h"

#include "platform/LogWriter.h"
#include "platform/StorageJobs.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

TEST(StorageBacklog, ALineForEachFileAndSaveWithTheStorageThatDoesNotAnswer)
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    skerra::StorageJobs jobs;
    const auto hung = jobs.Start("the chart to /d/QMT/2026-12-12 1010.qmt", [&] {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
        return QString();
    });
    const auto queued = jobs.Start("the sound-velocity lists to /d/SVP/", [] { return QString(); });
    ASSERT_TRUE(eventually([&] { return hung->RunningLongerThan(std::chrono::milliseconds(20)); }));

    const std::vector<skerra::LogBacklog> logs{{"/d/LOG/2026-12-12 Coordinates.csv", 12, "row", false},
                                               {"/d/LOG/2026-12-12 ZQB_GNSS_V3.log", 1, "line", true}};
    const StorageBacklog backlog = DescribeStorageBacklog(logs, jobs.Unended(), std::chrono::milliseconds(10));
    EXPECT_EQ(backlog.lines, (QStringList{"the chart to /d/QMT/2026-12-12 1010.qmt (the storage does not answer)",
                                           "the sound-velocity lists to /d/SVP/",
                                           "/d/LOG/2026-12-12 Coordinates.csv: 12 rows waiting",
                                           "/d/LOG/2026-12-12 ZQB_GNSS_V3.log: 1 line waiting (the storage does not answer)"}));
    EXPECT_TRUE(backlog.unanswered);

    EXPECT_TRUE(DescribeStorageBacklog({}, {}, std::chrono::milliseconds(10)).empty());
    EXPECT_FALSE(DescribeStorageBacklog({logs[0]}, {}, std::chrono::milliseconds(10)).unanswered);
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    EXPECT_TRUE(queued->Wait(std::chrono::seconds(30)));
}

}  // namespace

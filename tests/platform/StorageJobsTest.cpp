// The storage jobs' thread: jobs in order, a caller that waits a bounded while for a
// job that hangs, the jobs not yet ended.

#include "platform/StorageJobs.h"

#include "Eventually.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using skerra::StorageJob;
using skerra::StorageJobs;

namespace {

// A job's storage call waits here until the gate opens.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    void pass()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return open; });
    }
    void let()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(StorageJobs, AJobThatHangsHoldsUpOnlyTheJobsBehindIt)
{
    auto gate = std::make_shared<Gate>();
    StorageJobs jobs;
    std::mutex mutex;
    std::vector<std::string> done;
    const auto work = [&](const char* name, QString problem) {
        return [&, name, problem] {
            std::lock_guard lock(mutex);
            done.push_back(name);
            return problem;
        };
    };
    const std::shared_ptr<StorageJob> hung = jobs.Start("the chart to a.qmt", [gate] {
        gate->pass();
        return QString();
    });
    const std::shared_ptr<StorageJob> refused = jobs.Start("the lists", work("lists", "No space left on device"));
    const std::shared_ptr<StorageJob> written = jobs.Start("the chart to b.qmt", work("chart", {}));

    EXPECT_FALSE(hung->Wait(50ms));  // the caller waits no longer than it asked
    EXPECT_FALSE(written->Ended());
    ASSERT_TRUE(eventually([&] { return hung->RunningLongerThan(10ms); }));
    EXPECT_FALSE(written->RunningLongerThan(0ms));  // waiting for its turn: not under way
    std::vector<QString> unended;
    for (const auto& job : jobs.Unended()) unended.push_back(job->What());
    EXPECT_EQ(unended, (std::vector<QString>{"the chart to a.qmt", "the lists", "the chart to b.qmt"}));

    gate->let();
    ASSERT_TRUE(written->Wait(30s));
    EXPECT_TRUE(hung->Ended());
    EXPECT_EQ(hung->Problem(), "");
    EXPECT_EQ(refused->Problem(), "No space left on device");
    EXPECT_EQ(written->Problem(), "");
    EXPECT_EQ(done, (std::vector<std::string>{"lists", "chart"}));
    EXPECT_TRUE(eventually([&] { return jobs.Unended().empty(); }));
}

TEST(StorageJobs, AJobThatThrowsEndsWithItsReason)
{
    StorageJobs jobs;
    const auto job = jobs.Start("the chart", []() -> QString { throw std::runtime_error("cannot allocate"); });
    ASSERT_TRUE(job->Wait(30s));
    EXPECT_EQ(job->Problem(), "cannot allocate");
}

// The program that ends while a job hangs does not wait for it (if it did, this test
// would never end: the gate opens only after the jobs are gone).
TEST(StorageJobs, TheEndDoesNotWaitForAJobThatHangs)
{
    auto gate = std::make_shared<Gate>();
    std::shared_ptr<StorageJob> job;
    {
        StorageJobs jobs;
        job = jobs.Start("the chart", [gate] {
            gate->pass();
            return QString();
        });
    }
    gate->let();
    EXPECT_TRUE(job->Wait(30s));
}

}  // namespace

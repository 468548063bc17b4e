#include "platform/StorageJobs.h"

#include <deque>
#include <thread>
#include <utility>

namespace skerra {

bool StorageJob::Wait(std::chrono::milliseconds wait) const
{
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, wait, [this] { return finished_; });
}

QString StorageJob::Problem() const
{
    std::lock_guard lock(mutex_);
    return problem_;
}

bool StorageJob::RunningLongerThan(std::chrono::milliseconds after) const
{
    std::lock_guard lock(mutex_);
    return !finished_ && began_ && Clock::now() - *began_ > after;
}

void StorageJob::Began()
{
    std::lock_guard lock(mutex_);
    began_ = Clock::now();
}

void StorageJob::Finished(QString problem)
{
    {
        std::lock_guard lock(mutex_);
        problem_ = std::move(problem);
        finished_ = true;
    }
    ended_.notify_all();
}

struct StorageJobs::State {
    struct Queued {
        std::shared_ptr<StorageJob> job;
        Work work;
    };
    mutable std::mutex mutex;
    std::condition_variable work;
    std::deque<Queued> queue;
    std::vector<std::shared_ptr<StorageJob>> unended;  // queued or under way
    bool ending = false;

    // The thread: no exception leaves it.
    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return ending || !queue.empty(); });
            if (queue.empty()) return;
            Queued next = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            next.job->Began();
            QString problem;
            try {
                problem = next.work();
            } catch (const std::exception& e) {
                problem = QString::fromLocal8Bit(e.what());
            } catch (...) {
                problem = QStringLiteral("unknown exception");
            }
            next.job->Finished(problem);
            lock.lock();
            std::erase(unended, next.job);
        }
    }
};

StorageJobs::StorageJobs() : state_(std::make_shared<State>())
{
    std::thread([state = state_] { state->serve(); }).detach();
}

StorageJobs::~StorageJobs()
{
    std::lock_guard lock(state_->mutex);
    state_->ending = true;
    state_->work.notify_all();
}

StorageJobs& StorageJobs::Shared()
{
    static StorageJobs jobs;
    return jobs;
}

std::shared_ptr<StorageJob> StorageJobs::Start(const QString& what, Work work)
{
    auto job = std::make_shared<StorageJob>(what);
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back({job, std::move(work)});
    state_->unended.push_back(job);
    state_->work.notify_one();
    return job;
}

std::vector<std::shared_ptr<StorageJob>> StorageJobs::Unended() const
{
    std::lock_guard lock(state_->mutex);
    return state_->unended;
}

}  // namespace skerra

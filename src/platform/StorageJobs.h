#pragma once
// Files written as a whole that the windows must not wait for (the layout, the
// sound-velocity lists' copies): each job's bytes are made in memory by the caller,
// and a thread of its own writes them, the jobs one after another in the order they
// came, so that storage that hangs holds up only the jobs behind it. The caller may
// wait a bounded while for its job and look again later; nothing is reported here.
//
// The thread is left to a job that does not return when the program ends.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace skerra {

class StorageJob {
public:
    using Clock = std::chrono::steady_clock;
    explicit StorageJob(QString what) : what_(std::move(what)) {}

    // What the job writes, for the surveyor ("the chart to <file>").
    const QString& What() const { return what_; }
    // Waits at most `wait` for the job to end; true when it has.
    bool Wait(std::chrono::milliseconds wait) const;
    bool Ended() const { return Wait(std::chrono::milliseconds(0)); }
    // Why it failed; empty when it was written (or has not ended).
    QString Problem() const;
    // It has been under way (not waiting for its turn) for longer than `after`.
    bool RunningLongerThan(std::chrono::milliseconds after) const;

    // The jobs' thread: the job begins, and ends with its problem.
    void Began();
    void Finished(QString problem);

private:
    const QString what_;
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    std::optional<Clock::time_point> began_;
    bool finished_ = false;
    QString problem_;
};

class StorageJobs {
public:
    using Work = std::function<QString()>;  // writes; returns why it failed, empty when written

    StorageJobs();
    ~StorageJobs();
    StorageJobs(const StorageJobs&) = delete;
    StorageJobs& operator=(const StorageJobs&) = delete;

    // The program's jobs.
    static StorageJobs& Shared();

    // Queues `work`, described as `what`.
    std::shared_ptr<StorageJob> Start(const QString& what, Work work);
    // The jobs not yet ended, in their order.
    std::vector<std::shared_ptr<StorageJob>> Unended() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace skerra

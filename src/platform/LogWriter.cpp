#include "LogWriter.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace skerra {
namespace {

using Clock = LogWriter::Clock;

constexpr std::size_t kNewsBound = 64;  // a file nobody asks about keeps no more

struct Entry {
    std::string text;
    std::uint64_t order = 0;
    std::shared_ptr<std::promise<bool>> written;  // someone watches it
};

void tellWatcher(Entry& entry, bool written)
{
    if (!entry.written) return;
    entry.written->set_value(written);
    entry.written.reset();
}

std::string waitingText(std::size_t entries, const LogFileOptions& options)
{
    return CountedEntries(entries, options.entryName) + " waiting";
}

}  // namespace

// One file: its queue and its outage, guarded by the writer's mutex; the LogFile itself
// is touched by the thread alone.
struct FileQueue {
    FileQueue(const std::string& path, const LogFileOptions& options, const FileCallHook& hook) : file(path, options)
    {
        if (hook) file.SetCallHook(hook);
    }

    LogFile file;
    std::deque<Entry> entries;
    std::size_t inCall = 0;                   // entries the thread is writing now
    bool closing = false;                     // the thread is closing the file
    std::optional<Clock::time_point> retryAt;  // refused entries wait until then
    bool singleNext = false;  // a write of several entries was refused: the next tries one alone
    bool closeWanted = false;
    std::uint64_t appended = 0, settled = 0;  // see LogStatus
    LogStatus status;
    std::vector<LogNews> news;

    bool busy() const { return inCall > 0 || closing; }
    std::size_t waiting() const { return entries.size() + inCall; }
    bool idle() const { return entries.empty() && !busy() && !closeWanted; }

    void tell(LogNews item)
    {
        if (news.size() < kNewsBound) news.push_back(std::move(item));
    }
    void beginOutage(const std::string& problem)
    {
        status.problem = problem;
        if (status.failing) return;
        status.failing = true;
        tell({LogNews::Kind::NotWritten, problem, 0});
    }
    void endOutage(const std::string& writtenTo)
    {
        if (status.failing) tell({LogNews::Kind::WrittenAgain, writtenTo, status.entriesLost});
        status.failing = false;
        status.entriesLost = 0;
        status.problem.clear();
    }
    static bool unanswered(const std::optional<Clock::time_point>& callSince, Clock::time_point now,
                           std::chrono::milliseconds after)
    {
        return callSince && now - *callSince >= after;
    }
    // A call (for this file or another: its entries wait behind it) that has not
    // returned for `after` begins an outage of a file with entries waiting.
    void checkUnanswered(const std::optional<Clock::time_point>& callSince, Clock::time_point now,
                         std::chrono::milliseconds after)
    {
        if (status.failing || waiting() == 0 || !unanswered(callSince, now, after)) return;
        beginOutage(file.Path() + " does not answer (" + waitingText(waiting(), file.Options()) + ")");
    }
};

struct LogWriter::State {
    Limits limits;
    FileCallHook hook;
    mutable std::mutex mutex;
    std::condition_variable work;     // entries came, or the end
    std::condition_variable settled;  // entries were written or refused
    std::map<std::string, std::unique_ptr<FileQueue>> files;
    std::uint64_t nextOrder = 0;
    bool ending = false;
    bool givenUp = false;
    std::optional<Clock::time_point> callSince;  // the thread's call under way began then

    FileQueue& queueOf(const std::string& path, const LogFileOptions& options)
    {
        auto& queue = files[path];
        if (!queue) queue = std::make_unique<FileQueue>(path, options, hook);
        return *queue;
    }

    FileQueue* find(const std::string& path) const
    {
        const auto it = files.find(path);
        return it == files.end() ? nullptr : it->second.get();
    }

    bool allIdle() const
    {
        for (const auto& [path, queue] : files)
            if (!queue->idle()) return false;
        return true;
    }

    // Nothing to write now: every queue is written, save refused entries that wait to
    // be tried again.
    bool allSettled() const
    {
        for (const auto& [path, queue] : files)
            if (!queue->idle() && !(queue->retryAt && !queue->busy())) return false;
        return true;
    }

    // The storage took an entry: refused entries are tried again now.
    void retryRefusedEntries()
    {
        for (auto& [path, queue] : files) queue->retryAt.reset();
    }

    void push(const std::string& path, Entry entry, const LogFileOptions& options)
    {
        std::lock_guard lock(mutex);
        FileQueue& queue = queueOf(path, options);
        if (callSince) queue.checkUnanswered(callSince, Clock::now(), limits.unansweredAfter);
        ++queue.appended;
        if (queue.status.failing && queue.entries.size() >= limits.entryBound) {
            ++queue.status.entriesLost;
            ++queue.settled;
            tellWatcher(entry, false);
            return;
        }
        entry.order = nextOrder++;
        queue.closeWanted = false;  // the file is wanted again
        queue.entries.push_back(std::move(entry));
        work.notify_one();
    }

    // The file whose first entry came first, of those that may be written now; else
    // when the next refused entry may be tried again.
    FileQueue* next(Clock::time_point now, std::optional<Clock::time_point>& wakeAt)
    {
        FileQueue* best = nullptr;
        for (auto& [path, queue] : files) {
            if (queue->busy()) continue;
            if (queue->entries.empty()) {
                if (queue->closeWanted && !best) best = queue.get();
                continue;
            }
            if (queue->retryAt && *queue->retryAt > now) {
                if (!wakeAt || *queue->retryAt < *wakeAt) wakeAt = queue->retryAt;
                continue;
            }
            if (!best || best->entries.empty() || queue->entries.front().order < best->entries.front().order)
                best = queue.get();
        }
        return best;
    }

    // The entries that go out in one write: every one waiting, up to kBatchBytes (one
    // alone after a refused write of several).
    static std::vector<Entry> takeBatch(FileQueue& queue)
    {
        std::vector<Entry> batch;
        std::size_t bytes = 0;
        do {
            bytes += queue.entries.front().text.size();
            batch.push_back(std::move(queue.entries.front()));
            queue.entries.pop_front();
        } while (!queue.singleNext && !queue.entries.empty() &&
                 bytes + queue.entries.front().text.size() <= kBatchBytes);
        queue.singleNext = false;
        return batch;
    }

    void settle(FileQueue& queue, std::vector<Entry>& batch, bool ok, const std::string& problem,
                const std::string& writtenTo)
    {
        queue.inCall = 0;
        if (ok) {
            retryRefusedEntries();
            queue.endOutage(writtenTo);
            queue.settled += batch.size();
            for (Entry& entry : batch) tellWatcher(entry, true);
            return;
        }
        queue.beginOutage(problem);
        // Kept, in their order, before what came meanwhile. A disk that is nearly full
        // may take one entry where it refused several: that is tried at once.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue.entries.push_front(std::move(*it));
        if (batch.size() > 1)
            queue.singleNext = true;
        else
            queue.retryAt = Clock::now() + limits.retryAfter;
    }

    // One file call, outside the lock.
    static bool write(FileQueue& queue, const std::vector<Entry>& batch, std::string& problem, std::string& writtenTo)
    {
        try {
            std::string text;
            if (batch.size() == 1) {
                text = batch.front().text;
            } else {
                std::size_t size = 0;
                for (const Entry& entry : batch) size += entry.text.size();
                text.reserve(size);
                for (const Entry& entry : batch) text += entry.text;
            }
            const bool ok = queue.file.Append(text);
            problem = queue.file.Problem();
            writtenTo = queue.file.CurrentPath();
            return ok;
        } catch (...) {
            problem = "cannot write to " + queue.file.Path();
            return false;
        }
    }

    static void close(FileQueue& queue)
    {
        try {
            queue.file.Close();
        } catch (...) {
        }
    }

    // The thread: no exception leaves it. One from the bookkeeping (no memory left)
    // gives up the entries in hand and goes on.
    void serve()
    {
        for (;;) {
            try {
                run();
                return;
            } catch (...) {
                std::lock_guard lock(mutex);
                for (auto& [path, queue] : files) {
                    queue->inCall = 0;
                    queue->closing = false;
                }
                callSince.reset();
                settled.notify_all();
            }
        }
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            std::optional<Clock::time_point> wakeAt;
            FileQueue* queue = next(Clock::now(), wakeAt);
            if (!queue) {
                if (ending && allIdle()) return;
                if (wakeAt)
                    work.wait_until(lock, *wakeAt);
                else
                    work.wait(lock);
                continue;
            }
            callSince = Clock::now();
            if (queue->entries.empty()) {  // a close
                queue->closeWanted = false;
                queue->closing = true;
                lock.unlock();
                close(*queue);
                lock.lock();
                queue->closing = false;
            } else {
                std::vector<Entry> batch = takeBatch(*queue);
                queue->inCall = batch.size();
                std::string problem, writtenTo;
                lock.unlock();
                const bool ok = write(*queue, batch, problem, writtenTo);
                lock.lock();
                settle(*queue, batch, ok, problem, writtenTo);
            }
            callSince.reset();
            settled.notify_all();
        }
    }

    bool drain(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex);
        return settled.wait_for(lock, wait, [&] { return allSettled(); });
    }

    // Entries still waiting at the end are lost: told on stderr, their watchers told.
    // Those in a call that does not return are told the first time only.
    void tellLeftOver()
    {
        for (const auto& [path, queue] : files) {
            const std::size_t left = queue->entries.size() + (givenUp ? 0 : queue->inCall);
            if (left == 0) continue;
            std::fprintf(stderr, "Skerra: %zu %s not written to %s at close\n", left,
                         left == 1 ? "entry" : "entries", path.c_str());
            for (Entry& entry : queue->entries) tellWatcher(entry, false);
            queue->entries.clear();
            queue->status.entriesLost += std::int64_t(left);
            queue->settled += left;
        }
    }
};

LogWriter::LogWriter() : LogWriter(Limits{}) {}

LogWriter::LogWriter(Limits limits, FileCallHook hook) : state_(std::make_shared<State>())
{
    state_->limits = limits;
    state_->hook = std::move(hook);
    std::thread([state = state_] { state->serve(); }).detach();
}

LogWriter::~LogWriter()
{
    bool givenUp = false;
    {
        std::lock_guard lock(state_->mutex);
        givenUp = state_->givenUp;
    }
    if (!givenUp) state_->drain(state_->limits.closeWait);
    std::lock_guard lock(state_->mutex);
    state_->tellLeftOver();  // refused entries the storage still refuses among them
    state_->ending = true;
    state_->work.notify_all();
    // The thread ends once idle; one blocked in a call keeps the state alive until it returns.
}

LogWriter& LogWriter::Shared()
{
    static LogWriter writer;
    return writer;
}

void LogWriter::Append(const std::string& path, std::string entry, const LogFileOptions& options)
{
    state_->push(path, Entry{std::move(entry), 0, nullptr}, options);
}

std::future<bool> LogWriter::AppendWatched(const std::string& path, std::string entry, const LogFileOptions& options)
{
    auto written = std::make_shared<std::promise<bool>>();
    std::future<bool> result = written->get_future();
    state_->push(path, Entry{std::move(entry), 0, written}, options);
    return result;
}

LogStatus LogWriter::Status(const std::string& path) const
{
    std::lock_guard lock(state_->mutex);
    const FileQueue* queue = state_->find(path);
    if (!queue) return {};
    LogStatus status = queue->status;
    status.entriesWaiting = queue->waiting();
    status.appended = queue->appended;
    status.settled = queue->settled;
    return status;
}

std::vector<LogNews> LogWriter::TakeNews(const std::string& path)
{
    std::lock_guard lock(state_->mutex);
    FileQueue* queue = state_->find(path);
    if (!queue) return {};
    queue->checkUnanswered(state_->callSince, Clock::now(), state_->limits.unansweredAfter);
    return std::exchange(queue->news, {});
}

std::vector<LogBacklog> LogWriter::Backlog() const
{
    std::lock_guard lock(state_->mutex);
    const bool unanswered =
        FileQueue::unanswered(state_->callSince, Clock::now(), state_->limits.unansweredAfter);
    std::vector<LogBacklog> backlog;
    for (const auto& [path, queue] : state_->files)
        if (queue->waiting() > 0)
            backlog.push_back({path, queue->waiting(), queue->file.Options().entryName,
                               queue->status.failing || unanswered});
    return backlog;
}

bool LogWriter::Drain(std::chrono::milliseconds wait) { return state_->drain(wait); }

void LogWriter::Close(const std::string& path)
{
    std::lock_guard lock(state_->mutex);
    FileQueue* queue = state_->find(path);
    if (!queue) return;
    queue->closeWanted = true;
    state_->work.notify_one();
}

void LogWriter::GiveUp()
{
    std::lock_guard lock(state_->mutex);
    state_->tellLeftOver();
    state_->givenUp = true;
    state_->settled.notify_all();
}

}  // namespace skerra

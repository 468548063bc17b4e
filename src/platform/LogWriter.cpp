#include "LogWriter.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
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
    bool untilWritten = false;
    std::shared_ptr<std::promise<bool>> written;  // someone waits for it
    std::uint64_t run = 0;                        // the file's run it belongs to (see Finish)
};

std::string waitingText(std::size_t entries, const LogFileOptions& options)
{
    return std::to_string(entries) + " " + options.entryName + (entries == 1 ? "" : "s") + " waiting";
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
    bool writing = false;                       // the thread is in a call for this file
    bool writingEarlierRun = false;             // for an entry of a finished run
    std::optional<Clock::time_point> retryAt;    // a kept entry waits until then
    bool closeWanted = false;
    std::uint64_t run = 0;  // counts the Finish calls: entries of an earlier run change no status
    LogStatus status;
    std::vector<LogNews> news;

    std::size_t waiting() const { return entries.size() + (writing && !writingEarlierRun ? 1 : 0); }
    bool idle() const { return entries.empty() && !writing && !closeWanted; }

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
    // A call (for this file or another: its entries wait behind it) that has not
    // returned for `after` begins an outage of a file with entries waiting.
    void checkUnanswered(const std::optional<Clock::time_point>& callSince, Clock::time_point now,
                         std::chrono::milliseconds after)
    {
        if (!callSince || status.failing || waiting() == 0 || now - *callSince < after) return;
        beginOutage(file.Path() + " does not answer (" + waitingText(waiting(), file.Options()) + ")");
    }
};

struct LogWriter::State {
    Limits limits;
    FileCallHook hook;
    mutable std::mutex mutex;
    std::condition_variable work;     // entries came, or the end
    std::condition_variable settled;  // an entry was written or given up
    std::map<std::string, std::unique_ptr<FileQueue>> files;
    std::uint64_t nextOrder = 0;
    bool ending = false;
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

    // Nothing to write now: every queue is written, save kept entries that wait to be
    // tried again.
    bool allSettled() const
    {
        for (const auto& [path, queue] : files)
            if (!queue->idle() && !(queue->retryAt && !queue->writing && !queue->closeWanted)) return false;
        return true;
    }

    // The storage took an entry: kept entries are tried again now.
    void retryKeptEntries()
    {
        for (auto& [path, queue] : files) queue->retryAt.reset();
    }

    void push(const std::string& path, Entry entry, const LogFileOptions& options)
    {
        std::lock_guard lock(mutex);
        FileQueue& queue = queueOf(path, options);
        if (queue.entries.size() >= limits.entryBound) {
            ++queue.status.entriesLost;
            queue.beginOutage(path + " does not answer (" + waitingText(queue.waiting(), queue.file.Options()) + ")");
            if (entry.written) entry.written->set_value(false);
            return;
        }
        entry.order = nextOrder++;
        entry.run = queue.run;
        queue.closeWanted = false;  // the file is wanted again
        queue.entries.push_back(std::move(entry));
        work.notify_one();
    }

    // The file whose first entry came first, of those that may be written now; else
    // when the next kept entry may be tried again.
    FileQueue* next(Clock::time_point now, std::optional<Clock::time_point>& wakeAt)
    {
        FileQueue* best = nullptr;
        for (auto& [path, queue] : files) {
            if (queue->writing) continue;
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

    void settle(FileQueue& queue, Entry& entry, bool ok, const std::string& problem, const std::string& writtenTo)
    {
        queue.writing = queue.writingEarlierRun = false;
        if (entry.run != queue.run) {  // finished meanwhile, and counted as lost then
            if (entry.written) entry.written->set_value(ok);
            return;
        }
        if (ok) {
            retryKeptEntries();
            queue.endOutage(writtenTo);
        } else {
            queue.beginOutage(problem);
            if (entry.untilWritten) {
                queue.retryAt = Clock::now() + limits.retryAfter;
                queue.entries.push_front(std::move(entry));
                return;
            }
            ++queue.status.entriesLost;
        }
        if (entry.written) entry.written->set_value(ok);
    }

    // One file call, outside the lock.
    static bool write(FileQueue& queue, const Entry& entry, std::string& problem, std::string& writtenTo)
    {
        try {
            const bool ok = queue.file.Append(entry.text);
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
                for (auto& [path, queue] : files) queue->writing = queue->writingEarlierRun = false;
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
            queue->writing = true;
            callSince = Clock::now();
            if (queue->entries.empty()) {  // a close
                queue->closeWanted = false;
                lock.unlock();
                close(*queue);
                lock.lock();
                queue->writing = queue->writingEarlierRun = false;
            } else {
                Entry entry = std::move(queue->entries.front());
                queue->entries.pop_front();
                std::string problem, writtenTo;
                lock.unlock();
                const bool ok = write(*queue, entry, problem, writtenTo);
                lock.lock();
                settle(*queue, entry, ok, problem, writtenTo);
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

    // Entries still waiting at the end, told on stderr.
    void tellLeftOver()
    {
        std::lock_guard lock(mutex);
        for (const auto& [path, queue] : files) {
            const std::size_t left = queue->waiting();
            if (left == 0) continue;
            std::fprintf(stderr, "Skerra: %zu %s not written to %s at close\n", left,
                         left == 1 ? "entry" : "entries", path.c_str());
            for (Entry& entry : queue->entries)
                if (entry.written) entry.written->set_value(false);
            queue->entries.clear();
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
    state_->drain(state_->limits.closeWait);
    state_->tellLeftOver();  // kept entries the storage still refuses among them
    std::lock_guard lock(state_->mutex);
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
    state_->push(path, Entry{std::move(entry), 0, false, nullptr}, options);
}

void LogWriter::AppendUntilWritten(const std::string& path, std::string entry, const LogFileOptions& options)
{
    state_->push(path, Entry{std::move(entry), 0, true, nullptr}, options);
}

bool LogWriter::AppendAndWait(const std::string& path, std::string entry, const LogFileOptions& options)
{
    auto written = std::make_shared<std::promise<bool>>();
    std::future<bool> result = written->get_future();
    state_->push(path, Entry{std::move(entry), 0, false, written}, options);
    return result.get();
}

LogStatus LogWriter::Status(const std::string& path) const
{
    std::lock_guard lock(state_->mutex);
    const FileQueue* queue = state_->find(path);
    if (!queue) return {};
    LogStatus status = queue->status;
    status.entriesWaiting = queue->waiting();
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

bool LogWriter::Drain(std::chrono::milliseconds wait) { return state_->drain(wait); }

void LogWriter::Close(const std::string& path)
{
    std::lock_guard lock(state_->mutex);
    FileQueue* queue = state_->find(path);
    if (!queue) return;
    queue->closeWanted = true;
    state_->work.notify_one();
}

LogStatus LogWriter::Finish(const std::string& path)
{
    std::lock_guard lock(state_->mutex);
    FileQueue* queue = state_->find(path);
    if (!queue) return {};
    queue->checkUnanswered(state_->callSince, Clock::now(), state_->limits.unansweredAfter);
    LogStatus before = queue->status;
    before.entriesLost += std::int64_t(queue->waiting());
    before.entriesWaiting = queue->waiting();
    for (Entry& entry : queue->entries)
        if (entry.written) entry.written->set_value(false);
    queue->entries.clear();
    queue->retryAt.reset();
    queue->status = {};
    queue->news.clear();
    ++queue->run;
    queue->writingEarlierRun = queue->writing;
    queue->closeWanted = true;
    state_->work.notify_one();
    return before;
}

}  // namespace skerra

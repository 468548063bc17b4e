#pragma once
// The program's log files written on a thread of their own, so that storage that
// hangs or fails slowly never holds up the windows. Each file has its queue: its
// entries are written in order, each whole (see LogFile), one file's entries taking
// turns with the others' in the order they came. The entries that wait for one file
// go out together, in one write, so a file on slow storage keeps up however many
// entries come.
//
// Nothing the storage can take is thrown away: an entry the storage refuses is kept
// and tried again (after Limits::retryAfter, and at once when the storage takes
// another entry), and the writer goes on with whatever is queued for as long as the
// program runs. Entries are lost only while a file's storage does not answer (a call
// failed, or has not returned for Limits::unansweredAfter) and Limits::entryBound of
// its entries already wait: those past the bound are counted. At the end the entries
// still waiting are lost too, counted and told on stderr.
//
// What each file went through is read on the caller's side: a status snapshot (entries
// waiting, entries lost in the outage under way, the problem) and news of each outage
// that began ("not written") and ended ("written again", with the entries lost
// meanwhile).
//
// The thread owns the open files. No exception leaves it. Destroying the writer waits
// Limits::closeWait at most for the queues to empty (not at all after GiveUp); the
// thread is left to a call that does not return.

#include "platform/FileCallHook.h"
#include "platform/LogFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace skerra {

struct LogNews {
    enum class Kind { NotWritten, WrittenAgain };
    Kind kind = Kind::NotWritten;
    std::string text;           // NotWritten: the problem; WrittenAgain: the file written to
    std::int64_t entriesLost = 0;  // WrittenAgain: the outage's entries that were not written
};

struct LogStatus {
    std::size_t entriesWaiting = 0;  // queued or being written
    std::int64_t entriesLost = 0;    // in the outage under way
    bool failing = false;            // an outage is under way
    std::string problem;             // the outage's
    std::uint64_t appended = 0;      // entries queued since the file was first named, lost ones too
    std::uint64_t settled = 0;       // of those, entries written or lost
};

// A file with entries still to write.
struct LogBacklog {
    std::string path;
    std::size_t entriesWaiting = 0;
    const char* entryName = "row";  // "row", or "line" in a raw log
    bool failing = false;           // its storage does not answer, or refuses
};

class LogWriter {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        // Entries a file keeps while its storage does not answer: ten minutes of a 20 Hz survey.
        std::size_t entryBound = 12000;
        std::chrono::milliseconds unansweredAfter{3000};
        std::chrono::milliseconds retryAfter{1000};  // a refused entry is tried again then
        std::chrono::milliseconds closeWait{2000};   // see the destructor
    };
    // The most bytes one write takes of a file's waiting entries.
    static constexpr std::size_t kBatchBytes = std::size_t(1) << 20;

    LogWriter();
    // hook: run before each storage call of every file (tests).
    explicit LogWriter(Limits limits, FileCallHook hook = {});
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // The program's writer.
    static LogWriter& Shared();

    // Queues `entry` for the file at `path`; `options` make the file the first time the
    // path is named. Never waits for the storage.
    void Append(const std::string& path, std::string entry, const LogFileOptions& options = {});
    // As Append; the future becomes true once the entry is written, false when it is
    // lost (past the bound, or left at the end).
    std::future<bool> AppendWatched(const std::string& path, std::string entry, const LogFileOptions& options = {});

    LogStatus Status(const std::string& path) const;
    // The news of `path` since the last call, oldest first.
    std::vector<LogNews> TakeNews(const std::string& path);
    // Every file with entries still to write, in the order of their paths.
    std::vector<LogBacklog> Backlog() const;

    // Waits at most `wait` until nothing is left to write now: every queue written, save
    // refused entries that wait to be tried again. True when so.
    bool Drain(std::chrono::milliseconds wait);
    // Closes the file once the entries queued for it are written; a later entry opens
    // it again.
    void Close(const std::string& path);
    // The program ends without the entries still waiting: they are counted as lost and
    // told on stderr now, and the end waits no more.
    void GiveUp();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace skerra

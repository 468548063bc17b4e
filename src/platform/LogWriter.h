#pragma once
// The program's log files written on a thread of their own, so that storage that
// hangs or fails slowly never holds up the windows. Each file has its queue: its
// entries are written in order, each whole (see LogFile), one file's entries taking
// turns with the others' in the order they came. While a write does not return, the
// entries wait in memory, up to a bound a file; entries past it are lost and counted.
//
// What each file went through is read on the caller's side: a status snapshot (entries
// waiting, entries lost in the outage under way, the problem) and news of each outage
// that began ("not written": a write failed, or the storage has not answered for
// Limits::unansweredAfter) and ended ("written again", with the entries lost meanwhile).
//
// The thread owns the open files. No exception leaves it. Destroying the writer waits
// Limits::closeWait at most for the queues to empty; what is left is lost, told on stderr, and
// the thread left to its blocked call.

#include "platform/FileCallHook.h"
#include "platform/LogFile.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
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
};

class LogWriter {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        std::size_t entryBound = 12000;  // entries waiting a file: ten minutes of a 20 Hz survey
        std::chrono::milliseconds unansweredAfter{3000};
        std::chrono::milliseconds retryAfter{1000};  // see AppendUntilWritten
        std::chrono::milliseconds closeWait{2000};   // see the destructor
    };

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
    // As Append; an entry the storage refuses is kept and tried again until written:
    // every Limits::retryAfter, and as soon as the storage takes another entry. It is
    // counted as lost only when the file is finished or the writer ends.
    void AppendUntilWritten(const std::string& path, std::string entry, const LogFileOptions& options = {});
    // Appends and waits, however long the storage takes, for the entry to be written:
    // for what the surveyor asks for. False when it was not.
    bool AppendAndWait(const std::string& path, std::string entry, const LogFileOptions& options = {});

    LogStatus Status(const std::string& path) const;
    // The news of `path` since the last call, oldest first.
    std::vector<LogNews> TakeNews(const std::string& path);

    // Waits at most `wait` until nothing is left to write now: every queue written, save
    // kept entries that wait to be tried again. True when so.
    bool Drain(std::chrono::milliseconds wait);
    // Closes the file once the entries queued for it are written; a later entry opens
    // it again.
    void Close(const std::string& path);
    // Ends the file's run: the entries still waiting (the one being written too) are
    // dropped and counted as lost, the outage under way ends untold (the next entry
    // begins a new one) and the file is closed once the thread is free. Returns the
    // status before, the dropped entries among the lost.
    LogStatus Finish(const std::string& path);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace skerra

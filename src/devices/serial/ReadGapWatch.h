#pragma once
// Notices when a port's reading thread could not read for longer than it should: the
// program was stopped whole (a laptop's lid closed, a debugger), or the machine did not
// let the thread run. The thread beats every kBeatMs while it waits for bytes, and it
// tells the watch each time it runs (a beat, or before a read): a run that comes more
// than the gap limit after the one before it ends a gap. The bytes that were waiting
// for the port at that moment arrived at some time within the gap, not when they are
// read: they are marked so (see SerialLinkSink::Unseen).

#include <cstdint>
#include <optional>

namespace skerra {

class ReadGapWatch {
public:
    static constexpr int kBeatMs = 5;

    explicit ReadGapWatch(std::int64_t gapMs) : gapMs_(gapMs) {}

    // The thread runs now (monotonic milliseconds); true when it could not run for
    // longer than the gap limit before (never at the first run).
    bool Ran(std::int64_t nowMs)
    {
        const bool gap = lastRunMs_ && nowMs - *lastRunMs_ > gapMs_;
        lastRunMs_ = nowMs;
        return gap;
    }

private:
    std::int64_t gapMs_;
    std::optional<std::int64_t> lastRunMs_;
};

}  // namespace skerra

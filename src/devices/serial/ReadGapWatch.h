#pragma once
// Notices when a port's reading thread could not read for longer than it should: the
// program was stopped whole (a laptop's lid closed, a debugger), or the machine did not
// let the thread run. The thread beats every kBeatMs while it waits for bytes, and it
// tells the watch each time it runs (a beat, or a read): a run that comes more than the
// gap limit after the one before it ends a gap. What the port then reads waited for it
// during the gap, at some moment of it, not when it is read (see
// SerialLinkSink::Unseen): the port is catching up until kQuietBeats beats in a row
// find nothing waiting for it. (A read of what waited may bring more of it: the driver
// hands it over as the port's buffer takes it.)

#include <cstddef>
#include <cstdint>
#include <optional>

namespace skerra {

class ReadGapWatch {
public:
    static constexpr int kBeatMs = 5;
    static constexpr int kQuietBeats = 2;

    explicit ReadGapWatch(std::int64_t gapMs) : gapMs_(gapMs) {}

    // The thread reads now (monotonic milliseconds).
    void Read(std::int64_t nowMs) { ran(nowMs); }
    // The thread beats now, with `waiting` bytes waiting for the port.
    void Beat(std::int64_t nowMs, std::size_t waiting)
    {
        ran(nowMs);
        if (!catchingUp_) return;
        quietBeats_ = waiting == 0 ? quietBeats_ + 1 : 0;
        if (quietBeats_ >= kQuietBeats) catchingUp_ = false;
    }
    // What the port reads now waited for it during a gap (or may have).
    bool CatchingUp() const { return catchingUp_; }

private:
    void ran(std::int64_t nowMs)
    {
        if (lastRunMs_ && nowMs - *lastRunMs_ > gapMs_) {
            catchingUp_ = true;
            quietBeats_ = 0;
        }
        lastRunMs_ = nowMs;
    }

    std::int64_t gapMs_;
    std::optional<std::int64_t> lastRunMs_;
    bool catchingUp_ = false;
    int quietBeats_ = 0;
};

}  // namespace skerra

#pragma once
// Wakes another thread's event loop: any thread may Raise; a QSocketNotifier on Fd()
// in the waiting thread fires, and Take there clears the signal. Nothing passes
// through it but the wake-up itself: the data it announces is shared under a lock.

namespace skerra {

class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    int Fd() const { return fd_; }
    void Raise();
    void Take();

private:
    int fd_ = -1;
};

}  // namespace skerra

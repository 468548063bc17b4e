#pragma once
// The lines of the serial devices, in the order they arrived.
//
// Each device's port is read on a thread of its own; every line is stamped as it is
// queued here, under the queue's lock, so the stamps of all devices run in the order
// of the queue. The thread that made the queue (the user-interface thread) hands the
// arrivals to their devices in that order: woken as they come, a slice of time at a
// time, so that a backlog left by a busy window thread neither stops the windows
// again nor loses its order. Whatever that thread does meanwhile delays the delivery
// only, never a stamp.
//
// The devices of the program share one queue (Shared), so a depth and a position are
// taken in the order they came whichever port brought them.

#include "devices/serial/ArrivalStamp.h"

#include <QtGlobal>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class QSocketNotifier;

namespace skerra {

class WakeSignal;

struct SerialArrival {
    enum class Kind { Line, Lost, Idle };
    int device = 0;
    Kind kind = Kind::Line;
    std::string text;  // the line; for Lost, why the device went
    ArrivalStamp stamp;
};

class SerialArrivalQueue {
public:
    using Clock = std::function<ArrivalStamp()>;
    using Device = std::function<void(const SerialArrival&)>;

    // A delivery that finds more waiting hands the rest over after the events that
    // came meanwhile.
    static constexpr qint64 DeliverySliceMs = 50;

    // The queue the devices share: made on first use on the user-interface thread,
    // kept while a device holds it.
    static std::shared_ptr<SerialArrivalQueue> Shared();

    SerialArrivalQueue();
    ~SerialArrivalQueue();
    SerialArrivalQueue(const SerialArrivalQueue&) = delete;
    SerialArrivalQueue& operator=(const SerialArrivalQueue&) = delete;

    // On the delivering thread: a device and what receives its arrivals; its id.
    int AddDevice(Device receive);
    void RemoveDevice(int device);
    // On the delivering thread: forgets what waits for the device (its port closed).
    void Discard(int device);

    // On any thread: queues an arrival, stamped now (unseen: it arrived at some moment
    // of a gap in the reading, see ArrivalStamp). Returns the stamp's tick.
    std::int64_t Push(int device, SerialArrival::Kind kind, std::string text, bool unseen = false);

    // On the delivering thread: hands what waits to the devices, in order; with
    // maxMs >= 0 for about that long at most. A delivery within a delivery (a handler
    // that runs an event loop) returns at once: the outer one goes on in order.
    void Deliver(qint64 maxMs = -1);
    std::size_t Waiting() const;

    // Tests stamp with their own clock; an empty one is the system's.
    void SetClock(Clock clock);

private:
    void wake();  // under mutex_

    mutable std::mutex mutex_;
    std::deque<SerialArrival> arrivals_;
    Clock clock_;
    bool woken_ = false;  // a wake-up is under way, or a delivery runs

    // The delivering thread's own.
    std::map<int, Device> devices_;
    int nextDevice_ = 1;
    bool delivering_ = false;
    std::unique_ptr<WakeSignal> wakeSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace skerra

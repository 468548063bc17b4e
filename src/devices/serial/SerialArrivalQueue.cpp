#include "devices/serial/SerialArrivalQueue.h"

#include "devices/serial/WakeSignal.h"
#include "platform/Clock.h"
#include "platform/HandlerGuard.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <algorithm>

namespace skerra {
namespace {

ArrivalStamp systemStamp() { return {tickCountMs(), currentDateTime()}; }

}  // namespace

std::shared_ptr<SerialArrivalQueue> SerialArrivalQueue::Shared()
{
    static std::weak_ptr<SerialArrivalQueue> shared;
    auto queue = shared.lock();
    if (!queue) {
        queue = std::make_shared<SerialArrivalQueue>();
        shared = queue;
    }
    return queue;
}

SerialArrivalQueue::SerialArrivalQueue()
    : wakeSignal_(std::make_unique<WakeSignal>()),
      notifier_(std::make_unique<QSocketNotifier>(wakeSignal_->Fd(), QSocketNotifier::Read))
{
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        wakeSignal_->Take();
        guarded(nullptr, [&] { Deliver(DeliverySliceMs); });
    });
}

SerialArrivalQueue::~SerialArrivalQueue() = default;

int SerialArrivalQueue::AddDevice(Device receive)
{
    const int id = nextDevice_++;
    devices_[id] = std::move(receive);
    return id;
}

void SerialArrivalQueue::RemoveDevice(int device)
{
    devices_.erase(device);
    Discard(device);
}

void SerialArrivalQueue::Discard(int device)
{
    const std::lock_guard lock(mutex_);
    arrivals_.erase(std::remove_if(arrivals_.begin(), arrivals_.end(),
                                   [device](const SerialArrival& a) { return a.device == device; }),
                    arrivals_.end());
}

std::int64_t SerialArrivalQueue::Push(int device, SerialArrival::Kind kind, std::string text, bool unseen)
{
    const std::lock_guard lock(mutex_);
    ArrivalStamp stamp = clock_ ? clock_() : systemStamp();
    stamp.unseen = unseen;
    const std::int64_t tick = stamp.tickMs;
    arrivals_.push_back({device, kind, std::move(text), std::move(stamp)});
    if (!woken_) wake();
    return tick;
}

void SerialArrivalQueue::wake()
{
    woken_ = true;
    wakeSignal_->Raise();
}

std::size_t SerialArrivalQueue::Waiting() const
{
    const std::lock_guard lock(mutex_);
    return arrivals_.size();
}

void SerialArrivalQueue::SetClock(Clock clock)
{
    const std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void SerialArrivalQueue::Deliver(qint64 maxMs)
{
    if (delivering_) return;
    delivering_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};

    QElapsedTimer spent;
    spent.start();
    for (;;) {
        SerialArrival arrival;
        {
            const std::lock_guard lock(mutex_);
            if (arrivals_.empty()) {
                woken_ = false;
                return;
            }
            arrival = std::move(arrivals_.front());
            arrivals_.pop_front();
        }
        if (const auto device = devices_.find(arrival.device); device != devices_.end()) {
            const Device receive = device->second;  // it may remove itself
            guarded(nullptr, [&] { receive(arrival); });
        }
        if (maxMs >= 0 && spent.elapsed() >= maxMs) {
            const std::lock_guard lock(mutex_);
            if (arrivals_.empty())
                woken_ = false;
            else
                wake();  // the rest after the events that wait
            return;
        }
    }
}

}  // namespace skerra

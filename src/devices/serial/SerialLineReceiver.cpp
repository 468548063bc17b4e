#include "devices/serial/SerialLineReceiver.h"

#include "devices/serial/SerialArrivalQueue.h"

#include <algorithm>

namespace skerra {

SerialLineReceiver::SerialLineReceiver(std::shared_ptr<SerialArrivalQueue> queue, int device)
    : queue_(std::move(queue)), device_(device)
{
}

void SerialLineReceiver::Received(const char* data, std::size_t size)
{
    if (size == 0) return;
    dataSeen_ = true;
    const std::lock_guard lock(mutex_);
    const std::size_t unseen = std::min(unseenBytes_, size);
    unseenBytes_ -= unseen;
    take(data, unseen, true);
    take(data + unseen, size - unseen, false);
}

void SerialLineReceiver::Unseen(std::size_t bytes)
{
    const std::lock_guard lock(mutex_);
    unseenBytes_ += bytes;
}

// Under mutex_.
void SerialLineReceiver::take(const char* data, std::size_t size, bool unseen)
{
    if (size == 0) return;
    lines_.Append(data, size);
    std::string line;
    while (lines_.NextLine(line)) lastArrival_ = queue_->Push(device_, SerialArrival::Kind::Line, std::move(line), unseen);
    lines_.CapPending();
}

void SerialLineReceiver::Lost(const QString& reason)
{
    queue_->Push(device_, SerialArrival::Kind::Lost, reason.toStdString());
}

void SerialLineReceiver::Clear()
{
    const std::lock_guard lock(mutex_);
    lines_.Clear();
    unseenBytes_ = 0;
    dataSeen_ = false;
    lastArrival_ = 0;
}

std::string SerialLineReceiver::Pending() const
{
    const std::lock_guard lock(mutex_);
    return lines_.Pending();
}

}  // namespace skerra

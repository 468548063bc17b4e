#include "devices/serial/SerialLineReceiver.h"

#include "devices/serial/SerialArrivalQueue.h"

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
    lines_.Append(data, size);
    std::string line;
    while (lines_.NextLine(line)) queue_->Push(device_, SerialArrival::Kind::Line, std::move(line));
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
    dataSeen_ = false;
}

std::string SerialLineReceiver::Pending() const
{
    const std::lock_guard lock(mutex_);
    return lines_.Pending();
}

}  // namespace skerra

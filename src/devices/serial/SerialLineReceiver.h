#pragma once
// One device's SerialLinkSink: cuts what its link receives into lines (see
// SerialLineAssembler) and queues each line, stamped, in the arrival queue; then the
// loss of the device after its last line. A line whose line feed was among the bytes
// that arrived while the port could not be read is stamped unseen. Runs on the link's
// reading thread; the device's own thread may look at the pending text, whether data
// came and when the last line arrived.

#include "devices/serial/SerialLineAssembler.h"
#include "devices/serial/SerialLink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace skerra {

class SerialArrivalQueue;

class SerialLineReceiver final : public SerialLinkSink {
public:
    SerialLineReceiver(std::shared_ptr<SerialArrivalQueue> queue, int device);

    void Received(const char* data, std::size_t size) override;
    void Unseen(std::size_t bytes) override;
    void Lost(const QString& reason) override;

    // A fresh line (the port opened).
    void Clear();
    // Received text not yet ended by a line feed.
    std::string Pending() const;
    // Whether bytes came since the last call.
    bool TakeDataSeen() { return dataSeen_.exchange(false); }
    // The arrival tick of the last line queued; 0: none since the port opened.
    std::int64_t LastArrivalTick() const { return lastArrival_; }

private:
    void take(const char* data, std::size_t size, bool unseen);

    std::shared_ptr<SerialArrivalQueue> queue_;
    const int device_;
    mutable std::mutex mutex_;
    SerialLineAssembler lines_;
    std::size_t unseenBytes_ = 0;  // the next bytes received arrived in a gap
    std::atomic<bool> dataSeen_{false};
    std::atomic<std::int64_t> lastArrival_{0};
};

}  // namespace skerra

#pragma once
// One device's SerialLinkSink: cuts what its link receives into lines (see
// SerialLineAssembler) and queues each line, stamped, in the arrival queue; then the
// loss of the device after its last line. Runs on the link's reading thread; the
// device's own thread may look at the pending text and whether data came.

#include "devices/serial/SerialLineAssembler.h"
#include "devices/serial/SerialLink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace skerra {

class SerialArrivalQueue;

class SerialLineReceiver final : public SerialLinkSink {
public:
    SerialLineReceiver(std::shared_ptr<SerialArrivalQueue> queue, int device);

    void Received(const char* data, std::size_t size) override;
    void Lost(const QString& reason) override;

    // A fresh line (the port opened).
    void Clear();
    // Received text not yet ended by a line feed.
    std::string Pending() const;
    // Whether bytes came since the last call.
    bool TakeDataSeen() { return dataSeen_.exchange(false); }

private:
    std::shared_ptr<SerialArrivalQueue> queue_;
    const int device_;
    mutable std::mutex mutex_;
    SerialLineAssembler lines_;
    std::atomic<bool> dataSeen_{false};
};

}  // namespace skerra

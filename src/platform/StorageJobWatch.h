#pragma once
// A window's wait for a storage job: a moment at most, then the job's end is handed to
// the window when it comes, looked for on the window's own thread.

#include "platform/StorageJobs.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace skerra {

// The most a window waits for a save before it goes on and looks for its end later.
inline constexpr std::chrono::milliseconds kWindowStorageWait{250};

// Waits at most `wait` for the job: its problem (empty: written) when it ended by then.
// Otherwise nothing, and `ended` runs on the calling thread once the job ends, not at
// all once `context` is gone.
std::optional<QString> AwaitStorageJob(const std::shared_ptr<StorageJob>& job, std::chrono::milliseconds wait,
                                       QObject* context, std::function<void(const QString& problem)> ended);

// Hands over, now, the ends of the jobs awaited with `context` that have ended (before
// the program closes: the next look would come too late).
void HandOverEndedStorageJobs(QObject* context);

}  // namespace skerra

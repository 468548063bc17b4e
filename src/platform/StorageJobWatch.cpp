#include "platform/StorageJobWatch.h"

#include <QTimer>

#include <cstdio>
#include <exception>

namespace skerra {
namespace {

constexpr int kLookEveryMs = 100;
const char* const kWatchName = "StorageJobWatch";

// Looks for the job's end on its context's thread, and hands it over once.
class Watch : public QObject {
public:
    Watch(std::shared_ptr<StorageJob> job, std::function<void(const QString&)> ended, QObject* context)
        : QObject(context), job_(std::move(job)), ended_(std::move(ended))
    {
        setObjectName(QLatin1String(kWatchName));
        auto* look = new QTimer(this);
        look->setInterval(kLookEveryMs);
        // The ends go over in the order the jobs were awaited (their order on the jobs'
        // thread), whichever watch looks first.
        connect(look, &QTimer::timeout, this, [this] {
            if (job_->Ended()) HandOverEndedStorageJobs(parent());
        });
        look->start();
    }

    void Look()
    {
        if (done_ || !job_->Ended()) return;
        done_ = true;
        deleteLater();
        try {
            ended_(job_->Problem());
        } catch (const std::exception& e) {  // nothing leaves an event handler
            std::fprintf(stderr, "Skerra: %s\n", e.what());
        } catch (...) {
        }
    }

private:
    std::shared_ptr<StorageJob> job_;
    std::function<void(const QString&)> ended_;
    bool done_ = false;
};

}  // namespace

std::optional<QString> AwaitStorageJob(const std::shared_ptr<StorageJob>& job, std::chrono::milliseconds wait,
                                       QObject* context, std::function<void(const QString& problem)> ended)
{
    if (job->Wait(wait)) return job->Problem();
    new Watch(job, std::move(ended), context);
    return std::nullopt;
}

void HandOverEndedStorageJobs(QObject* context)
{
    for (QObject* child : context->findChildren<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly))
        if (auto* watch = dynamic_cast<Watch*>(child)) watch->Look();
}

}  // namespace skerra

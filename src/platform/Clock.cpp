#include "Clock.h"

#include <QElapsedTimer>

namespace skerra {
namespace {
std::function<QDateTime()>& clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

std::function<qint64()>& tickOverride()
{
    static std::function<qint64()> ticks;
    return ticks;
}
}  // namespace

QDateTime currentDateTime()
{
    if (auto& clock = clockOverride()) return clock();
    return QDateTime::currentDateTime();
}

void setClockForTesting(std::function<QDateTime()> clock) { clockOverride() = std::move(clock); }

void setTickCountForTesting(std::function<qint64()> ticks) { tickOverride() = std::move(ticks); }

qint64 tickCountMs()
{
    if (auto& ticks = tickOverride()) return ticks();
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer.elapsed();
}

}  // namespace skerra

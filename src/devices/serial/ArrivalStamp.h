#pragma once
// When a serial line arrived: taken on the thread that read it, as its line feed came
// off the port.

#include <QDateTime>

#include <cstdint>

namespace skerra {

struct ArrivalStamp {
    std::int64_t tickMs = 0;  // monotonic milliseconds: the order of arrivals and a fix's age
    QDateTime time;           // local date and time: the time a survey row gives
    // The line was read after a while in which its port could not be read (the program
    // stopped, its reading thread starved): it arrived at some moment of that gap, not
    // when it was stamped.
    bool unseen = false;
};

}  // namespace skerra

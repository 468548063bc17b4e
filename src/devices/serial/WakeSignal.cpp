#include "devices/serial/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace skerra {

WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

WakeSignal::~WakeSignal() { ::close(fd_); }

void WakeSignal::Raise()
{
    const std::uint64_t one = 1;
    // A full counter already wakes the reader: nothing is lost when this fails.
    (void)!::write(fd_, &one, sizeof one);
}

void WakeSignal::Take()
{
    std::uint64_t count = 0;
    (void)!::read(fd_, &count, sizeof count);
}

}  // namespace skerra

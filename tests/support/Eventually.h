#pragma once
// Waits, generously, for a condition another thread brings about: a test waits for what
// it caused, never for an amount of time. False when it never came.

#include <chrono>
#include <functional>
#include <thread>

inline bool eventually(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

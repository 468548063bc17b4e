// The arrival queue on its own: order, stamps, slices of a backlog, devices that go.

#include "SerialTestSupport.h"

#include "devices/serial/SerialArrivalQueue.h"

#include <gtest/gtest.h>

using skerra::ArrivalStamp;
using skerra::SerialArrival;
using skerra::SerialArrivalQueue;
using Kind = SerialArrival::Kind;

namespace {

class ArrivalQueue : public testing::Test {
protected:
    void SetUp() override
    {
        queue.SetClock([this] { return ArrivalStamp{++tick, {}}; });
        for (int d = 0; d < 2; ++d)
            ids[d] = queue.AddDevice([this, d](const SerialArrival& a) {
                delivered.push_back(std::to_string(d) + " " + a.text + " " + std::to_string(a.stamp.tickMs));
            });
    }

    SerialArrivalQueue queue;
    std::int64_t tick = 0;
    int ids[2] = {};
    std::vector<std::string> delivered;
};

TEST_F(ArrivalQueue, ABacklogIsDeliveredInOrderASliceAtATimeAndTheRestWhenTheLoopTurns)
{
    for (int i = 0; i < 4; ++i) queue.Push(ids[i % 2], Kind::Line, "line" + std::to_string(i));
    queue.Deliver(0);  // a slice that is over at once still delivers one
    EXPECT_EQ(delivered, std::vector<std::string>({"0 line0 1"}));
    EXPECT_EQ(queue.Waiting(), 3u);
    ASSERT_TRUE(serialtest::waitUntil([&] { return queue.Waiting() == 0; }));  // woken again
    EXPECT_EQ(delivered, std::vector<std::string>({"0 line0 1", "1 line1 2", "0 line2 3", "1 line3 4"}));
}

TEST_F(ArrivalQueue, WhatWaitsForADeviceThatWentIsNotDelivered)
{
    queue.Push(ids[0], Kind::Line, "a");
    queue.Push(ids[1], Kind::Line, "b");
    queue.Push(ids[0], Kind::Line, "c");
    queue.Discard(ids[0]);
    queue.Push(ids[0], Kind::Line, "d");
    queue.RemoveDevice(ids[1]);
    queue.Deliver();
    EXPECT_EQ(delivered, std::vector<std::string>({"0 d 4"}));
}

}  // namespace

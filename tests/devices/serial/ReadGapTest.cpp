// The gap rule of the ports' reading threads, on a clock moved by hand: a gap in the
// thread's runs, and the lines read after it, which arrived at some moment of it.

#include "devices/serial/ReadGapWatch.h"
#include "devices/serial/SerialArrivalQueue.h"
#include "devices/serial/SerialLineReceiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using skerra::ArrivalStamp;
using skerra::ReadGapWatch;
using skerra::SerialArrival;

namespace {

// The thread's runs at these moments; whether each ended a gap.
TEST(ReadGapWatch, ARunLongAfterTheOneBeforeEndsAGap)
{
    const struct {
        const char* what;
        std::vector<std::int64_t> runs;
        std::vector<bool> gaps;
    } cases[] = {
        {"beats as they should come", {0, 5, 10, 15, 21}, {false, false, false, false, false}},
        {"a run just at the limit", {100, 125}, {false, false}},
        {"the program stopped for 25 s", {0, 5, 25005, 25010}, {false, false, true, false}},
        {"a thread held back a little past the limit", {0, 5, 31, 36}, {false, false, true, false}},
        {"the first run is no gap, however late", {90000}, {false}},
    };
    for (const auto& c : cases) {
        ReadGapWatch watch(25);
        std::vector<bool> gaps;
        for (const std::int64_t run : c.runs) gaps.push_back(watch.Ran(run));
        EXPECT_EQ(gaps, c.gaps) << c.what;
    }
}

// What a port reads after a gap: the bytes that were waiting when it was noticed arrived
// within it, so the lines whose line feed is among them are unseen; the bytes after them
// (the rest of the same read included) are stamped as they come.
class ReceiverAfterAGap : public testing::Test {
protected:
    void SetUp() override
    {
        queue->SetClock([this] { return ArrivalStamp{++tick, {}}; });
        device = queue->AddDevice([this](const SerialArrival& a) {
            lines.push_back(a.text + (a.stamp.unseen ? " unseen" : " seen"));
        });
        receiver = std::make_unique<skerra::SerialLineReceiver>(queue, device);
    }
    void receive(const std::string& bytes) { receiver->Received(bytes.data(), bytes.size()); }
    std::vector<std::string> deliver()
    {
        queue->Deliver();
        return std::exchange(lines, {});
    }

    std::shared_ptr<skerra::SerialArrivalQueue> queue = std::make_shared<skerra::SerialArrivalQueue>();
    std::int64_t tick = 0;
    int device = 0;
    std::unique_ptr<skerra::SerialLineReceiver> receiver;
    std::vector<std::string> lines;
};

TEST_F(ReceiverAfterAGap, TheLinesThatWaitedDuringTheGapAreUnseen)
{
    receive("$GPGGA,1\r\n$SDDPT,1");  // before the gap: a line and the start of another
    EXPECT_EQ(deliver(), std::vector<std::string>({"$GPGGA,1 seen"}));

    const std::string waited = "0.0\r\n$GPGGA,2\r\n$GPGGA,";  // in the driver when the gap was noticed
    receiver->Unseen(waited.size());
    receive(waited + "3\r\n$GPGGA,4\r\n");  // one read: what waited, and what came after
    EXPECT_EQ(deliver(), std::vector<std::string>({"$SDDPT,10.0 unseen", "$GPGGA,2 unseen", "$GPGGA,3 seen",
                                                   "$GPGGA,4 seen"}));
    EXPECT_EQ(receiver->LastArrivalTick(), tick);
}

TEST_F(ReceiverAfterAGap, WhatWaitedMayComeOverSeveralReads)
{
    receiver->Unseen(24);
    receive("$SDDPT,1\r\n");       // 10 of the 24 bytes
    receive("$SDDPT,2\r\n$S");     // 13 more
    receive("DDPT,3\r\n$SDDPT,4\r\n");  // the 24th, then fresh bytes
    EXPECT_EQ(deliver(), std::vector<std::string>({"$SDDPT,1 unseen", "$SDDPT,2 unseen", "$SDDPT,3 seen",
                                                   "$SDDPT,4 seen"}));
}

TEST_F(ReceiverAfterAGap, APortOpenedAgainForgetsTheGap)
{
    receiver->Unseen(100);
    receiver->Clear();
    receive("$SDDPT,1\r\n");
    EXPECT_EQ(deliver(), std::vector<std::string>({"$SDDPT,1 seen"}));
}

}  // namespace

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

// The reading thread's runs (beats, with the bytes waiting then, and reads), and whether
// what the port reads at each moment waited for it during a gap.
TEST(ReadGapWatch, AfterAGapThePortCatchesUpUntilTwoBeatsFindNothingWaiting)
{
    struct Run {
        std::int64_t ms;
        int waiting;  // a beat's bytes waiting for the port; -1: a read
        bool catchingUp;
    };
    const struct {
        const char* what;
        std::vector<Run> runs;
    } cases[] = {
        {"beats and reads as they should come", {{0, 0, false}, {5, -1, false}, {10, 40, false}, {15, 0, false}}},
        {"a run just at the limit", {{100, 0, false}, {150, -1, false}}},
        {"the program stopped for 25 s, a beat first",
         {{0, 0, false}, {25005, 4095, true}, {25006, -1, true}, {25008, -1, true}, {25010, 0, true}, {25015, 0, false},
          {25016, -1, false}}},
        {"the program stopped, a read first", {{0, 0, false}, {25000, -1, true}, {25005, 0, true}, {25010, 0, false}}},
        {"more of what waited comes after a quiet beat",
         {{0, 0, false}, {9000, -1, true}, {9005, 0, true}, {9010, 800, true}, {9015, 0, true}, {9020, 0, false}}},
        {"a thread held back a little past the limit", {{0, 0, false}, {5, 0, false}, {56, -1, true}}},
        {"the first run is no gap, however late", {{90000, 0, false}}},
    };
    for (const auto& c : cases) {
        ReadGapWatch watch(50);
        for (const Run& run : c.runs) {
            if (run.waiting < 0)
                watch.Read(run.ms);
            else
                watch.Beat(run.ms, std::size_t(run.waiting));
            EXPECT_EQ(watch.CatchingUp(), run.catchingUp) << c.what << " at " << run.ms;
        }
    }
}

// What a port reads after a gap: the bytes read while it catches up arrived within it,
// so the lines whose line feed is among them are unseen; the bytes after them (the rest
// of a line begun among them included) are stamped as they come.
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

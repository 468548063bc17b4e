// The log writer's thread: storage that hangs until a gate opens, storage that fails
// slowly or refuses, a backlog handed over at once, the bound while the storage does
// not answer, the end with dead storage. Every step waits for what it caused, never
// for an amount of time.

#include "platform/LogWriter.h"

#include "Eventually.h"
#include "FileContents.h"
#include "FullFileSystem.h"
#include "MissingTool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using skerra::FileCall;
using skerra::LogNews;
using skerra::LogWriter;

namespace {

// Storage calls wait here while the gate is shut.
class Gate {
public:
    bool pass()
    {
        std::unique_lock lock(mutex_);
        ++reached_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        return true;
    }
    void shut() { set(false); }
    void open() { set(true); }
    // Waits until a call stands at the gate (or went through it).
    bool awaitCall()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] { return reached_ > 0; });
    }

private:
    void set(bool open)
    {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int reached_ = 0;
};

// A writer whose every write passes the gate.
LogWriter::Limits limits(std::size_t bound, std::chrono::milliseconds unansweredAfter,
                         std::chrono::milliseconds retryAfter = 1000ms)
{
    return {bound, unansweredAfter, retryAfter, 2000ms};
}
skerra::FileCallHook gated(const std::shared_ptr<Gate>& gate)
{
    return [gate](FileCall call, const QString&) { return call != FileCall::Write || gate->pass(); };
}

std::string row(int i) { return std::to_string(i) + ",507020.95,4255250.94\r\n"; }

std::string rows(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i) text += row(i);
    return text;
}

class LogWriterTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir_.path() + "/LOG/" + name).toStdString(); }
    QByteArray file(const char* name) const { return FileContents(QString::fromStdString(path(name))); }
    static skerra::LogFileOptions csv() { return {"H\r\n", true, true}; }
    // The news of day.csv, once some have come.
    std::vector<LogNews> awaitNews(LogWriter& writer)
    {
        std::vector<LogNews> news;
        eventually([&] {
            news = writer.TakeNews(path("day.csv"));
            return !news.empty();
        });
        return news;
    }

    QTemporaryDir dir_;
};

// The caller never waits while every write waits at the gate (it appends on, here, with
// the gate shut); the outage is told once the storage has not answered for a while;
// after the gate opens the rows come out whole and in order, with no row lost.
TEST_F(LogWriterTest, StorageThatHangsHoldsUpNoCallerAndLosesNoRow)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer(limits(100, 50ms), gated(gate));
    writer.Append(path("day.csv"), row(1), csv());
    ASSERT_TRUE(gate->awaitCall());
    for (int i = 2; i <= 40; ++i) writer.Append(path("day.csv"), row(i), csv());

    const std::vector<LogNews> news = awaitNews(writer);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten);
    // The rows waiting when the outage began: however many had come by then.
    EXPECT_TRUE(QString::fromStdString(news[0].text)
                    .contains(QRegularExpression("^" + QRegularExpression::escape(QString::fromStdString(path("day.csv"))) +
                                                 " does not answer \\([1-9][0-9]* rows? waiting\\)$")))
        << news[0].text;
    const skerra::LogStatus waiting = writer.Status(path("day.csv"));
    EXPECT_TRUE(waiting.failing);
    EXPECT_EQ(waiting.entriesWaiting, 40u);
    EXPECT_EQ(file("day.csv"), "");
    const std::vector<skerra::LogBacklog> backlog = writer.Backlog();
    ASSERT_EQ(backlog.size(), 1u);
    EXPECT_EQ(backlog[0].path, path("day.csv"));
    EXPECT_EQ(backlog[0].entriesWaiting, 40u);
    EXPECT_TRUE(backlog[0].failing);

    gate->open();
    ASSERT_TRUE(writer.Drain(30s));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, 40));
    const std::vector<LogNews> after = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, LogNews::Kind::WrittenAgain);
    EXPECT_EQ(after[0].text, path("day.csv"));
    EXPECT_EQ(after[0].entriesLost, 0);
    EXPECT_FALSE(writer.Status(path("day.csv")).failing);
    EXPECT_TRUE(writer.Backlog().empty());
}

// The bound counts rows only while the storage does not answer: a backlog waiting
// behind a call that has not yet been slow for long, or handed to storage that works,
// is written whole; past the bound while the storage does not answer, rows are lost,
// counted and told when it answers again.
TEST_F(LogWriterTest, RowsArePastTheBoundOnlyWhileTheStorageDoesNotAnswer)
{
    const struct {
        const char* what;
        bool gateShut;
        std::chrono::milliseconds unansweredAfter;
        int rowsWhileHeld;
        std::int64_t lost;
    } cases[] = {
        {"a backlog behind a call not yet unanswered", true, 1h, 30, 0},
        {"a backlog handed to working storage", false, 1h, 5000, 0},
        {"rows past the bound while the storage does not answer", true, 50ms, 30, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir_.path() + "/LOG").removeRecursively();
        auto gate = std::make_shared<Gate>();
        if (c.gateShut) gate->shut();
        LogWriter writer(limits(5, c.unansweredAfter), gated(gate));
        writer.Append(path("day.csv"), row(1), csv());
        if (c.gateShut) {
            ASSERT_TRUE(gate->awaitCall());
            if (c.lost > 0) ASSERT_FALSE(awaitNews(writer).empty());  // told not to answer
        }
        for (int i = 2; i <= c.rowsWhileHeld + 1; ++i) writer.Append(path("day.csv"), row(i), csv());
        EXPECT_EQ(writer.Status(path("day.csv")).entriesLost, c.lost);

        gate->open();
        ASSERT_TRUE(writer.Drain(30s));
        const int written = c.rowsWhileHeld + 1 - int(c.lost);
        EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, written));
        const skerra::LogStatus status = writer.Status(path("day.csv"));
        EXPECT_EQ(status.appended, std::uint64_t(c.rowsWhileHeld + 1));
        EXPECT_EQ(status.settled, status.appended);
        if (c.lost > 0) {
            const std::vector<LogNews> news = writer.TakeNews(path("day.csv"));
            ASSERT_EQ(news.size(), 1u);
            EXPECT_EQ(news[0].kind, LogNews::Kind::WrittenAgain);
            EXPECT_EQ(news[0].entriesLost, c.lost);
        } else {
            EXPECT_TRUE(writer.TakeNews(path("day.csv")).empty());
        }
    }
}

// The rows that wait for one file go out together: storage that answers slowly costs
// a few calls for a backlog, not one for each row.
TEST_F(LogWriterTest, RowsThatWaitGoOutInOneWrite)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    std::atomic<int> writes{0};
    LogWriter writer(limits(100, 1h), [gate, &writes](FileCall call, const QString&) {
        if (call != FileCall::Write) return true;
        ++writes;
        return gate->pass();
    });
    writer.Append(path("day.csv"), row(1), csv());
    ASSERT_TRUE(gate->awaitCall());
    for (int i = 2; i <= 2000; ++i) writer.Append(path("day.csv"), row(i), csv());
    gate->open();
    ASSERT_TRUE(writer.Drain(30s));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, 2000));
    EXPECT_EQ(writes.load(), 2);
}

// A raw log's reports count lines, as its other reports do.
TEST_F(LogWriterTest, ARawLogCountsTheLinesWaiting)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer(limits(2, 50ms), gated(gate));
    const skerra::LogFileOptions rawLog{{}, false, true, "line"};
    writer.Append(path("raw.log"), "a\n", rawLog);
    ASSERT_TRUE(gate->awaitCall());
    for (const char* line : {"b\n", "c\n"}) writer.Append(path("raw.log"), line, rawLog);
    std::vector<LogNews> news;
    ASSERT_TRUE(eventually([&] { return !(news = writer.TakeNews(path("raw.log"))).empty(); }));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(news[0].text).contains(QRegularExpression(" does not answer \\([123] lines? waiting\\)$")))
        << news[0].text;
    EXPECT_STREQ(writer.Backlog().at(0).entryName, "line");
    gate->open();
    ASSERT_TRUE(writer.Drain(30s));
    EXPECT_EQ(file("raw.log").toStdString(), "a\nb\nc\n");
}

// Each call fails after a while: the rows are kept and tried again (one at a time, not
// every row at every turn, and no fallback name: the storage itself fails), the outage
// told once; once the storage takes rows again every one of them is written, in order.
TEST_F(LogWriterTest, RowsRefusedByFailingStorageAreKeptUntilItTakesThem)
{
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/LOG"));
    std::atomic<bool> failing{true};
    std::mutex mutex;
    std::map<QString, int> opens;
    LogWriter writer(limits(100, 1h, 20ms), [&](FileCall call, const QString& name) {
        if (!failing) return true;
        std::this_thread::sleep_for(2ms);
        std::lock_guard lock(mutex);
        if (call == FileCall::Open) ++opens[name];
        return false;
    });
    for (int i = 1; i <= 10; ++i) writer.Append(path("day.csv"), row(i), csv());
    ASSERT_TRUE(writer.Drain(30s));
    const std::vector<LogNews> news = awaitNews(writer);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten);
    EXPECT_NE(news[0].text.find("Input/output error"), std::string::npos) << news[0].text;
    const skerra::LogStatus status = writer.Status(path("day.csv"));
    EXPECT_EQ(status.entriesLost, 0);
    EXPECT_EQ(status.entriesWaiting, 10u);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(opens[QString::fromStdString(path("day_1.csv"))], 0);
        EXPECT_EQ(opens[QString::fromStdString(path("day_99.csv"))], 0);
    }

    failing = false;
    writer.Append(path("day.csv"), row(11), csv());
    ASSERT_TRUE(eventually([&] { return writer.Status(path("day.csv")).entriesWaiting == 0; }));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, 11));
    const std::vector<LogNews> after = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, LogNews::Kind::WrittenAgain);
    EXPECT_EQ(after[0].entriesLost, 0);
    EXPECT_EQ(QDir(dir_.path() + "/LOG").entryList(QDir::Files), QStringList{"day.csv"});
}

// A refused entry is tried again until the storage takes it, once: after a while, or at
// once when the storage takes another file's entry.
TEST_F(LogWriterTest, ARefusedEntryIsWrittenOnceTheStorageTakesIt)
{
    const struct {
        const char* what;
        std::chrono::milliseconds retryAfter;
        bool anotherEntry;  // another file's entry is written after the refusals
    } cases[] = {
        {"tried again after a while", 10ms, false},
        {"tried again when another entry is written", 1h, true},
    };
    for (const auto& c : cases) {
        QDir(dir_.path() + "/LOG").removeRecursively();
        std::atomic<int> refusals{1};
        LogWriter writer(limits(100, 10s, c.retryAfter), [&](FileCall call, const QString& name) {
            return call != FileCall::Write || !name.endsWith("Geodesy.txt") || refusals.fetch_sub(1) <= 0;
        });
        writer.Append(path("Geodesy.txt"), "block\r\n", {"HEADER\r\n", false, true});
        ASSERT_TRUE(writer.Drain(30s));  // refused, and waiting to be tried again
        if (c.anotherEntry) writer.Append(path("day.csv"), row(1), csv());
        ASSERT_TRUE(eventually([&] { return !file("Geodesy.txt").isEmpty(); })) << c.what;
        ASSERT_TRUE(writer.Drain(30s));
        EXPECT_EQ(file("Geodesy.txt"), "HEADER\r\nblock\r\n") << c.what;
        const std::vector<LogNews> news = writer.TakeNews(path("Geodesy.txt"));
        ASSERT_EQ(news.size(), 2u) << c.what;
        EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten) << c.what;
        EXPECT_EQ(news[1].kind, LogNews::Kind::WrittenAgain) << c.what;
        EXPECT_EQ(news[1].entriesLost, 0) << c.what;
    }
}

// A disk with room for some rows only: the write of all that wait is refused, then the
// rows go one at a time until the disk is full. Whole lines only, the rest waiting.
TEST_F(LogWriterTest, ANearlyFullDiskTakesTheRowsItHasRoomFor)
{
    FullFileSystem disk;
    if (!disk.mounted()) SKERRA_SKIP_UNLESS_CI(disk.why());
    ASSERT_TRUE(disk.fill(4096));
    const std::string log = disk.path("day.csv").toStdString();
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer(limits(100000, 1h, 1h), gated(gate));
    writer.Append(log, row(1), csv());
    ASSERT_TRUE(gate->awaitCall());
    const int sent = 1000;  // about 30 KiB
    for (int i = 2; i <= sent; ++i) writer.Append(log, row(i), csv());
    gate->open();
    ASSERT_TRUE(writer.Drain(30s));
    const QByteArray written = FileContents(QString::fromStdString(log));
    const skerra::LogStatus status = writer.Status(log);
    EXPECT_GT(written.count('\n'), 50);
    EXPECT_TRUE(written.endsWith("\r\n"));
    EXPECT_EQ(written.toStdString(), "H\r\n" + rows(1, sent - int(status.entriesWaiting)));
    EXPECT_EQ(status.entriesLost, 0);
    EXPECT_TRUE(status.failing);
}

// A watched entry says whether it was written: true once it is, false when it was lost
// past the bound while the storage did not answer.
TEST_F(LogWriterTest, AWatchedEntrySaysWhetherItWasWritten)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer(limits(1, 50ms), gated(gate));
    std::future<bool> first = writer.AppendWatched(path("events.log"), "\r\none");
    ASSERT_TRUE(gate->awaitCall());
    ASSERT_TRUE(eventually([&] { return !writer.TakeNews(path("events.log")).empty(); }));
    std::future<bool> second = writer.AppendWatched(path("events.log"), "\r\ntwo");
    std::future<bool> third = writer.AppendWatched(path("events.log"), "\r\nthree");  // past the bound
    EXPECT_FALSE(third.get());
    EXPECT_EQ(first.wait_for(0s), std::future_status::timeout);
    gate->open();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_EQ(file("events.log"), "\r\none\r\ntwo");
}

// The program that ends without what waits for dead storage: GiveUp counts it and the
// end then waits no more (a writer that waited here would never return: the gate stays
// shut until after it is gone).
TEST_F(LogWriterTest, AfterGiveUpTheEndDoesNotWaitForDeadStorage)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    auto writer = std::make_unique<LogWriter>(LogWriter::Limits{100, 10s, 1000ms, 24h}, gated(gate));
    for (int i = 1; i <= 4; ++i) writer->Append(path("day.csv"), row(i), csv());
    ASSERT_TRUE(gate->awaitCall());
    writer->GiveUp();
    const skerra::LogStatus status = writer->Status(path("day.csv"));
    EXPECT_EQ(status.entriesLost, 4);
    writer->Append(path("day.csv"), row(5), csv());
    writer.reset();
    gate->open();  // the thread, left behind, ends once its call returns
}

}  // namespace

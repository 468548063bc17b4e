// The log writer's thread: storage that hangs until a gate opens, storage that fails
// slowly, a bounded queue, entries kept until written, the end with dead storage.

#include "platform/LogWriter.h"

#include "FileContents.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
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
        return changed_.wait_for(lock, 5s, [&] { return reached_ > 0; });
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

    QTemporaryDir dir_;
};

// The caller's event loop turns while every write waits at the gate; the outage is told
// once the storage has not answered for a while; after the gate opens the rows come out
// whole and in order and the outage ends with no row lost.
TEST_F(LogWriterTest, StorageThatHangsHoldsUpNoCallerAndLosesNoRow)
{
    int argc = 1;
    char name[] = "log_writer_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer({100, 300ms, 1000ms, 2000ms}, [gate](FileCall call, const QString&) {
        return call != FileCall::Write || gate->pass();
    });

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    int appended = 0;
    std::vector<LogNews> news;
    std::size_t waitingWhenTold = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
        writer.Append(path("day.csv"), row(++appended), csv());
        for (LogNews& n : writer.TakeNews(path("day.csv"))) {
            if (news.empty()) waitingWhenTold = writer.Status(path("day.csv")).entriesWaiting;
            news.push_back(std::move(n));
        }
        if (clock.elapsed() > 800) app.quit();
    });
    tick.start(20);
    app.exec();

    EXPECT_LT(longestGap, 500);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten);
    EXPECT_EQ(news[0].text, path("day.csv") + " does not answer (" + std::to_string(waitingWhenTold) + " rows waiting)");
    const skerra::LogStatus waiting = writer.Status(path("day.csv"));
    EXPECT_TRUE(waiting.failing);
    EXPECT_EQ(waiting.entriesWaiting, std::size_t(appended));
    EXPECT_EQ(file("day.csv"), "");

    gate->open();
    ASSERT_TRUE(writer.Drain(5s));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, appended));
    news = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::WrittenAgain);
    EXPECT_EQ(news[0].text, path("day.csv"));
    EXPECT_EQ(news[0].entriesLost, 0);
    EXPECT_FALSE(writer.Status(path("day.csv")).failing);
}

// Rows past the bound are lost and counted; those before it are written in order.
TEST_F(LogWriterTest, RowsPastTheBoundAreCountedAsLost)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer({5, 10s, 1000ms, 2000ms}, [gate](FileCall call, const QString&) {
        return call != FileCall::Write || gate->pass();
    });
    writer.Append(path("day.csv"), row(1), csv());
    ASSERT_TRUE(gate->awaitCall());  // row 1 is being written; five more may wait
    for (int i = 2; i <= 12; ++i) writer.Append(path("day.csv"), row(i), csv());
    const skerra::LogStatus full = writer.Status(path("day.csv"));
    EXPECT_EQ(full.entriesWaiting, 6u);
    EXPECT_EQ(full.entriesLost, 6);
    EXPECT_TRUE(full.failing);
    std::vector<LogNews> news = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].text, path("day.csv") + " does not answer (6 rows waiting)");

    gate->open();
    ASSERT_TRUE(writer.Drain(5s));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + rows(1, 6));
    news = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::WrittenAgain);
    EXPECT_EQ(news[0].entriesLost, 6);
}

// A raw log's reports count lines, as its other reports do.
TEST_F(LogWriterTest, ARawLogCountsTheLinesWaiting)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    LogWriter writer({2, 10s, 1000ms, 2000ms}, [gate](FileCall call, const QString&) {
        return call != FileCall::Write || gate->pass();
    });
    const skerra::LogFileOptions rawLog{{}, false, true, "line"};
    writer.Append(path("raw.log"), "a\n", rawLog);
    ASSERT_TRUE(gate->awaitCall());
    for (const char* line : {"b\n", "c\n", "d\n"}) writer.Append(path("raw.log"), line, rawLog);
    const std::vector<LogNews> news = writer.TakeNews(path("raw.log"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].text, path("raw.log") + " does not answer (3 lines waiting)");
    gate->open();
    ASSERT_TRUE(writer.Drain(5s));
    EXPECT_EQ(file("raw.log").toStdString(), "a\nb\nc\n");
}

// Each call fails after a while: every row is lost and counted, the outage told once,
// the own name asked once a row and no fallback name, and the own file takes the rows
// afterwards.
TEST_F(LogWriterTest, StorageThatFailsSlowlyIsNotAskedEveryNameForEveryRow)
{
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/LOG"));
    std::atomic<bool> failing{true};
    std::mutex mutex;
    std::map<QString, int> opens;
    LogWriter writer({}, [&](FileCall call, const QString& name) {
        if (!failing) return true;
        std::this_thread::sleep_for(2ms);
        std::lock_guard lock(mutex);
        if (call == FileCall::Open) ++opens[name];
        return false;
    });
    for (int i = 1; i <= 10; ++i) writer.Append(path("day.csv"), row(i), csv());
    ASSERT_TRUE(writer.Drain(10s));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(opens[QString::fromStdString(path("day.csv"))], 10);
        EXPECT_EQ(opens[QString::fromStdString(path("day_1.csv"))], 0);
        EXPECT_EQ(opens[QString::fromStdString(path("day_99.csv"))], 0);
    }
    std::vector<LogNews> news = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten);
    EXPECT_NE(news[0].text.find("Input/output error"), std::string::npos) << news[0].text;
    EXPECT_EQ(writer.Status(path("day.csv")).entriesLost, 10);

    failing = false;
    writer.Append(path("day.csv"), row(11), csv());
    ASSERT_TRUE(writer.Drain(5s));
    EXPECT_EQ(file("day.csv").toStdString(), "H\r\n" + row(11));
    news = writer.TakeNews(path("day.csv"));
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, LogNews::Kind::WrittenAgain);
    EXPECT_EQ(news[0].entriesLost, 10);
    EXPECT_EQ(QDir(dir_.path() + "/LOG").entryList(QDir::Files), QStringList{"day.csv"});
}

// An entry kept until written is tried again until the storage takes it, once: after
// a while, or at once when the storage takes another file's entry.
TEST_F(LogWriterTest, AnEntryKeptUntilWrittenIsWrittenOnceTheStorageTakesIt)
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
        LogWriter writer({100, 10s, c.retryAfter, 2000ms}, [&](FileCall call, const QString& name) {
            return call != FileCall::Write || !name.endsWith("Geodesy.txt") || refusals.fetch_sub(1) <= 0;
        });
        writer.AppendUntilWritten(path("Geodesy.txt"), "block\r\n", {"HEADER\r\n", false, true});
        ASSERT_TRUE(writer.Drain(5s));  // refused, and waiting to be tried again
        if (c.anotherEntry) writer.Append(path("day.csv"), row(1), csv());
        QElapsedTimer waited;
        waited.start();
        while (file("Geodesy.txt").isEmpty() && waited.elapsed() < 5000) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(writer.Drain(5s));
        EXPECT_EQ(file("Geodesy.txt"), "HEADER\r\nblock\r\n") << c.what;
        const std::vector<LogNews> news = writer.TakeNews(path("Geodesy.txt"));
        ASSERT_EQ(news.size(), 2u) << c.what;
        EXPECT_EQ(news[0].kind, LogNews::Kind::NotWritten) << c.what;
        EXPECT_EQ(news[1].kind, LogNews::Kind::WrittenAgain) << c.what;
        EXPECT_EQ(news[1].entriesLost, 0) << c.what;
    }
}

// Finishing a file whose storage hangs drops and counts what waits, and the next run
// begins a new outage; the writer's end waits a bounded time on dead storage.
TEST_F(LogWriterTest, FinishAndTheEndDoNotWaitForDeadStorage)
{
    auto gate = std::make_shared<Gate>();
    gate->shut();
    auto writer = std::make_unique<LogWriter>(LogWriter::Limits{100, 10s, 1000ms, 200ms},
                                              [gate](FileCall call, const QString&) {
                                                  return call != FileCall::Write || gate->pass();
                                              });
    for (int i = 1; i <= 4; ++i) writer->Append(path("day.csv"), row(i), csv());
    ASSERT_TRUE(gate->awaitCall());
    const skerra::LogStatus finished = writer->Finish(path("day.csv"));
    EXPECT_EQ(finished.entriesLost, 4);
    EXPECT_EQ(writer->Status(path("day.csv")).entriesWaiting, 0u);  // the blocked one is no more this run's
    EXPECT_FALSE(writer->Status(path("day.csv")).failing);

    writer->Append(path("day.csv"), row(5), csv());
    QElapsedTimer ending;
    ending.start();
    writer.reset();
    EXPECT_LT(ending.elapsed(), 1500);
    gate->open();  // the thread, left behind, ends once its call returns
}

}  // namespace

// A log file: header once, fallback names, a folder that went away, a full disk, a file
// replaced under its path, the day's own file after an outage, a fragment cut back late.

#include "platform/LogFile.h"

#include "FileContents.h"
#include "FullFileSystem.h"
#include "MissingTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using skerra::FileCall;
using skerra::LogFile;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class LogFileTest : public ::testing::Test {
public:
    QString path(const QString& name) const { return dir_.path() + "/LOG/" + name; }
    LogFile csv(const QString& name) const { return LogFile(path(name).toStdString(), {"H\r\n", true, true}); }
    QTemporaryDir dir_;
};

TEST_F(LogFileTest, HeaderOnceIntoAnEmptyFileAndAFolderThatWentAway)
{
    QDir().mkpath(dir_.path() + "/LOG");
    writeFile(path("day.csv"), "H\r\nold\r\n");
    LogFile log = csv("day.csv");
    ASSERT_TRUE(log.Append("a\r\n"));
    EXPECT_EQ(FileContents(path("day.csv")), "H\r\nold\r\na\r\n");  // flushed at once, no second header

    ASSERT_TRUE(QDir(dir_.path() + "/LOG").removeRecursively());
    ASSERT_TRUE(log.Append("b\r\n"));  // the folder is made again and the line not lost
    EXPECT_EQ(FileContents(path("day.csv")), "H\r\nb\r\n");
}

TEST_F(LogFileTest, FallbackNamesEachWithItsHeader)
{
    EXPECT_EQ(LogFile::FallbackName("/a/b/2026-12-10 Coordinates.csv", 7), "/a/b/2026-12-10 Coordinates_7.csv");
    EXPECT_EQ(LogFile::FallbackName("/a.b/log", 1), "/a.b/log_1");

    // A name that cannot be opened as a file (here: a folder of that name).
    QDir().mkpath(path("day.csv"));
    LogFile log = csv("day.csv");
    ASSERT_TRUE(log.Append("a\r\n"));
    EXPECT_EQ(QString::fromStdString(log.CurrentPath()), path("day_1.csv"));
    EXPECT_EQ(FileContents(path("day_1.csv")), "H\r\na\r\n");

    for (int i = 1; i <= 99; ++i) QDir().mkpath(path(QStringLiteral("none_%1.csv").arg(i)));
    QDir().mkpath(path("none.csv"));
    LogFile blocked = csv("none.csv");
    EXPECT_FALSE(blocked.Append("a\r\n"));
    EXPECT_FALSE(blocked.Problem().empty());
}

// A log without fallback names (a device's raw log) has one name only.
TEST_F(LogFileTest, ALogWithoutFallbackNamesTriesItsOwnNameOnly)
{
    QDir().mkpath(path("raw.log"));
    LogFile log(path("raw.log").toStdString());
    EXPECT_FALSE(log.Append("$GPGGA\n"));
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{});
}

// The path leads to another file than the one open: the entries follow the path.
TEST_F(LogFileTest, AFileReplacedUnderItsPathIsOpenedAgainByThePath)
{
    const struct {
        const char* what;
        std::function<void(const LogFileTest&)> replace;
        QByteArray after;  // the file at the path afterwards
    } cases[] = {
        {"a new file renamed over the path",
         [](const LogFileTest& t) {
             writeFile(t.path("new.csv"), "H\r\nnew\r\n");
             ASSERT_TRUE(::rename(QFile::encodeName(t.path("new.csv")), QFile::encodeName(t.path("day.csv"))) == 0);
         },
         "H\r\nnew\r\nb\r\n"},
        {"the folder removed and made again",
         [](const LogFileTest& t) {
             ASSERT_TRUE(QDir(t.path("")).removeRecursively());
             ASSERT_TRUE(QDir().mkpath(t.path("")));
         },
         "H\r\nb\r\n"},
        {"the file moved away",
         [](const LogFileTest& t) { ASSERT_TRUE(QFile::rename(t.path("day.csv"), t.path("moved.csv"))); },
         "H\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir(path("")).removeRecursively());
        LogFile log = csv("day.csv");
        ASSERT_TRUE(log.Append("a\r\n")) << c.what;
        c.replace(*this);
        ASSERT_TRUE(log.Append("b\r\n")) << c.what;
        EXPECT_EQ(FileContents(path("day.csv")), c.after) << c.what;
        EXPECT_EQ(QString::fromStdString(log.CurrentPath()), path("day.csv")) << c.what;
    }
}

// Another medium mounted on the log's folder hides the file that was open there.
TEST_F(LogFileTest, AfterAMediumIsMountedOnTheFolderTheEntriesGoToTheFileItShows)
{
    ASSERT_TRUE(QDir().mkpath(path("")));
    LogFile log = csv("day.csv");
    ASSERT_TRUE(log.Append("a\r\n"));
    FullFileSystem stick(path(""));
    if (!stick.mounted()) SKERRA_SKIP_UNLESS_CI(stick.why());
    ASSERT_TRUE(log.Append("b\r\n"));
    EXPECT_EQ(FileContents(path("day.csv")), "H\r\nb\r\n");
}

// A name that cannot be opened while the storage works is given the fallback names
// once an outage; storage that fails is never asked them. Either way the day's own file
// takes the entries once it opens again, not a fallback name.
TEST_F(LogFileTest, AnOutageEndsInTheDaysOwnFileAndAsksTheFallbackNamesOnceAtMost)
{
    const struct {
        const char* what;
        std::function<void(const LogFileTest&)> beginOutage, endOutage;
        int fallbackAsks;  // how often each fallback name is asked in the outage
    } cases[] = {
        {"the storage fails (input/output error)", [](const LogFileTest&) {}, [](const LogFileTest&) {}, 0},
        {"the name cannot be opened (a folder of that name), nor the fallback names",
         [](const LogFileTest& t) {
             ASSERT_TRUE(QFile::remove(t.path("day.csv")));
             for (int i = 0; i <= 99; ++i)
                 ASSERT_TRUE(QDir().mkpath(i ? t.path(QStringLiteral("day_%1.csv").arg(i)) : t.path("day.csv")));
         },
         [](const LogFileTest& t) {
             for (int i = 0; i <= 99; ++i)
                 ASSERT_TRUE(QDir(i ? t.path(QStringLiteral("day_%1.csv").arg(i)) : t.path("day.csv")).removeRecursively());
         },
         1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir(path("")).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(path("")));
        std::map<QString, int> opens;
        bool storageFails = false;
        LogFile log = csv("day.csv");
        log.SetCallHook([&](FileCall call, const QString& name) {
            if (call == FileCall::Open) ++opens[name];
            return !storageFails;
        });
        ASSERT_TRUE(log.Append("a\r\n")) << c.what;
        opens.clear();
        storageFails = c.fallbackAsks == 0;
        c.beginOutage(*this);
        for (int row = 0; row < 5; ++row) EXPECT_FALSE(log.Append("x\r\n")) << c.what;
        EXPECT_FALSE(log.Problem().empty()) << c.what;
        EXPECT_EQ(opens[path("day.csv")], 5) << c.what;  // each failing row asks its own name once
        for (int i : {1, 50, 99}) EXPECT_EQ(opens[path(QStringLiteral("day_%1.csv").arg(i))], c.fallbackAsks) << c.what;

        storageFails = false;
        c.endOutage(*this);
        ASSERT_TRUE(log.Append("b\r\n")) << c.what;
        EXPECT_EQ(QString::fromStdString(log.CurrentPath()), path("day.csv")) << c.what;
        EXPECT_EQ(QDir(path("")).entryList(QDir::Files), QStringList{"day.csv"}) << c.what;
    }
}

// A log on a fallback name because its own cannot be opened goes on there after the
// storage failed for a while.
TEST_F(LogFileTest, ALogOnAFallbackNameGoesOnThereAfterAnOutage)
{
    ASSERT_TRUE(QDir().mkpath(path("day.csv")));  // the own name cannot be opened
    bool storageFails = false;
    LogFile log = csv("day.csv");
    log.SetCallHook([&](FileCall, const QString&) { return !storageFails; });
    ASSERT_TRUE(log.Append("a\r\n"));
    storageFails = true;
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(log.Append("x\r\n"));
    storageFails = false;
    ASSERT_TRUE(log.Append("b\r\n"));
    EXPECT_EQ(FileContents(path("day_1.csv")), "H\r\na\r\nb\r\n");
}

// A medium that turns read-only (a failing stick remounted so): the rows of the spell
// are lost, no fallback name is made, and the day's own file takes the rows after it.
TEST(LogFileOnReadOnlyStorage, TheDaysOwnFileTakesTheRowsAfterTheSpell)
{
    FullFileSystem first;
    if (!first.mounted()) SKERRA_SKIP_UNLESS_CI(first.why());
    ASSERT_TRUE(QDir().mkpath(first.path("LOG")));
    LogFile log(first.path("LOG/day.csv").toStdString(), {"H\r\n", true, true});
    ASSERT_TRUE(log.Append("a\r\n"));

    // The stick comes back on the same folder, read-only.
    FullFileSystem stick(first.path(""));
    ASSERT_TRUE(stick.mounted()) << stick.why();
    ASSERT_TRUE(QDir().mkpath(stick.path("LOG")));
    const QByteArray where = QFile::encodeName(stick.path(""));
    const auto remount = [&](unsigned long readOnly) {
        return ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | readOnly, "size=64k,mode=0700") == 0;
    };
    ASSERT_TRUE(remount(MS_RDONLY));
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(log.Append("x\r\n"));
    EXPECT_NE(log.Problem().find("Read-only file system"), std::string::npos) << log.Problem();
    ASSERT_TRUE(remount(0));
    ASSERT_TRUE(log.Append("b\r\n"));
    EXPECT_EQ(QString::fromStdString(log.CurrentPath()), stick.path("LOG/day.csv"));
    EXPECT_EQ(FileContents(stick.path("LOG/day.csv")), "H\r\nb\r\n");
    EXPECT_EQ(QDir(stick.path("LOG")).entryList(QDir::Files), QStringList{"day.csv"});
}

// A write that left part of an entry and could not take it back: once the file takes
// writes again, the part goes before the next entry (and the header goes first into a
// file that held only the part).
TEST_F(LogFileTest, AFragmentThatCouldNotBeCutBackGoesBeforeTheNextEntry)
{
    const struct {
        const char* what;
        QByteArray before;  // the file's whole entries
        QByteArray after;
    } cases[] = {
        {"after whole entries", "H\r\na\r\n", "H\r\na\r\nb\r\n"},
        {"the first entry", "", "H\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir(path("")).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(path("")));
        if (!c.before.isEmpty()) writeFile(path("day.csv"), c.before);
        enum { Pass, CutAndFail } mode = CutAndFail;
        LogFile log = csv("day.csv");
        log.SetCallHook([&](FileCall call, const QString& name) {
            if (mode == Pass) return true;
            if (call == FileCall::Write) {  // the storage takes the first bytes and goes away
                QFile f(name);
                if (f.open(QIODevice::Append)) f.write("507020.9");
            }
            return call == FileCall::Open;
        });
        EXPECT_FALSE(log.Append("507020.95,4255250.94\r\n")) << c.what;
        EXPECT_TRUE(FileContents(path("day.csv")).endsWith("507020.9")) << c.what;  // it would not be taken back
        EXPECT_FALSE(log.Append("507020.95,4255250.94\r\n")) << c.what;        // nor now
        mode = Pass;
        ASSERT_TRUE(log.Append("b\r\n")) << c.what;
        EXPECT_EQ(FileContents(path("day.csv")), c.after) << c.what;
    }
}

// With no room for the header, no file is left (and no other name tried); a row the
// disk cuts part-way is taken back; once there is room the rows follow whole lines.
TEST(LogFileOnAFullDisk, LeavesOnlyWholeLinesAndNoEmptyFile)
{
    FullFileSystem disk;
    if (!disk.mounted()) SKERRA_SKIP_UNLESS_CI(disk.why());
    ASSERT_TRUE(QDir().mkpath(disk.path("LOG")));
    ASSERT_TRUE(disk.fill(0));
    LogFile log(disk.path("LOG/day.csv").toStdString(), {"Easting,Northing,Elevation\r\n", true, true});
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(log.Append("507020.95,4255250.94,-14.28\r\n"));
    EXPECT_NE(log.Problem().find("No space left on device"), std::string::npos) << log.Problem();
    EXPECT_EQ(QDir(disk.path("LOG")).entryList(QDir::Files), QStringList{});

    // Room for the header and some rows: the row that crosses into the next page fails whole.
    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    ASSERT_TRUE(disk.fill(4096));
    const std::string row = "507020.95,4255250.94,-14.28\r\n";
    int written = 0;
    while (log.Append(row)) ++written;
    ASSERT_GT(written, 0);
    std::string expected = "Easting,Northing,Elevation\r\n";
    for (int i = 0; i < written; ++i) expected += row;
    EXPECT_EQ(FileContents(disk.path("LOG/day.csv")).toStdString(), expected);

    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    EXPECT_TRUE(log.Append("507056.59,4255251.10,-14.31\r\n"));
    EXPECT_EQ(FileContents(disk.path("LOG/day.csv")).toStdString(), expected + "507056.59,4255251.10,-14.31\r\n");
    EXPECT_EQ(QDir(disk.path("LOG")).entryList(QDir::Files), QStringList{"day.csv"});
}

}  // namespace

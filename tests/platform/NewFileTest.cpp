// Files that never replace another: a taken name gets a number, writers at once each
// get their own file, and a file that cannot be written whole is removed.

#include "platform/NewFile.h"

#include "FullFileSystem.h"
#include "MissingTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(NewFile, NumberedNamesGoBeforeTheExtension)
{
    const struct {
        const char* path;
        int number;
        const char* name;
    } cases[] = {
        {"/d/PNG/ZQB 2026-12-10 143015 Left.png", 0, "/d/PNG/ZQB 2026-12-10 143015 Left.png"},
        {"/d/PNG/ZQB 2026-12-10 143015 Left.png", 1, "/d/PNG/ZQB 2026-12-10 143015 Left_1.png"},
        {"/d/PNG/ZQB 2026-12-10 143015 Left.png", 12, "/d/PNG/ZQB 2026-12-10 143015 Left_12.png"},
        {"/d/v1.2/notes", 2, "/d/v1.2/notes_2"},   // a dot of the folder is no extension
        {"/d/.hidden", 1, "/d/.hidden_1"},         // nor the dot that starts a name
        {"/d/a.tar.gz", 3, "/d/a.tar_3.gz"},
    };
    for (const auto& c : cases) EXPECT_EQ(skerra::numberedFileName(c.path, c.number), c.name) << c.path;
}

TEST(NewFile, ATakenNameGetsTheNextFreeNumberAndNothingIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.png");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* written;
    } writes[] = {
        {"the name is free", "first", "shot.png"},
        {"taken once", "second", "shot_1.png"},
        {"taken twice", "third", "shot_2.png"},
    };
    for (const auto& w : writes) {
        QString reason;
        EXPECT_EQ(skerra::writeNewFile(path, w.bytes, reason), dir.filePath(w.written)) << w.what;
        EXPECT_TRUE(reason.isEmpty()) << w.what << ": " << reason.toStdString();
    }
    for (const auto& w : writes) EXPECT_EQ(readAll(dir.filePath(w.written)), w.bytes) << w.what;

    // A gap is used; a folder or a dangling link holding a name counts as taken.
    ASSERT_TRUE(QFile::remove(dir.filePath("shot_1.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("shot_3.png"));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("shot_4.png")));
    QString reason;
    EXPECT_EQ(skerra::writeNewFile(path, "fourth", reason), dir.filePath("shot_1.png"));
    EXPECT_EQ(skerra::writeNewFile(path, "fifth", reason), dir.filePath("shot_5.png"));
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
    EXPECT_EQ(readAll(path), "first");
}

TEST(NewFile, WritersAtOnceEachGetTheirOwnFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.png");
    constexpr int kWriters = 8;
    std::vector<QString> written(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            QString reason;
            written[i] = skerra::writeNewFile(path, QByteArray(20000, char('a' + i)), reason);
        });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()).size(), std::size_t(kWriters));
    for (int i = 0; i < kWriters; ++i) EXPECT_EQ(readAll(written[i]), QByteArray(20000, char('a' + i))) << i;
}

TEST(NewFile, AFolderThatTakesNoFileIsNamedWithTheReason)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_EQ(skerra::writeNewFile(dir.filePath("missing/shot.png"), "x", reason), QString());
    EXPECT_EQ(reason, "No such file or directory");
}

// Whether the disk fills at the first bytes or half-way, no cut file stays behind and
// the reason is the system's.
TEST(NewFile, AFileThatDoesNotFitIsRemoved)
{
    for (const int size : {100, 40000}) {
        SCOPED_TRACE(size);
        FullFileSystem disk;
        if (!disk.mounted()) SKERRA_SKIP_UNLESS_CI(disk.why());
        ASSERT_TRUE(disk.fill(0));
        QString reason;
        EXPECT_EQ(skerra::writeNewFile(disk.path("shot.png"), QByteArray(size, 'x'), reason), QString());
        EXPECT_EQ(reason, "No space left on device");
        EXPECT_TRUE(QDir(disk.path(".")).entryList(QDir::Files).filter("shot").isEmpty());
    }
}

}  // namespace

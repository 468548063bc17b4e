// Appending to a log: a full disk that takes only the first bytes of a line leaves the
// file as it was, the lines after the disk was freed follow the old ones, and no empty
// file is left behind.

#include "platform/AppendFile.h"

#include "FullFileSystem.h"
#include "MissingTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "(unreadable)";
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(AppendFile, ALineTheFullDiskCutsIsTakenBackAndTheNextOneFollowsTheLastWholeLine)
{
    const struct {
        const char* what;
        QByteArray old;   // the file before; 4000 bytes leave 96 free in its last page
        QByteArray line;  // does not fit
        QByteArray next;  // appended once the disk has room again
        QByteArray after;
    } cases[] = {
        {"lines that end with their break", QByteArray(3998, 'o') + "\r\n", QByteArray(198, 'x') + "\r\n", "y\r\n",
         QByteArray(3998, 'o') + "\r\ny\r\n"},
        {"entries that begin with their break", "\r\n" + QByteArray(3998, 'o'), "\r\n" + QByteArray(198, 'x'),
         "\r\ny", "\r\n" + QByteArray(3998, 'o') + "\r\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FullFileSystem disk;
        if (!disk.mounted()) SKERRA_SKIP_UNLESS_CI(disk.why());
        const QString path = disk.path("2026-12-11 Simple XYZ.csv");
        writeFile(path, c.old);
        ASSERT_TRUE(disk.fill(0));

        skerra::AppendFile file(path);
        EXPECT_FALSE(file.append(c.line));
        EXPECT_EQ(file.errorString(), "No space left on device");
        EXPECT_EQ(readAll(path), c.old.toStdString());

        ASSERT_TRUE(QFile::remove(disk.path(".filler")));
        EXPECT_TRUE(file.append(c.next)) << file.errorString().toStdString();
        EXPECT_EQ(readAll(path), c.after.toStdString());
    }
}

TEST(AppendFile, AFileThatCannotTakeItsFirstLineIsRemoved)
{
    FullFileSystem disk;
    if (!disk.mounted()) SKERRA_SKIP_UNLESS_CI(disk.why());
    ASSERT_TRUE(disk.fill(0));
    const QString path = disk.path("2026-12-11 Events.log");
    skerra::AppendFile file(path);
    EXPECT_FALSE(file.append("\r\nAuto Event:\t2026-12-11 101500000\tRealtime STARTED"));
    EXPECT_FALSE(QFile::exists(path));

    // Opened and closed again with nothing written: no empty file either.
    ASSERT_TRUE(file.open());
    file.close();
    EXPECT_EQ(QDir(disk.path(".")).entryList(QDir::Files), QStringList{});

    ASSERT_TRUE(QFile::remove(disk.path(".filler")));
    EXPECT_TRUE(file.append("a\n"));
    EXPECT_EQ(readAll(path), "a\n");
}

// A cut-back that failed leaves the file ending inside a line, as does a program that
// stopped half-way through one: the next line begins on a line of its own, in the
// break the text uses; an entry that begins with its break needs none.
TEST(AppendFile, AFileEndingInsideALineGetsTheNextLineOnALineOfItsOwn)
{
    const struct {
        QByteArray old, text, after;
    } cases[] = {
        {"a\r\n50702", "b\r\n", "a\r\n50702\r\nb\r\n"},
        {"a\n50702", "b\n", "a\n50702\nb\n"},
        {"\r\nentry\r\n50702", "\r\nnext", "\r\nentry\r\n50702\r\nnext"},
        {"a\r\n", "b\r\n", "a\r\nb\r\n"},
        {"", "b\r\n", "b\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.old.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("log.csv");
        if (!c.old.isEmpty()) writeFile(path, c.old);
        skerra::AppendFile file(path);
        ASSERT_TRUE(file.append(c.text));
        ASSERT_TRUE(file.append(c.text));
        EXPECT_EQ(readAll(path), (c.after + c.text).toStdString());
    }
}

}  // namespace

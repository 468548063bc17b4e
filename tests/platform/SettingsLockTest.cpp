// One copy of the program per settings file: the lock beside the settings file, held
// against a second copy however old it is, let go at the end, and taken over from a
// copy that crashed.

#include "platform/SettingsLock.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = skerra::SettingsLock::State;

class SettingsLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString settings = dir.filePath("skerra.INI");
};

TEST_F(SettingsLockTest, ASecondCopyIsRefusedUntilTheFirstLetsGo)
{
    auto first = std::make_unique<skerra::SettingsLock>(settings);
    EXPECT_EQ(first->path(), settings + ".lock");
    ASSERT_EQ(first->acquire(), State::Held);
    EXPECT_TRUE(QFile::exists(settings + ".lock"));

    skerra::SettingsLock second(settings);
    EXPECT_EQ(second.acquire(), State::HeldByAnother);
    // A survey runs for hours: an old lock of a running copy still holds.
    QFile lockFile(settings + ".lock");
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_EQ(second.acquire(), State::HeldByAnother);
    // Another settings file is another survey set-up.
    EXPECT_EQ(skerra::SettingsLock(dir.filePath("demo.INI")).acquire(), State::Held);

    first.reset();
    EXPECT_FALSE(QFile::exists(settings + ".lock"));
    EXPECT_EQ(second.acquire(), State::Held);
    second.release();
    EXPECT_FALSE(QFile::exists(settings + ".lock"));
}

// A copy that crashed left its lock file behind: the next start takes it over.
TEST_F(SettingsLockTest, TheLockOfACopyThatIsGoneIsTakenOver)
{
    QByteArray contents;
    {
        QLockFile mine(settings + ".lock");
        ASSERT_TRUE(mine.tryLock(0));
        QFile f(settings + ".lock");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const qsizetype firstLineEnd = contents.indexOf('\n');
    ASSERT_GT(firstLineEnd, 0);
    contents.replace(0, firstLineEnd, QByteArray::number(qint64(child)));
    QFile left(settings + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(contents);
    left.close();

    skerra::SettingsLock next(settings);
    EXPECT_EQ(next.acquire(), State::Held);
    EXPECT_EQ(skerra::SettingsLock(settings).acquire(), State::HeldByAnother);
}

// Where no lock file can be made (here: the settings file's folder is not there) the
// program runs without a lock, and says why there is none.
TEST_F(SettingsLockTest, NoPlaceForTheLockFileIsNoRefusal)
{
    skerra::SettingsLock lock(dir.filePath("gone/skerra.INI"));
    EXPECT_EQ(lock.acquire(), State::Unavailable);
    EXPECT_FALSE(lock.reason().isEmpty());
}

}  // namespace

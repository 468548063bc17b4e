#include "NewFile.h"

#include "FileWriting.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace skerra {

namespace {

// Far more files than a folder of dated names ever holds within one second.
constexpr int kMostNumbers = 9999;

enum class Creation { Made, NameTaken, Failed };

Creation createExclusively(QFile& file, QString& reason)
{
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return Creation::Made;
    const int error = errno;
    const QFileInfo there(file.fileName());
    if (error == EEXIST || there.exists() || there.isSymLink()) return Creation::NameTaken;
    reason = fileErrorReason(file, error);
    return Creation::Failed;
}

// All the bytes, synced: a failure the file system reports only when the data reach
// the disk (delayed allocation, network file systems) shows here.
bool writeWhole(QFile& file, const QByteArray& bytes, QString& reason)
{
    if (!writeAllBytes(file, bytes.constData(), bytes.size(), reason)) return false;
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

QString numberedFileName(const QString& path, int number)
{
    if (number == 0) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype end = dot > slash + 1 ? dot : path.size();
    return path.left(end) + QLatin1Char('_') + QString::number(number) + path.mid(end);
}

QString writeNewFile(const QString& path, const QByteArray& bytes, QString& reason)
{
    for (int number = 0; number <= kMostNumbers; ++number) {
        QFile file(numberedFileName(path, number));
        const Creation made = createExclusively(file, reason);
        if (made == Creation::NameTaken) continue;
        if (made == Creation::Failed) return {};
        if (writeWhole(file, bytes, reason)) {
            file.close();
            return file.fileName();
        }
        file.close();
        file.remove();
        return {};
    }
    reason = QStringLiteral("every name up to _%1 is taken").arg(kMostNumbers);
    return {};
}

}  // namespace skerra

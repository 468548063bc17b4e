#include "FileReplacement.h"

#include "FileWriting.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace skerra {

FileReplacement::FileReplacement(const QString& path) : file_(path) {}

void FileReplacement::fail(const QString& reason)
{
    if (error_.isEmpty()) error_ = reason;
    file_.cancelWriting();
}

bool FileReplacement::open()
{
    error_.clear();
    errno = 0;
    if (file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
    error_ = fileErrorReason(file_, errno);
    return false;
}

bool FileReplacement::write(const char* data, qint64 size)
{
    if (!error_.isEmpty() || !file_.isOpen()) return false;
    QString reason;
    if (writeAllBytes(file_, data, size, reason)) return true;
    fail(reason);
    return false;
}

bool FileReplacement::commit()
{
    if (!error_.isEmpty() || !file_.isOpen()) return false;
    // A failure the file system reports only when the data reach the disk
    // (delayed allocation, network file systems) shows here, before the rename.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    errno = 0;
    if (file_.commit()) return true;
    error_ = fileErrorReason(file_, errno);
    return false;
}

}  // namespace skerra

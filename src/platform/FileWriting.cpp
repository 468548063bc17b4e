#include "FileWriting.h"

#include <cerrno>
#include <cstring>

namespace skerra {

QString fileErrorReason(const QFileDevice& file, int savedErrno)
{
    const QString text = file.errorString();
    if (!text.isEmpty() && text != QLatin1String("Unknown error")) return text;
    if (savedErrno != 0) return QString::fromLocal8Bit(std::strerror(savedErrno));
    return QStringLiteral("the file could not be written");
}

bool writeAllBytes(QFileDevice& file, const char* data, qint64 size, QString& reason)
{
    while (size > 0) {
        errno = 0;
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            reason = fileErrorReason(file, errno);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace skerra

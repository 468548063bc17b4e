#pragma once
// Writing bytes to a file: all of them or a reason the user can act on.

#include <QFileDevice>
#include <QString>

namespace skerra {

// Qt's text when it has one, else the system's for savedErrno (errno read right after
// the failing call), else a plain "the file could not be written".
QString fileErrorReason(const QFileDevice& file, int savedErrno);

// Writes all `size` bytes. A short count (the disk filled up during the call) is
// followed by a write of the rest, which then fails with the system's reason: false,
// and why in `reason`. Some of the bytes may have reached the file.
bool writeAllBytes(QFileDevice& file, const char* data, qint64 size, QString& reason);

}  // namespace skerra

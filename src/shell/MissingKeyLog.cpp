#include "MissingKeyLog.h"

#include "platform/AppendFile.h"
#include "platform/TextLines.h"

#include <QFile>

namespace skerra {

void MissingKeyLog::LoadOnce()
{
    if (loaded_) return;
    loaded_ = true;
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QString& line : splitTextLines(file.readAll())) keys_.insert(line.toStdString());
}

bool MissingKeyLog::Record(const std::string& key)
{
    if (key.empty() || key.find_first_of("\r\n") != std::string::npos) return false;
    LoadOnce();
    if (keys_.count(key)) return false;
    keys_.insert(key);
    // The log is a help; a refused write is not a fault. A file that ends inside a
    // line gets the key on a line of its own.
    AppendFile file(QString::fromStdString(path_));
    (void)file.append(QByteArray::fromStdString(key) + "\r\n");
    return true;
}

}  // namespace skerra

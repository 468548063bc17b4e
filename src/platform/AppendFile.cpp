#include "AppendFile.h"

#include "FileWriting.h"

#include <QFileInfo>

#include <cerrno>

namespace skerra {
namespace {

bool startsWithBreak(QByteArrayView text) { return text.startsWith('\n') || text.startsWith('\r'); }

// The line break the text itself uses.
QByteArrayView lineBreakOf(QByteArrayView text)
{
    return text.indexOf(QByteArrayView("\r\n")) >= 0 ? QByteArrayView("\r\n") : QByteArrayView("\n");
}

bool lastByteIsNoLineFeed(QFile& file)
{
    const qint64 size = file.size();
    if (size == 0) return false;
    QFile reader(file.fileName());
    if (!reader.open(QIODevice::ReadOnly) || !reader.seek(size - 1)) return true;  // a break costs nothing
    char last = 0;
    return !reader.getChar(&last) || last != '\n';
}

}  // namespace

AppendFile::AppendFile(const QString& path) : file_(path) {}

AppendFile::~AppendFile() { close(); }

void AppendFile::setFileName(const QString& path)
{
    close();
    file_.setFileName(path);
}

bool AppendFile::open()
{
    if (file_.isOpen()) return true;
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error_ = fileErrorReason(file_, errno);
        return false;
    }
    endsInsideLine_ = lastByteIsNoLineFeed(file_);
    return true;
}

void AppendFile::close()
{
    if (!file_.isOpen()) return;
    const bool empty = file_.size() == 0;
    file_.close();
    if (empty) file_.remove();
}

qint64 AppendFile::size() const { return file_.isOpen() ? file_.size() : QFileInfo(file_.fileName()).size(); }

bool AppendFile::append(QByteArrayView text)
{
    if (!open()) return false;
    QByteArray bytes;
    if (endsInsideLine_ && !startsWithBreak(text)) bytes += lineBreakOf(text);
    bytes += text;
    const qint64 before = file_.size();
    QString reason;
    if (writeAllBytes(file_, bytes.constData(), bytes.size(), reason)) {
        endsInsideLine_ = !bytes.endsWith('\n');
        return true;
    }
    error_ = reason;
    // What the system took of the text goes again; a file left empty goes too.
    if (!file_.resize(before)) endsInsideLine_ = true;
    if (before == 0) close();
    return false;
}

}  // namespace skerra

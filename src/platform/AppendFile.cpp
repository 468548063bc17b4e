#include "AppendFile.h"

#include "FileWriting.h"

#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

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

bool AppendFile::allowed(FileCall call)
{
    if (!hook_ || hook_(call, file_.fileName())) return true;
    error_ = QStringLiteral("Input/output error");
    errorNumber_ = EIO;
    return false;
}

std::optional<AppendFile::Identity> AppendFile::openIdentity() const
{
    struct stat st {};
    if (!file_.isOpen() || ::fstat(file_.handle(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

bool AppendFile::pathLeadsToOpenFile() const
{
    const std::optional<Identity> open = openIdentity();
    if (!open) return true;
    struct stat st {};
    const QByteArray path = QFile::encodeName(file_.fileName());
    return ::stat(path.constData(), &st) == 0 && Identity{st.st_dev, st.st_ino} == *open;
}

bool AppendFile::cutBackFragment()
{
    if (!pendingCut_) return true;
    if (openIdentity() != pendingCut_->file) {  // another file now: the fragment is not in it
        pendingCut_.reset();
        return true;
    }
    if (file_.size() > pendingCut_->size && (!allowed(FileCall::Resize) || !file_.resize(pendingCut_->size))) {
        if (error_.isEmpty()) error_ = file_.errorString();
        return false;
    }
    pendingCut_.reset();
    endsInsideLine_ = lastByteIsNoLineFeed(file_);
    return true;
}

bool AppendFile::open()
{
    if (file_.isOpen()) return true;
    if (!allowed(FileCall::Open)) return false;
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        errorNumber_ = errno;
        error_ = fileErrorReason(file_, errorNumber_);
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

qint64 AppendFile::size() const
{
    if (!file_.isOpen()) return QFileInfo(file_.fileName()).size();
    if (pendingCut_ && openIdentity() == pendingCut_->file) return pendingCut_->size;  // the fragment is no part of it
    return file_.size();
}

bool AppendFile::append(QByteArrayView text)
{
    if (!open()) return false;
    error_.clear();
    if (!cutBackFragment()) return false;
    QByteArray bytes;
    if (endsInsideLine_ && !startsWithBreak(text)) bytes += lineBreakOf(text);
    bytes += text;
    const qint64 before = file_.size();
    QString reason;
    if (allowed(FileCall::Write) && writeAllBytes(file_, bytes.constData(), bytes.size(), reason)) {
        endsInsideLine_ = !bytes.endsWith('\n');
        return true;
    }
    if (!reason.isEmpty()) error_ = reason;
    // What the system took of the text goes again; a file left empty goes too. Where
    // that fails, it goes before the next append to this file.
    if (file_.size() != before && (!allowed(FileCall::Resize) || !file_.resize(before))) {
        endsInsideLine_ = true;
        if (const std::optional<Identity> id = openIdentity()) pendingCut_ = PendingCut{*id, before};
    }
    if (before == 0 && file_.size() == 0) close();
    return false;
}

}  // namespace skerra

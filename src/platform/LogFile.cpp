#include "LogFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace skerra {
namespace {

// The storage itself fails (not this one name): other names would fail as well.
bool storageFails(int errorNumber)
{
    switch (errorNumber) {
    case EIO:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EREMOTEIO:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string CountedEntries(std::size_t count, const char* entryName)
{
    std::string name = entryName;
    if (count != 1) name = name.ends_with('y') ? name.substr(0, name.size() - 1) + "ies" : name + "s";
    return std::to_string(count) + " " + name;
}

LogFile::LogFile(std::string path, LogFileOptions options) : path_(std::move(path)), options_(std::move(options)) {}

std::string LogFile::FallbackName(const std::string& path, int i)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::size_t cut = hasExtension ? dot : path.size();
    return path.substr(0, cut) + "_" + std::to_string(i) + path.substr(cut);
}

std::string LogFile::CurrentPath() const { return file_.isOpen() ? file_.fileName().toStdString() : std::string(); }

void LogFile::Close() { file_.close(); }

bool LogFile::openAs(const std::string& name)
{
    file_.setFileName(QString::fromStdString(name));
    return file_.open();
}

bool LogFile::open()
{
    const QString folder = QFileInfo(QString::fromStdString(path_)).absolutePath();
    if (options_.makeFolder && !QDir(folder).exists() && !QDir().mkpath(folder)) {
        problem_ = "cannot create the folder " + folder.toStdString();
        return false;
    }
    if (openAs(path_)) return true;
    const std::string reason = file_.errorString().toStdString();
    // When the storage itself fails other names would fail as well; during an outage
    // they are asked again only after a while.
    const auto now = std::chrono::steady_clock::now();
    const bool due = !failing_ || !fallbacksAsked_ || now - *fallbacksAsked_ >= kFallbackPause;
    if (options_.fallbackNames && due && !storageFails(file_.openErrorNumber())) {
        fallbacksAsked_ = now;
        for (int i = 1; i <= 99; ++i)
            if (openAs(FallbackName(path_, i))) return true;
    }
    file_.setFileName(QString::fromStdString(path_));
    problem_ = "cannot open " + path_ + " (" + reason + ")";
    return false;
}

bool LogFile::Append(const std::string& entry)
{
    // A second attempt opens the file afresh: the folder may have gone, or the file
    // may have been moved away while open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasOpen = file_.isOpen();
        if (wasOpen && !file_.pathLeadsToOpenFile()) file_.close();
        if (!file_.isOpen() && !open()) break;
        const std::string name = CurrentPath();
        const std::string text = file_.size() == 0 ? options_.header + entry : entry;
        if (file_.append(QByteArrayView(text.data(), qsizetype(text.size())))) {
            failing_ = false;
            fallbacksAsked_.reset();
            return true;
        }
        problem_ = "cannot write to " + name + " (" + file_.errorString().toStdString() + ")";
        file_.close();
        if (!wasOpen) break;  // opened just now: opening again would meet the same storage
    }
    failing_ = true;
    return false;
}

}  // namespace skerra

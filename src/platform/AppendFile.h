#pragma once
// A log file that grows at its end by whole lines. Every append reaches the file as a
// whole or not at all: a write that fails part-way (a full disk takes the first bytes
// of a line) is cut back to the file's size before it, and where even that fails, the
// next append begins on a line of its own. No file is left empty: one that could not
// take its first bytes is removed, and so is an empty one when it is closed.
//
// Writes go straight to the file, without a buffer, so no failure can hide in a later
// flush. Either line style works: lines that end with their break ("text\r\n") and
// entries that begin with it ("\r\ntext", the event log).

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace skerra {

class AppendFile {
public:
    explicit AppendFile(const QString& path = {});
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Closes the file first when another is open.
    void setFileName(const QString& path);
    QString fileName() const { return file_.fileName(); }

    // Opens for appending, the file made when missing; true when already open.
    bool open();
    bool isOpen() const { return file_.isOpen(); }
    // An empty file is removed.
    void close();
    // The file's size in bytes (0 when it does not exist).
    qint64 size() const;

    // Appends `text` (whole lines, or an entry that begins with its line break), opening
    // the file when it is closed. False, the file as it was and the reason in
    // errorString(), when not all of it could be written.
    bool append(QByteArrayView text);

    const QString& errorString() const { return error_; }

private:
    QFile file_;
    bool endsInsideLine_ = false;  // the file's last byte is no line feed
    QString error_;
};

}  // namespace skerra

#pragma once
// A log file that grows at its end by whole lines. Every append reaches the file as a
// whole or not at all: a write that fails part-way (a full disk takes the first bytes
// of a line) is cut back to the file's size before it, and where even that fails, the
// next append begins on a line of its own. No file is left empty: one that could not
// take its first bytes is removed, and so is an empty one when it is closed.
//
// A cut-back that fails too (the storage went away in the middle of the write) is made
// before the next append, once the file takes writes again: the same file (device and
// inode), opened again, is first cut back to the size it had before the failed write.
//
// Writes go straight to the file, without a buffer, so no failure can hide in a later
// flush. Either line style works: lines that end with their break ("text\r\n") and
// entries that begin with it ("\r\ntext", the event log).

#include "platform/FileCallHook.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>
#include <sys/types.h>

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
    // The file's size in bytes (0 when it does not exist), a failed write's fragment not
    // yet cut back left out.
    qint64 size() const;

    // Appends `text` (whole lines, or an entry that begins with its line break), opening
    // the file when it is closed. False, the file as it was and the reason in
    // errorString(), when not all of it could be written.
    bool append(QByteArrayView text);

    const QString& errorString() const { return error_; }
    // The system's error number of the last open that failed (0: none known).
    int openErrorNumber() const { return errorNumber_; }

    // Whether the path still leads to the open file (not another one made or mounted
    // there since it was opened). True while closed.
    bool pathLeadsToOpenFile() const;

    // Run before each call to the storage; see FileCallHook.
    void setCallHook(FileCallHook hook) { hook_ = std::move(hook); }

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity& o) const { return device == o.device && inode == o.inode; }
    };
    // A failed write's fragment left in a file: cut back to `size` before the next append.
    struct PendingCut {
        Identity file;
        qint64 size = 0;
    };
    bool allowed(FileCall call);
    std::optional<Identity> openIdentity() const;
    // False when the fragment of an earlier failed write is still there.
    bool cutBackFragment();

    FileCallHook hook_;
    std::optional<PendingCut> pendingCut_;
    QFile file_;
    bool endsInsideLine_ = false;  // the file's last byte is no line feed
    QString error_;
    int errorNumber_ = 0;
};

}  // namespace skerra

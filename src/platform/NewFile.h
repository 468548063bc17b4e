#pragma once
// A file written under a name that no other file has, never over an existing one.
//
// The name asked for is used when it is free; when a file (or folder) of that name
// exists, the name gets "_1", "_2", ... before its extension. Each name is taken by an
// exclusive create, so two writers at once never end up in the same file. A file that
// cannot be written whole is removed again, so no cut file stays behind.

#include <QByteArray>
#include <QString>

namespace skerra {

// path with "_<number>" before its extension ("a/b.png", 2 -> "a/b_2.png"); path
// itself for number 0.
QString numberedFileName(const QString& path, int number);

// Writes `bytes` to a new file at path or the first free numbered name. Returns the
// path written; an empty text, and why in `reason`, when no file could be written.
QString writeNewFile(const QString& path, const QByteArray& bytes, QString& reason);

}  // namespace skerra

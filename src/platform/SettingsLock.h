#pragma once
// One running copy of the program per settings file. The copy that starts first holds
// a lock file beside the settings file (the settings file's name + ".lock") until it
// ends; a second copy on the same settings file finds it held and does not run, so it
// never writes over the first one's layout, window places or settings. A lock left
// behind by a copy that crashed (its process is gone) is taken over.
//
// Where no lock file can be made (a read-only folder), the program runs without one:
// a second copy then goes unnoticed, as it did before there was a lock.

#include <QLockFile>
#include <QString>

namespace skerra {

class SettingsLock {
public:
    enum class State {
        Held,           // this copy holds the lock
        HeldByAnother,  // another running copy holds it
        Unavailable,    // no lock file can be made here (see reason())
    };

    explicit SettingsLock(const QString& settingsFile);
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Tries once, without waiting.
    State acquire();
    // Lets the lock go (also done by the destructor).
    void release() { lock_.unlock(); }

    const QString& path() const { return path_; }
    // Why the lock file could not be made; empty otherwise.
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QLockFile lock_;
    QString reason_;
};

// settingsFile + ".lock".
QString settingsLockPath(const QString& settingsFile);

}  // namespace skerra

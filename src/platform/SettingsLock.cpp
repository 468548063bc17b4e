#include "SettingsLock.h"

namespace skerra {

QString settingsLockPath(const QString& settingsFile) { return settingsFile + QStringLiteral(".lock"); }

SettingsLock::SettingsLock(const QString& settingsFile) : path_(settingsLockPath(settingsFile)), lock_(path_)
{
    // A lock is stale only when the process that made it is gone: a survey runs for
    // hours, so the age of the lock file says nothing (and the clock may be set back).
    lock_.setStaleLockTime(0);
}

SettingsLock::State SettingsLock::acquire()
{
    reason_.clear();
    if (lock_.isLocked() || lock_.tryLock(0)) return State::Held;
    switch (lock_.error()) {
    case QLockFile::LockFailedError:
        return State::HeldByAnother;
    case QLockFile::PermissionError:
        reason_ = QStringLiteral("the folder does not let the lock file be made");
        return State::Unavailable;
    default:
        reason_ = QStringLiteral("the lock file could not be made");
        return State::Unavailable;
    }
}

}  // namespace skerra

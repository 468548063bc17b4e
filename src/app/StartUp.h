#pragma once
// The program's start-up: settings read before any window, the visual style, the
// seventeen windows in their fixed order, the event loop.

#include <QString>
#include <QWidget>
#include <vector>

namespace skerra {

struct StartupSettings;

// Applies the named style unless it is exactly "Skerra - Default"; an unknown name
// shows "Style '<name>' not found" and start-up goes on with the platform's look.
void applyStartupStyle(const QString& name);

// Creates the windows in start-up order (the main window first) and returns them.
std::vector<QWidget*> createApplicationWindows();

// Destroys the windows in reverse order of creation.
void destroyApplicationWindows(std::vector<QWidget*>& windows);

// Applies the command line's path options (--settings, --data-root, see AppPaths.h)
// and rebuilds the day's folder names for the data root they name. Returns an
// error text for a malformed option, else an empty text.
QString applyCommandLinePaths(int argc, char** argv);

// What a second copy on the same settings file says, in English or, for any other
// language of the settings file, in Turkish.
QString alreadyRunningText(const QString& settingsFile, const QString& language);

// The run once the application object exists. The program runs only while it holds
// its settings file's lock (see SettingsLock): when another copy holds it, this one
// says so in a box and returns 1 without creating a window or writing a file.
// Otherwise the windows, the event loop, the lock let go, the restart asked for; 0.
int runWithSettingsFile(const StartupSettings& settings);

// The whole program: returns 0 when the main window has closed, also after an error
// that reached start-up was shown; 1 when another copy runs on the settings file.
int runSkerra(int argc, char** argv);

}  // namespace skerra

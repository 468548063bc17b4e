#pragma once
// Windows the user opens lie above the program's tool windows that stay on top, so
// that none of them covers the window just asked for.

class QWidget;

namespace skerra {

// Makes a window one of the program's dialogs, as its tool windows are. Window managers
// that keep the program's dialogs above its plain windows would otherwise keep the tool
// windows above this one too, whatever it asks. Call once, on creation.
void makeDialogOfTheProgram(QWidget* window);

// Makes a window that does not stay on top do so until it is next closed; from then
// on it is an ordinary window again. A minimise is no close. Call before showing it.
void stayOnTopWhileShown(QWidget* window);

// Brings a shown, minimised window back as it was before (maximised again if it was)
// and raises it once the window system shows it; any other window is left as it is.
void restoreFromMinimise(QWidget* window);

// Shows the window, restored from a minimise. A window closed while minimised is still
// minimised to the window system, and a plain show would bring it back minimised.
void showRestored(QWidget* window);

// Shows the window (staying on top while shown), restored from a minimise, raises it
// above the other windows and activates it.
void showAboveToolWindows(QWidget* window);

// Shows a window that the program brings up by itself, not asked for: an ordinary window
// of the desktop until it is next closed, restored from a minimise and raised once, so
// that any other program's window brought to the front covers it. Not one of the
// program's dialogs meanwhile: window managers that keep a program's dialogs in the
// layer of its windows that stay on top would keep it above every other program.
void showAsOrdinaryWindow(QWidget* window);

}  // namespace skerra

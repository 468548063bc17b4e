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

// Shows the window (staying on top while shown), raises it above the other windows
// and activates it.
void showAboveToolWindows(QWidget* window);

}  // namespace skerra

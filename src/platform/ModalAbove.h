#pragma once
// Shows a window modally above the window that opened it, as a dialog should be: no
// other window takes input until it is closed, it stays on top of every window of the
// program while shown, and it is centred on the opener. Once closed it is an ordinary
// window again; a minimise is no close.
//
// While it is modal every other window of the program waits for it, so it is kept on
// the screen: it offers no minimise, and minimised all the same (by a window manager,
// or with the window it belongs to) it comes back at once, its opener with it.

class QDialog;
class QWidget;

namespace skerra {

void showModalAbove(QWidget* window, QWidget* opener);

// Runs a dialog (a message box, a file dialog) as showModalAbove shows a window, and
// returns what its exec() returns. Call it instead of exec().
int execModalAbove(QDialog& dialog, QWidget* opener);

// Shows a window the user asks for from another window: modally above that window
// when it is modal itself (every window not above it would take no click), else above
// the tool windows.
void showAboveOpener(QWidget* window, QWidget* opener);

// Makes a modal window, created but not yet shown, transient for its opener's window
// when that stays on top, so that the window manager keeps it above its opener. Else
// it belongs to the whole program: window managers keep a transient window in the
// layer of the window it is transient for, which would put it under the windows that
// stay on top.
void setModalOwner(QWidget* window, QWidget* opener);

}  // namespace skerra

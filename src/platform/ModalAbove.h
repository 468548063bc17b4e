#pragma once
// Shows a window modally above the window that opened it, as a dialog should be: no
// other window takes input until it is closed, it stays on top of every window of the
// program while shown, and it is centred on the opener. Once closed it is an ordinary
// window again; a minimise is no close.

class QWidget;

namespace skerra {

void showModalAbove(QWidget* window, QWidget* opener);

// Makes a modal window, created but not yet shown, transient for its opener's window
// when that stays on top, so that the window manager keeps it above its opener. Else
// it belongs to the whole program: window managers keep a transient window in the
// layer of the window it is transient for, which would put it under the windows that
// stay on top.
void setModalOwner(QWidget* window, QWidget* opener);

}  // namespace skerra

#pragma once
// Undoing what a show did to a window, once the window is closed again.

#include <functional>

class QWidget;

namespace skerra {

// Calls `undo` with the window once it is closed: hidden by the program or by a close,
// and still hidden when the event loop next turns. A minimise or any other hide by the
// window system is no close, nor is a hide that a show follows before the event loop
// turns; the window is watched on until it is really closed, then forgotten.
//
// `purpose` names what is undone: while a watch for the same window and purpose waits,
// a further call changes nothing.
void whenHidden(QWidget* window, const char* purpose, std::function<void(QWidget*)> undo);

}  // namespace skerra

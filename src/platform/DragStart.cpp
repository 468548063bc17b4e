#include "DragStart.h"

namespace skerra {

void DragStart::press(QPoint at, Qt::MouseButtons held, Qt::Edges edges)
{
    pressed_ = held.testFlag(Qt::LeftButton);
    from_ = at;
    edges_ = edges;
}

bool DragStart::move(QPoint at, Qt::MouseButtons held)
{
    if (!pressed_) return false;
    if (!held.testFlag(Qt::LeftButton)) {
        // The release went elsewhere (another window, a grab): the press is over.
        pressed_ = false;
        return false;
    }
    if ((at - from_).manhattanLength() < distance_) return false;
    pressed_ = false;
    return true;
}

}  // namespace skerra

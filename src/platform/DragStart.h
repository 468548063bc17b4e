#pragma once
// When a press on a frameless window becomes a move or resize by the window system.
//
// The window system's move follows the pointer until a button comes up. Asked for at a
// press that the program reads after its button came up already (a click while the
// program was busy), it would follow the pointer with no button held, until the next
// click. So the window asks for it only on a pointer move that still holds the left
// button, once the pointer has gone the drag distance from the press: a click, read
// late or not, asks for nothing. No widgets.

#include <QPoint>
#include <Qt>

namespace skerra {

class DragStart {
public:
    // distance: the platform's drag distance (QStyleHints::startDragDistance), in pixels.
    explicit DragStart(int distance) : distance_(distance) {}

    // A press of the left button at `at` (screen pixels) on the window's `edges` (none:
    // inside, a move). `held`: the buttons the event says are held; a press whose
    // left button is no longer held starts nothing.
    void press(QPoint at, Qt::MouseButtons held, Qt::Edges edges);
    // A pointer move. True once, when the drag starts: the left button still held and
    // the pointer the drag distance from the press; edges() then says what to start.
    bool move(QPoint at, Qt::MouseButtons held);
    // The button came up: whatever was pressed is over.
    void release() { pressed_ = false; }

    bool pressed() const { return pressed_; }
    Qt::Edges edges() const { return edges_; }

private:
    int distance_;
    bool pressed_ = false;
    QPoint from_;
    Qt::Edges edges_;
};

}  // namespace skerra

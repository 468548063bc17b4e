#include "ModalAbove.h"

#include "AboveToolWindows.h"
#include "Form.h"
#include "ScreenPlacement.h"
#include "WhenHidden.h"

#include <QWidget>
#include <QWindow>

namespace skerra {

void setModalOwner(QWidget* window, QWidget* opener)
{
    QWidget* owner = opener ? opener->window() : nullptr;
    if (owner && !(owner->windowFlags() & Qt::WindowStaysOnTopHint)) owner = nullptr;
    if (owner) owner->winId();
    window->winId();
    window->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

void showModalAbove(QWidget* window, QWidget* opener)
{
    if (window->isVisible()) window->hide();
    // Above every window of the program, those that stay on top included.
    stayOnTopWhileShown(window);
    window->setWindowModality(Qt::ApplicationModal);
    if (auto* form = qobject_cast<Form*>(window)) {
        form->setOpener(opener);
        form->markPlaced();
    }
    setModalOwner(window, opener);
    placeByDefault(window, DefaultPlace::CentredOnOpener, opener);
    whenHidden(window, "modal", [](QWidget* closed) {
        closed->setWindowModality(Qt::NonModal);
        if (QWindow* handle = closed->windowHandle()) handle->setTransientParent(nullptr);
    });
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace skerra

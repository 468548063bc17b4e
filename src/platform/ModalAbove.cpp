#include "ModalAbove.h"

#include "AboveToolWindows.h"
#include "Form.h"
#include "HandlerGuard.h"
#include "ScreenPlacement.h"
#include "WhenHidden.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace skerra {
namespace {

const char* const kKeptUpName = "keptUpWhileModal";

// Brings the watched window back as soon as it is minimised while modal.
class KeptUpWhileModal : public QObject {
public:
    KeptUpWhileModal(QWidget* window, QWidget* opener) : QObject(window), window_(window), opener_(opener)
    {
        setObjectName(QLatin1String(kKeptUpName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowStateChange && window_->isMinimized())
            // The window system's own state change is handled before it is undone.
            QTimer::singleShot(0, this, [this] { guarded(nullptr, [this] { BringBack(); }); });
        return false;
    }

private:
    void BringBack()
    {
        if (!window_->isVisible() || !window_->isModal() || !window_->isMinimized()) return;
        if (opener_) restoreFromMinimise(opener_->window());
        restoreFromMinimise(window_);
        window_->raise();
        window_->activateWindow();
    }

    QWidget* window_;  // the parent, so alive as long as this
    QPointer<QWidget> opener_;
};

void keepUpWhileModal(QWidget* window, QWidget* opener)
{
    if (window->findChild<QObject*>(QLatin1String(kKeptUpName), Qt::FindDirectChildrenOnly)) return;
    new KeptUpWhileModal(window, opener);
}

void stopKeepingUp(QWidget* window)
{
    delete window->findChild<QObject*>(QLatin1String(kKeptUpName), Qt::FindDirectChildrenOnly);
}

// Stays on top of every window of the program, those that stay on top included,
// owned as setModalOwner says, and kept up while modal.
void readyAboveEveryWindow(QWidget* window, QWidget* opener)
{
    stayOnTopWhileShown(window);
    setModalOwner(window, opener);
    keepUpWhileModal(window, opener);
}

}  // namespace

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
    const bool minimisable = window->windowFlags() & Qt::WindowMinimizeButtonHint;
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window->setWindowModality(Qt::ApplicationModal);
    if (auto* form = qobject_cast<Form*>(window)) {
        form->setOpener(opener);
        form->markPlaced();
    }
    readyAboveEveryWindow(window, opener);
    placeByDefault(window, DefaultPlace::CentredOnOpener, opener);
    whenHidden(window, "modal", [minimisable](QWidget* closed) {
        closed->setWindowModality(Qt::NonModal);
        if (minimisable) closed->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        stopKeepingUp(closed);
        if (QWindow* handle = closed->windowHandle()) handle->setTransientParent(nullptr);
    });
    showRestored(window);
    window->raise();
    window->activateWindow();
}

int execModalAbove(QDialog& dialog, QWidget* opener)
{
    QWidget* owner = opener ? opener->window() : nullptr;
    readyAboveEveryWindow(&dialog, owner);
    // A window manager may place a dialog that is no transient of its opener anywhere.
    if (owner)
        QTimer::singleShot(0, &dialog, [&dialog, owner = QPointer<QWidget>(owner)] {
            if (owner) placeByDefault(&dialog, DefaultPlace::CentredOnOpener, owner);
        });
    return dialog.exec();
}

void showAboveOpener(QWidget* window, QWidget* opener)
{
    QWidget* owner = opener ? opener->window() : nullptr;
    if (owner && owner->isModal() && owner != window)
        showModalAbove(window, owner);
    else
        showAboveToolWindows(window);
}

}  // namespace skerra

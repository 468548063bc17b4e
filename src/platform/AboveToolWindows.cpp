#include "AboveToolWindows.h"

#include "ScreenPlacement.h"
#include "WhenHidden.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace skerra {
namespace {

const char* const kRaiseName = "raiseOnceShown";

// Raises and activates the window when the window system next shows it, its frame on the screen.
class RaiseOnceShown : public QObject {
public:
    explicit RaiseOnceShown(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QLatin1String(kRaiseName));
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle() == watched && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            QTimer::singleShot(0, window_, [window = window_] {
                // The window manager forgets a window's stay-on-top state when it lets
                // go of a window closed while minimised: told again.
                if (window->windowFlags() & Qt::WindowStaysOnTopHint) {
                    QWindow* handle = window->windowHandle();
                    handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
                    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
                }
                // Its frame, known again, kept on the screen.
                keepFrameOnScreen(window);
                window->raise();
                window->activateWindow();
            });
        }
        return false;
    }

private:
    QWidget* window_;  // the parent, so alive as long as this
};

// A window restored from a minimise (or shown minimised and then restored) is put back
// by the window manager once it has handled both; some put it back under the windows
// raised meanwhile, whatever raise came before.
void raiseOnceShown(QWidget* window)
{
    if (!window->windowHandle() || window->findChild<QObject*>(QLatin1String(kRaiseName), Qt::FindDirectChildrenOnly))
        return;
    new RaiseOnceShown(window);
}

}  // namespace

void makeDialogOfTheProgram(QWidget* window)
{
    const Qt::WindowFlags kept = window->windowFlags() & ~Qt::WindowType_Mask;
    window->setWindowFlags(kept | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void stayOnTopWhileShown(QWidget* window)
{
    if (window->windowFlags() & Qt::WindowStaysOnTopHint) return;
    if (window->isVisible()) window->hide();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    whenHidden(window, "stayOnTop", [](QWidget* closed) { closed->setWindowFlag(Qt::WindowStaysOnTopHint, false); });
}

void restoreFromMinimise(QWidget* window)
{
    const Qt::WindowStates state = window->windowState();
    if (!(state & Qt::WindowMinimized)) return;
    window->setWindowState(state & ~Qt::WindowMinimized);
    raiseOnceShown(window);
}

void showRestored(QWidget* window)
{
    // Closed while minimised, a window is shown minimised, or restored by the window
    // system only as it is shown.
    if (window->isMinimized()) raiseOnceShown(window);
    window->show();
    restoreFromMinimise(window);
}

void showAsOrdinaryWindow(QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
    if (!window->isVisible() && type != Qt::Window) {
        window->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Window);
        whenHidden(window, "ordinary", [type](QWidget* closed) {
            closed->setWindowFlags((closed->windowFlags() & ~Qt::WindowType_Mask) | type);
        });
    }
    showRestored(window);
    window->raise();
}

void showAboveToolWindows(QWidget* window)
{
    if (!window->isVisible()) stayOnTopWhileShown(window);
    showRestored(window);
    window->raise();
    window->activateWindow();
}

}  // namespace skerra

#include "AboveToolWindows.h"

#include "WhenHidden.h"

#include <QWidget>

namespace skerra {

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

void showAboveToolWindows(QWidget* window)
{
    if (!window->isVisible()) stayOnTopWhileShown(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace skerra

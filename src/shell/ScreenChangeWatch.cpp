#include "ScreenChangeWatch.h"

#include "FormPlacement.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace skerra {
namespace {

// Menus and tool tips close by themselves; the desktop is no window of the program.
bool isProgramWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip
           && type != Qt::Desktop;
}

void bringWindowsOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isProgramWindow(window)) BringFormOnScreen(window);
}

}  // namespace

ScreenChangeWatch::ScreenChangeWatch(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ScreenChangeWatch"));
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        scheduleRefit();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenChangeWatch::scheduleRefit);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenChangeWatch::scheduleRefit);
}

void ScreenChangeWatch::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenChangeWatch::scheduleRefit);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenChangeWatch::scheduleRefit);
}

void ScreenChangeWatch::scheduleRefit()
{
    if (refitPending_) return;
    refitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refitPending_ = false;
        guarded(nullptr, [] { bringWindowsOnScreen(); });
    });
}

}  // namespace skerra

#pragma once
// Changes the offscreen platform's screens while the application runs, as a monitor
// unplugged or a resolution lowered would: screens of the same name change their
// geometry, new names are added and missing ones removed. The platform tells the
// application as a window system would (QScreen::geometryChanged, screenRemoved, ...).
// Needs the offscreen platform; false on any other.

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <qpa/qplatformnativeinterface.h>

inline bool changeOffscreenScreens(const QByteArray& screens)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) return false;
    QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
    using Configure = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    using Configuration = QJsonObject (*)(QPlatformNativeInterface*);
    auto* configure = reinterpret_cast<Configure>(platform->nativeResourceForIntegration("setConfiguration"));
    auto* configuration = reinterpret_cast<Configuration>(platform->nativeResourceForIntegration("configuration"));
    if (!configure || !configuration) return false;
    QJsonObject config = configuration(platform);
    config["screens"] = QJsonDocument::fromJson(screens).array();
    configure(config, platform);
    return true;
}

#include "FormPlacement.h"

#include "PlacementRules.h"
#include "platform/AppPaths.h"
#include "platform/Form.h"
#include "platform/IniFile.h"
#include "platform/ScreenPlacement.h"

#include <QWidget>

namespace {

// The window's frame at position, by the test the restore applies to a stored place, then
// (as large as the screen's available area at most) wholly inside that area.
void placeFrameOnScreen(QWidget* form, QPoint position)
{
    const QRect area = skerra::availableAreaFor(form);
    skerra::moveFrameTo(form, area.topLeft() + skerra::keepOnScreen(position - area.topLeft(), area.size()));
    skerra::keepFrameOnScreen(form);
}

}  // namespace

void SaveFormPlacement(QWidget* form)
{
    // A window not shown in this run has not been placed by the user: its stored place stays.
    if (auto* window = qobject_cast<skerra::Form*>(form); window && !window->wasShown()) return;
    skerra::IniFile ini(skerra::settingsFilePath());
    const QString section = form->objectName();
    const int state = form->isMaximized() ? 2 : (form->isMinimized() ? 1 : 0);
    // Left/Top are the position of the window's frame, as the restore puts it back,
    // Width/Height its size as resize() takes it.
    // The place stored is one on the screen, however far the window reaches past its edges.
    const QRect frame = skerra::expectedFrame(form);
    const QRect client = form->isMinimized() ? form->normalGeometry() : form->geometry();
    const QRect clientFrame(client.topLeft() + (frame.topLeft() - form->geometry().topLeft()),
                            client.size() + (frame.size() - form->geometry().size()));
    const QRect bounds(skerra::keepInside(clientFrame, skerra::availableAreaFor(form)).topLeft(), client.size());
    skerra::IniFile::Batch batch(ini);
    ini.WriteInteger(section, "WindowState", state);
    ini.WriteInteger(section, "Left", bounds.left());
    ini.WriteInteger(section, "Top", bounds.top());
    ini.WriteInteger(section, "Width", bounds.width());
    ini.WriteInteger(section, "Height", bounds.height());
    batch.commit();
}

bool HasStoredPlacement(const QWidget* form)
{
    const skerra::IniFile ini(skerra::settingsFilePath());
    const QString section = form->objectName();
    return ini.ValueExists(section, "Left") || ini.ValueExists(section, "Top");
}

void LoadFormPlacement(QWidget* form, bool withSize)
{
    const skerra::IniFile ini(skerra::settingsFilePath());
    const QString section = form->objectName();
    if (ini.ReadInteger(section, "WindowState", 0) == 2) {
        form->showMaximized();
        return;
    }
    if (form->isMinimized() || form->isMaximized()) form->showNormal();
    // Nothing stored yet: the window stays at its default place, or where it was moved since.
    const bool stored = HasStoredPlacement(form);
    if (withSize)
        form->resize(ini.ReadInteger(section, "Width", form->width()),
                     ini.ReadInteger(section, "Height", form->height()));
    if (!stored) {
        skerra::keepFrameOnScreen(form);
        return;
    }
    placeFrameOnScreen(form, QPoint(ini.ReadInteger(section, "Left", 0), ini.ReadInteger(section, "Top", 0)));
    if (auto* window = qobject_cast<skerra::Form*>(form)) window->markPlaced();
}

void BringFormOnScreen(QWidget* form)
{
    if (form->isMaximized() || form->isFullScreen()) return;
    placeFrameOnScreen(form, skerra::expectedFrame(form).topLeft());
}

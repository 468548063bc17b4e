#pragma once
// Keeps the program's windows on the screens while the screens change under a running
// program: a laptop taken off its large monitor, a resolution lowered. Whenever a screen
// changes size or goes away (or another becomes the primary one), every shown window of
// the program is brought back onto its screen, made as small as the screen where it is
// larger, by the rule the start applies to stored places. Windows shown later are kept
// on the screen as they are shown.

#include <QObject>

class QScreen;

namespace skerra {

class ScreenChangeWatch : public QObject {
    Q_OBJECT
public:
    // Watches the screens from now on; made once, at start-up.
    explicit ScreenChangeWatch(QObject* parent = nullptr);

private:
    void watch(QScreen* screen);
    // The screens' signals come in bursts: the windows are moved once the burst is handled.
    void scheduleRefit();

    bool refitPending_ = false;
};

}  // namespace skerra

#include "WhenHidden.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <utility>

namespace skerra {
namespace {

// A minimise sends a spontaneous hide and leaves the window visible to Qt.
bool isClose(const QEvent* event) { return event->type() == QEvent::Hide && !event->spontaneous(); }

QString watchName(const char* purpose) { return QStringLiteral("whenHidden:") + QString::fromLatin1(purpose); }

// A child of the watched window, named after its purpose, so it goes with the window.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, const char* purpose, std::function<void(QWidget*)> undo)
        : QObject(window), window_(window), undo_(std::move(undo))
    {
        setObjectName(watchName(purpose));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && isClose(event) && !pending_) {
            pending_ = true;
            // Decided once the hide is over: the window may be shown again at once.
            QMetaObject::invokeMethod(this, [this] { Settle(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Settle()
    {
        pending_ = false;
        if (window_->isVisible()) return;
        window_->removeEventFilter(this);
        QWidget* window = window_;
        setParent(nullptr);  // no longer found as a waiting watch
        deleteLater();
        undo_(window);
    }

    QWidget* window_;  // the parent while watched, so alive as long as the watch
    std::function<void(QWidget*)> undo_;
    bool pending_ = false;
};

}  // namespace

void whenHidden(QWidget* window, const char* purpose, std::function<void(QWidget*)> undo)
{
    if (window->findChild<QObject*>(watchName(purpose), Qt::FindDirectChildrenOnly)) return;
    new HideWatch(window, purpose, std::move(undo));
}

}  // namespace skerra

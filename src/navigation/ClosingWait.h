#pragma once
// The window a close waits in while the survey's files and the saves are still being
// written: it says what is left, a line each, and closes by itself once all is
// written. Where the storage does not answer it says so; "Close Anyway" closes without
// what is left (it is lost), "Cancel" keeps the program open.

#include "navigation/StorageBacklog.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class ClosingWait : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Written, CloseAnyway, Stay };
    using Look = std::function<StorageBacklog()>;

    // How often the window looks at what is left, and how long a close waits for it
    // before the window shows.
    static constexpr int kLookEveryMs = 200;
    static constexpr int kQuietWaitMs = 400;

    ClosingWait(Look look, QWidget* parent);

    // Waits a moment for what is left, then shows the window modally above `parent`
    // while something still waits; Written once nothing does.
    static Outcome Wait(const Look& look, QWidget* parent);
    // Tests answer in the window's place (what it would show: what is left).
    static inline std::function<Outcome(const StorageBacklog&)> Answer;

    QLabel* lPending = nullptr;
    QPushButton* bCloseAnyway = nullptr;
    QPushButton* bCancel = nullptr;

private:
    // Shows what is left; done once nothing is.
    void Refresh();

    Look look_;
    QTimer* tLook = nullptr;
    Outcome outcome_ = Outcome::Stay;
};

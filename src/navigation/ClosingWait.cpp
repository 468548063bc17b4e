#include "navigation/ClosingWait.h"

#include "platform/HandlerGuard.h"
#include "platform/ModalAbove.h"
#include "shell/THalvekTranslation.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

ClosingWait::ClosingWait(Look look, QWidget* parent) : QDialog(parent), look_(std::move(look))
{
    setObjectName(QStringLiteral("fClosingWait"));
    setWindowTitle(QStringLiteral("Skerra"));
    lPending = new QLabel(this);
    lPending->setObjectName(QStringLiteral("lPending"));
    lPending->setTextFormat(Qt::PlainText);
    lPending->setWordWrap(true);
    lPending->setMinimumWidth(lPending->fontMetrics().averageCharWidth() * 100);  // a path and its count a line
    bCloseAnyway = new QPushButton(EnglishOrTurkish(QStringLiteral("Close Anyway"), QStringLiteral("Yine de Kapat")), this);
    bCloseAnyway->setObjectName(QStringLiteral("bCloseAnyway"));
    bCancel = new QPushButton(EnglishOrTurkish(QStringLiteral("Cancel"), QStringLiteral("İptal")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bCloseAnyway);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lPending);
    layout->addLayout(buttons);

    connect(bCloseAnyway, &QPushButton::clicked, this, [this] {
        outcome_ = Outcome::CloseAnyway;
        accept();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] {
        outcome_ = Outcome::Stay;
        reject();
    });
    tLook = new QTimer(this);
    tLook->setObjectName(QStringLiteral("tLook"));
    tLook->setInterval(kLookEveryMs);
    connect(tLook, &QTimer::timeout, this, [this] { skerra::guarded(this, [this] { Refresh(); }); });
    tLook->start();
    Refresh();
}

void ClosingWait::Refresh()
{
    const StorageBacklog backlog = look_();
    if (backlog.empty()) {
        outcome_ = Outcome::Written;
        tLook->stop();
        accept();
        return;
    }
    QString text = EnglishOrTurkish(QStringLiteral("Skerra closes once these are written:"),
                                    QStringLiteral("Skerra bunlar yazılınca kapanır:")) +
                   QStringLiteral("\n\n") + backlog.lines.join(QLatin1Char('\n'));
    if (backlog.unanswered)
        text += QStringLiteral("\n\n") +
                EnglishOrTurkish(QStringLiteral("The storage does not answer. Close Anyway loses what waits."),
                                 QStringLiteral("Depolama yanıt vermiyor. Yine de Kapat, bekleyenleri kaybeder."));
    if (lPending->text() != text) lPending->setText(text);
}

ClosingWait::Outcome ClosingWait::Wait(const Look& look, QWidget* parent)
{
    QElapsedTimer waited;
    waited.start();
    StorageBacklog left = look();
    while (!left.empty() && waited.elapsed() < kQuietWaitMs) {
        QThread::msleep(10);
        left = look();
    }
    if (left.empty()) return Outcome::Written;
    if (Answer) return Answer(left);
    ClosingWait window(look, parent);
    if (window.outcome_ == Outcome::Written) return Outcome::Written;  // written meanwhile
    skerra::execModalAbove(window, parent);
    return window.outcome_;
}

#include "NumberEdits.h"

#include "platform/HandlerGuard.h"
#include "platform/NumberText.h"
#include "shell/THalvekTranslation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace skerra {
namespace {

enum class Decimals { None, Point };

// How long the note of a refused character stays up, unless the edit loses the focus first.
constexpr int kRefusalNoteMs = 5000;

// The keys of a number edit. In an edit that takes decimals, a typed comma and the
// number pad's decimal key become "."; a key the edit's validator refuses brings up
// the note. Keys reach the edit through here, so a refusal is known to come from the
// user and not from a text the program put in.
class NumberKeys : public QObject {
public:
    NumberKeys(QLineEdit* edit, Decimals decimals) : QObject(edit), edit_(edit), decimals_(decimals)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (typing_) showRefusal();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_) return false;
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) hideRefusal();
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        typing_ = true;
        if (decimals_ == Decimals::Point && isDecimalKey(*key)) {
            QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), QStringLiteral("."),
                            key->isAutoRepeat(), ushort(key->count()));
            static_cast<QObject*>(edit_)->event(&point);
            event->setAccepted(point.isAccepted());
        } else {
            static_cast<QObject*>(edit_)->event(event);
        }
        typing_ = false;
        return true;
    }

private:
    static bool isDecimalKey(const QKeyEvent& key)
    {
        if (key.text() == QStringLiteral(",")) return true;
        const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
        return keypad && (key.key() == Qt::Key_Comma || key.key() == Qt::Key_Period) && !key.text().isEmpty();
    }

    // A note in the colours of a tip, below the edit. (A tip of its own would close
    // with the release of the very key it is about.)
    void showRefusal()
    {
        QApplication::beep();
        if (!note_) {
            note_ = new QLabel(edit_, Qt::ToolTip);
            note_->setObjectName(edit_->objectName() + QStringLiteral("RefusalNote"));
            note_->setForegroundRole(QPalette::ToolTipText);
            note_->setBackgroundRole(QPalette::ToolTipBase);
            note_->setAutoFillBackground(true);
            note_->setMargin(4);
            hideTimer_.setSingleShot(true);
            connect(&hideTimer_, &QTimer::timeout, this, [this] { hideRefusal(); });
        }
        note_->setText(refusedCharacterNote());
        note_->adjustSize();
        note_->move(edit_->mapToGlobal(QPoint(0, edit_->height())));
        note_->show();
        hideTimer_.start(kRefusalNoteMs);
    }

    void hideRefusal()
    {
        if (note_) note_->hide();
        hideTimer_.stop();
    }

    QLineEdit* edit_;
    Decimals decimals_;
    bool typing_ = false;
    QLabel* note_ = nullptr;
    QTimer hideTimer_;
};

void acceptPattern(QLineEdit* edit, const QString& pattern, Decimals decimals)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    new NumberKeys(edit, decimals);
}

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    return button;
}

}  // namespace

void acceptDigits(QLineEdit* edit, int maxDigits)
{
    acceptPattern(edit, QStringLiteral("[0-9]{0,%1}").arg(maxDigits), Decimals::None);
    edit->setMaxLength(maxDigits);
}

void acceptWholeNumberUpTo(QLineEdit* edit, int max)
{
    const int digits = int(QString::number(max).size());
    acceptDigits(edit, digits);
    // The validator lets every prefix through; a larger number is cut back to max.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, max](const QString& text) {
        const std::optional<int> n = tryParseInt(text.toStdString());
        if (n && *n > max) edit->setText(QString::number(max));
    });
}

void acceptPositiveReal(QLineEdit* edit)
{
    acceptPattern(edit, QStringLiteral("[0-9]{0,7}(\\.[0-9]{0,4})?"), Decimals::Point);
}

void acceptDecimalText(QLineEdit* edit) { new NumberKeys(edit, Decimals::Point); }

QString refusedCharacterNote()
{
    return EnglishOrTurkish(QStringLiteral("Unacceptable Character\nYou can only type a number here."),
                            QStringLiteral("Kabul Edilemeyen Karakter\nBuraya yalnızca sayı yazabilirsiniz."));
}

UpDown::UpDown(QLineEdit* edit, int min, int max, int step, QWidget* parent)
    : QWidget(parent), edit_(edit), min_(min), max_(max), step_(step)
{
    setObjectName(edit->objectName() + QStringLiteral("UpDown"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = arrowButton(this, Qt::UpArrow, objectName() + QStringLiteral("Up"));
    QToolButton* down = arrowButton(this, Qt::DownArrow, objectName() + QStringLiteral("Down"));
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { guarded(this, [this] { stepBy(1); }); });
    connect(down, &QToolButton::clicked, this, [this] { guarded(this, [this] { stepBy(-1); }); });
}

void UpDown::stepBy(int steps)
{
    const int now = std::clamp(StrToIntDef(edit_->text().toStdString(), min_), min_, max_);
    const int next = std::clamp(now + steps * step_, min_, max_);
    edit_->setText(QString::fromStdString(IntToStr(next)));
}

}  // namespace skerra

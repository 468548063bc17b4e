#pragma once
// Number edits of the settings windows: what they let the user type, and the small
// up-down buttons beside some of them. The buttons never take the focus.
//
// One rule for every number edit: in an edit that takes decimals a typed comma and
// the number pad's decimal key, whatever its layout types, are the decimal point,
// shown and kept as "."; a character the edit does not take (a pasted comma too) is
// refused visibly (a beep and a note below the edit), never dropped in silence.
// Texts put in by the program (a settings file's value) are shown as they are.

#include <QWidget>

class QLineEdit;

namespace skerra {

// Digits only, at most maxDigits of them.
void acceptDigits(QLineEdit* edit, int maxDigits);
// A whole number from 0 to max.
void acceptWholeNumberUpTo(QLineEdit* edit, int max);
// A real of 0 or more with "." as the decimal point.
void acceptPositiveReal(QLineEdit* edit);
// Any text, a decimal comma made the point: for edits whose text is read later and
// refused there when it is no number (the geodetic parameters).
void acceptDecimalText(QLineEdit* edit);

// The note a refused character brings up below the edit (English or Turkish).
QString refusedCharacterNote();

// Two stacked arrow buttons that step the edit's whole number by `step` within
// [min, max]; a text that is not a number steps from min.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* edit, int min, int max, int step, QWidget* parent);
    void stepBy(int steps);

private:
    QLineEdit* edit_;
    int min_, max_, step_;
};

}  // namespace skerra

#pragma once
// Numbers typed into an edit as a keyboard sends them, with the number pad's decimal
// key in its layouts' forms, and the note an edit shows for a character it refuses.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

// Three marks stand for the number pad's decimal key: '#' sends Key_Comma with the
// text "," (the Turkish layout), '%' Key_Period with ".", '@' Key_Period with ",".
inline void typeNumber(QLineEdit* edit, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('#')) {
            QTest::keyClick(edit, Qt::Key_Comma, Qt::KeypadModifier);
        } else if (c == QLatin1Char('%')) {
            QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
        } else if (c == QLatin1Char('@')) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(","));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(","));
            QApplication::sendEvent(edit, &release);
        } else if (c.unicode() < 128) {
            QTest::keyClicks(edit, QString(c));
        } else {  // a letter of the layout that QTest has no key for
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
}

inline QLabel* refusalNote(const QLineEdit* edit)
{
    return edit->findChild<QLabel*>(edit->objectName() + QStringLiteral("RefusalNote"));
}

// Whether the edit shows its note of a refused character.
inline bool refusalShown(const QLineEdit* edit)
{
    const QLabel* note = refusalNote(edit);
    return note && note->isVisible();
}

// The edit's whole text typed over (the first key replaces it), no note up before.
inline void retype(QLineEdit* edit, const QString& keys)
{
    if (QLabel* note = refusalNote(edit)) note->hide();
    edit->selectAll();
    typeNumber(edit, keys);
}

#pragma once
// A file dialog of the program. It is Qt's own dialog, never the platform's native one,
// which the program could not keep above its tool windows: it is run modally above
// every window of the program as its message boxes are, and the questions it raises
// (a file to be replaced, a file not found) are the program's message boxes, above it.

#include <QFileDialog>
#include <QPointer>

namespace skerra {

class ProgramFileDialog : public QFileDialog {
public:
    // `opener` is the window whose command opens the dialog; `filter` as QFileDialog's.
    ProgramFileDialog(QWidget* opener, const QString& title, const QString& folder = QString(),
                      const QString& filter = QString());

    // Runs the dialog; the chosen file, or an empty text when the user cancels.
    QString chooseFile();

protected:
    void accept() override;

private:
    bool mayReplace(const QString& fileName);
    void sayNotFound(const QString& fileName);

    QPointer<QWidget> opener_;
};

}  // namespace skerra

#include "ProgramFileDialog.h"

#include "MessageBox.h"
#include "ModalAbove.h"

#include <QFileInfo>

namespace skerra {

ProgramFileDialog::ProgramFileDialog(QWidget* opener, const QString& title, const QString& folder,
                                     const QString& filter)
    : QFileDialog(opener, title, folder, filter), opener_(opener)
{
    // Asked here instead, as the program's own boxes.
    setOptions(options() | QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
}

QString ProgramFileDialog::chooseFile()
{
    if (execModalAbove(*this, opener_) != QDialog::Accepted) return {};
    return selectedFiles().value(0);
}

void ProgramFileDialog::accept()
{
    const QStringList files = selectedFiles();
    const bool saving = acceptMode() == QFileDialog::AcceptSave && fileMode() == QFileDialog::AnyFile;
    const bool existingOnly = fileMode() == QFileDialog::ExistingFile || fileMode() == QFileDialog::ExistingFiles;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (saving && info.exists() && !info.isDir() && !mayReplace(info.fileName())) return;
        if (existingOnly && !info.exists()) {
            sayNotFound(info.fileName());
            return;
        }
    }
    QFileDialog::accept();
}

// Qt's own texts (and their translations), Qt's default answer No.
bool ProgramFileDialog::mayReplace(const QString& fileName)
{
    MessageRequest question;
    question.kind = MessageKind::Warning;
    question.title = windowTitle();
    question.text = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(fileName);
    question.buttons = MbYes | MbNo;
    question.defaultButton = MbNo;
    question.parent = this;
    return showMessage(question) == MbYes;
}

void ProgramFileDialog::sayNotFound(const QString& fileName)
{
    MessageRequest note;
    note.kind = MessageKind::Warning;
    note.title = windowTitle();
    note.text = QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(fileName);
    note.parent = this;
    showMessage(note);
}

}  // namespace skerra

/*
 * Builds the file dialog and hands back the name it was confirmed with. ChooseFile runs it through
 * ExecModal; confirming it calls accept, which asks through ShowMessageBox before a save over an
 * existing file.
 */
#include "support/gui/FileDialogs.h"

#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/MessageBoxes.h"

#include <QFileInfo>

TFileDialog::TFileDialog(QWidget* owner, Kind kind, const QString& title, const QString& filter,
                         const QString& defaultExt)
    : QFileDialog(owner, title, QString(), filter), FKind(kind)
{
    // Qt wants this option set before the other properties of the dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    // The question comes from accept, through the box service.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(defaultExt);
}

QString TFileDialog::FileName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void TFileDialog::accept()
{
    const QFileInfo file(FileName());
    // The name already carries the default extension: with "dat", a typed "a" is checked as
    // "a.dat". A directory is no file and goes on to the base class, which opens it.
    if (FKind == Kind::Save && file.isFile()) {
        const std::string question =
            file.filePath().toStdString() + "\r\n" + Translate("Этот файл уже существует. Заменить его?");
        if (ShowMessageBox({windowTitle().toStdString(), question, MsgIcon::Warning, MsgButtons::YesNo, false}) != IDYES)
            return;
    }
    QFileDialog::accept();
}

QString ChooseFile(TFileDialog& dialog)
{
    if (ExecModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.FileName();
}

/*
 * Ties a browse action inside the edit to a file dialog that starts at the present name. A
 * cancelled dialog leaves the text untouched.
 */
#include "support/gui/FilenameEdit.h"

#include "support/gui/FileDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>

#include <utility>

TFilenameEdit::TFilenameEdit(QWidget* parent) : QLineEdit(parent)
{
    FBrowse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(FBrowse, &QAction::triggered, this, &TFilenameEdit::Browse);
}

void TFilenameEdit::Browse()
{
    TFileDialog dialog(this, TFileDialog::Kind::Open, QString(), FFilter, FDefaultExt);
    const QFileInfo present(text());
    if (!text().isEmpty()) {
        dialog.setDirectory(present.absolutePath());
        dialog.selectFile(present.fileName());
    }
    const QString chosen = ChooseFile(dialog);
    if (chosen.isEmpty())
        return;
    // Raised around setText alone, so a textChanged handler that runs inside it sees Browsing()
    // true.
    const bool outer = std::exchange(FBrowsing, true);
    setText(chosen);
    FBrowsing = outer;
}

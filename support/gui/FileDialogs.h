#pragma once
// The module's file dialogs: Qt's own dialog, never the platform's native one, so that it runs
// through ExecModal like every other dialog and looks alike everywhere. A save dialog asks
// before it replaces a file, through the message box service, and stays open on No.

#include <QFileDialog>
#include <QString>

class TFileDialog : public QFileDialog {
    Q_OBJECT
public:
    enum class Kind { Open, Save };

    // `filter` in Qt's form, "Файлы данных (*.zalbo_dat)"; `defaultExt` without its point.
    TFileDialog(QWidget* owner, Kind kind, const QString& title, const QString& filter, const QString& defaultExt);

    // The file the dialog was confirmed with, with the default extension when it had none.
    QString FileName() const;

    void accept() override;

private:
    Kind FKind;
};

// The dialog run through ExecModal; the file chosen, or empty when it was cancelled.
QString ChooseFile(TFileDialog& dialog);

#pragma once
// TFilenameEdit: a file-name edit with a browse button at its right end, which opens a file
// dialog (support/gui/FileDialogs.h) with the edit's filter and default extension; the name
// chosen there becomes the edit's text. Every change of the text, typed, browsed or set by the
// program, comes as textChanged; Browsing() tells a change made by the browse button.

#include <QLineEdit>
#include <QString>

class QAction;

class TFilenameEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE setFilter)
    Q_PROPERTY(QString DefaultExt READ DefaultExt WRITE setDefaultExt)
public:
    explicit TFilenameEdit(QWidget* parent = nullptr);

    QString Filter() const { return FFilter; }
    void setFilter(const QString& filter) { FFilter = filter; }
    QString DefaultExt() const { return FDefaultExt; }
    void setDefaultExt(const QString& ext) { FDefaultExt = ext; }

    // The browse button.
    QAction* BrowseButton() const { return FBrowse; }
    // The text is being set by the browse button.
    bool Browsing() const { return FBrowsing; }

public slots:
    // Opens the file dialog at the present name.
    void Browse();

private:
    QString FFilter;
    QString FDefaultExt;
    QAction* FBrowse;
    bool FBrowsing = false;
};

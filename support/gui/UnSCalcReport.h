#pragma once
// The report preview window that the three calculation windows show their reports in.

#include "support/core/ReportEngine.h"
#include "support/gui/ReportPreview.h"
#include "support/gui/ReportToolPictures.h"

#include <QDialog>

#include <exception>
#include <functional>

class QAction;
class QComboBox;
class QPushButton;
class QToolBar;
class QWidget;

class TfrSCalcReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrSCalcReport(QWidget* owner = nullptr);

    QToolBar* TBToolbar;
    QAction* EditReport;
    QAction* SaveReport;
    QAction* LoadReport;
    QAction* PrintReport;
    QAction* Scale100;
    QAction* ScaleWidthPage;
    QAction* ScaleAllPage;
    QComboBox* cmbScale;
    QAction* GoFirstReport;
    QAction* GoPriorPage;
    QAction* GoNextPage;
    QAction* GoExitReport;
    TfrPreview* frPreview;
    QWidget* pnlBottom;
    QPushButton* btnCancel;

    void done(int result) override;

public slots:
    void SaveReportClick();
    void LoadReportClick();
    void PrintReportClick();
    void GoFirstReportClick();
    void GoPriorPageClick();
    void GoNextPageClick();
    void GoExitReportClick();
    void cmbScaleChange();
    void Scale100Click();
    void ScaleWidthPageClick();
    void ScaleAllPageClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddItem(const char* name, const char* caption, ReportToolPicture picture);
    void CheckZoomItem(QAction* checked);
    void SetScaleIndex(int index);
    void ShowError(const std::exception& error);
    // Runs a save or load command on the chosen file; an empty name is a cancelled choice.
    void FileCommand(const QString& name, const std::function<void(const QString&)>& command);
};

// The window currently shown; null while none is.
extern TfrSCalcReport* frSCalcReport;

// Shows a report the way every calculation window does: creates the preview window, has
// `prepare` load the template and prepare the pages, shows them modally and frees the window.
// An error of `prepare` goes on to the caller after the window has been freed.
void ShowReport(const std::function<PreparedReport()>& prepare);

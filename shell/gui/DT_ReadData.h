#pragma once
// TFormReadData: the preview of a data file before it is read. The user picks the file in
// FilenameEdit and sees its sections and keys under their Russian labels (the rows of
// shell/core/TaskPreview.h) in the grid dbgBase; "Да" hands the name to the main window in
// FFileName. Each change of the name rebuilds the preview from the file; a name that names no
// readable file empties it, and says so in a box only when the name came from showing the
// dialog or from the browse button, never for a keystroke.

#include "shell/core/TaskPreview.h"
#include "support/gui/Form.h"
#include "ui_DT_ReadData.h"

#include <QAbstractTableModel>
#include <QColor>

#include <string>
#include <vector>

// The in-memory table mdBase behind the grid: the rows TYPE, NAME, VALUE; the grid shows the
// columns NAME and VALUE, and the row's TYPE under Qt::UserRole.
class TTaskPreviewTable : public QAbstractTableModel {
public:
    enum Column { colNAME, colVALUE, ColumnCount };

    explicit TTaskPreviewTable(QObject* parent = nullptr);

    void SetRows(std::vector<TaskPreviewRow> rows);
    const std::vector<TaskPreviewRow>& Rows() const { return FRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TaskPreviewRow> FRows;
};

class TFormReadData : public TForm<QDialog>, public Ui::TFormReadData {
    Q_OBJECT
public:
    explicit TFormReadData(QWidget* owner = nullptr);

    // The name confirmed with btnOk; empty until then.
    std::string FFileName;

    TTaskPreviewTable* mdBase;

    // The font colour of the cells of a row of the given TYPE.
    QColor dbgBaseGetCellParams(int type, bool selected) const;

public slots:
    void FilenameEditChange();
    void btnOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    // The columns in the proportions of their widths, filling the grid's width.
    void FitColumns();

    // The name is being set by FormShow.
    bool FShowing = false;
};

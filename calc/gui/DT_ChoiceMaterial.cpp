/*
 * Keeps mdBase.Current and the grid's current row in step, so that OK and a double click both copy
 * the selected row. Moving in the grid writes the index, and locating the current material moves
 * the grid.
 */
#include "calc/gui/DT_ChoiceMaterial.h"

#include "calc/gui/ChoiceGrid.h"
#include "support/gui/NumberCellDelegate.h"
#include "support/gui/ReportErrors.h"
#include "support/gui/TwoLevelHeader.h"

TdlgChoiceMaterial* dlgChoiceMaterial = nullptr;

TdlgChoiceMaterial::TdlgChoiceMaterial(QWidget* owner) : TForm(owner)
{
    StartForm(*this, {.HelpKey = false});
    auto* titles = new TTwoLevelHeader(*DBGridEH1);
    titles->FitColumns({95, 135, 135, 135});
    ConnectGuarded(DBGridEH1, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Qt reports row -1 when no cell is current; cast to size_t it would be a huge index, so
        // the last index stays.
        if (row >= 0)
            mdBase.Current = std::size_t(row);
    });
    OnGridDoubleClick(*DBGridEH1, [this] { DBGridEH1DblClick(); });
    ConnectGuarded(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadMaterialBase();
}

void TdlgChoiceMaterial::LoadMaterialBase()
{
    mdBase.LoadMaterialBase();
    std::vector<QStringList> rows;
    for (const MaterialBaseRow& row : mdBase.Rows)
        rows.push_back({QString::fromStdString(row.MATERIAL), CommaNumberText(row.SIGMA_HD), CommaNumberText(row.SIGMA_FD),
                        QString::number(row.HRC_HB)});
    FillChoiceGrid(*DBGridEH1, rows, 0);
    // The grade is not centred as the numbers are.
    for (int r = 0; r < DBGridEH1->rowCount(); ++r)
        DBGridEH1->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TdlgChoiceMaterial::FormShow()
{
    LocateCurrentMaterial();
}

void TdlgChoiceMaterial::LocateCurrentMaterial()
{
    mdBase.LocateCurrentMaterial();
    // An index past the rows, as with an empty table, leaves the grid's selection alone.
    if (mdBase.Current >= mdBase.Rows.size())
        return;
    const int row = int(mdBase.Current);
    DBGridEH1->setCurrentCell(row, 0);
    DBGridEH1->scrollTo(DBGridEH1->model()->index(row, 0));
}

void TdlgChoiceMaterial::btnOkClick() { mdBase.CopyCurrentRow(); }

void TdlgChoiceMaterial::DBGridEH1DblClick()
{
    // The row is copied before accept, so the caller finds the material in place when the dialog
    // ends.
    btnOkClick();
    accept();
}

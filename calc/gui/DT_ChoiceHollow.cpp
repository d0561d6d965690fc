/*
 * Lists the cutters for a gear and hands the chosen one back in the dialog's fields. Showing the
 * dialog loads FList from FGear and FZoCurrent, so both must be set before that; the OK button and
 * a double click then copy the current row's cutter out of FList. The form set-up and the column
 * list are constructor parameters, so a form with other columns can share the same logic.
 */
#include "calc/gui/DT_ChoiceHollow.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/gui/ChoiceGrid.h"
#include "support/core/ClipStr.h"
#include "support/core/Rounding.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/ReportErrors.h"

namespace {

void SetupSpurForm(TFormChoiceHollow& d) { d.setupUi(&d); }

} // namespace

TFormChoiceHollow::TFormChoiceHollow(QWidget* owner)
    : TFormChoiceHollow(owner, SetupSpurForm, {Column::ZO, Column::DAO, Column::FO, Column::SNO})
{
}

// The order of `columns` must match the columns of the form's grid, since the cells are placed by
// position.
TFormChoiceHollow::TFormChoiceHollow(QWidget* owner, FormSetup setupForm, std::vector<Column> columns)
    : TForm(owner), FColumns(std::move(columns))
{
    StartForm([this, setupForm] { setupForm(*this); }, {.HelpKey = false});
    WrapTitles(*rdgHollow, 3);
    ConnectGuarded(btnOk, &QPushButton::clicked, this, &TFormChoiceHollow::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    OnGridDoubleClick(*rdgHollow, [this] { rdgHollowDblClick(); });
}

void TFormChoiceHollow::FormShow()
{
    if (Pair.Betn == 0)
        lblType->setText(QString::fromStdString(Msg(65152)));
    else if (Pair.Betn > 0)
        lblType->setText(QString::fromStdString(Msg(65153)));
    lblMn->setText(QString::fromStdString("Модуль - " + DelTrailZeros(FloatToStrWD(Pair.Mn, 6, 3)) + " мм"));
    FList = ListCutters(FGear, FZoCurrent);
    std::vector<QStringList> rows;
    for (const CutterRow& cutter : FList.Rows) {
        QStringList cells;
        for (const Column c : FColumns)
            switch (c) {
            case Column::ZO: cells << CommaNumber(cutter.Zo, 3); break;
            case Column::DAO: cells << CommaNumber(cutter.Dao, 3); break;
            case Column::FO: cells << CommaNumber(cutter.Fo, 3); break;
            case Column::SNO: cells << CommaNumber(cutter.Sno, 3); break;
            case Column::BETA_S: cells << QString::fromStdString(cutter.BetaS); break;
            }
        rows.push_back(cells);
    }
    FillChoiceGrid(*rdgHollow, rows, FList.Current - 1);
    FitColumns(*rdgHollow);
    rdgHollow->setFocus();
    if (!FList.Rows.empty())
        return;
    WarningDlg(Msg(65154) + "\r\n" + Msg(65155));
    // Queued, so that the dialog closes only after this method has returned to the event loop, not
    // in the middle of being shown.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TFormChoiceHollow::btnOkClick()
{
    const int row = rdgHollow->currentRow();
    // Without a current row nothing is taken: the dialog stays open and the result fields keep
    // their values.
    if (row < 0 || row >= int(FList.Rows.size()))
        return;
    const CutterRow& cutter = FList.Rows[std::size_t(row)];
    FZo = RoundToUInt16(cutter.Zo);
    FDao = cutter.Dao;
    FFo = cutter.Fo;
    FSno = cutter.Sno;
    FBetaS = cutter.BetaS;
    accept();
}

void TFormChoiceHollow::rdgHollowDblClick() { btnOkClick(); }

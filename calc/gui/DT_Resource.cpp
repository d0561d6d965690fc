/*
 * Gathers the number fields, the combo box and the regime grid into FInputs and the regime table,
 * hands both to the core in CheckResourceData and lets the answer, FCanCalc, switch the two
 * calculation items. On showing, the data runs the other way, from the shared data through FInputs
 * into the fields, with the change handlers held off. Commands that need finished rows call
 * PostRegimeEdit first, because text still in a cell editor has not reached the table. Grid and
 * model count rows from 0, the table from 1, so row numbers are shifted wherever they cross.
 */
#include "calc/gui/DT_Resource.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MaterialBase.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/Resource.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/TaskShell.h"
#include "calc/gui/ToolBarPictures.h"
#include "support/gui/MemoText.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/NumberCellDelegate.h"
#include "support/gui/QuestionBox.h"
#include "support/gui/ReportErrors.h"
#include "support/gui/TwoLevelHeader.h"
#include "support/gui/UnSCalcReport.h"

#include <QShortcut>

#include <algorithm>

TFormResource* FormResource = nullptr;

namespace {

// Appended to DataDir as it stands, so DataDir must bring its own trailing separator.
constexpr const char* ReportFile = "Forms/Report/Zalbo_RS.frf";

// The grid with rows: typing, F2, a double click or a click on the current cell edits it.
constexpr QAbstractItemView::EditTriggers Editing = QAbstractItemView::AnyKeyPressed |
    QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked;

// Model columns that matter to the contact load: leaving the first or entering the second calls
// TakeContactLoad. They must follow the column order of TRegimeModel.
constexpr int ColumnTH_K = 0, ColumnTH_I = 1;

} // namespace

TFormResource::TFormResource(TaskShell& shell, TdlgChoiceMaterial& materials, QWidget* parent)
    : TFormWithoutCancel(parent), mdBase(new TRegimeModel(this)), FShell(shell), FMaterials(materials)
{
    // Stays first: the controls used below are pointers that the form's set-up fills.
    StartForm(*this);

    for (QAction* item : {siCalc, siCalc2})
        item->setIcon(ToolBarPicture(ToolBarItem::Calc));
    for (QAction* item : {siWriteData, siWriteData2})
        item->setIcon(ToolBarPicture(ToolBarItem::WriteData));
    for (QAction* item : {siGoMain, siGoMain2})
        item->setIcon(ToolBarPicture(ToolBarItem::GoMain));
    siAddRegime->setIcon(ToolBarPicture(ToolBarItem::AddRegime));
    siDeleteRegime->setIcon(ToolBarPicture(ToolBarItem::DeleteRegime));

    // One handler serves all 19 fields, since a check copies every field anyway. It is wrapped in
    // FGuard so that FormShow can fill the fields without running it. The combo box is not
    // connected here; its text is read at the next check.
    for (const FieldLink& link : FieldLinks())
        ConnectGuarded(link.edit, &TNumEdit::Change, this, FGuard.Guarded([this] { viewMarkChainChange(); }));
    for (QAction* item : {siCalc, siCalc2})
        ConnectGuarded(item, &QAction::triggered, this, &TFormResource::btnCalcClick);
    for (QAction* item : {siWriteData, siWriteData2})
        ConnectGuarded(item, &QAction::triggered, this, &TFormResource::btnWriteDataClick);
    for (QAction* item : {siGoMain, siGoMain2})
        ConnectGuarded(item, &QAction::triggered, this, &TFormResource::siGoMainClick);
    for (QAction* item : {siAddRegime, miAddRegime})
        ConnectGuarded(item, &QAction::triggered, this, &TFormResource::siAddRegimeClick);
    for (QAction* item : {siDeleteRegime, miDeleteRegime})
        ConnectGuarded(item, &QAction::triggered, this, &TFormResource::siDeleteRegimeClick);

    // The model asks this before it inserts a row, so an insertion outside siAddRegimeClick and
    // ShowRegimes is refused while FAllowInsert is false.
    mdBase->BeforeInsert = [this] { return mdBaseBeforeInsert(); };
    DBGridEH->setModel(mdBase);
    auto* titles = new TTwoLevelHeader(*DBGridEH, 2);
    titles->FitColumns({1, 1, 1, 1});
    titles->setSectionsClickable(false);
    DBGridEH->verticalHeader()->setSectionsClickable(false);
    FCells = new TNumberCellDelegate(*DBGridEH);
    // An edited cell puts its whole row into edit; model row 0 is table row 1. EditRow then names
    // that row until it is posted.
    ConnectGuarded(FCells, &TNumberCellDelegate::CellEdited, this,
                   [this](const QModelIndex& cell) { mdBase->Edit(cell.row() + 1); });
    // The pop-up's short-cut (Insert) works wherever the grid has the focus.
    DBGridEH->addAction(miAddRegime);
    ConnectGuarded(DBGridEH, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) { pmBaseRegime->popup(DBGridEH->viewport()->mapToGlobal(at)); });
    // The grid's own delete asks first, as the delete item does.
    auto* gridDelete = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), DBGridEH);
    gridDelete->setContext(Qt::WidgetWithChildrenShortcut);
    ConnectGuarded(gridDelete, &QShortcut::activated, this, &TFormResource::siDeleteRegimeClick);
    // Must come after setModel, which gives the grid a new selection model; a connection to an
    // earlier one would never fire.
    ConnectGuarded(DBGridEH->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   &TFormResource::DBGridEHCurrentChanged);
    // A move past the grid's ends goes nowhere, and posts the row's edit as every move does.
    ConnectGuarded(DBGridEH, &TDBGridEh::MoveRefused, this, [this] { PostRegimeEdit(); });
    // Four kinds of table change share one handler, so the regime items and the check follow the
    // table whichever way it changed.
    ConnectGuarded(mdBase, &QAbstractItemModel::dataChanged, this, &TFormResource::dsBaseDataChange);
    ConnectGuarded(mdBase, &QAbstractItemModel::rowsInserted, this, &TFormResource::dsBaseDataChange);
    ConnectGuarded(mdBase, &QAbstractItemModel::rowsRemoved, this, &TFormResource::dsBaseDataChange);
    ConnectGuarded(mdBase, &QAbstractItemModel::modelReset, this, &TFormResource::dsBaseDataChange);

    // FCanCalc is still false here, so both calculation items start disabled until a check finds
    // the inputs complete.
    siCalc->setEnabled(FCanCalc);
    siCalc2->setEnabled(FCanCalc);
    dsBaseDataChange();
}

TFormResource::~TFormResource()
{
    // The table and the grid go after this part of the window: their last signals find no handler.
    disconnect(mdBase, nullptr, this, nullptr);
    disconnect(DBGridEH->selectionModel(), nullptr, this, nullptr);
}

std::array<TFormResource::FieldLink, 19> TFormResource::FieldLinks()
{
    ResourceInputs& in = FInputs;
    // Pairs each field with its place in FInputs, so one list serves both for filling the fields
    // and for reading them back. Eight values exist for each gear, at index 1 and 2, and three are
    // common to both: 2 * 8 + 3 = 19. A new input needs an entry here and a larger array size.
    return {{{edtSigmaHd_1, &in.Sigma_Hlim[1]}, {edtSigmaHd_2, &in.Sigma_Hlim[2]},
             {edtSigmaFd_1, &in.Sigma_Flim[1]}, {edtSigmaFd_2, &in.Sigma_Flim[2]},
             {edtBase_Res, &in.Base_Res},       {edtKkh, &in.Kkh},
             {edtKkf, &in.Kkf},                 {edtSh_1, &in.Sh[1]},
             {edtSh_2, &in.Sh[2]},              {edtSf_1, &in.Sf[1]},
             {edtSf_2, &in.Sf[2]},              {edtMh_1, &in.Mh[1]},
             {edtMh_2, &in.Mh[2]},              {edtMf_1, &in.Mf[1]},
             {edtMf_2, &in.Mf[2]},              {edtZr_1, &in.Zr[1]},
             {edtZr_2, &in.Zr[2]},              {edtNfo_1, &in.Nfo[1]},
             {edtNfo_2, &in.Nfo[2]}}};
}

void TFormResource::FormShow()
{
    {
        const DataLoadingScope loading;
        const GearPairData& p = Pair;
        // First the endurance data of a gear whose limit is still 0, so that the fields and the
        // check below take them and not the zeros.
        FillEnduranceFromMaterialBase(FMaterials.mdBase);
        FInputs = CurrentResourceInputs();
        {
            // Each setValue would otherwise run a check that reads all fields back into FInputs,
            // overwriting values not yet shown with what the later fields still hold.
            const auto suspended = FGuard.Suspend();
            edtMaterial_1->setText(QString::fromStdString(p.Mater_Gears[1]));
            edtMaterial_2->setText(QString::fromStdString(p.Mater_Gears[2]));
            for (const FieldLink& link : FieldLinks())
                link.edit->setValue(*link.field);
            cbMeasur_Res->setCurrentText(QString::fromStdString(FInputs.Measur_Res));
            SetMemoText(*memoSubjectCalc, p.SubjectCalc);
        }
        pcMain->setCurrentWidget(tsPage1);
        edtBase_Res->setFocus();
        FCanCalc = false;
    }
    // Stands outside the block because the check returns at once while DataLoading is set. It
    // settles the calculation items for the data just shown.
    CheckResourceData();
    FAllowInsert = false;
}

void TFormResource::CheckResourceData()
{
    if (Pair.DataLoading)
        return;
    for (const FieldLink& link : FieldLinks())
        *link.field = link.edit->Value();
    FInputs.Measur_Res = cbMeasur_Res->currentText().toStdString();
    // The answer depends on the fields and on the regime table together, which is why table
    // changes lead here as well as field changes.
    FCanCalc = SetResourceInputs(FInputs, mdBase->Table());
    siCalc->setEnabled(FCanCalc);
    siCalc2->setEnabled(FCanCalc);
}

void TFormResource::viewMarkChainChange()
{
    if (!Pair.DataLoading)
        CheckResourceData();
}

void TFormResource::FormClose()
{
    // This last copy also picks up a combo box choice made after the latest field or table change.
    CheckResourceData();
    Pair.SubjectCalc = MemoText(*memoSubjectCalc);
}

void TFormResource::btnWriteDataClick()
{
    // Text that is no number stops the command before anything is copied or written. Otherwise the
    // row, the subject and the inputs are all brought up to date before the file is written.
    if (!PostRegimeEdit())
        return;
    Pair.SubjectCalc = MemoText(*memoSubjectCalc);
    CheckResourceData();
    FShell.WriteDataFile();
}

void TFormResource::siGoMainClick()
{
    if (!PostRegimeEdit())
        return;
    // Queued, so the window closes from the event loop after this handler has returned, not in the
    // middle of it.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TFormResource::btnCalcClick()
{
    if (!PostRegimeEdit())
        return;
    CheckResourceData();
    // Incomplete inputs are no calculation, also when the items were still enabled (a table
    // emptied by its last delete keeps them as they were).
    if (!FCanCalc)
        return;
    // A refusal or an arithmetic fault writes nothing; a failed task write ends the command with
    // the results kept; in either case, as after a failed report, the stage stays.
    try {
        mdBase->ChangeFields(CalcResource);
    } catch (const RegimeError& e) {
        // The error carries the table row, counted from 1. The grid moves there before the box
        // opens, so the user sees which regime was refused; the return then skips the task write,
        // the report and the stage.
        MakeRegimeCurrent(e.Row());
        MsgBox(e.what(), MsgIcon::Exclamation);
        return;
    }
    FirstRegime();
    FShell.CalculationDone();
    ShowReport([this] {
        return PrepareFromTemplate(frReport, Pair.DataDir + ReportFile,
                                   [this](std::string_view name) { return frReportGetValue(name); },
                                   ResourceReportRows(mdBase->Table()));
    });
    // Set last, so an exception from any earlier step leaves the old stage in place.
    Pair.CalcStage = 3;
}

std::optional<std::string> TFormResource::frReportGetValue(std::string_view name) const
{
    return ResourceReportVariable(name);
}

void TFormResource::siAddRegimeClick()
{
    if (!PostRegimeEdit())
        return;
    // Insertion is open just for this one call and is closed again before the result is tested, so
    // a refused append does not leave it open.
    FAllowInsert = true;
    const bool added = mdBase->Append();
    FAllowInsert = false;
    if (!added)
        return;
    // Typing starts in the contact load of the new last row.
    DBGridEH->setCurrentIndex(mdBase->index(mdBase->rowCount() - 1, ColumnTH_K));
    DBGridEH->setFocus();
}

void TFormResource::siDeleteRegimeClick()
{
    BoxCaption = MsgCaption;
    // While a row is being edited the command does nothing; the edit has to be posted first.
    if (mdBase->EditRow() != 0)
        return;
    // Without a current cell the grid gives row -1, which becomes 0 here and is caught by the
    // range test below.
    const int row = DBGridEH->currentIndex().row() + 1;
    if (row < 1 || row > mdBase->rowCount())
        return;
    if (QuestionBox(Msg(65157)) == IDYES)
        mdBase->Delete(row);
}

bool TFormResource::mdBaseBeforeInsert() const { return FAllowInsert; }

void TFormResource::dsBaseDataChange()
{
    const bool rows = mdBase->rowCount() > 0;
    // A table with rows always has a current row; making it current comes back here.
    if (rows && !DBGridEH->currentIndex().isValid()) {
        // Making a row current fires currentChanged, whose handler calls this method again. That
        // inner call does the rest of the work, so the outer one returns once a current cell
        // exists.
        FirstRegime();
        if (DBGridEH->currentIndex().isValid())
            return;
    }
    siDeleteRegime->setEnabled(rows);
    miDeleteRegime->setEnabled(rows);
    const bool room = !mdBase->Table().Full();
    siAddRegime->setEnabled(room);
    miAddRegime->setEnabled(room);
    // An empty grid takes no typing, so a key press cannot open an editor where there is no row.
    DBGridEH->setEditTriggers(rows ? Editing : QAbstractItemView::NoEditTriggers);
    if (rows)
        CheckResourceData();
}

void TFormResource::DBGridEHCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A change of row is tested first: a move to another row and column at once posts the row and
    // skips the column handlers. With no previous cell neither branch runs, and only the items are
    // refreshed.
    if (previous.isValid() && current.row() != previous.row()) {
        // The table moves to another row: the row's edit is posted.
        mdBase->Post();
    } else if (previous.isValid() && current.column() != previous.column()) {
        DBGridEHColExit(previous);
        DBGridEHColEnter(current);
    }
    dsBaseDataChange();
}

void TFormResource::DBGridEHColEnter(const QModelIndex& cell)
{
    if (cell.column() == ColumnTH_I)
        TakeContactLoad(cell);
}

void TFormResource::DBGridEHColExit(const QModelIndex& cell)
{
    if (cell.column() == ColumnTH_K)
        TakeContactLoad(cell);
}

void TFormResource::TakeContactLoad(const QModelIndex& cell)
{
    const int row = cell.row() + 1;
    // Only the row under edit is touched, so moving through finished rows with the arrow keys
    // changes nothing. A move from the first column to the second comes here twice, once for
    // leaving and once for entering.
    if (mdBase->EditRow() == row)
        mdBase->ChangeFields([row](RegimeTable& table) { table.TakeContactLoadIfBlank(row); });
}

bool TFormResource::PostRegimeEdit()
{
    // On failure the row is not posted and stays in edit; callers must give up their command when
    // this returns false.
    if (!FCells->PostEditor())
        return false;
    mdBase->Post();
    return true;
}

bool TFormResource::AppendRegime(const RegimeRow& inputs)
{
    if (!mdBase->Append())
        return false;
    // The new row is the last, so the row count is also its table number. Only the input columns
    // are copied; results in the source row are left behind.
    const int row = mdBase->rowCount();
    mdBase->ChangeFields([&](RegimeTable& table) {
        for (const RegimeField field : TRegimeModel::Columns)
            table.Row(row)[field] = inputs[field];
    });
    return true;
}

void TFormResource::MakeRegimeCurrent(int row)
{
    if (row < 1 || row > mdBase->rowCount())
        return;
    // With no current cell the column is -1, and it is raised to 0. Table row 4 then becomes model
    // row 3.
    const int column = std::max(DBGridEH->currentIndex().column(), 0);
    DBGridEH->setCurrentIndex(mdBase->index(row - 1, column));
}

void TFormResource::FirstRegime() { MakeRegimeCurrent(1); }

void TFormResource::ShowRegimes(const RegimeTable& regimes)
{
    // The window's own table must not be passed in: it would be emptied here, before its rows are
    // read.
    mdBase->Clear();
    for (int r = 1; r <= regimes.RowCount(); ++r) {
        FAllowInsert = true;
        AppendRegime(regimes.Row(r));
    }
    if (regimes.RowCount() > 0) {
        FirstRegime();
        FAllowInsert = false;
    }
}

std::optional<std::string> TFormResource::ShownSubject() const { return ShownMemoText(*memoSubjectCalc); }

#include "calc/gui/DT_ChoiceMaterial.h"

#include "support/gui/FontSubstitution.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/NumberCellDelegate.h"
#include "support/gui/QuestionBox.h"
#include "support/gui/TwoLevelHeader.h"

#include <QShowEvent>

TdlgChoiceMaterial* dlgChoiceMaterial = nullptr;

namespace {

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    cell->setTextAlignment(alignment);
    return cell;
}

} // namespace

TdlgChoiceMaterial::TdlgChoiceMaterial(QWidget* owner) : QDialog(owner)
{
    SubstituteFonts();
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    auto* titles = new TTwoLevelHeader(*DBGridEH1);
    titles->FitColumns({95, 135, 135, 135});
    connect(DBGridEH1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            mdBase.Current = std::size_t(row);
    });
    connect(DBGridEH1, &QAbstractItemView::doubleClicked, this, &TdlgChoiceMaterial::DBGridEH1DblClick);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOkClick();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadMaterialBase();
}

void TdlgChoiceMaterial::LoadMaterialBase()
{
    mdBase.LoadMaterialBase();
    DBGridEH1->clearContents();
    DBGridEH1->setRowCount(int(mdBase.Rows.size()));
    for (int r = 0; r < int(mdBase.Rows.size()); ++r) {
        const MaterialBaseRow& row = mdBase.Rows[std::size_t(r)];
        DBGridEH1->setItem(r, 0, Cell(QString::fromStdString(row.MATERIAL), Qt::AlignLeft | Qt::AlignVCenter));
        DBGridEH1->setItem(r, 1, Cell(CommaNumberText(row.SIGMA_HD), Qt::AlignCenter));
        DBGridEH1->setItem(r, 2, Cell(CommaNumberText(row.SIGMA_FD), Qt::AlignCenter));
        DBGridEH1->setItem(r, 3, Cell(QString::number(row.HRC_HB), Qt::AlignCenter));
    }
    if (!mdBase.Rows.empty())
        DBGridEH1->setCurrentCell(0, 0);
}

void TdlgChoiceMaterial::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TdlgChoiceMaterial::FormShow()
{
    TranslateForm(*this);
    CenterWindowOnScreen(*this);
    LocateCurrentMaterial();
}

void TdlgChoiceMaterial::LocateCurrentMaterial()
{
    mdBase.LocateCurrentMaterial();
    if (mdBase.Current >= mdBase.Rows.size())
        return;
    const int row = int(mdBase.Current);
    DBGridEH1->setCurrentCell(row, 0);
    DBGridEH1->scrollTo(DBGridEH1->model()->index(row, 0));
}

void TdlgChoiceMaterial::btnOkClick() { mdBase.CopyCurrentRow(); }

void TdlgChoiceMaterial::DBGridEH1DblClick()
{
    btnOkClick();
    accept();
}

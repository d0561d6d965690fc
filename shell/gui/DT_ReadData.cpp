/*
 * Previews a data file while its name is being chosen. A change in the name field drives
 * everything: the file's lines are read, joined into the plain-text memo and turned into rows for
 * the table model, from which the grid fetches cell text and row type. The type goes back through
 * the cell delegate to the dialog, which picks the font colour. Signals must be connected before
 * the dialog is shown, since showing it sets the name and so starts the first preview.
 */
#include "shell/gui/DT_ReadData.h"

#include "calc/core/GearPairData.h"
#include "support/core/brvTranslator.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/ReportErrors.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// The widths of NAME and VALUE, which the columns keep in proportion.
constexpr int NameWidth = 477, ValueWidth = 165;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The last line is ended with a newline too; no lines give an empty text, which clears the memo.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\n");
    return text;
}

// The cells take their font colour from the dialog's dbgBaseGetCellParams.
class CellColours : public QStyledItemDelegate {
public:
    // The cast lets the dialog be the Qt parent that deletes the delegate, as a view takes no
    // ownership of its delegate.
    explicit CellColours(const TFormReadData& form) : QStyledItemDelegate(const_cast<TFormReadData*>(&form)), FForm(form)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base goes first: it fills the option from the model's roles and could otherwise
        // overwrite the colour set below.
        QStyledItemDelegate::initStyleOption(option, index);
        const int type = index.data(Qt::UserRole).toInt();
        const bool selected = option->state & QStyle::State_Selected;
        const QColor colour = FForm.dbgBaseGetCellParams(type, selected);
        option->palette.setColor(selected ? QPalette::HighlightedText : QPalette::Text, colour);
    }

private:
    const TFormReadData& FForm;
};

} // namespace

TTaskPreviewTable::TTaskPreviewTable(QObject* parent) : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("mdBase"));
}

void TTaskPreviewTable::SetRows(std::vector<TaskPreviewRow> rows)
{
    // The reset makes the grid drop its old indexes and selection, so a row has to be selected
    // again afterwards.
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

int TTaskPreviewTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TTaskPreviewTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TTaskPreviewTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TaskPreviewRow& row = FRows[static_cast<std::size_t>(index.row())];
    // The type is the same for both columns, so a row is coloured as a whole.
    if (role == Qt::UserRole)
        return int(row.TYPE);
    if (role == Qt::DisplayRole)
        return Text(index.column() == colNAME ? row.NAME : row.VALUE);
    return {};
}

TFormReadData::TFormReadData(QWidget* owner) : TForm(owner)
{
    StartForm(*this, {.HelpKey = false});

    mdBase = new TTaskPreviewTable(this);
    dbgBase->setModel(mdBase);
    dbgBase->setItemDelegate(new CellColours(*this));
    QFont gridFont = dbgBase->font();
    gridFont.setPixelSize(11);
    dbgBase->setFont(gridFont);
    // Rows of one line of the grid's font, as a data grid has them.
    const int rowHeight = QFontMetrics(gridFont).height() + 4;
    dbgBase->verticalHeader()->setMinimumSectionSize(rowHeight);
    dbgBase->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The selection stays shown when the grid loses the focus.
    QPalette palette = dbgBase->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    dbgBase->setPalette(palette);
    dbgBase->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The viewport is watched rather than the grid, because its width also changes when a vertical
    // scroll bar comes or goes.
    dbgBase->viewport()->installEventFilter(this);

    ConnectGuarded(FilenameEdit, &QLineEdit::textChanged, this, &TFormReadData::FilenameEditChange);
    ConnectGuarded(btnOk, &QPushButton::clicked, this, &TFormReadData::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormReadData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgBase->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QDialog::eventFilter(watched, event);
}

void TFormReadData::FitColumns()
{
    const int width = dbgBase->viewport()->width();
    // Integer division rounds NAME down and VALUE takes the remainder, so no gap is left: a width
    // of 400 gives 297 and 103.
    const int name = width * NameWidth / (NameWidth + ValueWidth);
    dbgBase->setColumnWidth(TTaskPreviewTable::colNAME, name);
    dbgBase->setColumnWidth(TTaskPreviewTable::colVALUE, width - name);
}

void TFormReadData::FormShow()
{
    // A reference, so the completed path stays in the shared data even if the dialog is cancelled.
    // Only a name without a slash gets the data directory in front.
    std::string& name = Pair.DataFileName;
    if (name.find('/') == std::string::npos)
        name = Pair.DataDir + name;
    // The flag must cover setText, whose change signal runs the preview before it returns.
    const bool outer = std::exchange(FShowing, true);
    FilenameEdit->setText(Text(name));
    FShowing = outer;
}

void TFormReadData::FilenameEditChange()
{
    const std::string name = FilenameEdit->text().toStdString();
    std::vector<std::string> lines;
    const WholeFileRead read = ReadTaskLines(name, lines);
    // Memo and grid are refilled whatever the read returned, so nothing of the previous file stays
    // on show.
    MemoData->setPlainText(Text(JoinLines(lines)));
    mdBase->SetRows(TaskPreviewRows(lines));
    if (mdBase->rowCount() > 0)
        dbgBase->selectRow(0);
    if (read != WholeFileRead::Done && (FShowing || FilenameEdit->Browsing()))
        MsgBox(Translate("Не удается открыть файл") + " \"" + name + "\"\r\n" + WholeFileReadText(read), MsgIcon::Stop);
}

void TFormReadData::btnOkClick()
{
    FFileName = FilenameEdit->text().toStdString();
    accept();
}

QColor TFormReadData::dbgBaseGetCellParams(int type, bool selected) const
{
    const QPalette& palette = dbgBase->palette();
    if (type == 0)
        return selected ? QColor(Qt::yellow) : QColor(Qt::blue);
    return palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
}

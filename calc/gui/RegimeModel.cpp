/*
 * Presents a RegimeTable to Qt's views and turns their 0-based indexes into the table's 1-based
 * rows. Append and Delete go through insertRows and removeRows, so the refusal rules and the view
 * notifications live in one place each. FEditRow is shared state: it counts from 1 and has to
 * follow deletions, or it would point at another regime. Program changes made through ChangeFields
 * are announced to the views without touching it.
 */
#include "calc/gui/RegimeModel.h"

TRegimeModel::TRegimeModel(QObject* parent)
    : QAbstractTableModel(parent),
      FTitles{QStringLiteral("Исходная нагрузка, Н*м|контакт"), QStringLiteral("Исходная нагрузка, Н*м|изгиб"),
              QStringLiteral("Частота вращения шестерни, об/мин"), QStringLiteral("Число циклов, млн. циклов")}
{
}

bool TRegimeModel::Append() { return insertRows(rowCount(), 1); }

// Delete(0) becomes row -1 here, which removeRows refuses.
bool TRegimeModel::Delete(int row) { return removeRows(row - 1, 1); }

void TRegimeModel::Clear()
{
    beginResetModel();
    FTable.Clear();
    FEditRow = 0;
    endResetModel();
}

void TRegimeModel::ChangeFields(const std::function<void(RegimeTable&)>& change)
{
    // What `change` touched is unknown, so the whole table is announced; an empty table has no
    // valid corner cells to name.
    const auto shown = [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    };
    // Fields set before an exception stay set, so the views are told of them before it goes on to
    // the caller.
    try {
        change(FTable);
    } catch (...) {
        shown();
        throw;
    }
    shown();
}

void TRegimeModel::Edit(int row)
{
    if (row >= 1 && row <= rowCount())
        FEditRow = row;
}

int TRegimeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FTable.RowCount(); }

int TRegimeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(Columns.size()); }

QVariant TRegimeModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const std::optional<double>& value = FTable.Row(index.row() + 1)[Columns[std::size_t(index.column())]];
    return value ? QVariant(*value) : QVariant();
}

bool TRegimeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // An invalid QVariant leaves `v` empty and so blanks the cell; a value that does not convert
    // to a number is refused with the cell unchanged.
    std::optional<double> v;
    if (value.isValid()) {
        bool ok = false;
        v = value.toDouble(&ok);
        if (!ok)
            return false;
    }
    std::optional<double>& cell = FTable.Row(index.row() + 1)[Columns[std::size_t(index.column())]];
    // Writing an equal value still succeeds but sends no signal.
    if (cell != v) {
        cell = v;
        emit dataChanged(index, index);
    }
    return true;
}

Qt::ItemFlags TRegimeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant TRegimeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FTitles.size())
        return FTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TRegimeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= FTitles.size())
        return false;
    FTitles[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TRegimeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Rows keep the order they were appended in: the only place for a new row is the end.
    if (parent.isValid() || row != rowCount() || count < 1 || rowCount() + count > RegimeTable::MaxRows)
        return false;
    // Asked only after the position and the row limit have passed, so the callback never runs for
    // an insertion that those checks refuse.
    if (BeforeInsert && !BeforeInsert())
        return false;
    // Qt wants the last row inclusive: 2 rows inserted at row 3 are announced as 3 to 4.
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        FTable.Append();
    endInsertRows();
    return true;
}

bool TRegimeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The same number is deleted each time, because the rows below move up by one.
    for (int i = 0; i < count; ++i)
        FTable.Delete(row + 1);
    // With row 1 and count 2, table rows 2 and 3 go: an edit in row 5 moves to row 3, one in row 2
    // or 3 ends, and one in row 1 stays.
    if (FEditRow > row + count)
        FEditRow -= count;
    else if (FEditRow > row)
        FEditRow = 0;
    endRemoveRows();
    return true;
}

#pragma once
// The regime table of the durability window (the data set behind its grid): a RegimeTable shown
// in its four input columns TH_K, TH_I, NVED and QUANCYCLE, under the two-level titles of the
// grid. Each cell's edit role holds its value as a double, or an invalid QVariant when blank.
//
// A row is being edited from the user's first change to the text of one of its cells (Edit)
// until that edit is posted (Post): when another row becomes current, before a command reads the
// table or a row is added, or when the row is deleted. A change made by the program (the
// results, a bending load taken from the contact load, the rows of the task file reader) starts
// no edit. Rows are only ever appended at the end; every insertion first asks BeforeInsert.

#include "calc/core/RegimeTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <functional>

class TRegimeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The fields of the grid's columns, in column order.
    static constexpr std::array<RegimeField, 4> Columns{TH_K, TH_I, NVED, QUANCYCLE};

    explicit TRegimeModel(QObject* parent = nullptr);

    const RegimeTable& Table() const { return FTable; }

    // Asked before every insertion; false refuses it without a message.
    std::function<bool()> BeforeInsert;
    // A blank row at the end; false when the insertion was refused or the table is full.
    bool Append();
    // Deletes row `row` (from 1); false when there is no such row.
    bool Delete(int row);
    void Clear();
    // Runs `change` on the fields of the table (it must not add or delete rows) and shows what
    // it changed, also when it ends with an exception.
    void ChangeFields(const std::function<void(RegimeTable&)>& change);

    // The row being edited (from 1), 0 when none is.
    int EditRow() const { return FEditRow; }
    void Edit(int row);
    void Post() { FEditRow = 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    RegimeTable FTable;
    QStringList FTitles;
    int FEditRow = 0;
};

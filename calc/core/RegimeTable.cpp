/*
 * Keeps the regime rows in a vector but numbers them from 1; a full table or a wrong row number
 * makes Append or Delete return false, while Row merely asserts its range.
 */
#include "calc/core/RegimeTable.h"

#include <cassert>

bool RegimeTable::Append()
{
    if (Full())
        return false;
    rows_.emplace_back();
    return true;
}

bool RegimeTable::Delete(int row)
{
    if (row < 1 || row > RowCount())
        return false;
    // Later rows move up: after Delete(2) the former row 3 is row 2.
    rows_.erase(rows_.begin() + (row - 1));
    return true;
}

RegimeRow& RegimeTable::Row(int row)
{
    assert(row >= 1 && row <= RowCount());
    return rows_[static_cast<std::size_t>(row - 1)];
}

const RegimeRow& RegimeTable::Row(int row) const
{
    assert(row >= 1 && row <= RowCount());
    return rows_[static_cast<std::size_t>(row - 1)];
}

void RegimeTable::TakeContactLoadIfBlank(int row)
{
    RegimeRow& r = Row(row);
    if (!r[TH_I])
        r[TH_I] = r[TH_K];
}

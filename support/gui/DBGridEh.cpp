#include "support/gui/DBGridEh.h"

bool TDBGridEh::AtEnd(CursorAction action) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const int lastRow = model()->rowCount(rootIndex()) - 1;
    const int lastColumn = model()->columnCount(rootIndex()) - 1;
    switch (action) {
    case MoveNext: return current.row() == lastRow && current.column() == lastColumn;
    case MovePrevious: return current.row() == 0 && current.column() == 0;
    case MoveDown: return current.row() == lastRow;
    case MoveUp: return current.row() == 0;
    default: return false;
    }
}

QModelIndex TDBGridEh::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (!AtEnd(action))
        return QTableView::moveCursor(action, modifiers);
    emit MoveRefused();
    // Tab from a cell's editor would open the editor again on the cell it stays on: no cell to
    // go to; an arrow key stays on the current one.
    return action == MoveNext || action == MovePrevious ? QModelIndex() : currentIndex();
}

bool TDBGridEh::focusNextPrevChild(bool next)
{
    if (tabKeyNavigation() && AtEnd(next ? MoveNext : MovePrevious)) {
        emit MoveRefused();
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

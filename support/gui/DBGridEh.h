#pragma once
// TDBGridEh: the data grid over an editable table (the regime grid of the durability window).
// Tab and Shift+Tab go from cell to cell and the arrows from row to row, but never past the
// grid's ends: Tab at the last cell and Shift+Tab at the first leave the cursor, and the focus,
// where they are, and Down on the last row or Up on the first moves nowhere. A move posts the
// row's edit whether or not the cursor went anywhere, so each such refused move is told by
// MoveRefused for the window to post it.

#include <QTableView>

class TDBGridEh : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

signals:
    void MoveRefused();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The current cell is at the end that `action` would go past.
    bool AtEnd(CursorAction action) const;
};

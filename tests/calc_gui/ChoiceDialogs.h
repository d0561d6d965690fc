#pragma once
// What the tests of the choice dialogs share: running a dialog as its caller does, reading its
// grid and acting on its rows.

#include "support/gui/ExecModal.h"
#include "tests/gui/ModalDrivers.h"

#include <QDialog>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

// Runs the dialog through ExecModal, `driver` acting once it is shown; the modal result.
inline int RunDialog(QDialog& dialog, const ModalDrivers::Driver& driver)
{
    ModalDrivers modal;
    modal.Then(driver);
    return ExecModal(dialog);
}

// The grid's rows, each the texts of its cells joined by " | ".
inline std::vector<std::string> GridRows(const QTableWidget& grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::string row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row += (c ? " | " : "") + (grid.item(r, c) ? grid.item(r, c)->text().toStdString() : std::string());
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> GridTitles(const QTableWidget& grid)
{
    std::vector<std::string> titles;
    for (int c = 0; c < grid.columnCount(); ++c)
        titles.push_back(grid.horizontalHeaderItem(c)->text().toStdString());
    return titles;
}

inline QPoint RowCentre(const QTableWidget& grid, int row)
{
    return grid.visualRect(grid.model()->index(row, 0)).center();
}

// A double click as the mouse gives it: a click, then the second press as a double click.
inline void DoubleClickRow(QTableWidget& grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowCentre(grid, row));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowCentre(grid, row));
}

// Whether the whole of the row lies in the grid's view.
inline bool RowInView(const QTableWidget& grid, int row)
{
    return grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(row, 0)));
}

#pragma once
// What the grids of the choice dialogs (cutter, roller and ball) share: centred cells and
// titles, numbers with a decimal comma, and a double click anywhere in the rows' area, as the
// data grids they stand in for behave.

#include <QStringList>

#include <functional>
#include <vector>

class QTableWidget;

// The titles centred and wrapped on `lines` lines, the height of the title row. (Read-only and
// whole-row selection are set in the forms.)
void WrapTitles(QTableWidget& grid, int lines);

// The columns fitted to the grid's width: each as wide as the longest word of its title and
// its widest cell need, and what is left shared among them; the last one takes up any change
// of the width. Run once the titles are translated and the rows filled.
void FitColumns(QTableWidget& grid);

// The grid holds `rows` (the texts of each row's cells, in column order). Row `current` (from
// 0, none when out of range) is made current and scrolled into view together with the
// `rowsAfter` rows below it, as far as there are any.
void FillChoiceGrid(QTableWidget& grid, const std::vector<QStringList>& rows, int current, int rowsAfter = 0);

// X with at most `decimals` decimals, without trailing zeros, with a decimal comma: «2,5».
QString CommaNumber(double x, int decimals);

// Runs `handler` (through ReportErrors) on a double click anywhere in the grid's rows area, on a
// row or below them.
void OnGridDoubleClick(QTableWidget& grid, std::function<void()> handler);

#pragma once
// The column titles of a data grid on two levels: a title "Common|Sub" shows its sub-title in the
// lower level under a common title in the upper one, which spans the neighbouring columns whose
// titles begin with the same common part; a title without "|" takes both levels. The titles are
// the model's horizontal header texts, so the translator translates each column's whole title
// as one text, as it does for every grid.
//
// The columns can be fitted to the grid's width: they then keep the proportions of the widths
// given whenever the grid changes its width.

#include <QHeaderView>

#include <utility>
#include <vector>

class QTableView;

class TTwoLevelHeader : public QHeaderView {
    Q_OBJECT
public:
    // Puts itself in place of the grid's column header; `lines` lines of text in each level.
    explicit TTwoLevelHeader(QTableView& grid, int lines = 1);

    // The first and last column (logical indexes) under the common title of `column`; the column
    // alone when its title has no common part.
    std::pair<int, int> CommonSpan(int column) const;
    // Fits the columns to the width in the proportions of `widths` (one per column).
    void FitColumns(std::vector<int> widths);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString Title(int column) const;
    void PaintCell(QPainter& painter, const QRect& rect, int logicalIndex, const QString& text) const;
    void Fit();

    int FLines;
    std::vector<int> FWidths;
};

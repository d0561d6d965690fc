/*
 * Fills and lays out the grids of the choice dialogs and passes on double clicks in them. Rows
 * have to be filled before the columns are fitted, because the widths are measured from the texts
 * the grid holds at that moment. The helpers keep no state between calls; what lasts is the event
 * filter for double clicks, a child of the grid's viewport that is freed with it.
 */
#include "calc/gui/ChoiceGrid.h"

#include "support/core/ClipStr.h"
#include "support/gui/ReportErrors.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

// The room the style leaves about a title inside its section, on each side.
int HeaderMargin(const QHeaderView& titles)
{
    return titles.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &titles);
}

// The room the style leaves about a cell's text, on each side.
int CellMargin(const QTableWidget& grid)
{
    // Qt's item delegate pads a text by this metric plus one pixel; without the one, the widest
    // cell would be measured too narrow.
    return grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
}

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject& watched, std::function<void()> handler)
        : QObject(&watched), FHandler(std::move(handler))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        ReportErrors(FHandler);
        // The event stops here, so the grid's own double-click handling does not run. The press
        // before it has already reached the grid and made the clicked row current.
        return true;
    }

private:
    std::function<void()> FHandler;
};

} // namespace

void WrapTitles(QTableWidget& grid, int lines)
{
    QHeaderView& titles = *grid.horizontalHeader();
    titles.setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // A title that does not fit its column wraps; it is never cut short with an ellipsis.
    titles.setTextElideMode(Qt::ElideNone);
    const QString lineOfEach = QStringList(qsizetype(lines), QStringLiteral("X")).join(QLatin1Char('\n'));
    const QRect text = titles.fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter | Qt::TextWordWrap, lineOfEach);
    titles.setFixedHeight(text.height() + 2 * HeaderMargin(titles));
}

void FitColumns(QTableWidget& grid)
{
    const QHeaderView& titles = *grid.horizontalHeader();
    const int columns = grid.columnCount();
    if (columns == 0)
        return;
    std::vector<int> widths(std::size_t(columns), 0);
    int needed = 0;
    for (int c = 0; c < columns; ++c) {
        int& width = widths[std::size_t(c)];
        const QStringList words =
            grid.model()->headerData(c, Qt::Horizontal).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Titles wrap at blanks, so the longest word, not the whole title, sets the least width.
        for (const QString& word : words)
            width = std::max(width, titles.fontMetrics().horizontalAdvance(word) + 2 * HeaderMargin(titles));
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem* cell = grid.item(r, c))
                width = std::max(width, grid.fontMetrics().horizontalAdvance(cell->text()) + 2 * CellMargin(grid));
        needed += width;
    }
    int room = grid.width() - 2 * grid.frameWidth();
    // Rows that overflow the grid bring a vertical scroll bar, which takes from the width.
    const int rowsRoom = grid.height() - 2 * grid.frameWidth() - (titles.isHidden() ? 0 : titles.height());
    // The scroll bar is predicted from the row count at the default row height, without waiting
    // for the grid to be laid out.
    if (grid.rowCount() * grid.verticalHeader()->defaultSectionSize() > rowsRoom)
        room -= grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    // Columns that need more than the room keep their needed widths, with nothing to share.
    // Otherwise the remainder goes pixel by pixel to the first columns: 17 over 4 columns adds 5,
    // 4, 4 and 4.
    const int spare = std::max(0, room - needed);
    grid.horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < columns; ++c)
        grid.setColumnWidth(c, widths[std::size_t(c)] + spare / columns + (c < spare % columns ? 1 : 0));
}

void FillChoiceGrid(QTableWidget& grid, const std::vector<QStringList>& rows, int current, int rowsAfter)
{
    grid.clearContents();
    grid.setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < grid.columnCount() && c < rows[r].size(); ++c) {
            auto* cell = new QTableWidgetItem(rows[r][c]);
            cell->setTextAlignment(Qt::AlignCenter);
            grid.setItem(r, c, cell);
        }
    if (current < 0 || current >= grid.rowCount())
        return;
    grid.setCurrentCell(current, 0);
    // Laid out now, so that the scroll bar knows the rows before the grid is first painted.
    grid.doItemsLayout();
    // The current row is scrolled to last, so it wins when the rows after it do not all fit. With
    // 30 rows, current 28 and 4 rows after, the first scroll stops at row 29.
    grid.scrollTo(grid.model()->index(std::min(current + rowsAfter, grid.rowCount() - 1), 0));
    grid.scrollTo(grid.model()->index(current, 0));
}

QString CommaNumber(double x, int decimals)
{
    return QString::fromStdString(DelTrailZeros(FloatToStrWD(x, 0, decimals)));
}

void OnGridDoubleClick(QTableWidget& grid, std::function<void()> handler)
{
    // Mouse events over the rows reach the viewport, not the grid. A second call for the same grid
    // would put its filter in front, and the earlier handler would no longer run.
    new DoubleClickFilter(*grid.viewport(), std::move(handler));
}

#include "calc/gui/ChoiceGrid.h"

#include "support/core/ClipStr.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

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
        FHandler();
        return true;
    }

private:
    std::function<void()> FHandler;
};

} // namespace

void WrapTitles(QTableWidget& grid, int lines)
{
    QHeaderView& titles = *grid.horizontalHeader();
    titles.setSectionResizeMode(QHeaderView::Stretch);
    titles.setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // A title that does not fit its column wraps; it is never cut short with an ellipsis.
    titles.setTextElideMode(Qt::ElideNone);
    const int margin = titles.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &titles);
    titles.setFixedHeight(lines * titles.fontMetrics().lineSpacing() + 2 * margin);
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
    grid.scrollTo(grid.model()->index(std::min(current + rowsAfter, grid.rowCount() - 1), 0));
    grid.scrollTo(grid.model()->index(current, 0));
}

QString CommaNumber(double x, int decimals)
{
    return QString::fromStdString(DelTrailZeros(FloatToStrWD(x, 0, decimals)));
}

void OnGridDoubleClick(QTableWidget& grid, std::function<void()> handler)
{
    new DoubleClickFilter(*grid.viewport(), std::move(handler));
}

/*
 * Paints column titles on one or two levels and keeps the columns in proportion to the header's
 * width. For each section paintSection reads the title from the model, splits it at the bar, has
 * CommonSpan find the neighbours that share the common part, and draws each level through
 * PaintCell. Separately, FitColumns stores the proportions, and Fit applies them at once and again
 * after each resize.
 */
#include "support/gui/TwoLevelHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <numeric>

namespace {

// The common part of a title, or a null text when it has none.
QString CommonPart(const QString& title)
{
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

QString SubPart(const QString& title)
{
    // The first bar splits the title: "A|B|C" gives "A" above and "B|C" below.
    const qsizetype bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}

} // namespace

TTwoLevelHeader::TTwoLevelHeader(QTableView& grid, int lines) : QHeaderView(Qt::Horizontal, &grid), FLines(lines)
{
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideNone);
    // The grid takes ownership of this header; connections made to its former header do not carry
    // over.
    grid.setHorizontalHeader(this);
    // A column that changes its width moves the common title over the other columns of its span.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

QString TTwoLevelHeader::Title(int column) const
{
    return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
}

std::pair<int, int> TTwoLevelHeader::CommonSpan(int column) const
{
    // Walks outwards from the column while the common parts are equal. With titles "A|x", "A|y",
    // "B", "A|z" the first two form one span and the fourth stands alone.
    const QString common = CommonPart(Title(column));
    if (common.isNull())
        return {column, column};
    // Neighbours in the order the columns are shown.
    int first = visualIndex(column), last = first;
    while (first > 0 && CommonPart(Title(logicalIndex(first - 1))) == common)
        --first;
    while (last + 1 < count() && CommonPart(Title(logicalIndex(last + 1))) == common)
        ++last;
    // Back to logical indexes, in the order shown: after columns have been moved, the first may
    // have the higher number.
    return {logicalIndex(first), logicalIndex(last)};
}

QSize TTwoLevelHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // Two equal levels, each with room for FLines lines and a margin above and below: one line of
    // 16 with a margin of 4 gives 2 * (16 + 8) = 48.
    size.setHeight(2 * (FLines * fontMetrics().lineSpacing() + 2 * margin));
    return size;
}

void TTwoLevelHeader::PaintCell(QPainter& painter, const QRect& rect, int logicalIndex, const QString& text) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // The style draws just the empty cell; the text follows by hand, so that it can wrap.
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect.adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void TTwoLevelHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QString title = Title(logicalIndex);
    const QString common = CommonPart(title);
    if (common.isNull()) {
        PaintCell(*painter, rect, logicalIndex, title);
        return;
    }
    const int upper = rect.height() / 2;
    // The common title is drawn over its whole span, each column showing its own part of it.
    const auto [first, last] = CommonSpan(logicalIndex);
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    painter->save();
    // The common cell may be wider than this section, so the clip keeps it off the neighbours. It
    // has to be restored before the lower level is drawn, which lies outside it.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), upper));
    PaintCell(*painter, QRect(left, rect.top(), right - left, upper), logicalIndex, common);
    painter->restore();
    // The lower level gets the height that is left, so an odd height loses no row: 49 splits into
    // 24 and 25.
    PaintCell(*painter, QRect(rect.left(), rect.top() + upper, rect.width(), rect.height() - upper), logicalIndex,
              SubPart(title));
}

void TTwoLevelHeader::FitColumns(std::vector<int> widths)
{
    // The numbers are weights, not pixels; they are kept for later resizes.
    FWidths = std::move(widths);
    Fit();
}

void TTwoLevelHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    Fit();
}

void TTwoLevelHeader::Fit()
{
    const int total = std::accumulate(FWidths.begin(), FWidths.end(), 0);
    const int columns = std::min(int(FWidths.size()), count());
    // Also guards the division by total. Without widths or columns nothing happens, and the next
    // resize tries again.
    if (total <= 0 || columns == 0 || width() <= 0)
        return;
    // Division rounds down: a width of 100 with weights 1, 1, 1 gives 33, 33 and 34.
    int used = 0;
    for (int i = 0; i < columns; ++i) {
        // The last column takes what rounding left over.
        const int size = i + 1 == columns ? width() - used : width() * FWidths[std::size_t(i)] / total;
        resizeSection(i, size);
        used += size;
    }
}

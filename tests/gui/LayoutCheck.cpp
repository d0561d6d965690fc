/*
 * Walks the named, visible descendants of a window and turns each layout fault into a line of
 * text. Each control's geometry is first held against its parent, then its real size against what
 * NeededForCaption estimates from the control's own font and kind. A zero or negative needed size
 * can never exceed a real one, which is how a dimension is left unchecked.
 */
#include "tests/gui/LayoutCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace {

std::string Name(const QWidget& w) { return w.objectName().toStdString(); }

// The width and height the caption needs, or an empty size for a control without one.
QSize NeededForCaption(const QWidget& w)
{
    const QFontMetrics metrics = w.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                            -label->margin());
        // Wrapped text is laid out in the width inside the margins and only its height counts; the
        // width of 0 switches that check off.
        if (label->wordWrap())
            return {0, metrics.boundingRect(inside, Qt::TextWordWrap | int(label->alignment()), label->text()).height()};
        return metrics.size(Qt::TextShowMnemonic, label->text()) + QSize(2 * label->margin(), 2 * label->margin());
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w))
        return static_cast<const QAbstractButton&>(w).text().isEmpty() ? QSize() : w.sizeHint();
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty())
            return {};
        const QStyle* style = button->style();
        // Margin and frame count on both sides: a 60 px text with a 16 px icon, margin 6 and frame
        // 2 needs 60 + 16 + 4 + 2 * (6 + 2) = 96 px.
        const int frame = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                               style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            text.rwidth() += button->iconSize().width() + 4;
        return text + QSize(frame, 0);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
        if (group->title().isEmpty())
            return {};
        return {metrics.size(Qt::TextShowMnemonic, group->title()).width() + 2 * metrics.averageCharWidth(), 0};
    }
    return {};
}

} // namespace

std::vector<std::string> LayoutProblems(const QWidget& window)
{
    std::vector<std::string> problems;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // isVisible() is also false while the window itself has not been shown, so show it before
        // the call or the result is empty. Child windows are left out because their geometry is in
        // screen coordinates.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->isWindow())
            continue;
        const QWidget* parent = w->parentWidget();
        // Both rectangles are in the parent's coordinates; touching its edge is still inside.
        if (parent && !parent->rect().contains(w->geometry()))
            problems.push_back(Name(*w) + " lies outside " + Name(*parent));
        const QSize needed = NeededForCaption(*w);
        if (needed.width() > w->width())
            problems.push_back(Name(*w) + ": caption " + std::to_string(needed.width()) + " px wide in " +
                               std::to_string(w->width()));
        if (needed.height() > w->height())
            problems.push_back(Name(*w) + ": caption " + std::to_string(needed.height()) + " px high in " +
                               std::to_string(w->height()));
    }
    return problems;
}

#pragma once
// The number cells of a data grid, as the grid's numeric data fields behave. A value shows with a
// decimal comma (15 significant digits at most), a blank cell empty. Typing takes only the
// characters of a number, and "." becomes ",". When the user leaves the cell (Tab, Enter, an
// arrow, a click elsewhere in the grid), a text that does not read as a number is refused with a
// box and stays in the cell to be corrected; an empty text makes the cell blank.
//
// The model's edit role holds the cell's value as a double, or an invalid QVariant for a blank
// cell; the delegate writes only such values.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;
class QLineEdit;

// X with a decimal comma: «12,5», «700».
QString CommaNumberText(double x);
// The value of a cell's text: nullopt for a blank text (empty or only blanks and NUL characters);
// false when the text is no number.
bool CellNumber(const QString& text, std::optional<double>& value);

class TNumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Becomes the delegate of every cell of the grid.
    explicit TNumberCellDelegate(QAbstractItemView& grid);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The text of the cell being edited written into the cell and the editor closed; true also
    // when no cell is being edited. A text that is no number gets the box and stays: false.
    bool PostEditor();

signals:
    // The user changed the text of the cell being edited.
    void CellEdited(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the open editor's text may go into its cell; when not and `say` is set, the box,
    // and the editor keeps the focus.
    bool EditorAcceptable(bool say);

    // The grid's cells area, where a click would leave the cell being edited.
    QPointer<QWidget> FViewport;
    mutable QPointer<QLineEdit> FEditor;
};

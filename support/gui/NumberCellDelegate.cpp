/*
 * Lets numbers be edited in the cells of a grid and keeps text that is no number from leaving its
 * cell. createEditor opens a line edit that filters keystrokes and is remembered in FEditor;
 * setEditorData fills it and setModelData writes the number back. CellNumber decides what counts
 * as a number, and EditorAcceptable puts the open editor's text to it before a click in the grid,
 * a leaving key, a loss of focus or PostEditor may close the editor.
 */
#include "support/gui/NumberCellDelegate.h"

#include "support/core/ClipStr.h"
#include "support/core/StrUtils.h"
#include "support/core/brvTranslator.h"
#include "support/gui/MessageBoxes.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

bool IsNumberChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == QLatin1Char('e') || c == QLatin1Char('E');
}

// The cell's editor: only the characters of a number go in.
class TNumberCellEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text();
        const bool control = std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        // Editing keys come with no text or with a control character (Backspace is 0x08), and
        // shortcuts with a modifier, so the line edit handles them itself. Text pasted with Ctrl+V
        // is therefore not filtered here; CellNumber judges it later.
        if (typed.isEmpty() || control || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        QString passed;
        for (QChar c : typed) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            if (IsNumberChar(c))
                passed += c;
        }
        if (passed == typed) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // A character kept out is taken here, so that the grid never searches for it.
        event->accept();
        if (passed.isEmpty())
            return;
        // The key code has to agree with the new text: a typed "." goes on as "," with Key_Comma.
        const int key = passed == QLatin1String(",") ? int(Qt::Key_Comma) : event->key();
        QKeyEvent changed(event->type(), key, event->modifiers(), passed, event->isAutoRepeat(), ushort(passed.size()));
        QLineEdit::keyPressEvent(&changed);
    }
};

// The keys by which the user leaves a cell from its editor.
bool LeavesTheCell(int key)
{
    // Left, Right, Home and End are not here because they move the caret within the text.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace

QString CommaNumberText(double x) { return QString::fromStdString(ReplaceStr(GeneralNumberText(x), ".", ",")); }

bool CellNumber(const QString& text, std::optional<double>& value)
{
    const std::string s = text.toStdString();
    // The length 2 is given because a view built from the bare literal would end at its NUL.
    if (IsEmptyStr(s, std::u32string_view(U" \0", 2))) {
        value.reset();
        return true;
    }
    bool ok = false;
    const double x = StrToFloatOK(s, ok);
    // On failure `value` keeps what the caller had in it.
    if (ok)
        value = x;
    return ok;
}

TNumberCellDelegate::TNumberCellDelegate(QAbstractItemView& grid) : QStyledItemDelegate(&grid), FViewport(grid.viewport())
{
    grid.setItemDelegate(this);
    FViewport->installEventFilter(this);
}

QString TNumberCellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.metaType().id() == QMetaType::Double)
        return CommaNumberText(value.toDouble());
    return QStyledItemDelegate::displayText(value, locale);
}

QWidget* TNumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new TNumberCellEdit(parent);
    editor->setFrame(false);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        editor->setAlignment(Qt::Alignment::fromInt(alignment.toInt()));
    // A persistent index follows the cell when rows are inserted or removed while the editor is
    // open.
    const QPersistentModelIndex cell(index);
    // Qt makes editors in a const member; the signal belongs to the delegate all the same.
    auto* self = const_cast<TNumberCellDelegate*>(this);
    // textEdited comes from the user's edits and not from setText, so filling the editor emits
    // nothing.
    connect(editor, &QLineEdit::textEdited, self, [self, cell] { emit self->CellEdited(cell); });
    FEditor = editor;
    return editor;
}

void TNumberCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The base class deletes the editor later, from the event loop, so the QPointer alone would
    // still point to a closed editor until then.
    if (FEditor == editor)
        FEditor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TNumberCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    static_cast<QLineEdit*>(editor)->setText(value.isValid() ? CommaNumberText(value.toDouble()) : QString());
}

void TNumberCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    std::optional<double> value;
    if (!CellNumber(static_cast<QLineEdit*>(editor)->text(), value))
        return;
    model->setData(index, value ? QVariant(*value) : QVariant(), Qt::EditRole);
}

bool TNumberCellDelegate::EditorAcceptable(bool say)
{
    std::optional<double> value;
    if (!FEditor || CellNumber(FEditor->text(), value))
        return true;
    if (say) {
        MsgBox(ReplaceStr(Translate("Текст «%s» не является числом!"), "%s", FEditor->text().toStdString()),
               MsgIcon::Stop);
        // The editor may have gone while the box was open, so the pointer is tested again.
        if (FEditor)
            FEditor->setFocus();
    }
    return false;
}

bool TNumberCellDelegate::PostEditor()
{
    if (!FEditor)
        return true;
    if (!EditorAcceptable(true))
        return false;
    QLineEdit* editor = FEditor;
    // The commit comes first because the grid takes the text from the editor, which the closing
    // then destroys.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool TNumberCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FViewport) {
        // A click elsewhere in the grid would leave the cell.
        const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        return click && !EditorAcceptable(true);
    }
    // Returning true stops the event before the base class, which would commit and close the
    // editor on Tab, Enter or a lost focus.
    if (FEditor && watched == FEditor) {
        if (event->type() == QEvent::KeyPress && LeavesTheCell(static_cast<QKeyEvent*>(event)->key()) &&
            !EditorAcceptable(true))
            return true;
        // The focus going elsewhere (another page, another window) leaves the text in its cell,
        // to be said about when the user leaves the cell.
        if (event->type() == QEvent::FocusOut && !EditorAcceptable(false))
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

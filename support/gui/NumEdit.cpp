#include "support/gui/NumEdit.h"

#include "support/gui/TextColor.h"

#include <QFocusEvent>
#include <QKeyEvent>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    FNormalColor = palette().color(QPalette::Text);
    // Connected first, so that validity and colour are set before any handler hears of a change.
    connect(this, &QLineEdit::textChanged, this, &TNumEdit::TextChanged);
    setText(QString::fromStdString(FModel.Text()));
    resize(55, sizeHint().height());
}

double TNumEdit::Value() { return FModel.Value(); }
void TNumEdit::setValue(double x) { Apply(FModel.SetValue(x)); }
void TNumEdit::setMinValue(double x) { Apply(FModel.SetMinValue(x)); }
void TNumEdit::setMaxValue(double x) { Apply(FModel.SetMaxValue(x)); }
void TNumEdit::setDecimals(int n) { Apply(FModel.SetDecimals(n)); }
void TNumEdit::setValueType(TNumEditValueType t) { Apply(FModel.SetValueType(t)); }

void TNumEdit::Assign(const NumEditModel& model)
{
    FModel = model;
    if (text().toStdString() != FModel.Text())
        setText(QString::fromStdString(FModel.Text()));
    else
        ShowValidity();
}

void TNumEdit::Apply(bool textChanged)
{
    if (textChanged)
        setText(QString::fromStdString(FModel.Text()));
}

void TNumEdit::TextChanged(const QString& text)
{
    FModel.SetText(text.toStdString());
    ShowValidity();
    emit Change();
}

void TNumEdit::ShowValidity()
{
    SetTextColor(*this, FModel.FValid() ? FNormalColor : InvalidTextColor());
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys without a character (arrows, function keys) are the line edit's own, and so is Delete,
    // which an X server reports with the character DEL.
    const QString typed = event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Each character passes the filter against the text it would join.
    NumEditModel probe = FModel;
    QString passed;
    for (const char32_t c : typed.toStdU32String()) {
        const char32_t kept = probe.FilterKey(c);
        if (kept == U'\0')
            continue;
        passed += QString::fromStdU32String(std::u32string(1, kept));
        if (kept != U'\b')
            probe.SetText(probe.Text() + QString::fromStdU32String(std::u32string(1, kept)).toStdString());
    }
    if (passed.isEmpty()) {
        // A discarded character, Enter and Escape included, goes on to the window (default button).
        event->ignore();
        return;
    }
    if (passed == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = passed.size() == 1 && passed[0] == QLatin1Char('.') ? int(Qt::Key_Period) : event->key();
    QKeyEvent changed(event->type(), key, event->modifiers(), passed, event->isAutoRepeat(), ushort(passed.size()));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // Entering the field, not the window becoming active again or a pop-up menu closing.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Apply(FModel.Enter());
    QLineEdit::focusInEvent(event);
}

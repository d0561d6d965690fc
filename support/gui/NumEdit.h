#pragma once
// TNumEdit, the numeric input field of the calculation windows: a line edit around a
// NumEditModel (support/core/NumEditModel.h), which holds its value logic. MinValue, MaxValue,
// Decimals, Value and ValueType are set in the .ui files.
//
// On every change of its text, typed, pasted or made by the program, the field first sets its
// validity (FValid) and its red or normal text colour and then emits Change. A window connects
// its handlers to Change and suspends them with a HandlerGuard while it writes the field itself;
// it never blocks the field's signals.

#include "support/core/NumEditModel.h"

#include <QColor>
#include <QLineEdit>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(TNumEditValueType ValueType READ ValueType WRITE setValueType)
public:
    // The .ui files name the modes as TNumEdit::vtNmFloat and TNumEdit::vtNmInteger.
    using enum TNumEditValueType;

    explicit TNumEdit(QWidget* parent = nullptr);

    // Reading Value makes the number of the text the stored value (no limit is applied).
    double Value();
    void setValue(double x);
    double MinValue() const { return FModel.MinValue(); }
    void setMinValue(double x);
    double MaxValue() const { return FModel.MaxValue(); }
    void setMaxValue(double x);
    int Decimals() const { return FModel.Decimals(); }
    void setDecimals(int n);
    TNumEditValueType ValueType() const { return FModel.ValueType(); }
    void setValueType(TNumEditValueType t);

    // The value of the current text lies within the limits.
    bool FValid() const { return FModel.FValid(); }
    // The font colour of a valid value: the one the field had when it was made.
    QColor NormalColor() const { return FNormalColor; }

    // The field's state, for the routines that work on copies of it, and writing such a copy
    // back (text, stored value, limits, format).
    const NumEditModel& Model() const { return FModel; }
    void Assign(const NumEditModel& model);

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Shows the model's text when it changed.
    void Apply(bool textChanged);
    void TextChanged(const QString& text);
    void ShowValidity();

    NumEditModel FModel;
    QColor FNormalColor;
};

#pragma once
// TRxSpinEdit, the whole-number spin edit of the dialogs. Like the platform's spin edit it takes
// any whole number typed into it and brings it into its range (minimum..maximum) when the field
// is left, on Enter and when Value is read, where a plain spin box would refuse the keystroke.

#include <QSpinBox>

class TRxSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TRxSpinEdit(QWidget* parent = nullptr);

    // The typed number, brought into the range, as the value.
    int Value();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

#pragma once
// TFormVariantCalc: the dialog in which the user chooses how the pair is fixed before a new
// geometry calculation. Its buttons set `CalcVariant` and close it; Esc does nothing and the
// close box leaves `CalcVariant` as it was. The caller runs it through ExecModal and goes on
// with whatever `CalcVariant` holds.

#include "ui_DT_VarCalc.h"

#include "support/gui/Form.h"

#include <cstdint>

// The controls (Bevel1, btnVarAw, btnVarX, btnVarDa) come from forms/DT_VarCalc.ui under the
// names the form gives them.
class TFormVariantCalc : public TFormWithoutCancel, public Ui::TFormVariantCalc {
    Q_OBJECT
public:
    explicit TFormVariantCalc(QWidget* owner = nullptr);

public slots:
    void btnVarAwClick();
    void btnVarXClick();
    void btnVarDaClick();

private:
    void FormShow() override;
    void Choose(std::uint8_t variant);
};

// The dialog of the current entry-point call; null outside one.
extern TFormVariantCalc* FormVariantCalc;

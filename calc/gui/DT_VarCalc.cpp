/*
 * Records which of three calculation variants the user picks: each button slot passes its own code
 * to Choose, which stores it in Pair and closes the dialog as accepted.
 */
#include "calc/gui/DT_VarCalc.h"

#include "calc/core/GearPairData.h"
#include "support/gui/ReportErrors.h"

TFormVariantCalc* FormVariantCalc = nullptr;

TFormVariantCalc::TFormVariantCalc(QWidget* owner) : TFormWithoutCancel(owner)
{
    StartForm(*this);
    ConnectGuarded(btnVarAw, &QPushButton::clicked, this, &TFormVariantCalc::btnVarAwClick);
    ConnectGuarded(btnVarX, &QPushButton::clicked, this, &TFormVariantCalc::btnVarXClick);
    ConnectGuarded(btnVarDa, &QPushButton::clicked, this, &TFormVariantCalc::btnVarDaClick);
}

void TFormVariantCalc::FormShow()
{
    btnVarX->setFocus();
}

void TFormVariantCalc::Choose(std::uint8_t variant)
{
    // Stored before accept, so code that runs once the dialog closes already finds the new
    // variant.
    Pair.CalcVariant = variant;
    accept();
}

void TFormVariantCalc::btnVarAwClick() { Choose(vcAw); }
void TFormVariantCalc::btnVarXClick() { Choose(vcX); }
void TFormVariantCalc::btnVarDaClick() { Choose(vcDa); }

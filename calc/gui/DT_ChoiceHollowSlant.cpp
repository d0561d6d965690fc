/*
 * Lays the helical form out on the base dialog and points the inherited control members at its
 * widgets, so the base class's code works on them.
 */
#include "calc/gui/DT_ChoiceHollowSlant.h"

#include "ui_DT_ChoiceHollowSlant.h"

namespace {

void SetupSlantForm(TFormChoiceHollow& d)
{
    Ui::TFormChoiceHollowSlant form;
    form.setupUi(&d);
    d.lblType = form.lblType;
    d.lblMn = form.lblMn;
    d.rdgHollow = form.rdgHollow;
    d.btnOk = form.btnOk;
    d.btnCancel = form.btnCancel;
}

} // namespace

TFormChoiceHollowSlant::TFormChoiceHollowSlant(QWidget* owner)
    : TFormChoiceHollow(owner, SetupSlantForm, {Column::ZO, Column::DAO, Column::BETA_S, Column::FO, Column::SNO})
{
}

#pragma once
// TFormChoiceHollowSlant: the cutter dialog of a helical pair. It is TFormChoiceHollow laid out
// by forms/DT_ChoiceHollowSlant.ui, whose grid also shows the cutter's helix angle; on OK,
// FBetaS holds the chosen cutter's angle (see HelixFieldsOfBetaS for its fields).

#include "calc/gui/DT_ChoiceHollow.h"

class TFormChoiceHollowSlant : public TFormChoiceHollow {
    Q_OBJECT
public:
    explicit TFormChoiceHollowSlant(QWidget* owner = nullptr);
};

#pragma once
// The defaults of a new task that live in the shared data: the strength and durability inputs
// and the subject text (the main window's ResetInputData empties the regime table and disables
// its buttons besides). The geometry inputs, CalcVariant, QuanRegime, the derived hardness
// values and every result stay as they are.

#include "calc/core/GearPairData.h"

// Sets in `p`, in this order: Typ_Gear 1; Mater_Gears empty; Sigma_Hd, Sigma_Fd, HRCHB, Th, NVed,
// Sigma_Hlim, Sigma_Flim, Base_Res 0; Measur_Res the translated "час"; Z_Sun 0; N_Sat 1;
// Irn irPlanetar; Kkh, Kkf 0.6; Sh 1.2; Sf 1.55; Mh 6; Mf 9; Zr 1; Nfo 4; then SubjectCalc empty
// and CalcStage 0.
void ResetInputDefaults(GearPairData& p = Pair);

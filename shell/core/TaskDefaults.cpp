/*
 * Assigns the new-task values field by field to whichever record the caller passes, the shared one
 * or a local one; fields not assigned here keep what they held.
 */
#include "shell/core/TaskDefaults.h"

#include "calc/core/Pl_StrConst.h"

void ResetInputDefaults(GearPairData& p)
{
    p.Typ_Gear = 1;
    p.Mater_Gears = {};
    p.Sigma_Hd = {};
    p.Sigma_Fd = {};
    p.HRCHB = {};
    p.Th = 0;
    p.NVed = 0;
    p.Sigma_Hlim = {};
    p.Sigma_Flim = {};
    p.Base_Res = 0;
    p.Measur_Res = Msg(65118);
    p.Z_Sun = 0;
    p.N_Sat = 1;
    p.Irn = irPlanetar;
    p.Kkh = 0.6;
    p.Kkf = 0.6;
    p.Sh = {{1.2, 1.2}};
    p.Sf = {{1.55, 1.55}};
    p.Mh = {{6, 6}};
    p.Mf = {{9, 9}};
    p.Zr = {{1, 1}};
    p.Nfo = {{4, 4}};
    p.SubjectCalc.clear();
    p.CalcStage = 0;
}

/*
 * Moves page 1 of the geometry window into the shared `Pair`, and tells from a pair's data whether
 * page 2 may open. Storing takes CalcVariant from `Pair` itself, so the variant must be set
 * beforehand. The page 2 check sees only stored values and therefore belongs after StoreGeomInput.
 */
#include "calc/core/GeomInput.h"

#include "calc/core/Pl_StrConst.h"
#include "support/core/ClipStr.h"
#include "support/core/Rounding.h"

#include <numbers>

double DmsToRadians(double degrees, double minutes, double seconds)
{
    // 20 degrees 30 minutes 0 seconds make 20.5 degrees, about 0.3578 rad.
    return (degrees + minutes / 60 + seconds / 3600) * std::numbers::pi / 180;
}

void StoreGeomInput(const GeomInput& in)
{
    GearPairData& p = Pair;
    p.Z1 = RoundToUInt16(in.Z1);
    p.Z2 = RoundToUInt16(in.Z2);
    p.Mn = StrToFloatVal(in.MnText);
    p.Betn = DmsToRadians(in.BetDeg, in.BetMin, in.BetSec);
    p.Alfn = DmsToRadians(in.AlfDeg, in.AlfMin, in.AlfSec);
    p.Ha = in.Ha;
    p.C = in.C;
    p.Rof = in.Rof;
    p.B1 = in.B1;
    p.B2 = in.B2;
    switch (p.CalcVariant) {
    case vcAw:
        p.Aw = in.Aw;
        break;
    case vcX:
        p.X1 = in.X1;
        p.X2 = in.X2;
        break;
    case vcDa:
        p.Da1 = in.Da1;
        p.Da2 = in.Da2;
        break;
    default:
        break;
    }
    p.Dr1 = in.Dr1;
    p.Dr2 = in.Dr2;
    p.KindOfProcess_1 = in.KindOfProcess_1 == Msg(65205) ? kpRack : kpGearShaperCutter;
    p.KindOfProcess_2 = kpGearShaperCutter;
    // An index outside the two kinds, such as -1 for no selection, keeps the previous Irn.
    if (in.IrnIndex == irSimple || in.IrnIndex == irPlanetar)
        p.Irn = std::uint8_t(in.IrnIndex);
    p.Z_Sun = RoundToInt32(in.Z_Sun);
    // The added 0.01 lifts a half off the tie: 2.5 becomes 2.51 and rounds to 3.
    p.N_Sat = RoundToInt32(in.N_Sat + 0.01);
}

bool Page2Enabled(const GearPairData& p, bool anglesValid)
{
    const bool complete = p.Z1 > 0 && p.Z2 > 0 && p.Mn > 0 && p.B1 > 0 && p.B2 > 0 && p.Dr1 > 0 && p.Dr2 > 0 &&
                          p.Zo2 > 0 && (p.Irn == irSimple || (p.Irn == irPlanetar && p.Z_Sun > 0)) && anglesValid;
    if (!complete)
        return false;
    // Written as a negation so that a NaN distance also keeps the page shut.
    if (p.CalcVariant == vcAw && !(p.Aw > 0))
        return false;
    if (p.CalcVariant == vcDa && !(p.Da1 > 0 && p.Da2 > 0))
        return false;
    const bool cutterMissing = (p.KindOfProcess_1 == kpGearShaperCutter && p.Zo1 == 0) ||
                               (p.KindOfProcess_2 == kpGearShaperCutter && p.Zo2 == 0);
    return !cutterMissing;
}

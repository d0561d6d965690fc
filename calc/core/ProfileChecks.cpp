/*
 * Computes the profile geometry of a pinion, gear 1, running inside an internal gear, gear 2, and
 * tests it for interference and cutting limits. BaseCircles supplies the base diameters, Betb and
 * the lower active points Rop1 and Rop2, which ConstantChords and ToolChecks go on to use. For a
 * shaper-cut pinion ToolChecks also needs the cutter engagement stored by RootDiameter1. So
 * RootDiameter1 and BaseCircles have to run first. Many formulas come in pairs whose signs are
 * reversed for gear 2, as its teeth point inward.
 */
#include "calc/core/ProfileChecks.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/PrelimGeometry.h"
#include "calc/core/Quin_MIN.h"
#include "support/core/brvTranslator.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
} // namespace

void RootDiameter1(CheckRun&)
{
    auto& p = Pair;
    if (p.KindOfProcess_1 != kpGearShaperCutter) {
        // With D1 = 40, Mn = 2, Ha = 1, C = 0.25 and X1 = 0 this gives 40 - 2 · 1.25 · 2 = 35.
        p.Df1 = Finite(p.D1 - 2 * (p.Ha - p.X1 + p.C) * p.Mn, "Df1");
        return;
    }
    // The tooth thicknesses of pinion and cutter, less one pitch, decide how far the operating
    // angle departs from Alft. If the two fill the pitch exactly, the target is the involute of
    // Alft itself.
    const double target = Finite(Inv(p.Alft) + ((Pi / 2 + 2 * p.X1 * Tan(p.Alfn)) * p.Mn + p.Sno1 - Pi * p.Mn)
                                                   / ((p.Z1 + p.Zo1) * p.Mn),
                                 "Alftw01");
    // As for the ring gear's cutter: a negative involute has only the mirror angle, from which the
    // root circle would come out as if the shift were larger.
    if (target < 0)
        throw CalcError(FillPlaces(Translate(PinionCutterEngagementRefusal), {WholeNumber(p.Zo1)}));
    const double alftw01 = Finite(InverseInvolute(target, 0.5), "Alftw01");
    const double alfa01 = CutterTipAngle(p.Zo1, p.Dao1, "Alfa01");
    const double aw01 = Finite((p.Zo1 * p.Mn / std::cos(p.Betn) + p.D1) / 2 * std::cos(p.Alft) / std::cos(alftw01),
                               "Aw01");
    p.Alftw01 = alftw01;
    p.Alfa01 = alfa01;
    p.Aw01 = aw01;
    // The cutter's tip circle touches the root circle, so the root radius is the centre distance
    // less the cutter's tip radius.
    p.Df1 = Finite(2 * aw01 - p.Dao1, "Df1");
}

void BaseCircles(CheckRun& run)
{
    auto& p = Pair;
    const double db1 = Finite(p.D1 * std::cos(p.Alft), "Db1");
    const double db2 = Finite(p.D2 * std::cos(p.Alft), "Db2");
    const double alfa1 = ArcCos(Finite(db1 / p.Da1, "Alfa1"));
    const double alfa2 = ArcCos(Finite(db2 / p.Da2, "Alfa2"));
    // Radii of curvature on the line of action: the mate's radius at its tip, less Aw · sin Alftw
    // for the pinion and plus it for gear 2.
    const double rop1 = Finite(0.5 * db2 * Tan(alfa2) - p.Aw * std::sin(p.Alftw), "Rop1");
    const double rop2 = Finite(0.5 * db1 * Tan(alfa1) + p.Aw * std::sin(p.Alftw), "Rop2");
    run.Db1 = db1;
    p.Db2 = db2;
    p.Alfa1 = alfa1;
    p.Alfa2 = alfa2;
    p.Rop1 = rop1;
    p.Rop2 = rop2;
    p.Betb = ArcSin(std::cos(p.Alfn) * std::sin(p.Betn));
    // A spur pair would divide by sin 0; its Px keeps the former value.
    if (p.Betn > 0)
        p.Px = Finite(Pi * p.Mn / std::sin(p.Betn), "Px");
}

void ConstantChords(CheckRun& run)
{
    auto& p = Pair;
    const double cos2 = std::cos(p.Alfn) * std::cos(p.Alfn);
    p.S_c1 = Finite((Pi / 2 * cos2 + p.X1 * std::sin(2 * p.Alfn)) * p.Mn, "S_c1");
    p.S_c2 = Finite((Pi / 2 * cos2 + p.X2 * std::sin(2 * p.Alfn)) * p.Mn, "S_c2");
    // With Mn = 1, Alfn = 20°, X1 = 0 and Da1 - D1 = 2, S_c1 is 1.387 and the height 0.748.
    p.H_c1 = Finite(0.5 * (p.Da1 - p.D1 - p.S_c1 * Tan(p.Alfn)), "H_c1");
    p.H_c2 = Finite(0.5 * (p.D2 - p.Da2 - p.S_c2 * Tan(p.Alfn)), "H_c2");
    p.Ros1 = Finite(0.5 * (run.Db1 * Tan(p.Alft) + p.S_c1 * std::cos(p.Betb) / std::cos(p.Alfn)), "Ros1");
    p.Ros2 = Finite(0.5 * (p.Db2 * Tan(p.Alft) - p.S_c2 * std::cos(p.Betb) / std::cos(p.Alfn)), "Ros2");
    // The chord must touch the flank inside the active profile. The lower active point has the
    // smaller radius on the pinion but the larger one on gear 2, hence the opposite comparisons;
    // equality fails both.
    run.Check(1, p.Ros1 > p.Rop1, 65206, 1);
    run.Check(2, p.Ros2 < p.Rop2, 65207, 1);
}

void UndercutLimit(CheckRun& run)
{
    auto& p = Pair;
    p.Sn1 = Finite((Pi / 2 + 2 * p.X1 * Tan(p.Alfn)) * p.Mn, "Sn1");
    p.Sn2 = Finite((Pi / 2 - 2 * p.X2 * Tan(p.Alfn)) * p.Mn, "Sn2");
    const double sinAlft = std::sin(p.Alft);
    // With Ha = 1, Alft = 20° and a spur pinion of 20 teeth the limit is 1 - 1.170 = -0.170; fewer
    // teeth raise it.
    p.Xmin1 = Finite(p.Ha - p.Z1 * sinAlft * sinAlft / (2 * std::cos(p.Betn)), "Xmin1");
    p.Xmin2 = 0;
    p.CheckFlags[10] = false;
    run.Check(9, p.X1 >= p.Xmin1, 65191, 7);
}

namespace {
// Radius of curvature of a cutter's own involute at the limit point of its profile.
double CutterLimitRho(std::uint16_t zo, double fo, double xo)
{
    const auto& p = Pair;
    return 0.5 * p.Mn * zo * std::sin(p.Alft) - (fo - xo) * p.Mn / std::sin(p.Alft);
}

double CutterLimitTan(std::uint16_t zo, double rho)
{
    const auto& p = Pair;
    return 2 * rho / (p.Mn * zo * std::cos(p.Alft));
}

// The cutter's limit point carried over to the gear's involute, radially offset by the tangent.
double CutterLimitOnGear(double awSinAlftw, double sign, std::uint16_t zo, double tan)
{
    // ToolChecks passes sign -1 for the pinion and 1 for gear 2, matching the signs in Rol1 and
    // Rol2.
    const auto& p = Pair;
    return awSinAlftw + sign * std::cos(p.Alft) * 0.5 * tan * p.Mn * zo / std::cos(p.Betn);
}
} // namespace

void ToolChecks(CheckRun& run)
{
    auto& p = Pair;
    double cutLimR1 = 0;
    if (p.KindOfProcess_1 == kpGearShaperCutter) {
        const double rol1 = Finite(p.Aw01 * std::sin(p.Alftw01) - 0.5 * p.Dao1 * std::sin(p.Alfa01), "Rol1");
        const double xo1 = Finite(CutterShift(p.Sno1), "Xo1");
        const double rho1 = Finite(CutterLimitRho(p.Zo1, p.Fo1, xo1), "CutLimRho1");
        const double tan1 = Finite(CutterLimitTan(p.Zo1, rho1), "CutLimTan1");
        cutLimR1 = Finite(CutterLimitOnGear(p.Aw01 * std::sin(p.Alftw01), -1, p.Zo1, tan1), "CutLimR1");
        p.Rol1 = rol1;
        p.Xo1 = xo1;
        p.CutLimRho1 = rho1;
        p.CutLimTan1 = tan1;
        p.CutLimR1 = cutLimR1;
    } else {
        // A rack-cut pinion with too small a shift gets a negative radius here, which check 13
        // tests. With D1 = 40, Mn = 2, Ha = 1, X1 = 0 and 20° it is 6.840 - 5.848 = 0.993.
        p.Rol1 = Finite(0.5 * p.D1 * std::sin(p.Alft) - (p.Ha - p.X1) * p.Mn / std::sin(p.Alft), "Rol1");
    }
    const double rol2 = Finite(p.Aw02 * std::sin(p.Alftw02) + 0.5 * p.Dao2 * std::sin(p.Alfa02), "Rol2");
    const double rho2 = Finite(CutterLimitRho(p.Zo2, p.Fo2, p.Xo2), "CutLimRho2");
    const double tan2 = Finite(CutterLimitTan(p.Zo2, rho2), "CutLimTan2");
    const double cutLimR2 = Finite(CutterLimitOnGear(p.Aw02 * std::sin(p.Alftw02), 1, p.Zo2, tan2), "CutLimR2");
    p.Rol2 = rol2;
    p.CutLimRho2 = rho2;
    p.CutLimTan2 = tan2;
    p.CutLimR2 = cutLimR2;

    // The tool must generate the involute at least as far down as the mating gear uses it;
    // reaching exactly that point passes.
    run.Check(11, p.Rol1 <= p.Rop1, 65192, 8);
    run.Check(12, p.Rol2 >= p.Rop2, 65193, 8);
    run.Check(13, p.Rol1 >= 0, 65194, 9);
    run.Check(14, p.Rol2 >= 0, 65195, 9);
    if (p.KindOfProcess_1 == kpGearShaperCutter)
        run.Check(20, cutLimR1 >= p.Roa1, 65196, 10);
    if (p.KindOfProcess_2 == kpGearShaperCutter)
        run.Check(21, cutLimR2 <= p.Roa2, 65197, 10);
}

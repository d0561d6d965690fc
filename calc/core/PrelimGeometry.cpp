#include "calc/core/PrelimGeometry.h"

#include "calc/core/CalcError.h"
#include "calc/core/CalcTransaction.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/PairReportVariables.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/Quin_MIN.h"
#include "support/core/ClipStr.h"
#include "support/core/brvTranslator.h"

#include <cmath>
#include <numbers>

namespace {

// Page 2 keeps no value that is not finite, in the shared data or in its fields (whose texts
// show their stored values).
void ExpectFinite(const Page2State& s)
{
    if (const char* name = NonFiniteGeometryValue())
        ArithmeticFault(name);
    for (double v : {s.FXE, s.FY, s.FDy, s.FDb1})
        Finite(v, "XE");
    for (const NumEditModel* f : {&s.XE, &s.X_1e, &s.X_2e, &s.Da1_, &s.Da2_, &s.Da1_s, &s.Da2_s})
        for (double v : {f->StoredValue(), f->MinValue(), f->MaxValue()})
            Finite(v, "Da");
}

// Runs a step on copies, so that a fault or a refusal leaves the shared data and the fields as
// they were.
template <typename Step>
auto Atomically(Page2State& s, Step step)
{
    PairTransaction transaction;
    Page2State work = s;
    auto result = step(work);
    if (result.empty()) {
        ExpectFinite(work);
        s = work;
        transaction.Commit();
    }
    return result;
}

// A ring-gear cutter whose engagement with the gear has no operating angle: refused, so that no
// mirror angle of the engagement is taken for one.
class CutterRefusal : public CalcError {
public:
    using CalcError::CalcError;
};

double CosBeta() { return std::cos(Pair.Betn); }
double Z1() { return Pair.Z1; }
double Z2() { return Pair.Z2; }

// The involute of the operating pressure angle of a pair whose teeth numbers differ by `dz` and
// whose shift coefficients differ by `dx`.
double EngagementTarget(double dx, double dz)
{
    return Finite(2 * dx * Tan(Pair.Alfn) / dz + Inv(Pair.Alft), "InvTarget");
}

double OperatingAngle(double dx, double dz, double h, const char* what)
{
    return Finite(InverseInvolute(EngagementTarget(dx, dz), h), what);
}

// The total shift coefficient that an operating angle gives.
double TotalShift(double alftw)
{
    return Finite((Inv(alftw) - Inv(Pair.Alft)) * (Z2() - Z1()) / (2 * Tan(Pair.Alfn)), "XE");
}

double K2(double x2) { return x2 < 2 ? 0.25 - 0.125 * x2 : 0; }

// Gear 2 with its shaper cutter: Alftw02, Alfa02, Aw02, y02 and dy02 from X2.
void CutterEngagement2()
{
    const double cb = CosBeta();
    const double zo2 = Pair.Zo2;
    const double target = EngagementTarget(Pair.X2 - Pair.Xo2, Z2() - zo2);
    // The involute is negative only at negative angles: the gear's shift is too small for the cutter.
    if (target < 0)
        throw CutterRefusal(FillPlaces(Translate(CutterEngagementRefusal), {WholeNumber(Pair.Zo2)}));
    Pair.Alftw02 = Finite(InverseInvolute(target, 0.5), "Alftw02");
    Pair.Alfa02 = CutterTipAngle(zo2, Pair.Dao2, "Alfa02");
    const double d2 = Z2() * Pair.Mn / cb;
    Pair.Aw02 = Finite((d2 - zo2 * Pair.Mn / cb) / 2 * std::cos(Pair.Alft) / std::cos(Pair.Alftw02), "Aw02");
    Pair.y02 = Finite(Pair.Aw02 / Pair.Mn - (Z2() - zo2) / (2 * cb), "y02");
    Pair.dy02 = Pair.X2 - Pair.Xo2 - Pair.y02;
}

void TipDiametersFromShifts(const Page2State& s)
{
    Pair.Da1 = Finite(Pair.D1 + 2 * Pair.Mn * (Pair.Ha + Pair.X1 + s.FDy - Pair.dy02), "Da1");
    Pair.k2 = K2(Pair.X2);
    Pair.Da2 = Finite(Pair.D2 - 2 * Pair.Mn * (Pair.Ha - Pair.X2 + s.FDy - Pair.k2), "Da2");
}

void ClearTruncationLimits(Page2State& s)
{
    for (NumEditModel* f : {&s.Da1_s, &s.Da2_s}) {
        f->SetMinValue(0);
        f->SetMaxValue(0);
    }
}

// Gear 1 may be truncated down to halfway to its root circle, gear 2 (internal) up to halfway
// to its root circle.
void SetTruncationLimits(Page2State& s)
{
    s.Da1_s.SetMaxValue(s.Da1_.Value());
    s.Da1_s.SetMinValue((Pair.Da1 + Pair.Df1) / 2);
    s.Da2_s.SetMaxValue((Pair.Da2 + Pair.Df2) / 2);
    s.Da2_s.SetMinValue(s.Da2_.Value());
}

bool ShiftsMismatch(Page2State& s)
{
    return std::abs(s.XE.Value() - (Pair.X2 - Pair.X1)) > 0.002;
}

void SetUpByCentreDistance(Page2State& s)
{
    Pair.Alftw = ArcCos(Finite(Pair.RefCentreDist * std::cos(Pair.Alft) / Pair.Aw, "Alftw"));
    s.FXE = TotalShift(Pair.Alftw);
    const ShiftPair split = EqualStrengthSplit(s.FXE);
    Pair.X1 = split.X1;
    Pair.X2 = split.X2;
    s.PanelXVisible = true;
    s.XE.SetValue(s.FXE);
    // A value the user left in a field wins over the split.
    if (s.X_1e.Value() == 0)
        s.X_1e.SetValue(Pair.X1);
    if (s.X_2e.Value() == 0)
        s.X_2e.SetValue(Pair.X2);
    Pair.X1 = s.X_1e.Value();
    Pair.X2 = s.X_2e.Value();
    s.Focus = Page2Focus::X_1e;
    s.ShiftsRed = ShiftsMismatch(s);
}

void CentreDistanceFromAngle()
{
    Pair.Aw = Finite(Pair.RefCentreDist * std::cos(Pair.Alft) / std::cos(Pair.Alftw), "Aw");
}

void SetUpByShifts(Page2State& s)
{
    s.FXE = Pair.X2 - Pair.X1;
    Pair.Alftw = OperatingAngle(s.FXE, Z2() - Z1(), 2.0, "Alftw");
    CentreDistanceFromAngle();
    s.PanelXVisible = false;
    s.Focus = Page2Focus::Da1_s;
}

// The shift coefficients of the tip diameters outside the range a gear can be cut with: one
// refusal for each gear.
std::vector<std::string> ShiftRangeRefusals()
{
    std::vector<std::string> refusals;
    for (const auto& [da, x] : {std::pair{Pair.Da1, Pair.X1}, std::pair{Pair.Da2, Pair.X2}})
        if (x > 3.6 || x < -1.0)
            refusals.push_back(FillPlaces(Msg(65230), {GeneralNumberText(da), GeneralNumberText(x)}));
    return refusals;
}

// The fixed-point iteration by tip diameters; refused when it does not settle within the bound,
// runs away to values that are no longer finite, or settles on shift coefficients that the
// entry test would refuse.
std::vector<std::string> SetUpByTipDiameters(Page2State& s)
{
    const double cb = CosBeta();
    const double d1 = Z1() * Pair.Mn / cb;
    const double d2 = Z2() * Pair.Mn / cb;
    s.FDb1 = 1;
    s.FDy = 0;
    Pair.Db2 = 1;
    Pair.dy02 = 0;
    Pair.k2 = 0;
    s.TipPasses = 0;
    try {
        while (std::abs(s.FDb1 - s.FDy) + std::abs(Pair.Db2 - Pair.dy02) > 0.001) {
            if (s.TipPasses == MaxTipDiameterPasses)
                return {Translate(TipIterationRefusal)};
            ++s.TipPasses;
            s.FDb1 = s.FDy;
            Pair.Db2 = Pair.dy02;
            Pair.X1 = Finite(((Pair.Da1 - d1) - 2 * Pair.Mn * (Pair.Ha + s.FDb1 - Pair.Db2)) / (2 * Pair.Mn), "X1");
            Pair.X2 = Finite(((Pair.Da2 - d2) + 2 * Pair.Mn * (Pair.Ha + s.FDb1 - Pair.k2)) / (2 * Pair.Mn), "X2");
            Pair.k2 = K2(Pair.X2);
            s.FXE = Pair.X2 - Pair.X1;
            Pair.Alftw = OperatingAngle(s.FXE, Z2() - Z1(), 0.5, "Alftw");
            CentreDistanceFromAngle();
            s.FDy = Finite(s.FXE - (Pair.Aw - Pair.RefCentreDist) / Pair.Mn, "Dy");
            CutterEngagement2();
        }
    } catch (const CutterRefusal&) {
        throw;
    } catch (const CalcError&) {
        return {Translate(TipIterationRefusal)};
    }
    return ShiftRangeRefusals();
}

void Tail(Page2State& s)
{
    const double cb = CosBeta();
    Pair.U = Finite(Z2() / Z1(), "U");
    Pair.D1 = Z1() * Pair.Mn / cb;
    Pair.D2 = Z2() * Pair.Mn / cb;
    Pair.Dw1 = Finite(2 * Pair.Aw / (Pair.U - 1), "Dw1");
    Pair.Dw2 = Finite(2 * Pair.Aw * Pair.U / (Pair.U - 1), "Dw2");
    s.FY = Finite((Pair.Aw - Pair.RefCentreDist) / Pair.Mn, "y");
    s.FDy = s.FXE - s.FY;
    CutterEngagement2();
    Pair.Df1 = Pair.D1 - 2 * (Pair.Ha - Pair.X1 + Pair.C) * Pair.Mn;
    Pair.Df2 = 2 * Pair.Aw02 + Pair.Dao2;
    TipDiametersFromShifts(s);
    s.Da1_.SetValue(Pair.Da1 + 0.0001);
    s.Da2_.SetValue(Pair.Da2 - 0.0001);
    // A truncation within 1 % of the tip diameter survives a return to page 1 and back.
    ClearTruncationLimits(s);
    const double da1s = s.Da1_s.Value();
    if (std::abs(da1s - Pair.Da1) / Pair.Da1 > 0.01 || da1s > Pair.Da1)
        s.Da1_s.SetValue(Pair.Da1);
    const double da2s = s.Da2_s.Value();
    if (std::abs(da2s - Pair.Da2) / Pair.Da2 > 0.01 || da2s < Pair.Da2)
        s.Da2_s.SetValue(Pair.Da2);
    SetTruncationLimits(s);
}

void RecalcTipDiametersOn(Page2State& s)
{
    if (!s.WindowVisible)
        return;
    Pair.X1 = s.X_1e.Value();
    Pair.X2 = s.X_2e.Value();
    s.ShiftsRed = ShiftsMismatch(s);
    s.FXE = Pair.X2 - Pair.X1;
    s.FDy = s.FXE - s.FY;
    CutterEngagement2();
    Pair.Df2 = 2 * Pair.Aw02 + Pair.Dao2;
    TipDiametersFromShifts(s);
    s.Da1_.SetValue(Pair.Da1);
    s.Da2_.SetValue(Pair.Da2);
    ClearTruncationLimits(s);
    s.Da1_s.SetValue(Pair.Da1);
    s.Da2_s.SetValue(Pair.Da2);
    SetTruncationLimits(s);
}

// The change handlers: the other field is set with its own handler suspended.
void X_1eChangedOn(Page2State& s)
{
    s.X_2e.SetValue(s.X_1e.Value() + s.FXE);
    RecalcTipDiametersOn(s);
}

void X_2eChangedOn(Page2State& s)
{
    s.X_1e.SetValue(s.X_2e.Value() - s.FXE);
    RecalcTipDiametersOn(s);
}

// Entering page 2 after the entry test: the variant, then the tail; the refusals of the
// tip-diameter iteration.
std::vector<std::string> SetUpPage2(Page2State& w)
{
    w.Focus = Page2Focus::Unchanged;
    Pair.RefCentreDist = ReferenceCentreDistance();
    Pair.Alft = std::atan(Tan(Pair.Alfn) / CosBeta());
    Pair.Xo2 = Finite(CutterShift(Pair.Sno2), "Xo2");
    switch (Pair.CalcVariant) {
    case vcAw:
        SetUpByCentreDistance(w);
        break;
    case vcX:
        SetUpByShifts(w);
        break;
    case vcDa:
        if (std::vector<std::string> refusals = SetUpByTipDiameters(w); !refusals.empty())
            return refusals;
        // The shift fields are not filled in this variant, and editing them would recompute the
        // tip diameters that its check calculation takes from the shared data.
        w.PanelXVisible = false;
        break;
    default:
        break;
    }
    Tail(w);
    return {};
}

// Adapts a step without refusals to Atomically.
template <typename Step>
void AtomicStep(Page2State& s, Step step)
{
    Atomically(s, [&](Page2State& w) {
        step(w);
        return std::vector<std::string>{};
    });
}

} // namespace

double CutterShift(double sno)
{
    return (2 * sno - std::numbers::pi * Pair.Mn) / (4 * Pair.Mn * Tan(Pair.Alft));
}

double CutterTipAngle(double zo, double dao, const char* what)
{
    // ArcCos clamps, so a cutter without a tip diameter is caught before it.
    return ArcCos(Finite(zo * Pair.Mn * std::cos(Pair.Alft) / (dao * std::cos(Pair.Betn)), what));
}

ShiftPair EqualStrengthSplit(double xe)
{
    const double c3 = IntPower(3, CosBeta());
    const double z1 = Z1(), z2 = Z2();
    const double x1 = Finite((c3 * (29.7 * xe / z2 + 13.2 * (1 / z1 - 1 / z2)) - 0.092 * xe * xe) /
                                 (29.7 * c3 * (1 / z1 + 1 / z2) - 0.184 * xe),
                             "X1");
    return {x1, xe + x1};
}

double ReferenceCentreDistance() { return (Z2() - Z1()) * Pair.Mn / (2 * CosBeta()); }

std::int32_t SuggestedSunTeeth() { return std::int32_t(Pair.Z2) - 2 * std::int32_t(Pair.Z1); }

std::vector<std::string> Page2Refusals()
{
    std::vector<std::string> refusals;
    if (Pair.Z1 >= Pair.Z2)
        refusals.push_back(Msg(65231));
    if (Pair.CalcVariant == vcDa && Pair.Da1 > 0 && Pair.Da2 > 0 && Pair.Mn > 0 && Pair.Z1 > 0 && Pair.Z2 > 0) {
        const double cb = CosBeta();
        const double mn = Pair.Mn;
        Pair.X1 = ((Pair.Da1 - Z1() * mn / cb) - 2 * mn * Pair.Ha) / (2 * mn);
        Pair.X2 = ((Pair.Da2 - Z2() * mn / cb) + 2 * mn * Pair.Ha) / (2 * mn);
        const std::vector<std::string> range = ShiftRangeRefusals();
        refusals.insert(refusals.end(), range.begin(), range.end());
    }
    if (Pair.Zo2 >= Pair.Z2)
        refusals.push_back(Translate(CutterTeethRefusal));
    if (Pair.Dao2 <= 0)
        refusals.push_back(Translate(CutterTipRefusal));
    return refusals;
}

std::vector<std::string> EnterPage2(Page2State& s)
{
    // Only a refusal of the entry test keeps what the test stored; a later refusal or a fault
    // leaves the shift coefficients as they were before it.
    PairTransaction transaction;
    std::vector<std::string> refusals = Page2Refusals();
    if (!refusals.empty()) {
        transaction.Commit();
        return refusals;
    }
    refusals = Atomically(s, [](Page2State& w) {
        try {
            return SetUpPage2(w);
        } catch (const CutterRefusal& refusal) {
            return std::vector<std::string>{refusal.what()};
        }
    });
    if (refusals.empty())
        transaction.Commit();
    return refusals;
}

void RecalcTipDiameters(Page2State& s) { AtomicStep(s, RecalcTipDiametersOn); }
void X_1eChanged(Page2State& s) { AtomicStep(s, X_1eChangedOn); }
void X_2eChanged(Page2State& s) { AtomicStep(s, X_2eChangedOn); }

void CalcX1forX2(Page2State& s)
{
    AtomicStep(s, [](Page2State& w) {
        Pair.X1 = Pair.X2 - w.XE.Value();
        if (w.X_1e.SetValue(Pair.X1))
            X_1eChangedOn(w);
    });
}

void CalcX2forX1(Page2State& s)
{
    AtomicStep(s, [](Page2State& w) {
        Pair.X2 = Pair.X1 + w.XE.Value();
        if (w.X_2e.SetValue(Pair.X2))
            X_2eChangedOn(w);
    });
}

void CalcXforStrength(Page2State& s)
{
    AtomicStep(s, [](Page2State& w) {
        w.FXE = TotalShift(Pair.Alftw);
        const ShiftPair split = EqualStrengthSplit(w.FXE);
        Pair.X1 = split.X1;
        Pair.X2 = split.X2;
        w.XE.SetValue(w.FXE);
        w.X_1e.SetValue(Pair.X1);
        w.X_2e.SetValue(Pair.X2);
        RecalcTipDiametersOn(w);
    });
}

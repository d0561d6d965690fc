#include "calc/core/Tolerances.h"

#include "calc/core/CourseOfCalc.h"
#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GearTolerances.h"

#include <string_view>

namespace {
struct GearTolerance {
    const AccuracyRec& A;
    double D, B;
    double &Fr, &Fvw, &Fi, &fpt, &ff, &fi, &Fb, &AwDevLow, &EWs, &TWm;
    std::uint16_t& NotStandardised;
    int Message; // names a tolerance of this gear that is not standardised
};

// The group of the lines on measuring the gears.
constexpr int MeasuringCode = 3;

void Look(GearTolerance g, CheckRun& run)
{
    g.NotStandardised = 0;
    const auto take = [&](TolValue v, double& field, std::uint16_t bit, std::string_view symbol) {
        field = v.Value / 1000;
        if (v.NotStandardised) {
            g.NotStandardised |= bit;
            run.Message(g.Message, MeasuringCode, {symbol});
        }
    };
    // Fr in micrometres for the two look-ups by runout.
    const TolValue fr = GetTolB06(1, g.A.Kin, g.D);
    const auto byRunout = [&](TolValue (*lookUp)(char, double)) {
        return fr.NotStandardised ? fr : lookUp(g.A.Dop, fr.Value);
    };
    take(fr, g.Fr, tolFr, "Fr");
    take(GetTolB06(2, g.A.Kin, g.D), g.Fvw, tolFvw, "Fvw");
    take(GetTolB06(3, g.A.Kin, g.D), g.Fi, tolFi, "Fi''");
    take(GetTolB06(4, g.A.Smooth, g.D), g.fpt, tolfpt, "fpt");
    take(GetTolB06(5, g.A.Smooth, g.D), g.ff, tolff, "ff");
    take(GetTolB06(6, g.A.Smooth, g.D), g.fi, tolfi, "fi''");
    take(GetTolB07(1, g.A.Contact, g.B), g.Fb, tolFb, "Fbeta");
    take(byRunout(GetTolB18), g.AwDevLow, tolAwDevLow, "Ea''i");
    take(GetTolB08(g.A.Sopr, g.A.Smooth, g.D), g.EWs, tolEWs, "EWms");
    take(byRunout(GetTolB09), g.TWm, tolTWm, "TWm");
}
} // namespace

void CalcTolerances(CheckRun& run)
{
    // The twenty look-ups compare each of their five tables with the disk once.
    TDbfLookUpSession session;
    auto& p = Pair;
    Look({p.Accuracy_1, p.D1, p.B1, p.Fr1, p.Fvw1, p.Fi_1, p.fpt1, p.ff1, p.fi__1, p.Fb1, p.AwDevLow1, p.EWs1,
          p.TWm1, p.NotStandardised1, 65216},
         run);
    Look({p.Accuracy_2, p.D2, p.B2, p.Fr2, p.Fvw2, p.Fi_2, p.fpt2, p.ff2, p.fi__2, p.Fb2, p.AwDevLow2, p.EWs2,
          p.TWm2, p.NotStandardised2, 65217},
         run);
}

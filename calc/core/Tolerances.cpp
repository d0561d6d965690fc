#include "calc/core/Tolerances.h"

#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GearTolerances.h"

namespace {
struct GearTolerance {
    const AccuracyRec& A;
    double D, B;
    double &Fr, &Fvw, &Fi, &fpt, &ff, &fi, &Fb, &AwDevLow, &EWs, &TWm;
};

void Look(GearTolerance g)
{
    // Fr stays in micrometres for the two look-ups by runout.
    const double fr = GetTolB06(1, g.A.Kin, g.D);
    g.Fvw = GetTolB06(2, g.A.Kin, g.D) / 1000;
    g.Fi = GetTolB06(3, g.A.Kin, g.D) / 1000;
    g.fpt = GetTolB06(4, g.A.Smooth, g.D) / 1000;
    g.ff = GetTolB06(5, g.A.Smooth, g.D) / 1000;
    g.fi = GetTolB06(6, g.A.Smooth, g.D) / 1000;
    g.Fb = GetTolB07(1, g.A.Contact, g.B) / 1000;
    g.AwDevLow = GetTolB18(g.A.Dop, fr) / 1000;
    g.EWs = GetTolB08(g.A.Sopr, g.A.Smooth, g.D) / 1000;
    g.TWm = GetTolB09(g.A.Dop, fr) / 1000;
    g.Fr = fr / 1000;
}
} // namespace

void CalcTolerances()
{
    // The twenty look-ups compare each of their five tables with the disk once.
    TDbfLookUpSession session;
    auto& p = Pair;
    Look({p.Accuracy_1, p.D1, p.B1, p.Fr1, p.Fvw1, p.Fi_1, p.fpt1, p.ff1, p.fi__1, p.Fb1, p.AwDevLow1, p.EWs1,
          p.TWm1});
    Look({p.Accuracy_2, p.D2, p.B2, p.Fr2, p.Fvw2, p.Fi_2, p.fpt2, p.ff2, p.fi__2, p.Fb2, p.AwDevLow2, p.EWs2,
          p.TWm2});
}

#pragma once
// Contact ratios, tooth thickness at the tips, tip interference, radial assembly, the internal
// gear's cutter at radial feed and the planetary conditions (steps 12, 13 and 15 to 18 of the
// check calculation). They work on `Pair`.

#include "calc/core/CourseOfCalc.h"

// (Za/Zb)·δ − ArcSin(sin δ·Dx/Dy) + K; negative when the tips of the two members interfere at
// the angle δ. Za, Dx belong to the smaller member, Zb, Dy to the internal gear.
double TipInterferenceMargin(double za, double zb, double dx, double dy, double delta, double k);

// The working values of the tip interference that the radial assembly goes on with.
struct TipMesh {
    double K = 0;
    double Delta = 0;
};

// Step 12: EpsAlf, EpsBet, Epsv (bw helical).
void ContactRatios(CheckRun& run);
// Step 13: Beta_a1, Beta_a2, Sna1, Sna2.
void TipThickness(CheckRun& run);
// Step 15: Flag_22.
TipMesh TipInterference(CheckRun& run);
// Steps 16 and 17: Flag_23, Flag_25, Flag_26 and, when the assembly path reaches it, Flag_24.
void RadialAssembly(CheckRun& run, const TipMesh& mesh);
// Step 17 alone: Flag_24.
void CutterRadialFeed(CheckRun& run);
// Step 18, for a planetary stage only.
void PlanetaryConditions(CheckRun& run);

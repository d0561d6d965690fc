#pragma once
// One helical pair with the geometry results a geometry calculation would leave, and strength
// inputs; the expected values of the tests were worked out by hand from the formulas.

#include "calc/core/GearPairData.h"

#include <numbers>

// The strength inputs of the worked pair.
inline void SetWorkedStrengthInputs()
{
    GearPairData& p = Pair;
    p.Typ_Gear = 3;
    p.Mater_Gears = {{"40Х ", "45"}};
    p.Sigma_Hd = {{900, 700}};
    p.Sigma_Fd = {{400, 300}};
    p.HRCHB = {{45, 280}};
    p.Th = 150;
    p.NVed = 1500;
}

inline void SetWorkedPair()
{
    ResetGearPairData();
    GearPairData& p = Pair;
    p.Z1 = 20;
    p.Z2 = 60;
    p.Mn = 2;
    p.Alfn = 20 * std::numbers::pi / 180;
    p.Betn = 12 * std::numbers::pi / 180;
    p.Ha = 1;
    p.C = 0.25;
    p.Rof = 0.38;
    p.X1 = 0.3;
    p.X2 = 0.5;
    p.B1 = 30;
    p.B2 = 28;
    p.Alft = 0.3562;
    p.Betb = 0.1971;
    p.Alftw = 0.4;
    p.EpsAlf = 1.6;
    p.EpsBet = 0.8;
    p.D1 = 40.9;
    p.D2 = 122.7;
    p.Da1 = 44.9;
    p.Da2 = 118.7;
    p.Aw = 41;
    p.U = 3;
    p.KindOfProcess_1 = kpRack;
    p.KindOfProcess_2 = kpGearShaperCutter;
    p.Zo2 = 25;
    p.Xo2 = 0.105;
    p.Accuracy_1 = {7, 7, 7, 'B', 'a'};
    p.Accuracy_2 = {8, 8, 8, 'B', 'a'};
    p.DegreeOfAccuracy_1 = " 7-B ";
    p.DegreeOfAccuracy_2 = "8-B";
    SetWorkedStrengthInputs();
}

// The durability inputs of the worked pair.
inline void SetDurabilityInputs()
{
    GearPairData& p = Pair;
    p.Sigma_Hlim = {{1000, 600}};
    p.Sigma_Flim = {{700, 450}};
    p.Sh = {{1.2, 1.1}};
    p.Sf = {{1.55, 1.7}};
    p.Mh = {{6, 6}};
    p.Mf = {{9, 6}};
    p.Zr = {{1, 0.95}};
    p.Nfo = {{4, 4}};
    p.Kkh = 0.6;
    p.Kkf = 0.6;
    p.Base_Res = 20000;
    p.Measur_Res = " час ";
    p.N_Sat = 3;
}

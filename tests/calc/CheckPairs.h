#pragma once
// Three gear pairs for the check calculation: their inputs and the values of the preliminary
// geometry (by shift coefficients) that the check calculation starts from.

#include "calc/core/GearPairData.h"

#include <cstdint>
#include <numbers>

struct CheckPairCase {
    const char* Name;
    std::uint16_t Z1, Z2;
    double Mn, BetnDeg, X1, X2, Dr1, Dr2, B1, B2;
    std::uint16_t Zo2;
    double Dao2, Sno2;
    // Preliminary geometry.
    double Alft, Alftw, Aw, D1, D2, Df2, Aw02, Alfa02, Alftw02, Xo2, Da1, Da2;
};

// Z1 20 / Z2 60 spur, every check passes; 23 / 71 helical at 15°, every check passes;
// 12 / 30 spur without shift, undercut and interference of the pinion, cutter trims at feed.
inline const CheckPairCase SpurPair{"Spur", 20, 60, 2.0, 0, 0.3, 0.3, 3.5, 3.5, 20, 20, 25, 55.0,
    std::numbers::pi, 0.3490658503988659, 0.34906585039886584, 40.00000000000001, 40.0, 120.0,
    126.13424731291292, 35.56712365645646, 0.5466590767387981, 0.39052570038216944, 0.0,
    45.134247312912905, 118.05000000000001};
inline const CheckPairCase HelicalPair{"Helical", 23, 71, 2.5, 15, 0.4, 0.5, 4.5, 4.0, 30, 28, 28, 78.0,
    4.026990816987241, 0.36035632401741163, 0.3707082451209183, 62.363168225954816, 59.52838037357977,
    183.76152202278973, 191.39492932022563, 56.69746466011281, 0.5167702435668208, 0.40673154663287675,
    0.053077187931945075, 66.40331143668153, 182.1922168254894};
inline const CheckPairCase FailingPair{"Failing", 12, 30, 2.0, 0, 0.0, 0.0, 3.5, 3.5, 20, 20, 17, 38.0,
    std::numbers::pi, 0.3490658503988659, 0.34906585039886584, 18.0, 24.0, 60.0, 64.0, 13.0,
    0.5720783598236404, 0.34906585039886584, 0.0, 28.0, 57.0};

// Resets the shared data and loads a pair: rack-cut pinion, basic rack 20°, 1, 0.25, 0.38,
// cutter addendum 1.25, simple train, variant by shift coefficients.
inline void LoadCheckPair(const CheckPairCase& c)
{
    ResetGearPairData();
    auto& p = Pair;
    p.Z1 = c.Z1;
    p.Z2 = c.Z2;
    p.Mn = c.Mn;
    p.Alfn = 20 * std::numbers::pi / 180;
    p.Betn = c.BetnDeg * std::numbers::pi / 180;
    p.Ha = 1;
    p.C = 0.25;
    p.Rof = 0.38;
    p.X1 = c.X1;
    p.X2 = c.X2;
    p.Dr1 = c.Dr1;
    p.Dr2 = c.Dr2;
    p.B1 = c.B1;
    p.B2 = c.B2;
    p.KindOfProcess_1 = kpRack;
    p.KindOfProcess_2 = kpGearShaperCutter;
    p.Zo2 = c.Zo2;
    p.Dao2 = c.Dao2;
    p.Fo2 = 1.25;
    p.Sno2 = c.Sno2;
    p.Irn = irSimple;
    p.N_Sat = 1;
    p.CalcVariant = vcX;
    p.Alft = c.Alft;
    p.Alftw = c.Alftw;
    p.Aw = c.Aw;
    p.D1 = c.D1;
    p.D2 = c.D2;
    p.Df2 = c.Df2;
    p.Aw02 = c.Aw02;
    p.Alfa02 = c.Alfa02;
    p.Alftw02 = c.Alftw02;
    p.Xo2 = c.Xo2;
    p.Da1 = c.Da1;
    p.Da2 = c.Da2;
}

#pragma once
// A whole task as the windows would leave it: a planetary stage fixed by centre distance, both
// gears cut by shaper cutters, two load regimes, every value one its form in the task file keeps.

#include "calc/core/GearPairData.h"
#include "tests/calc/Regimes.h"
#include "tests/calc/WorkedPair.h"

#include <numbers>
#include <optional>
#include <vector>

inline constexpr double Rad = std::numbers::pi / 180;

inline void SetWholeTask()
{
    ResetGearPairData();
    GearPairData& p = Pair;
    p.SubjectCalc = "Редуктор привода\r\n\r\nсателлит 3";
    p.CalcVariant = vcAw;
    p.Z1 = 21;
    p.Z2 = 67;
    p.Mn = 2.25;
    p.Betn = (8 + 6 / 60.0 + 35 / 3600.0) * Rad;
    p.Alfn = 20 * Rad;
    p.Ha = 1;
    p.C = 0.25;
    p.Rof = 0.38;
    p.B1 = 30;
    p.B2 = 28.5;
    p.X1 = 0.31234;
    p.X2 = -0.25;
    p.DegreeOfAccuracy_1 = "7-C";
    p.DegreeOfAccuracy_2 = "8-B";
    p.Dr1 = 3.5;
    p.Dr2 = 4;
    p.KindOfProcess_1 = kpGearShaperCutter;
    p.Zo1 = 38;
    p.Dao1 = 82.5;
    p.Fo1 = 1.25;
    p.Sno1 = 3.1416;
    p.KindOfProcess_2 = kpGearShaperCutter;
    p.Zo2 = 25;
    p.Dao2 = 55;
    p.Fo2 = 1.25;
    p.Sno2 = 3.2;
    p.Da1 = 46.9;
    p.Da2 = 130.1;
    p.Aw = 46.5;
    // The strength and durability inputs of the worked pair, its texts without their blanks.
    SetWorkedStrengthInputs();
    SetDurabilityInputs();
    p.Mater_Gears[1] = "40Х";
    p.Measur_Res = "час";
    p.Z_Sun = 25;
    p.Irn = irPlanetar;
}

inline const std::vector<Regime> TwoRegimes{{100, 90, 1500, 10}, {200, std::nullopt, 750, 2.5}};

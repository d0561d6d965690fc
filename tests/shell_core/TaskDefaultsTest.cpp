/*
 * Checks that ResetInputDefaults puts the strength and durability inputs of the global Pair back
 * to those of a new task and leaves its other fields alone. The one test fills Pair with values
 * unlike the defaults, makes the call and compares field by field.
 */
#include "shell/core/TaskDefaults.h"

#include "calc/core/GearPairData.h"

#include <gtest/gtest.h>

namespace {

TEST(ResetInputDefaults, TheStrengthAndDurabilityInputsOfANewTask)
{
    ResetGearPairData();
    // A reference, not a copy: the call below works on the same global object.
    GearPairData& p = Pair;
    // A task left by an earlier call, and what the defaults must not touch.
    p.Typ_Gear = 5;
    p.Mater_Gears = {{"40Х", "45"}};
    p.Sigma_Hd = {{900, 700}};
    p.Sigma_Fd = {{400, 300}};
    p.HRCHB = {{45, 280}};
    p.HRC = {{45, 0}};
    p.Th = 150;
    p.NVed = 1500;
    p.Sigma_Hlim = {{1000, 600}};
    p.Sigma_Flim = {{700, 450}};
    p.Base_Res = 20000;
    p.Measur_Res = "км";
    p.Z_Sun = 25;
    p.N_Sat = 3;
    p.Irn = irSimple;
    p.Kkh = p.Kkf = 0.8;
    // 7 is the default of none of these six, so a factor that the call missed would show.
    p.Sh = p.Sf = p.Mh = p.Mf = p.Zr = p.Nfo = {{7, 7}};
    p.SubjectCalc = "Редуктор";
    p.CalcStage = 3;
    p.Z1 = 20;
    p.CalcVariant = vcDa;
    p.QuanRegime = 2;
    p.Sighr = 812.5;

    ResetInputDefaults();

    EXPECT_EQ(p.Typ_Gear, 1);
    EXPECT_EQ(p.Mater_Gears, (Array1<std::string, 2>{}));
    EXPECT_EQ(p.Sigma_Hd, (Array1<double, 2>{}));
    EXPECT_EQ(p.Sigma_Fd, (Array1<double, 2>{}));
    EXPECT_EQ(p.HRCHB, (Array1<std::int32_t, 2>{}));
    EXPECT_EQ(p.Th, 0);
    EXPECT_EQ(p.NVed, 0);
    EXPECT_EQ(p.Sigma_Hlim, (Array1<double, 2>{}));
    EXPECT_EQ(p.Sigma_Flim, (Array1<double, 2>{}));
    EXPECT_EQ(p.Base_Res, 0);
    EXPECT_EQ(p.Measur_Res, "час");
    EXPECT_EQ(p.Z_Sun, 0);
    EXPECT_EQ(p.N_Sat, 1);
    EXPECT_EQ(p.Irn, irPlanetar);
    EXPECT_EQ(p.Kkh, 0.6);
    EXPECT_EQ(p.Kkf, 0.6);
    EXPECT_EQ(p.Sh, (Array1<double, 2>{{1.2, 1.2}}));
    EXPECT_EQ(p.Sf, (Array1<double, 2>{{1.55, 1.55}}));
    EXPECT_EQ(p.Mh, (Array1<double, 2>{{6, 6}}));
    EXPECT_EQ(p.Mf, (Array1<double, 2>{{9, 9}}));
    EXPECT_EQ(p.Zr, (Array1<double, 2>{{1, 1}}));
    EXPECT_EQ(p.Nfo, (Array1<double, 2>{{4, 4}}));
    EXPECT_EQ(p.SubjectCalc, "");
    EXPECT_EQ(p.CalcStage, 0);

    EXPECT_EQ(p.HRC, (Array1<std::int32_t, 2>{{45, 0}})) << "the derived hardness stays";
    // These were set above to values other than zero, so clearing the whole of Pair would fail
    // here.
    EXPECT_EQ(p.Z1, 20);
    EXPECT_EQ(p.CalcVariant, vcDa);
    EXPECT_EQ(p.QuanRegime, 2);
    EXPECT_EQ(p.Sighr, 812.5);
    // Pair outlives the test, so it is emptied for the next one.
    ResetGearPairData();
}

} // namespace

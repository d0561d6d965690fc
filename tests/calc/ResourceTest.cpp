#include "WorkedPair.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/RegimeTable.h"
#include "calc/core/Resource.h"
#include "calc/core/Strength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

void AddRegime(RegimeTable& table, std::optional<double> thk, std::optional<double> thi, std::optional<double> nved,
    std::optional<double> cycles)
{
    ASSERT_TRUE(table.Append());
    RegimeRow& row = table.Row(table.RowCount());
    row[TH_K] = thk;
    row[TH_I] = thi;
    row[NVED] = nved;
    row[QUANCYCLE] = cycles;
}

// A spur pair whose factors are set so that every stress is a round number: without dynamic
// additions the contact stress is 2.5 · 190 · sqrt(4) = 950 MPa and the bending stress
// 4 · 250 / 2 = 500 MPa for a load of 100 N·m.
void SetRoundPair()
{
    ResetGearPairData();
    GearPairData& p = Pair;
    p.D1 = 40;
    p.B1 = p.B2 = 20;
    p.U = 2;
    p.Aw = 20;
    p.Mn = 2;
    p.ZH = 2.5;
    p.ZE = 190;
    p.ZEps = 1;
    p.Akhb = 1.28;
    p.KHalf = 1;
    p.KFalf = 1;
    p.YMul = 1;
    p.YBet = 1;
    p.YDelta = 1;
    p.Wmax = 1000;
    p.G0 = 50;
    for (std::size_t g = 1; g <= 2; ++g) {
        p.HRC[g] = 60;
        p.HB[g] = 605;
        p.ZX[g] = 1;
        p.YX[g] = 1;
        p.YF[g] = 4;
        p.Sigma_Hlim[g] = 1000;
        p.Sigma_Flim[g] = 600;
        p.Sh[g] = 1;
        p.Sf[g] = 1;
        p.Zr[g] = 1;
        p.Mh[g] = 6;
        p.Mf[g] = 9;
        p.Nfo[g] = 4;
    }
    p.Kkh = 0.9;
    p.Kkf = 0.6;
    p.Base_Res = 1000;
    p.N_Sat = 1;
}

TEST(RegimeTableModel, FortyRowsAtMost)
{
    RegimeTable table;
    EXPECT_FALSE(table.Delete(1)); // deleting from an empty table does nothing
    for (int i = 1; i <= 40; ++i) {
        ASSERT_TRUE(table.Append());
        table.Row(i)[TH_K] = i;
    }
    EXPECT_TRUE(table.Full());
    EXPECT_FALSE(table.Append());
    EXPECT_EQ(table.RowCount(), 40);
    EXPECT_FALSE(table.Row(40)[TH_I].has_value());
    EXPECT_TRUE(table.Delete(1));
    EXPECT_EQ(table.Row(1)[TH_K], 2);
    EXPECT_FALSE(table.Delete(40));
    EXPECT_TRUE(table.Append());
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(RegimeTableModel, BlankBendingLoadTakesTheContactLoad)
{
    RegimeTable table;
    table.Append();
    table.Row(1)[TH_K] = 700;
    table.TakeContactLoadIfBlank(1);
    EXPECT_EQ(table.Row(1)[TH_I], 700);
    table.Row(1)[TH_K] = 900;
    table.Row(1)[TH_I] = 500;
    table.TakeContactLoadIfBlank(1);
    EXPECT_EQ(table.Row(1)[TH_I], 500);
    table.Append();
    table.TakeContactLoadIfBlank(2); // both blank: stays blank
    EXPECT_FALSE(table.Row(2)[TH_I].has_value());
}

TEST(Resource, EnablingRule)
{
    RegimeTable table;
    AddRegime(table, 100, 100, 1000, 10);
    AddRegime(table, 50, 50, 1000, 10);
    struct Case {
        const char* what;
        void (*spoil)();
    };
    for (const Case& c : {Case{"none", [] {}}, Case{"Sigma_Hlim1", [] { Pair.Sigma_Hlim[1] = 0; }},
                          Case{"Sigma_Hlim2", [] { Pair.Sigma_Hlim[2] = -1; }},
                          Case{"Sigma_Flim1", [] { Pair.Sigma_Flim[1] = 0; }},
                          Case{"Sigma_Flim2", [] { Pair.Sigma_Flim[2] = 0; }}, Case{"Base_Res", [] { Pair.Base_Res = 0; }},
                          Case{"N_Sat", [] { Pair.N_Sat = 0; }}}) {
        SetWorkedPair();
        SetDurabilityInputs();
        c.spoil();
        EXPECT_EQ(ResourceDataComplete(table), std::string(c.what) == "none") << c.what;
        EXPECT_EQ(Pair.QuanRegime, 2);
    }
    SetWorkedPair();
    SetDurabilityInputs();
    EXPECT_FALSE(ResourceDataComplete(RegimeTable{}));
    EXPECT_EQ(Pair.QuanRegime, 0);
}

TEST(Resource, WholePairAgainstHandValues)
{
    SetWorkedPair();
    CalcStrength();
    SetDurabilityInputs();
    RegimeTable table;
    AddRegime(table, 150, 120, 1500, 10);
    AddRegime(table, 80, 80, 3000, 50);
    CalcResource(table);
    const GearPairData& p = Pair;
    struct Value {
        const char* name;
        double actual, expected;
    };
    for (const Value& v : {
             Value{"ANho1", p.ANho[1], 60.302891434772356},
             Value{"ANho2", p.ANho[2], 22.40270860247369},
             Value{"Lh1", p.Lh[1], 108679.16722839486},
             Value{"Lh2", p.Lh[2], 1930.695718315058},
             Value{"Lf1", p.Lf[1], 96003.46993380849},
             Value{"Lf2", p.Lf[2], 2157.370500972495},
             Value{"KHalf", p.KHalf, 1.1013964558127292},
             Value{"SIGHR1", *table.Row(1)[SIGHR], 795.905636639523},
             Value{"SIGHR2", *table.Row(2)[SIGHR], 596.223178738228},
             Value{"SIGFR_1 1", *table.Row(1)[SIGFR_1], 353.56226705418044},
             Value{"SIGFR_2 1", *table.Row(1)[SIGFR_2], 315.9739498447826},
             Value{"SIGFR_1 2", *table.Row(2)[SIGFR_1], 244.5159796644535},
             Value{"SIGFR_2 2", *table.Row(2)[SIGFR_2], 218.52071641712934},
         })
        EXPECT_NEAR(v.actual, v.expected, 1e-9 * std::abs(v.expected)) << v.name;
    EXPECT_EQ(p.QuanRegime, 2);
    EXPECT_EQ(p.Th_k[2], 80);
    EXPECT_EQ(p.Nved[2], 3000);
    EXPECT_EQ(p.QuanCycle[1], 10);
    // The contact stress of a regime at the strength load is the strength calculation's.
    EXPECT_NEAR(*table.Row(1)[SIGHR], p.Sighr, 1e-9);

    struct Text {
        const char* name;
        const char* text;
    };
    for (const Text& t : {Text{"ANho_1", "60.303"}, Text{"ANho_2", "22.403"}, Text{"Nfo_1", "4.000"},
                          Text{"Sigma_Hlim_1", "1000.000"}, Text{"Sigma_Hlim_2", "600.000"}, Text{"Sh_1", "1.200"},
                          Text{"Sh_2", "1.100"}, Text{"Sigma_Flim_1", "700.000"}, Text{"Sigma_Flim_2", "450.000"},
                          Text{"Sf_1", "1.550"}, Text{"Sf_2", "1.700"}, Text{"Zr_1", "1.000"}, Text{"Zr_2", "0.950"},
                          Text{"Measure_Res", "час"}, Text{"Base_Res", "20000"}, Text{"Lh_1", "108679"},
                          Text{"Lh_2", "1931"}, Text{"Lf_1", "96003"}, Text{"Lf_2", "2157"}, Text{"N_Sat", "3"},
                          Text{"Mn", "2.000"}, Text{"Zo1", "--"}, Text{"Zo2", "25"}, Text{"HRC_2", "29"},
                          Text{"Mater_Gears_1", "40Х "}, Text{"Gear_Step_1", "7-B"}, Text{"Typ_Gear", "3"}}) {
        const auto value = ResourceReportVariable(t.name);
        ASSERT_TRUE(value.has_value()) << t.name;
        EXPECT_EQ(*value, t.text) << t.name;
    }
    for (const char* unknown : {"Mh_1", "Measur_Res", "Kkh", "Th", "Sighr", "lh_1"})
        EXPECT_FALSE(ResourceReportVariable(unknown).has_value()) << unknown;

    const auto rows = ResourceReportRows(table);
    ASSERT_EQ(rows.size(), 2u);
    const ReportRow expected{{"TH_K", "80.000"}, {"TH_I", "80.000"}, {"NVED", "3000.000"}, {"QUANCYCLE", "50.000"},
        {"SIGHR", "596.223"}, {"SIGFR_1", "244.516"}, {"SIGFR_2", "218.521"}};
    EXPECT_EQ(rows[1], expected);
}

TEST(Resource, OneRegimeInClosedForm)
{
    SetRoundPair();
    RegimeTable table;
    AddRegime(table, 100, 100, 1000, 10); // 2.09 m/s: no speed factor
    CalcResource(table);
    // L = Base_Res · N0 / N · (s0 / s)^m with N2 = N_Sat · N / U.
    EXPECT_EQ(*table.Row(1)[SIGHR], 950);
    EXPECT_EQ(*table.Row(1)[SIGFR_1], 500);
    EXPECT_EQ(Pair.ANho[1], 120);
    EXPECT_NEAR(Pair.Lh[1], 1000 * 120 / 10.0 * std::pow(1000 / 950.0, 6), 1e-8);
    EXPECT_NEAR(Pair.Lh[1], 16324.489703997673, 1e-8);
    EXPECT_NEAR(Pair.Lh[2], 2 * Pair.Lh[1], 1e-8);
    EXPECT_NEAR(Pair.Lf[1], 1000 * 4 / 10.0 * std::pow(600 / 500.0, 9), 1e-9);
    EXPECT_NEAR(Pair.Lf[1], 2063.912140799999, 1e-9);
    EXPECT_NEAR(Pair.Lf[2], 2 * Pair.Lf[1], 1e-9);
    EXPECT_EQ(ResourceReportVariable("Lh_1"), "16324");

    // Three planets triple the cycles of gear 2.
    SetRoundPair();
    Pair.N_Sat = 3;
    CalcResource(table);
    EXPECT_NEAR(Pair.Lh[2], 2 * Pair.Lh[1] / 3, 1e-8);
}

TEST(Resource, SizeFactorsMultiplyTheEnduranceLimits)
{
    // Gear 1 with ZX 0.9 and YX 0.8: base stresses 900 and 480 MPa, lives 12000 · (900/950)^6 and
    // 400 · (480/500)^9, while the damage thresholds divide the size factors out again (Kkh · 1000
    // and Kkf · 600: 960 and 510 lie above the stresses of 950 and 500).
    struct Case {
        double kkh, kkf, lh1, lf1;
    };
    for (const Case& c : {Case{0.9, 0.6, 8675.503132782227, 277.01359832979205}, Case{0.96, 0.85, 999999, 999999}}) {
        SetRoundPair();
        Pair.ZX[1] = 0.9;
        Pair.YX[1] = 0.8;
        Pair.Kkh = c.kkh;
        Pair.Kkf = c.kkf;
        RegimeTable table;
        AddRegime(table, 100, 100, 1000, 10);
        CalcResource(table);
        EXPECT_NEAR(Pair.Lh[1], c.lh1, 1e-8) << c.kkh;
        EXPECT_NEAR(Pair.Lf[1], c.lf1, 1e-9) << c.kkf;
    }
}

TEST(Resource, SpeedFactorAboveFiveMetresPerSecond)
{
    SetRoundPair();
    Pair.G0 = 0; // no dynamic additions at any speed
    Pair.Kkh = 0.6;
    Pair.HB[1] = 400;
    Pair.HB[2] = 350;
    RegimeTable table;
    AddRegime(table, 100, 100, 3000, 10);
    CalcResource(table);
    const double v = std::numbers::pi * 40 * 3000 / 60000;
    ASSERT_GT(v, 5);
    const double zv1 = 0.925 * std::pow(v, 0.1), zv2 = 0.85 * std::pow(v, 0.1);
    EXPECT_NEAR(Pair.Lh[1], 1000 * 120 / 10.0 * std::pow(1000 * zv1 / 950, 6), 1e-7);
    EXPECT_NEAR(Pair.Lh[2], 1000 * 120 / 5.0 * std::pow(1000 * zv2 / 950, 6), 1e-7);

    // At exactly 5 m/s both gears keep Z_v = 1.
    const double nved5 = 5 * 60000 / (std::numbers::pi * 40);
    ASSERT_EQ(std::numbers::pi * 40 * nved5 / 60000, 5);
    table.Row(1)[NVED] = nved5;
    CalcResource(table);
    EXPECT_NEAR(Pair.Lh[1], 1000 * 120 / 10.0 * std::pow(1000 / 950.0, 6), 1e-8);
    EXPECT_NEAR(Pair.Lh[2], 1000 * 120 / 5.0 * std::pow(1000 / 950.0, 6), 1e-8);
}

TEST(Resource, DynamicForcesCutToTheLimitAndTheBendingLoadFactor)
{
    // 2.09 m/s with DeltaH = DeltaF = 0.01 and G0 = 50 gives 3.31 N/mm, cut to Wmax = 1:
    // K_Hv = K_Fv = 1 + 1 · 20 · 40 / 200000 = 1.004; KFalf 1.25 raises the bending force alone.
    SetRoundPair();
    Pair.DeltaH = Pair.DeltaF = 0.01;
    Pair.Wmax = 1;
    Pair.KFalf = 1.25;
    RegimeTable table;
    AddRegime(table, 100, 100, 1000, 10);
    CalcResource(table);
    EXPECT_NEAR(*table.Row(1)[SIGHR], 950 * std::sqrt(1.004), 1e-9);
    EXPECT_NEAR(*table.Row(1)[SIGFR_1], 627.5, 1e-9);
    EXPECT_NEAR(*table.Row(1)[SIGFR_2], 627.5, 1e-9);
    EXPECT_NEAR(Pair.Lf[1], 1000 * 4 / 10.0 * std::pow(600 / 627.5, 9), 1e-9);
}

TEST(Resource, UndamagedGearsKeepTheMarkerLife)
{
    SetRoundPair();
    // The threshold test is strict: 0.95 · 1000 equals the contact stress of 950.
    Pair.Kkh = 0.95;
    Pair.Kkf = 0.9;
    Pair.Sigma_Flim[2] = 400;
    RegimeTable table;
    AddRegime(table, 100, 100, 1000, 10);
    CalcResource(table);
    EXPECT_EQ(Pair.Lh[1], 999999);
    EXPECT_EQ(Pair.Lh[2], 999999);
    EXPECT_EQ(Pair.Lf[1], 999999); // 0.9 · 600 = 540 above 500
    EXPECT_NEAR(Pair.Lf[2], 1000 * 4 / 5.0 * std::pow(400 / 500.0, 9), 1e-9);
    EXPECT_EQ(ResourceReportVariable("Lh_1"), "999999");
}

TEST(Resource, BaseCyclesOfContactByHardness)
{
    struct Case {
        std::int32_t hrc, hb;
        double anho;
    };
    for (const Case& c : {Case{56, 300, 26.43700578374636}, Case{57, 565, 120}, Case{20, 220, 30 * std::pow(220, 2.4) / 1e6}}) {
        SetRoundPair();
        Pair.HRC[1] = c.hrc;
        Pair.HB[1] = c.hb;
        RegimeTable table;
        AddRegime(table, 100, 100, 1000, 10);
        CalcResource(table);
        EXPECT_NEAR(Pair.ANho[1], c.anho, 1e-12) << c.hrc;
        EXPECT_EQ(Pair.ANho[2], 120) << c.hrc; // gear 2 by its own hardness, HRC 60
    }
}

TEST(Resource, TransverseFactorPerRegimeOfAHelicalPair)
{
    struct Case {
        std::uint16_t smooth;
        double khalf0, slope;
    };
    for (const Case& c : {Case{4, 1, 0.0008}, Case{5, 1, 0.0008}, Case{3, 1.1, 0.0012}, Case{9, 1.1, 0.0012},
                          Case{8, 1.05, 0.008}}) {
        SetWorkedPair();
        CalcStrength();
        SetDurabilityInputs();
        Pair.Accuracy_1.Smooth = Pair.Accuracy_2.Smooth = c.smooth;
        RegimeTable table;
        AddRegime(table, 150, 150, 1500, 10);
        AddRegime(table, 150, 150, 3000, 10);
        CalcResource(table);
        const double v2 = std::numbers::pi * Pair.D1 * 3000 / 60000;
        EXPECT_DOUBLE_EQ(Pair.KHalf, c.khalf0 + c.slope * v2) << c.smooth;
    }
    SetRoundPair();
    Pair.KHalf = 1;
    RegimeTable table;
    AddRegime(table, 100, 100, 3000, 10);
    CalcResource(table);
    EXPECT_EQ(Pair.KHalf, 1);
}

TEST(Resource, RefusedInputsWriteNothing)
{
    struct Case {
        const char* what;
        void (*spoil)();
    };
    for (const Case& c : {Case{"Sh1", [] { Pair.Sh[1] = 0; }}, Case{"Sh2", [] { Pair.Sh[2] = -1; }},
                          Case{"Sf1", [] { Pair.Sf[1] = 0; }}, Case{"Sf2", [] { Pair.Sf[2] = 0; }},
                          Case{"Zr1", [] { Pair.Zr[1] = 0; }}, Case{"Zr2", [] { Pair.Zr[2] = -0.5; }},
                          Case{"Mh1", [] { Pair.Mh[1] = 0; }}, Case{"Mh2", [] { Pair.Mh[2] = -6; }},
                          Case{"Mf1", [] { Pair.Mf[1] = 0; }}, Case{"Mf2", [] { Pair.Mf[2] = 0; }},
                          Case{"Nfo1", [] { Pair.Nfo[1] = 0; }}, Case{"Nfo2", [] { Pair.Nfo[2] = -4; }},
                          Case{"Kkh", [] { Pair.Kkh = 0; }}, Case{"Kkf", [] { Pair.Kkf = -0.6; }}}) {
        SetRoundPair();
        c.spoil();
        Pair.Lh[1] = Pair.Lf[2] = 7;
        RegimeTable table;
        AddRegime(table, 100, 100, 1000, 10);
        table.Row(1)[SIGHR] = 1;
        try {
            CalcResource(table);
            ADD_FAILURE() << c.what << " was calculated";
        } catch (const CalcError& e) {
            EXPECT_NE(std::string(e.what()).find("больше нуля"), std::string::npos) << c.what;
            EXPECT_EQ(dynamic_cast<const RegimeError*>(&e), nullptr) << c.what << ": no regime is at fault";
        }
        EXPECT_EQ(Pair.Lh[1], 7) << c.what;
        EXPECT_EQ(Pair.Lf[2], 7) << c.what;
        EXPECT_EQ(Pair.ANho[1], 0) << c.what;
        EXPECT_EQ(table.Row(1)[SIGHR], 1) << c.what;
    }
}

TEST(Resource, TableWithoutRowsIsNoCalculation)
{
    SetRoundPair();
    Pair.Lh[1] = 7;
    RegimeTable table;
    EXPECT_FALSE(ResourceDataComplete(table));
    try {
        CalcResource(table);
        ADD_FAILURE() << "calculated";
    } catch (const CalcError& e) {
        EXPECT_EQ(dynamic_cast<const RegimeError*>(&e), nullptr);
    }
    EXPECT_EQ(Pair.Lh[1], 7);
    EXPECT_EQ(Pair.Lf[1], 0);
}

TEST(Resource, FaultyRegimeEndsTheRunAfterCopyingTheRowsBefore)
{
    SetRoundPair();
    Pair.Lh[1] = 7;
    RegimeTable table;
    AddRegime(table, 100, 90, 1000, 10);
    AddRegime(table, 80, 70, std::nullopt, 5);
    AddRegime(table, 60, 60, 1000, 5);
    table.Row(1)[SIGHR] = 1;
    try {
        CalcResource(table);
        ADD_FAILURE() << "calculated";
    } catch (const RegimeError& e) {
        EXPECT_EQ(std::string(e.what()), Msg(65156));
        EXPECT_EQ(e.Row(), 2);
    }
    EXPECT_EQ(Pair.Th_i[1], 90);
    EXPECT_EQ(Pair.Th_k[2], 80);
    EXPECT_EQ(Pair.Nved[2], 0);
    EXPECT_EQ(Pair.QuanCycle[2], 5);
    EXPECT_EQ(Pair.Th_k[3], 0);
    EXPECT_EQ(Pair.Lh[1], 7);
    EXPECT_EQ(table.Row(1)[SIGHR], 1);

    for (RegimeField f : {TH_K, TH_I, NVED, QUANCYCLE}) {
        RegimeTable one;
        AddRegime(one, 100, 100, 1000, 10);
        one.Row(1)[f] = f == NVED ? -1 : 0;
        // The regime's own message, not an arithmetic fault that a zero load would lead to.
        try {
            CalcResource(one);
            ADD_FAILURE() << RegimeFieldNames[f] << " was calculated";
        } catch (const RegimeError& e) {
            EXPECT_EQ(std::string(e.what()), Msg(65156)) << RegimeFieldNames[f];
            EXPECT_EQ(e.Row(), 1) << RegimeFieldNames[f];
        }
    }
}

TEST(Resource, ArithmeticFaultLeavesTheDataAsTheyWere)
{
    // Durability before any strength calculation: no hardness, no factors.
    SetRoundPair();
    Pair.HB[1] = 0;
    Pair.HRC[1] = 0;
    Pair.Lh[2] = 7;
    RegimeTable table;
    AddRegime(table, 100, 100, 1000, 10);
    EXPECT_THROW(CalcResource(table), CalcError);
    EXPECT_EQ(Pair.Lh[2], 7);
    EXPECT_EQ(Pair.ANho[2], 0);
    EXPECT_FALSE(table.Row(1)[SIGHR].has_value());

    SetRoundPair();
    Pair.U = 0;
    EXPECT_THROW(CalcResource(table), CalcError);
    EXPECT_FALSE(table.Row(1)[SIGHR].has_value());
}

TEST(Resource, ReportRowsOfBlankFields)
{
    RegimeTable table;
    AddRegime(table, 12.5, std::nullopt, 1000, 0.25);
    const auto rows = ResourceReportRows(table);
    ASSERT_EQ(rows.size(), 1u);
    const ReportRow expected{{"TH_K", "12.500"}, {"TH_I", ""}, {"NVED", "1000.000"}, {"QUANCYCLE", "0.250"},
        {"SIGHR", ""}, {"SIGFR_1", ""}, {"SIGFR_2", ""}};
    EXPECT_EQ(rows[0], expected);
}

} // namespace

#include "support/core/ReportEngine.h"

namespace {

// The module's templates find every variable they ask for in the two call-backs.
TEST(Resource, TemplatesOfBothReportsAreFilled)
{
    SetWorkedPair();
    CalcStrength();
    SetDurabilityInputs();
    RegimeTable table;
    AddRegime(table, 150, 120, 1500, 10);
    AddRegime(table, 80, 80, 3000, 50);
    CalcResource(table);
    struct Case {
        const char* file;
        ReportVariables variables;
        ReportRows rows;
    };
    for (const Case& c : {Case{"Zalbo_ST.frf", StrengthReportVariable, {}},
                          Case{"Zalbo_RS.frf", ResourceReportVariable, ResourceReportRows(table)}}) {
        ReportTemplate t;
        ASSERT_TRUE(t.LoadFromFile(std::string(ZALBO_DATADIR) + "Forms/Report/" + c.file)) << c.file;
        std::string text;
        for (const ReportPage& page : t.Prepare(c.variables, c.rows).Pages)
            for (const ReportLine& line : page.Lines)
                for (const std::string& cell : line.Cells)
                    text += cell + "\n";
        EXPECT_EQ(text.find('['), std::string::npos) << c.file << "\n" << text;
        EXPECT_NE(text.find(c.rows.empty() ? "795.906" : "596.223"), std::string::npos) << c.file;
    }
}

} // namespace

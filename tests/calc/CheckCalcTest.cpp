#include "calc/core/CalcData.h"
#include "calc/core/CalcError.h"
#include "calc/core/CheckCalc.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "calc/core/Pl_StrConst.h"
#include "support/core/ClipStr.h"
#include "support/core/IniFile.h"
#include "support/core/brvTranslator.h"
#include "tests/calc/CheckPairs.h"
#include "tests/calc/ToleranceTables.h"
#include "calc/core/PrelimGeometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <numbers>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CheckCalc : public ::testing::Test {
protected:
    void Load(const CheckPairCase& c)
    {
        LoadCheckPair(c);
        Pair.DataDir = Tables.Path();
        Page2.Da1s = c.Da1;
        Page2.Da2s = c.Da2;
    }
    std::string TaskFile(const char* name) const { return Tables.Path() + name; }
    void TearDown() override { ResetGearPairData(); }

    DbfFixtureDir Tables;
    CheckPage2 Page2;
    void SetUp() override { WriteToleranceTables(Tables); }
};

std::vector<std::pair<int, int>> IdsAndCodes(const CheckResult& r)
{
    std::vector<std::pair<int, int>> v;
    for (const auto& line : r.Lines)
        v.emplace_back(line.Id, line.Code);
    return v;
}

// Reference values of each pair worked out apart from the program with the textbook formulas:
// base tangent length Wn = mn·cos αn·(π(zw − 0.5) + z·inv αt) + 2·x·mn·sin αn with its span count
// zw; the size over (between) rollers or balls from inv αD = inv αt ± D/(mn·z·cos αn) ∓ π/2z +
// 2·x·tan αn/z; the transverse contact ratio of the internal pair from the lengths of action,
// (√(ra1² − rb1²) − √(ra2² − rb2²) + aw·sin αtw) / (π·mt·cos αt); the least shift xmin =
// ha − z·sin² αt / (2·cos β).
struct WholePairCase {
    const CheckPairCase* Pair;
    double Zn1, W1, Zn2, W2, Mr1, Mr2, EpsAlf, Xmin1;
    std::vector<std::pair<int, int>> Lines;
    bool Failed;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WholePairCase& c, std::ostream* os) { *os << c.Pair->Name; }

class WholePairs : public CheckCalc, public ::testing::WithParamInterface<WholePairCase> {
protected:
    // The reference values within `tolerance` (lengths in mm, the contact ratio), the lines exactly.
    static void ExpectReference(const WholePairCase& c, const CheckResult& r, double tolerance)
    {
        EXPECT_EQ(Pair.Zn1, c.Zn1);
        EXPECT_EQ(Pair.Zn2, c.Zn2);
        EXPECT_NEAR(Pair.W1, c.W1, tolerance);
        EXPECT_NEAR(Pair.W2, c.W2, tolerance);
        EXPECT_NEAR(Pair.Mr1, c.Mr1, tolerance);
        EXPECT_NEAR(Pair.Mr2, c.Mr2, tolerance);
        EXPECT_NEAR(Pair.EpsAlf, c.EpsAlf, tolerance);
        EXPECT_NEAR(Pair.Xmin1, c.Xmin1, tolerance);
        EXPECT_EQ(IdsAndCodes(r), c.Lines);
        EXPECT_EQ(r.Failed, c.Failed);
    }
};

TEST_P(WholePairs, AgainstIndependentReferenceValues)
{
    const auto& c = GetParam();
    Load(*c.Pair);
    const CheckResult r = CheckCalculation(Page2);
    ExpectReference(c, r, 1e-6);
    EXPECT_NEAR(r.Db1, Pair.D1 * std::cos(Pair.Alft), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, WholePairs,
    ::testing::Values(
        WholePairCase{&SpurPair, 3, 15.731302924, 8, 46.373060428, 45.859222104, 116.092862366, 1.474727648,
                      -0.169777784, {{65170, 0}}, false},
        WholePairCase{&HelicalPair, 4, 27.404205257, 10, 73.712522328, 67.570537761, 181.265513247,
                      1.388369204, -0.480258726, {{65170, 0}}, false},
        WholePairCase{&FailingPair, 2, 9.192527251, 4, 21.505252411, 28.856488173, 54.655140697, 1.738871578,
                      0.298133329, {{65191, 7}, {65192, 8}, {65194, 9}, {65173, 15}}, true}),
    [](const auto& info) { return std::string(info.param.Pair->Name); });

// The same pairs from their inputs alone: the preliminary geometry of page 2 first, then the
// check calculation with the page-2 fields as entering the page left them.
TEST_P(WholePairs, AfterThePreliminaryGeometry)
{
    const auto& c = GetParam();
    Load(*c.Pair);
    for (double* field : {&Pair.Alft, &Pair.Alftw, &Pair.Aw, &Pair.D1, &Pair.D2, &Pair.Df2, &Pair.Aw02,
                          &Pair.Alfa02, &Pair.Alftw02, &Pair.Xo2, &Pair.Da1, &Pair.Da2})
        *field = 0;
    Page2State state;
    ASSERT_TRUE(EnterPage2(state).empty());
    EXPECT_NEAR(Pair.Aw, c.Pair->Aw, 1e-12);
    EXPECT_NEAR(Pair.Alftw02, c.Pair->Alftw02, 1e-14);
    EXPECT_NEAR(Pair.Df2, c.Pair->Df2, 1e-12);
    EXPECT_NEAR(Pair.Da1, c.Pair->Da1, 1e-12);
    EXPECT_NEAR(Pair.Da2, c.Pair->Da2, 1e-12);
    Page2.Da1s = state.Da1_s.Value();
    Page2.Da2s = state.Da2_s.Value();
    // The page-2 fields hold the tip diameters to 3 decimals.
    ExpectReference(c, CheckCalculation(Page2), 1e-4);
}

TEST_F(CheckCalc, EveryFlagOfAPassingPairIsSetAndTheUnusedOneIsLeftAlone)
{
    Load(SpurPair);
    Pair.CheckFlags[17] = true;
    Pair.CheckFlags[20] = false; // rack-cut pinion: not written
    const CheckResult r = CheckCalculation(Page2);
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0].Text, "Контролируемые, измерительные параметры и параметры качества зацепления в норме");
    for (int flag = 1; flag <= CheckFlagCount; ++flag)
        EXPECT_EQ(Pair.CheckFlags[flag], flag != 10 && flag != 20) << "Flag_" << flag;
}

TEST_F(CheckCalc, FailingPairClearsTheFlagsOfItsFailedChecks)
{
    Load(FailingPair);
    CheckCalculation(Page2);
    for (int flag : {9, 10, 11, 13, 24})
        EXPECT_FALSE(Pair.CheckFlags[flag]) << "Flag_" << flag;
    for (int flag : {1, 2, 3, 4, 5, 6, 7, 8, 12, 14, 15, 16, 18, 19, 21, 22, 23, 25, 26})
        EXPECT_TRUE(Pair.CheckFlags[flag]) << "Flag_" << flag;
}

// Pairs whose printed values the minimiser's own angles got wrong in the last digit (56.990,
// 81.227 and 472.749): from the inputs alone, through page 2 and the check.
TEST_F(CheckCalc, PrintedValuesOfPairsWhoseRootTheMinimiserMissed)
{
    struct Case {
        std::uint16_t Z1, Z2;
        double Mn, BetnDeg;
        std::uint8_t Variant;
        double X1, X2, Aw, Dr;
        const char *Alftw, *AwText, *Mr1;
    };
    const Case cases[] = {
        {53, 106, 2, 23, vcX, 0.961, 0.674, 0, 3.5, "20.0085", "56.983", nullptr},
        {20, 73, 3, 0, vcX, 0.070, 0.691, 0, 5, nullptr, "81.231", nullptr},
        {44, 89, 10, 0, vcAw, 0, 0, 230.355, 18, nullptr, "230.355", "472.750"},
    };
    for (const Case& c : cases) {
        Load(SpurPair);
        auto& p = Pair;
        p.Z1 = c.Z1;
        p.Z2 = c.Z2;
        p.Mn = c.Mn;
        p.Betn = c.BetnDeg * std::numbers::pi / 180;
        p.CalcVariant = c.Variant;
        p.X1 = c.X1;
        p.X2 = c.X2;
        p.Aw = c.Aw;
        p.Dr1 = p.Dr2 = c.Dr;
        p.B1 = p.B2 = 10 * c.Mn;
        p.Sno2 = std::numbers::pi * c.Mn / 2;
        p.Dao2 = 27.5 * c.Mn / std::cos(p.Betn);
        Page2State state;
        ASSERT_TRUE(EnterPage2(state).empty()) << c.Z1;
        Page2.X1e = state.X_1e.Value();
        Page2.X2e = state.X_2e.Value();
        Page2.Da1s = state.Da1_s.Value();
        Page2.Da2s = state.Da2_s.Value();
        CheckCalculation(Page2);
        if (c.Alftw) {
            EXPECT_EQ(TrimBoth(FloatToStrWD(p.Alftw * 180 / std::numbers::pi, 9, 4)), c.Alftw) << c.Z1;
        }
        EXPECT_EQ(TrimBoth(FloatToStrWD(p.Aw, 8, 3)), c.AwText) << c.Z1;
        if (c.Mr1) {
            EXPECT_EQ(TrimBoth(FloatToStrWD(p.Mr1, 8, 3)), c.Mr1) << c.Z1;
        }
    }
}

TEST_F(CheckCalc, PageTwoValuesAreTakenByVariant)
{
    struct Case {
        std::uint8_t Variant;
        double ExpectedX1, ExpectedDa1;
    };
    for (const Case& c : {Case{vcAw, 0.35, 45.0}, Case{vcX, 0.3, 45.0}, Case{vcDa, 0.3, SpurPair.Da1}}) {
        Load(SpurPair);
        Pair.CalcVariant = c.Variant;
        Page2.X1e = 0.35;
        Page2.X2e = 0.35;
        Page2.Da1s = 45.0;
        CheckCalculation(Page2);
        EXPECT_EQ(Pair.X1, c.ExpectedX1) << int(c.Variant);
        EXPECT_EQ(Pair.Da1, c.ExpectedDa1) << int(c.Variant);
    }
}

TEST_F(CheckCalc, ToleranceLookUpsPerGear)
{
    Load(HelicalPair);
    Page2.EditGearStep_1 = " 8-7-6-Ba ";
    Page2.EditGearStep_2 = "7-C";
    const CheckResult r = CheckCalculation(Page2);
    EXPECT_TRUE(r.AccuracyValid1 && r.AccuracyValid2);
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "8-7-6-Ba");
    const auto& p = Pair;
    // Gear 1: grades 8, 7, 6 at 59.5 mm and 30 mm width; gear 2: grade 7 at 183.8 mm and 28 mm,
    // whose runout of 40 um takes the column "over 32 up to 40" of TH and TWm.
    const double gear1[] = {p.Fr1, p.Fvw1, p.Fi_1, p.fpt1, p.ff1, p.fi__1, p.Fb1, p.AwDevLow1, p.EWs1, p.TWm1};
    const double want1[] = {0.045, 0.040, 0.063, 0.014, 0.011, 0.020, 0.008, 0.045, 0.140, 0.050};
    const double gear2[] = {p.Fr2, p.Fvw2, p.Fi_2, p.fpt2, p.ff2, p.fi__2, p.Fb2, p.AwDevLow2, p.EWs2, p.TWm2};
    const double want2[] = {0.040, 0.032, 0.056, 0.016, 0.013, 0.022, 0.011, 0.025, 0.120, 0.030};
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(gear1[i], want1[i]) << i;
        EXPECT_DOUBLE_EQ(gear2[i], want2[i]) << i;
    }
    EXPECT_EQ(p.NotStandardised1, 0);
    EXPECT_EQ(p.NotStandardised2, 0);
}

TEST_F(CheckCalc, CalcDataOfTheHelicalPairMatchesTheFixture)
{
    Load(HelicalPair);
    Page2.EditGearStep_1 = "8-7-6-Ba";
    CheckCalculation(Page2);
    const std::string file = TaskFile("task.tas");
    std::ofstream(file) << "[IniData]\r\nZ1=99\r\n";
    FinishCheckCalculation(file);
    EXPECT_EQ(ReadBytes(file), ReadBytes(ZALBO_FIXTURES "check/calcdata_helical.ini"));
    EXPECT_EQ(Pair.CalcStage, 1);
}

TEST_F(CheckCalc, RunningTwiceGivesTheSameResult)
{
    Load(FailingPair);
    const CheckResult first = CheckCalculation(Page2);
    const auto flags = Pair.CheckFlags;
    FinishCheckCalculation(TaskFile("a.tas"));
    const CheckResult second = CheckCalculation(Page2);
    FinishCheckCalculation(TaskFile("b.tas"));
    EXPECT_EQ(first.Lines, second.Lines);
    EXPECT_EQ(flags, Pair.CheckFlags);
    EXPECT_EQ(ReadBytes(TaskFile("a.tas")), ReadBytes(TaskFile("b.tas")));
}

TEST_F(CheckCalc, SpurPairWritesZeroAnglesAndTheTaskWriterFollowsCalcData)
{
    Load(SpurPair);
    CheckCalculation(Page2);
    const std::string file = TaskFile("host.tas");
    FinishCheckCalculation(file, [](IniFile& ini) { ini.WriteString("IniData", "Z1", "20"); });
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("CalcData", "Betn", ""), "0.000000");
    EXPECT_EQ(ini.ReadString("CalcData", "Betb", ""), "0.000000");
    EXPECT_EQ(ini.ReadString("CalcData", "KindOfProcess_1", ""), "kpRack");
    EXPECT_FALSE(ini.ReadSection("CalcData").empty());
    const std::string text = ReadBytes(file);
    EXPECT_EQ(text.find("[CalcData]"), 0u);
    EXPECT_NE(text.find("\r\n[IniData]\r\nZ1=20\r\n"), std::string::npos);
}

TEST_F(CheckCalc, ShaperCutPinionWritesItsCutterKeys)
{
    Load(SpurPair);
    Pair.KindOfProcess_1 = kpGearShaperCutter;
    Pair.Zo1 = 25;
    Pair.Dao1 = 55;
    Pair.Fo1 = 1.25;
    Pair.Sno1 = std::numbers::pi;
    CheckCalculation(Page2);
    IniFile ini(TaskFile("unused.tas"));
    WriteCalcData(ini);
    const auto keys = ini.ReadSection("CalcData");
    const std::vector<std::string> cutting(keys.begin() + 14, keys.begin() + 26);
    EXPECT_EQ(cutting, (std::vector<std::string>{"KindOfProcess_1", "Zo1", "Xo1", "Dao1", "Fo1", "Sno1",
                                                 "KindOfProcess_2", "Zo2", "Xo2", "Dao2", "Fo2", "Sno2"}));
    EXPECT_EQ(ini.ReadString("CalcData", "Xo1", ""), "0.000000");
}

TEST_F(CheckCalc, UnwritableTaskFileKeepsTheOldFileAndTheStage)
{
    Load(SpurPair);
    const std::string file = TaskFile("readonly.tas");
    const std::string old = "[IniData]\r\nZ1=99\r\n";
    std::ofstream(file) << old;
    fs::permissions(file, fs::perms(0444));
    CheckCalculation(Page2);
    EXPECT_THROW(FinishCheckCalculation(file), IniWriteError);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Pair.CalcStage, 0);
}

// The temporary task file has a fixed name in a shared folder: a link there that another user
// owns is not followed.
TEST_F(CheckCalc, AnotherUsersLinkIsNotWrittenThrough)
{
    Load(SpurPair);
    const std::string target = TaskFile("target.tas");
    std::ofstream(target) << "kept";
    const std::string link = TaskFile("zalbow.tas");
    fs::create_symlink(target, link);
    if (lchown(link.c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving the link to another user needs root";
    CheckCalculation(Page2);
    EXPECT_THROW(FinishCheckCalculation(link), IniWriteError);
    EXPECT_EQ(ReadBytes(target), "kept");
    EXPECT_EQ(Pair.CalcStage, 0);
}

TEST_F(CheckCalc, ArithmeticFaultEndsWithAnErrorAndLeavesEverythingAsItWas)
{
    Load(SpurPair);
    Pair.Irn = irPlanetar;
    Pair.N_Sat = 0; // the window allows 1..12; a division by zero in the assembly condition
    Pair.Zn1 = 77;
    Pair.CheckFlags[1] = false;
    Pair.DegreeOfAccuracy_1 = "old";
    Page2.EditGearStep_1 = "8-C";
    EXPECT_THROW(CheckCalculation(Page2), CalcError);
    EXPECT_EQ(Pair.Zn1, 77);
    EXPECT_FALSE(Pair.CheckFlags[1]);
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "old");
    EXPECT_EQ(Pair.W1, 0);
    EXPECT_EQ(Pair.CalcStage, 0);
}

// A cutter whose tip circle is wider than the internal gear's cannot be fed radially into it
// (the root of the radial angle would be negative): the check fails and every step after it runs.
TEST_F(CheckCalc, CutterWiderThanTheGearsTipFailsItsCheckAndTheCalculationGoesOn)
{
    Load(SpurPair);
    Pair.Dao2 = 130;
    Pair.Irn = irPlanetar;
    Pair.Z_Sun = 7;
    Pair.N_Sat = 1;
    Pair.CheckFlags[24] = true;
    const CheckResult r = CheckCalculation(Page2);
    EXPECT_EQ(IdsAndCodes(r), (std::vector<std::pair<int, int>>{{65173, 15}, {65174, 16}}));
    EXPECT_FALSE(Pair.CheckFlags[24]);
    FinishCheckCalculation(TaskFile("wide.tas"));
    EXPECT_EQ(IniFile(TaskFile("wide.tas")).ReadString("CalcData", "Dao2", ""), "130.000");
}

// A span count that can never settle, from a shift or tip circles far beyond any gear, would be
// counted for ages one tooth a pass: the pinion's down towards 2, the internal gear's up towards
// radii of 5e11 mm. The calculation ends with an error instead and leaves everything as it was.
TEST_F(CheckCalc, SpanCountThatNeverSettlesEndsWithAnError)
{
    struct Case {
        const char* Name;
        double X1, Da1, Da2;
    };
    for (const Case& c : {Case{"PinionCountsDown", 1e9, SpurPair.Da1, SpurPair.Da2},
                          Case{"GearCountsUp", SpurPair.X1, 1e12, 1e12}}) {
        Load(SpurPair);
        Pair.X1 = c.X1;
        Page2.Da1s = c.Da1;
        Page2.Da2s = c.Da2;
        Pair.Zn1 = Pair.Zn2 = 77;
        Pair.CheckFlags[15] = Pair.CheckFlags[19] = false;
        Pair.WSettled = 5;
        EXPECT_THROW(CheckCalculation(Page2), CalcError) << c.Name;
        EXPECT_EQ(Pair.Zn1, 77) << c.Name;
        EXPECT_EQ(Pair.Zn2, 77) << c.Name;
        EXPECT_FALSE(Pair.CheckFlags[15] || Pair.CheckFlags[19]) << c.Name;
        EXPECT_EQ(Pair.WSettled, 5) << c.Name;
        EXPECT_EQ(Pair.Da1, SpurPair.Da1) << c.Name;
    }
}

// A roller or ball whose centre would lie inside the base circle (inv αD <= 0) cannot touch the
// flanks: there is no measuring size, and the calculation ends before anything is kept (the
// minimiser's angle 0 used to reach the task file's division by sin αD). So does any value that
// is not finite, such as the root diameter of an absurd page 2.
TEST_F(CheckCalc, MeasuringSizeThatCannotBeComputedAndValuesThatAreNotFiniteChangeNothing)
{
    auto refusal = [](std::string_view text, int rollers, int roller, const char* dr) {
        return FillPlaces(Translate(text), {Msg(rollers), Msg(roller), dr});
    };
    struct Case {
        const char* Name;
        const CheckPairCase& Pair;
        double Dr1, Dr2, Df2;
        std::string Error;
    };
    const Case cases[] = {
        {"roller 1e-6", SpurPair, 1e-6, 3.5, SpurPair.Df2, refusal(RollerTooSmallRefusal, 65079, 65081, "0.00000")},
        {"roller 0.24", SpurPair, 0.24, 3.5, SpurPair.Df2, refusal(RollerTooSmallRefusal, 65079, 65081, "0.24000")},
        {"roller 1.9", SpurPair, 1.9, 3.5, SpurPair.Df2, refusal(RollerTooSmallRefusal, 65079, 65081, "1.90000")},
        {"ball 0.5", HelicalPair, 0.5, 4, HelicalPair.Df2, refusal(RollerTooSmallRefusal, 65080, 65082, "0.50000")},
        {"roller 30 in the ring gear", SpurPair, 3.5, 30, SpurPair.Df2,
         refusal(RollerTooLargeRefusal, 65079, 65081, "30.00000")},
        {"root diameter +inf", SpurPair, 3.5, 3.5, HUGE_VAL, "Арифметическая ошибка при вычислении величины Df2"},
    };
    for (const Case& c : cases) {
        Load(c.Pair);
        Pair.Dr1 = c.Dr1;
        Pair.Dr2 = c.Dr2;
        Pair.Df2 = c.Df2;
        Pair.CheckFlags[3] = true;
        const GearPairData before = Pair;
        try {
            CheckCalculation(Page2);
            ADD_FAILURE() << c.Name << ": completed";
        } catch (const CalcError& e) {
            EXPECT_EQ(e.what(), c.Error) << c.Name;
        }
        EXPECT_TRUE(Pair == before) << c.Name;
    }
    // The smallest roller that still reaches outside the base circle gives its measuring size.
    Load(SpurPair);
    Pair.Dr1 = 2.0;
    CheckCalculation(Page2);
    EXPECT_GT(Pair.AlfD1, 0);
    FinishCheckCalculation(TaskFile("small.tas"));
    EXPECT_NE(IniFile(TaskFile("small.tas")).ReadString("CalcData", "Mr1_DopuskUp", ""), "");
}

TEST_F(CheckCalc, MissingTablesGiveZeroTolerances)
{
    Load(SpurPair);
    Pair.DataDir = TaskFile("nowhere/");
    CheckCalculation(Page2);
    const std::string file = TaskFile("zero.tas");
    FinishCheckCalculation(file);
    const IniFile ini(file);
    for (const char* key : {"Fr1", "W1_DopuskUp", "Mr1_DopuskUp", "Aw_DopuskDown", "Fb2"})
        EXPECT_EQ(ini.ReadString("CalcData", key, ""), "0.000000") << key;
}

} // namespace

namespace {

// The tables shipped in the build's DataDir hold a row for every look-up of an ordinary pair.
TEST(CheckCalcShippedTables, EveryLookUpOfBothGearsFindsARow)
{
    LoadCheckPair(HelicalPair);
    Pair.DataDir = ZALBO_DATADIR;
    CheckPage2 page2;
    page2.Da1s = HelicalPair.Da1;
    page2.Da2s = HelicalPair.Da2;
    CheckCalculation(page2);
    const auto& p = Pair;
    for (double value : {p.Fr1, p.Fvw1, p.Fi_1, p.fpt1, p.ff1, p.fi__1, p.Fb1, p.AwDevLow1, p.EWs1, p.TWm1, p.Fr2,
                         p.Fvw2, p.Fi_2, p.fpt2, p.ff2, p.fi__2, p.Fb2, p.AwDevLow2, p.EWs2, p.TWm2})
        EXPECT_NE(value, 0);
    ResetGearPairData();
}

class WorkedRingPair : public ::testing::Test {
protected:
    void TearDown() override { ResetGearPairData(); }

    // The spur pair of module 2 with 20 and 80 teeth, a pinion of 40 mm inside a ring gear of
    // 160 mm, made `scale` times larger, from its inputs alone; checked with the shipped tables.
    static CheckResult Run(double scale, const char* accuracy1, const char* accuracy2)
    {
        CheckPairCase c = SpurPair;
        c.Z2 = 80;
        for (double* size : {&c.Mn, &c.Dr1, &c.Dr2, &c.B1, &c.B2, &c.Dao2, &c.Sno2})
            *size *= scale;
        LoadCheckPair(c);
        Pair.DataDir = ZALBO_DATADIR;
        Page2State state;
        EXPECT_TRUE(EnterPage2(state).empty());
        CheckPage2 page2;
        page2.EditGearStep_1 = accuracy1;
        page2.EditGearStep_2 = accuracy2;
        page2.Da1s = state.Da1_s.Value();
        page2.Da2s = state.Da2_s.Value();
        return CheckCalculation(page2);
    }

    // Section CalcData as the calculation writes it.
    IniFile CalcData() const
    {
        const std::string file = Folder.Path() + "task.tas";
        FinishCheckCalculation(file);
        return IniFile(file);
    }

    using Texts = std::initializer_list<std::pair<const char*, const char*>>;
    static void ExpectKeys(const IniFile& ini, Texts keys)
    {
        for (const auto& [key, value] : keys)
            EXPECT_EQ(ini.ReadString("CalcData", key, ""), value) << key;
    }
    static void ExpectReport(Texts variables)
    {
        for (const auto& [name, value] : variables)
            EXPECT_EQ(GeomReportVariable(name), value) << name;
    }

    DbfFixtureDir Folder;
};

// «7-C» for both gears, worked out by hand from the standard's cells: Fr (table 6, grade 7, module
// 1 to 3.5) 36 um up to 125 mm and 50 um over 125 up to 400 mm; EWms (table 16, C, grade 7) 55 um
// up to 80 mm and 70 um over 125 up to 180 mm; TWm (table 18, c) 50 um for a runout over 32 up to
// 40 and 60 um over 40 up to 50; TH (table 15, c) 100 and 120 um. The ring's runout of 50 um
// itself ends a range.
TEST_F(WorkedRingPair, PrintsTheStandardsTolerances)
{
    const CheckResult r = Run(1, "7-C", "7-C");
    EXPECT_NEAR(Pair.D1, 40, 1e-9);
    EXPECT_NEAR(Pair.D2, 160, 1e-9);
    EXPECT_EQ(IdsAndCodes(r), (std::vector<std::pair<int, int>>{{65170, 0}}));
    ExpectKeys(CalcData(), {{"Fr1", "0.036000"},
                            {"Fr2", "0.050000"},
                            {"Aw_DopuskDown", "-0.120000"},
                            {"W1_DopuskUp", "-0.055000"},
                            {"W1_DopuskDown", "-0.105000"},
                            {"W2_DopuskUp", "0.070000"},
                            {"W2_DopuskDown", "0.130000"}});
    ExpectReport({{"W1_DopuskUp", "-0.0550"},
                  {"W1_DopuskDown", "-0.1050"},
                  {"W2_DopuskUp", "+0.0700"},
                  {"W2_DopuskDown", "+0.1300"}});
}

// The same pair of module 12, a ring gear of grade 4, which the standard has only up to module
// 10: each tolerance the tables do not give is named in one line, the deviations by its runout
// with it; section CalcData keeps 0 there, and the report shows a dash. The pinion of grade 5
// (standardised up to module 16) keeps the standard's values: Fr 32 um (over 125 up to 400 mm),
// EWms 80 um (C, grades up to 6, over 180 up to 250 mm), TWm 45 and TH 90 um (c, over 25 up to 32).
TEST_F(WorkedRingPair, ToleranceTheStandardDoesNotGiveIsNamedAndShownAsADash)
{
    const CheckResult r = Run(6, "5-C", "4-C");
    std::vector<std::string> texts;
    for (const CourseLine& line : r.Lines) {
        EXPECT_EQ(std::make_pair(line.Id, line.Code), std::make_pair(65217, 3)) << line.Text;
        texts.push_back(line.Text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Норма Fr на колесе не задана в таблицах стандарта",
                         "Норма Fi'' на колесе не задана в таблицах стандарта",
                         "Норма fpt на колесе не задана в таблицах стандарта",
                         "Норма ff на колесе не задана в таблицах стандарта",
                         "Норма fi'' на колесе не задана в таблицах стандарта",
                         "Норма Ea''i на колесе не задана в таблицах стандарта",
                         "Норма TWm на колесе не задана в таблицах стандарта",
                     }));
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(Pair.NotStandardised1, 0);
    EXPECT_EQ(Pair.NotStandardised2, tolFr | tolFi | tolfpt | tolff | tolfi | tolAwDevLow | tolTWm);
    EXPECT_GT(Pair.Fvw2, 0);
    EXPECT_GT(Pair.Fb2, 0);
    ExpectKeys(CalcData(), {{"Fr1", "0.032000"},
                            {"Fr2", "0.000000"},
                            {"fpt2", "0.000000"},
                            {"Aw_DopuskDown", "-0.090000"},
                            {"W1_DopuskUp", "-0.080000"},
                            {"W1_DopuskDown", "-0.125000"},
                            {"W2_DopuskUp", "0.160000"},
                            {"W2_DopuskDown", "0.160000"}});
    ExpectReport({{"W1_DopuskUp", "-0.0800"},
                  {"W1_DopuskDown", "-0.1250"},
                  {"W2_DopuskUp", "+0.1600"},
                  {"W2_DopuskDown", "--"}});
}

} // namespace

#include "calc/core/CalcError.h"
#include "calc/core/ContactChecks.h"
#include "calc/core/GearPairData.h"
#include "calc/core/MathTrio.h"
#include "calc/core/MeasuringSizes.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/core/ProfileChecks.h"
#include "support/core/brvTranslator.h"
#include "tests/calc/CheckPairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180;

std::vector<int> Ids(const CheckRun& run)
{
    std::vector<int> ids;
    for (const auto& line : run.Lines)
        ids.push_back(line.Id);
    return ids;
}

// The steps before the base tangent lengths.
void ProfileSteps(CheckRun& run)
{
    RootDiameter1(run);
    BaseCircles(run);
    ConstantChords(run);
}

// --- Measuring sizes ---------------------------------------------------------------------

TEST(StartSpanCount, LargeNegativeShiftOnFewTeethStartsAtThreeWithoutAlfx)
{
    LoadCheckPair(SpurPair);
    double alfx = 123;
    EXPECT_EQ(StartSpanCount(10, -2.0, alfx), 3);
    EXPECT_EQ(alfx, 123);
    EXPECT_EQ(StartSpanCount(20, 0.3, alfx), 3);
    // cos αx = 20·cos 20° / 20.6
    EXPECT_NEAR(alfx, std::acos(20 * std::cos(20 * Deg) / 20.6), 1e-15);
}

TEST(StartSpanCount, ShiftFarOutOfRangeEndsWithAnError)
{
    LoadCheckPair(SpurPair);
    double alfx = 0;
    EXPECT_THROW(StartSpanCount(20, 1e12, alfx), CalcError);
}

TEST(BaseTangent, SpurStartCountThatFitsEndsAfterOnePassWithoutWb)
{
    LoadCheckPair(SpurPair);
    CheckRun run;
    ProfileSteps(run);
    Pair.Wb1 = 77;
    BaseTangent1(run);
    EXPECT_EQ(Pair.Zn1, 3);
    EXPECT_EQ(Pair.Wb1, 77);
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_TRUE(Pair.CheckFlags[15] && Pair.CheckFlags[18]);
    EXPECT_GT(Pair.Row1, Pair.Rop1);
    EXPECT_LT(Pair.Row1, Pair.Roa1);
}

// An active profile shorter than the step of W: the count goes up and down in each pass until
// the same count comes back after more than ten passes.
TEST(BaseTangent, ProfileShorterThanTheStepEndsWithTheRepeatRule)
{
    LoadCheckPair(SpurPair);
    auto& p = Pair;
    const double row3 = 0.5 * BaseTangentLength(3, p.Z1, p.X1);
    p.Rop1 = row3 + 0.1;
    p.Alfa1 = Pi / 2;
    p.Da1 = 2 * (row3 + 1.0); // Roa1 = row3 + 1, less than a step of Row above Rop1
    p.Betb = 0;
    CheckRun run;
    BaseTangent1(run);
    EXPECT_EQ(Ids(run), std::vector<int>{65209});
    EXPECT_EQ(run.Lines[0].Code, 3);
    EXPECT_FALSE(p.CheckFlags[18]);
    EXPECT_TRUE(p.CheckFlags[15]);
    EXPECT_EQ(p.Zn1, 3);
}

TEST(BaseTangent, InternalGearWithMeasuringPointBeyondRopIsLoweredByOne)
{
    LoadCheckPair(SpurPair);
    CheckRun run;
    ProfileSteps(run);
    double alfx = 0;
    const double start = StartSpanCount(Pair.Z2, Pair.X2, alfx);
    // Rop2 just below the measuring point of the start count.
    Pair.Rop2 = 0.5 * BaseTangentLength(start, Pair.Z2, Pair.X2) - 0.01;
    BaseTangent2(run);
    EXPECT_EQ(Pair.Zn2, start - 1);
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_TRUE(Pair.CheckFlags[16] && Pair.CheckFlags[19]);
}

TEST(BaseTangent, HelicalWidthTooNarrowForTheMeasuringLength)
{
    LoadCheckPair(HelicalPair);
    Pair.B1 = 8; // Wb1 = 8 / sin βb ≈ 32.9 mm against W1 ≈ 27.4 over four teeth
    Pair.B2 = 3;
    CheckRun run;
    ProfileSteps(run);
    BaseTangent1(run);
    EXPECT_EQ(Pair.Zn1, 4);
    EXPECT_NEAR(Pair.Wb1, 8 / std::sin(Pair.Betb), 1e-12);
    EXPECT_TRUE(run.Lines.empty());
    BaseTangent2(run);
    EXPECT_FALSE(Pair.CheckFlags[19]);
    EXPECT_TRUE(Pair.CheckFlags[16]);
    EXPECT_EQ(Pair.Zn2, 8);
    EXPECT_EQ(Ids(run), (std::vector<int>{65209}));
}

struct RollerCase {
    std::uint16_t Z1;
    bool OddFactor;
};

class RollerParity : public ::testing::TestWithParam<RollerCase> {};

TEST_P(RollerParity, OddToothCountsTakeTheCosineOfHalfAPitch)
{
    LoadCheckPair(SpurPair);
    Pair.Z1 = GetParam().Z1;
    Pair.D1 = Pair.Z1 * Pair.Mn;
    CheckRun run;
    BaseCircles(run);
    RollerSizes(run);
    const double factor = GetParam().OddFactor ? std::cos(Pi / (2 * Pair.Z1)) : 1.0;
    EXPECT_DOUBLE_EQ(Pair.Mr1, Pair.Dd1 * factor + Pair.Dr1);
}

INSTANTIATE_TEST_SUITE_P(Z1, RollerParity, ::testing::Values(RollerCase{17, true}, RollerCase{18, false}));

struct RollerTextCase {
    double BetnDeg;
    std::vector<int> Ids;
};

class RollerTexts : public ::testing::TestWithParam<RollerTextCase> {};

// A roller far too large for the pinion, and tip and root circles out of every roller's reach,
// fail every check; the texts name rollers or balls. (A roller as large for the internal gear
// could not touch its flanks at all.)
TEST_P(RollerTexts, SpurPairsGetRollerTextsHelicalPairsBallTexts)
{
    LoadCheckPair(SpurPair);
    Pair.Betn = GetParam().BetnDeg * Deg;
    Pair.Dr1 = 30;
    Pair.Dr2 = 3.5;
    CheckRun run;
    BaseCircles(run);
    Pair.Roa1 = -1e6;
    Pair.Roa2 = 1e6;
    Pair.Da1 = 1e6;
    Pair.Da2 = -1e6;
    Pair.Df1 = 1e6;
    Pair.Df2 = -1e6;
    RollerSizes(run);
    EXPECT_EQ(Ids(run), GetParam().Ids);
    for (const auto& line : run.Lines)
        EXPECT_EQ(line.Code, line.Id == 65211 || line.Id == 65212 || line.Id == 65213 || line.Id == 65214 ? 4
                             : line.Id == 65215 || line.Id == 65184 || line.Id == 65185 || line.Id == 65186 ? 5
                                                                                                             : 6);
    for (int flag = 3; flag <= 8; ++flag)
        EXPECT_FALSE(Pair.CheckFlags[flag]) << flag;
}

INSTANTIATE_TEST_SUITE_P(Betn, RollerTexts,
                         ::testing::Values(RollerTextCase{0, {65211, 65213, 65215, 65185, 65187, 65189}},
                                           RollerTextCase{10, {65212, 65214, 65184, 65186, 65188, 65190}}));

// --- Profile, undercut and cutting checks --------------------------------------------------

TEST(UndercutLimit, TwelveTeethWithoutShiftAreUndercut)
{
    LoadCheckPair(FailingPair);
    Pair.CheckFlags[10] = true;
    CheckRun run;
    UndercutLimit(run);
    EXPECT_NEAR(Pair.Xmin1, 1 - 12 * std::pow(std::sin(20 * Deg), 2) / 2, 1e-15);
    EXPECT_NEAR(Pair.Xmin1, 0.298133, 1e-6);
    EXPECT_EQ(Pair.Xmin2, 0);
    EXPECT_FALSE(Pair.CheckFlags[9]);
    EXPECT_FALSE(Pair.CheckFlags[10]);
    ASSERT_EQ(Ids(run), std::vector<int>{65191});
    EXPECT_EQ(run.Lines[0].Code, 7);
}

TEST(BaseCircles, TipInsideTheBaseCircleGivesZeroTipAngle)
{
    LoadCheckPair(SpurPair);
    Pair.Da1 = 30; // Db1 ≈ 37.6
    Pair.Px = 5;
    CheckRun run;
    BaseCircles(run);
    EXPECT_EQ(Pair.Alfa1, 0);
    EXPECT_NEAR(run.Db1, 40 * std::cos(20 * Deg), 1e-12);
    EXPECT_EQ(Pair.Px, 5); // a spur pair has no axial pitch
}

TEST(ConstantChords, InternalGearConditionFailsAloneAndSetsOnlyItsFlag)
{
    LoadCheckPair(SpurPair);
    CheckRun run;
    BaseCircles(run);
    Pair.Rop2 = 10; // below Ros2 ≈ 18.8
    ConstantChords(run);
    EXPECT_TRUE(Pair.CheckFlags[1]);
    EXPECT_FALSE(Pair.CheckFlags[2]);
    ASSERT_EQ(Ids(run), std::vector<int>{65207});
    EXPECT_EQ(run.Lines[0].Code, 1);
}

// With a cutter of shift 0 and a pinion of shift 0 the engagement is that of the rack: the
// operating angle is the profile angle and the root circle that of the rack of the same depth.
TEST(RootDiameter1, ShaperCutterWithoutShiftCutsTheRackRoot)
{
    LoadCheckPair(SpurPair);
    auto& p = Pair;
    p.X1 = 0;
    p.KindOfProcess_1 = kpGearShaperCutter;
    p.Zo1 = 25;
    p.Sno1 = Pi * p.Mn / 2;
    p.Dao1 = 25 * 2 + 2 * 1.25 * 2;
    p.Fo1 = 1.25;
    CheckRun run;
    RootDiameter1(run);
    EXPECT_NEAR(p.Alftw01, 20 * Deg, 1e-7);
    EXPECT_NEAR(p.Aw01, (50 + 40) / 2.0, 1e-6);
    EXPECT_NEAR(p.Df1, 40 - 2 * 1.25 * 2, 1e-6);
    EXPECT_NEAR(p.Alfa01, std::acos(50 * std::cos(20 * Deg) / 55), 1e-12);
}

// A negative shift too large for the cutter leaves the engagement a negative involute, whose only
// angle is the mirror one: the root circle would grow as the shift falls. Refused, nothing changed.
TEST(RootDiameter1, ShaperCutterThatCannotCutThePinionIsRefused)
{
    struct Case {
        double x1;
        bool refused; // inv αtw01 = inv 20° + 2·x1·tan 20° / 32 is -0.0033 for -0.8, +0.0013 for -0.6
    };
    for (const Case& c : {Case{-0.8, true}, Case{-0.6, false}}) {
        LoadCheckPair(SpurPair);
        auto& p = Pair;
        p.X1 = c.x1;
        p.KindOfProcess_1 = kpGearShaperCutter;
        p.Zo1 = 12;
        p.Sno1 = Pi * p.Mn / 2;
        p.Dao1 = 12 * 2 + 2 * 1.25 * 2;
        p.Fo1 = 1.25;
        const GearPairData before = Pair;
        CheckRun run;
        if (c.refused) {
            try {
                RootDiameter1(run);
                ADD_FAILURE() << c.x1 << ": no refusal";
            } catch (const CalcError& e) {
                EXPECT_EQ(e.what(), FillPlaces(Translate(PinionCutterEngagementRefusal), {"12"}));
            }
            EXPECT_TRUE(Pair == before) << c.x1;
        } else {
            RootDiameter1(run);
            EXPECT_GT(p.Alftw01, 0) << c.x1;
            EXPECT_NEAR(Inv(p.Alftw01), Inv(20 * Deg) + 2 * c.x1 * std::tan(20 * Deg) / 32, 1e-15) << c.x1;
        }
    }
}

TEST(ToolChecks, RackCutPinionLeavesTheCutterFlagAlone)
{
    for (bool before : {false, true}) {
        LoadCheckPair(FailingPair);
        Pair.CheckFlags[20] = before;
        CheckRun run;
        ProfileSteps(run);
        BaseTangent1(run);
        BaseTangent2(run);
        run.Lines.clear();
        ToolChecks(run);
        EXPECT_EQ(Pair.CheckFlags[20], before);
        EXPECT_EQ(Ids(run), (std::vector<int>{65192, 65194}));
        EXPECT_TRUE(Pair.CheckFlags[21]);
    }
}

TEST(ToolChecks, ShaperCutPinionTrimmedByItsCutter)
{
    LoadCheckPair(SpurPair);
    auto& p = Pair;
    p.KindOfProcess_1 = kpGearShaperCutter;
    p.Zo1 = 25;
    p.Sno1 = Pi * p.Mn / 2 + 0.2;
    p.Dao1 = 57;
    p.Fo1 = 1.25;
    CheckRun run;
    ProfileSteps(run);
    BaseTangent1(run);
    BaseTangent2(run);
    p.Roa1 = 1e3;
    run.Lines.clear();
    ToolChecks(run);
    EXPECT_NEAR(p.Xo1, 0.4 / (4 * 2 * std::tan(20 * Deg)), 1e-12);
    EXPECT_FALSE(p.CheckFlags[20]);
    EXPECT_EQ(Ids(run), std::vector<int>{65196});
    EXPECT_EQ(run.Lines[0].Code, 10);
}

// --- Contact ratios, tip and assembly ------------------------------------------------------

struct ContactCase {
    double BetnDeg;
    double B1, B2;
    std::vector<int> Ids;
};

class ContactRatioCases : public ::testing::TestWithParam<ContactCase> {};

// Alfa2 = Alftw = 0 leaves EpsAlf = Z1·tan Alfa1 / 2π; set to 1.15.
TEST_P(ContactRatioCases, LeastTransverseRatioIsOneForHelicalOneTwoForSpur)
{
    const auto& c = GetParam();
    LoadCheckPair(SpurPair);
    auto& p = Pair;
    p.Betn = c.BetnDeg * Deg;
    p.B1 = c.B1;
    p.B2 = c.B2;
    p.Alfa2 = 0;
    p.Alftw = 0;
    p.Alfa1 = std::atan(1.15 * 2 * Pi / p.Z1);
    p.bw = -1;
    if (p.Betn > 0)
        p.Px = Pi * p.Mn / std::sin(p.Betn);
    CheckRun run;
    ContactRatios(run);
    EXPECT_NEAR(p.EpsAlf, 1.15, 1e-12);
    EXPECT_EQ(Ids(run), c.Ids);
    if (p.Betn > 0) {
        EXPECT_EQ(p.bw, std::min(c.B1, c.B2));
        EXPECT_NEAR(p.EpsBet, std::min(c.B1, c.B2) / p.Px, 1e-15);
    } else {
        EXPECT_EQ(p.bw, -1);
        EXPECT_EQ(p.EpsBet, 0);
    }
    EXPECT_DOUBLE_EQ(p.Epsv, p.EpsAlf + p.EpsBet);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactRatioCases,
                         ::testing::Values(ContactCase{0, 20, 20, {65199}}, ContactCase{12, 30, 25, {}},
                                           ContactCase{12, 25, 30, {}}, ContactCase{12, 25, 25, {}}));

TEST(TipThickness, PointedTeethOfBothGears)
{
    LoadCheckPair(SpurPair);
    CheckRun run;
    BaseCircles(run);
    TipThickness(run);
    EXPECT_TRUE(run.Lines.empty());
    // Large shifts with full tips point the teeth of both gears.
    Pair.X1 = 1.2;
    Pair.Da1 = 40 + 2 * 2 * 2.2;
    Pair.X2 = 1.0;
    BaseCircles(run);
    Pair.Da2 = Pair.Db2 * 1.0001;
    BaseCircles(run);
    TipThickness(run);
    EXPECT_LT(Pair.Sna1, 0.8);
    EXPECT_EQ(Ids(run), (std::vector<int>{65168, 65169}));
    EXPECT_EQ(run.Lines[1].Code, 12);
}

TEST(TipInterferenceMargin, FormulaAndSign)
{
    EXPECT_DOUBLE_EQ(TipInterferenceMargin(20, 60, 40, 120, 0.5, 0.01),
                     0.5 / 3 - std::asin(std::sin(0.5) / 3) + 0.01);
    EXPECT_DOUBLE_EQ(TipInterferenceMargin(20, 60, 80, 20, 0.5, 0), 0.5 / 3 - Pi / 2);
}

TEST(RadialAssembly, TipOfThePinionNotSmallerThanTheGearsRefusesRadialAssembly)
{
    LoadCheckPair(SpurPair);
    Pair.Da2 = Pair.Da1;
    for (int f : {23, 25, 26})
        Pair.CheckFlags[f] = false;
    Pair.CheckFlags[24] = false;
    CheckRun run;
    RadialAssembly(run, {0.0, 1.0});
    ASSERT_EQ(Ids(run), std::vector<int>{65182});
    EXPECT_EQ(run.Lines[0].Code, 14);
    EXPECT_TRUE(Pair.CheckFlags[23] && Pair.CheckFlags[25] && Pair.CheckFlags[26]);
    EXPECT_FALSE(Pair.CheckFlags[24]);
}

struct AssemblyCase {
    const char* Name;
    double K;
    std::vector<int> Ids;
    bool Flag23, Flag25, Flag26;
};

class RadialAssemblyCases : public ::testing::TestWithParam<AssemblyCase> {};

// The spur pair at its radial assembly angle δ' with the constant K chosen to place the margin:
// the margin falls with δ, so a K just below −margin(δ') fails position 2 (δ') alone, and a K
// below −margin(δ' − π/Z1) fails positions 1 to 3.
TEST_P(RadialAssemblyCases, TrialPositions)
{
    LoadCheckPair(SpurPair);
    auto& p = Pair;
    CheckRun run;
    BaseCircles(run);
    const double radial =
        std::acos(std::sqrt((std::pow(p.Da2 / p.Da1, 2) - 1) / (std::pow(double(p.Z2) / p.Z1, 2) - 1)));
    p.CheckFlags[24] = false;
    RadialAssembly(run, {GetParam().K - TipInterferenceMargin(p.Z1, p.Z2, p.Da1, p.Da2, radial, 0), 1.0});
    EXPECT_EQ(Ids(run), GetParam().Ids);
    EXPECT_EQ(p.CheckFlags[23], GetParam().Flag23);
    EXPECT_EQ(p.CheckFlags[25], GetParam().Flag25);
    EXPECT_EQ(p.CheckFlags[26], GetParam().Flag26);
    EXPECT_TRUE(p.CheckFlags[24]); // the cutter check ran and passed
}

INSTANTIATE_TEST_SUITE_P(
    Margins, RadialAssemblyCases,
    ::testing::Values(AssemblyCase{"NoTrials", 1e-9, {}, true, true, true},
                      AssemblyCase{"OnlyPosition2", -1e-9, {65172}, true, true, false},
                      AssemblyCase{"SeveralPositions", -0.05, {65172}, false, true, true}),
    [](const auto& info) { return info.param.Name; });

TEST(RadialAssembly, AssemblyAngleBeyondTheMeshAngleEndsWithoutTheCutterCheck)
{
    LoadCheckPair(SpurPair);
    Pair.CheckFlags[24] = false;
    CheckRun run;
    RadialAssembly(run, {-1.0, 0.0});
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_FALSE(Pair.CheckFlags[24]);
}

struct CutterCase {
    const char* Name;
    std::uint16_t Zo2;
    double Dao2;
};

class CutterNotFedRadially : public ::testing::TestWithParam<CutterCase> {};

// A cutter whose tip circle is not inside the gear's, or with as many teeth as the gear, cannot
// be fed radially: the check fails and the calculation goes on.
TEST_P(CutterNotFedRadially, FailsWithItsMessage)
{
    LoadCheckPair(SpurPair);
    Pair.Zo2 = GetParam().Zo2;
    Pair.Dao2 = GetParam().Dao2;
    Pair.CheckFlags[24] = true;
    CheckRun run;
    BaseCircles(run);
    CutterRadialFeed(run);
    EXPECT_FALSE(Pair.CheckFlags[24]);
    ASSERT_EQ(Ids(run), std::vector<int>{65173});
    EXPECT_EQ(run.Lines[0].Code, 15);
}

INSTANTIATE_TEST_SUITE_P(Cutters, CutterNotFedRadially,
                         ::testing::Values(CutterCase{"TipEqual", 25, 118.05000000000001},
                                           CutterCase{"TipLarger", 25, 130}, CutterCase{"SameTeeth", 60, 55},
                                           CutterCase{"MoreTeeth", 61, 55}),
                         [](const auto& info) { return info.param.Name; });

struct PlanetaryCase {
    const char* Name;
    std::uint8_t Irn;
    std::uint16_t Z1, Z2;
    std::int32_t ZSun, NSat;
    std::vector<int> Ids;
};

class PlanetaryCases : public ::testing::TestWithParam<PlanetaryCase> {};

TEST_P(PlanetaryCases, ConditionsAreIndependent)
{
    const auto& c = GetParam();
    ResetGearPairData();
    Pair.Irn = c.Irn;
    Pair.Z1 = c.Z1;
    Pair.Z2 = c.Z2;
    Pair.Z_Sun = c.ZSun;
    Pair.N_Sat = c.NSat;
    CheckRun run;
    PlanetaryConditions(run);
    EXPECT_EQ(Ids(run), c.Ids);
    for (const auto& line : run.Lines)
        EXPECT_EQ(line.Code, line.Id - 65158);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PlanetaryCases,
    ::testing::Values(PlanetaryCase{"AllHold", irPlanetar, 20, 80, 40, 3, {}},
                      PlanetaryCase{"SimplePair", irSimple, 20, 81, 7, 5, {}},
                      PlanetaryCase{"Coaxiality", irPlanetar, 20, 81, 40, 1, {65174}},
                      PlanetaryCase{"Assembly", irPlanetar, 20, 80, 40, 7, {65175}},
                      PlanetaryCase{"Neighbourhood", irPlanetar, 20, 80, 40, 10, {65176}},
                      PlanetaryCase{"OneSatelliteHasNoNeighbour", irPlanetar, 30, 80, 20, 1, {}},
                      PlanetaryCase{"AllThree", irPlanetar, 20, 81, 40, 10, {65174, 65175, 65176}},
                      // Sums beyond the 32-bit range of the tooth counts.
                      PlanetaryCase{"HugeSunOnePlanet", irPlanetar, 20, 80, INT32_MAX, 1, {65174}},
                      PlanetaryCase{"HugeSunThreePlanets", irPlanetar, 20, 80, INT32_MAX, 3, {65174}}),
    [](const auto& info) { return info.param.Name; });

} // namespace

/*
 * Checks the hardness conversion, the contact, bending, load and tooth form factors, the
 * recommended profile shift and a small text helper against table entries or formulas written out
 * with the test's own numbers. Most of the functions take no arguments: a test writes the inputs
 * into the global Pair, calls the function and reads the results from the same Pair. The fixture
 * resets Pair before each of its tests, but the cases within one test share it, so a field that a
 * case does not set keeps its earlier value.
 */
#include "calc/core/CommonRoutines.h"
#include "calc/core/GearPairData.h"
#include "calc/core/StrengthFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Deg = std::numbers::pi / 180;

class StrengthFactors : public ::testing::Test {
protected:
    // Pair is global and outlives the fixture object, so without the reset an EpsBet or Typ_Gear
    // set by one test would reach the next.
    void SetUp() override
    {
        ResetGearPairData();
        // A geometry as a geometry calculation leaves it, with round numbers.
        Pair.Mn = 2;
        // Angles in Pair are in radians; the per-gear arrays are indexed by gear number, 1 and 2.
        Pair.Alftw = 0.4;
        Pair.Alft = 0.36;
        Pair.Betb = 0;
        Pair.EpsAlf = 1.6;
        Pair.D1 = 40;
        Pair.D2 = 120;
        Pair.Da1 = 44;
        Pair.Da2 = 116;
        Pair.B1 = 30;
        Pair.B2 = 28;
        Pair.HB[1] = Pair.HB[2] = 200;
    }
};

// ConvertHardness works in place: whichever scale a comes in, it leaves Brinell in a and Rockwell
// in b.
TEST(Hardness, EveryRowBothWays)
{
    for (std::size_t row = 0; row < HardnessTable.size(); ++row) {
        const auto [hrc, hb] = HardnessTable[row];
        std::int32_t a = hrc, b = 0;
        ConvertHardness(a, b);
        EXPECT_EQ(a, hb) << "HRC " << hrc;
        EXPECT_EQ(b, hrc);
        a = hb;
        ConvertHardness(a, b);
        EXPECT_EQ(a, hb);
        // HB 225 of row 47 is at the search's end: it reads as HRC 20, not 21.
        EXPECT_EQ(b, hb == 225 ? 20 : hrc) << "HB " << hb;
    }
}

TEST(Hardness, ReferenceCases)
{
    struct Case {
        std::int32_t a, expectedA, expectedB;
    };
    // Up to 100 the input is taken as HRC and kept, while HB stops at 700. From 101 it is HB and
    // kept, and HRC comes from the nearest row, ending at 20 and 67. The whole-number midpoint
    // belongs to the harder row: between 687 and 700 it is 693, so 692 gives 66 and 693 gives 67.
    for (const Case& c : {Case{45, 423, 45}, Case{70, 700, 70}, Case{15, 220, 15}, Case{100, 700, 100},
                          Case{700, 700, 67}, Case{687, 687, 66}, Case{692, 692, 66}, Case{693, 693, 67},
                          Case{226, 226, 21}, Case{227, 227, 21}, Case{228, 228, 22}, Case{225, 225, 20},
                          Case{559, 559, 57}, Case{558, 558, 56}, // 559 is the midpoint of 565 and 553 itself
                          Case{101, 101, 20}, Case{280, 280, 29}, Case{5000, 5000, 67}}) {
        // No case expects -1, so a conversion that left b unwritten would fail.
        std::int32_t a = c.a, b = -1;
        ConvertHardness(a, b);
        EXPECT_EQ(a, c.expectedA) << c.a;
        EXPECT_EQ(b, c.expectedB) << c.a;
    }
}

TEST_F(StrengthFactors, ContactFactors)
{
    Pair.Betb = 0.2;
    Pair.EpsBet = 0.5;
    CalcStressFactors();
    EXPECT_DOUBLE_EQ(Pair.ZH, std::sqrt(2 * std::cos(0.2) / std::tan(0.4)) / std::cos(0.36));
    // For EpsBet below 1 the two terms are blended: (4 - 1.6) · (1 - 0.5) / 3 = 0.4 plus 0.5 / 1.6
    // = 0.3125, and the root of 0.7125 is about 0.844.
    EXPECT_DOUBLE_EQ(Pair.ZEps, std::sqrt(2.4 * 0.5 / 3 + 0.5 / 1.6));
    EXPECT_EQ(Pair.ZE, 190);
    EXPECT_EQ(Pair.YMul, 1);
    EXPECT_EQ(Pair.KHalf, 1);
    EXPECT_EQ(Pair.KFalf, 1);
    EXPECT_DOUBLE_EQ(Pair.YDelta, 1.08 - 0.16 * std::log10(2.0));

    // With no overlap the 1 / EpsAlf term drops out, which leaves the root of 0.8.
    Pair.EpsBet = 0;
    CalcStressFactors();
    EXPECT_DOUBLE_EQ(Pair.ZEps, std::sqrt(2.4 / 3));
}

TEST_F(StrengthFactors, TransverseBendingFactorFromContactRatioOne)
{
    struct Case {
        std::uint16_t contact1, contact2;
        double m;
    };
    Pair.EpsBet = 1;
    // The larger of the two contact grades counts, held to 5..9: grades 4 and 3 act as 5, grades
    // 12 and 9 as 9. The factor then runs from 4 / 6.4 = 0.625 at grade 5 to 6.4 / 6.4 = 1 at
    // grade 9.
    for (const Case& c : {Case{7, 8, 8}, Case{4, 3, 5}, Case{12, 9, 9}, Case{6, 5, 6}}) {
        Pair.Accuracy_1.Contact = c.contact1;
        Pair.Accuracy_2.Contact = c.contact2;
        CalcStressFactors();
        EXPECT_DOUBLE_EQ(Pair.ZEps, std::sqrt(1 / 1.6));
        EXPECT_DOUBLE_EQ(Pair.KFalf, (4 + 0.6 * (c.m - 5)) / 6.4) << c.contact1 << " " << c.contact2;
    }
    // Gear 2 still has grade 5 from the last case, so the pair is at the lower end, where the
    // factor is 1 / EpsAlf.
    Pair.Accuracy_1.Contact = 4;
    CalcStressFactors();
    EXPECT_DOUBLE_EQ(Pair.KFalf, 1 / 1.6);
}

TEST_F(StrengthFactors, ToothErrorAndHelixFactors)
{
    struct Case {
        double betaDeg;
        std::int32_t hb1, hb2;
        double deltaH, deltaF, yBet;
    };
    // One gear at HB 350 or more is enough for the larger DeltaH, whichever gear it is; 349 is
    // not. DeltaF does not react to hardness, just to spur or helical teeth. YBet falls as 1 - β /
    // 120 with β in degrees, down to 0.65 at 42, but is 0.7 at 42.5, so it steps up there.
    for (const Case& c : {Case{0, 350, 200, 0.014, 0.016, 1}, Case{0, 349, 200, 0.006, 0.016, 1},
                          Case{12, 200, 360, 0.004, 0.006, 0.9}, Case{12, 200, 200, 0.002, 0.006, 0.9},
                          Case{36, 200, 200, 0.002, 0.006, 0.7}, Case{40, 200, 200, 0.002, 0.006, 1 - 40.0 / 120},
                          Case{42, 200, 200, 0.002, 0.006, 0.65}, Case{42.5, 200, 200, 0.002, 0.006, 0.7}}) {
        Pair.Betn = c.betaDeg * Deg;
        Pair.HB[1] = c.hb1;
        Pair.HB[2] = c.hb2;
        CalcStressFactors();
        EXPECT_EQ(Pair.DeltaH, c.deltaH) << c.betaDeg;
        EXPECT_EQ(Pair.DeltaF, c.deltaF) << c.betaDeg;
        EXPECT_NEAR(Pair.YBet, c.yBet, 1e-12) << c.betaDeg;
    }
}

TEST_F(StrengthFactors, SizeFactors)
{
    struct Case {
        double d, da, zx, yx;
    };
    // ZX follows the diameter D and YX the tip diameter Da, which is why the two vary separately.
    // Both limits belong to the lower range: Da 300 still gives 1 and 300.5 about 0.965, while
    // 2000 gives 0.765 and 2000.1 the fixed 0.8.
    for (const Case& c : {Case{700, 300, 1, 1}, Case{800, 300.5, std::sqrt(1.07 - 0.08), 1 - 0.2 * 300.5 / 1700},
                          Case{100, 2000, 1, 1 - 400.0 / 1700}, Case{100, 2000.1, 1, 0.8}}) {
        Pair.D1 = Pair.D2 = c.d;
        Pair.Da1 = Pair.Da2 = c.da;
        CalcStressFactors();
        for (std::size_t i = 1; i <= 2; ++i) {
            EXPECT_DOUBLE_EQ(Pair.ZX[i], c.zx) << c.d;
            EXPECT_DOUBLE_EQ(Pair.YX[i], c.yx) << c.da;
        }
    }
    Pair.Da1 = 2000;
    CalcStressFactors();
    EXPECT_NEAR(Pair.YX[1], 0.7647, 1e-4);
    Pair.Da1 = 301;
    CalcStressFactors();
    EXPECT_NEAR(Pair.YX[1], 0.965, 1e-3);
}

TEST_F(StrengthFactors, FaceLoadFactors)
{
    struct Case {
        std::int32_t scheme, hb1, hb2;
        double a, b, c, d;
    };
    // The width ratio is the narrower width, B2, over the smaller diameter, D1.
    const double psi = 28.0 / 40;
    // The coefficients for hard teeth need both gears above HB 350: 351 with 350, or 200 with 700,
    // takes the softer set. This differs from DeltaH, where one gear at 350 suffices. For scheme 3
    // at HB 400, Akhb is 1 + 0.27 · 0.7 + 0.11 · 0.49 = 1.2429.
    for (const Case& c : {Case{1, 351, 351, 0.78, 0.83, 1.233, 1.333}, Case{1, 351, 350, 0.33, 0.34, 0.5184, 0.893},
                          Case{3, 400, 400, 0.27, 0.11, 0.428, 0.148}, Case{5, 200, 200, 0.043, 0.03, 0.04, 0.12},
                          Case{7, 700, 700, 0.03, 0.04, 0.035, 0.075}, Case{7, 200, 700, 0.01, 0.22, 0.033, 0.04}}) {
        Pair.Typ_Gear = c.scheme;
        Pair.HB[1] = c.hb1;
        Pair.HB[2] = c.hb2;
        CalcFaceLoadFactors();
        EXPECT_DOUBLE_EQ(Pair.Akhb, 1 + c.a * psi + c.b * psi * psi) << c.scheme;
        EXPECT_DOUBLE_EQ(Pair.Akfb, 1 + c.c * psi + c.d * psi * psi) << c.scheme;
    }
    // A scheme outside 1..7 leaves the factors as they were.
    for (std::int32_t scheme : {0, 8, -1}) {
        // The factors are set anew for each scheme, so a write by one of them cannot hide behind
        // the values of another.
        Pair.Akhb = 1.5;
        Pair.Akfb = 1.6;
        Pair.Typ_Gear = scheme;
        CalcFaceLoadFactors();
        EXPECT_EQ(Pair.Akhb, 1.5);
        EXPECT_EQ(Pair.Akfb, 1.6);
    }
}

TEST_F(StrengthFactors, DynamicConstants)
{
    struct Case {
        std::uint16_t smooth1, smooth2;
        double mn, wmax, g0;
    };
    // The larger smoothness grade picks the row and the module the column, with 3.55 already in
    // the next column. Grades 6 and 8 at module 5 therefore read grade 8: 410 and 61. Grade 3
    // shares its row with grades 9 and 12.
    for (const Case& c : {Case{4, 4, 2, 32, 17}, Case{5, 4, 3.549, 85, 28}, Case{6, 6, 3.55, 194, 42},
                          Case{7, 6, 2, 240, 47}, Case{6, 8, 5, 410, 61}, Case{3, 3, 2, 700, 73},
                          Case{3, 3, 3.55, 880, 82}, Case{9, 7, 2, 700, 73}, Case{12, 4, 4, 880, 82}}) {
        Pair.Accuracy_1.Smooth = c.smooth1;
        Pair.Accuracy_2.Smooth = c.smooth2;
        Pair.Mn = c.mn;
        CalcDynamicConstants();
        EXPECT_EQ(Pair.Wmax, c.wmax) << c.smooth1 << " " << c.smooth2 << " " << c.mn;
        EXPECT_EQ(Pair.G0, c.g0) << c.smooth1 << " " << c.smooth2 << " " << c.mn;
    }
}

TEST(ToothForm, TablePointsAndInterpolation)
{
    // Every breakpoint below the last one of each axis gives the table value itself.
    for (std::size_t o = 0; o + 1 < ToothFormZo.size(); ++o)
        for (std::size_t z = 0; z + 1 < ToothFormZv.size(); ++z)
            for (std::size_t x = 0; x + 1 < ToothFormX.size(); ++x)
                EXPECT_NEAR(ToothFormFactor(ToothFormZo[o], ToothFormZv[z], ToothFormX[x]), ToothFormTable[o][z][x],
                    1e-12);
    struct Case {
        double zo, zv, x, yf;
    };
    // Between breakpoints the value is linear, and outside the table the end slope is carried on
    // instead of being cut off. Zo 5 lies half a step below 10, so half the difference to Zo 20 is
    // taken away: 3.46 - 0.295 = 3.165. In the same way X 1.2 goes one step past the 3.64 at 1.0.
    for (const Case& c : {Case{25, 40, 0, 3.585}, Case{40, 180, 1.0, 3.64}, Case{10, 40, -0.8, 3.46},
                          Case{20, 100, 0.2, 3.53}, Case{40, 180, 1.2, 3.64 + (3.51 - 3.56)},
                          Case{30, 140, 0.9, 3.56 + (3.51 - 3.56) / 2}, Case{5, 40, -0.8, 3.46 - (4.05 - 3.46) / 2},
                          Case{20, 45, -0.8, 4.05 + (4 - 4.05) / 2}}) {
        EXPECT_NEAR(ToothFormFactor(c.zo, c.zv, c.x), c.yf, 1e-12) << c.zo << " " << c.zv << " " << c.x;
    }
}

TEST_F(StrengthFactors, ToothFormFactorsOfBothGears)
{
    Pair.Z1 = 20;
    Pair.Z2 = 60;
    Pair.X1 = 0.3;
    Pair.X2 = 0.2;
    Pair.Zo2 = 20;
    CalcToothFormFactors();
    // Gear 1 follows a closed formula in tooth count and shift, here about 3.693, while gear 2 is
    // read from the table with its cutter's tooth count Zo2.
    EXPECT_DOUBLE_EQ(Pair.YF[1], 3.47 + 13.2 / 20 - 29.7 * 0.3 / 20 + 0.092 * 0.09);
    EXPECT_NEAR(Pair.YF[2], 3.44, 1e-12);
    // The helix raises the equivalent tooth count by 1 / cos³β.
    Pair.Betn = 20 * Deg;
    CalcToothFormFactors();
    // About 72.3 teeth, so YF is interpolated between the entries for 70 and 80 teeth.
    const double zv = 60 / std::pow(std::cos(20 * Deg), 3);
    EXPECT_NEAR(Pair.YF[2], 3.49 + (3.5 - 3.49) * (zv - 70) / 10, 1e-12);
}

TEST_F(StrengthFactors, RecommendedShift)
{
    // RecommendedShift takes just the tooth count; the profile angle and Ha come from Pair.
    Pair.Alfn = 20 * Deg;
    Pair.Ha = 1;
    const double sin2 = std::pow(std::sin(20 * Deg), 2);
    struct Case {
        double z, expected;
    };
    // Steps of 0, 0.3 and 0.5 begin at 30, 20 and 10 teeth. Below 10 the shift is Ha - z · sin²α /
    // 2, about 0.708 for 5 teeth.
    for (const Case& c : {Case{30, 0}, Case{29, 0.3}, Case{20, 0.3}, Case{19, 0.5}, Case{10, 0.5},
                          Case{5, 1 - 5 * sin2 / 2}, Case{2, 1 - sin2}})
        EXPECT_NEAR(RecommendedShift(c.z), c.expected, 1e-12) << c.z;
}

TEST(NotWord, PassedAndFailed)
{
    std::string s = "x";
    // The string is replaced, not appended to: the "x" is gone after the first call. Both results
    // are two characters wide.
    NotWord(true, s);
    EXPECT_EQ(s, "  ");
    NotWord(false, s);
    EXPECT_EQ(s, "не");
}

} // namespace

/*
 * Runs the complete strength calculation on one worked gear pair and checks the input gate before
 * it, the numbers it produces, the cases it refuses and the report texts read afterwards.
 * SetWorkedPair fills the global Pair, a test changes a few fields, and CalcStrength takes its
 * inputs from Pair and puts its results back there. No fixture resets Pair between tests, so each
 * test refills it itself, and loops that spoil data do so for every case.
 */
#include "WorkedPair.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/Strength.h"
#include "support/core/ClipStr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Strength, EnablingRule)
{
    SetWorkedPair();
    EXPECT_TRUE(StrengthDataComplete());
    // A standing pair is valid input: the speed may be 0 and just a negative one is refused, while
    // the torque, stresses and hardnesses have to be above 0.
    Pair.NVed = 0;
    EXPECT_TRUE(StrengthDataComplete());
    struct Case {
        const char* what;
        // A lambda without captures converts to a plain function pointer; these can do without
        // captures because Pair is global.
        void (*spoil)();
    };
    for (const Case& c : {Case{"Th", [] { Pair.Th = 0; }}, Case{"NVed", [] { Pair.NVed = -1; }},
                          Case{"Sigma_Hd1", [] { Pair.Sigma_Hd[1] = 0; }}, Case{"Sigma_Hd2", [] { Pair.Sigma_Hd[2] = -5; }},
                          Case{"Sigma_Fd1", [] { Pair.Sigma_Fd[1] = 0; }}, Case{"Sigma_Fd2", [] { Pair.Sigma_Fd[2] = 0; }},
                          Case{"HRCHB1", [] { Pair.HRCHB[1] = 0; }}, Case{"HRCHB2", [] { Pair.HRCHB[2] = 0; }}}) {
        // Refilled for each case, so that a refusal can come from the one spoiled field alone.
        SetWorkedPair();
        c.spoil();
        EXPECT_FALSE(StrengthDataComplete()) << c.what;
    }
}

// The window's fields as it reads them: the scheme and the hardness become whole numbers, halves
// to the even one, and a value no 32-bit number holds (a pasted huge one) reads as 0.
TEST(Strength, InputsCopiedWithCheckedRounding)
{
    struct Case {
        double typGear, hrchb1, hrchb2;
        std::int32_t expectedTyp, expected1, expected2;
        bool complete;
    };
    // Completeness is judged on the rounded numbers: a hardness of 0.5 becomes 0 and makes the
    // data incomplete. The scheme is not part of that rule, so 1e12 is stored as scheme 0 and the
    // data still count as complete; CalcStrength is what refuses it. Rounding to even shows in
    // 44.5 giving 44 and 45.5 giving 46.
    for (const Case& c : {Case{3, 45, 280, 3, 45, 280, true}, Case{2.5, 44.5, 45.5, 2, 44, 46, true},
                          Case{3.5, 100.4, 100.6, 4, 100, 101, true}, Case{1e12, 45, 280, 0, 45, 280, true},
                          Case{3, 1e12, 280, 3, 0, 280, false}, Case{3, 45, -1e300, 3, 45, 0, false},
                          Case{3, 0.5, 280, 3, 0, 280, false}}) {
        ResetGearPairData();
        StrengthInputs in;
        in.Typ_Gear = c.typGear;
        in.Mater_Gears[1] = "40Х";
        // A blank material name is copied as it stands and does not make the data incomplete.
        in.Mater_Gears[2] = " ";
        in.Sigma_Hd[1] = 900, in.Sigma_Hd[2] = 700, in.Sigma_Fd[1] = 400, in.Sigma_Fd[2] = 300;
        in.HRCHB[1] = c.hrchb1, in.HRCHB[2] = c.hrchb2;
        in.Th = 150, in.NVed = 0;
        // The fields are written even when the result is false, so the checks below hold for
        // incomplete cases as well.
        EXPECT_EQ(SetStrengthInputs(in), c.complete) << c.typGear << " " << c.hrchb1 << " " << c.hrchb2;
        EXPECT_EQ(Pair.Typ_Gear, c.expectedTyp);
        EXPECT_EQ(Pair.HRCHB[1], c.expected1);
        EXPECT_EQ(Pair.HRCHB[2], c.expected2);
        EXPECT_EQ(Pair.Mater_Gears[1], "40Х");
        EXPECT_EQ(Pair.Mater_Gears[2], " ");
        EXPECT_EQ(Pair.Sigma_Hd[2], 700);
        EXPECT_EQ(Pair.Sigma_Fd[1], 400);
        EXPECT_EQ(Pair.Th, 150);
        EXPECT_EQ(Pair.NVed, 0);
    }
}

TEST(Strength, WholePairAgainstHandValues)
{
    SetWorkedPair();
    CalcStrength();
    const GearPairData& p = Pair;
    // The entered 45 is read as Rockwell and the 280 as Brinell, and each gear ends up with both
    // scales.
    EXPECT_EQ(p.HB[1], 423);
    EXPECT_EQ(p.HRC[1], 45);
    EXPECT_EQ(p.HB[2], 280);
    EXPECT_EQ(p.HRC[2], 29);
    struct Value {
        const char* name;
        double actual, expected;
    };
    // The values build on one another, so the first name reported is nearest to the cause. For
    // example, KHalf = 1.05 + 0.008 · 3.2123 = 1.0757 enters Wht, and Wht enters Sighr. The safety
    // factors close the chain: Akhp1 = 900 / 795.906 = 1.131, and Akfp1 = 400 · YDelta / 529.153 =
    // 0.780. The tolerance is relative, since the magnitudes run from 0.004 to over 7000.
    for (const Value& v : {
             Value{"ZH", p.ZH, 2.2980522612789285},
             Value{"ZEps", p.ZEps, 0.812403840463596},
             Value{"DeltaH", p.DeltaH, 0.004},
             Value{"DeltaF", p.DeltaF, 0.006},
             Value{"YBet", p.YBet, 0.9},
             Value{"YDelta", p.YDelta, 1.031835200693763},
             Value{"Akhb", p.Akhb, 1.085047315594718},
             Value{"Akfb", p.Akfb, 1.2017969763451917},
             Value{"Wmax", p.Wmax, 380},
             Value{"G0", p.G0, 56},
             Value{"YF1", p.YF[1], 3.679023031591408},
             Value{"YF2", p.YF[2], 3.2878945158582886},
             Value{"V", p.V, 3.2122784882955635},
             Value{"Fht", p.Fht, 7334.963325183375},
             Value{"Fft", p.Fft, 7334.963325183375},
             Value{"Whv", p.Whv, 2.6600665909586048},
             Value{"KHvTerm", p.KHvTerm, 0.010154360866552647},
             Value{"Akhv", p.Akhv, 1.0101543608665526},
             Value{"KHalf", p.KHalf, 1.0756982279063645},
             Value{"Wht", p.Wht, 308.863642187781},
             Value{"Sighr", p.Sighr, 795.905636639523},
             Value{"Akhp1", p.Akhp[1], 1.130787317702617},
             Value{"Akhp2", p.Akhp[2], 0.8795012471020355},
             Value{"Wfv", p.Wfv, 3.9900998864379074},
             Value{"KFvTerm", p.KFvTerm, 0.015231541299828972},
             Value{"Akfv", p.Akfv, 1.015231541299829},
             Value{"Wfpt", p.Wfpt, 319.62160232913106},
             Value{"Sigfp1", p.Sigfp[1], 529.1528563633605},
             Value{"Sigfp2", p.Sigfp[2], 472.89695105150497},
             Value{"Akfp1", p.Akfp[1], 0.77999027183572},
             Value{"Akfp2", p.Akfp[2], 0.6545835398596482},
         })
        EXPECT_NEAR(v.actual, v.expected, 1e-9 * std::abs(v.expected)) << v.name;
}

TEST(Strength, StandingPairAndTransverseFactorByGrade)
{
    // At speed 0 the dynamic additions vanish and KHalf is its grade's constant term.
    struct Case {
        std::uint16_t smooth1, smooth2;
        double khalf0, slope;
    };
    // The larger smoothness grade picks the line: 6 and 8 use that of grade 8. Grades 3 and 4
    // share theirs with 9 and above.
    for (const Case& c : {Case{6, 8, 1.05, 0.008}, Case{4, 4, 1.1, 0.0012}, Case{3, 3, 1.1, 0.0012},
                          Case{5, 4, 1, 0.0008}, Case{6, 6, 1, 0.0027}, Case{7, 7, 1.02, 0.005},
                          Case{9, 12, 1.1, 0.0012}}) {
        SetWorkedPair();
        Pair.Accuracy_1.Smooth = c.smooth1;
        Pair.Accuracy_2.Smooth = c.smooth2;
        Pair.NVed = 0;
        CalcStrength();
        EXPECT_EQ(Pair.V, 0);
        EXPECT_EQ(Pair.Whv, 0);
        EXPECT_EQ(Pair.Wfv, 0);
        EXPECT_EQ(Pair.Akhv, 1);
        EXPECT_EQ(Pair.Akfv, 1);
        EXPECT_DOUBLE_EQ(Pair.KHalf, c.khalf0);
        // The second run starts from a Pair that already holds the results of the first, so it
        // also shows that old results do not leak into new ones.
        Pair.NVed = 1500;
        CalcStrength();
        EXPECT_DOUBLE_EQ(Pair.KHalf, c.khalf0 + c.slope * Pair.V) << c.smooth1 << " " << c.smooth2;
    }
    // A spur pair keeps KHalf at 1.
    SetWorkedPair();
    // The pair still turns at its worked speed, so the 1 comes from the spur teeth and not from a
    // speed of 0.
    Pair.Betn = 0;
    Pair.EpsBet = 0;
    CalcStrength();
    EXPECT_EQ(Pair.KHalf, 1);
}

TEST(Strength, DynamicForcesCutToTheLimitEachOnItsOwn)
{
    SetWorkedPair();
    // Both forces grow in proportion to speed, and this is 100 times the worked 1500: Whv goes
    // from 2.66 to 266, under the limit, and Wfv from 3.99 to 399, over it.
    Pair.NVed = 150000; // 321 m/s: Whv 266, Wfv 399 against Wmax 380
    CalcStrength();
    EXPECT_NEAR(Pair.Whv, 266.00665909586048, 1e-9);
    EXPECT_EQ(Pair.Wfv, 380);
    // Doubling the speed again would give a Whv of 532, so now both are cut.
    Pair.NVed = 300000;
    CalcStrength();
    EXPECT_EQ(Pair.Whv, 380);
    EXPECT_EQ(Pair.Wfv, 380);
}

TEST(Strength, TransverseBendingFactorEntersTheBendingForce)
{
    // EpsBet 1 with the larger contact grade 8: KFalf = (4 + 0.6 · 3) / 6.4 = 0.90625, which
    // scales the bending force and stresses of the worked pair and nothing of contact but ZEps.
    SetWorkedPair();
    Pair.EpsBet = 1;
    CalcStrength();
    EXPECT_DOUBLE_EQ(Pair.KFalf, 0.90625);
    // The dynamic factor is found without KFalf and stays as in the worked pair.
    EXPECT_NEAR(Pair.Akfv, 1.015231541299829, 1e-12);
    EXPECT_NEAR(Pair.Wfpt, 319.62160232913106 * 0.90625, 1e-9);
    EXPECT_NEAR(Pair.Sigfp[1], 529.1528563633605 * 0.90625, 1e-9);
    // The stress is the divisor of the safety factor, so a smaller KFalf raises it, here from
    // 0.655 to 0.722.
    EXPECT_NEAR(Pair.Akfp[2], 0.6545835398596482 / 0.90625, 1e-12);
}

TEST(Strength, SizeFactorsDivideThePermissibleStresses)
{
    // A ring gear of 800 mm: ZX = sqrt(0.99) and YX = 1 - 0.2 · 790 / 1700 for gear 2 only; the
    // stresses stay those of the worked pair, whose D1 is still the smaller diameter.
    SetWorkedPair();
    Pair.D2 = 800;
    Pair.Da2 = 790;
    CalcStrength();
    EXPECT_NEAR(Pair.ZX[2], 0.99498743710662, 1e-12);
    EXPECT_NEAR(Pair.YX[2], 0.9070588235294118, 1e-12);
    EXPECT_NEAR(Pair.Sighr, 795.905636639523, 1e-9);
    EXPECT_NEAR(Pair.Sigfp[2], 472.89695105150497, 1e-9);
    // Dividing by a factor below 1 raises the permissible stress and with it the safety: 0.8795 /
    // 0.99499 = 0.8839. Bending does the same with YX.
    EXPECT_NEAR(Pair.Akhp[2], 0.8839320119051822, 1e-12);
    EXPECT_NEAR(Pair.Akfp[2], 0.7216550050333346, 1e-12);
    // Gear 1 kept its small diameters, so its size factors stay at 1 and its safety does not move.
    EXPECT_NEAR(Pair.Akhp[1], 1.130787317702617, 1e-12);
}

TEST(Strength, HardnessOf100IsRockwellAnd101Brinell)
{
    SetWorkedPair();
    // The two sides of the scale border: 100 keeps its HRC and gets the highest HB, 101 keeps its
    // HB and gets the lowest HRC.
    Pair.HRCHB[1] = 100;
    Pair.HRCHB[2] = 101;
    CalcStrength();
    EXPECT_EQ(Pair.HB[1], 700);
    EXPECT_EQ(Pair.HRC[1], 100);
    EXPECT_EQ(Pair.HB[2], 101);
    EXPECT_EQ(Pair.HRC[2], 20);
}

TEST(Strength, SchemeOutsideTheRangeIsRefusedWithNothingWritten)
{
    for (std::int32_t scheme : {0, 8, -3}) {
        SetWorkedPair();
        Pair.Typ_Gear = scheme;
        // For such a scheme CalcFaceLoadFactors leaves Akhb as it finds it, so CalcStrength has to
        // refuse by itself instead of going on with a factor of 0.
        Pair.Akhb = 0;
        try {
            CalcStrength();
            // Reports a call that returned normally, and being non-fatal it lets the remaining
            // schemes run.
            ADD_FAILURE() << "scheme " << scheme << " was calculated";
        } catch (const CalcError& e) {
            // The message has to name the valid range, in Russian "from 1 to 7".
            EXPECT_NE(std::string(e.what()).find("от 1 до 7"), std::string::npos);
        }
        // The factors need HB, so the conversion comes early in the calculation; a 0 here shows
        // that not even that result was stored.
        EXPECT_EQ(Pair.HB[1], 0);
        EXPECT_EQ(Pair.Sighr, 0);
        EXPECT_EQ(Pair.Wht, 0);
    }
}

TEST(Strength, ArithmeticFaultLeavesTheDataAsTheyWere)
{
    // Without a geometry calculation the diameters are 0.
    SetWorkedPair();
    // A floating-point division by 0 yields infinity and throws nothing in C++ by itself, so
    // CalcStrength has to notice the fault and turn it into a CalcError.
    Pair.D1 = 0;
    // A recognisable old result, which has to survive the failed run.
    Pair.Sighr = 123;
    EXPECT_THROW(CalcStrength(), CalcError);
    EXPECT_EQ(Pair.Sighr, 123);
    EXPECT_EQ(Pair.HB[1], 0);
    // ZH does not depend on D1, so its 0 shows that results untouched by the fault are held back
    // too: either everything is written or nothing.
    EXPECT_EQ(Pair.ZH, 0);
}

TEST(Strength, ReportVariables)
{
    SetWorkedPair();
    CalcStrength();
    // Changed after the calculation on purpose: Th reads 12.5 while Fht keeps the force from the
    // old torque, so the report takes stored fields and calculates nothing anew.
    Pair.Th = 12.5;
    struct Case {
        const char* name;
        const char* text;
    };
    // Geometry is given to three decimals without padding, torque, speed and forces are padded to
    // 10 characters, and the other results to 8. Gear 1 is cut by a rack, so its cutter fields Zo1
    // and Xo1 show dashes.
    for (const Case& c : {
             Case{"KindOfProcess_1", "kpRack"}, Case{"KindOfProcess_2", "kpGearShaperCutter"},
             Case{"Z1", "20"}, Case{"Z2", "60"}, Case{"Mn", "2.000"}, Case{"Ha", "1.000"}, Case{"C", "0.250"},
             Case{"Rof", "0.380"}, Case{"B1", "30.000"}, Case{"B2", "28.000"}, Case{"X1", "0.300"},
             Case{"X2", "0.500"},
             Case{"Gear_Step_1", "7-B"}, Case{"Gear_Step_2", "8-B"}, Case{"Zo1", "--"}, Case{"Xo1", "--"},
             Case{"Zo2", "25"}, Case{"Xo2", "0.105"}, Case{"Typ_Gear", "3"}, Case{"Mater_Gears_1", "40Х "},
             Case{"Mater_Gears_2", "45"}, Case{"HRC_1", "45"}, Case{"HRC_2", "29"},
             Case{"Th", "    12.500"}, Case{"NVed", "  1500.000"}, Case{"Fht", "  7334.963"}, Case{"Fft", "  7334.963"},
             Case{"V", "   3.212"}, Case{"Akhb", "   1.085"}, Case{"Whv", "   2.660"}, Case{"Akhv", "   1.010"},
             Case{"Wht", " 308.864"}, Case{"Sighr", " 795.906"}, Case{"Akfb", "   1.202"}, Case{"Wfv", "   3.990"},
             Case{"Akfv", "   1.015"}, Case{"Wfpt", " 319.622"}, Case{"Sigma_Hd1", " 900.000"},
             Case{"Sigma_Hd2", " 700.000"}, Case{"Akhp1", "   1.131"}, Case{"Akhp2", "   0.880"},
             Case{"Sigfp1", " 529.153"}, Case{"Sigfp2", " 472.897"}, Case{"Sigma_Fd1", " 400.000"},
             Case{"Sigma_Fd2", " 300.000"}, Case{"Akfp1", "   0.780"}, Case{"Akfp2", "   0.655"},
         }) {
        const auto value = StrengthReportVariable(c.name);
        // Fatal on purpose, since the next line dereferences the value and an empty optional must
        // not be read.
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(*value, c.text) << c.name;
    }
    // The report adds 0.0001 degree, about a third of an arc second, before forming the text; an
    // angle that comes out of radians a hair under 12 is lifted over it without gaining a whole
    // second.
    EXPECT_EQ(StrengthReportVariable("Betn"), AngleToDMS(12.0001));
    EXPECT_EQ(StrengthReportVariable("Alfn"), AngleToDMS(20.0001));
    // The same angle as a bare number, in radians and with enough digits to read back the
    // identical double.
    EXPECT_EQ(StrengthReportVariable("Betn_Value"), "0.20943951023931953");
    // Names are case-sensitive, and an unknown one gives an empty optional, not an empty text.
    for (const char* unknown : {"Mh_1", "sighr", "Lh_1", ""})
        EXPECT_FALSE(StrengthReportVariable(unknown).has_value()) << unknown;
}

TEST(Strength, ReportOfASpurPairCutByRack)
{
    SetWorkedPair();
    Pair.Betn = 0;
    // Changing the process alone turns the cutter fields into dashes, though Zo2 and Xo2 keep
    // their numbers in Pair. No calculation is run, because these variables rest on inputs.
    Pair.KindOfProcess_2 = kpRack;
    EXPECT_EQ(StrengthReportVariable("Betn"), AngleToDMS(0.0001));
    EXPECT_EQ(StrengthReportVariable("Betn_Value"), "0");
    EXPECT_EQ(StrengthReportVariable("KindOfProcess_2"), "kpRack");
    EXPECT_EQ(StrengthReportVariable("Zo2"), "--");
    EXPECT_EQ(StrengthReportVariable("Xo2"), "--");
}

} // namespace

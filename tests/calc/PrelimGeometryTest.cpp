#include "calc/core/PrelimGeometry.h"

#include "calc/core/CalcError.h"
#include "calc/core/GearPairData.h"
#include "calc/core/Pl_StrConst.h"
#include "support/core/brvTranslator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double Deg = std::numbers::pi / 180;

// A page-2 field whose text shows `value` and whose stored value is the value read from it.
NumEditModel Holding(double value, double minValue = 0, double maxValue = 0)
{
    NumEditModel f;
    f.SetMinValue(minValue);
    f.SetMaxValue(maxValue);
    char text[32];
    f.SetText(std::string(text, std::to_chars(text, text + sizeof text, value).ptr));
    f.Value();
    return f;
}

double Involute(double a) { return std::tan(a) - a; }

// The angle of an involute value, by Newton's method (independent of the module's minimiser).
double AngleOfInvolute(double inv)
{
    double a = 0.5;
    for (int i = 0; i < 60; ++i)
        a -= (Involute(a) - inv) / (std::tan(a) * std::tan(a));
    return a;
}

// The pair of the worked examples: Z1 20, Z2 60, module 2, 20°, spur, cutter Zo2 25 with
// Sno2 = π (so Xo2 = 0) and Dao2 55.
class PrelimGeometryTest : public ::testing::Test {
protected:
    Page2State s;

    void SetUp() override { Start(vcAw); }

    // The example pair in the given variant, with the page-2 fields of a new window.
    void Start(std::uint8_t variant)
    {
        FreeDictionary();
        ResetGearPairData();
        Pair.Z1 = 20;
        Pair.Z2 = 60;
        Pair.Mn = 2;
        Pair.Alfn = 20 * Deg;
        Pair.Ha = 1;
        Pair.C = 0.25;
        Pair.Zo2 = 25;
        Pair.Sno2 = std::numbers::pi;
        Pair.Dao2 = 55;
        Pair.CalcVariant = variant;
        s = Page2State{};
    }

    void Enter()
    {
        const std::vector<std::string> refusals = EnterPage2(s);
        ASSERT_TRUE(refusals.empty()) << refusals.front();
    }
};

TEST_F(PrelimGeometryTest, RefusalsOnEnteringPage2)
{
    struct Case {
        std::uint16_t z1, z2, zo2;
        double dao2;
        std::uint8_t variant;
        double da1, da2;
        std::vector<std::string> expected;
    };
    const std::string teeth = Msg(65231);
    const std::string cutterTeeth =
        "Расчет не может быть выполнен при числе зубьев долбяка\r\nравном или большем числу зубьев колеса!";
    const std::string cutterTip = "Расчет не может быть выполнен:\r\nдиаметр вершин долбяка для обработки колеса не задан!";
    auto tip = [](const char* da, const char* x) { return FillPlaces(Msg(65230), {da, x}); };
    const Case cases[] = {
        {20, 20, 15, 55, vcAw, 0, 0, {teeth}},
        {25, 20, 15, 55, vcAw, 0, 0, {teeth}},
        {20, 60, 25, 55, vcDa, 55.0, 118, {}}, // X1 = 2.75
        {20, 60, 25, 55, vcDa, 56.0, 118, {}}, // X1 = 3.0
        {20, 60, 25, 55, vcDa, 60.0, 118, {tip("60", "4")}},
        {20, 60, 25, 55, vcDa, 39.0, 118, {tip("39", "-1.25")}},
        {20, 60, 25, 55, vcDa, 60.0, 100, {tip("60", "4"), tip("100", "-4")}},
        {20, 60, 25, 55, vcAw, 60.0, 100, {}}, // the tip diameters count only in variant vcDa
        // Data whose divisions would not be finite.
        {20, 60, 60, 125, vcX, 0, 0, {cutterTeeth}},
        {20, 60, 70, 145, vcX, 0, 0, {cutterTeeth}},
        {20, 60, 25, 0, vcX, 0, 0, {cutterTip}},
        {30, 30, 30, 0, vcX, 0, 0, {teeth, cutterTeeth, cutterTip}},
    };
    for (const Case& c : cases) {
        Start(c.variant);
        Pair.Z1 = c.z1;
        Pair.Z2 = c.z2;
        Pair.Zo2 = c.zo2;
        Pair.Dao2 = c.dao2;
        Pair.Da1 = c.da1;
        Pair.Da2 = c.da2;
        EXPECT_EQ(Page2Refusals(), c.expected) << c.z1 << " " << c.z2 << " " << c.da1;
    }
    // The refusal test of variant vcDa stores the shift coefficients of the tip diameters.
    Start(vcDa);
    Pair.Da1 = 60;
    Pair.Da2 = 100;
    Page2Refusals();
    EXPECT_DOUBLE_EQ(Pair.X1, 4.0);
    EXPECT_DOUBLE_EQ(Pair.X2, -4.0);

    // Entering page 2 with a refusal sets nothing up.
    Start(vcX);
    Pair.Z1 = 60;
    s.X_1e = Holding(0.1);
    EXPECT_EQ(EnterPage2(s), std::vector<std::string>{teeth});
    EXPECT_EQ(s.X_1e.TextValue(), 0.1);
    EXPECT_EQ(Pair.Alft, 0);
    EXPECT_EQ(Pair.RefCentreDist, 0);
}

TEST_F(PrelimGeometryTest, ByCentreDistance)
{
    Pair.CalcVariant = vcAw;
    Pair.Aw = 40; // the reference centre distance
    Enter();
    EXPECT_DOUBLE_EQ(Pair.RefCentreDist, 40);
    EXPECT_NEAR(Pair.Alftw, Pair.Alft, 1e-7);
    EXPECT_NEAR(s.FXE, 0, 1e-9);
    EXPECT_DOUBLE_EQ(s.XE.TextValue(), 0);
    // The equal-strength split 13.2·40/(29.7·80), shown with 3 decimals and taken from there.
    EXPECT_NEAR(EqualStrengthSplit(0).X1, 0.2222, 5e-5);
    EXPECT_DOUBLE_EQ(s.X_1e.TextValue(), 0.222);
    EXPECT_DOUBLE_EQ(s.X_2e.TextValue(), 0.222);
    EXPECT_DOUBLE_EQ(Pair.X1, 0.222);
    EXPECT_FALSE(s.ShiftsRed);
    EXPECT_TRUE(s.PanelXVisible);
    EXPECT_EQ(s.Focus, Page2Focus::X_1e);
    EXPECT_DOUBLE_EQ(Pair.U, 3);
    EXPECT_DOUBLE_EQ(Pair.D1, 40);
    EXPECT_DOUBLE_EQ(Pair.D2, 120);
    EXPECT_NEAR(Pair.Dw1, 40, 1e-9);
    EXPECT_NEAR(Pair.Dw2, 120, 1e-9);
    EXPECT_DOUBLE_EQ(Pair.Df1, 40 - 2 * (1 - 0.222 + 0.25) * 2);

    // A value the user left in a field wins over the split; the mismatch shows red.
    Start(vcAw);
    Pair.Aw = 40;
    s.X_2e = Holding(0.5);
    Enter();
    EXPECT_DOUBLE_EQ(s.X_1e.TextValue(), 0.222);
    EXPECT_DOUBLE_EQ(s.X_2e.TextValue(), 0.5);
    EXPECT_DOUBLE_EQ(Pair.X2, 0.5);
    EXPECT_TRUE(s.ShiftsRed);

    // A centre distance at or below a0·cos αt gives the angle 0, and the calculation goes on
    // (with a cutter small enough for the X2 of -0.83 that the split gives).
    Start(vcAw);
    Pair.Aw = 30;
    Pair.Zo2 = 15;
    Pair.Dao2 = 35;
    Enter();
    EXPECT_EQ(Pair.Alftw, 0);
}

TEST_F(PrelimGeometryTest, ByShiftCoefficients)
{
    Pair.CalcVariant = vcX;
    Pair.X1 = 0.3;
    Pair.X2 = 0.3;
    Enter();
    EXPECT_DOUBLE_EQ(s.FXE, 0);
    EXPECT_NEAR(Pair.Alftw, Pair.Alft, 1e-15);
    EXPECT_NEAR(Pair.Aw, 40, 1e-13);
    EXPECT_FALSE(s.PanelXVisible);
    EXPECT_EQ(s.Focus, Page2Focus::Da1_s);
    EXPECT_DOUBLE_EQ(Pair.Xo2, 0);
}

TEST_F(PrelimGeometryTest, ByTipDiameters)
{
    Pair.CalcVariant = vcDa;
    Pair.Da1 = 45.2;
    Pair.Da2 = 118;
    s.Focus = Page2Focus::X_1e;
    s.PanelXVisible = true;
    Enter();
    EXPECT_EQ(s.Focus, Page2Focus::Unchanged); // the variant leaves the focus alone
    EXPECT_FALSE(s.PanelXVisible);             // and hides the shift fields it does not fill
    EXPECT_EQ(s.TipPasses, 4);
    EXPECT_NEAR(Pair.X1, 0.3153, 5e-5);
    EXPECT_NEAR(Pair.X2, 0.2864, 5e-5);
    EXPECT_NEAR(Pair.Aw, 39.942, 5e-4);
    // The tail gives back the tip diameters the iteration started from.
    EXPECT_NEAR(Pair.Da1, 45.2, 0.005);
    EXPECT_NEAR(Pair.Da2, 118, 0.005);
    EXPECT_NEAR(Pair.k2, 0.25 - 0.125 * Pair.X2, 1e-12);
}

// The refusals of the tip-diameter iteration leave `Pair` as it was before entering page 2. The
// cases that swung without end, ran away or took 519 passes with the minimiser's angles pass
// through a negative involute of the cutter engagement at once: the minimiser gave 0 or its start
// point -0.5 there (no root), and the true mirror root makes the iteration run away.
TEST_F(PrelimGeometryTest, TipDiameterIterationRefusals)
{
    const std::string noSettle = "Расчет по диаметрам вершин не сходится.\r\nДальнейший расчет не "
                                 "выполняется!\r\nИзмените значения диаметров!";
    auto cutter = [](const char* zo2) {
        return "Расчет не может быть выполнен:\r\nстаночное зацепление колеса с долбяком (число зубьев "
               "долбяка " + std::string(zo2) + ") невозможно:\r\nсмещение колеса слишком мало для этого долбяка!";
    };
    // Settles after 7 passes on X1 = -1.042, which the entry test refuses for a tip diameter.
    const std::string range = FillPlaces(Msg(65230), {"40", "-1.04207"});
    struct Case {
        std::uint16_t zo2;
        double da1, da2;
        std::string refusal; // a prefix of the one refusal
    };
    const Case cases[] = {
        {15, 45.2, 115, noSettle}, // swings between two states for ever
        {50, 45.2, 116, cutter("50")},
        {30, 50, 118, cutter("30")},
        {50, 45.2, 112, cutter("50")},
        {15, 40, 115.5, range.substr(0, range.find("-1.04207") + 8)},
    };
    for (const Case& c : cases) {
        Start(vcDa);
        Pair.Zo2 = c.zo2;
        Pair.Dao2 = 2 * c.zo2 + 5;
        Pair.Da1 = c.da1;
        Pair.Da2 = c.da2;
        const GearPairData before = Pair;
        const std::vector<std::string> refusals = EnterPage2(s);
        ASSERT_EQ(refusals.size(), 1u) << c.zo2 << " " << c.da2;
        EXPECT_TRUE(refusals[0].starts_with(c.refusal)) << c.zo2 << " " << c.da2 << ": " << refusals[0];
        EXPECT_TRUE(Pair == before) << c.zo2 << " " << c.da2;
        EXPECT_EQ(s.TipPasses, 0);
    }
    // Slow data within the bound still settle where they settled with the minimiser's angles
    // (0.2201, -0.4187 after 679 passes), within the iteration's own tolerance.
    Start(vcDa);
    Pair.Da1 = 45.2;
    Pair.Da2 = 115;
    Enter();
    EXPECT_EQ(s.TipPasses, 678);
    EXPECT_NEAR(Pair.X1, 0.2201, 1e-3);
    EXPECT_NEAR(Pair.X2, -0.4187, 1e-3);
}

TEST_F(PrelimGeometryTest, AgreesWithTheTextbookRelationsOfInternalGears)
{
    struct Case {
        std::uint16_t z1, z2;
        double mn, alfa, beta, x1, x2;
    };
    const Case cases[] = {
        {20, 60, 2, 20, 0, 0.3, 0.5},
        {18, 57, 3, 20, 0, -0.2, 0.4},
        {24, 71, 2.5, 20, 15, 0.1, 0.6},
        {17, 45, 4, 25, 30, 0.5, 0.5},
        {30, 90, 1.5, 20, 12.5, 0.4, 0.2},
    };
    for (const Case& c : cases) {
        auto startPair = [&](std::uint8_t variant) {
            Start(variant);
            Pair.Z1 = c.z1;
            Pair.Z2 = c.z2;
            Pair.Mn = c.mn;
            Pair.Alfn = c.alfa * Deg;
            Pair.Betn = c.beta * Deg;
            Pair.Sno2 = std::numbers::pi * c.mn / 2;
        };
        startPair(vcX);
        Pair.X1 = c.x1;
        Pair.X2 = c.x2;
        Enter();
        const double alft = std::atan(std::tan(Pair.Alfn) / std::cos(Pair.Betn));
        const double alftw = AngleOfInvolute(Involute(alft) + 2 * (c.x2 - c.x1) * std::tan(Pair.Alfn) / (c.z2 - c.z1));
        const double a0 = (c.z2 - c.z1) * c.mn / (2 * std::cos(Pair.Betn));
        const double aw = a0 * std::cos(alft) / std::cos(alftw);
        EXPECT_NEAR(Pair.Alft, alft, 1e-12) << c.z1;
        EXPECT_NEAR(Pair.Alftw, alftw, 1e-14) << c.z1;
        EXPECT_NEAR(Pair.Aw, aw, 1e-12) << c.z1;
        EXPECT_NEAR(Pair.Dw2 - Pair.Dw1, 2 * aw, 1e-12) << c.z1;
        EXPECT_NEAR(Pair.Dw2 / Pair.Dw1, double(c.z2) / c.z1, 1e-12) << c.z1;

        // Back from that centre distance, the total shift comes out again.
        startPair(vcAw);
        Pair.Aw = aw;
        Enter();
        EXPECT_NEAR(s.FXE, c.x2 - c.x1, 1e-6) << c.z1;
        EXPECT_NEAR(Pair.X2 - Pair.X1, c.x2 - c.x1, 0.0011) << c.z1; // shown with 3 decimals
    }
}

TEST_F(PrelimGeometryTest, CutterEngagementAndK2)
{
    struct Case {
        double x2, k2;
        std::uint16_t zo2; // the cutter of 25 teeth cannot cut the gear of X2 = -0.8
    };
    for (const Case& c : {Case{1, 0.125, 25}, Case{2, 0, 25}, Case{-0.8, 0.35, 15}, Case{2.5, 0, 25}}) {
        Start(vcX);
        Pair.X1 = c.x2;
        Pair.X2 = c.x2;
        Pair.Zo2 = c.zo2;
        Pair.Dao2 = 2 * c.zo2 + 5;
        Enter();
        EXPECT_DOUBLE_EQ(Pair.k2, c.k2) << c.x2;
        // Gear 2 with its cutter: inv αtw02 = inv αt + 2(x2 − xo2)·tan α/(z2 − zo2).
        const double dz = 60 - c.zo2;
        const double alftw02 = AngleOfInvolute(Involute(Pair.Alft) + 2 * c.x2 * std::tan(Pair.Alfn) / dz);
        EXPECT_NEAR(Pair.Alftw02, alftw02, 1e-14) << c.x2;
        EXPECT_NEAR(Pair.Aw02, dz * std::cos(Pair.Alft) / std::cos(alftw02), 1e-12) << c.x2;
        EXPECT_NEAR(Pair.Df2, 2 * Pair.Aw02 + Pair.Dao2, 1e-12) << c.x2;
        EXPECT_NEAR(Pair.Alfa02, std::acos(c.zo2 * 2 * std::cos(Pair.Alft) / Pair.Dao2), 1e-12) << c.x2;
    }
}

// A cutter whose engagement with the ring gear has a negative involute (its operating angle
// would be the mirror angle) is refused wherever the engagement is set up, and nothing changes.
TEST_F(PrelimGeometryTest, CutterThatCannotCutTheGearIsRefused)
{
    const std::string refusal = FillPlaces(Translate(CutterEngagementRefusal), {"25"});
    // Entering page 2: X2 = -0.8 with the cutter of 25 teeth (inv αtw02 = -0.0017).
    for (std::uint8_t variant : {vcX, vcAw}) {
        Start(variant);
        Pair.X1 = -0.8;
        Pair.X2 = -0.8;
        Pair.Aw = 30; // by centre distance: the split gives X2 = -0.83
        s.X_1e = Holding(0.1);
        const GearPairData before = Pair;
        const Page2State fields = s;
        EXPECT_EQ(EnterPage2(s), std::vector<std::string>{refusal}) << int(variant);
        EXPECT_TRUE(Pair == before) << int(variant);
        EXPECT_EQ(s.X_1e.Text(), fields.X_1e.Text());
    }
    // A page-2 shift that the cutter cannot cut.
    Start(vcAw);
    Pair.Aw = 40;
    Enter();
    const GearPairData before = Pair;
    const Page2State fields = s;
    s.X_2e.SetText("-0.8");
    try {
        X_2eChanged(s);
        ADD_FAILURE() << "no refusal";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.what(), refusal);
    }
    EXPECT_TRUE(Pair == before);
    EXPECT_EQ(s.X_1e.Text(), fields.X_1e.Text());
    EXPECT_EQ(s.Da2_.Text(), fields.Da2_.Text());
}

TEST_F(PrelimGeometryTest, TruncatedTipDiametersSurviveWithinOnePercent)
{
    Pair.CalcVariant = vcX;
    Pair.X1 = 0.3;
    Pair.X2 = 0.3;
    Enter();
    const double da1 = Pair.Da1, da2 = Pair.Da2, df1 = Pair.Df1, df2 = Pair.Df2;
    EXPECT_DOUBLE_EQ(s.Da1_s.TextValue(), std::round(da1 * 1000) / 1000);
    EXPECT_DOUBLE_EQ(s.Da1_s.MaxValue(), s.Da1_.TextValue());
    EXPECT_DOUBLE_EQ(s.Da1_s.MinValue(), (da1 + df1) / 2);
    EXPECT_DOUBLE_EQ(s.Da2_s.MaxValue(), (da2 + df2) / 2);
    EXPECT_DOUBLE_EQ(s.Da2_s.MinValue(), s.Da2_.TextValue());

    struct Case {
        double da1s, da2s;
        bool keep1, keep2;
    };
    const Case cases[] = {
        {0.995 * da1, 1.005 * da2, true, true},
        {0.98 * da1, 1.02 * da2, false, false},
        {1.001 * da1, 0.999 * da2, false, false},
    };
    for (const Case& c : cases) {
        s.Da1_s = Holding(c.da1s, s.Da1_s.MinValue(), s.Da1_s.MaxValue());
        s.Da2_s = Holding(c.da2s, s.Da2_s.MinValue(), s.Da2_s.MaxValue());
        Enter();
        EXPECT_NEAR(s.Da1_s.TextValue(), c.keep1 ? c.da1s : da1, 5e-4) << c.da1s;
        EXPECT_NEAR(s.Da2_s.TextValue(), c.keep2 ? c.da2s : da2, 5e-4) << c.da2s;
    }
}

TEST_F(PrelimGeometryTest, ShiftFieldsKeepTheTotalShift)
{
    Pair.CalcVariant = vcAw;
    Pair.Aw = 40.5;
    Enter();
    const double xe = s.FXE;
    const double alftw = Pair.Alftw, aw = Pair.Aw, df1 = Pair.Df1;
    ASSERT_GT(xe, 0.2);

    CalcXforStrength(s);
    const ShiftPair split = EqualStrengthSplit(xe);
    EXPECT_NEAR(s.X_1e.TextValue(), split.X1, 5e-4);
    EXPECT_NEAR(s.X_2e.TextValue(), split.X2, 5e-4);

    // Typing into edtX_2e: edtX_1e follows with X2 − XE, the typed X2 stays. The total shift is
    // now the difference of the two fields as they show it.
    EXPECT_NEAR(s.FXE, xe, 1e-3);
    double fxe = s.FXE;
    s.X_2e.SetText("0.9");
    X_2eChanged(s);
    EXPECT_DOUBLE_EQ(s.X_2e.TextValue(), 0.9);
    EXPECT_NEAR(s.X_1e.TextValue(), 0.9 - fxe, 5e-4);
    EXPECT_DOUBLE_EQ(Pair.X2, 0.9);
    EXPECT_FALSE(s.ShiftsRed);
    // The tip diameters follow the new shifts; angle, centre distance and Df1 stay.
    EXPECT_NEAR(Pair.Da1, Pair.D1 + 2 * 2 * (1 + Pair.X1 + s.FDy - Pair.dy02), 1e-9);
    EXPECT_DOUBLE_EQ(s.Da1_s.TextValue(), s.Da1_.TextValue());
    EXPECT_EQ(Pair.Alftw, alftw);
    EXPECT_EQ(Pair.Aw, aw);
    EXPECT_EQ(Pair.Df1, df1);

    // The program setting edtX_1e to a and then edtX_2e to b leaves b and b − FXE.
    fxe = s.FXE;
    if (s.X_1e.SetValue(0.1))
        X_1eChanged(s);
    if (s.X_2e.SetValue(0.7))
        X_2eChanged(s);
    EXPECT_DOUBLE_EQ(s.X_2e.TextValue(), 0.7);
    EXPECT_NEAR(s.X_1e.TextValue(), 0.7 - fxe, 5e-4);

    // Computing one shift from the other and the total shift.
    s.X_1e.SetText("0.05");
    Pair.X2 = 0.6;
    CalcX1forX2(s);
    EXPECT_NEAR(s.X_1e.TextValue(), 0.6 - s.XE.TextValue(), 1e-12);
    Pair.X1 = 0.2;
    CalcX2forX1(s);
    EXPECT_NEAR(s.X_2e.TextValue(), 0.2 + s.XE.TextValue(), 1e-12);

    // While the window is loading, a change recomputes nothing.
    s.WindowVisible = false;
    const double da1 = Pair.Da1;
    s.X_1e.SetText("0.8");
    RecalcTipDiameters(s);
    EXPECT_EQ(Pair.Da1, da1);
}

TEST_F(PrelimGeometryTest, Page1Suggestions)
{
    Pair.Betn = 60 * Deg;
    EXPECT_NEAR(ReferenceCentreDistance(), 80, 1e-12);
    struct Case {
        std::uint16_t z1, z2;
        std::int32_t sun;
    };
    for (const Case& c : {Case{20, 60, 20}, Case{20, 40, 0}, Case{25, 40, -10}}) {
        Pair.Z1 = c.z1;
        Pair.Z2 = c.z2;
        EXPECT_EQ(SuggestedSunTeeth(), c.sun);
    }
}

TEST_F(PrelimGeometryTest, ArithmeticFaultsChangeNothing)
{
    // Data that pass the refusals but cannot be calculated, or whose values are no longer finite.
    constexpr double Huge = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::uint8_t variant;
        std::uint16_t z1;
        double mn, aw, c, alfn, dao2, da1, da2, x1, x2;
    };
    const Case cases[] = {
        {"module 0", vcX, 20, 0, 0, 0.25, 20, 55, 0, 0, 0, 0},
        {"centre distance 0", vcAw, 20, 2, 0, 0.25, 20, 55, 0, 0, 0, 0},
        {"no teeth on gear 1", vcX, 0, 2, 0, 0.25, 20, 55, 0, 0, 0, 0},
        // Df1 = -inf, and the limit of edtDa1_s with it.
        {"clearance 1e308", vcX, 20, 2, 0, 1e308, 20, 55, 0, 0, 0.3, 0.3},
        {"clearance -1e308", vcX, 20, 2, 0, -1e308, 20, 55, 0, 0, 0.3, 0.3},
        // Df2 = 2·Aw02 + Dao2 = +inf.
        {"module 1e300", vcAw, 20, 1e300, 4e301, 0.25, 20, Huge, 0, 0, 0, 0},
        // The cutter's shift divides by tan 0, after the refusal test has stored X1, X2.
        {"profile angle 0", vcDa, 20, 2, 0, 0.25, 0, 55, 45.2, 118, 0.111, 0.222},
    };
    for (const Case& c : cases) {
        Start(c.variant);
        Pair.Z1 = c.z1;
        Pair.Mn = c.mn;
        Pair.Aw = c.aw;
        Pair.C = c.c;
        Pair.Alfn = c.alfn * Deg;
        Pair.Dao2 = c.dao2;
        Pair.Da1 = c.da1;
        Pair.Da2 = c.da2;
        Pair.X1 = c.x1;
        Pair.X2 = c.x2;
        const GearPairData before = Pair;
        s.Focus = Page2Focus::Da1_s;
        EXPECT_THROW(EnterPage2(s), CalcError) << c.what;
        EXPECT_TRUE(Pair == before) << c.what << ": X1 " << Pair.X1 << " Df1 " << Pair.Df1 << " Df2 " << Pair.Df2;
        EXPECT_EQ(s.Focus, Page2Focus::Da1_s) << c.what;
        EXPECT_EQ(s.Da1_s.MinValue(), 0) << c.what;
    }
}

TEST(Page2Field, ClampsWhileTheLimitsDiffer)
{
    NumEditModel f = Holding(1);
    f.SetMaxValue(10);
    EXPECT_TRUE(f.SetValue(12));
    EXPECT_EQ(f.TextValue(), 10);
    f.SetMinValue(11); // the stored 10 moves up to the new lower limit
    EXPECT_EQ(f.TextValue(), 11);
    f.SetMinValue(0);
    f.SetMaxValue(0);
    EXPECT_TRUE(f.SetValue(1.23456));
    EXPECT_EQ(f.TextValue(), 1.235);
    EXPECT_FALSE(f.SetValue(1.23456));
    EXPECT_FALSE(f.SetValue(1.2346)); // the text stays «1.235»
    EXPECT_EQ(f.Value(), 1.235);
}

} // namespace

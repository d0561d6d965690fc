/*
 * Checks how StoreGeomInput carries the first input page into the global Pair, and how
 * Page2Enabled then decides from Pair whether the second page opens. Most tests start from one
 * complete input, change a field, store it and read Pair back; the test of the opening conditions
 * fills Pair directly. Pair and the loaded dictionary outlive a test, so the fixture clears them
 * before each one. The calculation variant has to be in Pair before the store, because it selects
 * which fields are taken.
 */
#include "calc/core/GeomInput.h"

#include "calc/core/GearPairData.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

constexpr double Deg = std::numbers::pi / 180;

class GeomInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A dictionary left loaded would change the text that counts as a rack, and the
        // untranslated word in Complete() would then be stored as a shaper cutter.
        FreeDictionary();
        ResetGearPairData();
    }
    void TearDown() override { FreeDictionary(); }

    // Page 1 of a complete simple spur pair fixed by shift coefficients, gear 1 cut by a rack;
    // the other fields as a new task shows them.
    static GeomInput Complete()
    {
        GeomInput in;
        in.Z1 = 20;
        in.Z2 = 60;
        in.MnText = "2.000";
        in.AlfDeg = 20;
        in.Ha = 1;
        in.C = 0.25;
        in.Rof = 0.38;
        in.B1 = 20;
        in.B2 = 20;
        in.Dr1 = 3.5;
        in.Dr2 = 3.5;
        in.KindOfProcess_1 = "рейка";
        in.IrnIndex = irSimple;
        in.N_Sat = 1;
        return in;
    }
};

TEST_F(GeomInputTest, StoresPageOneAsTheFieldsHoldIt)
{
    // The store reads this variant to take X1 and X2. The cutter's 17 is a marker that has to
    // survive the store.
    Pair.CalcVariant = vcX;
    Pair.Zo1 = 17;
    GeomInput in = Complete();
    // A decimal comma is accepted like a point, so this reads as 2.5.
    in.MnText = "2,5";
    // 8 degrees, 6 minutes and 36 seconds make 8 + 0.1 + 0.01 = 8.11 degrees, which Pair holds in
    // radians.
    in.BetDeg = 8;
    in.BetMin = 6;
    in.BetSec = 36;
    in.AlfDeg = 20;
    in.Ha = 0.8;
    in.C = 0.3;
    in.Rof = 0.4;
    in.X1 = 0.3;
    in.X2 = 0.4;
    // Aw and Da1 are given values so that the zeros expected in Pair show them being passed over,
    // not merely empty.
    in.Aw = 99;
    in.Da1 = 98;
    in.Z_Sun = 7;
    in.N_Sat = 2.5; // halves go to the even neighbour; the 0.01 lifts this one to 3
    StoreGeomInput(in);
    EXPECT_EQ(Pair.Z1, 20);
    EXPECT_EQ(Pair.Z2, 60);
    EXPECT_DOUBLE_EQ(Pair.Mn, 2.5);
    EXPECT_DOUBLE_EQ(Pair.Betn, (8 + 6 / 60.0 + 36 / 3600.0) * Deg);
    EXPECT_DOUBLE_EQ(Pair.Alfn, 20 * Deg);
    EXPECT_DOUBLE_EQ(Pair.Ha, 0.8);
    EXPECT_DOUBLE_EQ(Pair.C, 0.3);
    EXPECT_DOUBLE_EQ(Pair.Rof, 0.4);
    EXPECT_DOUBLE_EQ(Pair.B1, 20);
    EXPECT_DOUBLE_EQ(Pair.Dr2, 3.5);
    EXPECT_DOUBLE_EQ(Pair.X1, 0.3);
    EXPECT_DOUBLE_EQ(Pair.X2, 0.4);
    EXPECT_EQ(Pair.Aw, 0) << "only the fields of the current variant";
    EXPECT_EQ(Pair.Da1, 0);
    EXPECT_EQ(Pair.KindOfProcess_1, kpRack);
    EXPECT_EQ(Pair.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(Pair.Zo1, 17) << "the cutter is no field of page 1";
    EXPECT_EQ(Pair.Irn, irSimple);
    EXPECT_EQ(Pair.Z_Sun, 7);
    EXPECT_EQ(Pair.N_Sat, 3);
}

// Every case fills all five fields, and only those of its variant may arrive. An unknown variant
// such as 7 takes none of them.
TEST_F(GeomInputTest, RowNineByVariant)
{
    struct Case {
        std::uint8_t variant;
        double aw, x1, x2, da1, da2;
    };
    const Case cases[] = {
        {vcAw, 40, 0, 0, 0, 0},
        {vcX, 0, 0.3, 0.4, 0, 0},
        {vcDa, 0, 0, 0, 45.2, 118},
        {7, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, the 40 stored by the vcAw case could still be in Pair when the vcX
        // case expects 0.
        ResetGearPairData();
        Pair.CalcVariant = c.variant;
        GeomInput in = Complete();
        in.Aw = 40;
        in.X1 = 0.3;
        in.X2 = 0.4;
        in.Da1 = 45.2;
        in.Da2 = 118;
        StoreGeomInput(in);
        EXPECT_EQ(Pair.Aw, c.aw) << int(c.variant);
        EXPECT_EQ(Pair.X1, c.x1) << int(c.variant);
        EXPECT_EQ(Pair.X2, c.x2) << int(c.variant);
        EXPECT_EQ(Pair.Da1, c.da1) << int(c.variant);
        EXPECT_EQ(Pair.Da2, c.da2) << int(c.variant);
    }
}

// Counts a field's type cannot hold count as 0; a module text that is no number reads as 0.
// A tooth count or module of 0 keeps page 2 closed.
TEST_F(GeomInputTest, BadInputReadsAsZero)
{
    struct Case {
        const char* what;
        std::function<void(GeomInput&)> set;
        std::function<bool()> zero;
        bool closesPageTwo;
    };
    // A count of 0 for the sun or the satellites leaves page 2 open here, because Complete()
    // describes a simple train: the sun matters only to a planetary one, and the satellites are no
    // condition at all.
    const Case cases[] = {
        {"Z1 -20", [](GeomInput& in) { in.Z1 = -20; }, [] { return Pair.Z1 == 0; }, true},
        {"Z1 70000", [](GeomInput& in) { in.Z1 = 70000; }, [] { return Pair.Z1 == 0; }, true},
        {"Z2 1e300", [](GeomInput& in) { in.Z2 = 1e300; }, [] { return Pair.Z2 == 0; }, true},
        {"Mn abc", [](GeomInput& in) { in.MnText = "abc"; }, [] { return Pair.Mn == 0; }, true},
        {"Mn empty", [](GeomInput& in) { in.MnText = ""; }, [] { return Pair.Mn == 0; }, true},
        {"Z_Sun 1e300", [](GeomInput& in) { in.Z_Sun = 1e300; }, [] { return Pair.Z_Sun == 0; }, false},
        {"N_Sat -1e300", [](GeomInput& in) { in.N_Sat = -1e300; }, [] { return Pair.N_Sat == 0; }, false},
    };
    for (const Case& c : cases) {
        ResetGearPairData();
        // The cutter of gear 2 is not set through the input, and a 0 there would keep page 2
        // closed in every case.
        Pair.Zo2 = 25;
        Pair.CalcVariant = vcX;
        GeomInput in = Complete();
        in.Z_Sun = 5;
        in.N_Sat = 3;
        // The bad value goes in last, over an otherwise complete input, so nothing else can be the
        // cause when page 2 stays closed.
        c.set(in);
        StoreGeomInput(in);
        EXPECT_TRUE(c.zero()) << c.what;
        EXPECT_EQ(Page2Enabled(Pair, true), !c.closesPageTwo) << c.what;
    }
}

TEST_F(GeomInputTest, CuttingOfGearOneByTheTranslatedRack)
{
    struct Case {
        const char* text;
        std::uint8_t kind;
    };
    // With a dictionary the list shows "rack", and only that text counts as a rack.
    LoadDictionaryBytes(Utf8ToCp1251("\"рейка\"=\"rack\"\r\n"));
    // The comparison is exact: different capitals, the untranslated word and an empty text all end
    // as the shaper cutter.
    const Case cases[] = {{"rack", kpRack}, {"рейка", kpGearShaperCutter}, {"Rack", kpGearShaperCutter},
                          {"долбяк", kpGearShaperCutter}, {"", kpGearShaperCutter}};
    for (const Case& c : cases) {
        GeomInput in = Complete();
        in.KindOfProcess_1 = c.text;
        StoreGeomInput(in);
        EXPECT_EQ(Pair.KindOfProcess_1, c.kind) << c.text;
    }
}

TEST_F(GeomInputTest, TrainKindOnlyFromTheTwoItems)
{
    const struct {
        int index;
        std::uint8_t irn;
    } cases[] = {{0, irSimple}, {1, irPlanetar}, {-1, irPlanetar}, {2, irPlanetar}};
    // Pair is not reset between these cases, so their order counts: index 0 turns this planetary
    // kind into a simple one, index 1 turns it back, and -1 and 2 must then still find it
    // planetary.
    Pair.Irn = irPlanetar;
    for (const auto& c : cases) {
        GeomInput in = Complete();
        in.IrnIndex = c.index;
        StoreGeomInput(in);
        EXPECT_EQ(Pair.Irn, c.irn) << c.index;
    }
}

// Each condition on its own keeps page 2 closed.
TEST_F(GeomInputTest, PageTwoOpensOnlyWhenEveryConditionHolds)
{
    // Puts Pair into a state that meets every condition, so that a single change is enough to show
    // what closes the page.
    auto complete = [] {
        ResetGearPairData();
        GearPairData& p = Pair;
        p.Z1 = 20;
        p.Z2 = 60;
        p.Mn = 2;
        p.B1 = 20;
        p.B2 = 20;
        p.Dr1 = 3.5;
        p.Dr2 = 3.5;
        p.Zo2 = 25;
        p.Irn = irSimple;
        p.CalcVariant = vcX;
        p.KindOfProcess_1 = kpRack;
        p.KindOfProcess_2 = kpGearShaperCutter;
    };
    struct Case {
        const char* what;
        std::function<void(GearPairData&)> change;
        // The result of the angle check is an argument and not part of Pair, so the same complete
        // Pair opens or closes with it.
        bool anglesValid;
        bool open;
    };
    // A variant or train kind brings its own conditions: the planetary cases need a sun above 0,
    // vcAw needs Aw, and vcDa needs both diameters. An unknown train kind is refused even with a
    // sun of 20.
    const Case cases[] = {
        {"complete", [](GearPairData&) {}, true, true},
        {"Z1 0", [](GearPairData& p) { p.Z1 = 0; }, true, false},
        {"Z2 0", [](GearPairData& p) { p.Z2 = 0; }, true, false},
        {"Mn 0", [](GearPairData& p) { p.Mn = 0; }, true, false},
        {"Mn negative", [](GearPairData& p) { p.Mn = -2; }, true, false},
        {"B1 0", [](GearPairData& p) { p.B1 = 0; }, true, false},
        {"B2 0", [](GearPairData& p) { p.B2 = 0; }, true, false},
        {"Dr1 0", [](GearPairData& p) { p.Dr1 = 0; }, true, false},
        {"Dr2 0", [](GearPairData& p) { p.Dr2 = 0; }, true, false},
        {"Zo2 0", [](GearPairData& p) { p.Zo2 = 0; }, true, false},
        {"an angle out of its limits", [](GearPairData&) {}, false, false},
        {"planetary without sun", [](GearPairData& p) { p.Irn = irPlanetar; }, true, false},
        {"planetary, negative sun", [](GearPairData& p) { p.Irn = irPlanetar, p.Z_Sun = -20; }, true, false},
        {"planetary with sun", [](GearPairData& p) { p.Irn = irPlanetar, p.Z_Sun = 20; }, true, true},
        {"unknown train kind", [](GearPairData& p) { p.Irn = 2, p.Z_Sun = 20; }, true, false},
        {"vcAw without Aw", [](GearPairData& p) { p.CalcVariant = vcAw; }, true, false},
        {"vcAw with Aw", [](GearPairData& p) { p.CalcVariant = vcAw, p.Aw = 40; }, true, true},
        {"vcDa without Da1", [](GearPairData& p) { p.CalcVariant = vcDa, p.Da2 = 118; }, true, false},
        {"vcDa without Da2", [](GearPairData& p) { p.CalcVariant = vcDa, p.Da1 = 45; }, true, false},
        {"vcDa with both", [](GearPairData& p) { p.CalcVariant = vcDa, p.Da1 = 45, p.Da2 = 118; }, true, true},
        {"vcX ignores Aw and Da", [](GearPairData& p) { p.Aw = 0, p.Da1 = 0; }, true, true},
        {"gear 1 shaper-cut without cutter", [](GearPairData& p) { p.KindOfProcess_1 = kpGearShaperCutter; }, true,
         false},
        {"gear 1 shaper-cut with cutter",
         [](GearPairData& p) { p.KindOfProcess_1 = kpGearShaperCutter, p.Zo1 = 17; }, true, true},
        {"gear 1 by rack ignores Zo1", [](GearPairData& p) { p.Zo1 = 0; }, true, true},
        {"Z1 = Z2 is refused later, not here", [](GearPairData& p) { p.Z1 = 60; }, true, true},
        {"N_Sat is no condition", [](GearPairData& p) { p.N_Sat = 0; }, true, true},
    };
    for (const Case& c : cases) {
        // The changes act on the global Pair, so it is completed again each time; otherwise the Z1
        // of 0 from the second case would close the page for the later ones.
        complete();
        c.change(Pair);
        EXPECT_EQ(Page2Enabled(Pair, c.anglesValid), c.open) << c.what;
    }
}

} // namespace

/*
 * Checks how a measuring diameter is picked from a DBF table that depends on Pair.Betn. The
 * fixture fills the shared Pair and writes two small tables; the tests then vary Pair or a table
 * before calling the functions.
 */
#include "calc/core/MeasuringDiameter.h"

#include "calc/core/GearPairData.h"
#include "DbfFixture.h"

#include <gtest/gtest.h>

namespace {

class MeasuringDiameter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        Pair.DataDir = dir.Path();
        Pair.Mn = 2; // target 3.4
        dir.Write("gear_b02.DBF", "DIAM:N:8:3\n3.000\n3.400\n3.500\n4.000\n3.500\n");
        dir.Write("gear_b01.DBF", "DIAM:N:8:3\n3.969\n4.500\n");
    }
    // Pair is global, so its values would otherwise leak into later tests.
    void TearDown() override { ResetGearPairData(); }

    DbfFixtureDir dir;
};

TEST_F(MeasuringDiameter, RecommendsTheSmallestDiameterAboveTheTarget)
{
    EXPECT_EQ(MeasuringDiameterTable(), "gear_b02.DBF");
    // The target is 1.7 times Mn and the match is strict: 3.4 only equals it, so 3.5 wins.
    EXPECT_DOUBLE_EQ(ChooseMeasuringDiameter(), 3.5);
    Pair.Mn = 2.35; // target 3.995
    EXPECT_DOUBLE_EQ(ChooseMeasuringDiameter(), 4.0);
    Pair.Mn = 3; // target 5.1: nothing above it
    EXPECT_EQ(ChooseMeasuringDiameter(), 0);
}

TEST_F(MeasuringDiameter, HelicalPairTakesTheBalls)
{
    Pair.Betn = 0.2;
    EXPECT_EQ(MeasuringDiameterTable(), "gear_b01.DBF");
    EXPECT_DOUBLE_EQ(ChooseMeasuringDiameter(), 3.969);
}

// Row counts from 1. For 0 it marks the recommended 3.5; otherwise a diameter not below the
// current one, so 3.6 leads to 4.0. For 5 nothing fits and row 1 is given. Of the two 3.5 rows the
// first counts.
TEST_F(MeasuringDiameter, CurrentRowOfTheList)
{
    struct Case {
        double current;
        int row;
    };
    // Rows: 3.0, 3.4, 3.5, 4.0, 3.5.
    const Case cases[] = {{0, 3}, {3.6, 4}, {3.5, 3}, {5, 1}, {3.0, 1}, {3.2, 2}};
    for (const Case& c : cases) {
        const MeasuringDiameterList list = ListMeasuringDiameters(c.current);
        EXPECT_EQ(list.Row, c.row) << c.current;
        EXPECT_DOUBLE_EQ(list.Recommended, 3.5) << c.current;
        EXPECT_EQ(list.Diameters, (std::vector<double>{3.0, 3.4, 3.5, 4.0, 3.5})) << c.current;
    }
}

TEST_F(MeasuringDiameter, MissingOrEmptyTableOffersNothing)
{
    dir.Write("gear_b02.DBF", "DIAM:N:8:3\n");
    EXPECT_EQ(ChooseMeasuringDiameter(), 0);
    EXPECT_TRUE(ListMeasuringDiameters(0).Diameters.empty());
    // Row is 1 even without rows, so it does not prove that an entry exists.
    EXPECT_EQ(ListMeasuringDiameters(0).Row, 1);
    Pair.DataDir = dir.Path() + "none/";
    EXPECT_EQ(ChooseMeasuringDiameter(), 0);
}

}

/*
 * Checks which cutter table a helix angle selects, which of its rows are offered for a gear, which
 * row is preselected and how the angle text splits into numbers. The list tests work on the global
 * Pair: SetUp loads it and writes the tables, a test changes single fields, and the next
 * ListCutters call must follow them. Expected values come from the rows in CutterTables.h.
 */
#include "calc/core/CutterChoice.h"

#include "calc/core/GearPairData.h"
#include "CutterTables.h"

#include <gtest/gtest.h>

namespace {

// Pair outlives a test, so TearDown resets it; otherwise a changed Mn or DataDir would reach later
// tests.
class CutterChoice : public ::testing::Test {
protected:
    void SetUp() override { SetUpCutterPair(dir); }
    void TearDown() override { ResetGearPairData(); }

    static std::vector<double> Teeth(const CutterList& list)
    {
        std::vector<double> zo;
        for (const CutterRow& row : list.Rows)
            zo.push_back(row.Zo);
        return zo;
    }

    DbfFixtureDir dir;
};

// The 20° limit belongs to gear_b04: one second more moves to gear_b05. A negative angle has no
// table.
TEST_F(CutterChoice, TableByHelixAngle)
{
    struct Case {
        double betn;
        const char* table;
    };
    const Case cases[] = {
        {0, "gear_b03.DBF"},
        {Radians(15, 0, 0), "gear_b04.DBF"},
        {Radians(20, 0, 0), "gear_b04.DBF"},
        {Radians(20, 0, 1), "gear_b05.DBF"},
        {Radians(30, 0, 0), "gear_b05.DBF"},
        {-0.1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutterTable(c.betn), c.table) << c.betn;
}

TEST_F(CutterChoice, RowsWhoseToothCountSuitsTheGear)
{
    // Gear 1 of 40 teeth: 20 and 80 are divisors or multiples, 40 equal, 0 no tooth count.
    EXPECT_EQ(Teeth(ListCutters(1, 0)), (std::vector<double>{25, 34, 27}));
    // Gear 2 of 81 teeth: 27 divides it.
    EXPECT_EQ(Teeth(ListCutters(2, 0)), (std::vector<double>{20, 25, 34, 40, 80}));
    EXPECT_EQ(Teeth(ListCutters(7, 0)), Teeth(ListCutters(2, 0)));
    // The rows for 2.250 and 2.2 both have 34 teeth, so a single 34 shows that only one of them
    // matched.
    Pair.Mn = 2.25;
    EXPECT_EQ(Teeth(ListCutters(1, 0)), (std::vector<double>{34}));
    Pair.Z1 = 0;
    Pair.Mn = 2;
    EXPECT_TRUE(ListCutters(1, 0).Rows.empty());
}

TEST_F(CutterChoice, ValuesRoundedAndSpurAngleEmpty)
{
    const CutterList list = ListCutters(2, 0);
    ASSERT_FALSE(list.Rows.empty());
    EXPECT_DOUBLE_EQ(list.Rows[0].Dao, 45.2);
    EXPECT_DOUBLE_EQ(list.Rows[0].Fo, 1.25);
    EXPECT_DOUBLE_EQ(list.Rows[0].Sno, 3.36);
    EXPECT_DOUBLE_EQ(list.Rows[1].Dao, 55.2);
    // The spur table has no BET column to take an angle from.
    EXPECT_EQ(list.Rows[0].BetaS, "");
}

TEST_F(CutterChoice, PreselectedRow)
{
    struct Case {
        std::uint16_t zoCurrent;
        int current;
    };
    // Positions count from 1 in the list 25, 34, 27; 0 and 99 are not in it and fall back to the
    // first row.
    const Case cases[] = {{0, 1}, {34, 2}, {27, 3}, {99, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ListCutters(1, c.zoCurrent).Current, c.current) << c.zoCurrent;
}

TEST_F(CutterChoice, HelicalCuttersCarryTheirAngle)
{
    Pair.Betn = Radians(15, 0, 0);
    const CutterList list = ListCutters(1, 33);
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.Rows[0].BetaS, "15°00'00\"");
    EXPECT_EQ(list.Rows[1].BetaS, "15°25'30\"");
    EXPECT_EQ(list.Current, 2);
    Pair.Betn = Radians(23, 0, 0);
    EXPECT_EQ(ListCutters(1, 0).Rows.at(0).BetaS, "23°00'00\"");
}

TEST_F(CutterChoice, NoTableOrNoCutterGivesAnEmptyList)
{
    Pair.Betn = -0.1;
    EXPECT_TRUE(ListCutters(1, 0).Rows.empty());
    EXPECT_EQ(ListCutters(1, 0).Current, 0);
    // Back to the spur table, so that only module 3, which has no row, can empty the list.
    Pair.Betn = 0;
    Pair.Mn = 3;
    EXPECT_TRUE(ListCutters(1, 0).Rows.empty());
    Pair.DataDir = dir.Path() + "none/";
    Pair.Mn = 2;
    EXPECT_TRUE(ListCutters(1, 0).Rows.empty());
}

TEST(CutterHelix, FieldsReadByCharacterNotByte)
{
    struct Case {
        const char* betaS;
        HelixFields fields;
    };
    // In UTF-8 "°" is two bytes: read by bytes, the minutes would start at the degree sign.
    const Case cases[] = {
        {"15°25'30\"", {15, 25, 30}},
        {"08°05'07\"", {8, 5, 7}},
        {"23°00'00\"", {23, 0, 0}},
        {"", {0, 0, 0}},
        {"15°2", {15, 2, 0}},
    };
    // "15°2" ends inside the minutes: its one digit reads as 2 and the absent seconds as 0.
    for (const Case& c : cases) {
        const HelixFields f = HelixFieldsOfBetaS(c.betaS);
        EXPECT_EQ(f.Deg, c.fields.Deg) << c.betaS;
        EXPECT_EQ(f.Min, c.fields.Min) << c.betaS;
        EXPECT_EQ(f.Sec, c.fields.Sec) << c.betaS;
    }
}

}

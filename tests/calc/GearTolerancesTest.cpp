#include "calc/core/GearTolerances.h"

#include "calc/core/CalcError.h"
#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "tests/calc/ToleranceTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

class GearTolerances : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        Pair.DataDir = dir.Path();
        // Two module rows for Fr of grade 7, one for Fvw; the value names its row and column.
        dir.Write("gear_b06.DBF",
                  "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n"
                  "1,7,1.00,11,12,13,14\n"
                  "1,7,3.50,21,22,23,24\n"
                  "1,7,6.30,31,32,33,34\n"
                  "2,7,100.00,41,42,43,44\n"
                  "1,8,3.50,51,52,53,54\n");
        dir.Write("gear_b07.DBF",
                  "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:3,D2:N:3,D3:N:3,D4:N:3,D5:N:3,D6:N:3\n"
                  "1,7,100.00,1,2,3,4,5,6\n");
        dir.Write("gear_b08.DBF",
                  "SOPR:C:1,STEP:N:2,D1:N:4,D2:N:4,D3:N:4,D4:N:4,D5:N:4,D6:N:4,D7:N:4,D8:N:4,D9:N:4,"
                  "D10:N:4,D11:N:4,D12:N:4\n"
                  "c,6,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n"
                  "C,6,-61,-62,-63,-64,-65,-66,-67,-68,-69,-70,-71,-72\n"
                  "C,7,-71,-72,-73,-74,-75,-76,-77,-78,-79,-80,-81,-82\n"
                  "C,9,-91,-92,-93,-94,-95,-96,-97,-98,-99,-100,-101,-102\n");
        std::string runout = "DOP:C:1";
        for (int k = 1; k <= 21; ++k)
            runout += ",D" + std::to_string(k) + ":N:4";
        std::string rowC = "c", rowB = "b";
        for (int k = 1; k <= 21; ++k) {
            rowC += "," + std::to_string(100 + k);
            rowB += "," + std::to_string(200 + k);
        }
        dir.Write("gear_b09.DBF", runout + "\n" + rowB + "\n" + rowC + "\n");
        dir.Write("gear_b18.DBF", runout + "\n" + rowC + "\n");
    }
    void TearDown() override { ResetGearPairData(); }

    DbfFixtureDir dir;
};

// Diameter ranges include their upper end; a size within a millionth of a bound is at the bound.
TEST_F(GearTolerances, B06ByGradeModuleAndDiameter)
{
    struct Case {
        std::uint16_t tip, grade;
        double mn, d;
        TolValue expected;
    };
    const Case cases[] = {
        {1, 7, 1.0, 100, Given(21)},   // a module equal to a row's bound belongs to the next row
        {1, 7, 0.5, 100, Given(11)},   // below the first bound
        {1, 7, 3.49, 125, Given(21)},
        {1, 7, 3.49, 125.0000005, Given(21)},
        {1, 7, 3.49, 125.001, Given(22)},
        {1, 7, 3.5, 400, Given(32)},
        {1, 7, 3.5, 1600, Given(34)},
        {1, 7, 3.5, 1600.001, NotStandardised}, // past the last bound
        {1, 7, 6.3, 100, NotStandardised},      // no module row above 6.3
        {2, 7, 40, 500, Given(43)},
        {1, 8, 2, 500, Given(53)},
        {1, 9, 2, 500, NotStandardised},        // no row of that grade
        {3, 7, 2, 500, NotStandardised},        // no row of that tolerance
    };
    for (const Case& c : cases) {
        Pair.Mn = c.mn;
        EXPECT_EQ(GetTolB06(c.tip, c.grade, c.d), c.expected) << c.tip << " " << c.grade << " " << c.mn << " " << c.d;
    }
}

// The face-width columns begin at their lower bound, as before.
TEST_F(GearTolerances, B07ByFaceWidth)
{
    Pair.Mn = 2;
    const std::pair<double, TolValue> cases[] = {
        {0, Given(1)},      {39.99, Given(1)}, {40, Given(2)},  {159.9, Given(3)},        {160, Given(4)},
        {399.99, Given(5)}, {400, Given(6)},   {629.9, Given(6)}, {630, NotStandardised}, {700, NotStandardised},
    };
    for (auto [b, expected] : cases)
        EXPECT_EQ(GetTolB07(1, 7, b), expected) << b;
    EXPECT_EQ(GetTolB07(1, 8, 50), NotStandardised);
    EXPECT_EQ(GetTolB07(2, 7, 50), NotStandardised);
}

TEST_F(GearTolerances, B08ByMatingGradeAndDiameter)
{
    struct Case {
        char mating;
        std::uint16_t grade;
        double d;
        TolValue expected;
    };
    const Case cases[] = {
        {'C', 3, 79.9, Given(-61)}, {'C', 6, 80, Given(-61)},      {'C', 6, 80.001, Given(-62)},
        {'C', 7, 1000, Given(-80)}, {'C', 8, 1250, Given(-101)},   {'C', 9, 100, Given(-92)},
        {'C', 7, 1600, Given(-82)}, {'C', 7, 1600.5, NotStandardised},
        {'C', 10, 100, NotStandardised}, {'c', 12, 50, NotStandardised}, {'c', 5, 50, Given(-1)},
        {'B', 7, 100, NotStandardised},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTolB08(c.mating, c.grade, c.d), c.expected) << c.mating << " " << c.grade << " " << c.d;
}

// Runout ranges include their upper end: the columns D1..D21 end at 8, 10, 12, 16, 20, 25, 32,
// 40, 50, 60, 80, 100, 125, 160, 200, 250, 320, 400, 500, 630 and 800 um.
TEST_F(GearTolerances, B09AndB18ByKindAndRunout)
{
    const std::pair<double, TolValue> cases[] = {
        {0, Given(101)},   {7.99, Given(101)},  {8, Given(101)},   {8.001, Given(102)},
        {25, Given(106)},  {25.001, Given(107)}, {60, Given(110)},  {60.5, Given(111)},
        {320, Given(117)}, {320.001, Given(118)}, {630, Given(120)}, {800, Given(121)},
        {800.5, NotStandardised},
    };
    for (auto [fr, expected] : cases) {
        EXPECT_EQ(GetTolB09('c', fr), expected) << fr;
        EXPECT_EQ(GetTolB18('c', fr), expected) << fr;
    }
    EXPECT_EQ(GetTolB09('b', 9), Given(202));
    EXPECT_EQ(GetTolB18('b', 9), NotStandardised);
    EXPECT_EQ(GetTolB09('C', 9), NotStandardised);
    EXPECT_EQ(GetTolB09('\0', 9), NotStandardised);
}

// A cell that holds no number, left blank or missing from a table of fewer columns (D1 to D17 of
// an older runout table), gives no value: not a 0 that would read as the standard's.
TEST_F(GearTolerances, CellWithoutANumberIsNotStandardised)
{
    dir.Write("gear_b06.DBF",
              "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n"
              "1,7,3.50,,22,23,24\n");
    std::string runout = "DOP:C:1";
    std::string row = "c";
    for (int k = 1; k <= 17; ++k) {
        runout += ",D" + std::to_string(k) + ":N:4";
        row += "," + std::to_string(100 + k);
    }
    dir.Write("gear_b09.DBF", runout + "\n" + row + "\n");
    Pair.Mn = 2;
    EXPECT_EQ(GetTolB06(1, 7, 100), NotStandardised);
    EXPECT_EQ(GetTolB06(1, 7, 200), Given(22));
    EXPECT_EQ(GetTolB09('c', 320), Given(117));
    EXPECT_EQ(GetTolB09('c', 355), NotStandardised);
}

// A missing table is no statement of the standard: 0, without the mark.
TEST_F(GearTolerances, MissingTablesGiveZero)
{
    Pair.DataDir = dir.Path() + "none/";
    Pair.Mn = 2;
    EXPECT_EQ(GetTolB06(1, 7, 100), Given(0));
    EXPECT_EQ(GetTolB07(1, 7, 100), Given(0));
    EXPECT_EQ(GetTolB08('C', 7, 100), Given(0));
    EXPECT_EQ(GetTolB09('c', 10), Given(0));
    EXPECT_EQ(GetTolB18('c', 10), Given(0));
}

// A damaged table, shorter than its header announces, ends the calculation with a message instead
// of yielding 0 as for a missing table: also a look-up whose row lies before the cut, since the
// table's other values are lost. A table cut inside its header or field descriptors cannot be
// opened, and gives 0 as a missing one does.
TEST_F(GearTolerances, TableCutShortEndsEveryLookUpOnIt)
{
    const std::string path = dir.Path() + "gear_b06.DBF";
    Pair.Mn = 2;
    ASSERT_EQ(GetTolB06(1, 7, 100), Given(21));
    for (std::uintmax_t size : {257 + 4 * 30 + 10, 257 + 3 * 30, 257 + 5}) { // header of 7 fields, records of 30 bytes
        std::filesystem::resize_file(path, size);
        EXPECT_THROW(GetTolB06(1, 7, 100), CalcError) << size;
        EXPECT_THROW(GetTolB06(1, 8, 100), CalcError) << size;
        EXPECT_THROW(GetTolB06(2, 7, 100), CalcError) << size;
    }
    for (std::uintmax_t size : {32 + 7 * 32 - 1, 20}) {
        std::filesystem::resize_file(path, size);
        EXPECT_EQ(GetTolB06(1, 7, 100), Given(0)) << size;
    }
}

// A look-up reads its table again when the file is no longer the one it read: rewritten with the
// same size, replaced by another file, rewritten with its modification time set back, or removed;
// both for a table just written and for one old enough to be kept in memory. Only the look-ups of
// one session (the check calculation's twenty) share what the first of them found.
TEST_F(GearTolerances, TableReplacedOnDiskBetweenTwoLookUpsGivesTheNewValue)
{
    auto table = [](int value) {
        return "TIP:C:1,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n1,7,3.50," + std::to_string(value) +
               ",22,23,24\n";
    };
    struct Case {
        const char* what;
        std::function<void(const DbfFixtureDir&)> replace;
        double expected;
    };
    const Case cases[] = {
        {"rewritten", [&](const DbfFixtureDir& d) { d.Write("gear_b06.DBF", table(31)); }, 31},
        {"replaced by another file",
         [&](const DbfFixtureDir& d) {
             std::filesystem::rename(d.Write("other.DBF", table(41)), d.Path() + "gear_b06.DBF");
         },
         41},
        {"rewritten with its old modification time",
         [&](const DbfFixtureDir& d) {
             const std::string path = d.Path() + "gear_b06.DBF";
             struct stat before {};
             ASSERT_EQ(stat(path.c_str(), &before), 0);
             d.Write("gear_b06.DBF", table(51));
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         51},
        {"removed", [&](const DbfFixtureDir& d) { std::filesystem::remove(d.Path() + "gear_b06.DBF"); }, 0},
    };
    Pair.Mn = 2;
    std::vector<std::unique_ptr<DbfFixtureDir>> oldTables;
    for (const Case& c : cases) {
        dir.Write("gear_b06.DBF", table(21));
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, 21) << c.what;
        c.replace(dir);
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, c.expected) << c.what;
        oldTables.push_back(std::make_unique<DbfFixtureDir>());
        oldTables.back()->Write("gear_b06.DBF", table(21));
    }
    // Tables whose time stamps are older than their resolution may show, kept once read.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Pair.DataDir = oldTables[i]->Path();
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, 21) << cases[i].what;
        cases[i].replace(*oldTables[i]);
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, cases[i].expected) << cases[i].what << ", old table";
    }

    Pair.DataDir = dir.Path();
    dir.Write("gear_b06.DBF", table(21));
    {
        TDbfLookUpSession session;
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, 21);
        dir.Write("gear_b06.DBF", table(61));
        EXPECT_EQ(GetTolB06(1, 7, 100).Value, 21);
    }
    EXPECT_EQ(GetTolB06(1, 7, 100).Value, 61);
}

// TIP is read as a whole number from its first character: a number field right-aligned in two
// characters reads " 1" as 0, and no row matches.
TEST_F(GearTolerances, TipWithLeadingBlankMatchesNothing)
{
    dir.Write("gear_b06.DBF",
              "TIP:N:2,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n"
              "1,7,3.50,21,22,23,24\n");
    Pair.Mn = 2;
    EXPECT_EQ(GetTolB06(1, 7, 100), NotStandardised);
    dir.Write("gear_b06.DBF",
              "TIP:N:1,STEP:N:2,MODULN:N:6:2,D1:N:5,D2:N:5,D3:N:5,D4:N:5\n"
              "1,7,3.50,21,22,23,24\n");
    EXPECT_EQ(GetTolB06(1, 7, 100), Given(21));
}

}

// The tables the build puts into DataDir: their fields, the forms the readers rely on, and the
// order of their values.

#include "calc/core/CutterChoice.h"
#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GearTolerances.h"
#include "calc/core/MeasuringDiameter.h"
#include "support/core/CodePage.h"
#include "tests/calc/ToleranceTables.h"
#include "tools/dbfwrite/DbfWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace {

std::string ColumnName(int k)
{
    return "D" + std::to_string(k);
}

std::vector<std::string> Columns(int count)
{
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k)
        names.push_back(ColumnName(k));
    return names;
}

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every record of a shipped table, each field read as text.
using Record = std::map<std::string, std::string>;

std::vector<Record> ReadTable(const std::string& name, std::vector<std::string>* fieldNames = nullptr)
{
    TDbfTable t;
    EXPECT_TRUE(DbfOpen(t, std::string(ZALBO_DATADIR) + name)) << name;
    std::vector<std::string> names;
    for (int k = 1; k <= t.FieldCount; ++k) {
        std::string n;
        for (int i = 0; i < 11 && IsNameChar(static_cast<char>(t.Fields[k][i])); ++i)
            n += static_cast<char>(t.Fields[k][i]);
        names.push_back(n);
    }
    std::vector<Record> records;
    for (std::int32_t n = 1; n <= DbfRecordCount(t); ++n) {
        DbfGoTo(t, n);
        Record r;
        for (const std::string& f : names)
            r[f] = DbfReadString(t, f);
        records.push_back(r);
    }
    if (t.F)
        DbfClose(t);
    if (fieldNames)
        *fieldNames = names;
    return records;
}

double Real(const Record& r, const std::string& field)
{
    double value = 0;
    std::string kept;
    for (char c : r.at(field))
        if (c != ' ')
            kept += c;
    std::from_chars(kept.data(), kept.data() + kept.size(), value);
    return value;
}

bool Blank(const Record& r, const std::string& field)
{
    return r.at(field).find_first_not_of(' ') == std::string::npos;
}

TEST(ShippedTables, EveryTableHasTheFieldsItsReadersName)
{
    const std::map<std::string, std::vector<std::string>> fields = {
        {"gear_b01.DBF", {"DIAM"}},
        {"gear_b02.DBF", {"DIAM"}},
        {"gear_b03.DBF", {"MODUL", "ZO", "DAO", "FO", "SNO"}},
        {"gear_b04.DBF", {"MODUL", "ZO", "DAO", "FO", "SNO", "BET"}},
        {"gear_b05.DBF", {"MODUL", "ZO", "DAO", "FO", "SNO", "BET"}},
        {"gear_b06.DBF", With({"TIP", "STEP", "MODULN"}, Columns(4))},
        {"gear_b07.DBF", With({"TIP", "STEP", "MODULN"}, Columns(6))},
        {"gear_b08.DBF", With({"SOPR", "STEP"}, Columns(12))},
        {"gear_b09.DBF", With({"DOP"}, Columns(21))},
        {"gear_b18.DBF", With({"DOP"}, Columns(21))},
        {"gear_b15.DBF", {"MATERIAL", "SIGMA_HD", "SIGMA_FD", "SH", "SIGMA_RHD", "SIGMA_RFD", "SF", "HRC_HB", "MF", "NOTE"}},
    };
    for (const auto& [table, expected] : fields) {
        std::vector<std::string> names;
        const std::vector<Record> records = ReadTable(table, &names);
        EXPECT_EQ(names, expected) << table;
        EXPECT_FALSE(records.empty()) << table;
    }
}

TEST(ShippedTables, KeyFieldsInTheFormTheLookUpsRead)
{
    for (const char* table : {"gear_b06.DBF", "gear_b07.DBF"})
        for (const Record& r : ReadTable(table)) {
            EXPECT_NE(r.at("TIP").front(), ' ') << table; // read as a whole number from its start
            EXPECT_GT(Real(r, "MODULN"), 0) << table;
        }
    for (const Record& r : ReadTable("gear_b08.DBF"))
        EXPECT_NE(std::string("HEDCBA").find(r.at("SOPR")), std::string::npos) << r.at("SOPR");
    for (const char* table : {"gear_b09.DBF", "gear_b18.DBF"})
        for (const Record& r : ReadTable(table))
            EXPECT_NE(std::string("hdcbaxyz").find(r.at("DOP")), std::string::npos) << r.at("DOP");
    for (const char* table : {"gear_b04.DBF", "gear_b05.DBF"})
        for (const Record& r : ReadTable(table)) {
            const std::string& bet = r.at("BET");
            ASSERT_EQ(bet.size(), 6u) << table;
            EXPECT_EQ(bet.find_first_not_of("0123456789"), std::string::npos) << bet;
        }
}

// Rows of one TIP and STEP ascend by MODULN; no cell is blank (a small diameter that the
// standard leaves empty takes the next larger one); a tolerance grows with the grade, and does not
// fall with the module or the diameter.
TEST(ShippedTables, B06OrderedAndGrowing)
{
    std::map<std::tuple<int, int, double>, Record> cells; // TIP, STEP, MODULN
    std::map<std::pair<int, int>, double> lastBound;
    for (const Record& r : ReadTable("gear_b06.DBF")) {
        const int tip = static_cast<int>(Real(r, "TIP"));
        const int step = static_cast<int>(Real(r, "STEP"));
        const double bound = Real(r, "MODULN");
        auto [it, fresh] = lastBound.try_emplace({tip, step}, 0);
        EXPECT_GT(bound, it->second) << tip << " " << step;
        it->second = bound;
        cells[{tip, step, bound}] = r;
        double previous = 0;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_FALSE(Blank(r, ColumnName(k))) << tip << " " << step << " " << bound << " D" << k;
            EXPECT_GE(Real(r, ColumnName(k)), previous) << tip << " " << step << " " << bound << " D" << k;
            previous = Real(r, ColumnName(k));
        }
    }
    for (const auto& [key, r] : cells) {
        const auto [tip, step, bound] = key;
        const auto higher = cells.find({tip, step + 1, bound});
        if (higher == cells.end())
            continue;
        for (int k = 1; k <= 4; ++k)
            EXPECT_GT(Real(higher->second, ColumnName(k)), Real(r, ColumnName(k)))
                << tip << " " << step << " " << bound << " D" << k;
    }
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto next = std::next(it);
        if (next == cells.end() || std::get<0>(next->first) != std::get<0>(it->first) ||
            std::get<1>(next->first) != std::get<1>(it->first))
            continue;
        for (int k = 1; k <= 4; ++k)
            EXPECT_GE(Real(next->second, ColumnName(k)), Real(it->second, ColumnName(k)));
    }
}

TEST(ShippedTables, B07GrowsWithGradeAndWidth)
{
    double previousRow[7] = {};
    for (const Record& r : ReadTable("gear_b07.DBF")) {
        double previous = 0;
        for (int k = 1; k <= 6; ++k) {
            const double v = Real(r, ColumnName(k));
            EXPECT_GE(v, previous);
            EXPECT_GT(v, previousRow[k]);
            previous = previousRow[k] = v;
        }
    }
}

// The least deviation is held as its magnitude; it grows with the mating type (H to A), the grade and
// the diameter. Rows of one mating type ascend by STEP.
TEST(ShippedTables, B08OrderedAndGrowing)
{
    const std::string matings = "HEDCBA";
    std::map<std::pair<std::size_t, int>, Record> rows;
    std::map<std::size_t, int> lastStep;
    for (const Record& r : ReadTable("gear_b08.DBF")) {
        const std::size_t mating = matings.find(r.at("SOPR"));
        const int step = static_cast<int>(Real(r, "STEP"));
        EXPECT_GT(step, lastStep[mating]) << r.at("SOPR");
        lastStep[mating] = step;
        rows[{mating, step}] = r;
        double previous = 0;
        for (int k = 1; k <= 12; ++k) {
            EXPECT_GT(Real(r, ColumnName(k)), 0);
            EXPECT_GE(Real(r, ColumnName(k)), previous) << r.at("SOPR") << step << " D" << k;
            previous = Real(r, ColumnName(k));
        }
    }
    for (const auto& [key, r] : rows) {
        for (const auto& [other, s] : rows) {
            if (other.first >= key.first && other.second >= key.second) {
                for (int k = 1; k <= 12; ++k)
                    EXPECT_GE(Real(s, ColumnName(k)), Real(r, ColumnName(k)));
            }
        }
    }
    EXPECT_EQ(lastStep[matings.find('H')], 7);
    EXPECT_EQ(lastStep[matings.find('A')], 12);
}

TEST(ShippedTables, B09AndB18GrowWithKindAndRunout)
{
    const std::string kinds = "hdcbazyx"; // smallest to largest tolerance
    for (const char* table : {"gear_b09.DBF", "gear_b18.DBF"}) {
        std::vector<Record> records = ReadTable(table);
        ASSERT_EQ(records.size(), kinds.size()) << table;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].at("DOP"), std::string(1, kinds[i])) << table;
            for (int k = 1; k <= 21; ++k) {
                EXPECT_GT(Real(records[i], ColumnName(k)), 0);
                if (k > 1) {
                    EXPECT_GE(Real(records[i], ColumnName(k)), Real(records[i], ColumnName(k - 1)));
                }
                if (i > 0) {
                    EXPECT_GE(Real(records[i], ColumnName(k)), Real(records[i - 1], ColumnName(k)));
                }
            }
        }
    }
}

TEST(ShippedTables, MaterialsNamedInCp866WithinTenCharacters)
{
    const std::vector<Record> records = ReadTable("gear_b15.DBF");
    for (const Record& r : records) {
        const std::string name = Cp866ToUtf8(r.at("MATERIAL"));
        EXPECT_LE(Utf8Length(name), 10u);
        EXPECT_EQ(Utf8ToCp866(name), r.at("MATERIAL"));
        EXPECT_GT(Real(r, "SIGMA_HD"), 0);
        EXPECT_GT(Real(r, "SIGMA_RHD"), Real(r, "SIGMA_HD"));
        EXPECT_GT(Real(r, "SIGMA_RFD"), Real(r, "SIGMA_FD"));
        EXPECT_GE(Real(r, "SH"), 1.1);
        EXPECT_GE(Real(r, "SF"), 1.55);
        EXPECT_TRUE(Real(r, "MF") == 6 || Real(r, "MF") == 9);
    }
    EXPECT_EQ(Cp866ToUtf8(records.front().at("MATERIAL")), "Сталь 45  ");
}

TEST(ShippedTables, DiametersAscendAndReachTheLargestModule)
{
    for (const char* table : {"gear_b01.DBF", "gear_b02.DBF"}) {
        double previous = 0;
        const std::vector<Record> records = ReadTable(table);
        for (const Record& r : records) {
            EXPECT_GT(Real(r, "DIAM"), previous) << table;
            previous = Real(r, "DIAM");
        }
        EXPECT_LE(Real(records.front(), "DIAM"), 0.3) << table;
        EXPECT_GT(previous, 1.7 * 100) << table;
    }
}

class ShippedLookUps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGearPairData();
        Pair.DataDir = ZALBO_DATADIR;
    }
    void TearDown() override { ResetGearPairData(); }
};

// Every module of the standard's range finds its tolerances in a grade the standard has for it,
// and a measuring diameter.
TEST_F(ShippedLookUps, EveryModuleOfTheToleranceRangeIsServed)
{
    for (double mn : {1.0, 2.0, 3.5, 5.0, 10.0, 20.0, 36.0, 55.0}) {
        Pair.Mn = mn;
        const double d = std::max(20 * mn, 500.0);
        const std::uint16_t grade = mn <= 40 ? 8 : 9;
        for (std::uint16_t tip : {1, 3, 4, 6})
            EXPECT_GT(GetTolB06(tip, grade, d).Value, 0) << tip << " " << mn;
        EXPECT_GT(GetTolB06(2, 8, d).Value, 0) << mn;
        EXPECT_EQ(GetTolB06(5, 8, d).Value > 0, mn <= 40) << mn; // ff goes to grade 8
        EXPECT_GT(GetTolB07(1, grade, 50).Value, 0) << mn;
        EXPECT_GT(ChooseMeasuringDiameter(), 1.7 * mn) << mn;
    }
    Pair.Mn = 100;
    EXPECT_GT(ChooseMeasuringDiameter(), 170);
    Pair.Betn = 0.2;
    EXPECT_GT(ChooseMeasuringDiameter(), 170);
}

TEST_F(ShippedLookUps, ReferenceValues)
{
    Pair.Mn = 2;
    EXPECT_EQ(GetTolB06(1, 7, 100), Given(36));
    EXPECT_GT(GetTolB07(1, 7, 50).Value, 0);
    EXPECT_EQ(GetTolB08('C', 7, 100), Given(70));
    EXPECT_EQ(GetTolB09('c', 36), Given(50));
    EXPECT_EQ(GetTolB18('c', 36), Given(100));
    EXPECT_DOUBLE_EQ(ChooseMeasuringDiameter(), 3.468);
}

// The standard's module ranges include their upper end: a module of 3.5 or 10 takes the range
// that ends there, and a small pinion of module 10 finds its tolerances.
TEST_F(ShippedLookUps, ModuleAtTheEndOfARangeTakesThatRange)
{
    struct Case {
        std::uint16_t tip, grade;
        double mn, d, expected;
    };
    const Case cases[] = {
        {1, 7, 3.5, 100, 36}, {1, 7, 3.5001, 100, 40}, {4, 8, 3.5, 200, 25},
        {1, 7, 6.3, 200, 56}, {1, 7, 10, 120, 45},     {4, 7, 10, 120, 20},
    };
    for (const Case& c : cases) {
        Pair.Mn = c.mn;
        EXPECT_EQ(GetTolB06(c.tip, c.grade, c.d), Given(c.expected))
            << c.tip << " " << c.grade << " " << c.mn << " " << c.d;
    }
    for (double mn : {16.0, 25.0, 40.0}) {
        Pair.Mn = mn;
        EXPECT_GT(GetTolB06(1, 8, 12 * mn).Value, 0) << mn;
        EXPECT_GT(GetTolB06(5, 8, 12 * mn).Value, 0) << mn;
    }
}

// Cells of gear_b06 that hold the standard's printed values, one per module range and diameter
// column of Fr and fpt, grades 7 and 8.
TEST_F(ShippedLookUps, PrintedValuesOfTheStandard)
{
    struct Case {
        std::uint16_t tip, grade;
        double mn, d, expected;
    };
    const Case cases[] = {
        {1, 7, 2, 100, 36},  {1, 7, 2, 200, 50},  {1, 7, 5, 500, 71},  {1, 7, 8, 300, 63},
        {1, 8, 2, 100, 45},  {1, 8, 5, 200, 71},  {1, 8, 8, 500, 100}, {1, 8, 3, 600, 80},
        {4, 7, 2, 100, 16},  {4, 7, 5, 200, 20},  {4, 7, 8, 500, 25},  {4, 8, 2, 500, 28},
        {4, 8, 5, 100, 25},  {4, 8, 5, 500, 32},  {4, 8, 8, 200, 32},  {4, 8, 8, 700, 36},
    };
    for (const Case& c : cases) {
        Pair.Mn = c.mn;
        EXPECT_EQ(GetTolB06(c.tip, c.grade, c.d), Given(c.expected))
            << c.tip << " " << c.grade << " " << c.mn << " " << c.d;
    }
}

// The ranges of the standard include their upper end, in the shipped tables as in the standard:
// a diameter of 125 mm belongs to "up to 125", a runout of 25 um to "over 20 up to 25"; a size
// past the last range has no value.
TEST_F(ShippedLookUps, RangeEndsTakeTheColumnThatEndsThere)
{
    Pair.Mn = 2;
    struct Case {
        const char* what;
        TolValue value, expected;
    };
    const Case cases[] = {
        {"Fr, d 125", GetTolB06(1, 7, 125), Given(36)},
        {"Fr, d 125.001", GetTolB06(1, 7, 125.001), Given(50)},
        {"Fr, d 1600", GetTolB06(1, 7, 1600), Given(71)},
        {"Fr, d 1600.001", GetTolB06(1, 7, 1600.001), NotStandardised},
        {"EWms, d 80", GetTolB08('B', 7, 80), Given(100)},
        {"EWms, d 80.001", GetTolB08('B', 7, 80.001), Given(110)},
        {"EWms, d 125", GetTolB08('B', 7, 125), Given(110)},
        {"EWms, d 125.001", GetTolB08('B', 7, 125.001), Given(120)},
        {"EWms, d 1600", GetTolB08('B', 7, 1600), Given(400)},
        {"EWms, d 1600.001", GetTolB08('B', 7, 1600.001), NotStandardised},
        {"TWm, Fr 0", GetTolB09('d', 0), Given(20)},
        {"TWm, Fr 7.5", GetTolB09('d', 7.5), Given(20)},
        {"TWm, Fr 8", GetTolB09('d', 8), Given(20)},
        {"TWm, Fr 8.001", GetTolB09('d', 8.001), Given(25)},
        {"TWm, Fr 25", GetTolB09('d', 25), Given(30)},
        {"TWm, Fr 25.001", GetTolB09('d', 25.001), Given(35)},
        {"TWm, Fr 630", GetTolB09('d', 630), Given(350)},
        {"TWm, Fr 800", GetTolB09('d', 800), Given(500)},
        {"TWm, Fr 800.001", GetTolB09('d', 800.001), NotStandardised},
        {"TH, Fr 0", GetTolB18('d', 0), Given(35)},
        {"TH, Fr 8", GetTolB18('d', 8), Given(35)},
        {"TH, Fr 8.001", GetTolB18('d', 8.001), Given(40)},
        {"TH, Fr 25", GetTolB18('d', 25), Given(60)},
        {"TH, Fr 25.001", GetTolB18('d', 25.001), Given(70)},
        {"TH, Fr 800", GetTolB18('d', 800), Given(1200)},
        {"TH, Fr 800.001", GetTolB18('d', 800.001), NotStandardised},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
}

// The standard has no row for a grade above its largest module: grades 3 and 4 go to module 10,
// 5 and 6 to 16, 7 to 25, 8 to 40 and the others to 55. Fvw does not depend on the module.
TEST_F(ShippedLookUps, AGradeAboveItsLargestModuleIsNotStandardised)
{
    struct Case {
        std::uint16_t grade;
        double largest;
    };
    for (const Case& c : {Case{3, 10}, Case{4, 10}, Case{5, 16}, Case{6, 16}, Case{7, 25}, Case{8, 40},
                          Case{9, 55}, Case{12, 55}}) {
        for (std::uint16_t tip : {1, 4}) {
            Pair.Mn = c.largest;
            EXPECT_GT(GetTolB06(tip, c.grade, 1000).Value, 0) << tip << " " << c.grade;
            Pair.Mn = c.largest + 0.5;
            EXPECT_EQ(GetTolB06(tip, c.grade, 1000), NotStandardised) << tip << " " << c.grade;
        }
    }
    Pair.Mn = 40.5;
    EXPECT_GT(GetTolB06(2, 8, 1000).Value, 0);
}

// A published table of the standard as text: its header, then its rows.
struct Published {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;

    const std::string& Cell(const std::vector<std::string>& row, const std::string& field) const
    {
        const auto at = std::find(Header.begin(), Header.end(), field);
        EXPECT_NE(at, Header.end()) << field;
        return row.at(static_cast<std::size_t>(at - Header.begin()));
    }
};

Published ReadPublished(const std::string& name)
{
    std::ifstream in(std::string(ZALBO_STANDARDS) + name);
    EXPECT_TRUE(in) << name;
    Published p;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (p.Header.empty())
            p.Header = SplitCsvLine(line);
        else
            p.Rows.push_back(SplitCsvLine(line));
    }
    return p;
}

double Number(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// Fr of the shipped gear_b06 against the standard's table 6: the same rows in the same order and
// nothing beside them, the module range's upper end as MODULN (a little above it), every printed
// cell as printed, and an empty cell as the nearest printed cell of its row, the next larger
// diameter.
TEST(ShippedTables, FrKeyedCellForCellFromTheStandard)
{
    const Published fr = ReadPublished("gost1643-81_table6_Fr.csv");
    std::vector<Record> keyed;
    for (const Record& r : ReadTable("gear_b06.DBF"))
        if (Real(r, "TIP") == 1)
            keyed.push_back(r);
    ASSERT_EQ(keyed.size(), fr.Rows.size());
    ASSERT_EQ(fr.Rows.size(), 53u);
    double previousEnd = 1;
    std::string previousStep;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const auto& row = fr.Rows[i];
        const Record& r = keyed[i];
        const std::string& step = fr.Cell(row, "STEP");
        EXPECT_EQ(Real(r, "STEP"), Number(step)) << i;
        const std::string& range = fr.Cell(row, "MODULE_RANGE");
        const std::size_t dash = range.find('-');
        ASSERT_NE(dash, std::string::npos) << range;
        // The look-up knows a row only by the end of its range: the ranges of a grade follow on.
        EXPECT_EQ(Number(range.substr(0, dash)), step == previousStep ? previousEnd : 1) << range;
        previousEnd = Number(range.substr(dash + 1));
        previousStep = step;
        EXPECT_NEAR(Real(r, "MODULN"), previousEnd + 0.0001, 1e-9) << range;
        std::string printed;
        for (int k = 4; k >= 1; --k) {
            if (!fr.Cell(row, ColumnName(k)).empty())
                printed = fr.Cell(row, ColumnName(k));
            ASSERT_FALSE(printed.empty()) << step << " " << range;
            EXPECT_EQ(Real(r, ColumnName(k)), Number(printed)) << step << " " << range << " D" << k;
        }
    }
}

// EWms, TWm and TH as the standard prints them: every row and every cell, in order.
TEST(ShippedTables, BacklashTablesKeyedCellForCellFromTheStandard)
{
    struct Table {
        const char* shipped;
        const char* published;
        std::vector<std::string> keys;
        int columns;
    };
    const Table tables[] = {
        {"gear_b08.DBF", "gost1643-81_table16_EWms_I.csv", {"SOPR", "STEP"}, 12},
        {"gear_b09.DBF", "gost1643-81_table18_TWm.csv", {"DOP"}, 21},
        {"gear_b18.DBF", "gost1643-81_table15_TH.csv", {"DOP"}, 21},
    };
    for (const Table& t : tables) {
        const Published published = ReadPublished(t.published);
        const std::vector<Record> keyed = ReadTable(t.shipped);
        ASSERT_EQ(keyed.size(), published.Rows.size()) << t.shipped;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            const auto& row = published.Rows[i];
            EXPECT_EQ(keyed[i].at(t.keys[0]), published.Cell(row, t.keys[0])) << t.shipped << " " << i;
            if (t.keys.size() > 1) {
                EXPECT_EQ(Real(keyed[i], t.keys[1]), Number(published.Cell(row, t.keys[1]))) << t.shipped << " " << i;
            }
            for (int k = 1; k <= t.columns; ++k)
                EXPECT_EQ(Real(keyed[i], ColumnName(k)), Number(published.Cell(row, ColumnName(k))))
                    << t.shipped << " " << i << " D" << k;
        }
    }
}

// ISO 1328-1 and 1328-2: a deviation of grade 5 from the geometric means of its ranges, in um;
// each grade differs from the next by the factor of the square root of 2.
double IsoGrade(int grade) { return std::pow(2.0, (grade - 5) / 2.0); }
double IsoSinglePitch(double m, double d) { return 0.3 * (m + 0.4 * std::sqrt(d)) + 4; }
double IsoTotalProfile(double m, double d) { return 3.2 * std::sqrt(m) + 0.22 * std::sqrt(d) + 0.7; }
double IsoHelix(double d, double b) { return 0.1 * std::sqrt(d) + 0.63 * std::sqrt(b) + 4.2; }
double IsoRadialTotal(double m, double d) { return 3.2 * m + 1.01 * std::sqrt(d) + 6.4; }
double IsoRadialTooth(double m, double d) { return 2.96 * m + 0.01 * std::sqrt(d) + 0.8; }

struct Range {
    double lo, hi;
    double Mean() const { return std::sqrt(lo * hi); }
};
constexpr Range ModuleRanges[] = {{1, 3.5}, {3.5, 6.3}, {6.3, 10}, {10, 16}, {16, 25}, {25, 40}, {40, 55}};
constexpr Range DiameterRanges[] = {{20, 125}, {125, 400}, {400, 800}, {800, 1600}};
constexpr Range WidthRanges[] = {{10, 40}, {40, 100}, {100, 160}, {160, 250}, {250, 400}, {400, 630}};

// A size as the tables' ranges print it.
std::string Size(double x)
{
    std::ostringstream text;
    text << x;
    return text.str();
}

// The half step a table value is printed to: half a micrometre, or half a step of the preferred
// numbers (3 %) above.
double HalfStep(double v) { return std::max(0.5, 0.03 * v); }

bool WithinFactor(double v, double reference, double factor)
{
    return reference / factor <= v + HalfStep(v) && v - HalfStep(v) <= reference * factor;
}

bool GradeStepPlausible(double lower, double higher)
{
    return (higher + HalfStep(higher)) / (lower - HalfStep(lower)) >= 1.25 &&
           (higher - HalfStep(higher)) / (lower + HalfStep(lower)) <= 1.6;
}

// The accuracy norms that are derived, not keyed: every cell lies within a factor 1.5 of the ISO
// formula value of the same grade at the geometric means of its ranges (fpt and ff, the total
// profile deviation, after ISO 1328-1; Fi'' and fi'' after ISO 1328-2; Fbeta, which depends on
// the width alone here, at every diameter range of the tables), and from one grade to the next
// every norm (Fvw too) grows by a factor of 1.25 to 1.6; both up to the half step the tables are
// printed to. The standard's own printed cells among them (fpt of grades 7 and 8) lie within as
// well, so no cell is excused.
TEST(ShippedTables, DerivedNormsArePlausible)
{
    const std::map<int, double (*)(double, double)> iso = {
        {3, IsoRadialTotal}, {4, IsoSinglePitch}, {5, IsoTotalProfile}, {6, IsoRadialTooth}};
    std::vector<std::string> outside;
    std::map<std::tuple<std::string, int, double, int>, double> cells; // norm, STEP, MODULN, column
    for (const Record& r : ReadTable("gear_b06.DBF")) {
        const int tip = static_cast<int>(Real(r, "TIP"));
        const int grade = static_cast<int>(Real(r, "STEP"));
        const double bound = Real(r, "MODULN");
        if (tip == 1)
            continue;
        for (int k = 1; k <= 4; ++k)
            cells[{"TIP " + std::to_string(tip), grade, bound, k}] = Real(r, ColumnName(k));
        const auto formula = iso.find(tip);
        if (formula == iso.end())
            continue;
        const auto range = std::find_if(std::begin(ModuleRanges), std::end(ModuleRanges),
                                        [&](const Range& m) { return std::abs(m.hi + 0.0001 - bound) < 1e-9; });
        ASSERT_NE(range, std::end(ModuleRanges)) << bound;
        for (int k = 1; k <= 4; ++k) {
            const double v = Real(r, ColumnName(k));
            const double reference = IsoGrade(grade) * formula->second(range->Mean(), DiameterRanges[k - 1].Mean());
            if (!WithinFactor(v, reference, 1.5))
                outside.push_back("TIP " + std::to_string(tip) + " grade " + std::to_string(grade) + " module to " +
                                  Size(range->hi) + " D" + std::to_string(k));
        }
    }
    for (const Record& r : ReadTable("gear_b07.DBF")) {
        const int grade = static_cast<int>(Real(r, "STEP"));
        for (int k = 1; k <= 6; ++k) {
            const double v = Real(r, ColumnName(k));
            cells[{"Fbeta", grade, 0, k}] = v;
            for (const Range& d : DiameterRanges)
                if (!WithinFactor(v, IsoGrade(grade) * IsoHelix(d.Mean(), WidthRanges[k - 1].Mean()), 1.5))
                    outside.push_back("Fbeta grade " + std::to_string(grade) + " D" + std::to_string(k) +
                                      " at d to " + Size(d.hi));
        }
    }
    EXPECT_EQ(outside, std::vector<std::string>{});
    std::vector<std::string> steps;
    int compared = 0;
    for (const auto& [key, v] : cells) {
        const auto& [norm, grade, bound, k] = key;
        const auto higher = cells.find({norm, grade + 1, bound, k});
        if (higher == cells.end())
            continue;
        ++compared;
        if (!GradeStepPlausible(v, higher->second))
            steps.push_back(norm + " grade " + std::to_string(grade) + " MODULN " + Size(bound) + " D" +
                            std::to_string(k));
    }
    EXPECT_EQ(steps, std::vector<std::string>{});
    EXPECT_GT(compared, 500);
}

TEST_F(ShippedLookUps, CuttersForTheCommonModules)
{
    Pair.Z1 = 31;
    Pair.Z2 = 77;
    for (double mn : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0}) {
        Pair.Mn = mn;
        EXPECT_FALSE(ListCutters(2, 0).Rows.empty()) << mn;
    }
    Pair.Mn = 2;
    for (double betn : {0.2, 0.4}) {
        Pair.Betn = betn;
        const CutterList list = ListCutters(2, 0);
        ASSERT_FALSE(list.Rows.empty()) << betn;
        EXPECT_EQ(list.Rows[0].BetaS.size(), 10u) << list.Rows[0].BetaS; // "°" takes two bytes
    }
}

}

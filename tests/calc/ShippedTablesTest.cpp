// The tables the build puts into DataDir: their fields, the forms the readers rely on, and the
// order of their values.

#include "calc/core/CutterChoice.h"
#include "calc/core/Dbf.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GearTolerances.h"
#include "calc/core/MeasuringDiameter.h"
#include "support/core/CodePage.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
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
        {"gear_b09.DBF", With({"DOP"}, Columns(17))},
        {"gear_b18.DBF", With({"DOP"}, Columns(17))},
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

// Rows of one TIP and STEP ascend by MODULN; the last module row also serves a module of 55;
// a tolerance grows with the grade, and does not fall with the module or the diameter.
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
            if (Blank(r, ColumnName(k)))
                continue;
            EXPECT_GE(Real(r, ColumnName(k)), previous) << tip << " " << step << " " << bound << " D" << k;
            previous = Real(r, ColumnName(k));
        }
    }
    for (int tip = 1; tip <= 6; ++tip)
        EXPECT_GT((lastBound[{tip, 7}]), 55) << tip;
    for (const auto& [key, r] : cells) {
        const auto [tip, step, bound] = key;
        const auto higher = cells.find({tip, step + 1, bound});
        if (higher == cells.end())
            continue;
        for (int k = 1; k <= 4; ++k) {
            if (!Blank(r, ColumnName(k))) {
                EXPECT_GT(Real(higher->second, ColumnName(k)), Real(r, ColumnName(k)))
                    << tip << " " << step << " " << bound << " D" << k;
            }
        }
    }
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto next = std::next(it);
        if (next == cells.end() || std::get<0>(next->first) != std::get<0>(it->first) ||
            std::get<1>(next->first) != std::get<1>(it->first))
            continue;
        for (int k = 1; k <= 4; ++k) {
            if (!Blank(it->second, ColumnName(k)) && !Blank(next->second, ColumnName(k))) {
                EXPECT_GE(Real(next->second, ColumnName(k)), Real(it->second, ColumnName(k)));
            }
        }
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
            for (int k = 1; k <= 17; ++k) {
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

// Every gear of the module list finds its tolerances, and a measuring diameter, in the shipped
// tables; a module of 55 still finds the last module row.
TEST_F(ShippedLookUps, EveryModuleOfTheToleranceRangeIsServed)
{
    for (double mn : {1.0, 2.0, 3.5, 5.0, 10.0, 20.0, 36.0, 55.0}) {
        Pair.Mn = mn;
        const double d = std::max(30 * mn, 500.0);
        EXPECT_GT(GetTolB06(1, 7, d), 0) << mn;
        EXPECT_GT(GetTolB06(2, 7, d), 0) << mn;
        EXPECT_GT(GetTolB06(4, 7, d), 0) << mn;
        EXPECT_GT(GetTolB07(1, 7, 50), 0) << mn;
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
    EXPECT_EQ(GetTolB06(1, 7, 100), 36);
    EXPECT_EQ(GetTolB07(1, 7, 50), 16);
    EXPECT_GT(GetTolB08('C', 7, 100), 0);
    EXPECT_GT(GetTolB09('c', 36), 0);
    EXPECT_GT(GetTolB18('c', 36), GetTolB09('c', 36));
    EXPECT_DOUBLE_EQ(ChooseMeasuringDiameter(), 3.468);
}

// Cells of gear_b06 that hold the standard's printed values (data/README.md), one per module range
// and diameter column of Fr and fpt, grades 7 and 8.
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
        EXPECT_EQ(GetTolB06(c.tip, c.grade, c.d), c.expected) << c.tip << " " << c.grade << " " << c.mn << " " << c.d;
    }
    for (double mn : {16.0, 25.0, 40.0}) {
        Pair.Mn = mn;
        EXPECT_GT(GetTolB06(1, 7, 12 * mn), 0) << mn;
        EXPECT_GT(GetTolB06(5, 7, 12 * mn), 0) << mn;
    }
}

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
        EXPECT_EQ(GetTolB06(c.tip, c.grade, c.d), c.expected) << c.tip << " " << c.grade << " " << c.mn << " " << c.d;
    }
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

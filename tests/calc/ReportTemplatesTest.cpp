#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "support/core/ReportEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::set<std::string, std::less<>>;

const Names PairNames = {
    "KindOfProcess_1", "KindOfProcess_2", "Z1", "Z2", "Mn", "Betn", "Betn_Value", "Alfn", "Ha", "C", "Rof", "B1", "B2",
    "X1", "X2", "Gear_Step_1", "Gear_Step_2", "Zo1", "Xo1", "Zo2", "Xo2",
};

Names With(Names names, std::initializer_list<const char*> more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// Flag_10 is left out: the ring gear is not cut by a rack, so that check is not carried out and
// the report gives it no verdict.
const Names GeomNames = With(PairNames, {
    "U", "Aw", "D1", "D2", "Da1", "Da2", "Df1", "Df2", "Dw1", "Dw2", "Alftw", "S_c1", "S_c2", "H_c1", "H_c2",
    "Ros1", "Ros2", "Rop1", "Rop2", "Flag_1", "Flag_2", "Flag_3", "Flag_4", "Flag_5", "Flag_6", "Flag_7", "Flag_8",
    "Flag_9", "Flag_11", "Flag_12", "Flag_13", "Flag_14", "Flag_15", "Flag_16", "Flag_18", "Flag_19",
    "Rolikam", "Rolika", "Zn1", "Zn2", "W1", "W2", "W1_DopuskUp", "W1_DopuskDown", "W2_DopuskUp", "W2_DopuskDown",
    "Row1", "Row2", "Roa1", "Roa2", "Wb1", "Wb2", "Dr1", "Dr2", "AlfD1", "AlfD2", "Dd1", "Dd2", "Rom1", "Rom2",
    "Mr1", "Mr2", "Sn1", "Sn2", "Xmin1", "Xmin2", "Rol1", "Rol2", "Sna1", "Sna2", "Epsv", "Flag_25", "Flag_26",
});

const Names MaterialNames = With(PairNames, {"Typ_Gear", "Mater_Gears_1", "Mater_Gears_2", "HRC_1", "HRC_2"});

const Names StrengthNames = With(MaterialNames, {
    "Th", "NVed", "Fht", "Fft", "V", "Akhb", "Whv", "Akhv", "Wht", "Sighr", "Akfb", "Wfv", "Akfv", "Wfpt",
    "Sigma_Hd1", "Sigma_Hd2", "Akhp1", "Akhp2", "Sigfp1", "Sigfp2", "Sigma_Fd1", "Sigma_Fd2", "Akfp1", "Akfp2",
});

const Names ResourceNames = With(MaterialNames, {
    "N_Sat", "ANho_1", "ANho_2", "Nfo_1", "Nfo_2", "Sigma_Hlim_1", "Sigma_Hlim_2", "Sh_1", "Sh_2",
    "Sigma_Flim_1", "Sigma_Flim_2", "Sf_1", "Sf_2", "Zr_1", "Zr_2", "Measure_Res", "Base_Res", "Lh_1", "Lh_2",
    "Lf_1", "Lf_2",
});

std::string AllText(const PreparedReport& report)
{
    std::string text;
    for (const ReportPage& page : report.Pages)
        for (const ReportLine& line : page.Lines)
            for (const std::string& cell : line.Cells)
                text += cell + "\n";
    return text;
}

struct TemplateCase {
    const char* file;
    const Names* names;
};

class ReportTemplates : public ::testing::TestWithParam<TemplateCase> {};

// Each variable answers with a marker of its own; the template asks for exactly the names of its
// report (all of them, and no name the report's call-back would not know) and keeps no "[".
TEST_P(ReportTemplates, AskForEveryVariableOfTheirReportAndLeaveNoneUnreplaced)
{
    const TemplateCase& c = GetParam();
    const std::vector<std::vector<std::string>> regimes = {
        {"100.0", "90.0", "1000.0", "10.0", "500.0", "200.0", "210.0"},
        {"50.0", "45.0", "1500.0", "20.0", "300.0", "120.0", "130.0"},
        {"25.0", "20.0", "3000.0", "40.0", "150.0", "60.0", "70.0"},
    };
    const char* fields[] = {"TH_K", "TH_I", "NVED", "QUANCYCLE", "SIGHR", "SIGFR_1", "SIGFR_2"};
    ReportRows rows;
    for (const auto& regime : regimes) {
        ReportRow row;
        for (std::size_t f = 0; f < regime.size(); ++f)
            row.emplace_back(fields[f], regime[f]);
        rows.push_back(row);
    }
    for (const char* kind : {"kpRack", "kpGearShaperCutter"}) {
        Names asked;
        const ReportVariables source = [&](std::string_view name) -> std::optional<std::string> {
            asked.emplace(name);
            if (name.starts_with("KindOfProcess"))
                return kind;
            if (name == "Betn_Value")
                return "0.1";
            if (name == "Flag_25" || name == "Flag_26")
                return "<" + std::string(name) + ">";
            if (!c.names->contains(name))
                return std::nullopt;
            return "<" + std::string(name) + ">";
        };
        ReportTemplate t;
        ASSERT_TRUE(t.LoadFromFile(std::string(ZALBO_DATADIR) + "Forms/Report/" + c.file)) << c.file;
        const PreparedReport report = t.Prepare(source, rows);
        const std::string text = AllText(report);
        EXPECT_EQ(asked, *c.names) << c.file;
        EXPECT_EQ(text.find('['), std::string::npos) << text;
        for (const std::string& name : *c.names) {
            if (!name.starts_with("KindOfProcess") && name != "Betn_Value") {
                EXPECT_NE(text.find("<" + name + ">"), std::string::npos) << c.file << ": " << name;
            }
        }
        EXPECT_NE(text.find(std::string(kind) == "kpRack" ? "рейка" : "долбяк"), std::string::npos) << c.file;
        EXPECT_NE(text.find("косозубая"), std::string::npos) << c.file;
        const bool hasBand = c.names == &ResourceNames;
        for (const auto& regime : regimes)
            EXPECT_EQ(text.find(regime[0] + "\n" + regime[1] + "\n" + regime[2]) != std::string::npos, hasBand) << c.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Three, ReportTemplates,
                         ::testing::Values(TemplateCase{"Zalbo_GM.frf", &GeomNames}, TemplateCase{"Zalbo_ST.frf", &StrengthNames},
                                           TemplateCase{"Zalbo_RS.frf", &ResourceNames}));

class GeomReportTemplate : public ::testing::Test {
protected:
    void SetUp() override { ResetGearPairData(); }
    void TearDown() override { ResetGearPairData(); }
};

TEST_F(GeomReportTemplate, PreparedWithTheGeometryVariables)
{
    Pair.DataDir = ZALBO_DATADIR;
    Pair.Z1 = 20;
    Pair.Z2 = 80;
    Pair.Mn = 2;
    Pair.Da1 = 44.5;
    Pair.Da2 = 156.25;
    // Least deviations of the base tangent length as the tables give them, magnitudes.
    Pair.EWs1 = 0.085;
    Pair.TWm1 = 0.05;
    Pair.EWs2 = 0.1;
    Pair.TWm2 = 0.06;
    Pair.CheckFlags[1] = true;
    Pair.CheckFlags[26] = true;
    ReportTemplate frReport;
    const PreparedReport report = PrepareGeomReport(frReport);
    const std::string text = AllText(report);
    EXPECT_EQ(text.find('['), std::string::npos) << text;
    EXPECT_NE(text.find("Число зубьев\nz\n20\n80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Нормальный модуль, мм\nm\n2.000\n"), std::string::npos);
    EXPECT_NE(text.find("\nda\n44.500\n156.250\n"), std::string::npos);
    EXPECT_NE(text.find("Размер по роликам, мм"), std::string::npos);
    EXPECT_NE(text.find("рейка"), std::string::npos);
    EXPECT_NE(text.find("прямозубая"), std::string::npos);
    EXPECT_NE(text.find("Сборка передачи возможна по оси симметрии впадины шестерни"), std::string::npos);
    EXPECT_EQ(text.find("Сборка передачи возможна по оси симметрии зуба шестерни"), std::string::npos);
    EXPECT_NE(text.find("(Ros > Rop)\n  выполнено\n"), std::string::npos);
    EXPECT_NE(text.find("(Ros < Rop)\nневыполнено\n"), std::string::npos);
    // The ring gear's deviations are positive: its least one, +EWs, is the lower deviation.
    EXPECT_NE(text.find("Верхнее отклонение длины общей нормали, мм\nEWs\n-0.0850\n+0.1600\n"), std::string::npos);
    EXPECT_NE(text.find("Нижнее отклонение длины общей нормали, мм\nEWi\n-0.1350\n+0.1000\n"), std::string::npos);

    EXPECT_NE(text.find("Отсутствие подрезания зубьев колеса рейкой\nне проводится\n"), std::string::npos);

    // A template that is missing later keeps the one loaded.
    Pair.DataDir = "/nonexistent/";
    EXPECT_EQ(PrepareGeomReport(frReport), report);
}

// A pair that passes every check, as the check calculation leaves its flags (entry 10 never
// set): the report gives no check a failing verdict.
TEST_F(GeomReportTemplate, APairThatPassesEveryCheckShowsNoFailure)
{
    Pair.DataDir = ZALBO_DATADIR;
    for (int entry = 1; entry <= CheckFlagCount; ++entry)
        Pair.CheckFlags[entry] = entry != 10;
    ReportTemplate frReport;
    const std::string text = AllText(PrepareGeomReport(frReport));
    EXPECT_EQ(text.find("невыполнено"), std::string::npos) << text;
    EXPECT_NE(text.find("  выполнено"), std::string::npos);
}

std::vector<std::string> FirstCells(const ReportPage& page)
{
    std::vector<std::string> cells;
    for (const ReportLine& line : page.Lines)
        cells.push_back(line.Cells.empty() ? std::string() : line.Cells.front());
    return cells;
}

// The regime table follows the inputs on page 1 and runs on to the next pages as it needs, each
// further page starting with the table's column heading; the results follow the last row.
TEST(ResourceReportTemplate, RegimesFollowTheInputsAndRunOn)
{
    const ReportVariables values = [](std::string_view name) -> std::optional<std::string> {
        if (name == "Betn_Value")
            return "0";
        if (name.starts_with("KindOfProcess"))
            return "kpRack";
        return "1.000";
    };
    ReportTemplate t;
    ASSERT_TRUE(t.LoadFromFile(std::string(ZALBO_DATADIR) + "Forms/Report/Zalbo_RS.frf"));
    for (int count : {1, 3, 19, 20, 40}) {
        ReportRows rows;
        for (int r = 1; r <= count; ++r)
            rows.push_back({{"TH_K", "k" + std::to_string(r)}});
        const PreparedReport report = t.Prepare(values, rows);
        ASSERT_FALSE(report.Pages.empty());
        const std::vector<std::string> first = FirstCells(report.Pages[0]);
        const auto heading = std::find(first.begin(), first.end(), "2. Режимы нагружения");
        ASSERT_NE(heading, first.end()) << count << " regimes: the table begins on page 1";
        ASSERT_GE(first.end() - heading, 5) << count << ": the heading, the column heading and a row together";
        const std::vector<std::string> columnHeading(heading + 1, heading + 4);
        EXPECT_EQ(*(heading + 4), "k1") << count;

        std::vector<std::string> shown;
        for (std::size_t p = 0; p < report.Pages.size(); ++p) {
            const std::vector<std::string> cells = FirstCells(report.Pages[p]);
            if (p > 0 && shown.size() < rows.size()) {
                EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 3), columnHeading) << count << ": page " << p + 1;
            }
            for (const std::string& cell : cells)
                if (cell.starts_with('k'))
                    shown.push_back(cell);
        }
        // Rows that run on leave no room unused on page 1.
        if (count >= 20) {
            int units = 0;
            for (const ReportLine& line : report.Pages[0].Lines)
                units += line.Units();
            EXPECT_EQ(units, report.PageLines) << count;
        }
        ASSERT_EQ(shown.size(), rows.size()) << count;
        for (int r = 1; r <= count; ++r)
            EXPECT_EQ(shown[static_cast<std::size_t>(r - 1)], "k" + std::to_string(r));
        const std::vector<std::string> last = FirstCells(report.Pages.back());
        EXPECT_NE(std::find(last.begin(), last.end(), "3. Результаты расчета"), last.end()) << count;
        EXPECT_EQ(report.Pages.size(), count <= 3 ? 1u : 2u) << count;
    }
}

} // namespace

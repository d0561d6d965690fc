#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "calc/core/Resource.h"
#include "calc/core/Strength.h"
#include "support/gui/ReportPrint.h"
#include "tests/gui/GuiApp.h"
#include "tests/support_gui/WholePair.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

PreparedReport Prepare(const char* file, const ReportVariables& variables, const ReportRows& rows = {})
{
    ReportTemplate t;
    EXPECT_TRUE(t.LoadFromFile(Pair.DataDir + "Forms/Report/" + file)) << file;
    return t.Prepare(variables, rows);
}

struct Report {
    const char* name;
    PreparedReport pages;
};

class ReportLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ResetGearPairData();
        WholePair();
    }
    void TearDown() override { ResetGearPairData(); }

    static std::vector<Report> ThreeReports()
    {
        ReportTemplate frReport;
        return {
            {"Zalbo_GM.frf", PrepareGeomReport(frReport)},
            {"Zalbo_ST.frf", Prepare("Zalbo_ST.frf", StrengthReportVariable)},
            {"Zalbo_RS.frf", Prepare("Zalbo_RS.frf", ResourceReportVariable, ResourceReportRows(FullRegimeTable()))},
        };
    }
};

std::string Cells(const ReportLine& line)
{
    std::string text;
    for (const std::string& cell : line.Cells)
        text += cell + " | ";
    return text;
}

// Long material names, wide loads and a full regime table: no text of the three reports has to
// be drawn smaller than its line to fit its column, for either cutting tool and a helical pair.
TEST_F(ReportLayout, EveryCellFitsItsColumn)
{
    for (int variant = 0; variant < 3; ++variant) {
        Pair.KindOfProcess_1 = Pair.KindOfProcess_2 = variant == 1 ? kpGearShaperCutter : kpRack;
        Pair.Betn = variant == 2 ? 0.3 : 0;
        for (const Report& r : ThreeReports())
            for (const ReportPage& page : r.pages.Pages)
                for (const ReportLine& line : page.Lines)
                    EXPECT_TRUE(ReportLineFits(line, r.pages.PageLines)) << r.name << ": " << Cells(line);
    }
}

// A heading and the lines under it share a page: the check results of the geometry are not cut
// off from their heading. Only a table runs on to the next page, and there it starts again with
// its column heading, the line that follows the section's heading: all 40 load regimes stand
// under their columns' names.
TEST_F(ReportLayout, NoSectionIsSplitAcrossPagesButATableUnderItsColumnHeading)
{
    for (const Report& r : ThreeReports()) {
        const ReportLine* heading = nullptr;
        const ReportLine* columnHeading = nullptr;
        std::size_t headingPage = 0;
        for (std::size_t p = 0; p < r.pages.Pages.size(); ++p) {
            const std::vector<ReportLine>& lines = r.pages.Pages[p].Lines;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const ReportLine& line = lines[i];
                if (line.Style == ReportLineStyle::Heading) {
                    heading = &line;
                    columnHeading = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
                    headingPage = p;
                } else if (heading && p != headingPage) {
                    ASSERT_TRUE(columnHeading) << r.name << ": " << heading->Cells.at(0) << " ends its page";
                    EXPECT_EQ(lines.front(), *columnHeading) << r.name << ": " << heading->Cells.at(0) << ": " << Cells(line);
                }
            }
        }
    }
}

} // namespace

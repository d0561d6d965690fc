// The durability calculation from the window's button, on the worked pair of the strength and
// durability tests: its report, the task write for the host and the refusals.

#include "ResourceFixture.h"

#include "calc/core/Pl_StrConst.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/ModalDrivers.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

constexpr int ColTH_K = 0;

// The prepared report the preview shows: each line's cells joined by "|", one line a line.
std::string ReportText(QDialog& shown)
{
    std::string text;
    for (const ReportPage& page : static_cast<TfrSCalcReport&>(shown).frPreview->Report().Pages)
        for (const ReportLine& line : page.Lines) {
            for (std::size_t i = 0; i < line.Cells.size(); ++i)
                text += (i ? "|" : "") + line.Cells[i];
            text += "\n";
        }
    return text;
}

// Typed into the grid as a user types them: the four inputs of each regime, Tab between them.
TEST_F(ResourceWindow, TwoRegimesTypedIntoTheGridGiveTheReportAndTheStage)
{
    Open();
    W->pcMain->setCurrentWidget(W->tsRegime);
    Click(W->siAddRegime, W->SpeedBar1);
    for (const char* input : {"150", "120", "1500"}) {
        Type(input);
        Key(Qt::Key_Tab);
    }
    Type("10");
    Key(Qt::Key_Insert);
    Type("80");
    Key(Qt::Key_Tab); // the bending load takes 80
    Key(Qt::Key_Tab);
    Type("3000");
    Key(Qt::Key_Tab);
    Type("50"); // still in the cell's editor: posted by the calculation

    ModalDrivers modal;
    std::string report;
    std::uint8_t stageWhileShown = 0;
    modal.Then([&](QDialog& shown) {
        report = ReportText(shown);
        stageWhileShown = Pair.CalcStage;
        shown.reject();
    });
    Click(W->siCalc2, W->SpeedBar1);
    ASSERT_EQ(modal.Shown(), 1);
    EXPECT_EQ(stageWhileShown, 2);
    EXPECT_EQ(Pair.CalcStage, 3);
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"CalculationDone"}) << "not from the host: no task write";

    // The data band: one line per regime, the stresses just posted.
    for (const char* band : {"\n150.000|120.000|1500.000|10.000|795.906|353.562|315.974\n",
                             "\n80.000|80.000|3000.000|50.000|596.223|244.516|218.521\n"})
        EXPECT_NE(report.find(band), std::string::npos) << band << "\n" << report;
    for (const char* lives : {"|108679|1931\n", "|96003|2157\n"})
        EXPECT_NE(report.find(lives), std::string::npos) << lives << "\n" << report;
    EXPECT_NEAR(*Cell(1, SIGHR), 795.905636639523, 1e-9);
    EXPECT_NEAR(*Cell(2, SIGFR_2), 218.52071641712934, 1e-9);
    EXPECT_EQ(Current().row(), 0) << "the first row current";
}

TEST_F(ResourceWindow, FromTheHostTheTaskIsWrittenBeforeTheReport)
{
    TempFolder folder("zalbo_restask");
    Shell.FFromHost = true;
    Shell.FTaskFile = folder.Path("task.tas");
    Open();
    Regime(150, 120, 1500, 10);
    Regime(80, 80, 3000, 50);
    ModalDrivers modal;
    std::vector<std::string> callsWhileShown;
    bool fileWhileShown = false;
    modal.Then([&](QDialog& shown) {
        callsWhileShown = Shell.Calls;
        fileWhileShown = std::filesystem::exists(Shell.FTaskFile);
        shown.reject();
    });
    W->siCalc->trigger();
    EXPECT_EQ(callsWhileShown, std::vector<std::string>{"CalculationDone"});
    EXPECT_TRUE(fileWhileShown);
    EXPECT_EQ(Pair.CalcStage, 3);
}

// A regime with a blank speed: the exclamation box on its row, and nothing computed, written or
// shown; the regimes before it and its own values are in the arrays.
TEST_F(ResourceWindow, FaultyRegimeGivesTheExclamationBoxAndNoReport)
{
    Open();
    Regime(150, 120, 1500, 10);
    Regime(80, 80, std::nullopt, 50);
    Regime(60, 60, 1000, 5);
    OnCell(1, ColTH_K);
    Pair.Lh = {{7, 7}};
    Pair.Lf = {{8, 8}};
    // The stresses of an earlier calculation.
    W->mdBase->ChangeFields([](RegimeTable& table) {
        for (int row = 1; row <= table.RowCount(); ++row)
            table.Row(row)[SIGHR] = table.Row(row)[SIGFR_1] = table.Row(row)[SIGFR_2] = 100 + row;
    });
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    ModalDrivers noPreview;
    W->siCalc->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Text, Msg(65156));
    EXPECT_EQ(noPreview.Shown(), 0);
    EXPECT_EQ(Pair.CalcStage, 2);
    EXPECT_EQ(Pair.Lh[1], 7);
    EXPECT_EQ(Pair.Lf[2], 8);
    for (int row = 1; row <= 3; ++row)
        for (const RegimeField result : {SIGHR, SIGFR_1, SIGFR_2})
            EXPECT_EQ(Cell(row, result), 100 + row) << row;
    EXPECT_EQ(Pair.Th_k[1], 150);
    EXPECT_EQ(Pair.Th_k[2], 80);
    EXPECT_EQ(Pair.Nved[2], 0);
    EXPECT_EQ(Pair.Th_k[3], 0);
    EXPECT_EQ(Current(), W->mdBase->index(1, ColTH_K)) << "the faulty regime's row current";
}

TEST_F(ResourceWindow, RefusedCalculationsShowNoReport)
{
    struct Case {
        const char* what;
        std::function<void(ResourceWindow&, BoxAnswers&)> spoil;
        std::optional<MsgIcon> icon; // of the box, none for no box
        std::string text;            // a part of its text
        bool resultsKept;            // the lives and stresses computed stay
    };
    TempFolder folder("zalbo_resro");
    const std::string readOnly = folder.Write("readonly.tas", "[IniData]\r\nZ1=20\r\n");
    chmod(readOnly.c_str(), 0444);
    const Case cases[] = {
        // The last delete leaves the items enabled; the calculation's own check stops it.
        {"an empty table",
         [](ResourceWindow& t, BoxAnswers& boxes) {
             boxes.Answer(IDYES).Answer(IDYES);
             t.W->siDeleteRegimeClick();
             t.W->siDeleteRegimeClick();
             boxes.Shown.clear();
             ASSERT_TRUE(t.W->siCalc->isEnabled());
         },
         std::nullopt, "", false},
        {"a safety factor of 0",
         [](ResourceWindow& t, BoxAnswers& boxes) {
             t.W->edtSh_1->selectAll();
             QTest::keyClicks(t.W->edtSh_1, QStringLiteral("0"));
             boxes.Answer(IDOK);
         },
         MsgIcon::Stop, "больше нуля", false},
        {"a read-only task file",
         [&readOnly](ResourceWindow& t, BoxAnswers& boxes) {
             t.Shell.FFromHost = true;
             t.Shell.FTaskFile = readOnly;
             boxes.Answer(IDOK);
         },
         MsgIcon::Stop, "Unable to write to " + readOnly, true},
    };
    for (const Case& c : cases) {
        SetUp();
        BoxAnswers boxes;
        Open();
        Regime(150, 120, 1500, 10);
        Regime(80, 80, 3000, 50);
        Pair.Lh = {{7, 7}};
        c.spoil(*this, boxes);
        ModalDrivers noPreview;
        W->siCalc->trigger();
        EXPECT_EQ(noPreview.Shown(), 0) << c.what;
        EXPECT_EQ(Pair.CalcStage, 2) << c.what;
        if (c.icon) {
            ASSERT_EQ(boxes.Shown.size(), 1u) << c.what;
            EXPECT_EQ(boxes.Shown[0].Icon, *c.icon) << c.what;
            EXPECT_NE(boxes.Shown[0].Text.find(c.text), std::string::npos) << c.what << ": " << boxes.Shown[0].Text;
        } else {
            EXPECT_TRUE(boxes.Shown.empty()) << c.what;
            EXPECT_FALSE(W->siCalc->isEnabled()) << c.what;
            EXPECT_FALSE(W->siCalc2->isEnabled()) << c.what;
        }
        EXPECT_EQ(Pair.Lh[1] != 7, c.resultsKept) << c.what;
        if (W->mdBase->rowCount() > 0) {
            EXPECT_EQ(Cell(1, SIGHR).has_value(), c.resultsKept) << c.what;
        }
        W.reset();
        Materials.reset();
    }
}

} // namespace

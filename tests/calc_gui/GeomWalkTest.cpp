// A whole geometry calculation as a user makes it, with key and mouse events on the named
// controls: the variant dialog, page 1, the roller and cutter dialogs, the refusal of equal
// tooth counts, the check calculation with its task file, the report and the end of the
// calculations. Once with a task file that can be written, once in a read-only folder.

#include "tests/calc_gui/GeomFixture.h"

#include "calc/core/CheckCalc.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_VarCalc.h"
#include "support/core/IniFile.h"
#include "support/gui/ExecModal.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/AsNobody.h"
#include "tests/calc_gui/ChoiceDialogs.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/ModalDrivers.h"

#include <QListWidget>
#include <QToolBar>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

class GeomWalk : public GeomFixture {
protected:
    void SetUp() override
    {
        GeomFixture::SetUp();
        Pair.Irn = irPlanetar; // as a new task leaves it
        Pair.CalcVariant = vcAw;
    }

    static void Press(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void Click(QAction* item) { QTest::mouseClick(W->SpeedBar->widgetForAction(item), Qt::LeftButton); }

    struct Outcome {
        std::vector<std::pair<std::string, int>> listed, expected;
        QColor listColor;
        bool failed = false;
        std::vector<MessageBoxRequest> boxes;
        int reportPages = 0;
        std::string leftVariable;
        bool closed = false;
    };

    // The walk; `lockedFolder`, when given, holds the task file and is read-only to the
    // calculation's write.
    Outcome Walk(const fs::path* lockedFolder)
    {
        Outcome out;
        ModalDrivers modal;
        modal.Watchdog = std::chrono::seconds(60);

        // 1. The variant dialog answered by Enter.
        TFormVariantCalc variant;
        modal.Then([](QDialog& d) { Press(d.focusWidget(), Qt::Key_Return); });
        ExecModal(variant);
        EXPECT_EQ(Pair.CalcVariant, vcX);

        W = std::make_unique<TFormGeom>(Shell);
        TFormGeom& w = *W;
        modal.Then([&](QDialog&) { Steps(out, lockedFolder); });
        // 3. The rollers of both gears: the row the dialog makes current, taken by Enter.
        for (int gear = 1; gear <= 2; ++gear)
            modal.Then([](QDialog& d) { Press(static_cast<TdlgChoiceDr&>(d).DBGridDiam, Qt::Key_Return); });
        // 4. The cutter of gear 2: the 25-tooth row of gear_b03, by a click and OK.
        modal.Then([](QDialog& d) {
            auto& cutters = static_cast<TFormChoiceHollow&>(d);
            const std::vector<std::string> rows = GridRows(*cutters.rdgHollow);
            for (int r = 0; r < int(rows.size()); ++r)
                if (rows[r].starts_with("25 |"))
                    QTest::mouseClick(cutters.rdgHollow->viewport(), Qt::LeftButton, {},
                                      RowCentre(*cutters.rdgHollow, r));
            Click(cutters.btnOk);
        });
        // 7. The report: every variable of the template filled in.
        modal.Then([&](QDialog& d) {
            const PreparedReport& report = static_cast<TfrSCalcReport&>(d).frPreview->Report();
            out.reportPages = int(report.Pages.size());
            for (const ReportPage& page : report.Pages)
                for (const ReportLine& line : page.Lines)
                    for (const std::string& cell : line.Cells)
                        if (cell.find('[') != std::string::npos && out.leftVariable.empty())
                            out.leftVariable = cell;
            d.close();
        });
        ExecModal(w);
        out.closed = !w.isVisible();
        return out;
    }

    // Steps 2 to 8, inside the geometry window's modal loop.
    void Steps(Outcome& out, const fs::path* lockedFolder)
    {
        TFormGeom& w = *W;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // 2. A new window shows «Планетарная», which keeps page 2 hidden without a sun gear.
        EXPECT_EQ(w.cbIrn->currentText(), "Планетарная");
        Type(w.edtZ1, "60");
        Type(w.edtZ2, "60");
        Type(w.cbMn, "2.000");
        Type(w.edtB1, "20");
        Type(w.edtB2, "20");
        Type(w.edtX_1, "0.3");
        Type(w.edtX_2, "0.3");
        Choose(w.cbIrn, irSimple);
        EXPECT_FALSE(Page2Shown()) << "no rollers and no cutter yet";
        Click(w.sbCalcDr1);
        Click(w.sbCalcDr2);
        EXPECT_DOUBLE_EQ(w.edtDr1->Value(), 3.468);
        EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 3.468);
        Click(w.sbChoiceHollow2);
        EXPECT_EQ(w.viewZo2->Value(), 25);
        EXPECT_DOUBLE_EQ(Pair.Dao2, 55.6);
        EXPECT_TRUE(Page2Shown());

        // 5. Equal tooth counts are refused on entering page 2; with 20 teeth it opens.
        {
            BoxAnswers boxes;
            boxes.Answer(IDOK);
            ClickPage(w.tsPage2);
            EXPECT_EQ(ActivePage(), w.tsPage1);
            out.boxes = boxes.Shown;
        }
        Type(w.edtZ1, "20");
        ClickPage(w.tsPage2);
        EXPECT_EQ(ActivePage(), w.tsPage2);

        // 6. The check calculation.
        const GearPairData saved = Pair;
        const CheckResult expected =
            CheckCalculation({w.EditGearStep_1->text().toStdString(), w.EditGearStep_2->text().toStdString(),
                              w.edtX_1e->Value(), w.edtX_2e->Value(), w.edtDa1_s->Value(), w.edtDa2_s->Value()});
        Pair = saved;
        for (const CourseLine& line : expected.Lines)
            out.expected.emplace_back(line.Text, line.Code);
        out.failed = expected.Failed;
        {
            std::optional<BoxAnswers> writeBox;
            std::optional<AsNobody> user;
            if (lockedFolder) {
                writeBox.emplace().Answer(IDOK);
                user.emplace(*lockedFolder);
            }
            Click(w.siCalc);
            if (writeBox)
                out.boxes.insert(out.boxes.end(), writeBox->Shown.begin(), writeBox->Shown.end());
        }
        for (int i = 0; i < w.lbxCourseCalc->count(); ++i)
            out.listed.emplace_back(w.lbxCourseCalc->item(i)->text().toStdString(),
                                    w.lbxCourseCalc->item(i)->data(Qt::UserRole).toInt());
        out.listColor = w.lbxCourseCalc->palette().color(QPalette::Text);

        // 7. The report; 8. the end of the calculations.
        Click(w.siViewResult);
        Click(w.siCalcOk);
    }
};

const std::string EqualTeeth =
    "Расчет не может быть выполнен при числе зубьев\r\nшестерни равном или большем числу зубьев колеса!";

TEST_F(GeomWalk, WholeGeometryCalculation)
{
    Shell.Sections = [](IniFile& ini) {
        ini.WriteString("SubjectCalc", "S1", "Привод");
        ini.WriteString("IniData", "Z1", "20");
    };
    const Outcome out = Walk(nullptr);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].Text, EqualTeeth);
    EXPECT_EQ(out.boxes[0].Icon, MsgIcon::Stop);
    EXPECT_EQ(out.listed, out.expected);
    EXPECT_EQ(out.listColor, out.failed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // One composed write, CalcData first and the input sections after it; the completion mark
    // only after that write; then the main window asked to close.
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"GeometryCalculated", "CloseMainWindow"}));
    EXPECT_TRUE(Shell.CalcDone);
    const std::string file = Folder.Read("task.tas");
    const std::size_t calcData = file.find("[CalcData]");
    EXPECT_EQ(calcData, 0u);
    EXPECT_LT(calcData, file.find("[SubjectCalc]"));
    EXPECT_LT(file.find("[SubjectCalc]"), file.find("[IniData]"));
    EXPECT_EQ(Pair.CalcStage, 1);
    EXPECT_GT(out.reportPages, 0);
    EXPECT_EQ(out.leftVariable, "") << "a variable the report did not fill";
    EXPECT_TRUE(out.closed);
}

TEST_F(GeomWalk, TaskFileInAReadOnlyFolder)
{
    const TempFolder locked("zalbo_geom_walk");
    const std::string old = "[IniData]\r\nZ1=99\r\n";
    Shell.FTaskFile = locked.Write("host.tas", old);
    // A file that may be written would be written in place.
    fs::permissions(Shell.FTaskFile, fs::perms(0444));
    fs::permissions(locked.Dir(), fs::perms(0555));
    {
        const AsNobody probe(locked.Dir());
        if (!probe.BoundByModes())
            GTEST_SKIP() << "file modes cannot be made to bind this process";
    }
    const Outcome out = Walk(&locked.Dir());
    ASSERT_EQ(out.boxes.size(), 2u);
    EXPECT_EQ(out.boxes[0].Text, EqualTeeth);
    EXPECT_EQ(out.boxes[1].Text, "Unable to write to " + Shell.FTaskFile + "\r\n" + std::strerror(EACCES));
    EXPECT_EQ(out.boxes[1].Icon, MsgIcon::Stop);
    EXPECT_EQ(locked.Read("host.tas"), old);
    EXPECT_EQ(out.listed, out.expected) << "the list stays";
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"GeometryCalculated", "CloseMainWindow"}));
    EXPECT_FALSE(Shell.CalcDone);
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_TRUE(out.closed);
}

} // namespace

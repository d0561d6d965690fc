// The check calculation and the report of the geometry window: the list of the course of
// calculation, the task file written through the main window, and what a failure leaves.

#include "tests/calc_gui/GeomFixture.h"

#include "calc/core/CheckCalc.h"
#include "support/core/IniFile.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/AsNobody.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/ModalDrivers.h"

#include <QListWidget>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class GeomCheck : public GeomFixture {
protected:
    // Page 2 of the spur pair entered.
    TFormGeom& Entered(std::uint8_t variant = vcX)
    {
        TFormGeom& w = Open(variant);
        TypeSpurPair();
        ClickPage(w.tsPage2);
        EXPECT_EQ(ActivePage(), w.tsPage2);
        return w;
    }

    // What the check calculation gives for the window's page-2 fields, leaving the shared data
    // as they were.
    CheckResult Expected() const
    {
        const GearPairData saved = Pair;
        const CheckResult r = CheckCalculation({W->EditGearStep_1->text().toStdString(),
                                                W->EditGearStep_2->text().toStdString(), W->edtX_1e->Value(),
                                                W->edtX_2e->Value(), W->edtDa1_s->Value(), W->edtDa2_s->Value()});
        Pair = saved;
        return r;
    }

    std::vector<std::pair<std::string, int>> Listed() const
    {
        std::vector<std::pair<std::string, int>> lines;
        for (int i = 0; i < W->lbxCourseCalc->count(); ++i)
            lines.emplace_back(W->lbxCourseCalc->item(i)->text().toStdString(),
                               W->lbxCourseCalc->item(i)->data(Qt::UserRole).toInt());
        return lines;
    }

    static std::vector<std::pair<std::string, int>> Lines(const CheckResult& r)
    {
        std::vector<std::pair<std::string, int>> lines;
        for (const CourseLine& line : r.Lines)
            lines.emplace_back(line.Text, line.Code);
        return lines;
    }

    QColor ListColor() const { return W->lbxCourseCalc->palette().color(QPalette::Text); }
};

TEST_F(GeomCheck, ListsWhatTheCheckCalculationGivesAndWritesOneComposedFile)
{
    TFormGeom& w = Entered(vcX);
    Type(w.EditGearStep_2, "8-B");
    const CheckResult expected = Expected();
    w.siCalc->trigger();
    EXPECT_EQ(Listed(), Lines(expected));
    EXPECT_EQ(ListColor(), expected.Failed ? QColor(255, 0, 0) : QColor(0, 0, 0));
    EXPECT_TRUE(w.siViewResult->isEnabled());
    EXPECT_TRUE(w.siCalcOk->isEnabled());
    EXPECT_EQ(Pair.CalcStage, 1);
    EXPECT_EQ(Pair.DegreeOfAccuracy_2, "8-B");
    // One composed write: CalcData first, then the sections of the task writer; done after it.
    EXPECT_EQ(Shell.Calls, (std::vector<std::string>{"WriteTaskSections", "SetCalcDone"}));
    const IniFile file(Shell.FTaskFile);
    EXPECT_TRUE(file.SectionExists("CalcData"));
    EXPECT_EQ(file.ReadString("IniData", "Z1", ""), "20");
    const std::string bytes = Folder.Read("task.tas");
    EXPECT_LT(bytes.find("[CalcData]"), bytes.find("[IniData]"));

    // Run again without changes: the same list and the same file.
    w.siCalc->trigger();
    EXPECT_EQ(Listed(), Lines(expected));
    EXPECT_EQ(Folder.Read("task.tas"), bytes);
}

TEST_F(GeomCheck, PairWithoutFaultGivesOneBlackLine)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    // The cutter and rollers with which every check of this pair passes.
    Pair.Dao2 = 55;
    Pair.Sno2 = std::numbers::pi;
    Type(w.edtDr1, "3.5");
    Type(w.edtDr2, "3.5");
    ClickPage(w.tsPage2);
    w.siCalc->trigger();
    EXPECT_EQ(Listed(), (std::vector<std::pair<std::string, int>>{
                            {"Контролируемые, измерительные параметры и параметры качества зацепления в норме", 0}}));
    EXPECT_EQ(ListColor(), QColor(0, 0, 0));
}

TEST_F(GeomCheck, StartedStandAloneWritesOnlyCalcData)
{
    Shell.FFromHost = false;
    TFormGeom& w = Entered();
    w.siCalc->trigger();
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"SetCalcDone"});
    const IniFile file(Shell.FTaskFile);
    EXPECT_TRUE(file.SectionExists("CalcData"));
    EXPECT_FALSE(file.SectionExists("IniData"));
}

// Variant vcAw takes the shifts of page 2; variant vcX does not read them.
TEST_F(GeomCheck, ShiftsOfPageTwoByVariant)
{
    TFormGeom& w = Entered(vcAw);
    Type(w.edtX_1e, "0.35");
    w.siCalc->trigger();
    EXPECT_DOUBLE_EQ(Pair.X1, 0.35);

    TFormGeom& x = Entered(vcX);
    x.close();
    x.edtX_1e->setValue(0.35); // while hidden, no tip diameter is recomputed
    x.show();
    ClickPage(x.tsPage2);
    ASSERT_DOUBLE_EQ(x.edtX_1e->Value(), 0.35);
    x.siCalc->trigger();
    EXPECT_DOUBLE_EQ(Pair.X1, 0.3);
}

TEST_F(GeomCheck, ArithmeticFaultShowsABoxAndWritesNothing)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Choose(w.cbIrn, irPlanetar);
    Type(w.edtZ_Sun, "20");
    ClickPage(w.tsPage2);
    ASSERT_EQ(ActivePage(), w.tsPage2);
    Pair.N_Sat = 0; // the window allows 1 to 12: a division by zero in the assembly condition
    const GearPairData before = Pair;
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    w.siCalc->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_NE(boxes.Shown[0].Text.find("Арифметическая ошибка"), std::string::npos) << boxes.Shown[0].Text;
    EXPECT_EQ(w.lbxCourseCalc->count(), 0);
    EXPECT_FALSE(w.siViewResult->isEnabled());
    EXPECT_TRUE(Shell.Calls.empty());
    EXPECT_FALSE(fs::exists(Shell.FTaskFile));
    EXPECT_EQ(Pair.CalcStage, before.CalcStage);
    EXPECT_EQ(Pair.W1, before.W1);
}

// The task file cannot be replaced: a box names it, the old file stays, nothing is marked done,
// and the list and the flags of the calculation stay.
TEST_F(GeomCheck, FailedWriteKeepsTheOldFileAndMarksNothing)
{
    const TempFolder locked("zalbo_geom_locked");
    Shell.FTaskFile = locked.Write("host.tas", "[IniData]\r\nZ1=99\r\n");
    // A file that may be written would be written in place.
    fs::permissions(Shell.FTaskFile, fs::perms(0444));
    fs::permissions(locked.Dir(), fs::perms(0555));
    TFormGeom& w = Entered();
    const CheckResult expected = Expected();
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    {
        const AsNobody user(locked.Dir());
        if (!user.BoundByModes())
            GTEST_SKIP() << "file modes cannot be made to bind this process";
        w.siCalc->trigger();
    }
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, "Unable to write to " + Shell.FTaskFile + "\r\n" + std::strerror(EACCES));
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
    EXPECT_EQ(locked.Read("host.tas"), "[IniData]\r\nZ1=99\r\n");
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"WriteTaskSections"});
    EXPECT_FALSE(Shell.CalcDone);
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_EQ(Listed(), Lines(expected));
}

// A missing template leaves the report as it was: an empty one in a new window.
TEST_F(GeomCheck, MissingTemplateShowsWhatTheReportHeld)
{
    TFormGeom& w = Entered();
    w.siCalc->trigger();
    Pair.DataDir = Folder.Path("");
    ModalDrivers modal;
    int pages = -1;
    modal.Then([&](QDialog& d) {
        pages = static_cast<TfrSCalcReport&>(d).frPreview->PageCount();
        d.close();
    });
    w.siViewResult->trigger();
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(frSCalcReport, nullptr);
}

} // namespace

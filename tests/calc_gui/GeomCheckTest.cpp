// The check calculation and the report of the geometry window: the list of the course of
// calculation, the task file written through the main window, and what a failure leaves.

#include "tests/calc_gui/GeomFixture.h"

#include "calc/core/CheckCalc.h"
#include "calc/core/Dbf.h"
#include "support/core/IniFile.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/AsNobody.h"
#include "tests/Watchdog.h"
#include "tests/calc/DbfFixture.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/ModalDrivers.h"

#include <QListWidget>
#include <QScrollBar>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>

namespace fs = std::filesystem;

namespace {

class GeomCheck : public GeomFixture {
public:
    using GeomFixture::ClickPage;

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
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"GeometryCalculated"});
    EXPECT_TRUE(Shell.CalcDone);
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
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"GeometryCalculated"});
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
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"GeometryCalculated"});
    EXPECT_FALSE(Shell.CalcDone);
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_EQ(Listed(), Lines(expected));
}

// The tolerance tables of the check calculation.
constexpr const char* ToleranceTables[] = {"gear_b06.DBF", "gear_b07.DBF", "gear_b08.DBF", "gear_b09.DBF",
                                           "gear_b18.DBF"};

// A DataDir of the shipped tables but `table`, which `put` puts there or not.
void CopyShippedTablesBut(const DbfFixtureDir& dir, const std::string& table,
                          const std::function<void(const std::string& shipped)>& put)
{
    for (const auto& entry : fs::directory_iterator(ZALBO_DATADIR))
        if (entry.path().extension() == ".DBF" && entry.path().filename() != table)
            fs::copy_file(entry.path(), dir.Path() + entry.path().filename().string());
    put(std::string(ZALBO_DATADIR) + table);
}

// A tolerance table that is missing gives 0 for its tolerances, silently; so does one that is a
// FIFO nobody writes to, read as no table instead of waiting for a writer: the same list, the
// same task file.
TEST_F(GeomCheck, ToleranceTableThatIsAFifoGivesWhatAMissingOneGives)
{
    TFormGeom& w = Entered();
    w.siCalc->trigger();
    const auto allTables = Listed();
    for (const char* table : ToleranceTables) {
        const DbfFixtureDir missing, fifo;
        CopyShippedTablesBut(missing, table, [](const std::string&) {});
        CopyShippedTablesBut(fifo, table, [&](const std::string&) { fifo.Fifo(table); });
        Pair.DataDir = missing.Path();
        w.siCalc->trigger();
        const auto listedMissing = Listed();
        const std::string fileMissing = Folder.Read("task.tas");
        Pair.DataDir = fifo.Path();
        {
            const Watchdog watchdog(std::string("the check calculation with ") + table + " a FIFO");
            w.siCalc->trigger();
        }
        EXPECT_EQ(Listed(), listedMissing) << table;
        EXPECT_EQ(Listed(), allTables) << table << ": no tolerance named as not standardised";
        EXPECT_EQ(Folder.Read("task.tas"), fileMissing) << table;
        const auto& p = Pair;
        const std::map<std::string, std::array<double, 2>> zeros = {
            {"gear_b06.DBF", {p.Fr1, p.Fr2}},      {"gear_b07.DBF", {p.Fb1, p.Fb2}},
            {"gear_b08.DBF", {p.EWs1, p.EWs2}},    {"gear_b09.DBF", {p.TWm1, p.TWm2}},
            {"gear_b18.DBF", {p.AwDevLow1, p.AwDevLow2}}};
        EXPECT_EQ(zeros.at(table), (std::array<double, 2>{0, 0})) << table;
        EXPECT_EQ(Pair.CalcStage, 1) << table;
    }
}

// A tolerance table whose file ends inside its last record ends the check calculation with a box
// naming the file, even where every row the look-ups want lies before the cut: nothing is listed,
// written or marked as done.
TEST_F(GeomCheck, ToleranceTableCutInsideItsRecordsShowsABoxAndWritesNothing)
{
    for (const char* table : ToleranceTables) {
        const DbfFixtureDir tables;
        CopyShippedTablesBut(tables, table, [&](const std::string& shipped) {
            TDbfTable t;
            ASSERT_TRUE(DbfOpen(t, shipped));
            const std::uintmax_t cut = DbfHeaderSize(t) +
                                       std::uintmax_t(DbfRecordCount(t) - 1) * DbfRecordSize(t) + DbfRecordSize(t) / 2;
            DbfClose(t);
            fs::copy_file(shipped, tables.Path() + table);
            fs::resize_file(tables.Path() + table, cut);
        });
        TFormGeom& w = Entered();
        Pair.DataDir = tables.Path();
        const GearPairData before = Pair;
        BoxAnswers boxes;
        boxes.Answer(IDOK);
        w.siCalc->trigger();
        ASSERT_EQ(boxes.Shown.size(), 1u) << table;
        EXPECT_EQ(boxes.Shown[0].Text, "Ошибка чтения таблицы " + tables.Path() + table);
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop) << table;
        EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption) << table;
        EXPECT_EQ(w.lbxCourseCalc->count(), 0) << table;
        EXPECT_FALSE(w.siViewResult->isEnabled()) << table;
        EXPECT_FALSE(w.siCalcOk->isEnabled()) << table;
        EXPECT_TRUE(Shell.Calls.empty()) << table;
        EXPECT_FALSE(fs::exists(Shell.FTaskFile)) << table;
        EXPECT_EQ(Pair.CalcStage, before.CalcStage) << table;
        EXPECT_EQ(Pair.Fr1, before.Fr1) << table;
        EXPECT_EQ(Pair.W1, before.W1) << table;
    }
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

// After a check, a change by the user of a value the check reads from page 2 leaves the report,
// the end of the calculations and the strength calculation to the next check; the host is still
// told that a check was completed. What the program writes into the fields is no such change.
TEST_F(GeomCheck, APageTwoChangeAfterACheckMakesItsResultsStale)
{
    struct Case {
        const char* what;
        std::function<void(TFormGeom&)> change;
        bool stale;
    };
    const Case cases[] = {
        {"edtX_1e typed", [](TFormGeom& w) { Type(w.edtX_1e, "0.6"); }, true},
        {"edtX_2e typed", [](TFormGeom& w) { Type(w.edtX_2e, "0.6"); }, true},
        {"EditGearStep_1 typed", [](TFormGeom& w) { Type(w.EditGearStep_1, "8-B"); }, true},
        {"EditGearStep_2 typed", [](TFormGeom& w) { Type(w.EditGearStep_2, "8-B"); }, true},
        {"edtDa1_s typed", [](TFormGeom& w) { Type(w.edtDa1_s, "45"); }, true},
        {"edtDa2_s typed", [](TFormGeom& w) { Type(w.edtDa2_s, "118.5"); }, true},
        {"sbCalcX1forX2", [](TFormGeom& w) { QTest::mouseClick(w.sbCalcX1forX2, Qt::LeftButton); }, true},
        {"sbCalcX2forX1", [](TFormGeom& w) { QTest::mouseClick(w.sbCalcX2forX1, Qt::LeftButton); }, true},
        {"miCalcXforStrength", [](TFormGeom& w) { w.miCalcXforStrength->trigger(); }, true},
        {"fields entered without typing", [](TFormGeom& w) {
             for (QWidget* field : std::initializer_list<QWidget*>{w.edtX_1e, w.edtX_2e, w.edtDa1_s, w.edtDa2_s,
                                                                   w.EditGearStep_1, w.EditGearStep_2})
                 field->setFocus(Qt::TabFocusReason);
         }, false},
        {"fields filled while data are loading", [](TFormGeom& w) {
             Pair.DataLoading = true;
             w.edtX_1e->setValue(0.5);
             w.edtX_2e->setValue(0.5);
             w.edtDa1_s->setValue(45);
             w.edtDa2_s->setValue(118.5);
             w.EditGearStep_1->setText("8-B");
             Pair.DataLoading = false;
         }, false},
        {"the accuracy set by the program", [](TFormGeom& w) { w.EditGearStep_2->setText("8-B"); }, false},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Entered(vcAw);
        w.siCalc->trigger();
        ASSERT_EQ(Pair.CalcStage, 1) << c.what;
        ASSERT_TRUE(w.siViewResult->isEnabled()) << c.what;
        c.change(w);
        EXPECT_EQ(w.siViewResult->isEnabled(), !c.stale) << c.what;
        EXPECT_EQ(w.siCalcOk->isEnabled(), !c.stale) << c.what;
        EXPECT_EQ(Pair.CalcStage, c.stale ? 0 : 1) << c.what;
        EXPECT_TRUE(Shell.CalcDone) << c.what;
        // The next check counts again.
        w.siCalc->trigger();
        EXPECT_TRUE(w.siViewResult->isEnabled()) << c.what;
        EXPECT_TRUE(w.siCalcOk->isEnabled()) << c.what;
        EXPECT_EQ(Pair.CalcStage, 1) << c.what;
        W.reset();
    }
}

// Entering page 2 again, from page 1 after a change or from page 3, sets up the preliminary
// geometry anew: the last check no longer holds, and the main window opens no strength
// calculation on a geometry that was not checked.
TEST_F(GeomCheck, EnteringPageTwoAgainWaitsForANewCheck)
{
    struct Case {
        const char* what;
        std::function<void(GeomCheck&, TFormGeom&)> away;
    };
    const Case cases[] = {
        {"Z1 changed on page 1", [](GeomCheck& t, TFormGeom& w) {
             t.ClickPage(w.tsPage1);
             Type(w.edtZ1, "21");
         }},
        {"page 3", [](GeomCheck& t, TFormGeom& w) { t.ClickPage(w.tsSubjectCalc); }},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Entered(vcX);
        w.siCalc->trigger();
        ASSERT_EQ(Pair.CalcStage, 1);
        c.away(*this, w);
        ClickPage(w.tsPage2);
        ASSERT_EQ(ActivePage(), w.tsPage2) << c.what;
        EXPECT_EQ(Pair.CalcStage, 0) << c.what;
        EXPECT_FALSE(w.siViewResult->isEnabled()) << c.what;
        EXPECT_FALSE(w.siCalcOk->isEnabled()) << c.what;
        w.siGoMain->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible()) << c.what;
        EXPECT_EQ(Pair.CalcStage, 0) << c.what;
        EXPECT_TRUE(Shell.CalcDone) << c.what;
        w.show();
        ClickPage(w.tsPage2);
        w.siCalc->trigger();
        EXPECT_EQ(Pair.CalcStage, 1) << c.what;
        W.reset();
    }
}

// A page-1 value the pair takes after a check is one the check did not compute with: the
// strength calculation waits for a new check, however the window is left. Only looking at
// page 1 keeps the check.
TEST_F(GeomCheck, APageOneChangeTakenAfterACheckWaitsForANewCheck)
{
    struct Case {
        const char* what;
        std::function<void(GeomCheck&, TFormGeom&)> change;
        int stage;
    };
    const Case cases[] = {
        {"Z1 typed", [](GeomCheck&, TFormGeom& w) { Type(w.edtZ1, "21"); }, 0},
        {"Ha typed, then page 3", [](GeomCheck& t, TFormGeom& w) {
             Type(w.edtHa, "0.9");
             t.ClickPage(w.tsSubjectCalc);
         }, 0},
        {"Z1 typed and typed back", [](GeomCheck&, TFormGeom& w) {
             const QString z1 = w.edtZ1->text();
             Type(w.edtZ1, "21");
             Type(w.edtZ1, z1);
         }, 0},
        {"nothing typed, then page 3", [](GeomCheck& t, TFormGeom& w) { t.ClickPage(w.tsSubjectCalc); }, 1},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Entered(vcX);
        w.siCalc->trigger();
        ASSERT_EQ(Pair.CalcStage, 1) << c.what;
        ClickPage(w.tsPage1);
        c.change(*this, w);
        w.siGoMain->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible()) << c.what;
        EXPECT_EQ(Pair.CalcStage, c.stage) << c.what;
        EXPECT_TRUE(Shell.CalcDone) << c.what;
        W.reset();
    }
}

// The check reads no truncated tip diameter in variant vcDa: both fields are disabled there,
// and only there.
TEST_F(GeomCheck, TruncatedTipDiametersAreDisabledInVariantDa)
{
    for (const std::uint8_t variant : {vcDa, vcAw, vcX, vcDa}) {
        TFormGeom& w = Entered(variant);
        EXPECT_EQ(w.edtDa1_s->isEnabled(), variant != vcDa) << int(variant);
        EXPECT_EQ(w.edtDa2_s->isEnabled(), variant != vcDa) << int(variant);
        EXPECT_TRUE(w.edtDa1_->isVisible()) << int(variant);
    }
}

// Each line of the course of calculation shows whole, wrapped at the list's width.
TEST_F(GeomCheck, TheCourseOfCalculationWrapsItsLines)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    // The pair of one line, that all is in order, which is wider than the list.
    Pair.Dao2 = 55;
    Pair.Sno2 = std::numbers::pi;
    Type(w.edtDr1, "3.5");
    Type(w.edtDr2, "3.5");
    ClickPage(w.tsPage2);
    w.siCalc->trigger();
    QApplication::processEvents();
    QListWidget& list = *w.lbxCourseCalc;
    ASSERT_EQ(list.count(), 1);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    const int width = list.viewport()->width();
    const int line = list.fontMetrics().lineSpacing();
    int wrapped = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QRect at = list.visualItemRect(list.item(i));
        const int textWidth = list.fontMetrics().horizontalAdvance(list.item(i)->text());
        EXPECT_LE(at.right(), width) << list.item(i)->text().toStdString();
        if (textWidth > width) {
            EXPECT_GE(at.height(), 2 * line) << list.item(i)->text().toStdString();
            ++wrapped;
        }
    }
    EXPECT_GT(wrapped, 0) << "the case holds a line wider than the list";
}

// The fields that only show a value, or that a simple pair does not use, look disabled.
TEST_F(GeomCheck, DisabledFieldsDrawTheDisabledTextColour)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    const QColor disabled = w.palette().color(QPalette::Disabled, QPalette::Text);
    for (TNumEdit* e : {w.viewZo2, w.edtZ_Sun, w.edtN_Sat}) {
        ASSERT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(e->palette().color(QPalette::Disabled, QPalette::Text), disabled) << e->objectName().toStdString();
        EXPECT_NE(disabled, e->NormalColor());
    }
}

} // namespace

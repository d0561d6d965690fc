// The task file read into the windows and the shared data, as the main window reads it: the
// geometry window's fields by variant, the module's text and item, the angle split with the
// edits' own limits, the two steps of the tip diameters, the kinds of cutting, the train and the
// planets, the subject text; and written back from the windows.

#include "shell/gui/DT_Main.h"

#include "calc/core/GearPairData.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "shell/core/TaskFile.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/core/WholeFile.h"
#include "support/gui/ExecModal.h"
#include "tests/TempFolder.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/ModalDrivers.h"
#include "tests/shell_gui/GeometryCheck.h"
#include "tests/shell_gui/ModuleWindowsTest.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

constexpr double Degree = std::numbers::pi / 180;

class TaskRead : public ModuleWindowsTest {
protected:
    // A task file of these lines (UTF-8 here, Windows-1251 with CR LF on disk), read.
    void Read(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        MainForm->ReadTaskFile(Folder.Write("task.zalbo_dat", Utf8ToCp1251(text)));
    }

    static TFormGeom& Geom() { return *FormGeom; }
    static std::string Text(const QString& s) { return s.toStdString(); }

    TempFolder Folder{"zalbo_read"};
};

// A file that does not exist gives the defaults: the geometry window as a new task has it, but
// gear 2 cut by a shaper cutter (its cutter keys, when read, are those of gear 2's cutter).
TEST_F(TaskRead, AMissingFileGivesTheDefaults)
{
    Pair.CalcVariant = vcDa;
    Pair.NewCalc = true;
    MainForm->ReadTaskFile(Folder.Path("missing.zalbo_dat"));
    TFormGeom& g = Geom();
    EXPECT_EQ(Pair.CalcVariant, vcX);
    EXPECT_EQ(g.edtZ1->Value(), 0);
    EXPECT_EQ(g.edtZ2->Value(), 0);
    EXPECT_EQ(Text(g.cbMn->currentText()), "2.000");
    EXPECT_EQ(Text(g.cbMn->itemText(g.cbMn->currentIndex())), "2.000");
    EXPECT_EQ(Pair.Mn, 2);
    EXPECT_EQ(Pair.Betn, 0);
    EXPECT_NEAR(Pair.Alfn, 20 * Degree, 1e-12);
    EXPECT_EQ(g.edtHa->Value(), 1);
    EXPECT_EQ(g.edtC->Value(), 0.25);
    EXPECT_EQ(g.edtRof->Value(), 0.38);
    EXPECT_EQ(Text(g.EditGearStep_1->text()), "7-C");
    EXPECT_EQ(Text(g.EditGearStep_2->text()), "7-C");
    EXPECT_EQ(g.cbKindOfProcess_1->currentIndex(), 0);
    EXPECT_EQ(Pair.KindOfProcess_1, kpRack);
    EXPECT_EQ(g.cbKindOfProcess_2->currentIndex(), 1) << "the internal gear is cut by a shaper cutter";
    EXPECT_EQ(Pair.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(Pair.Typ_Gear, 1);
    EXPECT_EQ(Pair.Kkh, 0.6);
    EXPECT_EQ(Pair.Kkf, 0.6);
    EXPECT_EQ(Pair.Sh[1], 1.2);
    EXPECT_EQ(Pair.Sf[2], 1.55);
    EXPECT_EQ(Pair.Mh[1], 6);
    EXPECT_EQ(Pair.Mf[2], 9);
    EXPECT_EQ(Pair.Zr[1], 1);
    EXPECT_EQ(Pair.Nfo[2], 4);
    EXPECT_EQ(Pair.Irn, irPlanetar);
    EXPECT_EQ(g.cbIrn->currentIndex(), 1);
    EXPECT_EQ(Pair.N_Sat, 1);
    EXPECT_EQ(Pair.Measur_Res, "час");
    EXPECT_EQ(Pair.QuanRegime, 0);
    EXPECT_EQ(Pair.SubjectCalc, "");
    EXPECT_TRUE(g.memoSubjectCalc->toPlainText().isEmpty());
    EXPECT_FALSE(Pair.NewCalc);
    EXPECT_FALSE(Pair.DataLoading);
}

// The cases of the reader that reach the windows, each a file and what the windows then show.
TEST_F(TaskRead, TheFieldsAsTheFileHasThem)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::function<void(TFormGeom&)> check;
    };
    const Case cases[] = {
        {"8° 6′ 35″ back exactly, 20° as 20° 0′ 0″",
         {"[IniData]", "Betn=8.109722", "Alfn=20.000000"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.edtBet_Deg->Value(), 8);
             EXPECT_EQ(g.edtBet_Min->Value(), 6);
             EXPECT_EQ(g.edtBet_Sec->Value(), 35);
             EXPECT_EQ(g.edtAlf_Deg->Value(), 20);
             EXPECT_EQ(g.edtAlf_Min->Value(), 0);
             EXPECT_EQ(g.edtAlf_Sec->Value(), 0);
         }},
        {"Alfn 5.5 held at the degree edit's lower limit",
         {"[IniData]", "Alfn=5.5"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.edtAlf_Deg->Value(), 10);
             EXPECT_EQ(g.edtAlf_Min->Value(), 0);
             EXPECT_EQ(g.edtAlf_Sec->Value(), 0);
             EXPECT_NEAR(Pair.Alfn, 10 * Degree, 1e-12);
         }},
        {"a module written as 2,5 selects its item",
         {"[IniData]", "Mn=2,5"},
         [](TFormGeom& g) {
             EXPECT_EQ(Pair.Mn, 2.5);
             EXPECT_EQ(Text(g.cbMn->currentText()), "2.500");
         }},
        {"a module that no item holds stays as written",
         {"[IniData]", "Mn=2.1"},
         [](TFormGeom& g) {
             EXPECT_EQ(Pair.Mn, 2.1);
             EXPECT_EQ(Text(g.cbMn->currentText()), "2.1");
         }},
        {"an empty module gives 0 and selects nothing anew",
         {"[IniData]", "Mn="},
         [](TFormGeom& g) {
             EXPECT_EQ(Pair.Mn, 0);
             EXPECT_EQ(Text(g.cbMn->currentText()), "");
         }},
        {"kprack counts as a shaper cutter and reads gear 1's cutter",
         {"[IniData]", "KindOfProcess_1=kprack", "Zo1=38", "Dao1=82.500", "Fo1=1.250", "Sno1=3.142"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.cbKindOfProcess_1->currentIndex(), 1);
             EXPECT_EQ(Pair.KindOfProcess_1, kpGearShaperCutter);
             EXPECT_EQ(g.viewZo1->Value(), 38);
             EXPECT_EQ(Pair.Zo1, 38);
             EXPECT_EQ(Pair.Dao1, 82.5);
         }},
        {"stale cutter keys of a rack-cut gear 1 are ignored",
         {"[IniData]", "KindOfProcess_1=kpRack", "Zo1=38", "KindOfProcess_2=kpRack", "Zo2=25", "Dao2=55.600"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.cbKindOfProcess_1->currentIndex(), 0);
             EXPECT_EQ(Pair.Zo1, 0);
             EXPECT_EQ(g.cbKindOfProcess_2->currentIndex(), 1) << "gear 2 whatever the file says";
             EXPECT_EQ(Pair.Zo2, 25);
             EXPECT_EQ(g.viewZo2->Value(), 25);
             EXPECT_EQ(Pair.Dao2, 55.6);
         }},
        {"vcX: the shifts into page 1, the tip diameters into page 2, no Aw",
         {"[IniData]", "VariantCalc=vcX", "X1=0.30000", "X2=-0.25000", "Da1=45.200", "Da2=117.200", "Aw=40.000"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.edtX_1->Value(), 0.3);
             EXPECT_EQ(g.edtX_2->Value(), -0.25);
             EXPECT_EQ(g.edtDa1_s->Value(), 45.2);
             EXPECT_EQ(g.edtDa2_s->Value(), 117.2);
             EXPECT_EQ(g.edtAw->Value(), 0) << "Aw is not read";
             EXPECT_EQ(g.edtDa_1->Value(), 0);
         }},
        {"vcAw: Aw and the shifts of page 2",
         {"[IniData]", "VariantCalc=vcAw", "Aw=40.000", "X1=0.31234", "X2=-0.25000", "Da1=45.200"},
         [](TFormGeom& g) {
             EXPECT_EQ(Pair.CalcVariant, vcAw);
             EXPECT_EQ(g.edtAw->Value(), 40);
             EXPECT_EQ(g.edtX_1e->Value(), 0.312) << "the field shows three decimals";
             EXPECT_EQ(g.edtX_2e->Value(), -0.25);
             EXPECT_EQ(g.edtX_1->Value(), 0);
             EXPECT_EQ(g.edtDa1_s->Value(), 45.2);
         }},
        {"vcDa: the tip diameters of page 1; the shifts ignored",
         {"[IniData]", "VariantCalc=vcDa", "X1=0.30000", "X2=0.30000", "Da1=45.200", "Da2=117.200"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.edtDa_1->Value(), 45.2);
             EXPECT_EQ(g.edtDa_2->Value(), 117.2);
             EXPECT_EQ(g.edtX_1->Value(), 0);
             EXPECT_EQ(g.edtDa1_s->Value(), 0);
         }},
        {"a simple pair with no planets: the field holds N_Sat at 1",
         {"[IniResourceData]", "Irn=irSimple", "N_Sat=0", "Z_Sun=0"},
         [](TFormGeom& g) {
             EXPECT_EQ(g.cbIrn->currentIndex(), 0);
             EXPECT_EQ(g.edtN_Sat->Value(), 1);
             EXPECT_EQ(Pair.N_Sat, 1) << "once ReadInputData has taken the field";
         }},
        {"S2, S1, S3 read in file order, an empty line in place",
         {"[SubjectCalc]", "S2=второй", "S1=", "S3=третий"},
         [](TFormGeom& g) {
             EXPECT_EQ(Pair.SubjectCalc, "второй\r\n\r\nтретий\r\n");
             EXPECT_EQ(Text(g.memoSubjectCalc->toPlainText()), "второй\n\nтретий");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewWindows();
        Read(c.lines);
        c.check(Geom());
        EXPECT_FALSE(Pair.DataLoading);
    }
}

// A tip diameter goes in whatever limits the previous pair's page 2 left on its field, so that
// it is neither clamped nor lost on entering page 2.
// The reader splits an angle within limits of its own (it has no window); they must be the
// geometry window's, or a form changed later would read angles its edits do not hold.
TEST_F(TaskRead, TheAngleSplitKeepsTheEditsOwnLimits)
{
    const TFormGeom& g = *FormGeom;
    const struct {
        const TNumEdit* edit;
        int min, max;
    } fields[] = {
        {g.edtBet_Deg, BetDegLimits.MinDeg, BetDegLimits.MaxDeg},
        {g.edtAlf_Deg, AlfDegLimits.MinDeg, AlfDegLimits.MaxDeg},
        {g.edtBet_Min, 0, MaxMinSec},
        {g.edtBet_Sec, 0, MaxMinSec},
        {g.edtAlf_Min, 0, MaxMinSec},
        {g.edtAlf_Sec, 0, MaxMinSec},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(f.edit->MinValue(), f.min) << f.edit->objectName().toStdString();
        EXPECT_EQ(f.edit->MaxValue(), f.max) << f.edit->objectName().toStdString();
    }
}

TEST_F(TaskRead, ATipDiameterEscapesThePreviousPairsLimits)
{
    TFormGeom& g = Geom();
    g.edtDa1_s->setMaxValue(45);
    g.edtDa1_s->setMinValue(40);
    g.edtDa2_s->setMaxValue(130);
    g.edtDa2_s->setMinValue(128);
    Read({"[IniData]", "VariantCalc=vcX", "Da1=50.500", "Da2=117.200"});
    EXPECT_EQ(g.edtDa1_s->Value(), 50.5);
    EXPECT_EQ(g.edtDa1_s->MinValue(), 0);
    EXPECT_DOUBLE_EQ(g.edtDa1_s->MaxValue(), 50.5001);
    EXPECT_TRUE(g.edtDa1_s->FValid());
    EXPECT_EQ(g.edtDa2_s->Value(), 117.2);
    EXPECT_TRUE(g.edtDa2_s->FValid());
}

// A read leaves the geometry window with what ReadInputData made of it: a complete pair opens
// page 2 at once.
TEST_F(TaskRead, ACompletePairOpensPage2)
{
    MainForm->ReadTaskFile(ZALBO_DATADIR "sample.zalbo_dat");
    EXPECT_TRUE(Geom().pcMain->isTabEnabled(1));
    EXPECT_EQ(Pair.Z1, 20);
    EXPECT_EQ(Pair.Z2, 60);
    EXPECT_EQ(Pair.Dr1, 3.468);
}

// A task read and written again at once, before page 2 is entered, is the same file: the
// regimes from the durability window, the tip diameters of page 2, every input as read.
TEST_F(TaskRead, ATaskReadAndWrittenAgainIsTheSameFile)
{
    const std::string sample = ZALBO_DATADIR "sample.zalbo_dat";
    MainForm->ReadTaskFile(sample);
    EXPECT_EQ(FormResource->Regimes().RowCount(), 2);
    EXPECT_FALSE(FormResource->mdBase->Append()) << "no insertion allowed after the read";
    const std::string copy = Folder.Path("copy.zalbo_dat");
    MainForm->WriteTaskFile(copy);
    const auto bytes = [](const std::string& name) {
        std::string b;
        EXPECT_EQ(ReadWholeFile(name, 1 << 20, b), WholeFileRead::Done);
        return b;
    };
    EXPECT_EQ(bytes(copy), bytes(sample));
    EXPECT_FALSE(Pair.DataLoading);
}

// A number in exponent form travels whole: read into its field, computed with, written back.
TEST_F(TaskRead, ALoadInExponentFormIsComputedAndWrittenWhole)
{
    std::string sample;
    ASSERT_EQ(ReadWholeFile(ZALBO_DATADIR "sample.zalbo_dat", 1 << 20, sample), WholeFileRead::Done);
    const std::size_t th = sample.find("\r\nTh=");
    ASSERT_NE(th, std::string::npos);
    sample.replace(th, sample.find("\r\n", th + 2) - th, "\r\nTh=1E+0100");
    MainForm->ReadTaskFile(Folder.Write("big.zalbo_dat", sample));
    EXPECT_EQ(Pair.Th, 1e100);

    // The geometry checked first, as the strength calculation needs it.
    MainForm->FTaskFile = Folder.Path("host.tas");
    CheckInTheGeometryWindow();
    ASSERT_EQ(Pair.CalcStage, 1);

    std::string shown;
    double sighr = 0;
    ModalDrivers modal;
    modal.Then([&](QDialog& window) {
        shown = Text(FormStrength->edtTh->text());
        FormStrength->siCalc->trigger();
        sighr = Pair.Sighr;
        window.close();
    });
    modal.Then([](QDialog& preview) { preview.close(); });
    ExecModal(*FormStrength);
    EXPECT_EQ(shown, "1E+0100");
    EXPECT_EQ(Pair.Th, 1e100);
    EXPECT_GT(sighr, 1e40) << "the stress of 1E+100 N·m, not of 10";

    const std::string copy = Folder.Path("copy.zalbo_dat");
    MainForm->WriteTaskFile(copy);
    std::string written;
    ASSERT_EQ(ReadWholeFile(copy, 1 << 20, written), WholeFileRead::Done);
    EXPECT_THAT(written, HasSubstr("\r\nTh=1.000E+0100\r\n"));
}

// A new task's defaults and a read empty the regime table.
TEST_F(TaskRead, TheDefaultsOfATaskEmptyTheRegimeTable)
{
    MainForm->ReadTaskFile(ZALBO_DATADIR "sample.zalbo_dat");
    ASSERT_EQ(FormResource->Regimes().RowCount(), 2);
    MainForm->ResetInputData();
    EXPECT_EQ(FormResource->Regimes().RowCount(), 0);
    MainForm->ReadTaskFile(ZALBO_DATADIR "sample.zalbo_dat");
    Read({"[IniResourceData]", "QuanRegime=1", "[IniRegimeData]", "Th_k_1=5"});
    ASSERT_EQ(FormResource->Regimes().RowCount(), 1);
    EXPECT_EQ(FormResource->Regimes().Row(1)[TH_K], 5);
}

// Writing takes the subject from the memo of the window being shown, where the user may have
// typed since the window was opened, and the geometry window's memo then shows it.
TEST_F(TaskRead, AWriteTakesTheSubjectAsTheOpenWindowShowsIt)
{
    const std::string file = Folder.Path("task.zalbo_dat");
    Pair.SubjectCalc = "старый\r\n";
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        EXPECT_EQ(&shown, FormStrength);
        FormStrength->memoSubjectCalc->setPlainText(QStringLiteral("новый предмет"));
        MainForm->WriteTaskFile(file);
        shown.close();
    });
    ExecModal(*FormStrength);
    const IniFile ini(file);
    EXPECT_EQ(ini.ReadString("SubjectCalc", "S1", ""), "новый предмет");
    EXPECT_EQ(Text(Geom().memoSubjectCalc->toPlainText()), "новый предмет");
}

} // namespace

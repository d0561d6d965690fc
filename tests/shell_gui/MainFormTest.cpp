// The main window: its form, the enabling of its commands, the defaults of a new task, and the
// data file commands of its menu.

#include "shell/gui/DT_Main.h"

#include "calc/core/GearPairData.h"
#include "calc/gui/DT_Geom.h"
#include "shell/gui/DT_ReadData.h"
#include "support/core/CodePage.h"
#include "support/gui/ExecModal.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"
#include "tests/shell_gui/ModuleWindowsTest.h"

#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class MainWindow : public ModuleWindowsTest {
protected:
    void SetUp() override
    {
        NewWindows(Folder.Path(""));
        MainForm->FTaskFile = Folder.Path("zalbow.tas");
    }

    TMainForm& Main() const { return *MainForm; }

    // The save dialog answered with `name`, as the user types it.
    static ModalDrivers::Driver SaveAs(const std::string& name)
    {
        return [name](QDialog& shown) {
            auto& dialog = dynamic_cast<QFileDialog&>(shown);
            dialog.selectFile(QString::fromStdString(name));
            QMetaObject::invokeMethod(&dialog, "accept");
        };
    }

    TempFolder Folder{"zalbo_main"};
};

TEST_F(MainWindow, ItsFormAsTheWindowDescriptionGivesIt)
{
    TMainForm& m = Main();
    EXPECT_EQ(m.objectName(), "MainForm");
    EXPECT_EQ(m.windowTitle(), "Расчеты цилиндрической зубчатой передачи внутреннего зацепления");
    EXPECT_EQ(m.property("HelpContext").toInt(), 201);
    EXPECT_EQ(m.centralWidget()->size(), QSize(640, 364)) << "the client area, 10 px wider for the captions";
    EXPECT_EQ(m.minimumSize(), m.maximumSize()) << "a single border: no resizing";
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(m.windowIcon().isNull());
    EXPECT_EQ(m.Panel1->geometry(), QRect(2, 5, 471, 356));
    ASSERT_NE(m.Image1->pixmap().size(), QSize(0, 0));
    EXPECT_EQ(m.Image1->pixmap().size(), QSize(453, 365));
    EXPECT_EQ(m.RxLabel1->parentWidget(), m.Panel1);
    EXPECT_EQ(m.RxLabel1->text(), "DENTRA 5.2");
    EXPECT_EQ(m.RxLabel1->font().pixelSize(), 37);
    EXPECT_TRUE(m.RxLabel1->font().bold() && m.RxLabel1->font().italic());
    EXPECT_EQ(m.RxLabel2->text(), "19.03.2004");

    struct Button {
        QPushButton* button;
        const char* caption;
        QRect at;
    };
    for (const Button& b : {Button{m.btnGeomCalc, "Геометрический расчет", {481, 31, 154, 37}},
                            Button{m.btnStrCalc, "Расчет на прочность", {481, 75, 154, 37}},
                            Button{m.btnTimeCalc, "Расчет долговечности", {481, 120, 154, 37}}}) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.at) << b.caption;
    }

    EXPECT_EQ(m.menuBar()->objectName(), "MainMenu1");
    EXPECT_EQ(m.N1->title(), "Исходные данные");
    ASSERT_EQ(m.N1->actions().size(), 5);
    struct Item {
        QAction* item;
        const char* name;
        const char* caption;
        QKeySequence key;
    };
    const Item items[] = {{m.miNew, "miNew", "Новый расчет", {}},
                          {m.miRead, "miRead", "Чтение", QKeySequence(Qt::Key_F3)},
                          {m.miWrite, "miWrite", "Запись", QKeySequence(Qt::Key_F5)},
                          {m.N4, "N4", "", {}},
                          {m.miExit, "miExit", "Выход", QKeySequence(Qt::ALT | Qt::Key_X)}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.N1->actions()[i], items[i].item) << items[i].name;
        EXPECT_EQ(items[i].item->objectName(), items[i].name);
        EXPECT_EQ(items[i].item->text(), items[i].caption);
        EXPECT_EQ(items[i].item->shortcut(), items[i].key) << items[i].name;
    }
    EXPECT_TRUE(m.N4->isSeparator());

    m.show();
    EXPECT_THAT(LayoutProblems(m), IsEmpty());
    m.close();
}

// At creation: the variant by shift coefficients, a new calculation, the write command and the
// two later calculations disabled, the data file's default name, nothing calculated.
TEST_F(MainWindow, AtCreation)
{
    TMainForm& m = Main();
    EXPECT_EQ(Pair.CalcVariant, vcX);
    EXPECT_TRUE(Pair.NewCalc);
    EXPECT_EQ(Pair.DataFileName, "default.zalbo_dat");
    EXPECT_FALSE(m.FCalcDone);
    EXPECT_TRUE(m.btnGeomCalc->isEnabled());
    EXPECT_FALSE(m.btnStrCalc->isEnabled());
    EXPECT_FALSE(m.btnTimeCalc->isEnabled());
    EXPECT_TRUE(m.miNew->isEnabled());
    EXPECT_TRUE(m.miRead->isEnabled());
    EXPECT_FALSE(m.miWrite->isEnabled());
    EXPECT_TRUE(m.miExit->isEnabled());
}

TEST_F(MainWindow, ResetInputDataDisablesTheLaterCalculations)
{
    TMainForm& m = Main();
    m.btnStrCalc->setEnabled(true);
    m.btnTimeCalc->setEnabled(true);
    Pair.CalcStage = 3;
    Pair.SubjectCalc = "Редуктор";
    Pair.Typ_Gear = 4;
    m.ResetInputData();
    EXPECT_FALSE(m.btnStrCalc->isEnabled());
    EXPECT_FALSE(m.btnTimeCalc->isEnabled());
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_EQ(Pair.SubjectCalc, "");
    EXPECT_EQ(Pair.Typ_Gear, 1);
}

// The geometry window closed, after a check calculation made in it (as the window tells the main
// window of one, which writes the task file and marks the stage and its completion) or without
// one.
ModalDrivers::Driver CloseGeometry(bool calculated)
{
    return [calculated](QDialog& shown) {
        EXPECT_EQ(&shown, FormGeom);
        if (calculated) {
            // The measuring angles of a check, without which its results cannot be written.
            Pair.AlfD1 = Pair.AlfD2 = 0.4;
            MainForm->GeometryCalculated();
        }
        shown.close();
    };
}

ModalDrivers::Driver ChooseVariant()
{
    return [](QDialog& shown) {
        EXPECT_EQ(&shown, FormVariantCalc);
        QTest::keyClick(&shown, Qt::Key_Return);
    };
}

// The geometry button: the variant dialog first while a new calculation is pending; the strength
// button afterwards exactly when a check calculation was made there; the durability button off.
TEST_F(MainWindow, TheGeometryButtonEnablesStrengthAfterACalculationThere)
{
    TMainForm& m = Main();
    m.btnTimeCalc->setEnabled(true);
    {
        ModalDrivers modal;
        modal.Then(ChooseVariant()).Then(CloseGeometry(true));
        m.btnGeomCalcClick();
    }
    EXPECT_TRUE(m.btnStrCalc->isEnabled());
    EXPECT_FALSE(m.btnTimeCalc->isEnabled());
    EXPECT_TRUE(m.miWrite->isEnabled());
    EXPECT_FALSE(Pair.NewCalc);
    EXPECT_TRUE(m.FCalcDone);

    // Opened again and closed without a calculation: the stage went back to 0 on opening.
    ModalDrivers modal;
    modal.Then(CloseGeometry(false));
    m.btnGeomCalcClick();
    EXPECT_FALSE(m.btnStrCalc->isEnabled());
    EXPECT_FALSE(m.btnTimeCalc->isEnabled());
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_TRUE(m.FCalcDone) << "the calculation made earlier in the call still counts";
}

// A new task: the variant dialog, then the geometry window at once; a calculation made there
// leaves the strength button off, and only a calculation after the new task counts as done.
TEST_F(MainWindow, ANewTaskClearsTheCompletionAndLeavesStrengthOff)
{
    TMainForm& m = Main();
    m.FCalcDone = true;
    m.btnStrCalc->setEnabled(true);
    Pair.Typ_Gear = 4;
    {
        ModalDrivers modal;
        modal.Then(ChooseVariant()).Then([](QDialog& shown) {
            EXPECT_FALSE(MainForm->FCalcDone);
            EXPECT_EQ(Pair.Typ_Gear, 1) << "the defaults are in before the geometry window opens";
            shown.close();
        });
        m.miNewClick();
    }
    EXPECT_FALSE(m.FCalcDone);
    EXPECT_FALSE(m.btnStrCalc->isEnabled());
    EXPECT_TRUE(m.miWrite->isEnabled());
    EXPECT_FALSE(Pair.NewCalc);

    ModalDrivers modal;
    modal.Then(ChooseVariant()).Then(CloseGeometry(true));
    m.miNewClick();
    EXPECT_TRUE(m.FCalcDone);
    EXPECT_FALSE(m.btnStrCalc->isEnabled()) << "only the geometry button enables strength";
}

// The fields of a new task, whatever the previous task left in the geometry window.
TEST_F(MainWindow, ANewTaskFillsTheGeometryWindowWithItsDefaults)
{
    TFormGeom& g = *FormGeom;
    MainForm->ReadTaskFile(ZALBO_DATADIR "sample.zalbo_dat");
    g.lbxCourseCalc->addItem(QStringLiteral("line"));
    Pair.Zo2 = 25;
    ModalDrivers modal;
    modal.Then(ChooseVariant()).Then([](QDialog& shown) { shown.close(); });
    Main().miNewClick();
    for (TNumEdit* zero : {g.edtZ1, g.edtZ2, g.edtBet_Deg, g.edtBet_Min, g.edtBet_Sec, g.edtAlf_Min, g.edtAlf_Sec,
                           g.edtB1, g.edtB2, g.edtX_1, g.edtX_2, g.edtDa_1, g.edtDa_2, g.edtAw, g.edtX_1e, g.edtX_2e,
                           g.edtDr1, g.edtDr2, g.edtZ_Sun, g.viewZo2})
        EXPECT_EQ(zero->Value(), 0) << zero->objectName().toStdString();
    EXPECT_EQ(g.edtAlf_Deg->Value(), 20);
    EXPECT_EQ(g.edtHa->Value(), 1);
    EXPECT_EQ(g.edtC->Value(), 0.25);
    EXPECT_EQ(g.edtRof->Value(), 0.38);
    EXPECT_EQ(g.edtN_Sat->Value(), 1);
    EXPECT_EQ(g.cbMn->currentText(), "2.000");
    EXPECT_EQ(g.EditGearStep_1->text(), "7-C");
    EXPECT_EQ(g.EditGearStep_2->text(), "7-C");
    EXPECT_EQ(g.cbKindOfProcess_1->currentIndex(), 0);
    EXPECT_EQ(g.cbKindOfProcess_2->currentIndex(), 1);
    EXPECT_EQ(Pair.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(g.lbxCourseCalc->count(), 0);
    EXPECT_TRUE(g.memoSubjectCalc->toPlainText().isEmpty());
    EXPECT_EQ(Pair.SubjectCalc, "");
    EXPECT_EQ(Pair.Zo2, 25) << "the cutter data are not touched";
    EXPECT_EQ(Pair.CalcVariant, vcX);
}

// After a data file is read: both calculations off, the stage 0, no new calculation pending, so
// that the geometry button opens the geometry window without the variant dialog; the write
// command stays off until the geometry window has been shown, but the calculation windows'
// "Записать данные" always reaches it.
TEST_F(MainWindow, AfterAReadTheGeometryButtonOpensTheWindowWithoutTheVariantDialog)
{
    TMainForm& m = Main();
    m.btnStrCalc->setEnabled(true);
    m.btnTimeCalc->setEnabled(true);
    Pair.CalcStage = 3;
    {
        BoxAnswers boxes;
        boxes.Answer(IDOK); // DataDir holds no default.zalbo_dat
        ModalDrivers modal;
        modal.Then([](QDialog& shown) {
            auto& preview = dynamic_cast<TFormReadData&>(shown);
            preview.FilenameEdit->setText(ZALBO_DATADIR "sample.zalbo_dat");
            QTest::mouseClick(preview.btnOk, Qt::LeftButton);
        });
        m.miReadClick();
    }
    EXPECT_EQ(Pair.DataFileName, ZALBO_DATADIR "sample.zalbo_dat");
    EXPECT_FALSE(m.btnStrCalc->isEnabled());
    EXPECT_FALSE(m.btnTimeCalc->isEnabled());
    EXPECT_EQ(Pair.CalcStage, 0);
    EXPECT_FALSE(Pair.NewCalc);
    EXPECT_FALSE(m.miWrite->isEnabled());
    EXPECT_EQ(Pair.Z1, 20);
    {
        ModalDrivers modal;
        modal.Then([](QDialog& shown) { shown.reject(); });
        m.WriteDataFile();
        EXPECT_EQ(modal.Shown(), 1) << "the save dialog";
    }
    ModalDrivers modal;
    modal.Then(CloseGeometry(false));
    m.btnGeomCalcClick();
    EXPECT_TRUE(m.miWrite->isEnabled());
}

// The durability button after the strength window closes: enabled by a strength or durability
// calculation made, also in an earlier showing.
TEST_F(MainWindow, TheDurabilityButtonFollowsTheStageTheStrengthWindowLeaves)
{
    struct Case {
        std::uint8_t stage;
        bool enabled;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{1, false}}) {
        Pair.CalcStage = c.stage;
        ModalDrivers modal;
        modal.Then([](QDialog& shown) {
            EXPECT_EQ(&shown, FormStrength);
            shown.close();
        });
        Main().btnStrCalcClick();
        EXPECT_EQ(Main().btnTimeCalc->isEnabled(), c.enabled) << "stage " << int(c.stage);
        EXPECT_EQ(Pair.CalcStage, c.stage);
    }
}

// "Запись": the save dialog, Qt's own, with its title, filter, default extension and the data
// file's name; the task goes into the file chosen, which becomes DataFileName.
TEST_F(MainWindow, WriteAsksForTheFileAndWritesTheTaskIntoIt)
{
    Pair.DataFileName = Folder.Path("default.zalbo_dat");
    Pair.Z1 = 20;
    const std::string file = Folder.Path("pair");
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        auto& dialog = dynamic_cast<QFileDialog&>(shown);
        EXPECT_EQ(dialog.objectName(), "SaveDialog");
        EXPECT_EQ(dialog.windowTitle(), "Запись исходных данных");
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Файлы данных (*.zalbo_dat)"});
        EXPECT_EQ(dialog.defaultSuffix(), "zalbo_dat");
        EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(Folder.Path("default.zalbo_dat"))});
        SaveAs(file)(dialog);
    });
    Main().miWriteClick();
    EXPECT_EQ(Pair.DataFileName, file + ".zalbo_dat");
    EXPECT_THAT(FileBytes(file + ".zalbo_dat"), HasSubstr("[IniData]\r\nVariantCalc=vcX\r\nZ1=20\r\n"));
    EXPECT_FALSE(Pair.DataLoading);
}

TEST_F(MainWindow, WriteCancelledChangesNothing)
{
    Pair.DataFileName = Folder.Path("default.zalbo_dat");
    ModalDrivers modal;
    modal.Then([](QDialog& shown) { shown.reject(); });
    Main().miWriteClick();
    EXPECT_EQ(Pair.DataFileName, Folder.Path("default.zalbo_dat"));
    EXPECT_TRUE(Folder.Dir().empty() || std::filesystem::is_empty(Folder.Dir()));
}

// An existing file is replaced only after a Yes; No leaves the dialog open on it.
TEST_F(MainWindow, WriteAsksBeforeItReplacesAFile)
{
    const std::string file = Folder.Write("old.zalbo_dat", "[IniData]\r\nZ1=7\r\n");
    Pair.Z1 = 20;
    BoxAnswers boxes;
    boxes.Answer(IDNO).Answer(IDYES);
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        SaveAs(file)(shown);
        EXPECT_TRUE(shown.isVisible()) << "No keeps the dialog open";
        EXPECT_THAT(FileBytes(file), HasSubstr("Z1=7"));
        SaveAs(file)(shown);
    });
    Main().miWriteClick();
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Caption, "Запись исходных данных");
    EXPECT_EQ(boxes.Shown[0].Buttons, MsgButtons::YesNo);
    EXPECT_THAT(boxes.Shown[0].Text, HasSubstr(file));
    EXPECT_THAT(FileBytes(file), HasSubstr("Z1=20"));
}

// A file that cannot be written is named in a box; the old file stays whole, the window open.
TEST_F(MainWindow, AFailedWriteIsSaidAndLeavesTheOldFile)
{
    const std::string file = Folder.Write("locked.zalbo_dat", "[IniData]\r\nZ1=7\r\n");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    BoxAnswers boxes;
    boxes.Answer(IDYES).Answer(IDOK);
    ModalDrivers modal;
    modal.Then(SaveAs(file));
    Main().miWriteClick();
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Icon, MsgIcon::Stop);
    EXPECT_EQ(boxes.Shown[1].Caption, "Quarvo-DENTRA 5");
    EXPECT_EQ(boxes.Shown[1].Text, "Unable to write to " + file + "\r\n" + std::strerror(EACCES));
    EXPECT_EQ(FileBytes(file), "[IniData]\r\nZ1=7\r\n");
    EXPECT_FALSE(Pair.DataLoading);
}

// "Чтение": the preview dialog; "Отмена" reads nothing.
TEST_F(MainWindow, ReadCancelledReadsNothing)
{
    Pair.Typ_Gear = 4;
    BoxAnswers boxes;
    boxes.Answer(IDOK); // DataDir holds no default.zalbo_dat
    ModalDrivers modal;
    modal.Then([](QDialog& shown) {
        EXPECT_TRUE(dynamic_cast<TFormReadData*>(&shown));
        shown.reject();
    });
    Main().miReadClick();
    EXPECT_EQ(Pair.Typ_Gear, 4);
    EXPECT_TRUE(Pair.NewCalc);
}

// The window runs a loop of its own until it closes, also when the close is queued by a
// calculation window, and tells that it has closed.
TEST_F(MainWindow, ShowModalReturnsWhenTheWindowCloses)
{
    TMainForm& m = Main();
    bool closed = false;
    QObject::connect(&m, &TMainForm::Closed, [&] { closed = true; });
    QTimer::singleShot(0, &m, [&] {
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(m.windowModality(), Qt::ApplicationModal);
        m.CloseMainWindow();
        EXPECT_TRUE(m.isVisible()) << "the close is queued";
    });
    m.ShowModal();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(m.isVisible());
}

} // namespace

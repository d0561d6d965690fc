// The main window: its form, the enabling of its commands, the defaults of a new task, and the
// data file commands of its menu.

#include "shell/gui/DT_Main.h"

#include "calc/core/GearPairData.h"
#include "shell/gui/DT_ReadData.h"
#include "shell/gui/ModuleWindows.h"
#include "support/core/CodePage.h"
#include "support/core/IniFile.h"
#include "support/gui/ExecModal.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class MainWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        ResetGearPairData();
        Pair.DataDir = Folder.Path("");
        Windows = std::make_unique<ModuleWindows>();
    }
    void TearDown() override
    {
        Windows.reset();
        ResetGearPairData();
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
    std::unique_ptr<ModuleWindows> Windows;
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
    EXPECT_EQ(boxes.Shown[1].Text, "Unable to write to " + file);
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

// The check calculation's task writer: the input sections only for a call from the host.
TEST_F(MainWindow, TheTaskSectionsGoIntoTheCheckFileOnlyFromTheHost)
{
    TMainForm& m = Main();
    Pair.Z1 = 20;
    IniFile fromHost(Folder.Path("host.tas"));
    m.FFromHost = true;
    m.WriteTaskSections(fromHost);
    EXPECT_EQ(fromHost.ReadString("IniData", "Z1", ""), "20");

    IniFile fromRun(Folder.Path("run.tas"));
    m.FFromHost = false;
    m.WriteTaskSections(fromRun);
    EXPECT_FALSE(fromRun.SectionExists("IniData"));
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

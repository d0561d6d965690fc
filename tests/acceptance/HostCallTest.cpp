// The host's side of the entry points, through the library as a host loads it: what a call
// hands back when the main window closes without a calculation, blank and missing names, null
// pointers, the library under another file name, two calls in a row, and unloading and loading
// the library again.

#include "HostModule.h"

#include "support/core/CodePage.h"
#include "tests/TempFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto StepTimeout = 10s;

// The material string of a gear whose inputs are all blank: the defaults of a new task.
constexpr const char* BlankMaterial = "_#_#_#0#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#0.000#"
                                      "0.000#0.000#0.000#0.000#1.200#1.550#9.000#0#_#_#0#_#_#";

class HostCall : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TEMP", Folder.Path("").c_str(), 1);
    }
    void TearDown() override { unsetenv("TEMP"); }

    // The main window shown, looked at by `check`, and closed with Alt+X.
    static void CloseMainWindow(ScriptedUser& user, std::function<void(QWidget&)> check = {})
    {
        user.OnWindow("the main window", "MainForm", [check = std::move(check)](QWidget& main) {
            if (check)
                check(main);
            PressKey(main, Qt::Key_X, Qt::AltModifier);
        });
    }

    TempFolder Folder{"zalbo_host"};
};

// The main window closed without a calculation: the result is 0, the buffer is untouched, and
// both material strings are handed back.
TEST_F(HostCall, AWindowClosedWithoutACalculationGivesNothingButTheMaterials)
{
    HostModule module;
    const std::string task = Folder.Path("pair.zalbo_dat");
    HostBuffers host(task);
    host.FileName.back() = '#'; // beyond the zero: must stay
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user, [](QWidget& main) {
        EXPECT_EQ(main.windowTitle().toStdString(), "Расчеты цилиндрической зубчатой передачи внутреннего зацепления");
        EXPECT_FALSE(Control<QPushButton>(main, "btnStrCalc")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(main, "btnTimeCalc")->isEnabled());
        EXPECT_FALSE(Control<QAction>(main, "miWrite")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(main, "btnGeomCalc")->isEnabled());
    });
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(std::string(host.FileName.data()), task);
    EXPECT_EQ(host.FileName.back(), '#');
    EXPECT_STREQ(host.Material1, BlankMaterial);
    EXPECT_STREQ(host.Material2, BlankMaterial);
    EXPECT_FALSE(std::filesystem::exists(task)) << "nothing written";
}

// Qt's own texts (the buttons of the file and print dialogs, the edit menus) are Russian while a
// call runs, and the host's application has Qt's English back after it.
TEST_F(HostCall, QtsOwnTextsAreRussianOnlyWhileACallRuns)
{
    HostModule module;
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    std::string during;
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user, [&](QWidget&) { during = cancel(); });
    Install(user);
    module.Run_ZalboCalc(0);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(during, "Отмена");
    EXPECT_EQ(cancel(), "Cancel");
}

// A blank name, and one without a zero within the 260 bytes, name the temporary task file,
// which is not read: its materials do not reach the strings handed back.
TEST_F(HostCall, ABlankNameTakesTheTemporaryTaskFileUnread)
{
    Folder.Write("zalbow.tas", "[IniStrengthData]\r\nMater_Gears_1=45\r\n");
    HostModule module;
    for (const std::string& name : {std::string("    "), std::string(ZALBOW_FILE_NAME_SIZE, 'x')}) {
        HostBuffers host("");
        std::copy(name.begin(), name.end(), host.FileName.begin());
        const auto before = host.FileName;
        ScriptedUser user(StepTimeout);
        CloseMainWindow(user);
        Install(user);
        EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
        EXPECT_TRUE(user.Finished());
        EXPECT_EQ(host.FileName, before);
        EXPECT_THAT(host.Material1, StartsWith("_#"));
    }
}

// A name is read: the strength inputs of the file reach the composed material strings.
TEST_F(HostCall, AGivenNameIsRead)
{
    const std::string task =
        Folder.Write("pair.zalbo_dat", "[IniStrengthData]\r\nMater_Gears_1=45\r\nHRCHB_1=280\r\nMater_Gears_2=40\xD5\r\n");
    HostModule module;
    HostBuffers host(task);
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user);
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_THAT(host.Material1, StartsWith("45#_#_#280#"));
    EXPECT_THAT(host.Material2, StartsWith("40\xD5#")) << "Windows-1251";
}

// A blank name and a calculation: the temporary task file's full name comes back, the file
// holding the results and the whole task.
TEST_F(HostCall, ABlankNameGivesBackTheTemporaryFileAfterACalculation)
{
    HostModule module;
    HostBuffers host("  ");
    ScriptedUser user(StepTimeout);
    CalculateTheSample(user);
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 1);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(std::string(host.FileName.data()), Folder.Path("zalbow.tas"));
    const std::string file = Folder.Read("zalbow.tas");
    EXPECT_EQ(file.find("[CalcData]"), 0u);
    EXPECT_NE(file.find("[IniData]"), std::string::npos);
    EXPECT_THAT(host.Material1, StartsWith("40\xD5#")) << "composed from the task read";
}

// The temporary task file's name handed back by the host names that file under its rule: a link
// put there is neither followed nor written through.
TEST_F(HostCall, TheTemporaryNameHandedBackIsNeverFollowedThroughALink)
{
    const std::string own = Folder.Write("own.zalbo_dat", "[IniData]\r\nZ1=7\r\n");
    const std::string temporary = Folder.Path("zalbow.tas");
    ASSERT_EQ(symlink(own.c_str(), temporary.c_str()), 0);
    HostModule module;
    HostBuffers host(temporary);
    ScriptedUser user(StepTimeout);
    user.AnswerBox("the link said", QMessageBox::Ok, [&](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Не удается открыть файл \"" + temporary + "\"\nЭто не файл");
    });
    CalculateTheSample(user);
    user.AnswerBox("the write refused", QMessageBox::Ok, [&](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Unable to write to " + temporary + "\nЭто не файл");
    });
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(Folder.Read("own.zalbo_dat"), "[IniData]\r\nZ1=7\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(temporary));
}

// Run_ZalboCalc: the check calculation writes its results alone into the temporary task file.
TEST_F(HostCall, RunZalboCalcWritesOnlyTheResults)
{
    HostModule module;
    ScriptedUser user(StepTimeout);
    CalculateTheSample(user);
    Install(user);
    module.Run_ZalboCalc(0);
    EXPECT_TRUE(user.Finished());
    const std::string file = Folder.Read("zalbow.tas");
    EXPECT_EQ(file.find("[CalcData]"), 0u);
    EXPECT_EQ(file.find("[IniData]"), std::string::npos);
    EXPECT_EQ(file.find("[SubjectCalc]"), std::string::npos);
}

// A temporary task file whose name does not fit the host's buffer is not handed back, and the
// result is 0, though the calculation was made.
TEST_F(HostCall, ATemporaryNameTooLongForTheBufferGivesNothingBack)
{
    std::filesystem::path deep = Folder.Dir();
    while (deep.string().size() < ZALBOW_FILE_NAME_SIZE)
        deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    setenv("TEMP", deep.c_str(), 1);
    HostModule module;
    HostBuffers host("");
    const auto before = host.FileName;
    ScriptedUser user(StepTimeout);
    CalculateTheSample(user);
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(host.FileName, before);
    EXPECT_TRUE(std::filesystem::exists(deep / "zalbow.tas"));
}

// A name that names a folder is said before the main window and reads as a task without
// entries; the calculation's write into it is refused in a box, so nothing counts as done and the
// buffer stays as it was.
TEST_F(HostCall, AFolderForATaskFileIsReadAsDefaultsAndNeverWritten)
{
    HostModule module;
    const std::string folder = Folder.Path("");
    HostBuffers host(folder);
    const auto before = host.FileName;
    ScriptedUser user(StepTimeout);
    user.AnswerBox("the folder said", QMessageBox::Ok, [folder](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Не удается открыть файл \"" + folder + "\"\nЭто не файл");
        EXPECT_EQ(ShownWindow("MainForm"), nullptr) << "before the main window";
    });
    CalculateTheSample(user);
    user.AnswerBox("the write refused", QMessageBox::Ok, [folder](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Unable to write to " + folder + "\nЭто не файл");
    });
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_EQ(host.FileName, before);
}

// A call made while one runs, from its own thread or another, shows nothing and returns 0 with
// the strings of a new task, which stay valid after the running call has replaced its own; the
// running call goes on with its task untouched.
TEST_F(HostCall, ACallWhileOneRunsGetsTheStringsOfANewTask)
{
    const std::string task =
        Folder.Write("pair.zalbo_dat", "[IniStrengthData]\r\nMater_Gears_1=45\r\nHRCHB_1=280\r\nSigma_Hd_1=700\r\n");
    HostModule module;
    HostBuffers host(task), nested(task), threaded(task);
    std::uint8_t nestedResult = 9, threadedResult = 9;
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user, [&](QWidget& main) {
        nestedResult = module.PelloxRun_ZalboCalc(0, nested.FileName.data(), &nested.Material1, &nested.Material2);
        std::thread([&] {
            threadedResult =
                module.PelloxRun_ZalboCalc(0, threaded.FileName.data(), &threaded.Material1, &threaded.Material2);
            module.Run_ZalboCalc(0);
        }).join();
        EXPECT_TRUE(main.isVisible());
    });
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_THAT(host.Material1, StartsWith("45#_#_#280#")) << "the running call's task";
    EXPECT_THAT(host.Material1, HasSubstr("#700.000#1.200#1.550#9.000#"));
    for (const HostBuffers* refused : {&nested, &threaded}) {
        EXPECT_STREQ(refused->Material1, BlankMaterial);
        EXPECT_STREQ(refused->Material2, BlankMaterial);
        EXPECT_EQ(std::string(refused->FileName.data()), task);
    }
    EXPECT_EQ(nestedResult, 0);
    EXPECT_EQ(threadedResult, 0);
}

// Null pointers are never written through; a null name is a blank one.
TEST_F(HostCall, NullPointersAreSkipped)
{
    HostModule module;
    HostBuffers host("");
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user);
    Install(user);
    EXPECT_EQ(module.PelloxRun_ZalboCalc(0, nullptr, nullptr, &host.Material2), 0);
    EXPECT_TRUE(user.Finished());
    EXPECT_STREQ(host.Material2, BlankMaterial);
}

// Each call makes its windows anew and frees them before it returns; the strings of one call
// stay valid until the next.
TEST_F(HostCall, TwoCallsInARowHaveWindowsOfTheirOwn)
{
    HostModule module;
    QPointer<QWidget> first;
    HostBuffers host("");
    {
        ScriptedUser user(StepTimeout);
        CloseMainWindow(user, [&](QWidget& main) { first = &main; });
        Install(user);
        module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2);
        EXPECT_TRUE(user.Finished());
    }
    EXPECT_TRUE(first.isNull()) << "the first call's main window is freed";
    const std::string kept = host.Material1;
    ScriptedUser user(StepTimeout);
    CloseMainWindow(user, [&](QWidget&) { EXPECT_EQ(std::string(host.Material1), kept); });
    Install(user);
    module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2);
    EXPECT_TRUE(user.Finished());
}

// A host window that the platform cannot take as a foreign window (offscreen) owns nothing; the
// call runs as without one.
TEST_F(HostCall, RunZalboCalcShowsTheMainWindowAlsoForAHostWindowItCannotTake)
{
    HostModule module;
    for (const std::uintptr_t hostWnd : {std::uintptr_t{0}, std::uintptr_t{0x2a00007}}) {
        ScriptedUser user(StepTimeout);
        CloseMainWindow(user);
        Install(user);
        module.Run_ZalboCalc(hostWnd);
        EXPECT_TRUE(user.Finished()) << hostWnd;
    }
}

// Unloading never unloads the library (-z nodelete): loaded again, it runs a second call.
TEST_F(HostCall, TheLibraryLoadsAgainAfterItIsClosed)
{
    for (int round = 0; round < 2; ++round) {
        HostModule module;
        HostBuffers host("");
        ScriptedUser user(StepTimeout);
        CloseMainWindow(user);
        Install(user);
        EXPECT_EQ(module.PelloxRun_ZalboCalc(0, host.FileName.data(), &host.Material1, &host.Material2), 0);
        EXPECT_TRUE(user.Finished()) << "round " << round;
    }
}

// The module's folder holds a dictionary and nothing else: the texts are translated through it,
// the boxes' title among them, and the missing pieces are said where they are needed.
TEST_F(HostCall, ADictionaryInTheModulesFolderIsReadAndMissingPiecesAreSaid)
{
    const std::string folder = Folder.Path("module");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(ZALBO_DATADIR "libZalboW.so", folder + "/libZalboW.so");
    Folder.Write("module/PelloxPlus.Dic",
                 Utf8ToCp1251("\"Расчеты цилиндрической зубчатой передачи внутреннего зацепления\"=\"Internal gear pair\"\r\n"
                              "\"Quarvo-DENTRA 5\"=\"Dentra\"\r\n"));
    HostModule module(folder + "/libZalboW.so");
    ScriptedUser user(StepTimeout);
    user.OnWindow("the main window", "MainForm", [](QWidget& main) {
        EXPECT_EQ(main.windowTitle().toStdString(), "Internal gear pair");
        PressKey(main, Qt::Key_F1);
    });
    user.AnswerBox("no help file", QMessageBox::Ok, [folder](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle().toStdString(), "Dentra");
        EXPECT_THAT(box.text().toStdString(), testing::HasSubstr(folder + "/Dentra.Hlp"));
    });
    CloseMainWindow(user);
    Install(user);
    module.Run_ZalboCalc(0);
    EXPECT_TRUE(user.Finished());
}

// Under another file name the module's folder is the host program's: the preview dialog puts
// that folder before the data file's bare name.
TEST_F(HostCall, UnderAnotherFileNameDataDirIsTheProgramsFolder)
{
    const std::string copy = Folder.Path("libOther.so");
    std::filesystem::copy_file(ZALBO_DATADIR "libZalboW.so", copy);
    char program[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    const std::string folder = std::filesystem::path(program).parent_path().string() + "/";

    HostModule module(copy);
    ScriptedUser user(StepTimeout);
    user.OnWindow("the main window", "MainForm", [](QWidget& main) { PressKey(main, Qt::Key_F3); });
    user.AnswerBox("no default.zalbo_dat there", QMessageBox::Ok);
    user.OnWindow("the preview", "FormReadData", [folder](QWidget& preview) {
        EXPECT_EQ(Control<QLineEdit>(preview, "FilenameEdit")->text().toStdString(), folder + "default.zalbo_dat");
        Click(Control<QPushButton>(preview, "btnCancel"));
    });
    CloseMainWindow(user);
    Install(user);
    module.Run_ZalboCalc(0);
    EXPECT_TRUE(user.Finished());
}

} // namespace

// The main window as the calculation windows' TaskShell: what it writes into the task file of the
// call when a window tells it that a calculation is done, under the file's rule, and when it
// counts a check calculation as done.

#include "shell/gui/DT_Main.h"

#include "calc/core/GearPairData.h"
#include "support/core/IniFile.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/shell_gui/GeometryCheck.h"
#include "tests/shell_gui/ModuleWindowsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class TaskShellCalls : public ModuleWindowsTest {
protected:
    static TMainForm& Main() { return *MainForm; }

    // The sample pair read and checked in the geometry window, which tells the main window of
    // the calculation; the boxes it shows, as many as `boxes`, are answered with OK.
    static std::vector<MessageBoxRequest> CheckTheSample(std::size_t boxes = 0)
    {
        Main().ReadTaskFile(ZALBO_DATADIR "sample.zalbo_dat");
        BoxAnswers answers;
        for (std::size_t i = 0; i < boxes; ++i)
            answers.Answer(IDOK);
        CheckInTheGeometryWindow();
        return answers.Shown;
    }

    TempFolder Folder{"zalbo_shell"};
};

// One composed file, CalcData first; the task's sections after it only for a call from the host;
// the calculation done once the file is in place.
TEST_F(TaskShellCalls, TheCheckWritesTheWholeTaskIntoItsFileOnlyFromTheHost)
{
    for (const bool fromHost : {true, false}) {
        NewWindows();
        const std::string file = Folder.Path(fromHost ? "host.tas" : "run.tas");
        Main().FTaskFile = file;
        Main().FFromHost = fromHost;
        EXPECT_TRUE(CheckTheSample().empty()) << fromHost;
        const IniFile ini(file);
        EXPECT_TRUE(ini.SectionExists("CalcData")) << fromHost;
        EXPECT_EQ(ini.SectionExists("IniData"), fromHost);
        if (fromHost) {
            EXPECT_EQ(ini.ReadString("IniData", "Z1", ""), "20");
            EXPECT_EQ(ini.ReadSection("IniRegimeData").size(), 8u) << "the durability window's two regimes";
            const std::string bytes = Folder.Read("host.tas");
            EXPECT_EQ(bytes.find("[CalcData]"), 0u);
            EXPECT_LT(bytes.find("[CalcData]"), bytes.find("[IniData]"));
        }
        EXPECT_TRUE(Main().FCalcDone) << fromHost;
        EXPECT_EQ(Pair.CalcStage, 1) << fromHost;
        EXPECT_FALSE(Pair.DataLoading);
    }
}

// The check's file under the task file's rule: a link at the temporary task file's name is no
// file of its own, and a host's file that is there but cannot be read is never written over. A
// failed write is said, and the calculation does not count as done.
TEST_F(TaskShellCalls, TheCheckWritesUnderTheTaskFilesRule)
{
    struct Case {
        const char* what;
        FileRule rule;
        bool link, written;
    };
    for (const Case& c : {Case{"the host's file, a link of our own", FileRule::FollowLinks, true, true},
                          Case{"the temporary task file, a link", FileRule::OwnFileInPrivateFolder, true, false},
                          Case{"the host's file, a folder", FileRule::FollowLinks, false, false}}) {
        NewWindows();
        const std::string target = Folder.Write("target.tas", "[IniData]\r\nZ1=7\r\n");
        const std::string file = Folder.Path("zalbow.tas");
        std::filesystem::remove_all(file);
        if (c.link)
            ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
        else
            std::filesystem::create_directory(file);
        Main().FTaskFile = file;
        Main().FTaskFileRule = c.rule;
        Main().FFromHost = true;
        const std::vector<MessageBoxRequest> boxes = CheckTheSample(c.written ? 0 : 1);
        if (c.written) {
            EXPECT_TRUE(boxes.empty()) << c.what;
            EXPECT_TRUE(IniFile(target).SectionExists("CalcData")) << c.what;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].Text, "Unable to write to " + file + "\r\nЭто не файл") << c.what;
            EXPECT_EQ(Folder.Read("target.tas"), "[IniData]\r\nZ1=7\r\n") << c.what;
        }
        EXPECT_EQ(Main().FCalcDone, c.written) << c.what;
        EXPECT_EQ(Pair.CalcStage, c.written ? 1 : 0) << c.what;
    }
}

// A strength or durability calculation done: the whole task into the task file, under its rule,
// only for a call from the host.
TEST_F(TaskShellCalls, ACalculationDoneWritesTheTaskOnlyFromTheHost)
{
    TMainForm& m = Main();
    Pair.Z1 = 20;
    m.FTaskFile = Folder.Path("run.tas");
    m.FFromHost = false;
    m.CalculationDone();
    EXPECT_FALSE(std::filesystem::exists(m.FTaskFile));

    m.FTaskFile = Folder.Path("host.tas");
    m.FFromHost = true;
    m.CalculationDone();
    EXPECT_EQ(IniFile(m.FTaskFile).ReadString("IniData", "Z1", ""), "20");
    EXPECT_FALSE(Pair.DataLoading);

    const std::string target = Folder.Write("target.tas", "[IniData]\r\nZ1=7\r\n");
    m.FTaskFile = Folder.Path("zalbow.tas");
    ASSERT_EQ(symlink(target.c_str(), m.FTaskFile.c_str()), 0);
    m.FTaskFileRule = FileRule::OwnFile;
    EXPECT_THROW(m.CalculationDone(), IniWriteError);
    EXPECT_EQ(Folder.Read("target.tas"), "[IniData]\r\nZ1=7\r\n");
    EXPECT_FALSE(Pair.DataLoading);
}

} // namespace

#pragma once
// The main window as the calculation windows see it, for their tests: it records each call in
// order and writes the task sections the test gives it.

#include "calc/gui/TaskShell.h"
#include "support/core/IniFile.h"

#include <functional>
#include <string>
#include <vector>

class FakeTaskShell : public TaskShell {
public:
    std::string FTaskFile;
    bool FFromHost = true;
    // What the task writer puts into a task file; by default one key of section IniData.
    std::function<void(IniFile&)> Sections = [](IniFile& ini) { ini.WriteString("IniData", "Z1", "20"); };
    // Every call, in order: "WriteTaskSections", "WriteTaskFile", "WriteDataFile", "SetCalcDone",
    // "CloseMainWindow".
    std::vector<std::string> Calls;
    bool CalcDone = false;

    std::string TaskFile() const override { return FTaskFile; }
    FileRule TaskFileRule() const override { return FileRule::FollowLinks; }
    bool FromHost() const override { return FFromHost; }
    void WriteTaskSections(IniFile& ini) override
    {
        Calls.push_back("WriteTaskSections");
        Sections(ini);
    }
    void WriteTaskFile() override
    {
        Calls.push_back("WriteTaskFile");
        IniFile ini(FTaskFile);
        ini.Clear();
        Sections(ini);
        ini.UpdateFile();
    }
    void WriteDataFile() override { Calls.push_back("WriteDataFile"); }
    void SetCalcDone() override
    {
        Calls.push_back("SetCalcDone");
        CalcDone = true;
    }
    void CloseMainWindow() override { Calls.push_back("CloseMainWindow"); }
};

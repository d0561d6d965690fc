#pragma once
// The main window as the calculation windows see it, for their tests: it records each call in
// order and writes the task file as the main window does, with the task sections the test gives
// it.

#include "calc/core/CheckCalc.h"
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
    // Every call, in order: "GeometryCalculated", "CalculationDone", "WriteDataFile",
    // "CloseMainWindow".
    std::vector<std::string> Calls;
    bool CalcDone = false;

    void GeometryCalculated() override
    {
        Calls.push_back("GeometryCalculated");
        FinishCheckCalculation(FTaskFile, FFromHost ? Sections : std::function<void(IniFile&)>());
        CalcDone = true;
    }
    void CalculationDone() override
    {
        Calls.push_back("CalculationDone");
        if (!FFromHost)
            return;
        IniFile ini(FTaskFile);
        ini.Clear();
        Sections(ini);
        ini.UpdateFile();
    }
    void WriteDataFile() override { Calls.push_back("WriteDataFile"); }
    void CloseMainWindow() override { Calls.push_back("CloseMainWindow"); }
};

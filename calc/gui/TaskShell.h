#pragma once
// What the calculation windows need of the main window, which implements it (the shell); the
// windows reach the main window only through this. Tests use a fake (tests/gui/FakeTaskShell.h).

#include "support/core/WholeFile.h"

#include <string>

class IniFile;

class TaskShell {
public:
    virtual ~TaskShell() = default;

    // The task file of this entry-point call (the main window's FTaskFile), and whose file its
    // name may lead to (the temporary task file is the user's own).
    virtual std::string TaskFile() const = 0;
    virtual FileRule TaskFileRule() const = 0;
    // The call came from the host through PelloxRun_ZalboCalc (FFromHost): the calculations then
    // put the whole task into the task file at once.
    virtual bool FromHost() const = 0;

    // The task writer's input sections, written into a composed task file after its section
    // CalcData; the geometry window hands this to WriteCheckTaskFile as `addSections`.
    virtual void WriteTaskSections(IniFile& ini) = 0;
    // The whole task written into the task file (the strength and durability windows). Throws
    // IniWriteError naming the file, with the old file left as it was.
    virtual void WriteTaskFile() = 0;
    // The main window's command that asks for a data file and writes the task into it
    // (TMainForm.miWriteClick), run by the windows' "Записать данные".
    virtual void WriteDataFile() = 0;

    // A geometry check calculation was completed (FCalcDone), handed back to the host.
    virtual void SetCalcDone() = 0;
    // Closes the main window (queued), which ends the entry-point call.
    virtual void CloseMainWindow() = 0;
};

#pragma once
// What the calculation windows need of the main window, which implements it (the shell): what a
// window has done or asks for, never how the task file is written. The windows reach the main
// window only through this. Tests use a fake (tests/gui/FakeTaskShell.h).

class TaskShell {
public:
    virtual ~TaskShell() = default;

    // A check calculation has its results in `Pair`: the task file of this entry-point call is
    // written anew with them (and with the whole task when the call came from the host), and only
    // once that file is in place does the calculation count as done (CalcStage 1, and the mark
    // handed back to the host). Throws IniWriteError naming the file, with the old file left as
    // it was and nothing marked, or CalcError when a result cannot be written.
    virtual void GeometryCalculated() = 0;
    // A strength or durability calculation is done: when the call came from the host, the whole
    // task goes into its task file at once. Throws IniWriteError naming the file, with the old
    // file left as it was.
    virtual void CalculationDone() = 0;
    // The main window's command that asks for a data file and writes the task into it
    // (TMainForm.miWriteClick), run by the windows' "Записать данные".
    virtual void WriteDataFile() = 0;
    // Closes the main window (queued), which ends the entry-point call.
    virtual void CloseMainWindow() = 0;
};

#pragma once
// TMainForm: the one window the host sees open for a whole entry-point call. Its three buttons
// lead through the geometry, strength and durability calculations in their order, each enabled
// only once the one before has been made; its menu starts a new task, reads a data file after
// its preview, writes the task to a data file and ends the call. It owns the defaults of a new
// task and the window side of the task file (shell/core/TaskFile.h), and it is the TaskShell
// that the calculation windows tell what they have done.
//
// It is shown modally by ShowModal, in a loop of its own that ends when it closes; no window of
// the module ends the host's application loop.

#include "calc/gui/TaskShell.h"
#include "support/core/WholeFile.h"
#include "support/gui/Form.h"
#include "ui_DT_Main.h"

#include <QMainWindow>

#include <string>

class TMainForm : public TForm<QMainWindow>, public Ui::TMainForm, public TaskShell {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The task file of this call and whose file its name may lead to; the call came through
    // PelloxRun_ZalboCalc; a geometry check calculation was completed since the window was
    // created or the last new task.
    std::string FTaskFile;
    FileRule FTaskFileRule = FileRule::FollowLinks;
    bool FFromHost = false;
    bool FCalcDone = false;

    QAction* N4; // the separator before miExit

    // The strength and durability inputs, the regime table and the subject text of a new task;
    // both calculation buttons disabled, CalcStage 0.
    void ResetInputData();
    // The task into the file in one rename; throws IniWriteError naming the file and the
    // reason, with the old file left whole.
    void WriteTaskFile(const std::string& fileName, FileRule rule = FileRule::FollowLinks);
    // The task of the file into the shared data and the windows; a missing file gives the
    // defaults, and so does one that cannot be read, whose reason it returns (else empty).
    std::string ReadTaskFile(const std::string& fileName, FileRule rule = FileRule::FollowLinks);
    // The host's task file FTaskFile read. One that is there but cannot be read is said in a box
    // naming it and the reason, before the main window shows; every write to it is refused.
    void ReadHostTaskFile();

    // Shows the window modally and returns once it has closed.
    void ShowModal();

    // What the calculation windows tell and ask (TaskShell): the task file FTaskFile under its
    // rule, with the whole task only for a call from the host; FCalcDone once the check's file
    // is in place.
    void GeometryCalculated() override;
    void CalculationDone() override;
    void WriteDataFile() override { miWriteClick(); }
    void CloseMainWindow() override;

signals:
    // The window has closed, whichever way.
    void Closed();

public slots:
    void miNewClick();
    void miReadClick();
    void miWriteClick();
    void miExitClick();
    void btnGeomCalcClick();
    void btnStrCalcClick();
    void btnTimeCalcClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
};

// The window of the current entry-point call; null outside one.
extern TMainForm* MainForm;

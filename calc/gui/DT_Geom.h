#pragma once
// TFormGeom: the window of the geometry calculation. Page 1 takes the data of the pair; every
// change of a main input copies page 1 into the shared data (ReadInputData) and opens page 2
// only for complete data. Entering page 2 sets up the preliminary geometry; its tool bar runs
// the check calculation, writes the task, shows the report and closes the window. Page 3 holds
// the subject of the calculation.
//
// The window computes nothing itself: it hands its fields to the core (calc/core/GeomInput.h,
// PrelimGeometry.h, CheckCalc.h, GeomReport.h) and shows what comes back. It reaches the main
// window only through TaskShell.
//
// The shell hands the fields of a new task or of a task file to ShowFields (and after a task
// file calls ReadInputData); the controls are public members under the names of
// forms/DT_Geom.ui, and findChild finds them by the same names.

#include "ui_DT_Geom.h"

#include "calc/core/GeomFields.h"
#include "calc/core/GeomInput.h"
#include "calc/core/PrelimGeometry.h"
#include "support/core/ReportEngine.h"
#include "support/gui/Form.h"
#include "support/gui/HandlerGuard.h"

#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QToolButton;
class TaskShell;

class TFormGeom : public TFormWithoutCancel, public Ui::TFormGeom {
    Q_OBJECT
public:
    explicit TFormGeom(TaskShell& shell, QWidget* parent = nullptr);

    // The fields shown, in the order of the task file's keys; a field without a value keeps what
    // it shows. Their change handlers run as for any change (a task file is shown under
    // DataLoading, a new task is not); page 1 reaches the shared data by ReadInputData.
    void ShowFields(const GeomFields& fields);
    // The subject text as the window shows it while it is open (its memo's text reaches
    // SubjectCalc only when the window closes); none while it is hidden. And the subject shown.
    std::optional<std::string> ShownSubject() const;
    void ShowSubject(const std::string& subject);

    // Copies page 1 into the shared data and opens or closes page 2 by the data; when that
    // changes, page 1 becomes the active page and the focus stays where it was.
    void ReadInputData();
    // Re-runs the part of the preliminary geometry that depends on the page-2 shift
    // coefficients (only while the window is visible).
    void RecalcTipDiameters();

    // Handlers of the controls, named after them.
    void edtBet_DegChange();
    void cbKindOfProcess_1Change();
    void cbKindOfProcess_2Change();
    void cbIrnChange();
    void sbCalcX1Click();
    void sbCalcX2Click();
    void sbCalcDr1Click();
    void sbCalcDr2Click();
    void sbChoiceHollow1Click();
    void sbChoiceHollow2Click();
    void sbCalcAwClick();
    void sbCalcZ_SunClick();
    void miCalcClick();
    void miCalcAllClick();
    void edtX_1eChange();
    void edtX_2eChange();
    void sbCalcX1forX2Click();
    void sbCalcX2forX1Click();
    void miCalcXforStrengthClick();
    void EditGearStep_1Change(QLineEdit& sender);
    void btnCalcClick();
    void btnWriteDataClick();
    void btnViewResultClick();
    void siGoMainClick();
    void btnCalcOkClick();

private:
    void FormCreate();
    void FormShow() override;
    void FormClose() override;
    // Every handler is connected through ConnectGuarded, so that no exception reaches the event
    // loop.
    void Connect();

    // Page changes: those the user makes go through the copy and the page handler; those the
    // program makes are made under FPageChanges and run neither.
    void pcMainCurrentChanged(int index);
    void pcMainChange();
    void ShowPage(QWidget* page);
    void SetPage2Enabled(bool enabled);
    void EnterSecondPage();

    GeomInput Page1() const;
    bool AnglesValid() const;
    void ShowRow9();
    void ShowCutting(const QComboBox& kind, QToolButton& choice, TNumEdit& view, const QComboBox& other);
    // miCalcClick on `field`, also F3 pressed in it.
    void CalcField(QWidget* field);
    void ChooseMeasuringDiameterInto(TNumEdit& field);
    // The roller and ball dialog for a diameter field; the cutter dialog for gear 1 or 2.
    void ChooseRoller(TNumEdit& field);
    void ChooseCutter(std::uint16_t gear);

    // The page-2 state as the preliminary geometry takes it: FPage2 with the fields' values; and
    // back into FPage2 and the fields.
    Page2State Page2() const;
    void SetPage2(const Page2State& s);
    // A step of the preliminary geometry on page 2; the last check's results go first.
    void ChangePage2(void (*step)(Page2State&));
    // A value the check calculation reads from page 2 changed, or page 2 was entered anew: the
    // last check's results no longer belong to the inputs. The report and the end of the
    // calculations wait for the next check, and the strength calculation too (CalcStage 0);
    // the host is still told that a check was completed.
    void ForgetCheck();

    TaskShell& FShell;
    // Page 1 as the last completed check calculation read it; the pair copied with other values
    // no longer has that check's geometry.
    std::optional<GeomInput> FCheckedPage1;
    // The page-2 state as last set: the calculation state of page 2 (FXE, FY, FDy, FDb1) and
    // what its fields show.
    Page2State FPage2;
    bool FAccuracyValid = false;
    bool FAlfCopies = false;      // the angle fields copy from the first showing on
    int FActivePage = 0;
    QWidget* FPopupField = nullptr; // the field pmPage1 was last opened on
    QColor FNormalTextColor;      // of the accuracy notations
    HandlerGuard FPage2Handlers;  // edtX_1eChange, edtX_2eChange
    HandlerGuard FPageChanges;    // page changes made by the program
    ReportTemplate frReport;
};

// The window of the current entry-point call; null outside one.
extern TFormGeom* FormGeom;

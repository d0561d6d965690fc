/*
 * Shows the strength inputs from the shared data and copies them all back through
 * CheckStrengthData, whose answer enables the calculation item. Only the number fields trigger
 * that copy; a material name travels with the next one, so ChooseMaterial sets the name before the
 * numbers. A calculation copies the inputs once more, computes, tells the shell, shows the report
 * and then raises CalcStage.
 */
#include "calc/gui/DT_Strength.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/core/Strength.h"
#include "calc/gui/DT_TypeGear.h"
#include "calc/gui/TaskShell.h"
#include "calc/gui/ToolBarPictures.h"
#include "support/core/Rounding.h"
#include "support/gui/ExecModal.h"
#include "support/gui/MemoText.h"
#include "support/gui/ReportErrors.h"
#include "support/gui/UnSCalcReport.h"

TFormStrength* FormStrength = nullptr;

namespace {

// The controls of one gear, so that ChooseMaterial can treat both gears with the same code.
struct GearControls {
    QLineEdit* Material;
    TNumEdit *SigmaHd, *SigmaFd, *HRCHB;
};

StrengthMaterialInput MaterialInput(const GearControls& gear)
{
    // The hardness is handed over as a whole number, the two stresses as entered.
    return {gear.Material->text().toStdString(), gear.SigmaHd->Value(), gear.SigmaFd->Value(),
            RoundToInt32(gear.HRCHB->Value())};
}

} // namespace

TFormStrength::TFormStrength(TaskShell& shell, QWidget* parent) : TFormWithoutCancel(parent), FShell(shell)
{
    // Stays first: the controls used below are pointers that the form's set-up fills.
    StartForm(*this);
    siCalc->setIcon(ToolBarPicture(ToolBarItem::Calc));
    siWriteData->setIcon(ToolBarPicture(ToolBarItem::WriteData));
    siGoMain->setIcon(ToolBarPicture(ToolBarItem::GoMain));

    // The two material name fields are not in this list, so setting a name alone copies nothing.
    for (TNumEdit* e : {edtTypGear, edtSigmaHd_1, edtSigmaHd_2, edtSigmaFd_1, edtSigmaFd_2, edtHRCHB_1, edtHRCHB_2,
                        edtTh, edtNved})
        ConnectGuarded(e, &TNumEdit::Change, this, &TFormStrength::viewMarkChainChange);
    ConnectGuarded(siCalc, &QAction::triggered, this, &TFormStrength::btnCalcClick);
    ConnectGuarded(siWriteData, &QAction::triggered, this, &TFormStrength::btnWriteDataClick);
    ConnectGuarded(siGoMain, &QAction::triggered, this, &TFormStrength::siGoMainClick);
    ConnectGuarded(sbTypGear_Answer, &QToolButton::clicked, this, &TFormStrength::sbTypGear_AnswerClick);
    ConnectGuarded(sbMaterial_1_Answer, &QToolButton::clicked, this, &TFormStrength::sbMaterial_1_AnswerClick);
    ConnectGuarded(sbMaterial_2_Answer, &QToolButton::clicked, this, &TFormStrength::sbMaterial_2_AnswerClick);
}

void TFormStrength::FormShow()
{
    {
        // Keeps the change handlers from copying back. Without it the first setValue would write
        // the other fields' old contents into Pair, and since p refers to Pair itself, the values
        // still to be shown would be lost.
        const DataLoadingScope loading;
        const GearPairData& p = Pair;
        edtTypGear->setValue(p.Typ_Gear);
        edtMaterial_1->setText(QString::fromStdString(p.Mater_Gears[1]));
        edtMaterial_2->setText(QString::fromStdString(p.Mater_Gears[2]));
        edtSigmaHd_1->setValue(p.Sigma_Hd[1]);
        edtSigmaHd_2->setValue(p.Sigma_Hd[2]);
        edtSigmaFd_1->setValue(p.Sigma_Fd[1]);
        edtSigmaFd_2->setValue(p.Sigma_Fd[2]);
        edtHRCHB_1->setValue(p.HRCHB[1]);
        edtHRCHB_2->setValue(p.HRCHB[2]);
        edtTh->setValue(p.Th);
        edtNved->setValue(p.NVed);
        SetMemoText(*memoSubjectCalc, p.SubjectCalc);
        pcMain->setCurrentWidget(tsPage1);
        edtTypGear->setFocus();
        FCanCalc = false;
    }
    // Runs after the scope has ended, because the check does nothing while DataLoading is set.
    CheckStrengthData();
}

void TFormStrength::FormClose()
{
    CheckStrengthData();
    Pair.SubjectCalc = MemoText(*memoSubjectCalc);
}

void TFormStrength::viewMarkChainChange() { CheckStrengthData(); }

void TFormStrength::CheckStrengthData()
{
    if (Pair.DataLoading)
        return;
    // Every input is collected anew, whichever field changed. Index 1 and 2 are the gears.
    StrengthInputs in;
    in.Typ_Gear = edtTypGear->Value();
    in.Mater_Gears[1] = edtMaterial_1->text().toStdString();
    in.Mater_Gears[2] = edtMaterial_2->text().toStdString();
    in.Sigma_Hd[1] = edtSigmaHd_1->Value();
    in.Sigma_Hd[2] = edtSigmaHd_2->Value();
    in.Sigma_Fd[1] = edtSigmaFd_1->Value();
    in.Sigma_Fd[2] = edtSigmaFd_2->Value();
    in.HRCHB[1] = edtHRCHB_1->Value();
    in.HRCHB[2] = edtHRCHB_2->Value();
    in.Th = edtTh->Value();
    in.NVed = edtNved->Value();
    FCanCalc = SetStrengthInputs(in);
    siCalc->setEnabled(FCanCalc);
}

std::optional<std::string> TFormStrength::frReportGetValue(std::string_view name) const
{
    return StrengthReportVariable(name);
}

void TFormStrength::btnCalcClick()
{
    CheckStrengthData();
    // A refusal or an arithmetic fault writes nothing; a failed task write ends the command with
    // the results kept; in either case, as after a failed report, the stage stays.
    CalcStrength();
    // Reached only when the calculation returned without an exception, so a refused one is not
    // passed on as done.
    FShell.CalculationDone();
    ShowReport([this] {
        return PrepareFromTemplate(frReport, Pair.DataDir + StrengthReportFile,
                                   [this](std::string_view name) { return frReportGetValue(name); });
    });
    Pair.CalcStage = 2;
}

void TFormStrength::btnWriteDataClick()
{
    // The subject is no part of the check, so it is copied separately; both copies must precede
    // the write for the file to match the window.
    Pair.SubjectCalc = MemoText(*memoSubjectCalc);
    CheckStrengthData();
    FShell.WriteDataFile();
}

void TFormStrength::siGoMainClick()
{
    // Queued, so the window closes only after this handler has returned to the event loop.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TFormStrength::sbTypGear_AnswerClick()
{
    TdlgChoiceTypGear dialog(this);
    // The dialog starts from the scheme shown, as a whole number: 3.2 in the field opens as 3.
    dialog.edtTypGear->setValue(RoundToInt32(edtTypGear->Value()));
    // Cancel leaves the field alone. On acceptance the new value reaches Pair through the field's
    // change handler.
    if (ExecModal(dialog) == QDialog::Accepted)
        edtTypGear->setValue(dialog.edtTypGear->Value());
}

void TFormStrength::ChooseMaterial(std::uint8_t gear)
{
    const GearControls gears[] = {{edtMaterial_1, edtSigmaHd_1, edtSigmaFd_1, edtHRCHB_1},
                                  {edtMaterial_2, edtSigmaHd_2, edtSigmaFd_2, edtHRCHB_2}};
    // The gear must be 1 or 2, as nothing here checks it; gear 2 takes the entry at index 1.
    const GearControls& own = gears[gear - 1];
    // Gear 1's fields go along in either case, so for gear 1 both inputs are the same. When no
    // choice is made, all four fields keep their contents.
    if (!ChooseStrengthMaterial(gear, MaterialInput(own), MaterialInput(gears[0])))
        return;
    // The number fields' change events copy the material into the data.
    own.Material->setText(QString::fromStdString(CurrentMaterial.Name));
    // A check run by the first of these still reads the old values of the others; the fields
    // describe one material again only after the last.
    own.SigmaHd->setValue(CurrentMaterial.SigmaHd);
    own.SigmaFd->setValue(CurrentMaterial.SigmaFd);
    own.HRCHB->setValue(CurrentMaterial.HRC);
}

void TFormStrength::sbMaterial_1_AnswerClick() { ChooseMaterial(1); }
void TFormStrength::sbMaterial_2_AnswerClick() { ChooseMaterial(2); }

std::optional<std::string> TFormStrength::ShownSubject() const { return ShownMemoText(*memoSubjectCalc); }

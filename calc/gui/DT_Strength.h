#pragma once
// TFormStrength: the strength calculation under maximum load. The window copies its fields into
// `Pair` after every change of a number field and enables "Расчет" only when the inputs are
// complete; the calculation shows its report at once, and CalcStage becomes 2 once the preview
// is closed. It reaches the main window only through TaskShell.

#include "ui_DT_Strength.h"

#include "support/core/ReportEngine.h"
#include "support/gui/Form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TaskShell;

// The template of the strength report, in DataDir.
inline constexpr const char* StrengthReportFile = "Forms/Report/Zalbo_ST.frf";

// The controls (pcMain, tsPage1, tsSubjectCalc, memoSubjectCalc, the tool-bar items siCalc,
// siWriteData and siGoMain, edtTypGear with sbTypGear_Answer, edtMaterial_1 and edtMaterial_2
// with their buttons, edtSigmaHd_1 .. edtHRCHB_2, edtTh, edtNved) come from forms/DT_Strength.ui.
class TFormStrength : public TFormWithoutCancel, public Ui::TFormStrength {
    Q_OBJECT
public:
    explicit TFormStrength(TaskShell& shell, QWidget* parent = nullptr);

    // The result of the last input check.
    bool CanCalc() const { return FCanCalc; }

    // Copies every input into `Pair` and enables siCalc when they are complete; does nothing
    // while DataLoading is set.
    void CheckStrengthData();
    // The strength report's variables.
    std::optional<std::string> frReportGetValue(std::string_view name) const;
    // The subject text as the window shows it while it is open (its memo's text reaches
    // SubjectCalc only when the window closes); none while it is hidden.
    std::optional<std::string> ShownSubject() const;

public slots:
    void viewMarkChainChange();
    void btnCalcClick();
    void btnWriteDataClick();
    void siGoMainClick();
    void sbTypGear_AnswerClick();
    void sbMaterial_1_AnswerClick();
    void sbMaterial_2_AnswerClick();

private:
    void FormShow() override;
    void FormClose() override;
    // The material choice of gear 1 or 2 from the material library.
    void ChooseMaterial(std::uint8_t gear);

    TaskShell& FShell;
    bool FCanCalc = false;
    // The report component: keeps the last template it loaded.
    ReportTemplate frReport;
};

// The window of the current entry-point call; null outside one.
extern TFormStrength* FormStrength;

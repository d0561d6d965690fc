#pragma once
// TFormResource: the window of the durability calculation. Page 1 takes the durability inputs of
// both gears, the page "Режимы нагружения" the load regimes (up to 40, in a grid over the
// regime table `mdBase`), the third page the subject text. Each showing fills the fields from
// `Pair`, the endurance data of a gear whose contact endurance limit is 0 first taken silently
// from the material dialog's table; every change of a number field, and every change of a table
// that has rows, copies the inputs back and enables the calculation only when they are complete.
//
// The main window (through TaskShell) creates it once per entry-point call, after the material
// dialog, and shows it modally. The task file writer reads `Regimes()`, the reader and a new
// task hand theirs to ShowRegimes.

#include "ui_DT_Resource.h"

#include "calc/core/RegimeTable.h"
#include "calc/core/Resource.h"
#include "calc/gui/RegimeModel.h"
#include "support/core/ReportEngine.h"
#include "support/gui/Form.h"
#include "support/gui/HandlerGuard.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class TaskShell;
class TdlgChoiceMaterial;
class TNumberCellDelegate;

// The controls come from forms/DT_Resource.ui under the names the form gives them: pcMain with
// tsPage1, tsRegime and tsSubjectCalc; the tool bars SpeedBar (siCalc, siWriteData, siGoMain)
// and SpeedBar1 (siAddRegime, siDeleteRegime, siCalc2, siWriteData2, siGoMain2); the inputs
// edtMaterial_1 ... edtNfo_2 and cbMeasur_Res; the grid DBGridEH with its pop-up menu
// pmBaseRegime (miAddRegime, miDeleteRegime); memoSubjectCalc.
class TFormResource : public TFormWithoutCancel, public Ui::TFormResource {
    Q_OBJECT
public:
    TFormResource(TaskShell& shell, TdlgChoiceMaterial& materials, QWidget* parent = nullptr);
    ~TFormResource() override;

    // The regime table behind the grid.
    TRegimeModel* mdBase;

    const RegimeTable& Regimes() const { return mdBase->Table(); }
    // The table anew with the four inputs of each row of `regimes`, the first row current when
    // there is one.
    void ShowRegimes(const RegimeTable& regimes);
    // The subject text as the window shows it while it is open (its memo's text reaches
    // SubjectCalc only when the window closes); none while it is hidden.
    std::optional<std::string> ShownSubject() const;
    // Makes the first row current; the grid keeps its column.
    void FirstRegime();
    // Posts an edit of the table that has not been posted: the text of the cell being edited goes
    // into the cell, and the row being edited is posted. False, after the box, when that text is
    // no number.
    bool PostRegimeEdit();

    // Hands the inputs to the core (SetResourceInputs) and enables the calculation items when
    // they are complete; nothing while DataLoading is set.
    void CheckResourceData();
    // The durability report's variables.
    std::optional<std::string> frReportGetValue(std::string_view name) const;

public slots:
    void viewMarkChainChange();
    void btnWriteDataClick();
    void siGoMainClick();
    void btnCalcClick();
    void siAddRegimeClick();
    void siDeleteRegimeClick();
    void dsBaseDataChange();

private:
    struct FieldLink {
        TNumEdit* edit;
        double* field;
    };
    // The number fields with the input of FInputs each shows, in the order they are copied.
    std::array<FieldLink, 19> FieldLinks();

    void FormShow() override;
    void FormClose() override;
    bool mdBaseBeforeInsert() const;
    void DBGridEHCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void DBGridEHColEnter(const QModelIndex& cell);
    void DBGridEHColExit(const QModelIndex& cell);
    void TakeContactLoad(const QModelIndex& cell);
    void MakeRegimeCurrent(int row);
    // Appends a row with the four inputs of `inputs`; refused (false) unless FAllowInsert is set,
    // and when the table is full.
    bool AppendRegime(const RegimeRow& inputs);

    TaskShell& FShell;
    TdlgChoiceMaterial& FMaterials;
    // The inputs as the fields hold them.
    ResourceInputs FInputs;
    TNumberCellDelegate* FCells;
    // The report component: keeps the template it loaded last when a file is missing.
    ReportTemplate frReport;
    HandlerGuard FGuard;
    bool FCanCalc = false;
    // Set only while a row is appended by the add action or by ShowRegimes; any other insertion
    // is refused.
    bool FAllowInsert = false;
};

// The window of the current entry-point call; null outside one.
extern TFormResource* FormResource;

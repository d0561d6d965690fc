#pragma once
// TdlgChoiceMaterial: the table of gear materials of "gear_b15.DBF", read once when the dialog
// is made, and the hand-over of one of its rows into CurrentMaterial by MaterialMode. The module
// never shows it: the durability window fills the endurance data of a gear from its base
// (`mdBase`) each time the window is shown. Shown, it selects the row of the current material;
// OK or a double click in the grid copies the current row and closes it with OK.

#include "ui_DT_ChoiceMaterial.h"

#include "calc/core/MaterialBase.h"
#include "support/gui/Form.h"

// The controls (DBGridEH1, btnOk, btnCancel) come from forms/DT_ChoiceMaterial.ui under the
// names the form gives them.
class TdlgChoiceMaterial : public TForm<QDialog>, public Ui::TdlgChoiceMaterial {
    Q_OBJECT
public:
    // FormCreate: the table is loaded.
    explicit TdlgChoiceMaterial(QWidget* owner = nullptr);

    // The table; its current row is the grid's current row.
    MaterialBase mdBase;

    // Fills the table and the grid from DataDir + "gear_b15.DBF" (a table that cannot be read
    // leaves both empty), the first row current.
    void LoadMaterialBase();
    // Makes the row of CurrentMaterial current (MaterialBase::LocateCurrentMaterial).
    void LocateCurrentMaterial();

public slots:
    // Copies the current row into CurrentMaterial by MaterialMode.
    void btnOkClick();
    void DBGridEH1DblClick();

private:
    void FormShow() override;
};

// The dialog of the current entry-point call; null outside one.
extern TdlgChoiceMaterial* dlgChoiceMaterial;

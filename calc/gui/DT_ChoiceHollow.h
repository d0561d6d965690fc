#pragma once
// TFormChoiceHollow: the choice of a gear-shaper cutter from the cutter tables of DataDir, for
// the gear FGear of the pair. Showing it lists the cutters of the pair's module whose tooth
// count suits the gear and preselects the cutter of FZoCurrent teeth; a list without cutters
// is said in a warning box, and the dialog then closes by itself.
//
// The caller makes one for one choice, sets FGear and FZoCurrent, runs it through ExecModal
// and, when that returns QDialog::Accepted, takes FZo, FDao, FFo, FSno (and, from the helical
// dialog TFormChoiceHollowSlant, FBetaS); then it frees the dialog.
//
//     TFormChoiceHollow d;
//     d.FGear = 2;
//     d.FZoCurrent = Pair.Zo2;
//     if (ExecModal(d) == QDialog::Accepted) { Pair.Zo2 = d.FZo; ... }

#include "ui_DT_ChoiceHollow.h"

#include "calc/core/CutterChoice.h"
#include "support/gui/Form.h"

#include <cstdint>
#include <string>
#include <vector>

// The controls (lblType, lblMn, rdgHollow, btnOk, btnCancel) come from forms/DT_ChoiceHollow.ui
// under the names the form gives them.
class TFormChoiceHollow : public TForm<QDialog>, public Ui::TFormChoiceHollow {
    Q_OBJECT
public:
    explicit TFormChoiceHollow(QWidget* owner = nullptr);

    // In: the gear to cut, 1, or 2 for any other value; the teeth of the cutter in use.
    std::uint16_t FGear = 0;
    std::uint16_t FZoCurrent = 0;
    // Out, on OK: teeth, tip diameter (mm), addendum coefficient and normal tooth thickness
    // (mm) of the chosen cutter, and its helix angle as «15°25'30"» (empty for a spur cutter).
    std::uint16_t FZo = 0;
    double FDao = 0;
    double FFo = 0;
    double FSno = 0;
    std::string FBetaS;

public slots:
    void btnOkClick();
    void rdgHollowDblClick();

protected:
    // The columns of the grid, by the cutter field each shows.
    enum class Column { ZO, DAO, FO, SNO, BETA_S };
    // Another layout of the same controls: `setupForm` lays it out on the dialog and hands its
    // controls to this one's members; the grid shows `columns`.
    using FormSetup = void (*)(TFormChoiceHollow&);
    TFormChoiceHollow(QWidget* owner, FormSetup setupForm, std::vector<Column> columns);

private:
    void FormShow() override;

    std::vector<Column> FColumns;
    CutterList FList;
};

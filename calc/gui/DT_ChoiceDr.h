#pragma once
// TdlgChoiceDr: the choice of a measuring roller (spur pair) or ball (helical pair) diameter
// from the tables of DataDir. A small window without a title bar that opens at the mouse
// pointer, lists every diameter of the table, says the one recommended for the pair's module
// and makes current the one nearest at or above FDiam (the recommended one when FDiam is 0).
// A double click or Enter takes the current row, Esc takes nothing.
//
// The caller makes one for one choice, sets FDiam to the gear's present diameter, runs it
// through ExecModal and, when that returns QDialog::Accepted, takes FDiam as the gear's new
// diameter; then it frees the dialog.
//
//     TdlgChoiceDr d;
//     d.FDiam = edtDr1->Value();
//     if (ExecModal(d) == QDialog::Accepted) edtDr1->setValue(d.FDiam);

#include "ui_DT_ChoiceDr.h"

#include "calc/core/MeasuringDiameter.h"
#include "support/gui/Form.h"

#include <QPoint>
#include <QSize>

// The controls (lblRecomDr, DBGridDiam) come from forms/DT_ChoiceDr.ui under the names the form
// gives them.
class TdlgChoiceDr : public TForm<QDialog>, public Ui::TdlgChoiceDr {
    Q_OBJECT
public:
    explicit TdlgChoiceDr(QWidget* owner = nullptr);

    // In: the gear's present diameter, mm (0 when none); out, on OK: the chosen diameter (0
    // from an empty list).
    double FDiam = 0;

public slots:
    void DBGridDiamDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    // Esc ends the dialog without a choice; Enter does what a double click does.
    bool DBGridDiamKeyPress(int key);

    MeasuringDiameterList FList;
};

// Where the dialog opens for the mouse pointer at `pointer`: its left edge at the pointer, or
// its right edge there when it would reach past the right edge of the screen; its top 22 pixels
// below the pointer, or 22 pixels above the lower screen edge less its height when it would
// reach past that edge.
QPoint ChoiceDrPosition(QPoint pointer, QSize window, QSize screen);

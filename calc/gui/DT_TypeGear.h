#pragma once
// TdlgChoiceTypGear: the picture of the seven arrangement schemes of the pair, from which the
// user picks one by a click on its drawing or in the spin edit. The strength window creates it
// for one use, sets edtTypGear, runs it through ExecModal and on OK takes edtTypGear's Value, a
// typed number brought into 1..7.

#include "ui_DT_TypeGear.h"

#include "support/gui/Form.h"

#include <utility>
#include <vector>

class QLabel;

// The controls (Panel1, DorSlide1, the click areas Label1 .. Label7, Label31 and Label51,
// LabelTypeGear, edtTypGear, Bevel1, btnOk, btnCancel) come from forms/DT_TypeGear.ui.
class TdlgChoiceTypGear : public TForm<QDialog>, public Ui::TdlgChoiceTypGear {
    Q_OBJECT
public:
    explicit TdlgChoiceTypGear(QWidget* owner = nullptr);

public slots:
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label7Click();
    void Label4DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each click area with the handler of its click.
    std::vector<std::pair<QLabel*, void (TdlgChoiceTypGear::*)()>> FClickAreas;
};

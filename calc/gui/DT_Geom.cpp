/*
 * Runs the window in which a gear pair is entered and checked, moving values between its widgets
 * and the shared Pair. Page1 gathers the first page and ReadInputData stores it and decides
 * whether page 2 is open. On page 2 a step takes a Page2State read from the fields, changes it,
 * and SetPage2 writes it back. The check calculation unlocks the report and finish actions, and
 * ForgetCheck locks them again. Changes made by the program are told from the user's by suspending
 * FPageChanges and FPage2Handlers and by the flag Pair.DataLoading.
 */
#include "calc/gui/DT_Geom.h"

#include "calc/core/AccuracyNotation.h"
#include "calc/core/CalcError.h"
#include "calc/core/CheckCalc.h"
#include "calc/core/CommonRoutines.h"
#include "calc/core/CutterChoice.h"
#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "calc/core/MeasuringDiameter.h"
#include "calc/core/Pl_StrConst.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/TaskShell.h"
#include "calc/gui/ToolBarPictures.h"
#include "support/gui/ExecModal.h"
#include "support/gui/MemoText.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/ReportErrors.h"
#include "support/gui/TextColor.h"
#include "support/gui/UnSCalcReport.h"

#include <QKeyEvent>
#include <QShortcut>

#include <initializer_list>
#include <memory>
#include <vector>

TFormGeom* FormGeom = nullptr;

namespace {

// Must stay the position of tsPage2 in pcMain: the tab is opened and closed by this index, while
// pcMainChange recognises the page by its widget.
constexpr int Page2Index = 1;

QString Text(const std::string& s) { return QString::fromStdString(s); }
QString MsgText(int id) { return Text(Msg(id)); }

// The window's key handler edtAlf_DegKeyPress: the character "-" goes nowhere.
class NoMinus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the key press before the field sees it. Other events, and keys
        // whose text is not exactly "-", go on as usual.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("-"))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Drawing frozen while a copy or a page change rearranges the tabs; nested freezes keep it
// frozen until the outermost ends.
class FrozenDrawing {
public:
    explicit FrozenDrawing(QWidget& w) : FWidget(w), FWasEnabled(w.updatesEnabled()) { w.setUpdatesEnabled(false); }
    ~FrozenDrawing() { FWidget.setUpdatesEnabled(FWasEnabled); }
    // A copy would restore the drawing state a second time, and the first of the two too early.
    FrozenDrawing(const FrozenDrawing&) = delete;
    FrozenDrawing& operator=(const FrozenDrawing&) = delete;

private:
    QWidget& FWidget;
    bool FWasEnabled;
};

void ShowIfGiven(TNumEdit& field, const std::optional<double>& value)
{
    // An absent value leaves the field as it stands; it is not the same as zero.
    if (value)
        field.setValue(*value);
}

void ShowAngle(TNumEdit& deg, TNumEdit& min, TNumEdit& sec, const GeomAngle& angle)
{
    deg.setValue(angle.Deg);
    min.setValue(angle.Min);
    sec.setValue(angle.Sec);
}

// cbMn takes the text and selects the first item that reads as exactly `mn`, whose text it then
// shows; with none, the selection stays as it was.
void ShowModule(QComboBox& cbMn, const std::string& text, double mn)
{
    std::vector<std::string> items;
    for (int i = 0; i < cbMn.count(); ++i)
        items.push_back(cbMn.itemText(i).toStdString());
    // The given text goes in first, so a module that matches no list item is still shown as given.
    cbMn.setEditText(Text(text));
    if (const std::optional<int> item = MnItemIndex(items, mn)) {
        cbMn.setCurrentIndex(*item);
        cbMn.setEditText(cbMn.itemText(*item));
    }
}

// A page-2 tip diameter: its limits are set anew on entering page 2, so a free value goes in
// whatever limits the previous pair left.
void ShowTipDiameter(TNumEdit& field, const std::optional<double>& d, bool free)
{
    if (!d)
        return;
    // The limits must be widened before the value is set. For a diameter of 52.3 the range becomes
    // 0 to 52.3001, which holds the value itself.
    if (free) {
        field.setMinValue(0);
        field.setMaxValue(*d + 0.0001);
    }
    field.setValue(*d);
}

void ShowGearCutting(QComboBox& kind, TNumEdit& viewZo, const GearCutting& cutting)
{
    // Selecting the kind here neither shows nor hides the cutter controls; ShowCutting does that
    // when the kind's own handler runs. A gear without a cutter keeps the tooth count already in
    // its field.
    kind.setCurrentIndex(cutting.Kind);
    if (cutting.Cutter)
        viewZo.setValue(cutting.Cutter->Zo);
}

} // namespace

TFormGeom::TFormGeom(TaskShell& shell, QWidget* parent) : TFormWithoutCancel(parent), FShell(shell)
{
    StartForm(*this);
    // Taken before Connect, while no handler can have recoloured the field; it is the colour to
    // which a valid accuracy notation returns.
    FNormalTextColor = EditGearStep_1->palette().color(QPalette::Text);
    siCalc->setIcon(ToolBarPicture(ToolBarItem::Calc));
    siWriteData->setIcon(ToolBarPicture(ToolBarItem::WriteData));
    siViewResult->setIcon(ToolBarPicture(ToolBarItem::ViewResult));
    siGoMain->setIcon(ToolBarPicture(ToolBarItem::GoMain));
    siCalcOk->setIcon(ToolBarPicture(ToolBarItem::CalcOk));
    Connect();
    FormCreate();
}

void TFormGeom::Connect()
{
    // The three edtAlf fields are left out here: FormShow connects them to the same handler on the
    // first showing.
    for (TNumEdit* e : {edtZ1, edtZ2, edtBet_Deg, edtBet_Min, edtBet_Sec, edtB1, edtB2, viewZo1, viewZo2, edtZ_Sun,
                        edtN_Sat})
        ConnectGuarded(e, &TNumEdit::Change, this, &TFormGeom::edtBet_DegChange);

    // One filter object serves all these fields; as a child of the window it needs no delete.
    auto* noMinus = new NoMinus(this);
    for (QWidget* w : std::initializer_list<QWidget*>{edtZ1, edtZ2, cbMn->lineEdit(), edtBet_Deg, edtBet_Min,
                                                      edtBet_Sec, edtAlf_Deg, edtAlf_Min, edtAlf_Sec, edtHa, edtC,
                                                      edtRof, edtB1, edtB2, edtDr1, edtDr2, edtZ_Sun, edtN_Sat})
        w->installEventFilter(noMinus);

    // The signal activated comes only from a choice by the user, so setCurrentIndex in ShowFields
    // and FormShow does not run these three handlers.
    ConnectGuarded(cbKindOfProcess_1, &QComboBox::activated, this, &TFormGeom::cbKindOfProcess_1Change);
    ConnectGuarded(cbKindOfProcess_2, &QComboBox::activated, this, &TFormGeom::cbKindOfProcess_2Change);
    ConnectGuarded(cbIrn, &QComboBox::activated, this, &TFormGeom::cbIrnChange);
    ConnectGuarded(sbCalcX1, &QToolButton::clicked, this, &TFormGeom::sbCalcX1Click);
    ConnectGuarded(sbCalcX2, &QToolButton::clicked, this, &TFormGeom::sbCalcX2Click);
    ConnectGuarded(sbCalcDr1, &QToolButton::clicked, this, &TFormGeom::sbCalcDr1Click);
    ConnectGuarded(sbCalcDr2, &QToolButton::clicked, this, &TFormGeom::sbCalcDr2Click);
    ConnectGuarded(sbChoiceHollow1, &QToolButton::clicked, this, &TFormGeom::sbChoiceHollow1Click);
    ConnectGuarded(sbChoiceHollow2, &QToolButton::clicked, this, &TFormGeom::sbChoiceHollow2Click);
    ConnectGuarded(sbCalcAw, &QToolButton::clicked, this, &TFormGeom::sbCalcAwClick);
    ConnectGuarded(sbCalcZ_Sun, &QToolButton::clicked, this, &TFormGeom::sbCalcZ_SunClick);

    // pmPage1 acts on the field it was opened on; F3 and F10 pressed in a field act on that field.
    for (TNumEdit* field : {edtX_1, edtX_2, edtDr1, edtDr2}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        ConnectGuarded(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint& at) {
            // The menu action does not say which field it was opened on, so miCalcClick takes it
            // from here.
            FPopupField = field;
            pmPage1->popup(field->mapToGlobal(at));
        });
        auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), field);
        // Each of the four fields has its own F3 and F10. Limited to the widget with the focus
        // they do not clash; with a window-wide context Qt would find the same key ambiguous.
        f3->setContext(Qt::WidgetShortcut);
        ConnectGuarded(f3, &QShortcut::activated, this, [this, field] { CalcField(field); });
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), field);
        f10->setContext(Qt::WidgetShortcut);
        ConnectGuarded(f10, &QShortcut::activated, this, &TFormGeom::miCalcAllClick);
    }
    ConnectGuarded(miCalc, &QAction::triggered, this, &TFormGeom::miCalcClick);
    ConnectGuarded(miCalcAll, &QAction::triggered, this, &TFormGeom::miCalcAllClick);

    for (TNumEdit* field : {edtX_1e, edtX_2e}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        ConnectGuarded(field, &QWidget::customContextMenuRequested, this,
                       [this, field](const QPoint& at) { pmCalcX1forX2->popup(field->mapToGlobal(at)); });
    }
    // SetPage2 writes these fields with FPage2Handlers suspended. Without that, each write would
    // start ChangePage2, which ends in SetPage2 again.
    ConnectGuarded(edtX_1e, &TNumEdit::Change, this, FPage2Handlers.Guarded([this] { edtX_1eChange(); }));
    ConnectGuarded(edtX_2e, &TNumEdit::Change, this, FPage2Handlers.Guarded([this] { edtX_2eChange(); }));
    // The window writes the truncated tip diameters with these handlers suspended, as it writes
    // the shift coefficients; what is left is the user's change.
    for (TNumEdit* e : {edtDa1_s, edtDa2_s})
        ConnectGuarded(e, &TNumEdit::Change, this, FPage2Handlers.Guarded([this] {
                           if (!Pair.DataLoading)
                               ForgetCheck();
                       }));
    ConnectGuarded(sbCalcX1forX2, &QToolButton::clicked, this, &TFormGeom::sbCalcX1forX2Click);
    ConnectGuarded(sbCalcX2forX1, &QToolButton::clicked, this, &TFormGeom::sbCalcX2forX1Click);
    ConnectGuarded(X1X21, &QAction::triggered, this, &TFormGeom::sbCalcX1forX2Click);
    ConnectGuarded(X2X11, &QAction::triggered, this, &TFormGeom::sbCalcX2forX1Click);
    ConnectGuarded(miCalcXforStrength, &QAction::triggered, this, &TFormGeom::miCalcXforStrengthClick);

    // The accuracy notations are parsed on every change, also while data are loading; only what
    // the user types makes the last check's results stale.
    for (QLineEdit* e : {EditGearStep_1, EditGearStep_2}) {
        ConnectGuarded(e, &QLineEdit::textChanged, this, [this, e] { EditGearStep_1Change(*e); });
        ConnectGuarded(e, &QLineEdit::textEdited, this, &TFormGeom::ForgetCheck);
    }

    ConnectGuarded(pcMain, &QTabWidget::currentChanged, this, &TFormGeom::pcMainCurrentChanged);
    ConnectGuarded(siCalc, &QAction::triggered, this, &TFormGeom::btnCalcClick);
    ConnectGuarded(siWriteData, &QAction::triggered, this, &TFormGeom::btnWriteDataClick);
    ConnectGuarded(siViewResult, &QAction::triggered, this, &TFormGeom::btnViewResultClick);
    ConnectGuarded(siGoMain, &QAction::triggered, this, &TFormGeom::siGoMainClick);
    ConnectGuarded(siCalcOk, &QAction::triggered, this, &TFormGeom::btnCalcOkClick);
}

void TFormGeom::FormCreate()
{
    // The items the lists start on and the fields' first values come from the form.
    // A typed module stays as typed: Qt's inline completion would turn "2.2" into the listed
    // "2.250", and the pair would be computed with 2.25.
    cbMn->setCompleter(nullptr);
    Pair.Zo1 = 0;
    Pair.Zo2 = 0;
    // Page 2 stays closed until ReadInputData finds that page 1 allows it.
    SetPage2Enabled(false);
}

// ---- showing and closing ----

void TFormGeom::FormShow()
{
    // A fault in the copy of page 1 is shown in a box, and the window opens all the same.
    ReportErrors([this] {
        // The window may be shown many times; the flag keeps the angle fields from being connected
        // again, which would run ReadInputData several times for one change.
        if (!FAlfCopies) {
            for (TNumEdit* e : {edtAlf_Deg, edtAlf_Min, edtAlf_Sec})
                ConnectGuarded(e, &TNumEdit::Change, this, &TFormGeom::edtBet_DegChange);
            FAlfCopies = true;
        }
        siViewResult->setEnabled(false);
        siCalcOk->setEnabled(false);
        SetMemoText(*memoSubjectCalc, Pair.SubjectCalc);
        ShowRow9();
        // No signal announces the state the lists start in, so the handlers are called directly to
        // bring the cutter controls, and below the fields that depend on cbIrn, into line with
        // them.
        cbKindOfProcess_1Change();
        cbKindOfProcess_2Change();
        cbIrn->setCurrentIndex(Pair.Irn);
        cbIrnChange();
        edtZ_Sun->setValue(Pair.Z_Sun);
        edtN_Sat->setValue(Pair.N_Sat);
        ShowPage(tsPage1);
        edtZ1->setFocus();
        // A last copy after all fields are filled, so that the state of page 2 rests on page 1 as
        // it is now shown.
        ReadInputData();
    });
}

// FormShow puts the subject into the memo and this takes it back. Text typed in between is not in
// Pair until the window closes or the data file is written.
void TFormGeom::FormClose() { Pair.SubjectCalc = MemoText(*memoSubjectCalc); }

// ---- the fields handed over ----

void TFormGeom::ShowFields(const GeomFields& f)
{
    // An accuracy notation is parsed by its change handler also when the field shows that text
    // already, as an edit control reports every text it is given.
    const auto showAccuracy = [this](QLineEdit& field, const std::string& notation) {
        if (field.text() == Text(notation))
            EditGearStep_1Change(field);
        else
            field.setText(Text(notation));
    };
    ShowSubject(f.SubjectCalc);
    // While Pair.DataLoading is set, the change handlers of these fields return at once. Without
    // it, the first setValue would make ReadInputData store a page that is half the new pair and
    // half the old.
    edtZ1->setValue(f.Z1);
    edtZ2->setValue(f.Z2);
    ShowModule(*cbMn, f.MnText, f.Mn());
    ShowAngle(*edtBet_Deg, *edtBet_Min, *edtBet_Sec, f.Bet);
    ShowAngle(*edtAlf_Deg, *edtAlf_Min, *edtAlf_Sec, f.Alf);
    edtHa->setValue(f.Ha);
    edtC->setValue(f.C);
    edtRof->setValue(f.Rof);
    edtB1->setValue(f.B1);
    edtB2->setValue(f.B2);
    showAccuracy(*EditGearStep_1, f.DegreeOfAccuracy_1);
    showAccuracy(*EditGearStep_2, f.DegreeOfAccuracy_2);
    ShowIfGiven(*edtX_1, f.X_1);
    ShowIfGiven(*edtX_2, f.X_2);
    ShowIfGiven(*edtAw, f.Aw);
    ShowIfGiven(*edtX_1e, f.X_1e);
    ShowIfGiven(*edtX_2e, f.X_2e);
    ShowTipDiameter(*edtDa1_s, f.Da1_s, f.TipDiametersFree);
    ShowTipDiameter(*edtDa2_s, f.Da2_s, f.TipDiametersFree);
    ShowIfGiven(*edtDa_1, f.Da_1);
    ShowIfGiven(*edtDa_2, f.Da_2);
    edtDr1->setValue(f.Dr1);
    edtDr2->setValue(f.Dr2);
    ShowGearCutting(*cbKindOfProcess_1, *viewZo1, f.Cutting_1);
    ShowGearCutting(*cbKindOfProcess_2, *viewZo2, f.Cutting_2);
    // An empty Irn equals neither constant, so a missing or unknown kind leaves the list's
    // selection as it was.
    if (f.Irn == irSimple || f.Irn == irPlanetar)
        cbIrn->setCurrentIndex(*f.Irn);
    edtZ_Sun->setValue(f.Z_Sun);
    edtN_Sat->setValue(f.N_Sat);
    if (f.CourseEmptied)
        lbxCourseCalc->clear();
}

std::optional<std::string> TFormGeom::ShownSubject() const { return ShownMemoText(*memoSubjectCalc); }

void TFormGeom::ShowSubject(const std::string& subject) { SetMemoText(*memoSubjectCalc, subject); }

// ---- page 1 ----

GeomInput TFormGeom::Page1() const
{
    // A snapshot without side effects. ReadInputData also compares it with the one kept from the
    // last check, so a field left out here could change without making that check stale.
    GeomInput in;
    in.Z1 = edtZ1->Value();
    in.Z2 = edtZ2->Value();
    in.MnText = cbMn->currentText().toStdString();
    in.BetDeg = edtBet_Deg->Value();
    in.BetMin = edtBet_Min->Value();
    in.BetSec = edtBet_Sec->Value();
    in.AlfDeg = edtAlf_Deg->Value();
    in.AlfMin = edtAlf_Min->Value();
    in.AlfSec = edtAlf_Sec->Value();
    in.Ha = edtHa->Value();
    in.C = edtC->Value();
    in.Rof = edtRof->Value();
    in.B1 = edtB1->Value();
    in.B2 = edtB2->Value();
    in.Aw = edtAw->Value();
    in.X1 = edtX_1->Value();
    in.X2 = edtX_2->Value();
    in.Da1 = edtDa_1->Value();
    in.Da2 = edtDa_2->Value();
    in.Dr1 = edtDr1->Value();
    in.Dr2 = edtDr2->Value();
    in.KindOfProcess_1 = cbKindOfProcess_1->currentText().toStdString();
    in.IrnIndex = cbIrn->currentIndex();
    in.Z_Sun = edtZ_Sun->Value();
    in.N_Sat = edtN_Sat->Value();
    return in;
}

bool TFormGeom::AnglesValid() const
{
    // GeomInput carries only numbers, not whether the fields accept them, so this verdict is
    // handed to Page2Enabled separately. One invalid part of either angle is enough for false.
    for (const TNumEdit* e : {edtAlf_Deg, edtAlf_Min, edtAlf_Sec, edtBet_Deg, edtBet_Min, edtBet_Sec})
        if (!e->FValid())
            return false;
    return true;
}

// Copies page 1 into Pair and decides anew whether page 2 is open. Helpers such as
// ReferenceCentreDistance take no arguments, so the commands call this first to let them work from
// what the fields now show.
void TFormGeom::ReadInputData()
{
    const GeomInput page1 = Page1();
    // A check counts only for the page 1 it was made with. At the first difference the stage drops
    // to 0 and the snapshot goes, so later calls skip the comparison until btnCalcClick takes a
    // new one.
    if (FCheckedPage1 && !(page1 == *FCheckedPage1)) {
        Pair.CalcStage = 0;
        FCheckedPage1.reset();
    }
    StoreGeomInput(page1);
    // Comes after the store, so the label goes with the angle as it is now entered.
    lblDr->setText(MsgText(Pair.Betn > 0 ? 65203 : 65204));
    const bool wasEnabled = pcMain->isTabEnabled(Page2Index);
    const FrozenDrawing frozen(*this);
    SetPage2Enabled(Page2Enabled(Pair, AnglesValid()));
    // Only a real change of the tab's state turns to page 1, which also locks the report and
    // finish actions. The focus is then given back, so the user goes on typing in the same field.
    if (pcMain->isTabEnabled(Page2Index) != wasEnabled) {
        QWidget* focused = focusWidget();
        ShowPage(tsPage1);
        if (focused)
            focused->setFocus();
    }
}

// Serves the teeth, width, cutter and angle fields alike, not only the one in its name. Fields
// without it, such as edtHa or the module box, reach Pair when something else calls ReadInputData,
// at the latest when the user changes the page.
void TFormGeom::edtBet_DegChange()
{
    if (!Pair.DataLoading)
        ReadInputData();
}

void TFormGeom::ShowRow9()
{
    struct Row9 {
        int caption;
        bool aw, x, da;
    };
    // Row 9 shows one of three inputs, chosen by CalcVariant. For vcX the flags are false, true,
    // false: the two shift fields and their buttons appear, while edtAw and the edtDa fields hide.
    // An unknown variant returns before anything is touched.
    Row9 row{};
    switch (Pair.CalcVariant) {
    case vcAw: row = {65200, true, false, false}; break;
    case vcX: row = {65201, false, true, false}; break;
    case vcDa: row = {65202, false, false, true}; break;
    default: return;
    }
    lblXAwDa->setText(MsgText(row.caption));
    for (QWidget* w : std::initializer_list<QWidget*>{edtAw, sbCalcAw})
        w->setVisible(row.aw);
    for (QWidget* w : std::initializer_list<QWidget*>{edtX_1, sbCalcX1, edtX_2, sbCalcX2})
        w->setVisible(row.x);
    for (QWidget* w : std::initializer_list<QWidget*>{edtDa_1, edtDa_2})
        w->setVisible(row.da);
    shpAwNo->setVisible(!row.aw);
}

void TFormGeom::ShowCutting(const QComboBox& kind, QToolButton& choice, TNumEdit& view, const QComboBox& other)
{
    const bool shaperCutter = kind.currentIndex() == 1;
    choice.setVisible(shaperCutter);
    view.setVisible(shaperCutter);
    // Both gears share this caption. If gear 1 leaves the shaper cutter (index 1) while gear 2
    // still uses one, the caption stays, since a cutter field is still in view; it changes back
    // only when the other list is at index 0.
    if (shaperCutter)
        lblHollow->setText(MsgText(65178));
    else if (other.currentIndex() == 0)
        lblHollow->setText(MsgText(65177));
}

void TFormGeom::cbKindOfProcess_1Change()
{
    ShowCutting(*cbKindOfProcess_1, *sbChoiceHollow1, *viewZo1, *cbKindOfProcess_2);
    ReadInputData();
}

void TFormGeom::cbKindOfProcess_2Change()
{
    // No ReadInputData is needed here: Page1 carries the process of gear 1 only.
    ShowCutting(*cbKindOfProcess_2, *sbChoiceHollow2, *viewZo2, *cbKindOfProcess_1);
}

void TFormGeom::cbIrnChange()
{
    const int kind = cbIrn->currentIndex();
    // The two fields are reset before they are disabled, so that Page1, which reads them whatever
    // the kind, does not pass on the numbers of a former planetary pair.
    if (kind == irSimple) {
        edtN_Sat->setValue(1);
        edtZ_Sun->setValue(0);
    }
    if (kind == irSimple || kind == irPlanetar)
        for (QWidget* w : std::initializer_list<QWidget*>{lblZ_Sun, lblN_Sat, edtZ_Sun, edtN_Sat, sbCalcZ_Sun})
            w->setEnabled(kind == irPlanetar);
    ReadInputData();
}

void TFormGeom::sbCalcX1Click()
{
    ReadInputData();
    const double z = edtZ1->Value();
    // Without teeth there is nothing to recommend from, and the shift already in the field stays.
    if (z > 0)
        edtX_1->setValue(RecommendedShift(z));
}

void TFormGeom::sbCalcX2Click()
{
    ReadInputData();
    const double z = edtZ2->Value();
    if (z > 0)
        edtX_2->setValue(RecommendedShift(z));
}

// Each dialog lives for one choice and is read back only when it ends with OK.
void TFormGeom::ChooseRoller(TNumEdit& field)
{
    ReadInputData();
    TdlgChoiceDr dialog(this);
    // The dialog starts from the diameter in the field, and a cancelled choice leaves that value
    // untouched.
    dialog.FDiam = field.Value();
    if (ExecModal(dialog) == QDialog::Accepted)
        field.setValue(dialog.FDiam);
}

void TFormGeom::sbCalcDr1Click() { ChooseRoller(*edtDr1); }
void TFormGeom::sbCalcDr2Click() { ChooseRoller(*edtDr2); }

void TFormGeom::ChooseCutter(std::uint16_t gear)
{
    ReadInputData();
    // Read after ReadInputData, so the angle typed last decides which dialog opens. Both kinds are
    // then used through the base class.
    const bool helical = Pair.Betn != 0;
    const std::unique_ptr<TFormChoiceHollow> dialog =
        helical ? std::make_unique<TFormChoiceHollowSlant>(this) : std::make_unique<TFormChoiceHollow>(this);
    dialog->FGear = gear;
    dialog->FZoCurrent = gear == 1 ? Pair.Zo1 : Pair.Zo2;
    if (ExecModal(*dialog) != QDialog::Accepted)
        return;
    // The cutter goes into Pair before the fields change, because a change of those fields runs
    // ReadInputData, which judges page 2 from Pair.
    SetGearCutter(gear, {double(dialog->FZo), dialog->FDao, dialog->FFo, dialog->FSno, dialog->FBetaS});
    if (helical) {
        // A helical cutter sets the angle of the pair: 15°25'30" goes into the fields as 15, 25
        // and 30.
        const HelixFields helix = HelixFieldsOfBetaS(dialog->FBetaS);
        edtBet_Deg->setValue(helix.Deg);
        edtBet_Min->setValue(helix.Min);
        edtBet_Sec->setValue(helix.Sec);
    }
    (gear == 1 ? viewZo1 : viewZo2)->setValue(dialog->FZo);
}

void TFormGeom::sbChoiceHollow1Click() { ChooseCutter(1); }
void TFormGeom::sbChoiceHollow2Click() { ChooseCutter(2); }

void TFormGeom::sbCalcAwClick()
{
    ReadInputData();
    // edtAw has no change handler, so this distance reaches Pair with the next ReadInputData,
    // whereas a new value in edtZ_Sun is stored at once by its handler.
    edtAw->setValue(ReferenceCentreDistance());
}

void TFormGeom::sbCalcZ_SunClick()
{
    ReadInputData();
    edtZ_Sun->setValue(SuggestedSunTeeth());
}

void TFormGeom::ChooseMeasuringDiameterInto(TNumEdit& field)
{
    // The first copy lets the diameter be found from the current fields; the second brings the
    // result into Pair, as the edtDr fields have no change handler.
    ReadInputData();
    field.setValue(ChooseMeasuringDiameter());
    ReadInputData();
}

// For the shift fields this does the same as their buttons. For edtDr1 and edtDr2 it takes the
// value from ChooseMeasuringDiameter, while their buttons open the choice dialog. Any other
// widget, or null, does nothing.
void TFormGeom::CalcField(QWidget* field)
{
    if (field == edtX_1)
        sbCalcX1Click();
    else if (field == edtX_2)
        sbCalcX2Click();
    else if (field == edtDr1)
        ChooseMeasuringDiameterInto(*edtDr1);
    else if (field == edtDr2)
        ChooseMeasuringDiameterInto(*edtDr2);
}

void TFormGeom::miCalcClick() { CalcField(FPopupField); }

void TFormGeom::miCalcAllClick()
{
    sbCalcX1Click();
    sbCalcX2Click();
    // The shift fields have no change handler, so the shifts just set must be copied before the
    // diameters are found.
    ReadInputData();
    edtDr1->setValue(ChooseMeasuringDiameter());
    edtDr2->setValue(ChooseMeasuringDiameter());
    ReadInputData();
}

// ---- pages ----

void TFormGeom::SetPage2Enabled(bool enabled)
{
    // Hiding the current tab makes the tab widget turn to another page and report it; suspended,
    // that report is not taken for a click by the user.
    const auto programChange = FPageChanges.Suspend();
    pcMain->setTabEnabled(Page2Index, enabled);
    pcMain->setTabVisible(Page2Index, enabled);
    // Read back from the widget, since closing the tab may have moved the current page.
    FActivePage = pcMain->currentIndex();
}

// Turns the page on behalf of the program: with FPageChanges suspended, pcMainCurrentChanged
// returns at once, so neither the copy of page 1 nor EnterSecondPage runs.
void TFormGeom::ShowPage(QWidget* page)
{
    {
        const auto programChange = FPageChanges.Suspend();
        pcMain->setCurrentWidget(page);
        FActivePage = pcMain->currentIndex();
    }
    // The report and the end of the calculations wait for a check calculation whenever page 1
    // is shown.
    if (page == tsPage1) {
        siViewResult->setEnabled(false);
        siCalcOk->setEnabled(false);
    }
}

void TFormGeom::pcMainCurrentChanged(int index)
{
    if (FPageChanges.Suspended())
        return;
    // The tab widget has already turned to the page: turn back, copy page 1 as before every
    // change of page, and enter the page only if the copy left it open. The drawing thaws
    // before the page handler, whose boxes wait for the user over a window that draws.
    {
        const FrozenDrawing frozen(*this);
        QWidget* target = pcMain->widget(index);
        {
            const auto programChange = FPageChanges.Suspend();
            pcMain->setCurrentIndex(FActivePage);
        }
        ReadInputData();
        // The copy may have closed the very tab that was clicked. The window then stays on the
        // page ReadInputData left, and FActivePage already names it.
        if (!pcMain->isTabEnabled(index) || !pcMain->isTabVisible(index))
            return;
        const auto programChange = FPageChanges.Suspend();
        pcMain->setCurrentWidget(target);
        FActivePage = index;
    }
    pcMainChange();
}

// Reached only after a page change by the user that was let through; ShowPage does its own locking
// for page 1.
void TFormGeom::pcMainChange()
{
    QWidget* page = pcMain->currentWidget();
    if (page == tsPage1) {
        edtZ1->setFocus();
        siViewResult->setEnabled(false);
        siCalcOk->setEnabled(false);
    } else if (page == tsPage2) {
        EnterSecondPage();
    }
}

Page2State TFormGeom::Page2() const
{
    // Starts from the kept state, so that values without a field, such as FDb1, carry over from
    // step to step; the fields are then laid over it as the user left them.
    Page2State s = FPage2;
    s.XE = edtXE->Model();
    s.X_1e = edtX_1e->Model();
    s.X_2e = edtX_2e->Model();
    s.Da1_ = edtDa1_->Model();
    s.Da2_ = edtDa2_->Model();
    s.Da1_s = edtDa1_s->Model();
    s.Da2_s = edtDa2_s->Model();
    // isHidden tells whether the panel itself was hidden. isVisible would also be false whenever
    // its page or the window is not on screen.
    s.PanelXVisible = !vgPanelX->isHidden();
    s.WindowVisible = isVisible();
    return s;
}

// The counterpart of Page2. A value added to one must be added to the other, or the next step
// would start from an old value or its result would not be shown.
void TFormGeom::SetPage2(const Page2State& s)
{
    FPage2 = s;
    // The focus is a request of the step that made the state, done here once.
    FPage2.Focus = Page2Focus::Unchanged;
    const auto suspended = FPage2Handlers.Suspend();
    edtXE->Assign(s.XE);
    edtX_1e->Assign(s.X_1e);
    edtX_2e->Assign(s.X_2e);
    edtDa1_->Assign(s.Da1_);
    edtDa2_->Assign(s.Da2_);
    edtDa1_s->Assign(s.Da1_s);
    edtDa2_s->Assign(s.Da2_s);
    vgPanelX->setVisible(s.PanelXVisible);
    for (TNumEdit* e : {edtX_1e, edtX_2e})
        SetTextColor(*e, s.ShiftsRed ? InvalidTextColor() : e->NormalColor());
    if (s.Focus == Page2Focus::X_1e)
        edtX_1e->setFocus();
    else if (s.Focus == Page2Focus::Da1_s)
        edtDa1_s->setFocus();
}

void TFormGeom::EnterSecondPage()
{
    // The preliminary geometry writes anew what the check calculation started from.
    ForgetCheck();
    EditGearStep_1Change(*EditGearStep_1);
    EditGearStep_1Change(*EditGearStep_2);
    // A working copy: if the entry is refused or throws, it is dropped, and the fields of page 2
    // and FPage2 keep what they had.
    Page2State s = Page2();
    std::vector<std::string> refusals;
    try {
        refusals = EnterPage2(s);
    } catch (const CalcError& e) {
        // A calculation fault is turned into a refusal, so both end in the same message boxes and
        // the same way back.
        refusals = {e.what()};
    }
    if (refusals.empty()) {
        SetPage2(s);
        // The check reads no truncated tip diameter in variant vcDa: they cannot be typed there.
        for (TNumEdit* e : {edtDa1_s, edtDa2_s})
            e->setEnabled(Pair.CalcVariant != vcDa);
        return;
    }
    for (const std::string& refusal : refusals)
        MsgBox(refusal, MsgIcon::Stop);
    // Turning to page 1 first means that the tab being closed is no longer the current one. It
    // opens again at the next ReadInputData that finds page 2 allowed.
    ShowPage(tsPage1);
    SetPage2Enabled(false);
}

// The common path of the page 2 commands: read the fields, let the step change the copy, write it
// back. If the step throws, SetPage2 is not reached and the fields stay, but the last check is
// already forgotten.
void TFormGeom::ChangePage2(void (*step)(Page2State&))
{
    // Each step changes a value the check calculation reads.
    ForgetCheck();
    Page2State s = Page2();
    step(s);
    SetPage2(s);
}

// The leading :: picks the free function; without it the name would mean this method itself.
void TFormGeom::RecalcTipDiameters() { ChangePage2(::RecalcTipDiameters); }
// The coupling rests on the FXE of the last entry into page 2; while a task file is read into
// the fields it belongs to the previous pair and would put X2 − FXE in place of the file's X1.
void TFormGeom::edtX_1eChange()
{
    if (!Pair.DataLoading)
        ChangePage2(X_1eChanged);
}

void TFormGeom::edtX_2eChange()
{
    if (!Pair.DataLoading)
        ChangePage2(X_2eChanged);
}

void TFormGeom::sbCalcX1forX2Click() { ChangePage2(CalcX1forX2); }
void TFormGeom::sbCalcX2forX1Click() { ChangePage2(CalcX2forX1); }
void TFormGeom::miCalcXforStrengthClick() { ChangePage2(CalcXforStrength); }

// Locks the report and finish actions until the next check. ReadInputData resets the stage for
// changes on page 1 by itself, as the actions are locked whenever that page is shown.
void TFormGeom::ForgetCheck()
{
    siViewResult->setEnabled(false);
    siCalcOk->setEnabled(false);
    Pair.CalcStage = 0;
}

void TFormGeom::EditGearStep_1Change(QLineEdit& sender)
{
    // Serves both fields and tells the gear by the address of the sender. A bad notation is only
    // coloured; the text stays for the user to correct.
    FAccuracyValid = ApplyAccuracyNotation(sender.text().toStdString(), &sender == EditGearStep_1 ? 1 : 2);
    SetTextColor(sender, FAccuracyValid ? FNormalTextColor : InvalidTextColor());
}

// ---- the tool bar of page 2 ----

void TFormGeom::btnCalcClick()
{
    const CheckPage2 page2{EditGearStep_1->text().toStdString(),
                           EditGearStep_2->text().toStdString(),
                           edtX_1e->Value(),
                           edtX_2e->Value(),
                           edtDa1_s->Value(),
                           edtDa2_s->Value()};
    // A fault ends the command here with everything as it was.
    const CheckResult result = CheckCalculation(page2);
    SetTextColor(*EditGearStep_1, result.AccuracyValid1 ? FNormalTextColor : InvalidTextColor());
    SetTextColor(*EditGearStep_2, result.AccuracyValid2 ? FNormalTextColor : InvalidTextColor());
    FAccuracyValid = result.AccuracyValid2;
    // Kept in the state behind the fields, from where Page2 hands it to the next step.
    FPage2.FDb1 = result.Db1;
    lbxCourseCalc->clear();
    for (const CourseLine& line : result.Lines) {
        auto* item = new QListWidgetItem(Text(line.Text), lbxCourseCalc);
        // The code is stored with the line but not displayed.
        item->setData(Qt::UserRole, line.Code);
    }
    SetTextColor(*lbxCourseCalc, result.Failed ? InvalidTextColor() : QColor(0, 0, 0));
    siViewResult->setEnabled(true);
    siCalcOk->setEnabled(true);
    FShell.GeometryCalculated();
    // Taken last, so only a check that ran to its end has a snapshot; ReadInputData measures later
    // edits of page 1 against it.
    FCheckedPage1 = Page1();
}

void TFormGeom::btnWriteDataClick()
{
    // The memo has no change handler, so its text must be fetched before the shell writes the
    // file.
    Pair.SubjectCalc = MemoText(*memoSubjectCalc);
    FShell.WriteDataFile();
}

void TFormGeom::btnViewResultClick()
{
    ShowReport([this] { return PrepareGeomReport(frReport); });
}

void TFormGeom::siGoMainClick()
{
    // Queued, so the window closes from the event loop after this handler has returned, not in the
    // middle of its own action.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void TFormGeom::btnCalcOkClick()
{
    // This close is only posted, so CloseMainWindow is called while this window is still open.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    FShell.CloseMainWindow();
}

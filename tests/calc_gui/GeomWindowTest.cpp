// The geometry window's form and page 1: controls, defaults, limits, the copy into the shared
// data and the rule that opens page 2, the page changes, the suggestion buttons and menus, and
// the close commands.

#include "tests/calc_gui/GeomFixture.h"

#include "calc/core/CommonRoutines.h"
#include "calc/core/CutterChoice.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "support/core/CodePage.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gmock/gmock.h>

#include <functional>

namespace {

using GeomWindow = GeomFixture;

// The Russian captions compared here hold only while no dictionary translates them. The tables of
// the test check a window that is open but has not been typed into, so they give the values the
// other tests start from.
TEST_F(GeomWindow, ItsFormAsTheWindowDescriptionGivesIt)
{
    TFormGeom& w = Open();
    EXPECT_EQ(w.objectName(), "FormGeom");
    EXPECT_EQ(w.windowTitle(), "Геометрический расчет");
    EXPECT_EQ(w.property("HelpContext").toInt(), 212);
    EXPECT_EQ(w.size(), QSize(563, 488));
    // Equal minimum and maximum sizes mean the user cannot resize the window. The fixed page
    // layout relies on that.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    ASSERT_EQ(w.pcMain->count(), 3);
    EXPECT_EQ(w.pcMain->tabText(0), "Страница 1");
    EXPECT_EQ(w.pcMain->tabText(1), "Страница 2");
    EXPECT_EQ(w.pcMain->tabText(2), "Предмет расчета");
    EXPECT_EQ(w.pcMain->widget(2), w.tsSubjectCalc);

    // Every control the shell's task file reader and new task set is found by its name.
    for (const char* name :
         {"edtZ1", "edtZ2", "cbMn", "edtBet_Deg", "edtBet_Min", "edtBet_Sec", "edtAlf_Deg", "edtAlf_Min", "edtAlf_Sec",
          "edtHa", "edtC", "edtRof", "edtB1", "edtB2", "edtAw", "edtX_1", "edtX_2", "edtDa_1", "edtDa_2", "edtDr1",
          "edtDr2", "cbKindOfProcess_1", "cbKindOfProcess_2", "viewZo1", "viewZo2", "cbIrn", "edtZ_Sun", "edtN_Sat",
          "EditGearStep_1", "EditGearStep_2", "edtXE", "edtX_1e", "edtX_2e", "edtDa1_", "edtDa2_", "edtDa1_s",
          "edtDa2_s", "lbxCourseCalc", "memoSubjectCalc", "vgPanel1", "vgPanelX", "vgPanel3", "lblXAwDa", "lblDr",
          "lblHollow", "lblZ_Sun", "lblN_Sat", "shpAwNo", "sbCalcAw", "sbCalcX1", "sbCalcX2", "sbCalcDr1", "sbCalcDr2",
          "sbChoiceHollow1", "sbChoiceHollow2", "sbCalcZ_Sun", "sbCalcX1forX2", "sbCalcX2forX1", "SpeedBar"})
        EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;

    // The row captions of page 1 that no variant or choice changes; each is a dictionary key.
    const std::pair<const char*, const char*> captions[] = {
        {"lblZ", "1. Число зубьев"},
        {"lblMn", "2. Модуль, мм"},
        {"lblBet", "3. Угол наклона зубьев, °"},
        {"lblAlf", "4. Угол профиля зубьев, °"},
        {"lblHa", "5. Коэффициент высоты головки зуба"},
        {"lblC", "6. Коэффициент радиального зазора"},
        {"lblRof", "7. Коэффициент радиуса кривизны переходной\n    кривой в граничной точке профиля зуба"},
        {"lblB", "8. Ширина зубчатого венца, мм"},
        {"lblKindOfProcess", "11. Вид обработки"},
        {"lblIrn", "13. Тип передачи"},
        {"lblZ_Sun", "14. Число зубьев солнечной шестерни"},
        {"lblN_Sat", "15. Количество сателлитов"},
    };
    // The search asks for a QLabel, so a control of that name but another class gives null as
    // well. The ASSERT ends the test before such a null is dereferenced.
    for (const auto& [name, caption] : captions) {
        const auto* label = w.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), caption) << name;
    }

    // Numeric fields: limits, whole-number mode and the value of a new window.
    struct Field {
        TNumEdit* field;
        // The pair 0, 0 means no limits: edtZ1 has it and takes 20 or 60 in other tests, while
        // edtBet_Deg with 0 to 70 turns red at 71.
        double minValue, maxValue;
        bool whole;
        double value;
    };
    const Field fields[] = {
        {w.edtZ1, 0, 0, true, 0},      {w.edtZ2, 0, 0, true, 0},      {w.edtBet_Deg, 0, 70, true, 0},
        {w.edtBet_Min, 0, 60, true, 0}, {w.edtBet_Sec, 0, 60, true, 0}, {w.edtAlf_Deg, 10, 40, true, 20},
        {w.edtAlf_Min, 0, 60, true, 0}, {w.edtAlf_Sec, 0, 60, true, 0}, {w.edtHa, 0, 0, false, 1},
        {w.edtC, 0, 0, false, 0.25},   {w.edtRof, 0, 0, false, 0.38}, {w.edtB1, 0, 0, false, 0},
        {w.edtAw, 0, 0, false, 0},     {w.edtX_1, 0, 0, false, 0},    {w.edtDa_2, 0, 0, false, 0},
        {w.edtDr1, 0, 0, false, 0},    {w.viewZo1, 0, 0, true, 0},    {w.viewZo2, 0, 0, true, 0},
        {w.edtZ_Sun, 0, 0, true, 0},   {w.edtN_Sat, 1, 12, true, 1},  {w.edtXE, 0, 0, false, 0},
        {w.edtX_1e, 0, 0, false, 0},   {w.edtDa1_s, 0, 0, false, 0},
    };
    for (const Field& f : fields) {
        const std::string name = f.field->objectName().toStdString();
        EXPECT_EQ(f.field->MinValue(), f.minValue) << name;
        EXPECT_EQ(f.field->MaxValue(), f.maxValue) << name;
        EXPECT_EQ(f.field->ValueType(), f.whole ? vtNmInteger : vtNmFloat) << name;
        // Three decimals are expected of the whole-number fields too, so this setting does not
        // tell whether a field takes fractions; the value type does. It is also why tests round a
        // computed value to thousandths before comparing it with a field.
        EXPECT_EQ(f.field->Decimals(), 3) << name;
        EXPECT_EQ(f.field->Value(), f.value) << name;
    }
    // These fields only show results: the cutter's tooth count and the values worked out for page
    // 2. They are disabled for the user, but code can still set them, as the tests do with
    // setValue.
    for (TNumEdit* display : {w.viewZo1, w.viewZo2, w.edtXE, w.edtDa1_, w.edtDa2_})
        EXPECT_FALSE(display->isEnabled()) << display->objectName().toStdString();

    // The texts are compared as well as the count, since an item is shown as written and turned
    // into a number from that text. BadInputOfPageOne relies on the same 66 to see that typing
    // adds no item.
    ASSERT_EQ(w.cbMn->count(), 66);
    EXPECT_EQ(w.cbMn->itemText(0), "0.050");
    EXPECT_EQ(w.cbMn->itemText(45), "10.00");
    EXPECT_EQ(w.cbMn->itemText(65), "100.0");
    EXPECT_TRUE(w.cbMn->isEditable());
    EXPECT_EQ(w.cbMn->currentText(), "2.000");
    EXPECT_EQ(w.cbKindOfProcess_1->currentText(), "рейка");
    EXPECT_EQ(w.cbKindOfProcess_2->currentText(), "долбяк");
    // Gear 2 offers no choice of cutting method. That is why a cutter for gear 2 is needed before
    // page 2 opens whatever gear 1 is cut with.
    EXPECT_FALSE(w.cbKindOfProcess_2->isEnabled());
    EXPECT_EQ(w.cbKindOfProcess_1->itemText(1), "долбяк");
    // The order of the items matters: irSimple and irPlanetar are used directly as indexes of this
    // list, when choosing an item and when comparing the current one.
    EXPECT_EQ(w.cbIrn->itemText(0), "Обычная");
    EXPECT_EQ(w.cbIrn->itemText(1), "Планетарная");
    EXPECT_EQ(w.EditGearStep_1->text(), "7-C");
    EXPECT_EQ(w.EditGearStep_2->text(), "7-C");

    // The tool bar of page 2, top to bottom, and the hints of the glyph buttons.
    const QList<QAction*> items = w.SpeedBar->actions();
    // The actions are compared as pointers in order, so a swapped, additional or missing button
    // fails here even if its hint is right.
    const std::vector<QAction*> expected{w.siCalc, w.siWriteData, w.siViewResult, w.siGoMain, w.siCalcOk};
    EXPECT_EQ(std::vector<QAction*>(items.begin(), items.end()), expected);
    EXPECT_EQ(w.SpeedBar->orientation(), Qt::Vertical);
    const std::pair<QAction*, const char*> hints[] = {{w.siCalc, "Расчет"},
                                                      {w.siWriteData, "Записать данные"},
                                                      {w.siViewResult, "Просмотр результата расчета"},
                                                      {w.siGoMain, "Возврат в главное окно"},
                                                      {w.siCalcOk, "Закончить расчеты"}};
    for (const auto& [item, hint] : hints)
        EXPECT_EQ(item->toolTip(), hint);
    EXPECT_EQ(w.sbCalcAw->toolTip(), "Рассчитать межосевое расстояние");
    EXPECT_EQ(w.sbCalcZ_Sun->toolTip(), "Рассчитать число зубьев солнечной шестерни");
    EXPECT_EQ(w.sbCalcX1forX2->toolTip(), "Расчет X1 по X2");
    EXPECT_EQ(w.sbCalcX2forX1->toolTip(), "Расчет X2 по X1");

    // The popup menus.
    EXPECT_EQ(w.pmPage1->actions(), (QList<QAction*>{w.miCalc, w.miCalcAll}));
    EXPECT_EQ(w.miCalc->text(), "Рассчитать");
    EXPECT_EQ(w.miCalc->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(w.miCalcAll->text(), "Рассчитать все");
    EXPECT_EQ(w.miCalcAll->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(w.pmCalcX1forX2->actions(), (QList<QAction*>{w.X1X21, w.X2X11, w.miCalcXforStrength}));
    EXPECT_EQ(w.X1X21->text(), "Расчет X1 по X2");
    EXPECT_EQ(w.X2X11->text(), "Расчет X2 по X1");
    EXPECT_EQ(w.miCalcXforStrength->text(), "Расчет X1 и X2 из условия равнопрочности");
}

TEST_F(GeomWindow, TabOrderFollowsTheRowsGearOneBeforeGearTwo)
{
    // With vcX row 9 shows edtX_1 and edtX_2. In the other variants they are hidden, Tab would
    // pass over them and the expected list would not fit.
    TFormGeom& w = Open(vcX);
    const std::vector<QWidget*> page1{w.edtZ1,      w.edtZ2,      w.cbMn,       w.edtBet_Deg, w.edtBet_Min,
                                      w.edtBet_Sec, w.edtAlf_Deg, w.edtAlf_Min, w.edtAlf_Sec, w.edtHa,
                                      w.edtC,       w.edtRof,     w.edtB1,      w.edtB2,      w.edtX_1,
                                      w.edtX_2,     w.edtDr1,     w.edtDr2,     w.cbKindOfProcess_1, w.cbIrn};
    // The first field is entered by hand and the loop starts at 1, so 19 presses of Tab must reach
    // the other 19 of the 20 fields. Disabled controls such as cbKindOfProcess_2 and viewZo2 are
    // passed over, and the suggestion buttons must not take a stop either.
    std::vector<QWidget*> reached{w.edtZ1};
    w.edtZ1->setFocus();
    for (std::size_t i = 1; i < page1.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The editable module list hands its focus to its line edit.
        reached.push_back(focus == w.cbMn->lineEdit() ? w.cbMn : focus);
    }
    EXPECT_EQ(reached, page1);
}

TEST_F(GeomWindow, NewWindowShowsPageOneWithZ1FocusedAndPageTwoHidden)
{
    Pair.Irn = irPlanetar;
    TFormGeom& w = Open();
    EXPECT_EQ(ActivePage(), w.tsPage1);
    EXPECT_EQ(QApplication::focusWidget(), w.edtZ1);
    // Several conditions fail at once here: a new window has tooth counts, face widths and roller
    // diameters of 0. EachMissingInputOnItsOwnKeepsPageTwoHidden takes the conditions one at a
    // time.
    EXPECT_FALSE(Page2Shown());
    EXPECT_FALSE(w.siViewResult->isEnabled());
    EXPECT_FALSE(w.siCalcOk->isEnabled());
    EXPECT_TRUE(w.siCalc->isEnabled());
    EXPECT_FALSE(w.sbChoiceHollow1->isVisible());
    EXPECT_FALSE(w.viewZo1->isVisible());
    EXPECT_TRUE(w.sbChoiceHollow2->isVisible());
    EXPECT_EQ(w.lblHollow->text(), "12. Характеристика инструмента (число зубьев)");
    EXPECT_EQ(w.lblDr->text(), "10. Диаметр ролика, мм");
    EXPECT_EQ(w.cbIrn->currentText(), "Планетарная");
    // Showing copied page 1 into the shared data, the window's defaults included.
    EXPECT_DOUBLE_EQ(Pair.Mn, 2);
    // The window splits an angle into degrees, minutes and seconds; the shared data hold it as one
    // number in units where a degree is Deg. The default of 20 in edtAlf_Deg therefore arrives as
    // 20 * Deg.
    EXPECT_DOUBLE_EQ(Pair.Alfn, 20 * Deg);
    EXPECT_DOUBLE_EQ(Pair.Ha, 1);
    EXPECT_DOUBLE_EQ(Pair.C, 0.25);
    EXPECT_DOUBLE_EQ(Pair.Rof, 0.38);
    EXPECT_EQ(Pair.KindOfProcess_2, kpGearShaperCutter);
    EXPECT_EQ(Pair.N_Sat, 1);
}

TEST_F(GeomWindow, RowNineByVariant)
{
    struct Case {
        std::uint8_t variant;
        const char* caption;
        bool aw, x, da;
    };
    const Case cases[] = {
        {vcAw, "9. Межосевое расстояние, мм", true, false, false},
        {vcX, "9. Коэффициент смещения исходного контура", false, true, false},
        {vcDa, "9. Диаметры вершин колес, мм", false, false, true},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Open(c.variant);
        EXPECT_EQ(w.lblXAwDa->text(), c.caption);
        EXPECT_EQ(w.edtAw->isVisible(), c.aw) << c.caption;
        EXPECT_EQ(w.sbCalcAw->isVisible(), c.aw) << c.caption;
        // shpAwNo is the counterpart of edtAw: exactly one of the two is visible in each variant.
        EXPECT_EQ(w.shpAwNo->isVisible(), !c.aw) << c.caption;
        for (QWidget* x : std::initializer_list<QWidget*>{w.edtX_1, w.sbCalcX1, w.edtX_2, w.sbCalcX2})
            EXPECT_EQ(x->isVisible(), c.x) << c.caption;
        EXPECT_EQ(w.edtDa_1->isVisible(), c.da) << c.caption;
        EXPECT_EQ(w.edtDa_2->isVisible(), c.da) << c.caption;
    }
    // Another variant leaves row 9 as it was.
    TFormGeom& w = Open(vcDa);
    Pair.CalcVariant = 5;
    // Row 9 is arranged when the window is shown, so the changed variant is not looked at before
    // hide and show. As 5 matches none of the three variants, the tip diameters of the previous
    // showing must remain.
    w.hide();
    w.show();
    EXPECT_EQ(w.lblXAwDa->text(), "9. Диаметры вершин колес, мм");
    EXPECT_TRUE(w.edtDa_1->isVisible());
}

// Each condition of the rule on its own keeps page 2 hidden; restoring it shows the page again.
TEST_F(GeomWindow, EachMissingInputOnItsOwnKeepsPageTwoHidden)
{
    struct Case {
        const char* what;
        std::function<void(TFormGeom&)> spoil, mend;
    };
    // Typing edtB1 again starts a copy into the shared data; the cases use it after fields that
    // are not relied on to copy by themselves, such as the module and the roller diameters. The
    // angle cases also fix the limits as inclusive: 41 hides page 2 and 40 shows it, 61 minutes
    // hide it and 60 show it, 71 against 70 likewise. Zo2 and Zo1 are written to the shared data
    // first, because the change of the view field is what has the rule evaluated.
    const Case cases[] = {
        {"Z1", [](TFormGeom& w) { Type(w.edtZ1, "0"); }, [](TFormGeom& w) { Type(w.edtZ1, "20"); }},
        {"Z2", [](TFormGeom& w) { Type(w.edtZ2, ""); }, [](TFormGeom& w) { Type(w.edtZ2, "60"); }},
        {"B1", [](TFormGeom& w) { Type(w.edtB1, "0"); }, [](TFormGeom& w) { Type(w.edtB1, "20"); }},
        {"B2", [](TFormGeom& w) { Type(w.edtB2, "0"); }, [](TFormGeom& w) { Type(w.edtB2, "20"); }},
        {"Dr1", [](TFormGeom& w) { Type(w.edtDr1, "0"), Type(w.edtB1, "20"); },
         [](TFormGeom& w) { Type(w.edtDr1, "3.5"), Type(w.edtB1, "20"); }},
        {"Dr2", [](TFormGeom& w) { Type(w.edtDr2, "0"), Type(w.edtB1, "20"); },
         [](TFormGeom& w) { Type(w.edtDr2, "3.5"), Type(w.edtB1, "20"); }},
        {"Mn", [](TFormGeom& w) { Type(w.cbMn, "0,0"), Type(w.edtB1, "20"); },
         [](TFormGeom& w) { Type(w.cbMn, "2.5"), Type(w.edtB1, "20"); }},
        {"Zo2", [](TFormGeom& w) { Pair.Zo2 = 0, w.viewZo2->setValue(0); },
         [](TFormGeom& w) { Pair.Zo2 = 25, w.viewZo2->setValue(25); }},
        {"sun gear", [](TFormGeom& w) { Choose(w.cbIrn, irPlanetar); },
         [](TFormGeom& w) { Type(w.edtZ_Sun, "20"); }},
        {"Alf_Deg", [](TFormGeom& w) { Type(w.edtAlf_Deg, "41"); }, [](TFormGeom& w) { Type(w.edtAlf_Deg, "40"); }},
        {"Alf_Min", [](TFormGeom& w) { Type(w.edtAlf_Min, "61"); }, [](TFormGeom& w) { Type(w.edtAlf_Min, "60"); }},
        {"Alf_Sec", [](TFormGeom& w) { Type(w.edtAlf_Sec, "61"); }, [](TFormGeom& w) { Type(w.edtAlf_Sec, "0"); }},
        {"Bet_Deg", [](TFormGeom& w) { Type(w.edtBet_Deg, "71"); }, [](TFormGeom& w) { Type(w.edtBet_Deg, "70"); }},
        {"Bet_Min", [](TFormGeom& w) { Type(w.edtBet_Min, "99"); }, [](TFormGeom& w) { Type(w.edtBet_Min, "9"); }},
        {"Bet_Sec", [](TFormGeom& w) { Type(w.edtBet_Sec, "61"); }, [](TFormGeom& w) { Type(w.edtBet_Sec, "1"); }},
        {"gear 1 by a shaper cutter without one", [](TFormGeom& w) { Choose(w.cbKindOfProcess_1, 1); },
         [](TFormGeom& w) { Pair.Zo1 = 17, w.viewZo1->setValue(17); }},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Open(vcX);
        TypeSpurPair();
        // Without this check a pair that was incomplete from the start would pass the next
        // expectation for the wrong reason.
        ASSERT_TRUE(Page2Shown()) << c.what;
        c.spoil(w);
        EXPECT_FALSE(Page2Shown()) << c.what;
        EXPECT_EQ(ActivePage(), w.tsPage1) << c.what;
        c.mend(w);
        EXPECT_TRUE(Page2Shown()) << c.what;
    }
}

TEST_F(GeomWindow, VariantConditionsOfTheRule)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    // Emptying edtAw alone changes nothing in the shared data. The edtB1 typed after it copies the
    // 0 and hides page 2.
    Type(w.edtAw, "0");
    Type(w.edtB1, "20");
    EXPECT_FALSE(Page2Shown());
    // sbCalcAw fills in the reference centre distance, but edtAw has no change handler: the
    // page opens at the next copy.
    QTest::mouseClick(w.sbCalcAw, Qt::LeftButton);
    // The reference distance of this internal pair is module times half the difference of the
    // tooth counts: 2 * (60 - 20) / 2 = 40.
    EXPECT_DOUBLE_EQ(w.edtAw->Value(), 40);
    EXPECT_FALSE(Page2Shown());
    // The width is the same as before; typing it serves to copy edtAw along with the rest, which
    // lets the rule see the 40.
    Type(w.edtB2, "20");
    EXPECT_TRUE(Page2Shown());
    EXPECT_DOUBLE_EQ(Pair.Aw, 40);

    // The reference w was bound to the window of the first Open, so from here on the fields are
    // reached through W.
    Open(vcDa);
    TypeSpurPair();
    EXPECT_TRUE(Page2Shown());
    Type(W->edtDa_2, "0");
    Type(W->edtB2, "20");
    EXPECT_FALSE(Page2Shown());
}

TEST_F(GeomWindow, HelixAngleOutOfItsLimitIsRedAndHidesPageTwo)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    const QColor normal = w.edtBet_Deg->NormalColor();
    Type(w.edtBet_Deg, "71");
    EXPECT_FALSE(w.edtBet_Deg->FValid());
    EXPECT_EQ(w.edtBet_Deg->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(Page2Shown());
    // The caption follows the copied angle, not its validity: 71 is refused for page 2, yet it is
    // not 0 and so asks for a ball. Only the return to 0 at the end brings the roller back.
    EXPECT_EQ(w.lblDr->text(), "10. Диаметр шарика, мм") << "the angle is copied as it reads";
    Type(w.edtBet_Deg, "70");
    EXPECT_TRUE(w.edtBet_Deg->FValid());
    EXPECT_EQ(w.edtBet_Deg->palette().color(QPalette::Text), normal);
    EXPECT_TRUE(Page2Shown());
    EXPECT_DOUBLE_EQ(Pair.Betn, 70 * Deg);
    Type(w.edtBet_Deg, "0");
    EXPECT_EQ(w.lblDr->text(), "10. Диаметр ролика, мм");
}

TEST_F(GeomWindow, AngleFieldsCopyFromTheFirstShowingOn)
{
    Pair.CalcVariant = vcX;
    // The window is built directly and not shown, so that what happens before the first showing
    // can be observed.
    TFormGeom w(Shell);
    w.edtAlf_Deg->setValue(25);
    EXPECT_EQ(Pair.Alfn, 0) << "no copy handler before the first showing";
    // The helix field has its copy handler from construction on, unlike edtAlf_Deg. Its copy reads
    // the whole page, so the 25 set earlier arrives only now.
    w.edtBet_Deg->setValue(10);
    EXPECT_DOUBLE_EQ(Pair.Alfn, 25 * Deg) << "a copy takes every field";
    w.show();
    w.edtAlf_Deg->setValue(30);
    EXPECT_DOUBLE_EQ(Pair.Alfn, 30 * Deg);
    // While DataLoading is set the fields can be filled one after another without half-read values
    // reaching the shared data. The angle therefore stays at 30 although the field already says
    // 31.
    Pair.DataLoading = true;
    w.edtAlf_Deg->setValue(31);
    EXPECT_DOUBLE_EQ(Pair.Alfn, 30 * Deg) << "nothing is copied while data are loading";
}

TEST_F(GeomWindow, TrainKindBothWays)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    Choose(w.cbIrn, irPlanetar);
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblZ_Sun, w.lblN_Sat, w.edtZ_Sun, w.edtN_Sat, w.sbCalcZ_Sun})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(Pair.Irn, irPlanetar);
    EXPECT_FALSE(Page2Shown()) << "no sun gear yet";
    // The suggestion is the ring's teeth less twice the planet's, 60 - 2 * 20 = 20. Setting
    // edtZ_Sun copies the page by itself, so page 2 opens without another edit.
    QTest::mouseClick(w.sbCalcZ_Sun, Qt::LeftButton);
    EXPECT_EQ(w.edtZ_Sun->Value(), 60 - 2 * 20);
    EXPECT_TRUE(Page2Shown()) << "edtZ_Sun copies";
    Type(w.edtN_Sat, "3");
    EXPECT_EQ(Pair.N_Sat, 3);
    // Going back to the simple train also resets the planet fields, to 1 planet and no sun, and
    // copies them. Otherwise the 3 and 20 would stay in the shared data of a train that has
    // neither.
    Choose(w.cbIrn, irSimple);
    EXPECT_EQ(w.edtN_Sat->Value(), 1);
    EXPECT_EQ(w.edtZ_Sun->Value(), 0);
    for (QWidget* c : std::initializer_list<QWidget*>{w.lblZ_Sun, w.lblN_Sat, w.edtZ_Sun, w.edtN_Sat, w.sbCalcZ_Sun})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(Pair.Irn, irSimple);
    EXPECT_EQ(Pair.N_Sat, 1);
    EXPECT_EQ(Pair.Z_Sun, 0);
    EXPECT_TRUE(Page2Shown());
    // A pair that is no planetary stage suggests no sun gear: page 2 stays hidden.
    Choose(w.cbIrn, irPlanetar);
    Type(w.edtZ2, "30");
    // Here the formula gives 30 - 2 * 20 = -10. The field shows the negative number as it is, and
    // the rule for page 2 rejects it.
    QTest::mouseClick(w.sbCalcZ_Sun, Qt::LeftButton);
    EXPECT_EQ(w.edtZ_Sun->Value(), -10);
    EXPECT_FALSE(Page2Shown());
}

// The train kind, sun and planets that the fields show prevail over the shared data.
TEST_F(GeomWindow, ShowingCopiesTheFieldsBeforeTakingTheTrainFromTheSharedData)
{
    TFormGeom& w = Open();
    Choose(w.cbIrn, irPlanetar);
    Type(w.edtZ_Sun, "20");
    Type(w.edtN_Sat, "3");
    w.close();
    // The shared data are made to contradict the fields while the window is closed. If showing
    // read them before copying the page, the list would turn to the simple train and the sun and
    // planet counts would be lost; the last check sees that Irn itself was overwritten from the
    // list.
    Pair.Irn = irSimple;
    Pair.Z_Sun = 0;
    Pair.N_Sat = 1;
    w.show();
    EXPECT_EQ(w.cbIrn->currentIndex(), irPlanetar);
    EXPECT_EQ(w.edtZ_Sun->Value(), 20);
    EXPECT_EQ(w.edtN_Sat->Value(), 3);
    EXPECT_EQ(Pair.Irn, irPlanetar);
}

TEST_F(GeomWindow, CuttingMethodOfGearOne)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    // Index 1 is the shaper cutter and index 0 the rack. The choice alone must show the cutter
    // button and tooth count of gear 1 and reach the shared data.
    Choose(w.cbKindOfProcess_1, 1);
    EXPECT_TRUE(w.sbChoiceHollow1->isVisible());
    EXPECT_TRUE(w.viewZo1->isVisible());
    EXPECT_EQ(w.lblHollow->text(), "12. Характеристика инструмента (число зубьев)");
    EXPECT_EQ(Pair.KindOfProcess_1, kpGearShaperCutter);
    EXPECT_FALSE(Page2Shown()) << "no cutter for gear 1 yet";
    Choose(w.cbKindOfProcess_1, 0);
    EXPECT_FALSE(w.sbChoiceHollow1->isVisible());
    EXPECT_FALSE(w.viewZo1->isVisible());
    EXPECT_EQ(Pair.KindOfProcess_1, kpRack);
    EXPECT_EQ(w.lblHollow->text(), "12. Характеристика инструмента (число зубьев)") << "gear 2 is shaper-cut";
    // With the rack the missing cutter of gear 1 no longer matters, so page 2 returns without any
    // cutter having been chosen.
    EXPECT_TRUE(Page2Shown());
}

// "долбяк" for gear 1 keeps page 2 hidden until a cutter is chosen; a dialog ended otherwise
// than by OK changes nothing, and each dialog is gone after its click.
TEST_F(GeomWindow, ShaperCutterForGearOneWithoutAndThenWithACutter)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Choose(w.cbKindOfProcess_1, 1);
    ASSERT_FALSE(Page2Shown());
    // The arguments are the gear and the teeth of its current cutter, 0 for none. The listing
    // works on the shared data, so it comes after the pair is typed. The first row is the one the
    // dialog offers when OK is pressed without a selection. If the tables gave no row, at(0) would
    // throw and fail the test.
    const CutterRow first = ListCutters(1, 0).Rows.at(0);
    ModalDrivers modal;
    std::string shown;
    // The starting values differ from the expected 1 and 0, so a driver that never ran is noticed.
    std::uint16_t gear = 0, current = 99;
    modal.Then([&](QDialog& d) {
        shown = d.metaObject()->className();
        gear = static_cast<TFormChoiceHollow&>(d).FGear;
        current = static_cast<TFormChoiceHollow&>(d).FZoCurrent;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Both drivers are queued before the first click, because the click does not return until its
    // dialog has closed. Each dialog takes the next driver: the first click meets Esc, the second
    // OK.
    modal.Then([](QDialog& d) { QTest::mouseClick(static_cast<TFormChoiceHollow&>(d).btnOk, Qt::LeftButton); });
    QTest::mouseClick(w.sbChoiceHollow1, Qt::LeftButton);
    EXPECT_EQ(shown, "TFormChoiceHollow");
    EXPECT_EQ(gear, 1);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(Pair.Zo1, 0);
    EXPECT_FALSE(Page2Shown());
    QTest::mouseClick(w.sbChoiceHollow1, Qt::LeftButton);
    EXPECT_EQ(Pair.Zo1, first.Zo);
    EXPECT_DOUBLE_EQ(Pair.Dao1, first.Dao);
    EXPECT_DOUBLE_EQ(Pair.Fo1, first.Fo);
    EXPECT_DOUBLE_EQ(Pair.Sno1, first.Sno);
    EXPECT_EQ(w.viewZo1->Value(), first.Zo);
    EXPECT_TRUE(Page2Shown());
    // An empty search means that the dialogs were destroyed, not merely hidden. Otherwise each
    // click would leave one more child in the window.
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty());
    EXPECT_EQ(Pair.Zo2, 25) << "gear 2 keeps its cutter";
}

// A helical pair measures over balls, and its cutter dialog gives the cutter's helix angle.
TEST_F(GeomWindow, HelicalPairTakesBallsAndTheHelixAngleOfItsCutter)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Type(w.edtBet_Deg, "12");
    Type(w.edtBet_Min, "30");
    EXPECT_EQ(w.lblDr->text(), "10. Диаметр шарика, мм");
    // The list is taken before the dialog opens, for accepting a cutter changes the helix angle
    // that the listing depends on. The next check pins the angle of the first row, from which the
    // expected fields follow.
    const CutterRow first = ListCutters(2, 25).Rows.at(0);
    ASSERT_EQ(first.BetaS, "15°00'00\"");
    ModalDrivers modal;
    std::string shown;
    modal.Then([&](QDialog& d) {
        shown = d.metaObject()->className();
        QTest::mouseClick(static_cast<TFormChoiceHollow&>(d).btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(w.sbChoiceHollow2, Qt::LeftButton);
    EXPECT_EQ(shown, "TFormChoiceHollowSlant");
    // The cutter's angle replaces the typed 12°30' as a whole. If only the degrees were written,
    // the old minutes would turn 15° into 15°30'.
    EXPECT_EQ(w.edtBet_Deg->text(), "15");
    EXPECT_EQ(w.edtBet_Min->text(), "0");
    EXPECT_EQ(w.edtBet_Sec->text(), "0");
    EXPECT_DOUBLE_EQ(Pair.Betn, 15 * Deg);
    EXPECT_EQ(Pair.Zo2, first.Zo);
    EXPECT_EQ(w.viewZo2->Value(), first.Zo);
}

TEST_F(GeomWindow, DiametersFromTheRollerDialog)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Type(w.edtDr1, "0");
    ModalDrivers modal;
    // The start value of -1 tells a dialog that was handed the field's 0 from a driver that did
    // not run.
    double given = -1;
    modal.Then([&](QDialog& d) {
        given = static_cast<TdlgChoiceDr&>(d).FDiam;
        QTest::keyClick(static_cast<TdlgChoiceDr&>(d).DBGridDiam, Qt::Key_Return);
    });
    // The second dialog is left by Esc. Gear 2 holds 2 by then, which differs from the 3.468
    // recommended, so an overwritten field would show.
    modal.Then([](QDialog& d) { QTest::keyClick(static_cast<TdlgChoiceDr&>(d).DBGridDiam, Qt::Key_Escape); });
    QTest::mouseClick(w.sbCalcDr1, Qt::LeftButton);
    EXPECT_EQ(given, 0);
    EXPECT_DOUBLE_EQ(w.edtDr1->Value(), 3.468) << "the recommended diameter for module 2";
    Type(w.edtDr2, "2");
    QTest::mouseClick(w.sbCalcDr2, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 2);
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty());
}

// Every page in every state it shows: row 9 of each variant, both cutting methods, the planet
// fields, page 2 with and without the shift panel, the list filled, page 3.
TEST_F(GeomWindow, NoControlLiesOutsideOrClipsItsCaption)
{
    for (std::uint8_t variant : {vcAw, vcX, vcDa}) {
        TFormGeom& w = Open(variant);
        TypeSpurPair();
        Choose(w.cbKindOfProcess_1, 1);
        Choose(w.cbIrn, irPlanetar);
        Type(w.edtZ_Sun, "20");
        Type(w.edtBet_Deg, "10");
        EXPECT_THAT(LayoutProblems(w), ::testing::IsEmpty()) << "page 1, variant " << int(variant);
        // The cutter of gear 1 is written straight into the shared data instead of going through
        // the dialog. viewZo1 is set last, as its change makes the window evaluate the rule for
        // page 2 again.
        Pair.Zo1 = 13;
        Pair.Dao1 = 31.4;
        Pair.Fo1 = 1.25;
        Pair.Sno1 = 3.287;
        w.viewZo1->setValue(13);
        ClickPage(w.tsPage2);
        // If page 2 were refused, the next check would measure page 1 a second time and pass
        // without having seen page 2.
        ASSERT_EQ(ActivePage(), w.tsPage2);
        w.siCalc->trigger();
        EXPECT_THAT(LayoutProblems(w), ::testing::IsEmpty()) << "page 2, variant " << int(variant);
        ClickPage(w.tsSubjectCalc);
        EXPECT_THAT(LayoutProblems(w), ::testing::IsEmpty()) << "page 3, variant " << int(variant);
    }
}

// Without tables the cutter dialog says so and closes by itself, and the roller dialog lists
// nothing: the cutter stays, Enter gives a diameter of 0.
TEST_F(GeomWindow, MissingTablesKeepTheCutterAndGiveNoDiameter)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    // The tables are taken away only after the pair is complete, so the cutter with 25 teeth is
    // already in place and can be seen to survive.
    Pair.DataDir = Folder.Path("");
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    ModalDrivers modal;
    // The empty driver still has to be queued: it uses up the cutter dialog, so that the Enter
    // meant for the roller list meets the roller dialog.
    modal.Then([](QDialog&) {}); // the cutter dialog closes itself
    modal.Then([](QDialog& d) { QTest::keyClick(static_cast<TdlgChoiceDr&>(d).DBGridDiam, Qt::Key_Return); });
    QTest::mouseClick(w.sbChoiceHollow2, Qt::LeftButton);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Caption, WarningCaption);
    EXPECT_EQ(Pair.Zo2, 25);
    EXPECT_DOUBLE_EQ(Pair.Dao2, 55.6);
    EXPECT_EQ(w.viewZo2->Value(), 25);
    QTest::mouseClick(w.sbCalcDr1, Qt::LeftButton);
    EXPECT_EQ(w.edtDr1->Value(), 0);
    // Enter on the empty list has put 0 into edtDr1. Typing the width copies it, and the missing
    // diameter hides page 2.
    Type(w.edtB1, "20");
    EXPECT_FALSE(Page2Shown());
}

// The shipped cutter tables against the window's list of modules: spur cutters for every listed
// module from 1 to 12 mm, helical ones (15° and 23°) from 1 to 4 mm but 1.125 and 1.375; for any
// other module the cutter dialog has nothing to list.
TEST_F(GeomWindow, ShippedCuttersServeTheListedModulesFromOneToTwelve)
{
    TFormGeom& w = Open(vcX);
    Pair.Z2 = 97; // prime, and no cutter has as many teeth: every row of the module suits it
    // The window only supplies its list of modules. Module and angle go straight into the shared
    // data, and ListCutters is asked without opening a dialog.
    for (int i = 0; i < w.cbMn->count(); ++i) {
        const double mn = w.cbMn->itemText(i).toDouble();
        Pair.Mn = mn;
        Pair.Betn = 0;
        // Both sides are truth values, so the check works both ways: a listed module without a
        // cutter fails, and so does a cutter outside the range.
        EXPECT_EQ(!ListCutters(2, 0).Rows.empty(), mn >= 1 && mn <= 12) << "spur, module " << mn;
        for (double betn : {15 * Deg, 23 * Deg}) {
            Pair.Betn = betn;
            // Comparing with 1.125 and 1.375 by equality is exact, since both are sums of powers
            // of two and the item text converts to the same number.
            EXPECT_EQ(!ListCutters(2, 0).Rows.empty(), mn >= 1 && mn <= 4 && mn != 1.125 && mn != 1.375)
                << "helical " << betn / Deg << "°, module " << mn;
        }
    }
}

// Bad input of page 1: what the key filter refuses, pasted texts, a module that is no number.
TEST_F(GeomWindow, BadInputOfPageOne)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    struct Typed {
        QLineEdit* field;
        const char* keys;
        const char* text;
    };
    // A minus in the selected text that typing replaces still counts ("--0.5" after "-0.5").
    const Typed typed[] = {
        {w.edtZ1, "2a0", "20"},      {w.edtZ1, "-20", "20"},     {w.edtZ1, "2.5", "25"},
        {w.edtB1, "2.0.5", "2.05"},  {w.edtB1, "-2", "2"},       {w.edtB1, "1,5", "1.5"},
        {w.edtHa, "-1", "1"},        {w.edtDr1, "-3.5", "3.5"},  {w.edtAlf_Deg, "-25", "25"},
        {w.edtX_1, "-0.5", "-0.5"},  {w.edtX_1, "--0.5", "0.5"}, {w.edtX_2, "0.5-", "0.5-"},
        {w.cbMn->lineEdit(), "-2,5", "2,5"},
    };
    // The cases run in order in one window, and "--0.5" needs the "-0.5" before it: while that
    // text is still selected both minus signs are refused, then the 0 replaces it, which leaves
    // "0.5". In "2.0.5" the second point is dropped, giving 2.05; a whole-number field drops every
    // point, so "2.5" becomes 25. Number fields turn a comma into a point, but the module list
    // keeps it.
    for (const Typed& t : typed) {
        Type(t.field, t.keys);
        EXPECT_EQ(t.field->text(), t.text) << t.field->objectName().toStdString() << " " << t.keys;
    }

    // Pasted counts that no 16-bit count holds read as 0 and keep page 2 hidden; no box.
    BoxAnswers boxes;
    // setText goes round the key filter. Cutting 70000 down to 16 bits would give 4464, a
    // believable tooth count, so such values have to become 0 instead.
    for (const char* pasted : {"-20", "70000", "1e300", "abc"}) {
        Type(w.edtZ1, "20");
        ASSERT_TRUE(Page2Shown());
        w.edtZ1->setText(pasted);
        EXPECT_EQ(Pair.Z1, 0) << pasted;
        EXPECT_FALSE(Page2Shown()) << pasted;
    }
    Type(w.edtZ1, "20");
    for (const char* module : {"abc", ""}) {
        Type(w.cbMn, module);
        Type(w.edtB1, "20");
        EXPECT_EQ(Pair.Mn, 0) << module;
        EXPECT_FALSE(Page2Shown()) << module;
    }
    // The box recorder has been in place since before the pasted texts, so bad counts and bad
    // modules alike must be handled without a message.
    EXPECT_TRUE(boxes.Shown.empty());

    // A typed module, Enter included, is no item of the standard list.
    for (const char* module : {"2.3", "abc"}) {
        Type(w.cbMn, module);
        // By default an editable Qt combo box adds the typed text to its list on Enter, which
        // would raise the count to 67.
        QTest::keyClick(w.cbMn->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w.cbMn->count(), 66) << module;
        EXPECT_EQ(w.cbMn->currentText(), module);
    }

    // A typed module stays as typed: completing "2.2" to the listed "2.250" would compute 2.25.
    for (const char* module : {"2.2", "1.1"}) {
        Type(w.cbMn, module);
        Type(w.edtB1, "20");
        // The default completion of such a combo box would extend the typed text to a listed item,
        // and the calculation would use a module nobody entered.
        EXPECT_EQ(w.cbMn->currentText(), module);
        EXPECT_EQ(Pair.Mn, QString(module).toDouble()) << module;
    }
}

TEST_F(GeomWindow, RecommendedShiftsAndMeasuringDiameters)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    // 20 teeth: the floor 0.3 lies above the undercut limit; 60 teeth: the floor 0.
    ASSERT_LT(RecommendedShift(20), 0.3 + 1e-12);
    QTest::mouseClick(w.sbCalcX1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), 0.3);
    QTest::mouseClick(w.sbCalcX2, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.edtX_2->Value(), 0);
    // Without teeth the shift is left alone.
    Type(w.edtX_1, "0.7");
    Type(w.edtZ1, "0");
    // With no teeth there is nothing to base a suggestion on. The 0.7 would be lost if the button
    // wrote a value all the same.
    QTest::mouseClick(w.sbCalcX1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), 0.7);
    Type(w.edtZ1, "20");

    // F10 in a field of the menu: both shifts, then both diameters.
    Type(w.edtDr1, "1");
    Type(w.edtDr2, "1");
    Type(w.edtX_1, "0");
    w.edtX_2->setFocus();
    // The focus is in edtX_2, yet all four fields must be worked out. The 1, 1 and 0 typed before
    // differ from the expected results, so a field left out shows. The last check sees that the
    // diameters reach the shared data without a further edit.
    QTest::keyClick(w.edtX_2, Qt::Key_F10);
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), 0.3);
    EXPECT_DOUBLE_EQ(w.edtDr1->Value(), 3.468);
    EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 3.468);
    EXPECT_DOUBLE_EQ(Pair.Dr2, 3.468);
}

// F3 acts on the field that has the focus; the menu item on the field the menu was opened on.
TEST_F(GeomWindow, CalculateActsOnItsField)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Type(w.edtX_1, "0.9");
    Type(w.edtDr2, "1");

    // The menu opened on edtX_1, then F3 pressed in edtDr2: the diameter, not X1.
    emit w.edtX_1->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(w.pmPage1->isVisible());
    // The menu remembers edtX_1 even after closing. F3 must ignore that memory and take the
    // focused field, so 0.9 has to survive.
    w.pmPage1->close();
    w.edtDr2->setFocus();
    QTest::keyClick(w.edtDr2, Qt::Key_F3);
    EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 3.468);
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), 0.9);

    // The menu item acts on the field it was opened on, wherever the focus is.
    Type(w.edtDr2, "1");
    emit w.edtDr2->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(w.pmPage1->isVisible());
    w.pmPage1->close();
    w.edtX_1->setFocus();
    // The item is triggered after the menu has closed and the focus has moved to edtX_1, so only
    // the remembered field can lead it to edtDr2.
    w.miCalc->trigger();
    EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 3.468);
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), 0.9);
    emit w.edtX_1->customContextMenuRequested(QPoint(5, 5));
    w.pmPage1->close();
    w.miCalc->trigger();
    // The field holds three decimals, so the recommendation is rounded to thousandths before the
    // comparison.
    EXPECT_DOUBLE_EQ(w.edtX_1->Value(), std::round(RecommendedShift(20) * 1000) / 1000);

    // F3 in a field without the menu does nothing.
    Type(w.edtDr2, "1");
    w.edtB1->setFocus();
    QTest::keyClick(w.edtB1, Qt::Key_F3);
    EXPECT_DOUBLE_EQ(w.edtDr2->Value(), 1);
}

// A change of page the user makes copies page 1 first; a page the copy closes is not entered.
TEST_F(GeomWindow, PageChangesCopyFirst)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    ASSERT_TRUE(Page2Shown());
    Type(w.edtAw, "0"); // no change handler: page 2 still shows
    ASSERT_TRUE(Page2Shown());
    BoxAnswers boxes;
    // The tab is still there to click. The copy made before the change brings in the 0, the rule
    // hides page 2, and the window stays on page 1 without running the entry calculation that
    // could show a refusal.
    ClickPage(w.tsPage2);
    EXPECT_EQ(ActivePage(), w.tsPage1);
    EXPECT_FALSE(Page2Shown());
    EXPECT_EQ(Pair.Aw, 0);
    EXPECT_TRUE(boxes.Shown.empty()) << "page 2 was not entered";

    // Page 3 needs nothing; turning back to page 1 focuses edtZ1.
    Type(w.edtAw, "40.5");
    // The 40.5 is again not copied while it is typed. Leaving for page 3 copies it, which is why
    // the tab of page 2 comes back.
    ClickPage(w.tsSubjectCalc);
    EXPECT_EQ(ActivePage(), w.tsSubjectCalc);
    EXPECT_TRUE(Page2Shown()) << "the copy before the change took edtAw";
    ClickPage(w.tsPage1);
    EXPECT_EQ(ActivePage(), w.tsPage1);
    EXPECT_EQ(QApplication::focusWidget(), w.edtZ1);
}

TEST_F(GeomWindow, CloseCommands)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    ClickPage(w.tsPage2);
    w.memoSubjectCalc->setPlainText("Редуктор\nпривода");

    // siGoMain closes only this window (queued).
    w.siGoMain->trigger();
    // The close is queued, so the window must still be visible here and vanish only once events
    // are processed.
    EXPECT_TRUE(w.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    // Each line of the memo is stored with its own "\r\n", the last one included. Showing the
    // window again turns that back into the same text without an empty line at the end.
    EXPECT_EQ(Pair.SubjectCalc, "Редуктор\r\nпривода\r\n");
    EXPECT_TRUE(Shell.Calls.empty());

    // siCalcOk closes this window and then the main window.
    w.show();
    EXPECT_EQ(w.memoSubjectCalc->toPlainText(), "Редуктор\nпривода");
    ClickPage(w.tsPage2);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Esc does nothing";
    // No check calculation has run, so the command is still disabled, and triggering a disabled
    // action does nothing in Qt.
    w.siCalcOk->setEnabled(true);
    w.siCalcOk->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    // The list has this one entry, so finishing asks the main window to close and does not write
    // the task file on its own.
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"CloseMainWindow"});
}

TEST_F(GeomWindow, WriteDataTakesTheSubjectFirst)
{
    TFormGeom& w = Open();
    TypeSpurPair();
    ClickPage(w.tsPage2);
    w.memoSubjectCalc->setPlainText("Привод");
    // The subject is read from the memo by the command itself. If it were not, the shell would be
    // asked to write while the shared data still held the old text.
    w.siWriteData->trigger();
    EXPECT_EQ(Pair.SubjectCalc, "Привод\r\n");
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"WriteDataFile"});
}

TEST_F(GeomWindow, F1ShowsItsHelpTopic)
{
    TFormGeom& w = Open();
    QTest::keyClick(&w, Qt::Key_F1);
    // The help window is found as a child of this one by its object name. The test goes on while
    // it is open, so showing it must not block.
    auto* help = w.findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Справка - Геометрический расчет");
    EXPECT_TRUE(help->findChild<QPlainTextEdit*>()->toPlainText().contains("Страница 2"));
    help->close();
}

// Texts set by the window come through the dictionary, and so do the kinds of cutting it
// compares.
TEST_F(GeomWindow, ShowsItsTextsTranslated)
{
    // The dictionary is loaded before the window is built, so that texts set in the constructor
    // are translated too. Its bytes are expected in code page 1251, hence the conversion of the
    // UTF-8 literals. Texts without an entry, such as "долбяк", stay Russian.
    LoadDictionaryBytes(Utf8ToCp1251("\"Геометрический расчет\"=\"Geometry\"\r\n"
                                     "\"рейка\"=\"rack\"\r\n"
                                     "\"10. Диаметр ролика, мм\"=\"10. Roller diameter, mm\"\r\n"
                                     "\"9. Коэффициент смещения исходного контура\"=\"9. Shift coefficient\"\r\n"));
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    EXPECT_EQ(w.windowTitle(), "Geometry");
    EXPECT_EQ(w.cbKindOfProcess_1->currentText(), "rack");
    EXPECT_EQ(w.lblDr->text(), "10. Roller diameter, mm");
    EXPECT_EQ(w.lblXAwDa->text(), "9. Shift coefficient");
    // The list now says "rack". If the window compared it with the Russian word, gear 1 would not
    // be recognised as cut by a rack.
    EXPECT_EQ(Pair.KindOfProcess_1, kpRack);
    EXPECT_TRUE(Page2Shown());
}

} // namespace

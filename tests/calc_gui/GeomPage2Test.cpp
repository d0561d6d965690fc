// Page 2 of the geometry window: entering it (refusals, the preliminary geometry written back
// into the fields), the truncated tip diameters, the coupled shift fields and their commands,
// and the accuracy notations.

#include "tests/calc_gui/GeomFixture.h"

#include "calc/core/GearPairData.h"
#include "calc/core/PrelimGeometry.h"
#include "tests/gui/BoxAnswers.h"

#include <QMenu>

#include <cmath>

namespace {

class GeomPage2 : public GeomFixture {
protected:
    // The page-2 fields of the window as the preliminary geometry takes them.
    Page2State Fields() const
    {
        Page2State s;
        s.XE = W->edtXE->Model();
        s.X_1e = W->edtX_1e->Model();
        s.X_2e = W->edtX_2e->Model();
        s.Da1_ = W->edtDa1_->Model();
        s.Da2_ = W->edtDa2_->Model();
        s.Da1_s = W->edtDa1_s->Model();
        s.Da2_s = W->edtDa2_s->Model();
        return s;
    }

    // What entering page 2 gives for the shared data as they stand, which it leaves as they were.
    Page2State Expected()
    {
        const GearPairData saved = Pair;
        Page2State s = Fields();
        EXPECT_TRUE(EnterPage2(s).empty());
        Pair = saved;
        return s;
    }

    void ExpectFields(const Page2State& s)
    {
        const std::pair<TNumEdit*, const NumEditModel*> fields[] = {
            {W->edtXE, &s.XE},     {W->edtX_1e, &s.X_1e},   {W->edtX_2e, &s.X_2e},  {W->edtDa1_, &s.Da1_},
            {W->edtDa2_, &s.Da2_}, {W->edtDa1_s, &s.Da1_s}, {W->edtDa2_s, &s.Da2_s}};
        for (const auto& [field, model] : fields) {
            const std::string name = field->objectName().toStdString();
            EXPECT_EQ(field->text().toStdString(), model->Text()) << name;
            EXPECT_EQ(field->MinValue(), model->MinValue()) << name;
            EXPECT_EQ(field->MaxValue(), model->MaxValue()) << name;
        }
    }

    static QColor TextColor(const QWidget* w) { return w->palette().color(QPalette::Text); }
    static constexpr QColor Red{255, 0, 0};

    // Back to page 1 and into page 2 again, as the user does.
    void Reenter()
    {
        ClickPage(W->tsPage1);
        ClickPage(W->tsPage2);
    }

    // The spur pair typed into a new window of the variant, page 2 entered: its fields as the
    // preliminary geometry gives them.
    void EnterSpurPair(std::uint8_t variant)
    {
        TFormGeom& w = Open(variant);
        TypeSpurPair();
        const Page2State expected = Expected();
        ClickPage(w.tsPage2);
        ASSERT_EQ(ActivePage(), w.tsPage2);
        ExpectFields(expected);
    }
};

TEST_F(GeomPage2, ByShiftCoefficients)
{
    ASSERT_NO_FATAL_FAILURE(EnterSpurPair(vcX));
    TFormGeom& w = *W;
    EXPECT_FALSE(w.vgPanelX->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.edtDa1_s);
    EXPECT_NEAR(Pair.Aw, 40, 1e-6);
    EXPECT_DOUBLE_EQ(w.edtDa1_->Value(), std::round((Pair.Da1 + 0.0001) * 1000) / 1000);
    EXPECT_DOUBLE_EQ(w.edtDa1_s->MaxValue(), w.edtDa1_->Value());
    EXPECT_DOUBLE_EQ(w.edtDa1_s->MinValue(), (Pair.Da1 + Pair.Df1) / 2);
    EXPECT_DOUBLE_EQ(w.edtDa2_s->MaxValue(), (Pair.Da2 + Pair.Df2) / 2);
    // Both accuracy notations were parsed on the way in.
    EXPECT_EQ(Pair.Accuracy_1, (AccuracyRec{7, 7, 7, 'C', 'c'}));
    EXPECT_EQ(Pair.DegreeOfAccuracy_2, "7-C");
}

TEST_F(GeomPage2, ByCentreDistance)
{
    ASSERT_NO_FATAL_FAILURE(EnterSpurPair(vcAw));
    TFormGeom& w = *W;
    EXPECT_TRUE(w.vgPanelX->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.edtX_1e);
    EXPECT_GT(w.edtXE->Value(), 0);
    EXPECT_NEAR(w.edtX_2e->Value() - w.edtX_1e->Value(), w.edtXE->Value(), 0.0015);
    EXPECT_NE(TextColor(w.edtX_1e), Red);

    // Shifts left in the fields win over the split of the next entry: with another centre
    // distance they no longer differ by its total shift, shown red in both fields.
    Type(w.edtX_2e, "0.6");
    const double x1 = w.edtX_1e->Value();
    ClickPage(w.tsPage1);
    Type(w.edtAw, "41");
    ClickPage(w.tsPage2);
    EXPECT_DOUBLE_EQ(w.edtX_1e->Value(), x1);
    EXPECT_DOUBLE_EQ(w.edtX_2e->Value(), 0.6);
    EXPECT_DOUBLE_EQ(Pair.X1, x1);
    EXPECT_GT(std::abs(w.edtXE->Value() - (0.6 - x1)), 0.002);
    EXPECT_EQ(TextColor(w.edtX_1e), Red);
    EXPECT_EQ(TextColor(w.edtX_2e), Red);
}

TEST_F(GeomPage2, TipDiameterVariantHidesTheShiftPanel)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    ASSERT_TRUE(w.vgPanelX->isVisible());
    w.close();
    Pair.CalcVariant = vcDa;
    w.show();
    Type(w.edtDa_1, "45.2");
    Type(w.edtDa_2, "118");
    Type(w.edtB1, "20");
    const Page2State expected = Expected();
    ClickPage(w.tsPage2);
    ASSERT_EQ(ActivePage(), w.tsPage2);
    EXPECT_FALSE(w.vgPanelX->isVisible());
    EXPECT_EQ(w.edtDa1_s->text().toStdString(), expected.Da1_s.Text());
}

TEST_F(GeomPage2, RefusalsOnEntering)
{
    const std::string teeth = "Расчет не может быть выполнен при числе зубьев\r\nшестерни равном или большем числу "
                              "зубьев колеса!";
    struct Case {
        const char* what;
        std::uint8_t variant;
        std::function<void(TFormGeom&)> set;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"Z1 = Z2", vcX, [](TFormGeom& w) { Type(w.edtZ1, "60"); }, {teeth}},
        {"Z1 > Z2", vcX, [](TFormGeom& w) { Type(w.edtZ1, "61"); }, {teeth}},
        {"tip diameter of gear 1 too large", vcDa, [](TFormGeom& w) { Type(w.edtDa_1, "60"), Type(w.edtB1, "20"); },
         {"При введенном значении диаметра вершин = 60 \r\nрасчетное смещение для ведущего колеса = 4 "
          "\r\nДальнейший расчет не выполняется!\r\nИзменените значение диаметра!"}},
        {"a cutter as large as the gear", vcX, [](TFormGeom& w) { Pair.Zo2 = 60, w.viewZo2->setValue(60); },
         {"Расчет не может быть выполнен при числе зубьев долбяка\r\nравном или большем числу зубьев колеса!"}},
        {"a cutter without tip diameter", vcX, [](TFormGeom& w) { Pair.Dao2 = 0, w.viewZo2->setValue(24); },
         {"Расчет не может быть выполнен:\r\nдиаметр вершин долбяка для обработки колеса не задан!"}},
    };
    for (const Case& c : cases) {
        TFormGeom& w = Open(c.variant);
        TypeSpurPair();
        c.set(w);
        ASSERT_TRUE(Page2Shown()) << c.what;
        BoxAnswers boxes;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            boxes.Answer(IDOK);
        ClickPage(w.tsPage2);
        ASSERT_EQ(boxes.Shown.size(), c.texts.size()) << c.what;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(boxes.Shown[i].Text, c.texts[i]) << c.what;
            EXPECT_EQ(boxes.Shown[i].Icon, MsgIcon::Stop) << c.what;
            EXPECT_EQ(boxes.Shown[i].Caption, MsgCaption) << c.what;
        }
        EXPECT_EQ(ActivePage(), w.tsPage1) << c.what;
        EXPECT_FALSE(w.pcMain->isTabVisible(1)) << c.what;
        EXPECT_FALSE(w.pcMain->isTabEnabled(1)) << c.what;
    }
}

// The window goes on drawing itself while a refusal waits for its OK.
TEST_F(GeomPage2, TheWindowDrawsWhileARefusalIsShown)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    Type(w.edtZ1, "60");
    int boxes = 0;
    bool drawing = false;
    struct Restore {
        ~Restore() { SetMessageBoxHandler({}); }
    } restore;
    SetMessageBoxHandler([&](const MessageBoxRequest&) {
        ++boxes;
        drawing = w.updatesEnabled();
        return IDOK;
    });
    ClickPage(w.tsPage2);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(drawing);
    EXPECT_TRUE(w.updatesEnabled());
}

// A truncation within 1 % of the tip diameter survives a return to page 1 and back.
TEST_F(GeomPage2, TruncatedTipDiameters)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    const double da1 = Pair.Da1, da2 = Pair.Da2;
    struct Case {
        const char* what;
        TNumEdit* field;
        double typed;
        bool kept;
    };
    const Case cases[] = {
        {"0.995 Da1", w.edtDa1_s, 0.995 * da1, true},
        {"0.98 Da1", w.edtDa1_s, 0.98 * da1, false},
        {"above Da1", w.edtDa1_s, da1 + 0.002, false},
        {"1.005 Da2", w.edtDa2_s, 1.005 * da2, true},
        {"below Da2", w.edtDa2_s, da2 - 0.01, false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::number(c.typed, 'f', 3);
        c.field->setText(typed);
        Reenter();
        const double reset = c.field == w.edtDa1_s ? da1 : da2;
        EXPECT_DOUBLE_EQ(c.field->Value(), c.kept ? typed.toDouble() : std::round(reset * 1000) / 1000) << c.what;
    }
}

TEST_F(GeomPage2, EqualStrengthSplitThenTypingX2)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    Type(w.edtX_1e, "0.5");
    // The split does not depend on the shifts the fields held.
    const Page2State split = [&] {
        const GearPairData saved = Pair;
        Page2State s = Fields();
        CalcXforStrength(s);
        Pair = saved;
        return s;
    }();
    emit w.edtX_2e->customContextMenuRequested(QPoint(3, 3));
    ASSERT_TRUE(w.pmCalcX1forX2->isVisible());
    w.pmCalcX1forX2->close();
    w.miCalcXforStrength->trigger();
    EXPECT_EQ(w.edtX_1e->text().toStdString(), split.X_1e.Text());
    EXPECT_EQ(w.edtX_2e->text().toStdString(), split.X_2e.Text());
    EXPECT_NE(TextColor(w.edtX_1e), Red);
    const double xe = w.edtXE->Value();

    Type(w.edtX_2e, "0.8");
    EXPECT_EQ(w.edtX_2e->text(), "0.8");
    EXPECT_NEAR(w.edtX_1e->Value(), 0.8 - xe, 0.0015);
    EXPECT_DOUBLE_EQ(Pair.X2, 0.8);
    EXPECT_NE(TextColor(w.edtX_1e), Red);
}

TEST_F(GeomPage2, ShiftCommands)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    const double xe = w.edtXE->Value();
    Type(w.edtX_2e, "0.6");
    ASSERT_NEAR(w.edtX_1e->Value(), 0.6 - xe, 0.0015);
    // X1 from X2 and XE; X2 from X1 and XE.
    Pair.X2 = 0.7;
    QTest::mouseClick(w.sbCalcX1forX2, Qt::LeftButton);
    EXPECT_NEAR(w.edtX_1e->Value(), 0.7 - xe, 0.0015);
    EXPECT_NEAR(w.edtX_2e->Value(), w.edtX_1e->Value() + xe, 0.0015);
    Pair.X1 = 0.2;
    w.X2X11->trigger();
    EXPECT_NEAR(w.edtX_2e->Value(), 0.2 + xe, 0.0015);
    EXPECT_DOUBLE_EQ(Pair.X2, w.edtX_2e->Value());
    // The tip diameters follow every change.
    const double da1 = Pair.Da1;
    Type(w.edtX_1e, "0.4");
    EXPECT_GT(Pair.Da1, da1);
    EXPECT_DOUBLE_EQ(w.edtDa1_s->Value(), std::round(Pair.Da1 * 1000) / 1000);
}

// The task file reader sets edtX_1e and then edtX_2e while the window is hidden: the last one
// stays, the other follows it by the total shift the window held, and no tip diameter changes.
TEST_F(GeomPage2, TaskStyleSetOfBothShifts)
{
    TFormGeom& w = Open(vcAw);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    const double xe = w.edtXE->Value();
    const QString da1s = w.edtDa1_s->text();
    w.close();
    w.edtX_1e->setValue(0.25);
    w.edtX_2e->setValue(0.75);
    EXPECT_DOUBLE_EQ(w.edtX_2e->Value(), 0.75);
    EXPECT_NEAR(w.edtX_1e->Value(), 0.75 - xe, 0.0015);
    EXPECT_EQ(w.edtDa1_s->text(), da1s);
    // Entered again (vcAw), every value that is not 0 stays; they differ by XE, so no red.
    w.show();
    ClickPage(w.tsPage2);
    EXPECT_DOUBLE_EQ(w.edtX_2e->Value(), 0.75);
    EXPECT_NE(TextColor(w.edtX_2e), Red);
    w.close();
    w.edtX_2e->setValue(0.9);
    w.edtX_1e->setValue(0.1);
    w.show();
    ClickPage(w.tsPage2);
    EXPECT_DOUBLE_EQ(w.edtX_1e->Value(), 0.1);
    EXPECT_NEAR(w.edtX_2e->Value(), 0.1 + xe, 0.0015);
}

TEST_F(GeomPage2, ReportAndFinishWaitForACheckCalculation)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    EXPECT_FALSE(w.siViewResult->isEnabled());
    w.siCalc->trigger();
    EXPECT_TRUE(w.siViewResult->isEnabled());
    EXPECT_TRUE(w.siCalcOk->isEnabled());
    ClickPage(w.tsSubjectCalc);
    EXPECT_TRUE(w.siViewResult->isEnabled());
    ClickPage(w.tsPage1);
    EXPECT_FALSE(w.siViewResult->isEnabled());
    EXPECT_FALSE(w.siCalcOk->isEnabled());
    ClickPage(w.tsPage2);
    EXPECT_FALSE(w.siViewResult->isEnabled());
    EXPECT_TRUE(w.siCalc->isEnabled());
    EXPECT_TRUE(w.siWriteData->isEnabled());
    EXPECT_TRUE(w.siGoMain->isEnabled());
}

TEST_F(GeomPage2, AccuracyNotations)
{
    TFormGeom& w = Open(vcX);
    TypeSpurPair();
    ClickPage(w.tsPage2);
    const QColor normal = TextColor(w.EditGearStep_2);
    // Each text as pasted, so that no typed prefix of it is parsed on the way.
    struct Case {
        QLineEdit* field;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {w.EditGearStep_1, "8-7-6-Ba", true}, {w.EditGearStep_1, "13-C", false}, {w.EditGearStep_1, "7-Ce", false},
        {w.EditGearStep_2, "9-B", true},      {w.EditGearStep_2, "7-Ce", false},
    };
    for (const Case& c : cases) {
        c.field->setText(c.text);
        EXPECT_EQ(TextColor(c.field), c.valid ? normal : Red) << c.text;
    }
    // The last valid notation of each gear stays in force.
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "8-7-6-Ba");
    EXPECT_EQ(Pair.Accuracy_1, (AccuracyRec{8, 7, 6, 'B', 'a'}));
    EXPECT_EQ(Pair.DegreeOfAccuracy_2, "9-B");
    EXPECT_EQ(Pair.Accuracy_2, (AccuracyRec{9, 9, 9, 'B', 'b'}));
    // Typed key by key, each prefix is parsed: "7-C" on the way to "7-Ce" is valid.
    Type(w.EditGearStep_1, "7-Ce");
    EXPECT_EQ(Pair.DegreeOfAccuracy_1, "7-C");
    EXPECT_EQ(TextColor(w.EditGearStep_1), Red);
    // Parsed also while data are loading, as the task file reader sets them.
    Pair.DataLoading = true;
    w.EditGearStep_1->setText("6-A");
    EXPECT_EQ(Pair.Accuracy_1, (AccuracyRec{6, 6, 6, 'A', 'a'}));
    EXPECT_EQ(TextColor(w.EditGearStep_1), normal);
}

} // namespace

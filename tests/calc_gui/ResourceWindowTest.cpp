// The durability window: its form, its showing with the silent material look-up, the enabling
// rule and the moments its inputs are copied.

#include "ResourceFixture.h"

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/TwoLevelHeader.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/LayoutCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace {

// Ties an edit of the window to its name and its number in `Pair`. The edit is a pointer to
// member, so the table can be built before any window exists and applied to whichever window is
// open.
struct NumberField {
    TNumEdit* TFormResource::*edit;
    const char* name;
    double* field;
};

// The 19 number fields with the fields of `Pair` they show.
std::vector<NumberField> NumberFields()
{
    // The addresses point into the global `Pair`, so they read whatever is there at the time of
    // use, including what a showing has written, not the values at the time the table was built.
    GearPairData& p = Pair;
    using F = TFormResource;
    // The Sigma_Hd and Sigma_Fd edits show Sigma_Hlim and Sigma_Flim; the fields of `Pair` called
    // Sigma_Hd and Sigma_Fd are other values, set separately in the look-up test. The gear arrays
    // are indexed from 1.
    return {{&F::edtSigmaHd_1, "edtSigmaHd_1", &p.Sigma_Hlim[1]}, {&F::edtSigmaHd_2, "edtSigmaHd_2", &p.Sigma_Hlim[2]},
            {&F::edtSigmaFd_1, "edtSigmaFd_1", &p.Sigma_Flim[1]}, {&F::edtSigmaFd_2, "edtSigmaFd_2", &p.Sigma_Flim[2]},
            {&F::edtBase_Res, "edtBase_Res", &p.Base_Res},        {&F::edtKkh, "edtKkh", &p.Kkh},
            {&F::edtKkf, "edtKkf", &p.Kkf},                       {&F::edtSh_1, "edtSh_1", &p.Sh[1]},
            {&F::edtSh_2, "edtSh_2", &p.Sh[2]},                   {&F::edtSf_1, "edtSf_1", &p.Sf[1]},
            {&F::edtSf_2, "edtSf_2", &p.Sf[2]},                   {&F::edtMh_1, "edtMh_1", &p.Mh[1]},
            {&F::edtMh_2, "edtMh_2", &p.Mh[2]},                   {&F::edtMf_1, "edtMf_1", &p.Mf[1]},
            {&F::edtMf_2, "edtMf_2", &p.Mf[2]},                   {&F::edtZr_1, "edtZr_1", &p.Zr[1]},
            {&F::edtZr_2, "edtZr_2", &p.Zr[2]},                   {&F::edtNfo_1, "edtNfo_1", &p.Nfo[1]},
            {&F::edtNfo_2, "edtNfo_2", &p.Nfo[2]}};
}

// Replaces the text as a user does, one key at a time, so the edit passes through every partial
// text: "1.35" is first "1", then "1.", then "1.3". Whatever the window does on a change has to
// cope with these.
void Retype(TNumEdit& edit, const char* text)
{
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromUtf8(text));
}

// The window is built but not shown, because a showing would replace the layout's values with
// those of `Pair`.
TEST_F(ResourceWindow, ItsFormAsTheWindowDescriptionGivesIt)
{
    // The dialog is made inside the argument, before the window that receives a reference to it,
    // and is kept in the fixture. It has to outlive the window, which the order of the fixture's
    // members ensures.
    W = std::make_unique<TFormResource>(Shell, *(Materials = std::make_unique<TdlgChoiceMaterial>()));
    TFormResource& w = *W;
    EXPECT_EQ(w.objectName(), "FormResource");
    EXPECT_EQ(w.windowTitle(), "Расчет на выносливость.");
    EXPECT_EQ(w.property("HelpContext").toInt(), 261);
    EXPECT_EQ(w.size(), QSize(585, 402));
    // Equal minimum and maximum sizes make the window one that cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    ASSERT_EQ(w.pcMain->count(), 3);
    const std::pair<QWidget*, const char*> pages[] = {
        {w.tsPage1, "Страница 1"}, {w.tsRegime, "Режимы нагружения"}, {w.tsSubjectCalc, "Предмет расчета"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.pcMain->widget(i), pages[i].first);
        EXPECT_EQ(w.pcMain->tabText(i), pages[i].second);
    }

    for (const NumberField& f : NumberFields()) {
        const TNumEdit& edit = *(w.*f.edit);
        EXPECT_EQ(edit.objectName(), f.name);
        EXPECT_EQ(edit.Decimals(), 3) << f.name;
        EXPECT_EQ(edit.MinValue(), edit.MaxValue()) << f.name << ": no limits";
        EXPECT_EQ(edit.ValueType(), TNumEdit::vtNmFloat) << f.name;
    }
    // The layout's values, which every showing overwrites from `Pair`: those of a new task.
    const std::map<std::string, double> layout{{"edtKkh", 0.6},  {"edtKkf", 0.6},   {"edtSh_1", 1.2},  {"edtSh_2", 1.2},
                                               {"edtSf_1", 1.55}, {"edtSf_2", 1.55}, {"edtMh_1", 6},    {"edtMh_2", 6},
                                               {"edtMf_1", 9},    {"edtMf_2", 9},    {"edtZr_1", 1},    {"edtZr_2", 1},
                                               {"edtNfo_1", 4},   {"edtNfo_2", 4}};
    // A field missing from the map is expected to hold 0. These are five: the four endurance
    // limits and the base resource.
    for (const NumberField& f : NumberFields()) {
        const auto value = layout.find(f.name);
        EXPECT_EQ((w.*f.edit)->Value(), value == layout.end() ? 0 : value->second) << f.name;
    }
    for (const QLineEdit* material : {w.edtMaterial_1, w.edtMaterial_2})
        EXPECT_TRUE(material->isReadOnly()) << material->objectName().toStdString();
    // The unit may be a text outside the list, so the list and the current text are checked
    // separately.
    EXPECT_TRUE(w.cbMeasur_Res->isEditable());
    ASSERT_EQ(w.cbMeasur_Res->count(), 3);
    EXPECT_EQ(w.cbMeasur_Res->itemText(0), "км");
    EXPECT_EQ(w.cbMeasur_Res->itemText(1), "час");
    EXPECT_EQ(w.cbMeasur_Res->itemText(2), "цикл");
    EXPECT_EQ(w.cbMeasur_Res->currentText(), "час");

    // The captions are gathered from all labels of the window, so a text is found whichever page
    // it is on; its place is not checked here.
    QStringList captions;
    for (const QLabel* label : w.findChildren<QLabel*>())
        captions << label->text();
    for (const char* caption : {"Параметры", "Ведущее колесо", "Ведомое колесо", "1. Материал зубчатых колес",
                                "2. Предел выносливости по контакту, МПа", "3. Предел выносливости по изгибу, МПа",
                                "4. Базовый ресурс и его размерность", "5. Коэффициент ограничения",
                                "    усталостных повреждений", "6. Коэффициент безопасности",
                                "7. Показатель кривой выносливости", "8. Коэффициент, учитывающий шероховатость",
                                "9. Базовое число циклов при изгибе, млн. циклов"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    // These two words stand on several labels. A plain search would pass with a single one left,
    // so they are counted.
    EXPECT_EQ(captions.count("контакт"), 3);
    EXPECT_EQ(captions.count("изгиб"), 3);

    struct Item {
        QAction* item;
        const char* hint;
    };
    // Compares a bar with its items in order; a null item stands for a separator. The size is
    // asserted first because the loop indexes both lists. A failed assertion leaves only this
    // lambda, and the test goes on with the next bar.
    const auto itemsOf = [](const QToolBar& bar, std::vector<Item> expected) {
        const QList<QAction*> actions = bar.actions();
        ASSERT_EQ(actions.size(), qsizetype(expected.size())) << bar.objectName().toStdString();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!expected[i].item) {
                EXPECT_TRUE(actions[qsizetype(i)]->isSeparator());
                continue;
            }
            EXPECT_EQ(actions[qsizetype(i)], expected[i].item) << i;
            EXPECT_EQ(expected[i].item->toolTip(), expected[i].hint);
            EXPECT_FALSE(expected[i].item->icon().isNull()) << expected[i].hint;
        }
    };
    itemsOf(*w.SpeedBar, {{w.siCalc, "Расчет"}, {w.siWriteData, "Записать данные"}, {w.siGoMain, "Возврат в главное окно"}});
    itemsOf(*w.SpeedBar1, {{w.siAddRegime, "Добавить режим"}, {w.siDeleteRegime, "Удалить режим"}, {nullptr, ""},
                           {w.siCalc2, "Расчет"}, {w.siWriteData2, "Записать данные"}, {w.siGoMain2, "Возврат в главное окно"}});
    ASSERT_EQ(w.pmBaseRegime->actions(), (QList<QAction*>{w.miAddRegime, w.miDeleteRegime}));
    EXPECT_EQ(w.miAddRegime->text(), "Добавить режим нагружения");
    EXPECT_EQ(w.miAddRegime->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(w.miDeleteRegime->text(), "Удалить режим нагружения");

    // The grid: four centred input columns under two-level titles, row numbers, Tab between cells.
    const QStringList titles{"Исходная нагрузка, Н*м|контакт", "Исходная нагрузка, Н*м|изгиб",
                             "Частота вращения шестерни, об/мин", "Число циклов, млн. циклов"};
    ASSERT_EQ(w.mdBase->columnCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.mdBase->headerData(i, Qt::Horizontal).toString(), titles[i]);
    // The cast gives null when the grid has a header of another class, so it is asserted before
    // its span is asked for.
    auto* header = qobject_cast<TTwoLevelHeader*>(w.DBGridEH->horizontalHeader());
    ASSERT_NE(header, nullptr);
    // The titles of columns 0 and 1 share the part before the bar, so asking at column 1 gives the
    // span from 0 to 1.
    EXPECT_EQ(header->CommonSpan(1), std::make_pair(0, 1));
    EXPECT_FALSE(w.DBGridEH->verticalHeader()->isHidden());
    EXPECT_TRUE(w.DBGridEH->tabKeyNavigation());
    // Row numbers and cell alignment can only be read from a model with a row, so one is added.
    // Its header number counts from 1 while its index is 0.
    Regime(1, 2, 3, 4);
    EXPECT_EQ(w.mdBase->headerData(0, Qt::Vertical).toInt(), 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.mdBase->index(0, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << c;
}

// Most of the values differ between the two gears, so an edit tied to the wrong gear shows up.
TEST_F(ResourceWindow, ShowingFillsTheFieldsFromPair)
{
    GearPairData& p = Pair;
    p.Mater_Gears = {{"40ХН", "Сталь 45"}};
    p.Sigma_Flim = {{701.5, 450.25}};
    p.Kkh = 0.55;
    p.Nfo = {{3.5, 4.125}};
    p.Mh = {{5.5, 6.5}};
    p.Measur_Res = "км";
    p.SubjectCalc = "Редуктор\r\nпривода";
    // Taken before the showing, whose check copies the fields back into `Pair`.
    std::vector<double> shown;
    for (const NumberField& f : NumberFields())
        shown.push_back(*f.field);
    Open();
    TFormResource& w = *W;
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ((w.*NumberFields()[i].edit)->Value(), shown[i]) << NumberFields()[i].name;
    // Three decimals are the limit, not a fixed format: 0.55 does not become "0.550" and 20000 has
    // no point. Unlike the grid, these edits show a point and not a comma.
    EXPECT_EQ(w.edtSigmaFd_1->text(), "701.5");
    EXPECT_EQ(w.edtSigmaFd_2->text(), "450.25");
    EXPECT_EQ(w.edtKkh->text(), "0.55");
    EXPECT_EQ(w.edtNfo_2->text(), "4.125");
    EXPECT_EQ(w.edtBase_Res->text(), "20000");
    EXPECT_EQ(w.edtMaterial_1->text(), "40ХН");
    EXPECT_EQ(w.edtMaterial_2->text(), "Сталь 45");
    EXPECT_EQ(w.cbMeasur_Res->currentText(), "км");
    // `Pair` keeps the subject with CR LF line ends, the memo has a bare LF.
    EXPECT_EQ(w.memoSubjectCalc->toPlainText(), "Редуктор\nпривода");
    EXPECT_EQ(w.pcMain->currentWidget(), w.tsPage1);
    EXPECT_EQ(QApplication::focusWidget(), w.edtBase_Res);
    EXPECT_FALSE(p.DataLoading);
    // The worked pair has no regime yet.
    EXPECT_FALSE(w.siCalc->isEnabled());

    // Shown again after a change in `Pair`: the fields follow it.
    w.close();
    // Changed only after the close, because closing copies the edits into `Pair` and would put
    // 20000 back. `Open` keeps the existing window, so this is a second showing of the same
    // object.
    p.Base_Res = 12345.5;
    p.Mater_Gears[2] = "12ХН3А";
    Open();
    EXPECT_EQ(w.edtBase_Res->text(), "12345.5");
    EXPECT_EQ(w.edtMaterial_2->text(), "12ХН3А");
}

// Gear 1 of contact endurance limit 0 takes its endurance data from the shipped material table;
// gear 2, of 200, keeps its own; Mh, Zr and Nfo stay for both.
TEST_F(ResourceWindow, ShowingTakesTheEnduranceDataOfAGearWithoutThem)
{
    // The first four members are what the look-up goes by, the rest what it has to bring. The name
    // alone does not settle the row: 40Х with 788, 353 and 50 gives limits of 1050 and 600, but
    // with 830, 324 and 48 it gives 1014 and 550.
    struct Case {
        const char* material;
        double sigmaHd, sigmaFd;
        std::int32_t hrchb;
        double hlim, flim, sh, sf, mf;
    };
    for (const Case& c : {Case{"40Х", 788, 353, 50, 1050, 600, 1.2, 1.7, 9},   // the row of its strength inputs
                          Case{"40Х", 830, 324, 48, 1014, 550, 1.1, 1.7, 9},   // the other hardened 40Х
                          Case{"Бронза", 788, 353, 50, 450, 332.5, 1.1, 1.7, 6}}) { // not in the table: the first row
        // The framework calls this once for the whole test, so each case calls it again to start
        // from the worked pair and not from what the last case left in `Pair`.
        SetUp();
        GearPairData& p = Pair;
        p.Mater_Gears = {{c.material, "Сталь 45"}};
        p.Sigma_Hd[1] = c.sigmaHd;
        p.Sigma_Fd[1] = c.sigmaFd;
        p.HRCHB[1] = c.hrchb;
        // The 0 makes gear 1 take its data from the table; the 200 is enough to make gear 2 keep
        // its own.
        p.Sigma_Hlim = {{0, 200}};
        // These differ from the layout's 6, 1 and 4, so neither the table nor the layout's values
        // can pass for them.
        p.Mh = {{5, 7}};
        p.Zr = {{0.9, 0.95}};
        p.Nfo = {{3, 5}};
        // A copy by value, taken after the inputs are set and before the showing, which writes
        // into `Pair`.
        const GearPairData before = p;
        Open();
        TFormResource& w = *W;
        // The data must reach both `Pair` and the edits. The check made during the showing copies
        // the edits back, so a value put into `Pair` alone would not last.
        EXPECT_EQ(p.Sigma_Hlim[1], c.hlim) << c.material;
        EXPECT_EQ(p.Sigma_Flim[1], c.flim) << c.material;
        EXPECT_EQ(p.Sh[1], c.sh) << c.material;
        EXPECT_EQ(p.Sf[1], c.sf) << c.material;
        EXPECT_EQ(p.Mf[1], c.mf) << c.material;
        // QString::number writes up to six significant digits without trailing zeros, which is how
        // the edits show these values: 332.5 stays "332.5" and 1050 stays "1050".
        EXPECT_EQ(w.edtSigmaHd_1->text(), QString::number(c.hlim)) << c.material;
        EXPECT_EQ(w.edtSigmaFd_1->text(), QString::number(c.flim)) << c.material;
        EXPECT_EQ(w.edtSh_1->text(), QString::number(c.sh)) << c.material;
        EXPECT_EQ(w.edtMf_1->text(), QString::number(c.mf)) << c.material;
        EXPECT_EQ(w.edtSigmaHd_2->text(), "200");
        for (std::size_t g = 1; g <= 2; ++g) {
            EXPECT_EQ(p.Mh[g], before.Mh[g]) << g;
            EXPECT_EQ(p.Zr[g], before.Zr[g]) << g;
            EXPECT_EQ(p.Nfo[g], before.Nfo[g]) << g;
        }
        EXPECT_EQ(p.Sigma_Flim[2], before.Sigma_Flim[2]);
        EXPECT_EQ(p.Sh[2], before.Sh[2]);
        EXPECT_EQ(p.Sf[2], before.Sf[2]);
        EXPECT_EQ(p.Mf[2], before.Mf[2]);
        // The window goes before the dialog it refers to. With both gone, the next case's `Open`
        // builds new ones.
        W.reset();
        Materials.reset();
    }
}

// Without gear_b15.DBF the table is empty: the look-up copies zeros and the calculation stays
// disabled, with no message.
TEST_F(ResourceWindow, MissingMaterialTableLeavesTheCalculationDisabled)
{
    TempFolder empty("zalbo_nodata");
    // Set before `Open`, which makes the dialog and runs the look-up, so both meet the folder
    // without the table.
    Pair.DataDir = empty.Dir().string() + "/";
    Pair.Sigma_Hlim[1] = 0;
    // Made before the showing so that a box shown by the look-up would be recorded; no answer is
    // prepared because none is expected.
    BoxAnswers boxes;
    Open();
    // With a complete regime in the grid, a missing regime cannot be the reason for the disabled
    // items.
    Regime(150, 120, 1500, 10);
    EXPECT_EQ(Pair.Sigma_Hlim[1], 0);
    EXPECT_EQ(Pair.Sigma_Flim[1], 0);
    EXPECT_EQ(Pair.Sh[1], 0);
    EXPECT_EQ(W->edtSigmaHd_1->Value(), 0);
    EXPECT_FALSE(W->siCalc->isEnabled());
    EXPECT_FALSE(W->siCalc2->isEnabled());
    EXPECT_TRUE(boxes.Shown.empty());
}

// One failing condition at a time; the calculation items follow at once, without a message.
TEST_F(ResourceWindow, CalculationEnabledOnlyWithCompleteInputs)
{
    struct Case {
        const char* what;
        std::function<void(ResourceWindow&, BoxAnswers&)> spoil;
    };
    // Makes a step that retypes one edit. It captures a pointer to member, not an edit, because
    // the table of cases is built before the window of any case exists.
    const auto retype = [](TNumEdit* TFormResource::*edit, const char* text) {
        return [edit, text](ResourceWindow& t, BoxAnswers&) { Retype(*(*t.W.*edit), text); };
    };
    // The first case spoils nothing and shows that the items stay enabled. The limit of -600 shows
    // that a value must be above zero, not merely different from it.
    const Case cases[] = {
        {"nothing", [](ResourceWindow&, BoxAnswers&) {}},
        {"Sigma_Hlim 1", retype(&TFormResource::edtSigmaHd_1, "0")},
        {"Sigma_Hlim 2", retype(&TFormResource::edtSigmaHd_2, "-600")},
        {"Sigma_Flim 1", retype(&TFormResource::edtSigmaFd_1, "0")},
        {"Sigma_Flim 2", retype(&TFormResource::edtSigmaFd_2, "0")},
        {"Base_Res", retype(&TFormResource::edtBase_Res, "0")},
        {"N_Sat", [](ResourceWindow& t, BoxAnswers&) {
             // None of the window's number fields shows N_Sat, so it is changed in `Pair`
             // directly. The window notices only at its next check, which retyping Kkh brings
             // about even with a valid number.
             Pair.N_Sat = 0;
             Retype(*t.W->edtKkh, "0.6");
         }},
        {"no regime", [](ResourceWindow& t, BoxAnswers& boxes) {
             boxes.Answer(IDYES);
             t.W->siDeleteRegimeClick();
             // The delete's own question is dropped from the record, because the case ends by
             // expecting that the check itself showed no box.
             boxes.Shown.clear();
             // The last delete leaves the items as they were; the next check disables them.
             Retype(*t.W->edtKkh, "0.6");
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        BoxAnswers boxes;
        Open();
        Regime(150, 120, 1500, 10);
        // Without this start from enabled items, the spoiled cases would pass even if the items
        // were never enabled.
        ASSERT_TRUE(W->siCalc->isEnabled()) << c.what;
        c.spoil(*this, boxes);
        // The case is recognised by its text, so renaming it means changing it here too. The
        // std::string makes this a comparison of texts and not of pointers.
        const bool complete = std::string(c.what) == "nothing";
        EXPECT_EQ(W->siCalc->isEnabled(), complete) << c.what;
        EXPECT_EQ(W->siCalc2->isEnabled(), complete) << c.what;
        // The check also copies the number of regimes: 1 in most cases, 0 once the only one is
        // deleted.
        EXPECT_EQ(Pair.QuanRegime, W->mdBase->rowCount()) << c.what;
        EXPECT_TRUE(boxes.Shown.empty()) << c.what;
        W.reset();
        Materials.reset();
    }
}

// A number field is copied at once; the unit's text only at the next check.
TEST_F(ResourceWindow, InputsCopiedOnEveryChangeTheUnitAtTheNextCheck)
{
    Open();
    TFormResource& w = *W;
    Retype(*w.edtSh_2, "1.35");
    EXPECT_EQ(Pair.Sh[2], 1.35);
    w.cbMeasur_Res->lineEdit()->selectAll();
    // QTest::keyClicks reduces each character to Latin-1, which would lose Cyrillic letters, so
    // each one is sent as an event that carries its text.
    for (const QChar c : QStringLiteral("год"))
        QTest::sendKeyEvent(QTest::Click, w.cbMeasur_Res->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(w.cbMeasur_Res->currentText(), "год");
    // Still the unit of the last check, the one made by retyping Sh_2, with its spaces; typing in
    // the unit box copies nothing.
    EXPECT_EQ(Pair.Measur_Res, " час ");
    // A change in any number field runs the check that copies the unit, though this field has
    // nothing to do with it.
    Retype(*w.edtKkf, "0.7");
    EXPECT_EQ(Pair.Measur_Res, "год");
    EXPECT_EQ(Pair.Kkf, 0.7);
}

// The unit list is fixed: Enter on a typed unit adds no item, and the text as typed becomes the
// unit at the next check.
TEST_F(ResourceWindow, EnterOnATypedUnitAddsNoItem)
{
    Open();
    TFormResource& w = *W;
    const char* const checks[] = {"0.7", "0.8", "0.9"}; // each a change of a number: a check
    int check = 0;
    // Three kinds of text: one unlike any item, one that begins with the item "час", and one equal
    // to an item.
    for (const QString& unit : {QStringLiteral("мес"), QStringLiteral("часы"), QStringLiteral("км")}) {
        w.cbMeasur_Res->setFocus();
        w.cbMeasur_Res->lineEdit()->selectAll();
        for (const QChar c : unit)
            QTest::sendKeyEvent(QTest::Click, w.cbMeasur_Res->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        // By default an editable QComboBox appends the text entered with Enter to its list, which
        // would make the count 4 for "мес".
        QTest::keyClick(w.cbMeasur_Res->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(w.cbMeasur_Res->count(), 3) << unit.toStdString();
        EXPECT_EQ(w.cbMeasur_Res->itemText(0), "км");
        EXPECT_EQ(w.cbMeasur_Res->itemText(1), "час");
        EXPECT_EQ(w.cbMeasur_Res->itemText(2), "цикл");
        EXPECT_EQ(w.cbMeasur_Res->currentText(), unit);
        Retype(*w.edtKkf, checks[check++]);
        EXPECT_EQ(Pair.Measur_Res, unit.toStdString());
    }
}

TEST_F(ResourceWindow, ClosingAndWritingCopyTheInputsAndTheSubject)
{
    Open();
    TFormResource& w = *W;
    w.memoSubjectCalc->setPlainText(QStringLiteral("Привод\nлебедки"));

    // Writing copies the inputs and the subject into `Pair` before it calls the shell. The fake
    // shell only records the call, so the subject can be read right after it.
    w.siWriteData2->trigger();
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"WriteDataFile"});
    // Every line of the memo ends with CR LF in `Pair`, the last one too, so a subject shown
    // without a final line end comes back with one.
    EXPECT_EQ(Pair.SubjectCalc, "Привод\r\nлебедки\r\n");

    // The system menu: the check and the subject, nothing else.
    w.memoSubjectCalc->setPlainText(QStringLiteral("Привод"));
    w.cbMeasur_Res->setEditText(QStringLiteral("цикл"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Pair.SubjectCalc, "Привод\r\n");
    EXPECT_EQ(Pair.Measur_Res, "цикл");

    // The return to the main window closes it once the click is over.
    Open();
    w.memoSubjectCalc->setPlainText(QStringLiteral("Лебедка"));
    w.siGoMain->trigger();
    // The close is left to the event loop, so the window is still visible when the action returns
    // and is gone after processEvents.
    EXPECT_TRUE(w.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Pair.SubjectCalc, "Лебедка\r\n");
    // The single call is the one from the write above: neither way of closing writes the data
    // file.
    EXPECT_EQ(Shell.Calls, std::vector<std::string>{"WriteDataFile"});
}

// Each showing translates the window from its sources: caption, page, label, hint, the grid's
// two-level titles and the unit's items, the unit's text kept.
TEST_F(ResourceWindow, ShowingTranslatesIt)
{
    // The dictionary is given as bytes in code page 1251, one quoted pair a line. The title of the
    // contact load is left out, so it has to stay in Russian beside its translated neighbour.
    LoadDictionaryBytes(Utf8ToCp1251("\"Расчет на выносливость.\"=\"Durability.\"\r\n"
                                     "\"Режимы нагружения\"=\"Load regimes\"\r\n"
                                     "\"Параметры\"=\"Parameters\"\r\n"
                                     "\"Добавить режим\"=\"Add a regime\"\r\n"
                                     "\"Исходная нагрузка, Н*м|изгиб\"=\"Load, N*m|bending\"\r\n"
                                     "\"час\"=\"hour\"\r\n"));
    // A unit other than the translated "час", so that renaming that item must not disturb the text
    // in the box.
    Pair.Measur_Res = "цикл";
    // The second round shows the same window again, when its captions are already English.
    for (int showing = 1; showing <= 2; ++showing) {
        Open();
        TFormResource& w = *W;
        EXPECT_EQ(w.windowTitle(), "Durability.") << showing;
        EXPECT_EQ(w.pcMain->tabText(1), "Load regimes") << showing;
        EXPECT_EQ(w.lblParams->text(), "Parameters") << showing;
        EXPECT_EQ(w.siAddRegime->toolTip(), "Add a regime") << showing;
        EXPECT_EQ(w.mdBase->headerData(1, Qt::Horizontal).toString(), "Load, N*m|bending") << showing;
        EXPECT_EQ(w.mdBase->headerData(0, Qt::Horizontal).toString(), "Исходная нагрузка, Н*м|контакт") << showing;
        EXPECT_EQ(w.cbMeasur_Res->itemText(1), "hour") << showing;
        EXPECT_EQ(w.cbMeasur_Res->currentText(), "цикл") << showing;
        w.close();
    }
    // The dictionary is shared by the whole process; left loaded, it would change the Russian
    // captions that other tests compare.
    FreeDictionary();
}

// Esc is also a key of the regime grid, where it cancels editing, so at the window it must not end
// the work.
TEST_F(ResourceWindow, EscapeDoesNotCloseIt)
{
    Open();
    QTest::keyClick(W.get(), Qt::Key_Escape);
    EXPECT_TRUE(W->isVisible());
}

TEST_F(ResourceWindow, F1ShowsItsHelpTopic)
{
    Open();
    QTest::keyClick(W.get(), Qt::Key_F1);
    // The help is looked up by name among the window's children, so it must be created with this
    // window as an ancestor. The assertion stops the test before a null pointer is used.
    auto* help = W->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Справка - Расчет на выносливость");
    EXPECT_TRUE(help->findChild<QPlainTextEdit*>()->toPlainText().contains("режим"));
    help->close();
}

TEST_F(ResourceWindow, NoControlLiesOutsideOrClipsItsCaptionOnAnyPage)
{
    Open();
    // Rows with numbers of different widths, from 0.25 to 3000, so that the grid is examined with
    // content.
    Regime(150, 120, 1500, 10);
    Regime(80, 80, 3000, 50);
    Regime(12.5, 12.5, 750, 0.25);
    for (QWidget* page : {W->tsPage1, W->tsRegime, W->tsSubjectCalc}) {
        // Only the current page of a tab widget is visible, so each page is brought to the front
        // before the window is examined.
        W->pcMain->setCurrentWidget(page);
        EXPECT_THAT(LayoutProblems(*W), ::testing::IsEmpty()) << page->objectName().toStdString();
    }
}

} // namespace

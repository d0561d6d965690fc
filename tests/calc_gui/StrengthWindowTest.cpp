/*
 * Drives a gear strength window through its real widgets and checks what reaches the global Pair,
 * the task file, the report and the host shell. Showing the window loads Pair into the fields,
 * each later edit copies the fields back, and the commands go out through a fake shell that
 * records its calls. Dialogs and message boxes are modal, so a test queues its driver or answer
 * before the click or trigger that opens them and looks at the outcome afterwards. Pair, the
 * material flags and the dictionary are globals that outlive a test, which is why the fixture
 * resets them around each one.
 */
#include "calc/gui/DT_Strength.h"

#include "calc/gui/DT_TypeGear.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/Placement.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/TempFolder.h"
#include "tests/calc/WorkedPair.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/FakeTaskShell.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What the report preview showed, and how far the calculation had got while it was open.
struct PreviewSeen {
    int Pages = 0;
    std::string Text;
    // Sampled while the preview is still open, so a test can tell the stage during the report from
    // the stage after it closes.
    std::uint8_t CalcStage = 0;
    std::vector<std::string> Calls;
};

// Fixture that owns one window and its fake shell. The window is built with the fixture, before
// SetUp fills Pair, so until the first show its fields hold the form's own defaults.
class StrengthWindow : public ::testing::Test {
protected:
    // The application object must exist before any widget. The window is a fixture member and is
    // constructed before SetUp runs, so only the suite-level hook comes early enough.
    static void SetUpTestSuite() { EnsureApplication(); }
    // Tests that loop over cases call this again to restore Pair between them. It leaves the
    // window and the recorded shell calls alone, so a loop that checks the calls clears them
    // itself.
    void SetUp() override
    {
        SetWorkedPair();
        Pair.DataDir = ZALBO_DATADIR;
        // The starting stage for every test: a calculation whose report was closed moves it to 2,
        // and a refused or failed one must leave it at 1.
        Pair.CalcStage = 1;
        ResetMaterialExchange();
        shell.FTaskFile = Folder.Path("task.tas");
    }
    void TearDown() override
    {
        // The window goes first, then the dictionary, so a translation loaded by one test cannot
        // change the Russian captions that the next one expects.
        w.hide();
        FreeDictionary();
    }

    // A modal driver that reads the preview's pages and closes it.
    ModalDrivers::Driver ReadPreview(PreviewSeen& seen)
    {
        // The driver keeps a reference to seen and runs later, inside the modal loop, so the
        // caller's PreviewSeen must live until the triggering command has returned.
        return [this, &seen](QDialog& shown) {
            ASSERT_EQ(&shown, frSCalcReport);
            const PreparedReport& report = frSCalcReport->frPreview->Report();
            seen.Pages = frSCalcReport->frPreview->PageCount();
            for (const ReportPage& page : report.Pages)
                for (const ReportLine& line : page.Lines)
                    for (const std::string& cell : line.Cells)
                        seen.Text += cell + "\n";
            // Stage and calls are copied before the click on Cancel, because closing the preview
            // is what lets the calculation finish and change the stage.
            seen.CalcStage = Pair.CalcStage;
            seen.Calls = shell.Calls;
            QTest::mouseClick(frSCalcReport->btnCancel, Qt::LeftButton, {}, {5, 5});
        };
    }

    // A number field as the user leaves it after typing or pasting.
    static void Put(TNumEdit* edit, const char* text) { edit->setText(QString::fromUtf8(text)); }

    TempFolder Folder{"zalbo_strength"};
    FakeTaskShell shell;
    // Declared after shell because it is constructed with a reference to it; members are destroyed
    // in reverse order, so the shell also outlives the window.
    TFormStrength w{shell};
};

TEST_F(StrengthWindow, ItsFormAsTheWindowDescriptionGivesIt)
{
    EXPECT_EQ(w.objectName(), "FormStrength");
    EXPECT_EQ(w.windowTitle(), "Расчет на прочность при действии максимальной нагрузки");
    EXPECT_EQ(w.property("HelpContext").toInt(), 231);
    EXPECT_EQ(w.size(), QSize(575, 272));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.pcMain->geometry(), w.rect());
    ASSERT_EQ(w.pcMain->count(), 2);
    EXPECT_EQ(w.pcMain->widget(0), w.tsPage1);
    EXPECT_EQ(w.pcMain->tabText(0), "Страница 1");
    EXPECT_EQ(w.pcMain->widget(1), w.tsSubjectCalc);
    EXPECT_EQ(w.pcMain->tabText(1), "Предмет расчета");
    EXPECT_EQ(w.memoSubjectCalc->parentWidget(), w.tsSubjectCalc);

    // A vertical tool bar on the left of the first page with the three items and their hints.
    auto* bar = w.tsPage1->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    // The field's origin is mapped into the page's coordinates, since x() alone is relative to the
    // field's direct parent and could not be compared with the bar's edge.
    EXPECT_LT(bar->geometry().right(), w.edtTypGear->mapTo(w.tsPage1, QPoint()).x());
    const QList<QAction*> items = bar->actions();
    ASSERT_EQ(items.size(), 3);
    const std::pair<QAction*, const char*> hints[] = {
        {w.siCalc, "Расчет"}, {w.siWriteData, "Записать данные"}, {w.siGoMain, "Возврат в главное окно"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i], hints[i].first);
        EXPECT_EQ(items[i]->toolTip(), hints[i].second);
        EXPECT_FALSE(items[i]->icon().isNull()) << hints[i].second;
    }
    EXPECT_EQ(w.siCalc->objectName(), "siCalc");
    EXPECT_FALSE(w.siCalc->isEnabled()) << "no input check has run yet";

    // The numbered rows: each caption to the left of its fields, gear 1 left of gear 2.
    struct Row {
        const char* caption;
        QWidget* gear1;
        QWidget* gear2;
    };
    const Row rows[] = {
        {"1. Вариант схем расположения передачи", w.edtTypGear, nullptr},
        {"2. Материал зубчатых колес", w.edtMaterial_1, w.edtMaterial_2},
        {"3. Допускаемые напряжения по контакту, МПа", w.edtSigmaHd_1, w.edtSigmaHd_2},
        {"4. Допускаемые напряжения по изгибу, МПа", w.edtSigmaFd_1, w.edtSigmaFd_2},
        {"5. Твердость активных поверхностей зубьев колес, HRC или HB", w.edtHRCHB_1, w.edtHRCHB_2},
        {"6. Расчетная нагрузка, Н*м", w.edtTh, nullptr},
        {"7. Число оборотов на ведущем колесе, об/мин", w.edtNved, nullptr},
    };
    // Holds the y of the previous row, so the rows must run strictly downwards in numbered order;
    // -1 lets the first row start at 0.
    int top = -1;
    for (const Row& r : rows) {
        // Captions are looked up by their visible text, so a changed wording fails here with the
        // expected caption in the message.
        QLabel* caption = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(r.caption))
                caption = l;
        ASSERT_NE(caption, nullptr) << r.caption;
        EXPECT_LT(caption->geometry().right(), r.gear1->x()) << r.caption;
        // Together with the next check, the caption must span the whole height of its field: a
        // field from 40 to 60 needs a caption that starts at 40 or above and ends at 60 or below.
        EXPECT_LE(caption->y(), r.gear1->y()) << r.caption;
        EXPECT_GE(caption->geometry().bottom(), r.gear1->geometry().bottom()) << r.caption;
        EXPECT_GT(r.gear1->y(), top) << r.caption;
        top = r.gear1->y();
        if (r.gear2) {
            EXPECT_EQ(r.gear2->y(), r.gear1->y()) << r.caption;
            EXPECT_GT(r.gear2->x(), r.gear1->geometry().right()) << r.caption;
        }
    }
    for (const char* heading : {"Параметры", "Ведущее колесо", "Ведомое колесо"}) {
        bool found = false;
        for (QLabel* l : w.findChildren<QLabel*>())
            found = found || l->text() == QString::fromUtf8(heading);
        EXPECT_TRUE(found) << heading;
    }
    EXPECT_EQ(w.sbTypGear_Answer->y(), w.edtTypGear->y());
    EXPECT_EQ(w.sbMaterial_1_Answer->y(), w.edtMaterial_1->y());
    EXPECT_EQ(w.sbMaterial_2_Answer->y(), w.edtMaterial_2->y());

    // Numeric fields without limits, "0" at first ("1" for the read-only scheme).
    for (TNumEdit* e : {w.edtTypGear, w.edtSigmaHd_1, w.edtSigmaHd_2, w.edtSigmaFd_1, w.edtSigmaFd_2, w.edtHRCHB_1,
                        w.edtHRCHB_2, w.edtTh, w.edtNved}) {
        const std::string name = e->objectName().toStdString();
        // A minimum and a maximum that are both 0 stand for no limit, not for a range holding only
        // 0; other tests put 1500 and -5 into such fields.
        EXPECT_EQ(e->MinValue(), 0) << name;
        EXPECT_EQ(e->MaxValue(), 0) << name;
        EXPECT_EQ(e->text(), e == w.edtTypGear ? "1" : "0") << name;
        EXPECT_EQ(e->isReadOnly(), e == w.edtTypGear) << name;
        // Only the two hardness fields take whole numbers; the others are floating point, though
        // all of them report three decimals.
        const bool whole = e == w.edtHRCHB_1 || e == w.edtHRCHB_2;
        EXPECT_EQ(e->ValueType(), whole ? TNumEdit::vtNmInteger : TNumEdit::vtNmFloat) << name;
        EXPECT_EQ(e->Decimals(), 3) << name;
    }
}

TEST_F(StrengthWindow, ShowingFillsTheFieldsFromThePair)
{
    // Pair keeps the subject with CRLF after each line, the last included. The memo shows plain
    // line feeds and no empty line at the end.
    Pair.SubjectCalc = "Редуктор привода\r\nвторая ступень\r\n";
    // Leaves the other page in front, so the check below proves that showing goes back to the
    // first page.
    w.pcMain->setCurrentWidget(w.tsSubjectCalc);
    w.show();
    // The flag must be down again after the fields are filled; while it is up, edits are not
    // copied to Pair.
    EXPECT_FALSE(Pair.DataLoading);
    EXPECT_EQ(w.pcMain->currentWidget(), w.tsPage1);
    EXPECT_EQ(w.focusWidget(), w.edtTypGear);
    const std::pair<QLineEdit*, const char*> shown[] = {
        {w.edtTypGear, "3"}, {w.edtMaterial_1, "40Х "}, {w.edtMaterial_2, "45"}, {w.edtSigmaHd_1, "900"},
        {w.edtSigmaHd_2, "700"}, {w.edtSigmaFd_1, "400"}, {w.edtSigmaFd_2, "300"}, {w.edtHRCHB_1, "45"},
        {w.edtHRCHB_2, "280"}, {w.edtTh, "150"}, {w.edtNved, "1500"}};
    for (const auto& [edit, text] : shown)
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << edit->objectName().toStdString();
    EXPECT_EQ(w.memoSubjectCalc->toPlainText(), "Редуктор привода\nвторая ступень");
    EXPECT_TRUE(w.CanCalc());
    EXPECT_TRUE(w.siCalc->isEnabled());

    // Shown again over incomplete data: the check runs once more and disables the calculation.
    w.hide();
    // Changed in Pair while the window is hidden, so the new 0 can reach the field only through
    // the next show, and the torque of 0 must then disable the calculation.
    Pair.Th = 0;
    w.show();
    EXPECT_EQ(w.edtTh->text(), "0");
    EXPECT_FALSE(w.siCalc->isEnabled());
}

// Each field change copies every input and checks them again; the calculation is enabled only
// with positive stresses, hardness and torque and a speed of 0 or more.
TEST_F(StrengthWindow, FieldChangesCopyAndEnable)
{
    w.show();
    struct Case {
        // A pointer to member names the field, so the table can be written without a window and
        // applied to w with .* in the loop.
        TNumEdit* TFormStrength::*edit;
        const char* text;
        bool enabled;
    };
    // The boundaries are the point: torque 0.001 passes and 0 does not, speed 0 passes and -1 does
    // not. Hardness text that is too large or no number also disables the calculation, and a
    // decimal comma is accepted.
    const Case cases[] = {
        {&TFormStrength::edtTh, "0", false},          {&TFormStrength::edtTh, "0.001", true},
        {&TFormStrength::edtSigmaHd_1, "0", false},   {&TFormStrength::edtSigmaHd_2, "0", false},
        {&TFormStrength::edtSigmaFd_1, "0", false},   {&TFormStrength::edtSigmaFd_2, "-5", false},
        {&TFormStrength::edtHRCHB_1, "0", false},     {&TFormStrength::edtHRCHB_2, "0", false},
        {&TFormStrength::edtHRCHB_1, "1e30", false},  {&TFormStrength::edtHRCHB_2, "abc", false},
        {&TFormStrength::edtNved, "-1", false},       {&TFormStrength::edtNved, "0", true},
        {&TFormStrength::edtSigmaHd_1, "950,5", true},
    };
    for (const Case& c : cases) {
        w.show();
        // The window must be hidden before Pair is reset, because a show on a visible window would
        // not load the fields again.
        w.hide();
        SetWorkedPair();
        Pair.DataDir = ZALBO_DATADIR;
        w.show();
        // Each case starts from an enabled calculation, so a disabled one afterwards is due to the
        // single field just changed.
        ASSERT_TRUE(w.siCalc->isEnabled());
        Put(w.*c.edit, c.text);
        EXPECT_EQ(w.siCalc->isEnabled(), c.enabled) << (w.*c.edit)->objectName().toStdString() << " " << c.text;
        EXPECT_EQ(w.CanCalc(), c.enabled);
    }
    // Left by the last case of the table, where the text 950,5 with a comma was read as 950.5.
    EXPECT_EQ(Pair.Sigma_Hd[1], 950.5);

    // A change copies all inputs, the material names and a pasted huge scheme included.
    w.edtMaterial_2->setText("Сталь 45");
    // Read-only stops the keyboard but not setText. The value is far too large for a scheme
    // number, and the next copy stores 0 for it.
    w.edtTypGear->setText("1e30");
    // End puts the cursor behind the 45 loaded from the pair, so typing 1 gives 451. That one edit
    // also carries over the material and scheme set above.
    QTest::keyClick(w.edtHRCHB_1, Qt::Key_End);
    QTest::keyClicks(w.edtHRCHB_1, "1");
    EXPECT_EQ(Pair.HRCHB[1], 451);
    EXPECT_EQ(Pair.Mater_Gears[2], "Сталь 45");
    EXPECT_EQ(Pair.Typ_Gear, 0);
    // Halves go to the even neighbour: 100.5 becomes 100, while 101.5 below becomes 102.
    Put(w.edtHRCHB_2, "100.5");
    EXPECT_EQ(Pair.HRCHB[2], 100);
    Put(w.edtHRCHB_2, "101.5");
    EXPECT_EQ(Pair.HRCHB[2], 102);
}

TEST_F(StrengthWindow, NothingIsCopiedWhileDataAreLoading)
{
    w.show();
    // While the flag is up an edit changes only the field, and neither the copy nor the check
    // runs, so the calculation stays enabled even with a torque of 0.
    Pair.DataLoading = true;
    Put(w.edtTh, "0");
    Put(w.edtSigmaHd_1, "1");
    EXPECT_EQ(Pair.Th, 150);
    EXPECT_EQ(Pair.Sigma_Hd[1], 900);
    EXPECT_TRUE(w.siCalc->isEnabled());
    Pair.DataLoading = false;
    // Edits made during loading are not lost: this change of the speed copies all the fields, so
    // the torque of 0 and the stress of 1 arrive with it and disable the calculation.
    Put(w.edtNved, "10");
    EXPECT_EQ(Pair.Th, 0);
    EXPECT_EQ(Pair.Sigma_Hd[1], 1);
    EXPECT_FALSE(w.siCalc->isEnabled());
}

// The worked pair through the window: the task is written first when the host called, then the
// report shows, and only its closing completes the stage.
TEST_F(StrengthWindow, WholePairCalculatedAndReported)
{
    for (const bool fromHost : {true, false}) {
        // The first pass ends with stage 2 and filled results, so the second needs a fresh pair.
        SetUp();
        shell.Calls.clear();
        shell.FFromHost = fromHost;
        // Removes the file written in the host pass, since the second pass must prove that no file
        // is created without a host. Nothing happens if it is not there.
        std::filesystem::remove(shell.FTaskFile);
        w.show();
        PreviewSeen seen;
        ModalDrivers modal;
        // Queued before the trigger, which returns only after the preview has been closed.
        modal.Then(ReadPreview(seen));
        w.siCalc->trigger();
        EXPECT_EQ(modal.Shown(), 1);
        EXPECT_GT(seen.Pages, 0);
        // The report rounds to three decimals: 795.905636639523 in Pair is printed as 795.906.
        EXPECT_NE(seen.Text.find("795.906"), std::string::npos) << seen.Text; // Sighr
        EXPECT_NE(seen.Text.find("529.153"), std::string::npos) << seen.Text; // Sigfp1
        EXPECT_EQ(seen.Text.find('['), std::string::npos) << seen.Text;
        // The stage is still 1 while the report is open and becomes 2 only after it closes,
        // whereas the shell has already been told CalculationDone by then.
        EXPECT_EQ(seen.CalcStage, 1);
        EXPECT_EQ(Pair.CalcStage, 2);
        EXPECT_EQ(seen.Calls, std::vector<std::string>{"CalculationDone"});
        EXPECT_EQ(std::filesystem::exists(shell.FTaskFile), fromHost);
        EXPECT_NEAR(Pair.Sighr, 795.905636639523, 1e-9);
        EXPECT_EQ(frSCalcReport, nullptr);
        w.hide();
    }
}

// The limit between the two hardness scales lies just above 100. An input of 100 is kept as HRC
// with 700 as its HB value, while 101 is kept as HB with 20 as its HRC value; both arrays are
// filled for both gears.
TEST_F(StrengthWindow, HardnessOf100IsRockwellAnd101Brinell)
{
    w.show();
    Put(w.edtHRCHB_1, "100");
    Put(w.edtHRCHB_2, "101");
    PreviewSeen seen;
    ModalDrivers modal;
    modal.Then(ReadPreview(seen));
    w.siCalc->trigger();
    EXPECT_EQ(Pair.HRC[1], 100);
    EXPECT_EQ(Pair.HB[1], 700);
    EXPECT_EQ(Pair.HB[2], 101);
    EXPECT_EQ(Pair.HRC[2], 20);
}

// A refusal or an arithmetic fault: a box, nothing written, no report, the stage as it was.
TEST_F(StrengthWindow, RefusedCalculationWritesNothing)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and change the
        // global Pair.
        void (*spoil)();
        const char* message;
    };
    // The window's first showing comes first: its scheme field then still holds the form's 1.
    for (const Case& c : {Case{"scheme 0 from a task file", [] { Pair.Typ_Gear = 0; }, "от 1 до 7"},
                          Case{"scheme 9 from a task file", [] { Pair.Typ_Gear = 9; }, "от 1 до 7"},
                          Case{"no geometry calculation", [] { Pair.D1 = 0; }, "Арифметическая ошибка"}}) {
        SetUp();
        shell.Calls.clear();
        // Must follow SetUp, which would restore the good values, and precede show, which loads
        // them into the fields.
        c.spoil();
        // A marker no calculation here produces; finding 123 afterwards shows that the refused run
        // did not store its results.
        Pair.Sighr = 123;
        w.show();
        BoxAnswers boxes;
        boxes.Answer(IDOK);
        w.siCalc->trigger();
        ASSERT_EQ(boxes.Shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
        EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
        EXPECT_THAT(boxes.Shown[0].Text, HasSubstr(c.message)) << c.what;
        EXPECT_THAT(shell.Calls, IsEmpty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(shell.FTaskFile)) << c.what;
        EXPECT_EQ(Pair.CalcStage, 1) << c.what;
        EXPECT_EQ(Pair.Sighr, 123) << c.what;
        w.hide();
    }
}

TEST_F(StrengthWindow, FailedTaskWriteKeepsTheResultsAndShowsNoReport)
{
    const std::string file = Folder.Write("readonly.tas", "[IniData]\r\nZ1=20\r\n");
    // Without write permission the opening fails with EACCES. This needs an ordinary user account,
    // because root is not held back by the mode bits.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    shell.FTaskFile = file;
    w.show();
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    w.siCalc->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
    // The system's own wording is taken through strerror, so the comparison does not depend on the
    // platform's text for this error.
    EXPECT_EQ(boxes.Shown[0].Text, "Unable to write to " + file + "\r\n" + std::strerror(EACCES));
    // The failure comes after the results are stored and the shell is told, so both remain. Only
    // the report and the step to stage 2 are missing.
    EXPECT_THAT(shell.Calls, ElementsAre("CalculationDone"));
    EXPECT_EQ(Pair.CalcStage, 1);
    EXPECT_NEAR(Pair.Sighr, 795.905636639523, 1e-9);
}

// The scheme button: the dialog opens on the window's scheme and gives its choice back on OK only.
TEST_F(StrengthWindow, SchemeChosenInTheDialog)
{
    // One visit to the scheme dialog: the scheme in Pair before it, the user's action, the number
    // the dialog opens with, and the scheme expected in both the field and Pair afterwards.
    struct Case {
        const char* what;
        std::int32_t before;
        // A std::function rather than a plain pointer, because some of the answers capture the
        // click helper.
        std::function<void(TdlgChoiceTypGear&)> answer;
        int shownInDialog;
        const char* after;
    };
    const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, {9, 9}); };
    // A double click chooses and closes at once, while a single click needs Да. The dialog opens a
    // scheme of 9 as 7, the highest it offers: Отмена leaves 9 in the window, and Да brings back 7
    // even though nothing was clicked.
    const Case cases[] = {
        {"double click", 3, [](TdlgChoiceTypGear& d) { QTest::mouseDClick(d.Label6, Qt::LeftButton, {}, {9, 9}); }, 3,
         "6"},
        {"click, Да", 3, [&](TdlgChoiceTypGear& d) { click(d.Label51), click(d.btnOk); }, 3, "5"},
        {"click, Отмена", 3, [&](TdlgChoiceTypGear& d) { click(d.Label2), click(d.btnCancel); }, 3, "3"},
        {"9 from a task file, Отмена", 9, [&](TdlgChoiceTypGear& d) { click(d.btnCancel); }, 7, "9"},
        {"9 from a task file, Да", 9, [&](TdlgChoiceTypGear& d) { click(d.btnOk); }, 7, "7"},
    };
    for (const Case& c : cases) {
        Pair.Typ_Gear = c.before;
        w.show();
        int inDialog = 0;
        ModalDrivers modal;
        modal.Then([&](QDialog& shown) {
            // The cast to a reference throws if some other dialog was opened, so the answer cannot
            // act on the wrong window.
            auto& d = dynamic_cast<TdlgChoiceTypGear&>(shown);
            inDialog = d.edtTypGear->value();
            c.answer(d);
        });
        QTest::mouseClick(w.sbTypGear_Answer, Qt::LeftButton);
        EXPECT_EQ(modal.Shown(), 1) << c.what;
        EXPECT_EQ(inDialog, c.shownInDialog) << c.what;
        EXPECT_EQ(w.edtTypGear->text(), c.after) << c.what;
        EXPECT_EQ(Pair.Typ_Gear, std::stoi(c.after)) << c.what;
        w.hide();
    }
}

// The material library stand-in answers "40Х" with its own values.
TEST_F(StrengthWindow, MaterialChosenFromTheLibrary)
{
    // Limits other than 0 are set first, so the zeros expected below show that a library choice
    // clears them.
    Pair.Sigma_Hlim[1] = 630;
    Pair.Sigma_Flim[1] = 500;
    Pair.Mater_Gears[1] = "40Х";
    w.show();
    QTest::mouseClick(w.sbMaterial_1_Answer, Qt::LeftButton);
    EXPECT_EQ(w.edtMaterial_1->text(), "40Х");
    EXPECT_EQ(w.edtSigmaHd_1->text(), "580");
    EXPECT_EQ(w.edtSigmaFd_1->text(), "290");
    EXPECT_EQ(w.edtHRCHB_1->text(), "280");
    EXPECT_EQ(Pair.Sigma_Hd[1], 580);
    EXPECT_EQ(Pair.HRCHB[1], 280);
    EXPECT_EQ(Pair.Mater_Gears[1], "40Х");
    EXPECT_EQ(Pair.Sigma_Hlim[1], 0);
    EXPECT_EQ(Pair.Sigma_Flim[1], 0);
    // The flag is kept per gear: choosing for gear 1 must not mark gear 2.
    EXPECT_TRUE(MaterialFromLibrary[1]);
    EXPECT_FALSE(MaterialFromLibrary[2]);

    // Gear 2 with a blank name starts from gear 1's material.
    w.edtMaterial_2->setText("   ");
    // Three spaces count as blank. The lookup therefore uses 40Х from gear 1 and fills gear 2 with
    // the same 580 and 280, replacing its own 700 and 280.
    QTest::mouseClick(w.sbMaterial_2_Answer, Qt::LeftButton);
    EXPECT_EQ(w.edtMaterial_2->text(), "40Х");
    EXPECT_EQ(w.edtSigmaHd_2->text(), "580");
    EXPECT_EQ(Pair.HRCHB[2], 280);
    EXPECT_TRUE(MaterialFromLibrary[2]);
}

TEST_F(StrengthWindow, MissingOrRefusingLibraryChangesNothing)
{
    struct Case {
        const char* what;
        std::string dataDir;
        const char* name;
    };
    // Two ways to get no material: a data folder without the library, and the usual folder with a
    // name that the library does not accept.
    for (const Case& c : {Case{"missing library", Folder.Path("") , "40Х"}, Case{"refusal", ZALBO_DATADIR, "unknown"}}) {
        SetUp();
        // Set after SetUp, which would put the usual data folder back.
        Pair.DataDir = c.dataDir;
        Pair.Mater_Gears[1] = c.name;
        Pair.Sigma_Hlim[1] = 630;
        w.show();
        QTest::mouseClick(w.sbMaterial_1_Answer, Qt::LeftButton);
        EXPECT_EQ(w.edtMaterial_1->text(), c.name) << c.what;
        EXPECT_EQ(w.edtSigmaHd_1->text(), "900") << c.what;
        EXPECT_EQ(w.edtHRCHB_1->text(), "45") << c.what;
        // A successful choice sets this limit to 0, so 630 shows that nothing was taken over, not
        // even in part.
        EXPECT_EQ(Pair.Sigma_Hlim[1], 630) << c.what;
        EXPECT_FALSE(MaterialFromLibrary[1]) << c.what;
        w.hide();
    }
}

// Writing the data and both ways of closing take the subject text and the inputs along.
TEST_F(StrengthWindow, WritingAndClosingCopyTheSubjectAndTheInputs)
{
    w.show();
    w.memoSubjectCalc->setPlainText("Привод\nлебедки");
    w.edtMaterial_1->setText("18ХГТ");
    w.siWriteData->trigger();
    EXPECT_THAT(shell.Calls, ElementsAre("WriteDataFile"));
    // Each line of the memo gets CRLF, the last one too, so two lines on screen become two
    // terminated lines in Pair.
    EXPECT_EQ(Pair.SubjectCalc, "Привод\r\nлебедки\r\n");
    EXPECT_EQ(Pair.Mater_Gears[1], "18ХГТ");

    // Esc does not close it; "Возврат в главное окно" closes it once the events are handled.
    QTest::keyClick(w.edtTh, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Changed after the write command, so the new subject and material can reach Pair only through
    // the closing.
    w.memoSubjectCalc->setPlainText("Привод");
    w.edtMaterial_2->setText("45Х");
    w.siGoMain->trigger();
    EXPECT_TRUE(w.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Pair.SubjectCalc, "Привод\r\n");
    EXPECT_EQ(Pair.Mater_Gears[2], "45Х");

    // The close box as well.
    w.show();
    w.memoSubjectCalc->clear();
    w.close();
    EXPECT_FALSE(w.isVisible());
    // An empty memo gives an empty subject, not a single line end.
    EXPECT_EQ(Pair.SubjectCalc, "");
}

// An error that ends a command the window does not catch itself, such as the main window's write
// of the data file, is shown in a stop box, and the window stays open for the next command.
TEST_F(StrengthWindow, AnErrorThatEndsACommandIsShownAndTheWindowStays)
{
    // Records the call before it throws, so the test can see both that the command reached the
    // shell and how its error was handled.
    struct FailingShell : FakeTaskShell {
        void WriteDataFile() override
        {
            FakeTaskShell::WriteDataFile();
            throw std::runtime_error("Нет места на диске");
        }
    };
    // Declared before the window that refers to it. The fixture's own window stays hidden here,
    // but both windows work on the same Pair.
    FailingShell failing;
    TFormStrength window(failing);
    window.show();
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    window.siWriteData->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Text, "Нет места на диске");
    EXPECT_THAT(failing.Calls, ElementsAre("WriteDataFile"));
    EXPECT_TRUE(window.isVisible());
    // Proves that the window still works after the error: the edit is copied to Pair as usual.
    window.edtTh->setText("200");
    EXPECT_EQ(Pair.Th, 200) << "the window still takes its inputs";
}

TEST_F(StrengthWindow, ShowingTranslatesItAfreshAndCentresIt)
{
    // The dictionary is read as CP1251 bytes, so the UTF-8 literal is converted first; otherwise
    // its Russian keys would not match the captions.
    LoadDictionaryBytes(Utf8ToCp1251("\"Страница 1\"=\"Page 1\"\r\n"
                                     "\"Расчет\"=\"Calculate\"\r\n"
                                     "\"6. Расчетная нагрузка, Н*м\"=\"6. Torque, N*m\"\r\n"));
    // The same word as a dictionary key, so it would turn into Calculate if the memo were
    // translated along with the captions.
    Pair.SubjectCalc = "Расчет\r\n";
    // The second round shows that hiding and showing again keeps both the translation and the
    // position.
    for (int showing = 1; showing <= 2; ++showing) {
        w.show();
        EXPECT_EQ(w.pcMain->tabText(0), "Page 1") << showing;
        EXPECT_EQ(w.siCalc->toolTip(), "Calculate") << showing;
        EXPECT_EQ(w.findChild<QLabel*>("Label6")->text(), "6. Torque, N*m") << showing;
        // The subject is the user's text: never translated.
        EXPECT_EQ(w.memoSubjectCalc->toPlainText(), "Расчет") << showing;
        // Centring counts the frame with its title bar, so the expected position is worked out
        // from the frame size and not from the client area.
        EXPECT_EQ(w.pos(), CenterWindowOnScreen(w.frameGeometry().size(), w.screen()->geometry().size()));
        w.hide();
    }
}

TEST_F(StrengthWindow, F1ShowsItsHelpTopic)
{
    w.show();
    // The help window is not modal: the key press returns with it open, so it is found as a child
    // of the window and needs no driver.
    QTest::keyClick(w.edtTh, Qt::Key_F1);
    auto* help = w.findChild<QWidget*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Справка - Расчет на прочность при действии максимальной нагрузки");
    EXPECT_THAT(help->findChild<QPlainTextEdit*>()->toPlainText().toStdString(), HasSubstr("Записать данные"));
    help->close();
}

TEST_F(StrengthWindow, NoControlLiesOutsideOrClipsItsCaption)
{
    w.show();
    for (QWidget* page : {w.tsPage1, w.tsSubjectCalc}) {
        // A page that is not current is hidden by the tab control, so each one is brought to the
        // front before its layout is checked.
        w.pcMain->setCurrentWidget(page);
        EXPECT_THAT(LayoutProblems(w), IsEmpty()) << page->objectName().toStdString();
    }
}

} // namespace

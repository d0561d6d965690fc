/*
 * Runs the two cutter choosers, the plain one and its helical descendant, against fixture tables
 * and checks which cutters they offer and what they hand back. The global Pair decides the module,
 * the helix angle and the tooth numbers; FGear says which gear is to be cut and FZoCurrent which
 * cutter is in use. These are set before the modal run, because the list is filled on showing. An
 * accepted run leaves the chosen row in the F fields, and a rejected one leaves them as the caller
 * set them. When nothing suits, a warning box appears during showing and the dialog then closes
 * unaided, so those tests queue the box's answer beforehand.
 */
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"

#include "calc/core/CutterChoice.h"
#include "calc/core/GearPairData.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/Placement.h"
#include "tests/Watchdog.h"
#include "tests/calc/CutterTables.h"
#include "tests/calc_gui/ChoiceDialogs.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The box is expected to show both lines as one text joined by CR LF, although the dictionary has
// a separate entry for each line.
const char* const NoCutter = "В базе данных нет долбяка с данным модулем!\r\n"
                             "Дополните базу данных или измените исходные данные";

// The pair and the dictionary are process-wide, so they are set up before each test and cleared
// after it. Tests may change Pair freely, but have to do so before the dialog is shown.
class CutterDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override { SetUpCutterPair(dir); }
    void TearDown() override
    {
        FreeDictionary();
        ResetGearPairData();
    }

    // The dialog the geometry window makes for the pair: the helical one when Betn is not 0.
    static std::unique_ptr<TFormChoiceHollow> Make(std::uint16_t gear, std::uint16_t zoCurrent)
    {
        // The helical form derives from the plain one, so a pointer to the base lets the tests
        // read the grid and the labels of either in the same way.
        std::unique_ptr<TFormChoiceHollow> d;
        if (Pair.Betn == 0)
            d = std::make_unique<TFormChoiceHollow>();
        else
            d = std::make_unique<TFormChoiceHollowSlant>();
        // Neither constructor takes these values, so they have to be in place before the dialog is
        // run.
        d->FGear = gear;
        d->FZoCurrent = zoCurrent;
        return d;
    }

    // What the dialog shows once shown; it is then left with Esc.
    struct Shown {
        std::vector<std::string> rows;
        int current = -1;
        std::string type, module;
    };
    // Unlike a dialog built inside the helper, this one belongs to the caller, who can still look
    // at its fields after Esc has ended the run.
    static Shown Show(TFormChoiceHollow& d)
    {
        Shown s;
        RunDialog(d, [&](QDialog&) {
            s.rows = GridRows(*d.rdgHollow);
            s.current = d.rdgHollow->currentRow();
            s.type = d.lblType->text().toStdString();
            s.module = d.lblMn->text().toStdString();
            QTest::keyClick(d.rdgHollow, Qt::Key_Escape);
        });
        return s;
    }

    DbfFixtureDir dir;
};

TEST_F(CutterDialog, BothFormsAsTheirLayoutsGiveThem)
{
    // Neither form is shown in this test, so the checks see the bare layout before any list,
    // module or type has been filled in.
    TFormChoiceHollow spur;
    TFormChoiceHollowSlant helical;
    struct Case {
        TFormChoiceHollow* d;
        const char* name;
        QSize size;
        int gridWidth;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {&spur, "FormChoiceHollow", {356, 348}, 346,
         {"Число зубьев", "Диаметр окружности вершин", "Коэффициент высоты головки зуба", "Нормальная толщина зуба"}},
        {&helical, "FormChoiceHollowSlant", {436, 351}, 425,
         {"Число зубьев", "Диаметр окружности вершин", "Угол наклона зубьев", "Коэффициент высоты головки зуба",
          "Нормальная толщина зуба"}},
    };
    for (const Case& c : cases) {
        TFormChoiceHollow& d = *c.d;
        EXPECT_EQ(d.objectName(), c.name);
        EXPECT_EQ(d.windowTitle(), "Выбор долбяка");
        EXPECT_EQ(d.size(), c.size) << c.name;
        EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "a dialog border: no resizing";
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Even the helical form starts with the spur caption; the right type is put in on showing.
        EXPECT_EQ(d.lblType->text(), "Тип - прямозубый");
        EXPECT_EQ(d.lblMn->text(), "Модуль - ");
        EXPECT_EQ(d.rdgHollow->width(), c.gridWidth) << c.name;
        EXPECT_EQ(GridTitles(*d.rdgHollow), c.titles) << c.name;
        EXPECT_EQ(d.rdgHollow->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(d.rdgHollow->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(d.btnOk->text(), "Да");
        EXPECT_TRUE(d.btnOk->isDefault());
        EXPECT_EQ(d.btnCancel->text(), "Отмена");
    }
    // The helical form is 80 pixels wider, 436 against 356, for its additional angle column, and
    // its buttons move along with the edge.
    EXPECT_GT(helical.btnOk->x(), spur.btnOk->x()) << "moved right";
    EXPECT_GT(helical.btnCancel->x(), spur.btnCancel->x());
}

TEST_F(CutterDialog, ListsTheCuttersThatSuitTheGearWithADecimalComma)
{
    struct Case {
        double mn;
        std::uint16_t gear;
        std::vector<std::string> rows;
        const char* module;
    };
    // A cutter is left out when its tooth number divides that of the gear or is a multiple of it.
    // So 20, 40 and 80 are missing for 40 teeth but return for 81, while 27 drops out there
    // because 81 = 3 * 27. The row of 34 standing before 27 shows that the list is not sorted by
    // teeth.
    const Case cases[] = {
        // 40 teeth: 20 divides 40, 40 equals it, 80 is a multiple of it.
        {2, 1, {"25 | 55,2 | 1,25 | 3,36", "34 | 73,2 | 1,25 | 3,355", "27 | 59,2 | 1,25 | 3,36"}, "Модуль - 2 мм"},
        // 81 teeth: 27 divides it.
        {2, 2,
         {"20 | 45,2 | 1,25 | 3,36", "25 | 55,2 | 1,25 | 3,36", "34 | 73,2 | 1,25 | 3,355", "40 | 85,2 | 1,25 | 3,36",
          "80 | 165,2 | 1,25 | 3,36"},
         "Модуль - 2 мм"},
        // The module exactly: 2.250 qualifies, 2.2 does not.
        {2.25, 1, {"34 | 82,35 | 1,25 | 3,78"}, "Модуль - 2,25 мм"},
        {2.5, 1, {"30 | 80 | 1,3 | 3,9"}, "Модуль - 2,5 мм"},
    };
    for (const Case& c : cases) {
        // Only the module of the pair changes; the tables stay the same, so any difference in the
        // rows comes from the filter.
        Pair.Mn = c.mn;
        const auto d = Make(c.gear, 0);
        const Shown s = Show(*d);
        EXPECT_EQ(s.rows, c.rows) << c.mn << " gear " << c.gear;
        EXPECT_EQ(s.type, "Тип - прямозубый");
        EXPECT_EQ(s.module, c.module);
    }
}

TEST_F(CutterDialog, HelixAngleChoosesTheTableAndShowsTheCuttersAngle)
{
    struct Case {
        double betn;
        std::vector<std::string> rows;
    };
    // The boundary belongs to the lower range: at exactly 20° the cutters of about 15° are listed,
    // and one second more brings the cutter of 23°. The angle column shows the cutter's own angle,
    // not that of the pair.
    const Case cases[] = {
        {Radians(20, 0, 0), {"38 | 84,12 | 15°00'00\" | 1,25 | 3,36", "33 | 73,12 | 15°25'30\" | 1,25 | 3,36"}},
        {Radians(20, 0, 1), {"34 | 79,12 | 23°00'00\" | 1,25 | 3,36"}},
    };
    for (const Case& c : cases) {
        Pair.Betn = c.betn;
        const auto d = Make(1, 0);
        // An ASSERT, because the rows expected below have the angle column that only the helical
        // form has.
        ASSERT_NE(dynamic_cast<TFormChoiceHollowSlant*>(d.get()), nullptr);
        const Shown s = Show(*d);
        EXPECT_EQ(s.rows, c.rows) << c.betn;
        EXPECT_EQ(s.type, "Тип - косозубый");
    }
}

TEST_F(CutterDialog, PreselectsTheCutterInUseElseTheFirstRow)
{
    struct Case {
        std::uint16_t zoCurrent;
        int current;
    };
    // Gear 2 gets the rows 20, 25, 34, 40 and 80, so 34 is row 2 and 80 is row 4. A cutter that is
    // not listed, such as 99, and 0 for no cutter both fall back to row 0.
    const Case cases[] = {{0, 0}, {34, 2}, {80, 4}, {99, 0}};
    for (const Case& c : cases) {
        const auto d = Make(2, c.zoCurrent);
        bool selected = false;
        RunDialog(*d, [&](QDialog&) {
            // Qt keeps the current row and the selection apart, so both are checked: the row a
            // person sees highlighted has to be the one that would be taken.
            selected = d->rdgHollow->selectionModel()->isRowSelected(c.current, {});
            d->close();
        });
        EXPECT_EQ(d->rdgHollow->currentRow(), c.current) << c.zoCurrent;
        EXPECT_TRUE(selected) << c.zoCurrent;
    }
}

TEST_F(CutterDialog, OkEnterOrADoubleClickTakesTheCurrentRow)
{
    struct Case {
        const char* way;
        std::function<void(TFormChoiceHollow&)> take;
    };
    // Each way takes the row of 34 teeth; the cutter of 25 teeth is preselected.
    const Case cases[] = {
        {"OK", [](TFormChoiceHollow& d) {
             // The single click only makes the row current; the dialog stays open until OK is
             // pressed.
             QTest::mouseClick(d.rdgHollow->viewport(), Qt::LeftButton, {}, RowCentre(*d.rdgHollow, 1));
             QTest::mouseClick(d.btnOk, Qt::LeftButton);
         }},
        {"Enter", [](TFormChoiceHollow& d) {
             // The cutter of 25 teeth is row 0 of the list for gear 1, so one step down reaches
             // the 34 teeth in row 1.
             QTest::keyClick(d.rdgHollow, Qt::Key_Down);
             QTest::keyClick(d.rdgHollow, Qt::Key_Return);
         }},
        {"double click", [](TFormChoiceHollow& d) { DoubleClickRow(*d.rdgHollow, 1); }},
    };
    for (const Case& c : cases) {
        TFormChoiceHollow d;
        d.FGear = 1;
        d.FZoCurrent = 25;
        // A leftover angle goes in so that the empty string checked below proves that taking a row
        // overwrites it.
        d.FBetaS = "stale";
        const int result = RunDialog(d, [&](QDialog&) { c.take(d); });
        EXPECT_EQ(result, QDialog::Accepted) << c.way;
        EXPECT_FALSE(d.isVisible()) << c.way;
        EXPECT_EQ(d.FZo, 34) << c.way;
        EXPECT_DOUBLE_EQ(d.FDao, 73.2) << c.way;
        EXPECT_DOUBLE_EQ(d.FFo, 1.25) << c.way;
        EXPECT_DOUBLE_EQ(d.FSno, 3.355) << c.way;
        EXPECT_EQ(d.FBetaS, "") << "a spur cutter has no angle";
    }
}

TEST_F(CutterDialog, HelicalOkReturnsTheAngleTheHelixFieldsTake)
{
    // At 15° the list has the cutters of 38 and 33 teeth. With 33 in use row 1 is preselected, and
    // Enter alone has to take it.
    Pair.Betn = Radians(15, 0, 0);
    TFormChoiceHollowSlant d;
    d.FGear = 1;
    d.FZoCurrent = 33;
    EXPECT_EQ(RunDialog(d, [&](QDialog&) { QTest::keyClick(d.rdgHollow, Qt::Key_Return); }), QDialog::Accepted);
    EXPECT_EQ(d.FZo, 33);
    EXPECT_DOUBLE_EQ(d.FDao, 73.12);
    EXPECT_EQ(d.FBetaS, "15°25'30\"");
    // The returned text must be in the form that the helix fields can split again, here into 15,
    // 25 and 30. A change of the degree, minute or second signs on one side only would break this
    // round trip.
    const HelixFields f = HelixFieldsOfBetaS(d.FBetaS);
    EXPECT_EQ(f.Deg, 15);
    EXPECT_EQ(f.Min, 25);
    EXPECT_EQ(f.Sec, 30);
}

TEST_F(CutterDialog, CancelEscapeAndTheCloseBoxTakeNothing)
{
    struct Case {
        const char* way;
        std::function<void(TFormChoiceHollow&)> leave;
    };
    const Case cases[] = {
        {"Cancel", [](TFormChoiceHollow& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); }},
        {"Esc", [](TFormChoiceHollow& d) { QTest::keyClick(d.rdgHollow, Qt::Key_Escape); }},
        {"close box", [](TFormChoiceHollow& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        TFormChoiceHollow d;
        d.FGear = 1;
        // None of the rows offered for this gear has 7 teeth or a diameter of 1.5, so any write to
        // these fields on leaving would show.
        d.FZo = 7;
        d.FDao = 1.5;
        const int result = RunDialog(d, [&](QDialog&) { c.leave(d); });
        EXPECT_EQ(result, QDialog::Rejected) << c.way;
        EXPECT_FALSE(d.isVisible()) << c.way;
        EXPECT_EQ(d.FZo, 7) << c.way;
        EXPECT_EQ(d.FDao, 1.5) << c.way;
    }
}

TEST_F(CutterDialog, NoCutterGivesTheWarningThenTheDialogClosesByItself)
{
    struct Case {
        const char* why;
        std::function<void()> set;
    };
    // Each table a FIFO that nobody writes to, read as no table instead of waiting for a writer.
    DbfFixtureDir fifos;
    // All three names are taken by FIFOs, so whichever table the helix angle selects, the dialog
    // meets one.
    for (const char* table : {"gear_b03.DBF", "gear_b04.DBF", "gear_b05.DBF"})
        fifos.Fifo(table);
    // Returns a setter for one case. The angle is copied because the setter outlives this call,
    // while the folder can be held by reference because it is declared before the cases and lives
    // longer than they do.
    const auto fifo = [&fifos](double betn) {
        return [&fifos, betn] {
            Pair.DataDir = fifos.Path();
            Pair.Betn = betn;
        };
    };
    // Each case removes the cutters in a different way: by the module, by the teeth, by the
    // folder, by an angle below 0, or by an unreadable table. With 0 teeth no cutter passes, as 0
    // is a multiple of every tooth number.
    const Case cases[] = {
        {"no cutter of the module", [] { Pair.Mn = 3; }},
        {"no cutter for the teeth", [] { Pair.Z1 = 0; }},
        {"no table", [this] { Pair.DataDir = dir.Path() + "none/"; }},
        {"a negative helix angle", [] { Pair.Betn = -0.1; }},
        {"gear_b03.DBF a FIFO", fifo(0)},
        {"gear_b04.DBF a FIFO", fifo(Radians(15, 0, 0))},
        {"gear_b05.DBF a FIFO", fifo(Radians(23, 0, 0))},
    };
    for (const Case& c : cases) {
        // The setters change the global pair, so it is rebuilt for every case. Otherwise the
        // module 3 of the first case would remain, and the later ones would find no cutter for the
        // wrong reason.
        SetUpCutterPair(dir);
        c.set();
        TFormChoiceHollow d;
        d.FGear = 1;
        d.FZo = 25;
        BoxAnswers boxes;
        // The answer has to be queued before the run, because the box comes up while the dialog is
        // being shown.
        boxes.Answer(IDOK);
        // The dialog is left alone: it must close without anybody's help.
        const Watchdog watchdog(std::string("the cutter dialog with ") + c.why);
        const int result = RunDialog(d, [](QDialog&) {});
        EXPECT_EQ(result, QDialog::Rejected) << c.why;
        EXPECT_FALSE(d.isVisible()) << c.why;
        EXPECT_EQ(d.FZo, 25) << c.why << ": the caller's cutter stays";
        // An ASSERT, since the checks after it index the first box, which would not exist if no
        // warning had been given.
        ASSERT_EQ(boxes.Shown.size(), 1u) << c.why;
        EXPECT_EQ(boxes.Shown[0].Caption, "Warning") << "the platform's own title, not MsgCaption";
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Warning);
        EXPECT_EQ(boxes.Shown[0].Buttons, MsgButtons::Ok);
        EXPECT_EQ(boxes.Shown[0].Text, NoCutter);
    }
}

TEST_F(CutterDialog, ShowingTranslatesTheFormTheTitlesTheTypeAndTheWarning)
{
    // Two of the grid titles are left out of the dictionary on purpose: a text without an entry
    // has to stay as it is, next to its translated neighbours.
    LoadDictionaryBytes(Utf8ToCp1251("\"Выбор долбяка\"=\"Cutter\"\r\n"
                                     "\"Число зубьев\"=\"Teeth\"\r\n"
                                     "\"Угол наклона зубьев\"=\"Helix angle\"\r\n"
                                     "\"Тип - косозубый\"=\"Helical\"\r\n"
                                     "\"Да\"=\"Yes\"\r\n"
                                     "\"В базе данных нет долбяка с данным модулем!\"=\"No cutter of this module!\"\r\n"
                                     "\"Дополните базу данных или измените исходные данные\"=\"Add one.\"\r\n"));
    Pair.Betn = Radians(15, 0, 0);
    TFormChoiceHollowSlant d;
    d.FGear = 1;
    std::string title, type, ok;
    std::vector<std::string> titles;
    // The texts are read while the dialog is shown, as translation is part of showing; after
    // construction alone they would still be in Russian.
    RunDialog(d, [&](QDialog&) {
        title = d.windowTitle().toStdString();
        titles = GridTitles(*d.rdgHollow);
        type = d.lblType->text().toStdString();
        ok = d.btnOk->text().toStdString();
        d.close();
    });
    EXPECT_EQ(title, "Cutter");
    EXPECT_THAT(titles, ElementsAre("Teeth", "Диаметр окружности вершин", "Helix angle",
                                    "Коэффициент высоты головки зуба", "Нормальная толщина зуба"));
    EXPECT_EQ(type, "Helical");
    EXPECT_EQ(ok, "Yes");

    // No cutter has module 3, so the second dialog brings the warning. Its two lines are
    // translated by their own entries and joined again by CR LF.
    Pair.Mn = 3;
    TFormChoiceHollow empty;
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    RunDialog(empty, [](QDialog&) {});
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, "No cutter of this module!\r\nAdd one.");
}

TEST_F(CutterDialog, CentredAndNoControlTitleOrColumnClipsItsText)
{
    // A list longer than the grid, which brings a vertical scroll bar.
    std::string many = "MODUL:N:6:3,ZO:N:3,DAO:N:8:3,FO:N:5:2,SNO:N:6:3\n";
    // This gives the 15 odd numbers from 11 to 39. Gear 2 has 81 teeth, so 27 is dropped and 14
    // rows remain, each with a seven-digit diameter to strain the column width.
    for (int zo = 11; zo <= 39; zo += 2)
        many += "2.000," + std::to_string(zo) + ",1234.567,1.25,3.360\n";
    struct Case {
        const char* what;
        double betn;
        std::function<void()> set;
    };
    // The long list replaces gear_b03.DBF in the shared folder for good, so it comes last; placed
    // earlier, it would also feed the spur case.
    const Case cases[] = {
        {"spur", 0, [] {}},
        {"helical", Radians(15, 0, 0), [] {}},
        {"a long list", 0, [&] { dir.Write("gear_b03.DBF", many); }},
    };
    for (const Case& c : cases) {
        Pair.Betn = c.betn;
        c.set();
        const auto d = Make(2, 0);
        std::vector<std::string> problems;
        QPoint at, centre;
        RunDialog(*d, [&](QDialog& shown) {
            // The grid as a person sees it, its scroll bars settled.
            QApplication::processEvents();
            problems = LayoutProblems(shown);
            at = shown.pos();
            // The frame is included in the size, so it is the window with its border that has to
            // be centred, not merely its client area.
            centre = CenterWindowOnScreen(shown.frameGeometry().size(), shown.screen()->geometry().size());
            QTableWidget& grid = *d->rdgHollow;
            // A scroll range above 0 means the columns need more than the visible width. The long
            // list is the hard case, because its vertical scroll bar takes room away from them.
            if (grid.horizontalScrollBar()->maximum() > 0)
                problems.push_back("the columns are wider than the grid");
            // Every title within its column on the three lines of the title row, every cell
            // within its column.
            const QHeaderView& header = *grid.horizontalHeader();
            const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
            for (int col = 0; col < header.count(); ++col) {
                const QString title = grid.horizontalHeaderItem(col)->text();
                // The width is what the column leaves between its margins. The height of 1000 is
                // only generous room, so that the wrapped text reports the height it really needs.
                const QRect room(0, 0, header.sectionSize(col) - 2 * margin, 1000);
                const QRect needed = header.fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, title);
                // Wrapping breaks only between words, so a single long word can still be too wide;
                // that is why the width is checked as well as the height.
                if (needed.width() > room.width() || needed.height() > header.height() - 2 * margin)
                    problems.push_back("title " + title.toStdString() + " does not fit its column");
                // Cells are measured as one unwrapped line, so only their width matters here.
                for (int row = 0; row < grid.rowCount(); ++row)
                    if (grid.fontMetrics().horizontalAdvance(grid.item(row, col)->text()) > grid.columnWidth(col) - 2)
                        problems.push_back("cell " + grid.item(row, col)->text().toStdString() + " is cut");
            }
            // Closing comes last because the header, scroll bar and column measurements above are
            // meant for the grid as it stands on screen.
            shown.close();
        });
        EXPECT_THAT(problems, IsEmpty()) << c.what;
        EXPECT_EQ(at, centre) << c.what;
    }
}

} // namespace

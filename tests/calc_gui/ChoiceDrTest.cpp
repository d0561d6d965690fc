/*
 * Runs the roller chooser modally against small DBF tables in a fixture folder and checks what it
 * lists, recommends and returns. The global Pair supplies the folder, the module and the helix
 * angle, while FDiam carries the gear's present diameter in and the chosen one out. Both must be
 * set before the dialog runs, because its rows and label are filled only as it is shown. A driver
 * then reads the widgets and has to close the dialog, since the modal call does not return before
 * that. Placement beside the pointer is checked twice, as plain arithmetic and on a real window.
 */
#include "calc/gui/DT_ChoiceDr.h"

#include "calc/core/GearPairData.h"
#include "calc/core/MeasuringDiameter.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "tests/Watchdog.h"
#include "tests/calc/DbfFixture.h"
#include "tests/calc_gui/ChoiceDialogs.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ::testing::IsEmpty;

// Pair and the loaded dictionary are global to the process, so each test starts from a reset pair
// and leaves neither behind for the next one.
class RollerDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        ResetGearPairData();
        Pair.DataDir = dir.Path();
        Pair.Mn = 2; // 1.7 * Mn = 3.4
        // The two tables have no diameter in common, so the rows shown tell which one was read:
        // gear_b02 for Betn 0, gear_b01 for a helical pair. The first ball, 3.400, lies exactly on
        // the target 1.7 * 2.
        dir.Write("gear_b02.DBF", "DIAM:N:8:3\n3.000\n3.500\n4.000\n");
        dir.Write("gear_b01.DBF", "DIAM:N:8:3\n3.400\n3.969\n4.500\n");
    }
    void TearDown() override
    {
        FreeDictionary();
        ResetGearPairData();
    }

    // What the dialog shows once shown; it is then left with Esc.
    struct Shown {
        std::vector<std::string> rows;
        int current = -1;
        std::string label;
        bool gridFocused = false;
    };
    // Everything is copied out inside the driver, while the dialog is on screen. The dialog itself
    // is gone when this returns.
    static Shown Show(double diam)
    {
        TdlgChoiceDr d;
        d.FDiam = diam;
        Shown s;
        RunDialog(d, [&](QDialog&) {
            s.rows = GridRows(*d.DBGridDiam);
            s.current = d.DBGridDiam->currentRow();
            s.label = d.lblRecomDr->text().toStdString();
            s.gridFocused = d.focusWidget() == d.DBGridDiam;
            // The key goes to the grid, which is expected to hold the focus, and it ends the modal
            // run. Without it RunDialog would not come back.
            QTest::keyClick(d.DBGridDiam, Qt::Key_Escape);
        });
        return s;
    }

    DbfFixtureDir dir;
};

TEST_F(RollerDialog, ItsFormAsTheLayoutGivesIt)
{
    TdlgChoiceDr d;
    EXPECT_EQ(d.objectName(), "dlgChoiceDr");
    EXPECT_EQ(d.windowTitle(), "Выбор диаметра ролика");
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint) << "no title bar";
    EXPECT_EQ(d.size(), QSize(104, 236));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.lblRecomDr->size(), QSize(97, 40));
    EXPECT_EQ(d.lblRecomDr->y(), 3);
    EXPECT_TRUE(d.lblRecomDr->wordWrap());
    // The dialog has not been shown yet, so the label still has only its lead-in; the number is
    // added on showing.
    EXPECT_EQ(d.lblRecomDr->text(), "Рекомендуемое значение - ");
    // The grid starts at y = 46, and the label ends at 3 + 40 = 43, so the two do not overlap.
    EXPECT_EQ(d.DBGridDiam->geometry(), QRect(0, 236 - 190, 104, 190)) << "the bottom 190 pixels";
    EXPECT_EQ(d.DBGridDiam->columnCount(), 1);
    EXPECT_EQ(d.DBGridDiam->columnWidth(0), 82);
    EXPECT_TRUE(d.DBGridDiam->horizontalHeader()->isHidden()) << "no title row";
    EXPECT_TRUE(d.DBGridDiam->verticalHeader()->isHidden()) << "no indicator column";
    EXPECT_EQ(d.DBGridDiam->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.DBGridDiam->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(RollerDialog, PlacedAtThePointerAndNeverPastTheScreenEdges)
{
    struct Case {
        QPoint pointer;
        QPoint at;
    };
    // A window of 104 x 231 on a screen of 1024 x 768.
    const Case cases[] = {
        {{100, 100}, {100, 122}},
        {{0, 0}, {0, 22}},
        {{920, 515}, {920, 537}},  // touching the right and lower edges: no move
        {{921, 516}, {817, 515}},  // one pixel past both
        {{1010, 760}, {906, 515}}, // the lower right corner: left of the pointer, above the edge
        {{1010, 100}, {906, 122}},
        {{100, 760}, {100, 515}},
    };
    // The window goes 22 pixels below the pointer unless that passes an edge. At x = 921 the right
    // side would be 921 + 104 = 1025 > 1024, so the whole width is taken off: 817. At y = 516 the
    // bottom would be 516 + 22 + 231 = 769 > 768, so y becomes 768 - 231 - 22 = 515, the same for
    // every lower pointer.
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceDrPosition(c.pointer, {104, 231}, {1024, 768}), c.at)
            << c.pointer.x() << ", " << c.pointer.y();
}

TEST_F(RollerDialog, OpensWherePlacedForThePointer)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The second pointer is 10 pixels from the lower right corner, which forces the correction in
    // both directions.
    for (const QPoint pointer : {QPoint(200, 150), QPoint(screen.width() - 10, screen.height() - 10)}) {
        QCursor::setPos(pointer);
        TdlgChoiceDr d;
        QPoint at;
        RunDialog(d, [&](QDialog& shown) {
            at = shown.pos();
            shown.close();
        });
        // The expected place is worked out from the pointer as read back, so the check does not
        // depend on the platform having put it exactly where asked.
        EXPECT_EQ(at, ChoiceDrPosition(QCursor::pos(), d.size(), screen));
        EXPECT_TRUE(QRect(QPoint(), screen).contains(QRect(at, d.size())));
    }
}

TEST_F(RollerDialog, ListsEveryDiameterAndRecommendsTheNearestAboveTheModule)
{
    struct Case {
        double diam;
        int current;
    };
    // 1.7 * Mn = 3.4: 3.5 is recommended. The current row is the recommended one for a gear
    // without diameter, else the nearest at or above its diameter, else the first.
    const Case cases[] = {{0, 1}, {3.6, 2}, {3.5, 1}, {5, 0}};
    // For 3.6 the nearest at or above is 4, row 2; 3.5 finds itself in row 1; 5 is beyond the last
    // row and falls back to row 0. The label stays at 3,5 throughout because it depends on the
    // module and not on FDiam.
    for (const Case& c : cases) {
        const Shown s = Show(c.diam);
        EXPECT_EQ(s.rows, (std::vector<std::string>{"3", "3,5", "4"})) << c.diam;
        EXPECT_EQ(s.current, c.current) << c.diam;
        EXPECT_EQ(s.label, "Рекомендуемое значение - 3,5") << c.diam;
        EXPECT_TRUE(s.gridFocused) << c.diam;
    }
}

TEST_F(RollerDialog, HelicalPairListsTheBallsAndOneAtTheTargetIsNotRecommended)
{
    // A helix angle other than 0 is all it takes to switch from the rollers to the balls; the
    // module and so the target stay the same.
    Pair.Betn = 0.2;
    const Shown s = Show(0);
    EXPECT_EQ(s.rows, (std::vector<std::string>{"3,4", "3,969", "4,5"}));
    EXPECT_EQ(s.label, "Рекомендуемое значение - 3,969") << "3.4 is 1.7 * Mn itself";
    EXPECT_EQ(s.current, 1);
}

TEST_F(RollerDialog, EnterOrADoubleClickTakesTheRowEscapeNothing)
{
    struct Case {
        const char* way;
        std::function<void(TdlgChoiceDr&)> act;
        int result;
        double diam;
    };
    // The recommended 3.5 is current at first.
    const Case cases[] = {
        {"Enter", [](TdlgChoiceDr& d) { QTest::keyClick(d.DBGridDiam, Qt::Key_Return); }, QDialog::Accepted, 3.5},
        {"keypad Enter", [](TdlgChoiceDr& d) { QTest::keyClick(d.DBGridDiam, Qt::Key_Enter); }, QDialog::Accepted, 3.5},
        {"Down, then Enter",
         [](TdlgChoiceDr& d) {
             // The recommended row 1 is current on opening, so one step down reaches row 2, the
             // diameter 4.
             QTest::keyClick(d.DBGridDiam, Qt::Key_Down);
             QTest::keyClick(d.DBGridDiam, Qt::Key_Return);
         },
         QDialog::Accepted, 4.0},
        {"double click", [](TdlgChoiceDr& d) { DoubleClickRow(*d.DBGridDiam, 0); }, QDialog::Accepted, 3.0},
        {"Esc", [](TdlgChoiceDr& d) { QTest::keyClick(d.DBGridDiam, Qt::Key_Escape); }, QDialog::Rejected, 0},
    };
    for (const Case& c : cases) {
        TdlgChoiceDr d;
        // Each action has to close the dialog by itself; one that did not would leave the modal
        // run waiting.
        const int result = RunDialog(d, [&](QDialog&) { c.act(d); });
        EXPECT_EQ(result, c.result) << c.way;
        EXPECT_FALSE(d.isVisible()) << c.way;
        EXPECT_EQ(d.FDiam, c.diam) << c.way;
    }
}

// No table, or in its place a FIFO that nobody writes to (read as no table instead of waiting for
// a writer): an empty list, and Enter or a double click gives 0.
TEST_F(RollerDialog, MissingTableGivesAnEmptyListAndEnterGivesZero)
{
    // Both table names are FIFOs here, and the Betn of the case decides which of them the dialog
    // tries to read.
    DbfFixtureDir fifos;
    fifos.Fifo("gear_b02.DBF");
    fifos.Fifo("gear_b01.DBF");
    struct Case {
        const char* what;
        std::string dataDir;
        double betn;
    };
    const Case cases[] = {
        {"no table", dir.Path() + "none/", 0},
        {"gear_b02.DBF a FIFO", fifos.Path(), 0},
        {"gear_b01.DBF a FIFO", fifos.Path(), 0.2},
    };
    for (const Case& c : cases) {
        Pair.DataDir = c.dataDir;
        Pair.Betn = c.betn;
        // Opening a FIFO for reading can block until a writer appears. The watchdog lives to the
        // end of the loop body, so it also covers the second dialog and the direct call below.
        const Watchdog watchdog(std::string("the roller dialog with ") + c.what);
        TdlgChoiceDr d;
        // A diameter other than 0 goes in, so the 0 found afterwards must have been written by
        // Enter.
        d.FDiam = 3.5;
        std::string label;
        // Starting from -1 keeps a driver that never ran from passing as an empty list.
        int rows = -1;
        const int result = RunDialog(d, [&](QDialog&) {
            label = d.lblRecomDr->text().toStdString();
            rows = d.DBGridDiam->rowCount();
            QTest::keyClick(d.DBGridDiam, Qt::Key_Return);
        });
        EXPECT_EQ(rows, 0) << c.what;
        EXPECT_EQ(label, "Рекомендуемое значение - 0") << c.what;
        EXPECT_EQ(result, QDialog::Accepted) << c.what;
        EXPECT_EQ(d.FDiam, 0) << c.what;

        TdlgChoiceDr clicked;
        // There is no row 0 to hit, so the double click lands on the blank grid, and it must still
        // accept.
        EXPECT_EQ(RunDialog(clicked, [&](QDialog&) { DoubleClickRow(*clicked.DBGridDiam, 0); }), QDialog::Accepted)
            << c.what;
        EXPECT_EQ(clicked.FDiam, 0) << c.what;
        EXPECT_EQ(ChooseMeasuringDiameter(), 0) << c.what << ": the roller the geometry window chooses itself";
    }
}

TEST_F(RollerDialog, TheCurrentRowComesIntoViewWithTheRowsAfterIt)
{
    std::string table = "DIAM:N:8:3\n";
    // The diameters run from 1 to 40 in steps of 1, so a diameter n stands in row n - 1: 30 in row
    // 29, 40 in row 39.
    for (int i = 1; i <= 40; ++i)
        table += std::to_string(i) + ".000\n";
    dir.Write("gear_b02.DBF", table);
    struct Case {
        double diam;
        int current, lastInView;
    };
    // The recommended 4 (row 3) needs no scrolling; row 29 and the last one do.
    const Case cases[] = {{0, 3, 7}, {30, 29, 33}, {40, 39, 39}};
    // The last row looked for is four below the current one, 3 + 4 = 7 and 29 + 4 = 33, except at
    // the end of the table, where row 39 has nothing after it.
    for (const Case& c : cases) {
        TdlgChoiceDr d;
        d.FDiam = c.diam;
        bool currentInView = false, lastInView = false;
        RunDialog(d, [&](QDialog&) {
            currentInView = RowInView(*d.DBGridDiam, c.current);
            lastInView = RowInView(*d.DBGridDiam, c.lastInView);
            d.close();
        });
        EXPECT_EQ(d.DBGridDiam->currentRow(), c.current) << c.diam;
        EXPECT_TRUE(currentInView) << c.diam;
        EXPECT_TRUE(lastInView) << c.diam;
    }
}

TEST_F(RollerDialog, TheLabelIsFilledAfterTranslation)
{
    // The second entry is a trap. If the label were translated before the number is put in, or
    // from its lead-in alone, it would read "Wrong: ". Only the whole pattern with %s may be
    // looked up.
    LoadDictionaryBytes(Utf8ToCp1251("\"Рекомендуемое значение - %s\"=\"Recommended: %s\"\r\n"
                                     "\"Рекомендуемое значение - \"=\"Wrong: \"\r\n"));
    EXPECT_EQ(Show(0).label, "Recommended: 3,5");
}

TEST_F(RollerDialog, NoControlLiesOutsideOrClipsItsCaption)
{
    // The longest diameters of the shipped tables have six digits.
    dir.Write("gear_b02.DBF", "DIAM:N:8:3\n1.000\n171.450\n");
    // The target becomes 1.7 * 100 = 170, which makes 171.45 the recommended value, so the longest
    // number stands in the label as well as in the grid.
    Pair.Mn = 100;
    TdlgChoiceDr d;
    std::vector<std::string> problems;
    RunDialog(d, [&](QDialog& shown) {
        problems = LayoutProblems(shown);
        shown.close();
    });
    EXPECT_THAT(problems, IsEmpty());
}

} // namespace

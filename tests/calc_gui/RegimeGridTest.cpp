// The regime grid of the durability window, driven with keys and the mouse as a user drives it.

#include "ResourceFixture.h"

#include "calc/core/Pl_StrConst.h"
#include "support/gui/NumberCellDelegate.h"
#include "tests/gui/BoxAnswers.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>

namespace {

constexpr int ColTH_K = 0, ColTH_I = 1, ColNVED = 2;

class RegimeGrid : public ResourceWindow {
public:
    void SetUp() override
    {
        ResourceWindow::SetUp();
        Open();
    }

    // What the grid shows in the cell.
    QString Shown(int row, int column) const
    {
        const QModelIndex cell = W->mdBase->index(row - 1, column);
        return static_cast<QStyledItemDelegate*>(W->DBGridEH->itemDelegate())->displayText(cell.data(), QLocale());
    }

    // The centre of the cell on the grid's cells area.
    QPoint At(int row, int column) const
    {
        return W->DBGridEH->visualRect(W->mdBase->index(row - 1, column)).center();
    }
    void ClickCell(int row, int column)
    {
        QTest::mouseClick(W->DBGridEH->viewport(), Qt::LeftButton, Qt::NoModifier, At(row, column));
    }
};

TEST_F(RegimeGrid, AddingPutsTheCurrentCellOnTheNewLastRowsContactLoad)
{
    struct Way {
        const char* what;
        std::function<void(RegimeGrid&)> add;
        double nved; // of row 1 afterwards
    };
    const Way ways[] = {
        {"tool bar", [](RegimeGrid& t) { t.Click(t.W->siAddRegime, t.W->SpeedBar1); }, 1000},
        {"Insert in the grid", [](RegimeGrid& t) { t.Key(Qt::Key_Insert); }, 1000},
        // The edit is posted with its row first.
        {"Insert while a cell is edited", [](RegimeGrid& t) {
             t.Type("3");
             ASSERT_NE(t.Editor(), nullptr);
             t.Key(Qt::Key_Insert);
         }, 3},
        {"pop-up item", [](RegimeGrid& t) { t.W->miAddRegime->trigger(); }, 1000},
    };
    for (const Way& way : ways) {
        W->mdBase->Clear();
        EXPECT_FALSE(W->siDeleteRegime->isEnabled());
        EXPECT_EQ(W->DBGridEH->editTriggers(), QAbstractItemView::NoEditTriggers) << "no rows: read-only";
        Regime(100, 100, 1000, 10);
        Regime(50, 50, 1000, 5);
        OnCell(1, ColNVED);
        way.add(*this);
        ASSERT_EQ(W->mdBase->rowCount(), 3) << way.what;
        EXPECT_EQ(Current(), W->mdBase->index(2, ColTH_K)) << way.what;
        EXPECT_EQ(Editor(), nullptr) << way.what;
        for (const RegimeField f : TRegimeModel::Columns)
            EXPECT_FALSE(Cell(3, f).has_value()) << way.what;
        EXPECT_TRUE(W->siDeleteRegime->isEnabled()) << way.what;
        EXPECT_NE(W->DBGridEH->editTriggers(), QAbstractItemView::NoEditTriggers) << way.what;
        // Typing goes into the new row's contact load.
        EXPECT_EQ(Cell(1, NVED), way.nved) << way.what;
        EXPECT_EQ(W->mdBase->EditRow(), 0) << way.what;
        Type("7");
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(3, TH_K), 7) << way.what;
    }
}

// A blank bending load takes the contact load of a row being edited, when the user leaves the
// contact load or enters the bending load; a bending load that holds a value stays.
TEST_F(RegimeGrid, BlankBendingLoadTakesTheTypedContactLoad)
{
    struct Case {
        const char* what;
        std::optional<double> bending;
        bool byMouse;
        std::optional<double> expected;
    };
    for (const Case& c : {Case{"Tab", std::nullopt, false, 700}, Case{"click on the bending load", std::nullopt, true, 700},
                          Case{"Tab past a bending load of 500", 500, false, 500},
                          Case{"click on a bending load of 500", 500, true, 500}}) {
        W->mdBase->Clear();
        Regime(300, c.bending, 1000, 10);
        OnCell(1, ColTH_K);
        Type("700");
        if (c.byMouse)
            ClickCell(1, ColTH_I);
        else
            Key(Qt::Key_Tab);
        EXPECT_EQ(Current(), W->mdBase->index(0, ColTH_I)) << c.what;
        EXPECT_EQ(Cell(1, TH_K), 700) << c.what;
        EXPECT_EQ(Cell(1, TH_I), c.expected) << c.what;
        EXPECT_EQ(Shown(1, ColTH_I), c.expected == 700 ? "700" : "500") << c.what;
        if (QLineEdit* editor = Editor()) {
            EXPECT_EQ(editor->text(), Shown(1, ColTH_I)) << c.what;
        }
    }

    // A row that is only passed through is not being edited: its bending load stays blank.
    W->mdBase->Clear();
    Regime(300, std::nullopt, 1000, 10);
    OnCell(1, ColTH_K);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), W->mdBase->index(0, ColTH_I));
    EXPECT_FALSE(Cell(1, TH_I).has_value());
}

TEST_F(RegimeGrid, NumbersTypedWithAPointShowWithAComma)
{
    Regime(std::nullopt, std::nullopt, 1000, 10);
    OnCell(1, ColTH_K);
    Type("12.5");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "12,5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, TH_K), 12.5);
    EXPECT_EQ(Shown(1, ColTH_K), "12,5");

    // Only the characters of a number reach the cell.
    OnCell(1, ColNVED);
    Type("1a5x0 ");
    EXPECT_EQ(Editor()->text(), "150");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, NVED), 150);

    // An emptied cell is blank.
    OnCell(1, ColNVED);
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    Editor()->selectAll();
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Tab);
    EXPECT_FALSE(Cell(1, NVED).has_value());
    EXPECT_EQ(Shown(1, ColNVED), "");
}

// A text that still does not read as a number is refused with a box and stays in its cell, on
// every way out of the cell, until it is corrected.
TEST_F(RegimeGrid, TextThatIsNoNumberStaysInItsCell)
{
    Regime(100, 100, 1000, 10);
    Regime(50, 50, 1000, 5);
    OnCell(1, ColNVED);
    Type("1-2");
    struct Way {
        const char* what;
        std::function<void(RegimeGrid&)> leave;
    };
    const Way ways[] = {
        {"Tab", [](RegimeGrid& t) { t.Key(Qt::Key_Tab); }},
        {"Enter", [](RegimeGrid& t) { t.Key(Qt::Key_Return); }},
        {"Down", [](RegimeGrid& t) { t.Key(Qt::Key_Down); }},
        {"a click on another cell", [](RegimeGrid& t) { t.ClickCell(2, ColTH_K); }},
        {"writing the data", [](RegimeGrid& t) { t.W->siWriteData2->trigger(); }},
        {"the calculation", [](RegimeGrid& t) { t.W->siCalc2->trigger(); }},
        {"the return to the main window", [](RegimeGrid& t) { t.W->siGoMain2->trigger(); }},
    };
    for (const Way& way : ways) {
        BoxAnswers boxes;
        boxes.Answer(IDOK);
        way.leave(*this);
        ASSERT_EQ(boxes.Shown.size(), 1u) << way.what;
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop) << way.what;
        EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption) << way.what;
        EXPECT_NE(boxes.Shown[0].Text.find("«1-2»"), std::string::npos) << way.what;
        EXPECT_EQ(Current(), W->mdBase->index(0, ColNVED)) << way.what;
        ASSERT_NE(Editor(), nullptr) << way.what;
        EXPECT_EQ(Editor()->text(), "1-2") << way.what;
        EXPECT_EQ(Cell(1, NVED), 1000) << way.what;
    }
    QApplication::processEvents();
    EXPECT_TRUE(W->isVisible());
    EXPECT_TRUE(Shell.Calls.empty());

    // Corrected, it goes in.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(1, NVED), 15);
}

TEST_F(RegimeGrid, DeletingAsksAndTheLastRowLeavesTheGridReadOnly)
{
    Regime(100, 100, 1000, 10);
    Regime(50, 50, 1000, 5);
    OnCell(2, ColTH_K);
    {
        BoxAnswers boxes;
        boxes.Answer(IDNO);
        Click(W->siDeleteRegime, W->SpeedBar1);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
        EXPECT_EQ(boxes.Shown[0].Text, Msg(65157));
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Question);
        EXPECT_EQ(boxes.Shown[0].Buttons, MsgButtons::YesNo);
        EXPECT_EQ(W->mdBase->rowCount(), 2) << "No keeps the row";
    }
    {
        BoxAnswers boxes;
        boxes.Answer(IDYES);
        // The grid's own delete asks the same.
        Key(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        ASSERT_EQ(W->mdBase->rowCount(), 1);
        EXPECT_EQ(Cell(1, TH_K), 100) << "the current row went";
    }
    ASSERT_TRUE(W->siCalc->isEnabled());
    {
        BoxAnswers boxes;
        boxes.Answer(IDYES);
        W->miDeleteRegime->trigger();
        EXPECT_EQ(W->mdBase->rowCount(), 0);
    }
    EXPECT_FALSE(W->siDeleteRegime->isEnabled());
    EXPECT_FALSE(W->miDeleteRegime->isEnabled());
    EXPECT_EQ(W->DBGridEH->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(W->siCalc->isEnabled()) << "the calculation items keep their state";
    EXPECT_TRUE(W->siCalc2->isEnabled());
    // A delete of an empty table asks nothing.
    BoxAnswers none;
    W->siDeleteRegimeClick();
    EXPECT_TRUE(none.Shown.empty());
}

TEST_F(RegimeGrid, DeleteWhileARowIsBeingEditedIsIgnored)
{
    Regime(100, 100, 1000, 10);
    Regime(50, 50, 1000, 5);
    OnCell(1, ColNVED);
    Type("15");
    BoxAnswers boxes;
    W->siDeleteRegime->trigger();
    Key(Qt::Key_Tab); // into the next cell: the row is still being edited
    W->siDeleteRegime->trigger();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(W->mdBase->rowCount(), 2);
    EXPECT_EQ(W->mdBase->EditRow(), 1);

    // Moving to another row posts the edit; then the delete asks.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Down);
    EXPECT_EQ(W->mdBase->EditRow(), 0);
    EXPECT_EQ(Cell(1, NVED), 15);
    boxes.Answer(IDNO);
    W->siDeleteRegime->trigger();
    EXPECT_EQ(boxes.Shown.size(), 1u);
}

// Tab at the last cell and Shift+Tab at the first leave the cursor, and the focus, where they
// are, with or without a cell being edited; a typed value goes in and the row's edit is posted.
// The grid does not scroll.
TEST_F(RegimeGrid, TabStopsAtTheEndsOfTheGrid)
{
    constexpr int ColQUANCYCLE = 3;
    struct End {
        const char* what;
        int column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        RegimeField field;
    };
    const End ends[] = {{"Tab at the last cell", ColQUANCYCLE, Qt::Key_Tab, Qt::NoModifier, QUANCYCLE},
                        {"Shift+Tab at the first cell", ColTH_K, Qt::Key_Backtab, Qt::ShiftModifier, TH_K}};
    for (const int rows : {1, 40}) {
        for (const End& end : ends) {
            for (const bool typed : {false, true}) {
                const std::string what = std::string(end.what) + (typed ? ", typed" : "") + " of " + std::to_string(rows);
                W->mdBase->Clear();
                for (int r = 1; r <= rows; ++r)
                    Regime(100 + r, 100 + r, 1000, 10);
                const int row = end.column == ColTH_K ? 1 : rows;
                OnCell(row, end.column);
                const int scrolled = W->DBGridEH->verticalScrollBar()->value();
                if (typed)
                    Type("77");
                Key(end.key, end.modifiers);
                EXPECT_EQ(Current(), W->mdBase->index(row - 1, end.column)) << what;
                EXPECT_EQ(Editor(), nullptr) << what;
                EXPECT_TRUE(W->DBGridEH->hasFocus()) << what;
                EXPECT_EQ(W->DBGridEH->verticalScrollBar()->value(), scrolled) << what;
                EXPECT_EQ(W->mdBase->EditRow(), 0) << what << ": the row's edit is posted";
                EXPECT_EQ(Cell(row, end.field), typed ? 77 : end.field == TH_K ? 100 + row : 10) << what;
                // What is typed next goes into the same cell, not into another regime.
                Type("5");
                Key(Qt::Key_Return);
                EXPECT_EQ(Cell(row, end.field), 5) << what;
                EXPECT_EQ(Cell(rows == 1 ? 1 : rows + 1 - row, end.field), rows == 1 ? 5 : end.field == TH_K ? 100 + rows : 10)
                    << what << ": the other end is untouched";
            }
        }
    }
}

// The only row, typed in and its cell left with Enter, is still being edited. Down or Up, which
// find no row to go to, post its edit as any move does, so that it can be deleted; Esc and Home
// post nothing, and the delete is ignored while the row is being edited.
TEST_F(RegimeGrid, TheOnlyRowCanBeDeletedAfterTypingEnterAndAMove)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        int rowsLeft;
    };
    const Case cases[] = {
        {"Down", {Qt::Key_Down}, 0},
        {"Up", {Qt::Key_Up}, 0},
        {"End, then Tab past the end", {Qt::Key_End, Qt::Key_Tab}, 0},
        {"Esc", {Qt::Key_Escape}, 1},
        {"Home", {Qt::Key_Home}, 1},
    };
    for (const Case& c : cases) {
        W->mdBase->Clear();
        Click(W->siAddRegime, W->SpeedBar1);
        Type("7");
        Key(Qt::Key_Return);
        ASSERT_EQ(W->mdBase->EditRow(), 1) << c.what;
        for (const Qt::Key key : c.keys)
            Key(key);
        BoxAnswers boxes;
        if (c.rowsLeft == 0)
            boxes.Answer(IDYES);
        Click(W->siDeleteRegime, W->SpeedBar1);
        EXPECT_EQ(boxes.Shown.size(), c.rowsLeft == 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(W->mdBase->rowCount(), c.rowsLeft) << c.what;
        if (c.rowsLeft == 0) {
            EXPECT_FALSE(W->siDeleteRegime->isEnabled()) << c.what;
        } else {
            EXPECT_EQ(Cell(1, TH_K), 7) << c.what;
        }
        // Ctrl+Delete in the grid does the same.
        if (c.rowsLeft == 1) {
            BoxAnswers none;
            Key(Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_TRUE(none.Shown.empty()) << c.what;
        }
    }
}

TEST_F(RegimeGrid, FortyRowsAtMost)
{
    OnCell(1, ColTH_K);
    for (int i = 1; i <= 45; ++i)
        Key(Qt::Key_Insert);
    EXPECT_EQ(W->mdBase->rowCount(), 40);
    EXPECT_FALSE(W->siAddRegime->isEnabled());
    EXPECT_FALSE(W->miAddRegime->isEnabled());
    // Also where insertion is allowed, as for the regimes the task file reader shows, a full
    // table takes no row.
    TRegimeModel allowing;
    allowing.BeforeInsert = [] { return true; };
    for (int i = 1; i <= 40; ++i)
        ASSERT_TRUE(allowing.Append());
    EXPECT_FALSE(allowing.Append());
    BoxAnswers boxes;
    boxes.Answer(IDYES);
    W->siDeleteRegime->trigger();
    EXPECT_EQ(W->mdBase->rowCount(), 39);
    EXPECT_TRUE(W->siAddRegime->isEnabled());
    EXPECT_TRUE(W->miAddRegime->isEnabled());
}

TEST_F(RegimeGrid, InsertionOutsideTheAddActionIsRefused)
{
    Regime(100, 100, 1000, 10);
    OnCell(1, ColTH_K);
    Key(Qt::Key_Down); // moving down past the last row appends nothing
    EXPECT_FALSE(W->mdBase->Append());
    EXPECT_FALSE(W->mdBase->insertRows(1, 1));
    EXPECT_EQ(W->mdBase->rowCount(), 1);
    // Where insertion is allowed, as for the add action and the regimes the task file reader
    // shows, rows are appended at the end only.
    TRegimeModel allowing;
    allowing.BeforeInsert = [] { return true; };
    ASSERT_TRUE(allowing.Append());
    EXPECT_FALSE(allowing.insertRows(0, 1)) << "rows are appended at the end only";
    RegimeTable read = W->Regimes();
    ASSERT_TRUE(read.Append());
    read.Row(2)[TH_K] = 80, read.Row(2)[NVED] = 3000, read.Row(2)[QUANCYCLE] = 50, read.Row(2)[SIGHR] = 1;
    W->ShowRegimes(read);
    EXPECT_EQ(Cell(2, TH_K), 80);
    EXPECT_FALSE(Cell(2, TH_I).has_value());
    EXPECT_FALSE(Cell(2, SIGHR).has_value()) << "only the four inputs are taken";
    EXPECT_FALSE(W->mdBase->Append()) << "refused again once the regimes are shown";
    W->close();
    Open();
    EXPECT_FALSE(W->mdBase->Append());
}

TEST_F(RegimeGrid, PopUpMenuOfTheGrid)
{
    Regime(100, 100, 1000, 10);
    OnCell(1, ColTH_K);
    emit W->DBGridEH->customContextMenuRequested(At(1, ColTH_K));
    EXPECT_TRUE(W->pmBaseRegime->isVisible());
    W->pmBaseRegime->hide();
}

} // namespace

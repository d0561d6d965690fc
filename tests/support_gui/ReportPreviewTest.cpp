/*
 * Drives the report preview window through its actions, its combo box and events sent to it, then
 * reads the result back from the window and its preview frame. Each test starts with a window of
 * its own, already shown with a five-page report built in memory. The combo box, the checked zoom
 * item and the zoom of the preview are separate states, and several tests pin down when they agree
 * and when they may differ. Modal dialogs and message boxes are answered by drivers that must be
 * queued before the command that opens them.
 */
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/UnSCalcReport.h"
#include "support/core/MsgCaption.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/ModalDrivers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Mode = TfrPreview::ZoomMode;

// Five pages of a report of our own, each marked by its first line.
PreparedReport FivePages()
{
    // Four pages of ten lines hold at most 40 of the 44 rows, so a fifth page is needed and is
    // only partly filled. Changing either number changes the page counts and the last page index
    // the tests expect.
    std::string text = "#pagelines 10\n#title Отчет\n";
    for (int i = 1; i <= 44; ++i)
        text += "Строка [N] " + std::to_string(i) + "|" + std::to_string(i * 1.5) + "\n";
    ReportTemplate t;
    t.LoadFromText("#columns 70 30r\n" + text);
    // The template asks for each bracketed name: N gives a sign outside ASCII, and nullopt tells
    // it that a name is unknown.
    return t.Prepare([](std::string_view name) -> std::optional<std::string> {
        if (name == "N")
            return "№";
        return std::nullopt;
    });
}

class PreviewWindow : public ::testing::Test {
protected:
    // Runs before the first fixture object is built. The window is a member of the fixture, and a
    // QWidget can't be constructed without an application object.
    static void SetUpTestSuite() { EnsureApplication(); }

    // The report is set before the window is shown, and the pending events are then handled, so
    // that layout and fitted zoom are settled when a test starts to measure.
    void SetUp() override
    {
        w.frPreview->SetReport(FivePages());
        w.show();
        QApplication::processEvents();
    }

    // Gives the one checked zoom item, or null when the zoom has no item of its own, such as 50 %.
    // Two checked items fail the test here, so callers need only compare the pointer.
    QAction* Checked() const
    {
        QAction* checked = nullptr;
        for (QAction* item : {w.Scale100, w.ScaleWidthPage, w.ScaleAllPage})
            if (item->isChecked()) {
                EXPECT_EQ(checked, nullptr) << "two zoom items checked";
                checked = item;
            }
        return checked;
    }

    // Setting the index from code is not a user's choice, so the handler is called directly; the
    // zoom then follows whichever signal the window listens to.
    void Choose(int index)
    {
        w.cmbScale->setCurrentIndex(index);
        w.cmbScaleChange();
    }

    // Test name and process id keep tests that run side by side out of each other's folder. The
    // caller removes it; a test that stops at a failed ASSERT leaves it behind.
    fs::path TempDir()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        fs::path dir = fs::temp_directory_path() / ("zalbo-preview-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir;
    }

    TfrSCalcReport w;
};

// Pins the state the other tests start from: combo box, checked item and preview all say page
// width, and pages count from 0.
TEST_F(PreviewWindow, StartsAtThePageWidth)
{
    EXPECT_EQ(w.windowTitle(), "Результаты расчета");
    EXPECT_EQ(w.cmbScale->count(), 10);
    EXPECT_EQ(w.cmbScale->currentText(), "По ширине страницы");
    EXPECT_EQ(Checked(), w.ScaleWidthPage);
    EXPECT_EQ(w.frPreview->Mode(), Mode::PageWidth);
    EXPECT_FALSE(w.EditReport->isVisible());
    EXPECT_EQ(w.GoNextPage->toolTip(), "Перейти к следующей странице");
    EXPECT_EQ(w.frPreview->PageCount(), 5);
    EXPECT_EQ(w.frPreview->Page(), 0);
}

// The items of the tool bar, the hidden one included, with the picture each shows.
std::vector<QAction*> ToolItems(const TfrSCalcReport& w)
{
    return {w.EditReport, w.SaveReport, w.LoadReport, w.PrintReport, w.Scale100, w.ScaleWidthPage,
            w.ScaleAllPage, w.GoFirstReport, w.GoPriorPage, w.GoNextPage, w.GoExitReport};
}

// Each item shows a 20 × 20 picture of its own, its caption as the hint; at the window's own
// size every item, the zoom combo box among them, lies inside the tool bar as it is shown, and
// the tool bar needs no extension button.
TEST_F(PreviewWindow, EveryToolBarItemShowsItsPictureInsideTheToolBar)
{
    ASSERT_EQ(w.size(), QSize(662, 421));
    const QRect bar = w.TBToolbar->rect();
    ASSERT_TRUE(w.rect().contains(w.TBToolbar->geometry()));
    std::vector<QImage> pictures;
    for (QAction* item : ToolItems(w)) {
        const std::string name = item->objectName().toStdString();
        EXPECT_EQ(item->toolTip(), item->text()) << name;
        ASSERT_FALSE(item->icon().isNull()) << name;
        // The ratio of 1.0 keeps the size in plain pixels on a scaled screen. QIcon may return a
        // pixmap smaller than asked, which the size check below catches.
        const QImage picture = item->icon().pixmap(QSize(20, 20), 1.0).toImage();
        EXPECT_EQ(picture.size(), QSize(20, 20)) << name;
        // Counts the pixels that are not fully transparent. Of 400 pixels more than 40 must be
        // drawn, so an empty or nearly empty picture fails even though the icon is not null.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 40) << name;
        // Comparing with the pictures met so far covers each pair once.
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << name << " shows another item's picture";
        pictures.push_back(picture);
        // The hidden item has no visible button to measure, but its picture has already been
        // checked and stays in the comparison.
        if (item == w.EditReport)
            continue;
        auto* button = qobject_cast<QToolButton*>(w.TBToolbar->widgetForAction(item));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        EXPECT_TRUE(bar.contains(button->geometry())) << name;
    }
    EXPECT_TRUE(w.cmbScale->isVisible());
    EXPECT_TRUE(bar.contains(w.cmbScale->geometry()));
    // Qt creates the extension button under this internal name. If there is none, the loop has
    // nothing to check and passes.
    for (const QToolButton* button : w.TBToolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        EXPECT_FALSE(button->isVisible()) << "the extension button";
}

TEST_F(PreviewWindow, ScaleComboBoxFollowsItsTable)
{
    struct Case {
        int index;
        Mode mode;
        double percent; // 0: fitted to the window
        // A pointer to member, so the table doesn't depend on a window; null means that no zoom
        // item may be checked. Mind the pairing: ScaleAllPage goes with 100 % and Scale100 with
        // the whole page.
        QAction* TfrSCalcReport::*checked;
    };
    const Case cases[] = {
        {0, Mode::Percent, 200, nullptr},
        {1, Mode::Percent, 150, nullptr},
        {2, Mode::Percent, 100, &TfrSCalcReport::ScaleAllPage},
        {3, Mode::Percent, 75, nullptr},
        {4, Mode::Percent, 50, nullptr},
        {5, Mode::Percent, 25, nullptr},
        {6, Mode::Percent, 10, nullptr},
        {7, Mode::WholePage, 0, &TfrSCalcReport::Scale100},
        {8, Mode::PageWidth, 0, &TfrSCalcReport::ScaleWidthPage},
        {9, Mode::TwoPages, 0, nullptr},
    };
    for (const Case& c : cases) {
        Choose(c.index);
        EXPECT_EQ(w.frPreview->Mode(), c.mode) << c.index;
        // A fitted zoom depends on the window size, so only the fixed percentages are compared.
        if (c.percent > 0) {
            EXPECT_NEAR(w.frPreview->ZoomPercent(), c.percent, 1e-9) << c.index;
        }
        EXPECT_EQ(Checked(), c.checked ? w.*c.checked : nullptr) << c.index;
    }
}

// Compares zooms with each other instead of with fixed numbers, which would depend on the screen
// and the frame. Two pages may equal the whole page, since in a low window the height can limit
// both.
TEST_F(PreviewWindow, FittedZoomsFollowTheWindow)
{
    w.resize(900, 400);
    QApplication::processEvents();
    Choose(8);
    const double width = w.frPreview->ZoomPercent();
    Choose(7);
    const double whole = w.frPreview->ZoomPercent();
    Choose(9);
    const double two = w.frPreview->ZoomPercent();
    EXPECT_LT(whole, width); // a low, wide window: the whole page is smaller than its width
    EXPECT_LE(two, whole);
    Choose(0);
    const QSize at200 = w.frPreview->widget()->size();
    Choose(4);
    const QSize at50 = w.frPreview->widget()->size();
    // 200 % is four times 50 %; asking only for more than three times leaves room for parts of the
    // widget that don't scale with the page.
    EXPECT_GT(at200.width(), 3 * at50.width());
}

// The box starts at index 8 and the items take it to 7, 2 and 8 again. Each step is a real change,
// so a window that let the signal through would count three. With ScaleWidthPage first, its step
// would change nothing and prove less.
TEST_F(PreviewWindow, ZoomItemsSetTheComboBoxWithoutRunningIt)
{
    int changes = 0;
    QObject::connect(w.cmbScale, &QComboBox::currentIndexChanged, [&] { ++changes; });
    struct Case {
        QAction* TfrSCalcReport::*item;
        int index;
        Mode mode;
    };
    const Case cases[] = {
        {&TfrSCalcReport::Scale100, 7, Mode::WholePage},
        {&TfrSCalcReport::ScaleAllPage, 2, Mode::Percent},
        {&TfrSCalcReport::ScaleWidthPage, 8, Mode::PageWidth},
    };
    for (const Case& c : cases) {
        (w.*c.item)->trigger();
        EXPECT_EQ(w.cmbScale->currentIndex(), c.index);
        EXPECT_EQ(w.frPreview->Mode(), c.mode);
        EXPECT_EQ(Checked(), w.*c.item);
        if (c.mode == Mode::Percent) {
            EXPECT_NEAR(w.frPreview->ZoomPercent(), 100, 1e-9);
        }
    }
    EXPECT_EQ(changes, 0);
}

// After index 4 the preview stands at 50 %. Activation resets only the text of the box, so from
// then on the box must not be read as the current zoom.
TEST_F(PreviewWindow, ActivationShowsPageWidthInTheComboBoxAndKeepsTheZoom)
{
    Choose(4);
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &deactivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(w.cmbScale->currentText(), "По ширине страницы");
    EXPECT_EQ(w.frPreview->Mode(), Mode::Percent);
    EXPECT_NEAR(w.frPreview->ZoomPercent(), 50, 1e-9);
    EXPECT_EQ(Checked(), nullptr);
}

// Walks through both ends: back from page 0 stays at 0 and forward from page 4 stays at 4.
// GoExitReport is the command for the last page.
TEST_F(PreviewWindow, PagingCommands)
{
    struct Step {
        QAction* TfrSCalcReport::*item;
        int page;
    };
    const Step steps[] = {
        {&TfrSCalcReport::GoPriorPage, 0}, {&TfrSCalcReport::GoNextPage, 1}, {&TfrSCalcReport::GoNextPage, 2},
        {&TfrSCalcReport::GoExitReport, 4}, {&TfrSCalcReport::GoNextPage, 4}, {&TfrSCalcReport::GoPriorPage, 3},
        {&TfrSCalcReport::GoFirstReport, 0},
    };
    for (const Step& s : steps) {
        (w.*s.item)->trigger();
        EXPECT_EQ(w.frPreview->Page(), s.page);
    }
    // With no pages the last page index must not become -1, and neither command may move off 0.
    w.frPreview->SetReport(PreparedReport{});
    w.GoExitReport->trigger();
    w.GoNextPage->trigger();
    EXPECT_EQ(w.frPreview->Page(), 0);
}

TEST_F(PreviewWindow, ShownPageIsDrawn)
{
    w.GoExitReport->trigger();
    // The grab renders the widget itself, so it works even if other windows cover it.
    const QImage image = w.frPreview->widget()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50); // the text of the page, not only the sheet
}

TEST_F(PreviewWindow, EscapeInTheComboBoxClosesTheWindow)
{
    // Puts one cursor on the override stack, as a calculation in progress would. Closing must take
    // it off again, since overrideCursor() is null only when the stack is empty.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.cmbScale, &esc);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window has no default button: Enter presses «Закрыть» when it has the focus and does
// nothing anywhere else.
TEST_F(PreviewWindow, EnterPressesTheFocusedCloseButtonOnly)
{
    w.activateWindow();
    // focusWidget() reports a widget only while its window is active, so the focus checks below
    // have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QWidget* focus : {static_cast<QWidget*>(w.cmbScale), static_cast<QWidget*>(w.frPreview)}) {
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << focus->metaObject()->className();
    }
    w.btnCancel->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w.btnCancel);
    QTest::keyClick(w.btnCancel, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(PreviewWindow, CloseButtonStaysNearTheRightEdge)
{
    // Goes wider and then narrower than the starting width. At 900 the right edge of the button
    // must lie at 880, whatever the width of its text.
    for (int width : {662, 900, 500}) {
        w.resize(width, 421);
        QApplication::processEvents();
        EXPECT_EQ(w.btnCancel->x(), w.width() - w.btnCancel->width() - 20) << width;
    }
    EXPECT_EQ(w.btnCancel->text(), "Закрыть");
}

// The saving window stands on page 1 and the loading one must show page 0: the page in view is not
// part of the saved report.
TEST_F(PreviewWindow, SaveThenLoadGivesTheSamePages)
{
    const fs::path dir = TempDir();
    const QString file = QString::fromStdString((dir / "report.frp").string());
    w.GoNextPage->trigger();
    w.frPreview->SaveToFile(file);
    TfrSCalcReport other;
    other.frPreview->LoadFromFile(file);
    EXPECT_EQ(other.frPreview->Report(), w.frPreview->Report());
    EXPECT_EQ(other.frPreview->PageCount(), 5);
    EXPECT_EQ(other.frPreview->Page(), 0);

    // A file that is no prepared report leaves the pages shown.
    std::ofstream(dir / "bad.frp") << "not a report";
    EXPECT_THROW(other.frPreview->LoadFromFile(QString::fromStdString((dir / "bad.frp").string())), ReportError);
    EXPECT_EQ(other.frPreview->Report(), w.frPreview->Report());
    fs::remove_all(dir);
}

TEST_F(PreviewWindow, FileDialogsAndErrorsGoThroughTheServices)
{
    const fs::path dir = TempDir();
    const std::string good = (dir / "saved.frp").string(), bad = (dir / "missing" / "saved.frp").string();
    auto choose = [](const std::string& file) {
        // Both closures act on the dialog that is open. done() is called through QDialog because
        // QFileDialog declares its own as protected; it closes the dialog without the checks and
        // questions of accept().
        return [file](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            dialog.selectFile(QString::fromStdString(file));
            d.done(QDialog::Accepted);
        };
    };
    ModalDrivers modal;
    // One driver for each of the three commands below, used in this order. Only the second command
    // should raise a message box, so a single answer is queued.
    modal.Then(choose(good)).Then(choose(bad)).Then([](QDialog& d) { d.reject(); });
    BoxAnswers boxes;
    boxes.Answer(IDOK);
    w.SaveReport->trigger();
    w.SaveReport->trigger(); // into a folder that does not exist
    w.LoadReport->trigger(); // cancelled
    EXPECT_EQ(modal.Shown(), 3);
    EXPECT_TRUE(fs::exists(good));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.Shown[0].Text, "Не удается записать отчет в файл " + bad);
    // Neither the failed save nor the cancelled load may touch the pages shown.
    EXPECT_EQ(w.frPreview->PageCount(), 5);
    fs::remove_all(dir);
}

// The window translates its texts when it is shown, so it is hidden while the dictionary changes.
// Texts without an entry, such as "200%", stay as they are.
TEST_F(PreviewWindow, ShowingTranslatesTheWindowAfresh)
{
    w.hide();
    const fs::path dir = TempDir();
    // Binary mode keeps the line ends exactly as written, and the text is converted to CP1251 for
    // the dictionary file.
    std::ofstream(dir / "test.Dic", std::ios::binary)
        << Utf8ToCp1251("\"Закрыть\"=\"Close\"\r\n\"Результаты расчета\"=\"Results\"\r\n"
                        "\"Перейти к следующей странице\"=\"Next page\"\r\n\"Две страницы\"=\"Two pages\"\r\n");
    LoadDictionary((dir / "test.Dic").string());
    w.show();
    EXPECT_EQ(w.btnCancel->text(), "Close");
    EXPECT_EQ(w.windowTitle(), "Results");
    EXPECT_EQ(w.GoNextPage->text(), "Next page");
    EXPECT_EQ(w.GoNextPage->toolTip(), "Next page");
    EXPECT_EQ(w.cmbScale->itemText(9), "Two pages");
    EXPECT_EQ(w.cmbScale->itemText(0), "200%");
    EXPECT_EQ(w.GoPriorPage->text(), "Перейти к предыдущей странице");
    // The second showing must bring the Russian texts back, which works only if the window looks
    // up its source texts and not the ones on display. Freeing also keeps the dictionary from
    // reaching later tests.
    FreeDictionary();
    w.hide();
    w.show();
    EXPECT_EQ(w.btnCancel->text(), "Закрыть");
    EXPECT_EQ(w.cmbScale->itemText(9), "Две страницы");
    fs::remove_all(dir);
}

TEST_F(PreviewWindow, ShowReportPreparesShowsAndFreesTheWindow)
{
    w.hide();
    // Stays -1 if the driver never runs, so a dialog that was not shown can't pass for an empty
    // report.
    int pages = -1;
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        ASSERT_EQ(frSCalcReport, &shown);
        EXPECT_TRUE(frSCalcReport->isVisible());
        pages = frSCalcReport->frPreview->PageCount();
        frSCalcReport->reject();
    });
    // Passes the function itself, not a report: ShowReport calls it. The driver runs inside the
    // modal call, the only time at which the global pointer is checked to be set.
    ShowReport(FivePages);
    EXPECT_EQ(modal.Shown(), 1);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(frSCalcReport, nullptr);

    // An error while preparing must reach the caller and still leave the pointer null. No driver
    // is queued for this call.
    EXPECT_THROW(ShowReport([]() -> PreparedReport { throw ReportError("broken template"); }), ReportError);
    EXPECT_EQ(frSCalcReport, nullptr);
}

} // namespace

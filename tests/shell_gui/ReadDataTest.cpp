// The task file preview dialog: what it shows of a file, when it says that a file cannot be
// read, the name it hands back, and DataDir put before a bare name.

#include "shell/gui/DT_ReadData.h"

#include "calc/core/GearPairData.h"
#include "support/core/CodePage.h"
#include "support/gui/ExecModal.h"
#include "tests/TempFolder.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Each test puts small task files into a temporary folder, sets Pair.DataFileName and builds a
// TFormReadData. Showing the dialog, by show() or ExecModal, loads the named file into the grid
// and the memo, so the name and any expected message box must be set up before that. The outcome
// is read from the dialog's widgets, from its FFileName and from Pair. Pair is shared by the whole
// process, so it is reset on both sides of a test to keep one test's names out of the next.
class ReadDataDialog : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        ResetGearPairData();
        // The folder itself serves as DataDir, so a bare "pair.zalbo_dat" is expected to turn into
        // Folder.Path("pair.zalbo_dat").
        Pair.DataDir = Folder.Path("");
    }
    void TearDown() override { ResetGearPairData(); }

    // A data file of these lines (UTF-8 here, Windows-1251 with CR LF on disk).
    std::string DataFile(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        // The conversion runs over the joined text, since CR and LF are the same bytes in both
        // encodings. With no lines the file is still written, but empty.
        return Folder.Write(name, Utf8ToCp1251(text));
    }

    // The grid's rows as NAME | VALUE, with TYPE before them.
    static std::vector<std::string> Shown(const TFormReadData& d)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < d.mdBase->rowCount(); ++r) {
            // The type of a row sits under Qt::UserRole in column 0, apart from the text. toInt()
            // gives 0 when there is no such value, so a row without a type would look like a
            // section row here.
            const auto cell = [&](int c) { return d.mdBase->index(r, c).data().toString().toStdString(); };
            rows.push_back(std::to_string(d.mdBase->index(r, 0).data(Qt::UserRole).toInt()) + " " + cell(0) + "|" +
                           cell(1));
        }
        return rows;
    }

    TempFolder Folder{"zalbo_readdata"};
};

// The dialog is built but not shown, so these are the values its constructor leaves, before a file
// name from Pair replaces the one in the edit.
TEST_F(ReadDataDialog, ItsFormAsTheWindowDescriptionGivesIt)
{
    TFormReadData d;
    EXPECT_EQ(d.objectName(), "FormReadData");
    EXPECT_EQ(d.windowTitle(), "Чтение исходных данных");
    EXPECT_EQ(d.size(), QSize(680, 390));
    EXPECT_EQ(d.FilenameEdit->text(), "Default.zalbo_dat");
    EXPECT_EQ(d.FilenameEdit->DefaultExt(), "zalbo_dat");
    EXPECT_EQ(d.FilenameEdit->Filter(), "Файлы данных (*.zalbo_dat)");
    EXPECT_FALSE(d.MemoData->isEnabled());
    EXPECT_TRUE(d.MemoData->isReadOnly());
    EXPECT_TRUE(d.dbgBase->geometry().contains(d.MemoData->geometry())) << "the work list is never seen";
    EXPECT_EQ(d.btnOk->text(), "Да");
    EXPECT_TRUE(d.btnOk->isDefault());
    EXPECT_EQ(d.btnCancel->text(), "Отмена");
    EXPECT_TRUE(d.dbgBase->horizontalHeader()->isHidden());
    EXPECT_TRUE(d.dbgBase->verticalHeader()->isHidden());
    EXPECT_EQ(d.dbgBase->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(d.dbgBase->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.mdBase->objectName(), "mdBase");
    EXPECT_EQ(d.mdBase->columnCount(), 2);
    EXPECT_TRUE(d.FFileName.empty());
}

// FormShow puts DataDir before the bare name, and the dialog opens with that file's preview:
// its sections as rows of their own, CalcData left out, the labels in place of the keys, the
// first row current. The columns share the grid's width as 477 to 165.
TEST_F(ReadDataDialog, OpensWithThePreviewOfTheBareNameInDataDir)
{
    DataFile("pair.zalbo_dat", {"[CalcData]", "Aw=40.000", "[IniData]", "VariantCalc=vcDa", "Z1=20",
                                "KindOfProcess_1=kpRack", "[SubjectCalc]", "S1=Редуктор"});
    // The name is given without a folder on purpose; the full path that DataFile returns would
    // leave nothing to put DataDir before.
    Pair.DataFileName = "pair.zalbo_dat";
    TFormReadData d;
    d.show();
    EXPECT_EQ(Pair.DataFileName, Folder.Path("pair.zalbo_dat"));
    EXPECT_EQ(d.FilenameEdit->text().toStdString(), Folder.Path("pair.zalbo_dat"));
    // Type 0 marks a section heading and type 1 a data row. Aw is missing along with its section,
    // vcDa is shown as written while kpRack becomes its label, and the S1 text stands in the name
    // column with an empty value.
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"0 [---Исходные данные для проектного расчета---]|",
                                                  "1 Вариант расчета|vcDa", "1 Число зубьев ведущего колеса|20",
                                                  "1 Метод обработки ведущего колеса|Рейка(червячная фреза)",
                                                  "0 [---Предмет расчета---]|", "1 Редуктор|"}));
    EXPECT_EQ(d.dbgBase->currentIndex().row(), 0);
    EXPECT_THAT(d.MemoData->toPlainText().toStdString(), HasSubstr("[CalcData]")) << "the file's lines";
    const int name = d.dbgBase->columnWidth(0), value = d.dbgBase->columnWidth(1);
    EXPECT_EQ(name + value, d.dbgBase->viewport()->width());
    // 477 / 165 is about 2.89; the tolerance leaves room for widths in whole pixels, while the sum
    // above must fill the viewport exactly.
    EXPECT_NEAR(double(name) / value, 477.0 / 165, 0.05);
    EXPECT_THAT(LayoutProblems(d), IsEmpty());
}

TEST_F(ReadDataDialog, SectionRowsAreBlueAndYellowWhenSelected)
{
    TFormReadData d;
    const QPalette& p = d.dbgBase->palette();
    // The first argument is the row type that Shown prints, 0 for a section and 1 for data, and
    // the second says whether the row is selected. Data rows keep the palette's own colours.
    EXPECT_EQ(d.dbgBaseGetCellParams(0, false), QColor(Qt::blue));
    EXPECT_EQ(d.dbgBaseGetCellParams(0, true), QColor(Qt::yellow));
    EXPECT_EQ(d.dbgBaseGetCellParams(1, false), p.color(QPalette::Text));
    EXPECT_EQ(d.dbgBaseGetCellParams(1, true), p.color(QPalette::HighlightedText));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight))
        << "the selection stays shown without the focus";
}

// Every keystroke rebuilds the preview: a name that names no readable file empties it without a
// box, so that it never goes on showing another file's data.
TEST_F(ReadDataDialog, ATypedNameOfNoFileEmptiesThePreviewWithoutABox)
{
    const std::string file = DataFile("pair.zalbo_dat", {"[IniData]", "Z1=20"});
    Pair.DataFileName = file;
    TFormReadData d;
    d.show();
    // The two rows are the section heading and Z1.
    ASSERT_EQ(d.mdBase->rowCount(), 2);
    BoxAnswers boxes;
    // Backspace at the end of the name leaves "pair.zalbo_da", which does not exist. Typing "t"
    // restores the name, and the same two rows must come back.
    QTest::keyClick(d.FilenameEdit, Qt::Key_Backspace);
    EXPECT_EQ(d.mdBase->rowCount(), 0);
    EXPECT_TRUE(d.MemoData->toPlainText().isEmpty());
    QTest::keyClicks(d.FilenameEdit, "t");
    EXPECT_EQ(d.mdBase->rowCount(), 2);
    EXPECT_THAT(boxes.Shown, IsEmpty());
}

TEST_F(ReadDataDialog, AFileThatCannotBeReadIsSaidWhenShownOrBrowsed)
{
    struct Case {
        const char* what;
        std::string name;
        const char* reason;
    };
    // Both names already carry a folder, so the message has to quote them unchanged.
    const Case cases[] = {
        {"a missing file", Folder.Path("missing.zalbo_dat"), "Файл не найден"},
        {"a folder", Folder.Path(""), "Это не файл"},
    };
    for (const Case& c : cases) {
        Pair.DataFileName = c.name;
        BoxAnswers boxes;
        // The answer is queued before show(), because the box comes up while the dialog is being
        // shown.
        boxes.Answer(IDOK);
        TFormReadData d;
        d.show();
        ASSERT_EQ(boxes.Shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);
        EXPECT_EQ(boxes.Shown[0].Caption, "Quarvo-DENTRA 5");
        EXPECT_THAT(boxes.Shown[0].Text, HasSubstr("Не удается открыть файл \"" + c.name + "\""));
        EXPECT_THAT(boxes.Shown[0].Text, HasSubstr(c.reason));
        EXPECT_EQ(d.mdBase->rowCount(), 0) << c.what;
    }
}

TEST_F(ReadDataDialog, TheBrowseButtonTakesTheChosenFileAndSaysWhenItCannotBeRead)
{
    const std::string file = DataFile("other.zalbo_dat", {"[IniData]", "Z1=20", "Z2=60"});
    Pair.DataFileName = DataFile("pair.zalbo_dat", {"[IniData]"});
    TFormReadData d;
    d.show();
    // The drivers are queued before the button is triggered, as the trigger returns only after the
    // file dialog has closed. They are used in order: the first for the first browse, the second
    // for the one that fails.
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        // A cast to a reference throws if some other dialog turns up, so the checks below cannot
        // run on the wrong window.
        auto& dialog = dynamic_cast<QFileDialog&>(shown);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Файлы данных (*.zalbo_dat)"});
        EXPECT_EQ(dialog.defaultSuffix(), "zalbo_dat");
        dialog.selectFile(QString::fromStdString(file));
        // QFileDialog declares accept() protected; the call through QDialog is allowed and still
        // reaches the override.
        static_cast<QDialog&>(dialog).accept();
    });
    modal.Then([&](QDialog& shown) {
        static_cast<QFileDialog&>(shown).selectFile(QString::fromStdString(Folder.Path("gone.zalbo_dat")));
        shown.accept();
    });
    d.FilenameEdit->BrowseButton()->trigger();
    EXPECT_EQ(d.FilenameEdit->text().toStdString(), file);
    // The heading, Z1 and Z2 make three rows, against the single heading of pair.zalbo_dat.
    EXPECT_EQ(d.mdBase->rowCount(), 3);

    BoxAnswers boxes;
    boxes.Answer(IDOK);
    d.FilenameEdit->BrowseButton()->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_THAT(boxes.Shown[0].Text, HasSubstr("gone.zalbo_dat"));
    // The rows of other.zalbo_dat must be gone, as the edit now names a different file.
    EXPECT_EQ(d.mdBase->rowCount(), 0);
}

// "Да" hands the edit's name back, whatever it names; "Отмена" hands back nothing but leaves
// DataDir before the bare name.
TEST_F(ReadDataDialog, OkHandsTheNameBackAndCancelKeepsOnlyTheDataDirPrefix)
{
    // The file has no bytes but can be read, so no box is expected and no answer is queued.
    DataFile("default.zalbo_dat", {});
    Pair.DataFileName = "default.zalbo_dat";
    {
        TFormReadData d;
        ModalDrivers modal;
        modal.Then([](QDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        EXPECT_EQ(ExecModal(d), QDialog::Rejected);
        EXPECT_TRUE(d.FFileName.empty());
        EXPECT_EQ(d.mdBase->rowCount(), 0) << "an empty file gives an empty table";
    }
    // The prefix was put into Pair when the cancelled dialog was shown and outlives it, so the
    // second dialog starts from the full path.
    EXPECT_EQ(Pair.DataFileName, Folder.Path("default.zalbo_dat"));

    TFormReadData d;
    ModalDrivers modal;
    modal.Then([](QDialog& shown) {
        // The cast holds because the modal dialog handed to the driver is d itself.
        auto& dialog = static_cast<TFormReadData&>(shown);
        // There is no such file, yet neither the change of text nor the button may hold the dialog
        // back; the name comes out as typed.
        dialog.FilenameEdit->setText("/nowhere/typed.zalbo_dat");
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(ExecModal(d), QDialog::Accepted);
    EXPECT_EQ(d.FFileName, "/nowhere/typed.zalbo_dat");
}

// Tab goes from the file name through the preview to the buttons; Enter presses the focused
// button, and "Да" wherever no button has the focus; Esc cancels.
TEST_F(ReadDataDialog, EnterPressesTheFocusedButtonAndEscCancels)
{
    DataFile("default.zalbo_dat", {"[IniData]", "Z1=20"});
    struct Case {
        const char* focus;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {"btnOk", Qt::Key_Return, QDialog::Accepted},     {"btnCancel", Qt::Key_Return, QDialog::Rejected},
        {"dbgBase", Qt::Key_Return, QDialog::Accepted},   {"FilenameEdit", Qt::Key_Return, QDialog::Accepted},
        {"btnCancel", Qt::Key_Enter, QDialog::Rejected},  {"btnOk", Qt::Key_Escape, QDialog::Rejected},
        {"dbgBase", Qt::Key_Escape, QDialog::Rejected},   {"FilenameEdit", Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        // The name is set again on each pass, since the previous dialog left the prefixed path in
        // Pair.
        Pair.DataFileName = "default.zalbo_dat";
        TFormReadData d;
        bool stayed = false;
        ModalDrivers modal;
        modal.Then([&](QDialog& shown) {
            shown.activateWindow();
            // QApplication::focusWidget() gives a widget only while one of the application's
            // windows is active, so the focus check below depends on this wait.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            QWidget* focus = shown.findChild<QWidget*>(QString::fromUtf8(c.focus));
            // If the name finds no widget, no key is sent and the dialog stays open, which fails
            // the case through `stayed` instead of crashing.
            if (focus) {
                focus->setFocus(Qt::TabFocusReason);
                EXPECT_EQ(QApplication::focusWidget(), focus) << c.focus;
                QTest::keyClick(focus, c.key);
                QApplication::processEvents();
            }
            stayed = shown.isVisible();
            // A dialog that ignored the key is closed here, or ExecModal would not return. Closing
            // also gives Rejected, so for the cancelling cases the result alone would not show
            // that the key worked; `stayed` does.
            if (stayed)
                shown.close();
        });
        EXPECT_EQ(ExecModal(d), c.result) << c.focus << " " << c.key;
        EXPECT_FALSE(stayed) << c.focus << " " << c.key;
        // FFileName is filled exactly when the dialog was accepted.
        EXPECT_EQ(d.FFileName.empty(), c.result != QDialog::Accepted) << c.focus << " " << c.key;
    }

    Pair.DataFileName = "default.zalbo_dat";
    TFormReadData d;
    std::vector<std::string> path;
    ModalDrivers modal;
    modal.Then([&](QDialog& shown) {
        shown.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        static_cast<TFormReadData&>(shown).FilenameEdit->setFocus(Qt::TabFocusReason);
        // The walk starts at the file name, which is not recorded, and three Tabs give dbgBase,
        // btnOk and btnCancel.
        for (int tab = 0; tab < 3; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            path.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        // The focus is now on btnCancel, so Return must reject even though btnOk is the default
        // button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        if (shown.isVisible())
            shown.close();
    });
    EXPECT_EQ(ExecModal(d), QDialog::Rejected);
    EXPECT_EQ(path, (std::vector<std::string>{"dbgBase", "btnOk", "btnCancel"}));
}

} // namespace

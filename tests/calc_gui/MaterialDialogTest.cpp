// The material table dialog: its grid, the row its showing selects, and the hand-over of a row.

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "support/gui/ExecModal.h"
#include "support/gui/TwoLevelHeader.h"
#include "tests/Watchdog.h"
#include "tests/calc/DbfFixture.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* Fields = "MATERIAL:C:10,SIGMA_HD:N:7:1,SIGMA_FD:N:7:1,SH:N:5:2,SIGMA_RHD:N:7:1,"
                               "SIGMA_RFD:N:7:1,SF:N:5:2,HRC_HB:N:4,MF:N:5:1,NOTE:C:30\n";
// Three rows of one name; the last two are as far from a gear of 794 / 353 MPa and 44 HRC.
constexpr const char* Rows = "Сталь 45,368,196.5,1.10,450,332.5,1.70,190,6,нормализация\n"
                             "40Х,499,278,1.10,610,472.5,1.70,270,6,улучшение\n"
                             "40Х,788,353,1.20,1050,600.0,1.70,50,9,закалка ТВЧ\n"
                             "40Х,800,353,1.20,1060,610.0,1.60,38,8,закалка\n";

class MaterialDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    void SetUp() override
    {
        ResetGearPairData();
        ResetMaterialExchange();
        Folder.Write("gear_b15.DBF", std::string(Fields) + Rows);
        Pair.DataDir = Folder.Path();
    }

    // Shows the dialog modally with `driver` acting in it; its modal result.
    int Show(TdlgChoiceMaterial& d, const ModalDrivers::Driver& driver)
    {
        ModalDrivers modal;
        modal.Then(driver);
        return ExecModal(d);
    }

    DbfFixtureDir Folder;
};

TEST_F(MaterialDialog, ItsGridAsTheDialogDescriptionGivesIt)
{
    Pair.DataDir = ZALBO_DATADIR;
    TdlgChoiceMaterial d;
    EXPECT_EQ(d.objectName(), "dlgChoiceMaterial");
    EXPECT_EQ(d.windowTitle(), "Выбор материала зубчатых колес");
    EXPECT_EQ(d.size(), QSize(535, 313));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    const QStringList titles{"Марка материала", "Допускаемые напряжения, МПа|Контакт", "Допускаемые напряжения, МПа|Изгиб",
                             "Твердость, HRC или HB"};
    ASSERT_EQ(d.DBGridEH1->columnCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.DBGridEH1->model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
    auto* header = qobject_cast<TTwoLevelHeader*>(d.DBGridEH1->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->CommonSpan(2), std::make_pair(1, 2));
    EXPECT_EQ(d.DBGridEH1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(d.DBGridEH1->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(d.DBGridEH1->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(d.DBGridEH1->verticalHeader()->isHidden());
    EXPECT_EQ(d.btnOk->text(), "OK");
    EXPECT_TRUE(d.btnOk->isDefault());
    EXPECT_EQ(d.btnCancel->text(), "Отмена");

    // The shipped table, read when the dialog is made.
    EXPECT_EQ(d.DBGridEH1->rowCount(), int(d.mdBase.Rows.size()));
    ASSERT_GT(d.DBGridEH1->rowCount(), 10);
    const char* const first[] = {"Сталь 45", "368", "196", "190"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(d.DBGridEH1->item(0, c)->text(), first[c]) << c;
    EXPECT_EQ(d.DBGridEH1->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(d.DBGridEH1->currentRow(), 0);

    std::vector<std::string> problems;
    Show(d, [&](QDialog& shown) {
        problems = LayoutProblems(shown);
        shown.reject();
    });
    EXPECT_THAT(problems, ::testing::IsEmpty());
}

TEST_F(MaterialDialog, NumbersShowWithADecimalComma)
{
    TdlgChoiceMaterial d;
    ASSERT_EQ(d.DBGridEH1->rowCount(), 4);
    EXPECT_EQ(d.DBGridEH1->item(0, 2)->text(), "196,5");
    EXPECT_EQ(d.DBGridEH1->item(3, 3)->text(), "38");
}

// The row of the current material: of the rows of its exact name, the one of the smallest sum of
// the stress and hardness differences; the earlier of two equal ones; else the first row.
TEST_F(MaterialDialog, ShowingSelectsTheRowOfTheCurrentMaterial)
{
    struct Case {
        const char* name;
        double sigmaHd, sigmaFd;
        std::int32_t hrc;
        int row;
    };
    TdlgChoiceMaterial d;
    for (const Case& c : {Case{"40Х", 790, 353, 50, 2}, Case{"40Х", 798, 353, 40, 3}, Case{"40Х", 794, 353, 44, 2},
                          Case{"40Х", 500, 280, 260, 1}, Case{"40х", 788, 353, 50, 0}, Case{"40Х ", 788, 353, 50, 0},
                          Case{"Бронза", 788, 353, 50, 0}, Case{"", 788, 353, 50, 0}}) {
        CurrentMaterial.Name = c.name;
        CurrentMaterial.SigmaHd = c.sigmaHd;
        CurrentMaterial.SigmaFd = c.sigmaFd;
        CurrentMaterial.HRC = c.hrc;
        int shown = -1;
        QList<int> selected;
        Show(d, [&](QDialog& dialog) {
            shown = d.DBGridEH1->currentRow();
            for (const QModelIndex& row : d.DBGridEH1->selectionModel()->selectedRows())
                selected << row.row();
            dialog.reject();
        });
        EXPECT_EQ(shown, c.row) << c.name << " " << c.sigmaHd;
        EXPECT_EQ(selected, QList<int>{c.row}) << c.name << " " << c.sigmaHd;
        EXPECT_EQ(d.mdBase.Current, std::size_t(c.row)) << c.name;
    }
}

// A table that is missing, or in its place a FIFO that nobody writes to (read as no table instead
// of waiting for a writer, when every entry-point call makes the dialog): the grid is empty,
// nothing is reported, and OK copies zeros.
TEST_F(MaterialDialog, MissingTableLeavesTheGridEmptyAndOkCopiesZeros)
{
    DbfFixtureDir fifos;
    fifos.Fifo("gear_b15.DBF");
    for (const std::string& dataDir : {Folder.Path() + "none/", fifos.Path()}) {
        Pair.DataDir = dataDir;
        const Watchdog watchdog("the material dialog with its table in " + dataDir);
        TdlgChoiceMaterial d;
        EXPECT_EQ(d.DBGridEH1->rowCount(), 0) << dataDir;
        EXPECT_TRUE(d.mdBase.Rows.empty()) << dataDir;
        MaterialMode = 1;
        CurrentMaterial.Name = "40Х";
        CurrentMaterial.Sh = 3;
        CurrentMaterial.SigmaHd = 788;
        d.LocateCurrentMaterial();
        d.btnOkClick();
        EXPECT_EQ(CurrentMaterial.Sh, 0) << dataDir;
        EXPECT_EQ(CurrentMaterial.SigmaHd, 0) << dataDir;
        EXPECT_EQ(CurrentMaterial.Name, "40Х") << dataDir;
    }
}

// A double click copies the row clicked by MaterialMode and closes the dialog with OK; OK copies
// the current row; Cancel copies nothing.
TEST_F(MaterialDialog, DoubleClickOkAndCancel)
{
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::function<void(TdlgChoiceMaterial&, QDialog&)> act;
        int result;
        CurrentMaterialRec expected;
    };
    const auto doubleClick = [](int row) {
        return [row](TdlgChoiceMaterial& d, QDialog&) {
            // A double click as the platform delivers it: a click, then the second press.
            QWidget* cells = d.DBGridEH1->viewport();
            const QPoint at = d.DBGridEH1->visualRect(d.DBGridEH1->model()->index(row, 1)).center();
            QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier, at);
        };
    };
    CurrentMaterialRec start;
    start.Name = "40Х";
    start.SigmaHd = 788, start.SigmaFd = 353, start.HRC = 50, start.Sh = 9, start.Sf = 9, start.Mf = 9;
    const auto with = [&start](const std::function<void(CurrentMaterialRec&)>& change) {
        CurrentMaterialRec r = start;
        change(r);
        return r;
    };
    const Case cases[] = {
        {"double click, mode 0", 0, doubleClick(3), QDialog::Accepted,
         with([](CurrentMaterialRec& r) { r.SigmaHd = 800, r.SigmaFd = 353, r.HRC = 38; })},
        {"double click, mode 1", 1, doubleClick(1), QDialog::Accepted,
         with([](CurrentMaterialRec& r) { r.SigmaHd = 610, r.SigmaFd = 472.5, r.Sh = 1.1, r.Sf = 1.7, r.Mf = 6; })},
        {"Enter, mode 1", 1, [](TdlgChoiceMaterial& d, QDialog&) { QTest::keyClick(d.DBGridEH1, Qt::Key_Return); },
         QDialog::Accepted,
         with([](CurrentMaterialRec& r) { r.SigmaHd = 1050, r.SigmaFd = 600, r.Sh = 1.2, r.Sf = 1.7, r.Mf = 9; })},
        {"Cancel", 1, [](TdlgChoiceMaterial& d, QDialog&) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); },
         QDialog::Rejected, start},
    };
    TdlgChoiceMaterial d;
    for (const Case& c : cases) {
        CurrentMaterial = start;
        MaterialMode = c.mode;
        const int result = Show(d, [&](QDialog& shown) { c.act(d, shown); });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_FALSE(d.isVisible()) << c.what;
        const CurrentMaterialRec& m = CurrentMaterial;
        EXPECT_EQ(m.Name, c.expected.Name) << c.what;
        EXPECT_EQ(m.SigmaHd, c.expected.SigmaHd) << c.what;
        EXPECT_EQ(m.SigmaFd, c.expected.SigmaFd) << c.what;
        EXPECT_EQ(m.HRC, c.expected.HRC) << c.what;
        EXPECT_EQ(m.Sh, c.expected.Sh) << c.what;
        EXPECT_EQ(m.Sf, c.expected.Sf) << c.what;
        EXPECT_EQ(m.Mf, c.expected.Mf) << c.what;
    }
}

} // namespace

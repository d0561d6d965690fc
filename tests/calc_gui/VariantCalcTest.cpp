/*
 * Checks the small dialog whose three buttons write the calculation variant into the global Pair.
 * Since Pair outlives each dialog, it is reset before every test, and tests that look at the
 * variant first give it a value of their own. Run queues a driver and shows the dialog modally;
 * the driver ends it, and the test then reads Pair and what the driver copied out.
 */
#include "calc/gui/DT_VarCalc.h"

#include "calc/core/GearPairData.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/Placement.h"
#include "tests/gui/GuiApp.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/gui/ModalDrivers.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class VariantDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    // gtest calls this after building the fixture, so the dialog member exists before Pair is
    // reset.
    void SetUp() override { ResetGearPairData(); }
    void TearDown() override { FreeDictionary(); }

    // Runs the dialog as the main window does, with `driver` acting once it is shown.
    int Run(const ModalDrivers::Driver& driver)
    {
        ModalDrivers modal;
        // Queued before ExecModal, which hands control back only when the dialog has ended.
        modal.Then(driver);
        return ExecModal(d);
    }

    // Sends the key to the focused control, so that Enter works on the button a user would
    // trigger; the dialog gets it when nothing has the focus.
    static void Press(QDialog& shown, Qt::Key key)
    {
        QWidget* focus = shown.focusWidget();
        QTest::keyClick(focus ? focus : &shown, key);
    }

    TFormVariantCalc d;
};

TEST_F(VariantDialog, ItsFormAsTheWindowDescriptionGivesIt)
{
    EXPECT_EQ(d.objectName(), "FormVariantCalc");
    EXPECT_EQ(d.windowTitle(), "Вариант расчета");
    EXPECT_EQ(d.property("HelpContext").toInt(), 211);
    EXPECT_EQ(d.size(), QSize(278, 143));
    EXPECT_EQ(d.minimumSize(), d.maximumSize()); // a dialog border: no resizing
    struct Button {
        QPushButton* button;
        const char* name;
        const char* caption;
    };
    // Listed from top to bottom; the loop below relies on this order when it compares each
    // position with the one before.
    const Button buttons[] = {{d.btnVarAw, "btnVarAw", "По межосевому расстоянию"},
                              {d.btnVarX, "btnVarX", "По коэффициентам смещения"},
                              {d.btnVarDa, "btnVarDa", "По диаметрам вершин колес"}};
    int top = 0;
    for (const Button& b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->parentWidget(), &d);
        EXPECT_TRUE(d.Bevel1->geometry().contains(b.button->geometry())) << b.name;
        EXPECT_GT(b.button->y(), top) << "one below the other";
        top = b.button->y();
    }
    EXPECT_TRUE(d.btnVarX->isDefault());
    // The Tab order differs from the order on the screen: the middle button comes first, then the
    // top one, then the bottom one.
    EXPECT_EQ(d.btnVarX->nextInFocusChain(), d.btnVarAw);
    EXPECT_EQ(d.btnVarAw->nextInFocusChain(), d.btnVarDa);
}

TEST_F(VariantDialog, EnterAtOnceChoosesTheShiftCoefficients)
{
    // Starts from another variant, so that vcX afterwards can only come from the Enter key.
    Pair.CalcVariant = vcAw;
    QWidget* focus = nullptr;
    Run([&](QDialog& shown) {
        // Noted before the key press, which closes the dialog.
        focus = shown.focusWidget();
        Press(shown, Qt::Key_Return);
    });
    EXPECT_EQ(focus, d.btnVarX);
    EXPECT_EQ(Pair.CalcVariant, vcX);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(VariantDialog, EachButtonSetsItsVariantAndCloses)
{
    struct Case {
        QPushButton* TFormVariantCalc::*button;
        std::uint8_t variant;
    };
    const Case cases[] = {{&TFormVariantCalc::btnVarAw, vcAw},
                          {&TFormVariantCalc::btnVarDa, vcDa},
                          {&TFormVariantCalc::btnVarX, vcX}};
    for (const Case& c : cases) {
        // Set again in every round, so that the value checked comes from this click and not from
        // the previous one.
        Pair.CalcVariant = 7;
        // The driver does not close the dialog itself: the click has to do it.
        Run([&](QDialog&) { QTest::mouseClick(d.*c.button, Qt::LeftButton); });
        EXPECT_EQ(Pair.CalcVariant, c.variant);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(VariantDialog, EscapeDoesNothingAndTheCloseBoxKeepsTheVariant)
{
    Pair.CalcVariant = vcDa;
    bool stillShown = false;
    const int result = Run([&](QDialog& shown) {
        // A plain QDialog rejects itself on Escape; this one must stay open, so visibility is
        // noted before the close that follows.
        Press(shown, Qt::Key_Escape);
        stillShown = shown.isVisible();
        shown.close();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Pair.CalcVariant, vcDa);
}

TEST_F(VariantDialog, ShowingTranslatesItAfreshAndCentresIt)
{
    // The process id keeps test runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("zalbo_vardict_" + std::to_string(getpid()) + ".Dic");
    // The temporary stream is closed at the end of this statement, so the file is complete when it
    // is loaded.
    std::ofstream(file, std::ios::binary) << Utf8ToCp1251("\"Вариант расчета\"=\"Variant\"\r\n"
                                                         "\"По коэффициентам смещения\"=\"By shift coefficients\"\r\n");
    LoadDictionary(file.string());
    // Removed at once: both showings below must work from what was loaded.
    std::filesystem::remove(file);
    for (int showing = 1; showing <= 2; ++showing) {
        QString title, caption;
        QPoint at, centre;
        Run([&](QDialog& shown) {
            title = shown.windowTitle();
            caption = d.btnVarX->text();
            at = shown.pos();
            centre = CenterWindowOnScreen(shown.frameGeometry().size(), shown.screen()->geometry().size());
            shown.close();
        });
        EXPECT_EQ(title, "Variant") << showing;
        EXPECT_EQ(caption, "By shift coefficients") << showing;
        // A caption that the dictionary does not hold keeps its own text.
        EXPECT_EQ(d.btnVarAw->text(), "По межосевому расстоянию");
        EXPECT_EQ(at, centre);
    }
}

TEST_F(VariantDialog, F1ShowsItsHelpTopic)
{
    QString title, text;
    Run([&](QDialog& shown) {
        Press(shown, Qt::Key_F1);
        // Without a help window the strings stay empty, and the checks after Run report it.
        if (auto* help = shown.findChild<QWidget*>(QStringLiteral("HelpWindow"))) {
            title = help->windowTitle();
            text = help->findChild<QPlainTextEdit*>()->toPlainText();
            help->close();
        }
        shown.close();
    });
    EXPECT_EQ(title, "Справка - Вариант расчета");
    EXPECT_TRUE(text.contains("По коэффициентам смещения")) << text.toStdString();
}

TEST_F(VariantDialog, NoControlLiesOutsideOrClipsItsCaption)
{
    std::vector<std::string> problems;
    Run([&](QDialog& shown) {
        // Taken while the dialog is open, as the layout is checked in its shown state.
        problems = LayoutProblems(shown);
        shown.close();
    });
    EXPECT_THAT(problems, ::testing::IsEmpty());
}

} // namespace

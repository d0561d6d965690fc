/*
 * Presses F1 in a control of a form and checks the help window or the message box that follows.
 * InstallHelpKey ties the key to the form, whose HelpContext property names the topic, and the
 * text comes from the file named by the global HelpFile. The help window is a child of the form,
 * made on first need and then hidden and shown again, so the tests find it by its object name.
 */
#include "support/gui/Help.h"

#include "support/core/MsgCaption.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    HelpTest()
    {
        // Read when the key is pressed, not when it is installed: a later test changes the number
        // and gets the new topic.
        form.setProperty("HelpContext", 211);
        edit = new QLineEdit(&form);
        (new QVBoxLayout(&form))->addWidget(edit);
        InstallHelpKey(form);
        form.show();
        // One test points the global at a missing file; the destructor puts this value back for
        // the tests that follow.
        shippedFile = HelpFile;
    }
    ~HelpTest() override { HelpFile = shippedFile; }

    // Null until a topic has been shown for the first time.
    QWidget* HelpWindow() const { return form.findChild<QWidget*>(QStringLiteral("HelpWindow")); }

    QWidget form;
    QLineEdit* edit;
    std::string shippedFile;
};

TEST_F(HelpTest, F1InAControlShowsTheFormsTopic)
{
    QTest::keyClick(edit, Qt::Key_F1);
    QWidget* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // It has the form as parent and must still be a window of its own.
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), "Справка - Вариант расчета");
    const auto* memo = help->findChild<QPlainTextEdit*>(QStringLiteral("memoHelp"));
    const QString text = memo->toPlainText();
    EXPECT_TRUE(text.startsWith("Перед новым геометрическим расчетом выберите, чем задается передача.\n\n"
                                "По межосевому расстоянию: задается межосевое расстояние aw, коэффициенты смещения "
                                "шестерни и колеса"))
        << text.toStdString();
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Another F1 reuses the window.
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(form.findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
}

// Over the form wherever it stands, and out again by Esc or the button.
TEST_F(HelpTest, TheHelpWindowStandsOverTheFormAndClosesByEscOrItsButton)
{
    for (const QPoint at : {QPoint(0, 0), QPoint(230, 170)}) {
        form.move(at);
        QTest::keyClick(edit, Qt::Key_F1);
        QWidget* help = HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->geometry().center(), form.geometry().center()) << at.x();
        // Sent to the control that has the focus, as a user's key would be, so Esc has to work
        // from inside the text too.
        QTest::keyClick(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
        // Closing only hides the window; the pointer is still used here.
        EXPECT_FALSE(help->isVisible()) << at.x();
    }
    QTest::keyClick(edit, Qt::Key_F1);
    auto* close = HelpWindow()->findChild<QPushButton*>(QStringLiteral("btnClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Закрыть");
    close->click();
    EXPECT_FALSE(HelpWindow()->isVisible());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(HelpTest, AMissingTopicOrFileIsSaid)
{
    BoxAnswers boxes;
    // One answer for each box, given before the boxes open.
    boxes.Answer(IDOK).Answer(IDOK);
    form.setProperty("HelpContext", 999);
    QTest::keyClick(edit, Qt::Key_F1);
    HelpFile = "/nonexistent/Dentra.Hlp";
    ShowHelp(form, 211);
    // Stops here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.Shown[0].Text, "В файле справки нет раздела 999\r\n" + shippedFile);
    EXPECT_EQ(boxes.Shown[1].Text, "Не удается открыть файл справки\r\n/nonexistent/Dentra.Hlp");
    // Neither failure may leave an empty help window behind.
    EXPECT_EQ(HelpWindow(), nullptr);
}

} // namespace

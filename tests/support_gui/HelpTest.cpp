#include "support/gui/Help.h"

#include "support/core/MsgCaption.h"
#include "tests/gui/BoxAnswers.h"
#include "tests/gui/GuiApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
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
        form.setProperty("HelpContext", 211);
        edit = new QLineEdit(&form);
        (new QVBoxLayout(&form))->addWidget(edit);
        InstallHelpKey(form);
        form.show();
        shippedFile = HelpFile;
    }
    ~HelpTest() override { HelpFile = shippedFile; }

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
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), "Вариант расчета");
    const QString text = help->findChild<QPlainTextEdit*>(QStringLiteral("memoHelp"))->toPlainText();
    EXPECT_TRUE(text.startsWith("Перед новым геометрическим расчетом")) << text.toStdString();
    // Another F1 reuses the window.
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(form.findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
}

TEST_F(HelpTest, AMissingTopicOrFileIsSaid)
{
    BoxAnswers boxes;
    boxes.Answer(IDOK).Answer(IDOK);
    form.setProperty("HelpContext", 999);
    QTest::keyClick(edit, Qt::Key_F1);
    HelpFile = "/nonexistent/Dentra.Hlp";
    ShowHelp(form, 211);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Caption, MsgCaption);
    EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.Shown[0].Text, "В файле справки нет раздела 999\r\n" + shippedFile);
    EXPECT_EQ(boxes.Shown[1].Text, "Не удается открыть файл справки\r\n/nonexistent/Dentra.Hlp");
    EXPECT_EQ(HelpWindow(), nullptr);
}

} // namespace

// Every window with a help context has its topic in the help file of DataDir, so that F1 never
// ends in "no such topic", and F1 in each of them opens that topic centred over the window.

#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/DT_TypeGear.h"
#include "shell/gui/DT_ReadData.h"
#include "shell/gui/ModuleWindows.h"
#include "support/core/HelpFile.h"
#include "tests/gui/GuiApp.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* HelpFileOfDataDir = ZALBO_DATADIR "Dentra.Hlp";

// The help contexts the windows' descriptions give them.
const std::map<std::string, int> DescribedContexts{{"MainForm", 201},     {"FormVariantCalc", 211},
                                                   {"FormGeom", 212},     {"FormStrength", 231},
                                                   {"FormResource", 261}, {"dlgChoiceTypGear", 132}};

void ExpectTopic(const QWidget& window)
{
    const std::string name = window.objectName().toStdString();
    const int context = window.property("HelpContext").toInt();
    if (const auto described = DescribedContexts.find(name); described != DescribedContexts.end()) {
        EXPECT_EQ(context, described->second) << name;
    }
    if (context == 0)
        return;
    HelpTopic topic;
    EXPECT_EQ(FindHelpTopic(HelpFileOfDataDir, context, topic), HelpLookup::Found) << name << ": topic " << context;
    EXPECT_FALSE(topic.Text.empty()) << name;
}

TEST(HelpTopics, EveryWindowsHelpContextHasItsTopic)
{
    EnsureApplication();
    {
        const ModuleWindows windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->objectName().isEmpty())
                ExpectTopic(*w);
    }
    const std::function<std::unique_ptr<QWidget>()> dialogs[] = {
        [] { return std::make_unique<TdlgChoiceTypGear>(); }, [] { return std::make_unique<TFormChoiceHollow>(); },
        [] { return std::make_unique<TFormChoiceHollowSlant>(); }, [] { return std::make_unique<TdlgChoiceDr>(); },
        [] { return std::make_unique<TFormReadData>(); }};
    for (const auto& make : dialogs)
        ExpectTopic(*make());
}

// F1 where the focus is, in each window with a topic, the window away from the screen's corner:
// the topic opens centred over that window; Esc closes it, and so does its button after F1 again.
TEST(HelpTopics, F1InEachWindowOpensItsTopicCentredOverIt)
{
    EnsureApplication();
    const ModuleWindows windows;
    TdlgChoiceTypGear scheme;
    std::vector<QWidget*> shown{&scheme};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (DescribedContexts.contains(w->objectName().toStdString()) && w != &scheme)
            shown.push_back(w);
    ASSERT_EQ(shown.size(), DescribedContexts.size());
    for (QWidget* w : shown) {
        const std::string name = w->objectName().toStdString();
        SCOPED_TRACE(name);
        w->show();
        w->move(120, 90);
        const auto pressF1 = [w] { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1); };
        pressF1();
        auto* help = w->findChild<QWidget*>(QStringLiteral("HelpWindow"));
        ASSERT_NE(help, nullptr);
        HelpTopic topic;
        ASSERT_EQ(FindHelpTopic(HelpFileOfDataDir, DescribedContexts.at(name), topic), HelpLookup::Found);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle().toStdString(), "Справка - " + topic.Title);
        EXPECT_NE(help->windowTitle(), w->windowTitle());
        EXPECT_EQ(help->findChild<QPlainTextEdit*>(QStringLiteral("memoHelp"))->toPlainText().toStdString(),
                  topic.Text);
        EXPECT_EQ(help->geometry().center(), w->geometry().center());
        QTest::keyClick(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
        pressF1();
        EXPECT_TRUE(help->isVisible());
        help->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        EXPECT_FALSE(help->isVisible());
        EXPECT_TRUE(w->isVisible()) << "only the help window closes";
        w->hide();
    }
}

} // namespace

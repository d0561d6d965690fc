// Every window with a help context has its topic in the help file of DataDir, so that F1 never
// ends in "no such topic".

#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/DT_TypeGear.h"
#include "shell/gui/DT_ReadData.h"
#include "shell/gui/ModuleWindows.h"
#include "support/core/HelpFile.h"
#include "tests/gui/GuiApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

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

} // namespace

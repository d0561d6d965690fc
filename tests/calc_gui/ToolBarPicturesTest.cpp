// The tool-bar pictures of the three calculation windows: one picture per meaning, so that a
// picture means the same in every window and no two meanings share one.

#include "calc/core/GearPairData.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "tests/gui/FakeTaskShell.h"
#include "tests/gui/GuiApp.h"

#include <QAction>
#include <QImage>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Gathers the actions of all three windows by tool tip: a repeated tip must bring the same image,
// and two different tips must never do so.
TEST(ToolBarPictures, OnePicturePerMeaningAcrossTheWindows)
{
    EnsureApplication();
    ResetGearPairData();
    Pair.DataDir = ZALBO_DATADIR;
    FakeTaskShell shell;
    TdlgChoiceMaterial materials;
    TFormGeom geom(shell);
    TFormStrength strength(shell);
    // Takes the materials dialog by argument, so that dialog has to be built before it.
    TFormResource resource(shell, materials);

    std::map<std::string, QImage> byHint;
    int items = 0;
    for (const QWidget* window : std::vector<const QWidget*>{&geom, &strength, &resource})
        for (const QAction* item : window->findChildren<QAction*>()) {
            // findChildren goes through nested children too, so actions without a picture are
            // passed over here and not counted.
            if (item->icon().isNull())
                continue;
            ++items;
            const std::string hint = item->toolTip().toStdString();
            // One common size for all, since images of different sizes would never compare equal.
            const QImage picture = item->icon().pixmap(QSize(20, 20)).toImage();
            // emplace keeps the first picture found for a hint; a later one is only compared with
            // it.
            const auto [known, added] = byHint.emplace(hint, picture);
            EXPECT_TRUE(added || known->second == picture)
                << "«" << hint << "» has another picture in " << window->objectName().toStdString();
        }
    // Counts actions, not hints: one found in two windows adds two. A lost icon would otherwise go
    // unnoticed above.
    EXPECT_EQ(items, 5 + 3 + 8);
    for (auto a = byHint.begin(); a != byHint.end(); ++a)
        for (auto b = std::next(a); b != byHint.end(); ++b)
            EXPECT_NE(a->second, b->second) << "«" << a->first << "» and «" << b->first << "» share a picture";
    EXPECT_TRUE(byHint.count("Расчет"));
    EXPECT_TRUE(byHint.count("Закончить расчеты"));
}

} // namespace

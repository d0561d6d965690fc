// gallery [FOLDER]: writes a PNG of each window of the module into FOLDER (build/screens when
// none is given), drawn the way the platform in use draws it: offscreen in the build, on a
// real X server under tools/screens.sh, which also keeps a picture of the whole screen to show
// where the window was placed. A window joins by a line in `Windows` below. It fails when a
// window's tool bar hides an item behind its extension button.

#include "calc/core/GearPairData.h"
#include "calc/core/GeomReport.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "calc/gui/DT_TypeGear.h"
#include "calc/gui/DT_VarCalc.h"
#include "shell/gui/DT_Main.h"
#include "shell/gui/DT_ReadData.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/UnSCalcReport.h"
#include "tests/gui/FakeTaskShell.h"
#include "tests/support_gui/WholePair.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <cmath>
#include <functional>
#include <type_traits>
#include <iostream>
#include <memory>

namespace {

struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The dialogs that list a table of DataDir show it for a pair of module 2 whose ring gear has
// 60 teeth, spur or with a helix angle of 15 degrees.
template <class Dialog>
std::function<std::unique_ptr<QWidget>()> ForPair(double helixDegrees)
{
    return [helixDegrees] {
        ResetGearPairData();
        Pair.DataDir = ZALBO_DATADIR "/";
        Pair.Z1 = 20;
        Pair.Z2 = 60;
        Pair.Mn = 2;
        Pair.Betn = helixDegrees * M_PI / 180;
        auto d = std::make_unique<Dialog>();
        if constexpr (std::is_base_of_v<TFormChoiceHollow, Dialog>)
            d->FGear = 2;
        return d;
    };
}

// A pinion of 40Х whose endurance data come from the material table, and a ring gear of its own.
void DurabilityPair()
{
    ResetGearPairData();
    GearPairData& p = Pair;
    p.DataDir = ZALBO_DATADIR "/";
    p.Mater_Gears = {{"40Х", "Сталь 45"}};
    p.Sigma_Hd = {{788, 450}};
    p.Sigma_Fd = {{353, 247}};
    p.HRCHB = {{50, 240}};
    p.Sigma_Hlim[2] = 550;
    p.Sigma_Flim[2] = 420;
    p.Sh[2] = 1.1;
    p.Sf[2] = 1.7;
    p.Mh = {{6, 6}};
    p.Mf[2] = 6;
    p.Zr = {{1, 1}};
    p.Nfo = {{4, 4}};
    p.Kkh = p.Kkf = 0.6;
    p.Base_Res = 20000;
    p.Measur_Res = "час";
    p.N_Sat = 3;
}

// The durability window, on its regime page with three regimes when `regimes` is set.
std::unique_ptr<QWidget> ResourceWindow(bool regimes)
{
    DurabilityPair();
    auto* materials = new TdlgChoiceMaterial;
    static FakeTaskShell shell;
    auto window = std::make_unique<TFormResource>(shell, *materials);
    // The material dialog goes with the window.
    materials->setParent(window.get(), materials->windowFlags());
    if (!regimes)
        return window;
    RegimeTable shown;
    for (const auto& [thk, thi, nved, cycles] : {std::array<double, 4>{150, 120, 1500, 10}, {80, 80, 3000, 50}, {12.5, 12.5, 750, 0.25}}) {
        shown.Append();
        RegimeRow& row = shown.Row(shown.RowCount());
        row[TH_K] = thk, row[TH_I] = thi, row[NVED] = nved, row[QUANCYCLE] = cycles;
    }
    window->ShowRegimes(shown);
    window->show();
    window->pcMain->setCurrentWidget(window->tsRegime);
    return window;
}

const Window Windows[] = {
    {"FormVariantCalc", [] { return std::make_unique<TFormVariantCalc>(); }},
    {"FormGeom",
     [] {
         // A new window of a task fixed by shift coefficients, over a main window that only records.
         static FakeTaskShell shell;
         ResetGearPairData();
         Pair.CalcVariant = vcX;
         return std::make_unique<TFormGeom>(shell);
     }},
    {"FormChoiceHollow", ForPair<TFormChoiceHollow>(0)},
    {"FormChoiceHollowSlant", ForPair<TFormChoiceHollowSlant>(15)},
    {"dlgChoiceDr", ForPair<TdlgChoiceDr>(0)},
    {"FormStrength",
     [] {
         // The main window the strength window reaches; here one that only records.
         static FakeTaskShell shell;
         return std::make_unique<TFormStrength>(shell);
     }},
    {"dlgChoiceTypGear", [] { return std::make_unique<TdlgChoiceTypGear>(); }},
    {"MainForm", [] { return std::make_unique<TMainForm>(); }},
    {"FormReadData",
     [] {
         // The preview of the shipped sample task.
         ResetGearPairData();
         Pair.DataDir = ZALBO_DATADIR "/";
         Pair.DataFileName = "sample.zalbo_dat";
         return std::make_unique<TFormReadData>();
     }},
    {"dlgChoiceMaterial",
     [] {
         DurabilityPair();
         return std::make_unique<TdlgChoiceMaterial>();
     }},
    {"FormResource", [] { return ResourceWindow(false); }},
    {"FormResource-regimes", [] { return ResourceWindow(true); }},
    {"frSCalcReport",
     [] {
         // The two pages of a whole pair's geometry report, at the window's own size.
         ResetGearPairData();
         WholePair();
         Pair.DataDir = ZALBO_DATADIR "/";
         ReportTemplate frReport;
         auto window = std::make_unique<TfrSCalcReport>();
         window->frPreview->SetReport(PrepareGeomReport(frReport));
         return window;
     }},
};

// Whether every item of the window's shown tool bars lies inside its bar, none of them left out of
// sight behind the extension button; names each that does not.
bool ToolBarsFit(const QWidget& window, const char* name)
{
    bool fit = true;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* item : bar->actions()) {
            const QWidget* shown = bar->widgetForAction(item);
            if (item->isVisible() && !item->isSeparator() &&
                (!shown || !shown->isVisible() || !bar->rect().contains(shown->geometry()))) {
                // A control on the tool bar goes by its own name.
                const QString named = item->objectName().isEmpty() && shown ? shown->objectName() : item->objectName();
                std::cerr << "gallery: " << name << ": " << named.toStdString() << " lies outside its tool bar\n";
                fit = false;
            }
        }
        for (const QToolButton* more : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            if (more->isVisible()) {
                std::cerr << "gallery: " << name << ": " << bar->objectName().toStdString() << " needs its extension button\n";
                fit = false;
            }
    }
    return fit;
}

bool Save(const QPixmap& picture, const QString& file)
{
    if (picture.save(file, "PNG"))
        return true;
    std::cerr << "gallery: cannot write " << file.toStdString() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SubstituteFonts();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screens");
    if (!QDir().mkpath(folder)) {
        std::cerr << "gallery: cannot make " << folder.toStdString() << "\n";
        return 1;
    }
    const bool realScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    bool ok = true;
    for (const Window& w : Windows) {
        const std::unique_ptr<QWidget> window = w.make();
        window->show();
        QApplication::processEvents();
        const QString base = folder + "/" + QString::fromUtf8(w.name);
        ok = Save(window->grab(), base + ".png") && ok;
        ok = ToolBarsFit(*window, w.name) && ok;
        if (realScreen)
            ok = Save(window->screen()->grabWindow(0), base + "-screen.png") && ok;
        window->close();
    }
    return ok ? 0 : 1;
}

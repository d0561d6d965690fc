/*
 * Loads the calculation module with dlopen and holds the helpers that drive it through its
 * windows: buffers for the call, two ways to start a scripted user, a memory reading and two
 * shared click sequences. A script handed to Install before the application object exists is
 * parked in Pending; the Qt pre-routine then starts it and clears the pointer. InstallPreRoutine
 * therefore has to run before the module makes its application.
 */
#include "HostModule.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

ScriptedUser* Pending = nullptr;

void StartPending()
{
    if (Pending)
        Pending->Start();
    // Cleared so that a later application object does not start the same script again.
    Pending = nullptr;
}

} // namespace

HostModule::HostModule(const std::string& path) : FHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!FHandle) {
        // Both entry points stay null after a failed load, and the destructor then skips dlclose.
        ADD_FAILURE() << dlerror();
        return;
    }
    PelloxRun_ZalboCalc = reinterpret_cast<PelloxRun_ZalboCalcFunc>(dlsym(FHandle, "PelloxRun_ZalboCalc"));
    Run_ZalboCalc = reinterpret_cast<Run_ZalboCalcFunc>(dlsym(FHandle, "Run_ZalboCalc"));
    EXPECT_NE(PelloxRun_ZalboCalc, nullptr);
    EXPECT_NE(Run_ZalboCalc, nullptr);
}

HostModule::~HostModule()
{
    if (FHandle)
        dlclose(FHandle);
}

const char* const HostBuffers::Sentinel = "sentinel";

HostBuffers::HostBuffers(const std::string& name) : Material1(Sentinel), Material2(Sentinel)
{
    // At most size - 1 bytes go into the zeroed array, so even a name that is cut short ends in a
    // null.
    std::memcpy(FileName.data(), name.data(), std::min(name.size(), FileName.size() - 1));
}

void Install(ScriptedUser& user)
{
    if (QCoreApplication::instance())
        user.Start();
    else
        Pending = &user;
}

void InstallPreRoutine() { qAddPreRoutine(StartPending); }

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six characters of "VmRSS:"; the kernel reports kB, so 204800 becomes 200.
            std::istringstream fields(line.substr(6));
            double kilobytes = 0;
            fields >> kilobytes;
            return kilobytes / 1024;
        }
    return 0;
}

void CalculateTheTaskRead(ScriptedUser& user)
{
    // MainForm can be visible behind the preview, so the step also waits until FormReadData is
    // gone.
    user.Step("the geometry button", [] { return ShownWindow("MainForm") && !ShownWindow("FormReadData"); },
              [] { Click(Control<QPushButton>(*ShownWindow("MainForm"), "btnGeomCalc")); });
    user.OnWindow("page 2 and the calculation", "FormGeom", [](QWidget& g) {
        auto* pages = Control<QTabWidget>(g, "pcMain");
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        for (const char* item : {"siCalc", "siCalcOk"})
            for (QObject* o : Control<QAction>(g, item)->associatedObjects())
                if (auto* button = qobject_cast<QToolButton*>(o); button && button->isVisible())
                    Click(button);
    });
}

void CalculateTheSample(ScriptedUser& user)
{
    user.OnWindow("the main window", "MainForm", [](QWidget& main) { PressKey(main, Qt::Key_F3); });
    user.AnswerBox("no default.zalbo_dat in DataDir", QMessageBox::Ok);
    user.OnWindow("the preview", "FormReadData", [](QWidget& preview) {
        TypeOver(Control<QWidget>(preview, "FilenameEdit"), QStringLiteral(ZALBO_DATADIR "sample.zalbo_dat"));
        Click(Control<QPushButton>(preview, "btnOk"));
    });
    CalculateTheTaskRead(user);
}

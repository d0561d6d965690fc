#include "shell/gui/ZalboCalc.h"

#include "calc/core/GearPairData.h"
#include "calc/core/Material.h"
#include "calc/core/Pl_StrConst.h"
#include "shell/core/HostCall.h"
#include "shell/gui/DT_Main.h"
#include "shell/gui/ModuleWindows.h"
#include "support/core/CodePage.h"
#include "support/core/MsgCaption.h"
#include "support/core/brvTranslator.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/Help.h"
#include "support/gui/MessageBoxes.h"
#include "support/gui/QtTranslations.h"

#include <QApplication>
#include <QThread>
#include <QWindow>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The application object the module made, kept to the end of the process.
QApplication* OwnApplication = nullptr;

// The strings handed to the host, Windows-1251; each kept until the next call replaces it.
std::array<std::string, 2> HostMaterials;

// A call is running: a second one would take over the unit variables of the first. Calls from
// other threads read it too.
std::atomic<bool> CallRunning{false};

// The application object the module made goes at process exit, before the globals that Qt made
// while it lived: exit handlers run in the reverse order of their registration, and Qt registers
// its globals on first use, so the handler is registered anew after each call.
void DeleteOwnApplication()
{
    if (OwnApplication && QApplication::topLevelWidgets().isEmpty()) {
        delete OwnApplication;
        OwnApplication = nullptr;
    }
}

void SayOnStandardError(const std::string& line) { std::fprintf(stderr, "ZalboW: %s\n", line.c_str()); }

// The host's window, as a window of the platform that the module's windows are transient for.
class HostWindow {
public:
    explicit HostWindow(std::uintptr_t id)
        : FWindow(id != 0 ? QWindow::fromWinId(static_cast<WId>(id)) : nullptr)
    {
    }
    QWindow* Window() const { return FWindow.get(); }

private:
    std::unique_ptr<QWindow> FWindow;
};

// An exception that reached the edge of a call: in a box when a window can be shown, else on
// standard error.
void Report(const std::exception_ptr& failure) noexcept
{
    try {
        std::string text = Translate("Ошибка в модуле");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            text += ": " + std::string(e.what());
        } catch (...) {
        }
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            MsgBox(text, MsgIcon::Stop);
        else
            SayOnStandardError(text);
    } catch (...) {
        std::fputs("ZalboW: error\n", stderr);
    }
}

struct CallResult {
    bool CalcDone = false;
    std::string TaskFile;
};

// Steps 1 to 9 of a call: the windows are made, the task prepared by `prepare`, the main
// window shown; whatever happens the windows are freed and the main window's result kept. Qt's
// own texts are Russian for the call.
template <class Prepare>
CallResult RunCall(std::uintptr_t hostWnd, Prepare prepare)
{
    CallResult result;
    std::exception_ptr failure;
    try {
        const QtTranslations qtTexts;
        const HostWindow host(hostWnd);
        HelpFile = Pair.DataDir + "Dentra.Hlp";
        std::optional<ModuleWindows> windows;
        try {
            windows.emplace(host.Window());
            MainForm->ResetInputData();
            prepare(*MainForm);
            MainForm->ShowModal();
        } catch (...) {
            failure = std::current_exception();
        }
        if (MainForm) {
            result.CalcDone = MainForm->FCalcDone;
            result.TaskFile = MainForm->FTaskFile;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Report(failure);
    if (OwnApplication)
        std::atexit(DeleteOwnApplication);
    return result;
}

// A call guarded against a second one on top of it.
class CallScope {
public:
    CallScope() noexcept : FOther(CallRunning.exchange(true))
    {
        if (FOther) {
            SayOnStandardError("a call of the module is already running");
            return;
        }
        try {
            FApplication = ModuleApplication() != nullptr;
        } catch (...) {
            Report(std::current_exception());
        }
    }
    ~CallScope()
    {
        if (!FOther)
            CallRunning = false;
    }
    // The call shows no window: another one is running, or no application object can be had.
    bool Refused() const { return FOther || !FApplication; }

private:
    bool FOther;
    bool FApplication = false;
};

TaskFileName TemporaryTaskFileOfCall()
{
    return TemporaryTaskFile(std::getenv("TEMP"), std::getenv("TMPDIR"), std::getenv("XDG_RUNTIME_DIR"), geteuid());
}

void HandBack(const std::array<std::string, 2>& texts, const char** material1, const char** material2)
{
    if (material1)
        *material1 = texts[0].c_str();
    if (material2)
        *material2 = texts[1].c_str();
}

void HandBackMaterials(const char** material1, const char** material2) noexcept
{
    for (std::size_t gear = 1; gear <= 2; ++gear) {
        try {
            HostMaterials[gear - 1] = Utf8ToCp1251(HostMaterialText(gear));
        } catch (...) {
            HostMaterials[gear - 1].clear();
        }
    }
    HandBack(HostMaterials, material1, material2);
}

// A call that shows no window hands back the strings of a new task: composed once, from no
// shared data, and kept apart from the strings of a running call, which that call replaces.
void HandBackNewTaskMaterials(const char** material1, const char** material2) noexcept
{
    try {
        static const std::array<std::string, 2> texts{Utf8ToCp1251(NewTaskMaterialText(1)),
                                                      Utf8ToCp1251(NewTaskMaterialText(2))};
        HandBack(texts, material1, material2);
    } catch (...) {
        static const std::array<std::string, 2> none;
        HandBack(none, material1, material2);
    }
}

} // namespace

void LibraryStart(const std::string& modulePath, const std::string& programPath)
{
    Pair.DataDir = ModuleDataDir(modulePath, programPath);
    LoadDictionary(Pair.DataDir + "PelloxPlus.Dic");
    MsgCaption = Msg(65228);
}

void LibraryEnd() { FreeDictionary(); }

bool DisplayAvailable(const char* display, const char* waylandDisplay, const char* platform)
{
    for (const char* v : {display, waylandDisplay, platform})
        if (v != nullptr && *v != '\0')
            return true;
    return false;
}

QApplication* ModuleApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        auto* app = qobject_cast<QApplication*>(existing);
        if (!app)
            SayOnStandardError("the host's application object is not a QApplication; no window can be shown");
        else if (app->thread() != QThread::currentThread())
            SayOnStandardError("called on another thread than the host's application object; no window can be shown");
        else
            return app;
        return nullptr;
    }
    if (!DisplayAvailable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"))) {
        SayOnStandardError("no display (set DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM); no window can be shown");
        return nullptr;
    }
    static int argc = 1;
    static char name[] = "ZalboW";
    static char* argv[] = {name, nullptr};
    OwnApplication = new QApplication(argc, argv);
    // The module runs only local loops; no window closing may end them all.
    OwnApplication->setQuitOnLastWindowClosed(false);
    SubstituteFonts();
    return OwnApplication;
}

std::uint8_t PelloxRunZalboCalc(std::uintptr_t hostWnd, char* fileName, const char** material1,
                                const char** material2) noexcept
{
    const CallScope scope;
    if (scope.Refused()) {
        HandBackNewTaskMaterials(material1, material2);
        return 0;
    }
    MaterialFromLibrary[1] = false;
    MaterialFromLibrary[2] = false;
    std::uint8_t done = 0;
    try {
        const std::string given = HostTaskFileName(fileName);
        const CallResult result = RunCall(hostWnd, [&given](TMainForm& main) {
            const TaskFileName temporary = TemporaryTaskFileOfCall();
            main.FTaskFile = given.empty() ? temporary.Name : given;
            // A host that hands the temporary task file's name back names that same file.
            main.FTaskFileRule = main.FTaskFile == temporary.Name ? temporary.Rule : FileRule::FollowLinks;
            if (!given.empty())
                main.ReadHostTaskFile();
            main.FFromHost = true;
        });
        done = result.CalcDone && CopyHostFileName(fileName, result.TaskFile) ? 1 : 0;
    } catch (...) {
        Report(std::current_exception());
    }
    HandBackMaterials(material1, material2);
    return done;
}

void RunZalboCalc(std::uintptr_t hostWnd) noexcept
{
    const CallScope scope;
    if (scope.Refused())
        return;
    try {
        RunCall(hostWnd, [](TMainForm& main) {
            const TaskFileName temporary = TemporaryTaskFileOfCall();
            main.FTaskFile = temporary.Name;
            main.FTaskFileRule = temporary.Rule;
            main.FFromHost = false;
        });
    } catch (...) {
        Report(std::current_exception());
    }
}

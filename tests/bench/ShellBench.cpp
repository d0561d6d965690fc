// An entry-point call as a host makes it, offscreen: from the call to the main window shown
// (the six windows made, the task file read, the first paint), from the close to the return,
// one task write and one read through the main window, and the resident memory after a whole
// call. Release build.

#include "calc/core/GearPairData.h"
#include "calc/gui/DT_Geom.h"
#include "shell/gui/DT_Main.h"
#include "shell/gui/ModuleWindows.h"
#include "shell/gui/ZalboCalc.h"
#include "tests/TempFolder.h"

#include <QApplication>
#include <QEvent>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Paints the main window as soon as it is shown and closes it, noting when.
class Stopwatch : public QObject {
public:
    Stopwatch() { qApp->installEventFilter(this); }
    ~Stopwatch() override { qApp->removeEventFilter(this); }

    Clock::time_point Shown, Closing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == "MainForm") {
            auto* main = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, main, [this, main] {
                const QPixmap painted = main->grab();
                benchmark::DoNotOptimize(painted.cacheKey());
                Shown = Clock::now();
                Closing = Clock::now();
                main->close();
            });
        }
        return false;
    }
};

// A call on a copy of the sample task; the times of its parts.
struct CallTimes {
    double ToShown, CloseToReturn;
};

CallTimes OneCall(const std::string& task)
{
    std::array<char, 260> fileName{};
    task.copy(fileName.data(), fileName.size() - 1);
    const char* material1 = nullptr;
    const char* material2 = nullptr;
    const Stopwatch watch;
    const Clock::time_point start = Clock::now();
    PelloxRunZalboCalc(0, fileName.data(), &material1, &material2);
    const Clock::time_point end = Clock::now();
    return {std::chrono::duration<double>(watch.Shown - start).count(),
            std::chrono::duration<double>(end - watch.Closing).count()};
}

std::string SampleTask(const TempFolder& folder)
{
    const std::string task = folder.Path("sample.zalbo_dat");
    std::filesystem::copy_file(ZALBO_DATADIR "sample.zalbo_dat", task);
    return task;
}

void CallUntilMainWindowShown(benchmark::State& state)
{
    const TempFolder folder{"zalbo_bench"};
    const std::string task = SampleTask(folder);
    for (auto _ : state)
        state.SetIterationTime(OneCall(task).ToShown);
}
BENCHMARK(CallUntilMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond);

void CloseUntilReturn(benchmark::State& state)
{
    const TempFolder folder{"zalbo_bench"};
    const std::string task = SampleTask(folder);
    for (auto _ : state)
        state.SetIterationTime(OneCall(task).CloseToReturn);
    state.counters["RSS_MB"] = ResidentMegabytes();
}
BENCHMARK(CloseUntilReturn)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole call: the sample task read, the geometry window opened from the main window, page 2
// entered, the check calculation made, both windows closed; the resident memory afterwards.
class GeometryUser : public QObject {
public:
    GeometryUser() { qApp->installEventFilter(this); }
    ~GeometryUser() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (watched->objectName() == "MainForm")
            QTimer::singleShot(0, MainForm, [] { MainForm->btnGeomCalcClick(); });
        if (watched->objectName() == "FormGeom")
            QTimer::singleShot(0, FormGeom, [] {
                QTabBar* tabs = FormGeom->pcMain->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                FormGeom->btnCalcClick();
                FormGeom->btnCalcOkClick();
            });
        return false;
    }
};

void WholeCallWithGeometry(benchmark::State& state)
{
    const TempFolder folder{"zalbo_bench"};
    const std::string task = SampleTask(folder);
    for (auto _ : state) {
        std::array<char, 260> fileName{};
        task.copy(fileName.data(), fileName.size() - 1);
        const GeometryUser user;
        benchmark::DoNotOptimize(PelloxRunZalboCalc(0, fileName.data(), nullptr, nullptr));
    }
    state.counters["RSS_MB"] = ResidentMegabytes();
}
BENCHMARK(WholeCallWithGeometry)->Unit(benchmark::kMillisecond);

// The main window's write of the whole task into its file and its read back into the windows.
void WriteThenReadTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_bench"};
    const std::string task = SampleTask(folder);
    const ModuleWindows windows;
    MainForm->ReadTaskFile(task);
    for (auto _ : state) {
        MainForm->WriteTaskFile(task);
        MainForm->ReadTaskFile(task);
    }
}
BENCHMARK(WriteThenReadTask)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    LibraryStart(ZALBO_DATADIR "libZalboW.so", "");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

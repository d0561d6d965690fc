// Time of one write and one read of a whole task file, as the windows run them: the write reads
// the file, writes the sections and replaces the file in one rename; the read parses all five
// sections into the record.

#include "calc/core/GearPairData.h"
#include "shell/core/TaskFile.h"
#include "tests/TempFolder.h"
#include "tests/shell_core/WholeTask.h"

#include <benchmark/benchmark.h>

namespace {

void WriteTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    SetWholeTask();
    const RegimeTable regimes = Regimes(TwoRegimes);
    for (auto _ : state)
        WriteTaskFile(file, regimes);
}

void ReadTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    SetWholeTask();
    WriteTaskFile(file, Regimes(TwoRegimes));
    for (auto _ : state) {
        const TaskFileData task = ReadTaskData(file);
        benchmark::DoNotOptimize(task.Regimes.RowCount());
    }
}

void WriteThenReadTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    SetWholeTask();
    const RegimeTable regimes = Regimes(TwoRegimes);
    for (auto _ : state) {
        WriteTaskFile(file, regimes);
        const TaskFileData task = ReadTaskData(file);
        benchmark::DoNotOptimize(task.Regimes.RowCount());
    }
}

BENCHMARK(WriteTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteThenReadTask)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

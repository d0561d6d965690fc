// Time of one write and one read of a whole task file, as the windows run them: the write reads
// the file, writes the sections and replaces the file in one rename; the read parses all five
// sections into the record. And the writer onto files of 10^3 to 10^6 lines, which must take
// time linear in the lines: a subject of that many lines, erased and written anew by each write,
// and as many lines of another section, which the write keeps.

#include "calc/core/GearPairData.h"
#include "shell/core/TaskFile.h"
#include "tests/TempFolder.h"
#include "tests/shell_core/WholeTask.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

void WriteTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    SetWholeTask();
    const RegimeTable regimes = Regimes(TwoRegimes);
    for (auto _ : state)
        WriteTaskData(file, regimes);
}

void ReadTask(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    SetWholeTask();
    WriteTaskData(file, Regimes(TwoRegimes));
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
        WriteTaskData(file, regimes);
        const TaskFileData task = ReadTaskData(file);
        benchmark::DoNotOptimize(task.Regimes.RowCount());
    }
}

std::string NumberedLines(const char* stem, std::int64_t lines, const char* end)
{
    std::string text;
    for (std::int64_t i = 1; i <= lines; ++i)
        text.append(stem).append(std::to_string(i)).append(end);
    return text;
}

// A subject of N lines, in the file and in the task: the writer erases the N keys of SubjectCalc
// and writes them anew. A million lines make 11 MB, within the reader's limit.
void WriteSubjectOfLines(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    std::ofstream(file, std::ios::binary) << "[SubjectCalc]\r\n" + NumberedLines("S", state.range(0), "=\xF4\r\n");
    SetWholeTask();
    Pair.SubjectCalc.clear();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        Pair.SubjectCalc += "ф\r\n";
    const RegimeTable regimes = Regimes(TwoRegimes);
    for (auto _ : state)
        WriteTaskData(file, regimes);
    state.SetComplexityN(state.range(0));
}

// A file of N lines of CalcData and no task yet: the writer adds its sections after them.
void WriteBesideLines(benchmark::State& state)
{
    const TempFolder folder{"zalbo_task"};
    const std::string file = folder.Path("task.zalbo_dat");
    const std::string calcData = "[CalcData]\r\n" + NumberedLines("K", state.range(0), "=0\r\n");
    SetWholeTask();
    const RegimeTable regimes = Regimes(TwoRegimes);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << calcData;
        state.ResumeTiming();
        WriteTaskData(file, regimes);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(WriteTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteThenReadTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSubjectOfLines)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(WriteBesideLines)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();

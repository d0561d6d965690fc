// Reading every key of a large section, as the task reader reads the subject text: the key
// names, then each key's value. Both take time linear in the number of keys.

#include "support/core/IniFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string SectionOf(std::int64_t keys)
{
    std::string text = "[IniData]\r\nZ1=20\r\n[SubjectCalc]\r\n";
    for (std::int64_t i = 1; i <= keys; ++i)
        text += "S" + std::to_string(i) + "=line " + std::to_string(i) + "\r\n";
    return text + "[IniResourceData]\r\nKkh=0.600\r\n";
}

void ReadSection(benchmark::State& state)
{
    const std::string text = SectionOf(state.range(0));
    for (auto _ : state) {
        const IniFile ini("task.ini", text);
        benchmark::DoNotOptimize(ini.ReadSection("SubjectCalc").size());
    }
    state.SetComplexityN(state.range(0));
}

void ReadEveryKey(benchmark::State& state)
{
    const std::string text = SectionOf(state.range(0));
    for (auto _ : state) {
        const IniFile ini("task.ini", text);
        std::size_t length = 0;
        for (const std::string& key : ini.ReadSection("SubjectCalc"))
            length += ini.ReadString("SubjectCalc", key, "").size();
        benchmark::DoNotOptimize(length);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ReadSection)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ReadEveryKey)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();

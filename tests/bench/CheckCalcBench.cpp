// Time of one geometry calculation as the window runs it: the preliminary geometry of page 2,
// then the whole check calculation with its twenty tolerance look-ups (which compare each of
// their five tables with the disk once and scan it in memory). The tables are those of the
// build's DataDir when it has them, otherwise small test tables.

#include "calc/core/CheckCalc.h"
#include "calc/core/GearPairData.h"
#include "calc/core/PrelimGeometry.h"
#include "tests/calc/CheckPairs.h"
#include "tests/calc/ToleranceTables.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace {

void GeometryAndCheck(benchmark::State& state, const CheckPairCase& c)
{
    std::optional<DbfFixtureDir> tables;
    std::string dataDir = ZALBO_DATADIR;
    if (!std::filesystem::exists(dataDir + "gear_b06.DBF")) {
        tables.emplace();
        WriteToleranceTables(*tables);
        dataDir = tables->Path();
    }
    state.SetLabel(tables ? "test tables" : "DataDir tables");
    for (auto _ : state) {
        LoadCheckPair(c);
        Pair.DataDir = dataDir;
        Page2State page;
        if (!EnterPage2(page).empty()) {
            state.SkipWithError("refused on entering page 2");
            break;
        }
        CheckPage2 page2;
        page2.Da1s = page.Da1_s.Value();
        page2.Da2s = page.Da2_s.Value();
        const CheckResult result = CheckCalculation(page2);
        benchmark::DoNotOptimize(result.Lines.data());
    }
}

BENCHMARK_CAPTURE(GeometryAndCheck, Spur, SpurPair)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GeometryAndCheck, Helical, HelicalPair)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GeometryAndCheck, Failing, FailingPair)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

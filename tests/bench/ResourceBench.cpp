// The durability window: opening it (create from its form, FormShow with the silent material
// look-up and the translation against a dictionary of the module's size, first paint), making
// the material dialog (which reads gear_b15.DBF), and a calculation of 40 regimes from the
// button to the report preview being shown. Run offscreen, from gui_bench.

#include "calc/core/DT_Strength.h"
#include "calc/core/GearPairData.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Resource.h"
#include "support/gui/ExecModal.h"
#include "tests/bench/BenchDictionary.h"
#include "tests/calc/WorkedPair.h"
#include "tests/gui/FakeTaskShell.h"

#include <QDialog>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

void DurabilityPair()
{
    SetWorkedPair();
    CalcStrength();
    SetDurabilityInputs();
    Pair.DataDir = ZALBO_DATADIR;
}

void CreateMaterialDialog(benchmark::State& state)
{
    DurabilityPair();
    for (auto _ : state) {
        TdlgChoiceMaterial d;
        benchmark::DoNotOptimize(d.mdBase.Rows.data());
    }
    state.counters["rows"] = double(TdlgChoiceMaterial().mdBase.Rows.size());
}
BENCHMARK(CreateMaterialDialog)->Unit(benchmark::kMillisecond);

void OpenResourceWindow(benchmark::State& state)
{
    DurabilityPair();
    LoadTestDictionary(600);
    FakeTaskShell shell;
    TdlgChoiceMaterial materials;
    for (auto _ : state) {
        // Both gears without endurance data: both are looked up.
        Pair.Sigma_Hlim = {{0, 0}};
        TFormResource w(shell, materials);
        w.show();
        const QPixmap painted = w.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    FreeDictionary();
}
BENCHMARK(OpenResourceWindow)->Unit(benchmark::kMillisecond);

void Calculate40Regimes(benchmark::State& state)
{
    DurabilityPair();
    LoadTestDictionary(600);
    FakeTaskShell shell;
    shell.FFromHost = false;
    TdlgChoiceMaterial materials;
    TFormResource w(shell, materials);
    w.show();
    w.FAllowInsert = true;
    for (int j = 0; j < RegimeTable::MaxRows; ++j) {
        RegimeRow row;
        row[TH_K] = 100 + 5 * j, row[TH_I] = 90 + 5 * j, row[NVED] = 1000 + 50 * j, row[QUANCYCLE] = 1 + j;
        w.AppendRegime(row);
    }
    w.FAllowInsert = false;
    // The preview is shown and painted once, then closed.
    SetModalRunner([](QDialog& preview) {
        preview.show();
        benchmark::DoNotOptimize(preview.grab().cacheKey());
        preview.hide();
        return int(QDialog::Rejected);
    });
    for (auto _ : state)
        w.btnCalcClick();
    SetModalRunner({});
    if (Pair.CalcStage != 3)
        state.SkipWithError("the calculation did not complete");
    FreeDictionary();
}
BENCHMARK(Calculate40Regimes)->Unit(benchmark::kMillisecond);

} // namespace

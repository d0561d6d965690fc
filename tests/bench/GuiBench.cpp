// Opening the variant dialog, the choice dialogs (over the shipped tables), the geometry window,
// the strength window, the arrangement-scheme dialog and the durability window, making the
// material dialog, a durability calculation of 40 regimes, and translating the geometry window
// and a form of its size against dictionaries of the module's size (about 600 lines) and of 5,000
// lines. Run offscreen.

#include "calc/core/GearPairData.h"
#include "calc/core/Strength.h"
#include "calc/gui/DT_ChoiceDr.h"
#include "calc/gui/DT_ChoiceHollow.h"
#include "calc/gui/DT_ChoiceHollowSlant.h"
#include "calc/gui/DT_ChoiceMaterial.h"
#include "calc/gui/DT_Geom.h"
#include "calc/gui/DT_Resource.h"
#include "calc/gui/DT_Strength.h"
#include "calc/gui/DT_TypeGear.h"
#include "calc/gui/DT_VarCalc.h"
#include "support/core/CodePage.h"
#include "support/core/StrUtils.h"
#include "support/core/brvTranslator.h"
#include "support/gui/ExecModal.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/NumEdit.h"
#include "tests/calc/WorkedPair.h"
#include "tests/gui/FakeTaskShell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

namespace {

// A word of Cyrillic letters, so that sources differ from their first letters on as real ones do.
std::string Word(std::mt19937& random)
{
    std::string word;
    const int length = 3 + int(random() % 9);
    for (int i = 0; i < length; ++i)
        AppendUtf8(word, char32_t(U'а' + random() % 32));
    return word;
}

std::string Phrase(std::mt19937& random)
{
    std::string phrase = Word(random);
    for (int i = int(random() % 4); i > 0; --i)
        phrase += " " + Word(random);
    return phrase;
}

// The form's texts, each also a source of the dictionary.
std::vector<std::string> FormTexts()
{
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 120; ++i)
        texts.push_back(Phrase(random));
    return texts;
}

// A dictionary of `lines` lines holding every one of `texts`, spread over it; loaded.
void LoadTestDictionary(int lines, const std::vector<std::string>& texts = FormTexts())
{
    std::mt19937 random(11);
    std::string content;
    for (int i = 0; i < lines; ++i) {
        const std::string source =
            i % (lines / int(texts.size())) == 0 && i / (lines / int(texts.size())) < int(texts.size())
                ? texts[i / (lines / int(texts.size()))]
                : Phrase(random);
        content += "\"" + source + "\"=\"" + Phrase(random) + "\"\r\n";
    }
    char name[] = "/tmp/zalbo_bench_dict_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    const std::string bytes = Utf8ToCp1251(content);
    if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::abort();
    close(fd);
    LoadDictionary(name);
    std::remove(name);
}

// About the geometry window: its labels, numeric fields, combo boxes with the 66 modules, pages,
// buttons with hints and the subject memo.
struct GeometrySizedForm {
    QWidget form;
    GeometrySizedForm()
    {
        const std::vector<std::string> texts = FormTexts();
        form.setObjectName(QStringLiteral("FormGeom"));
        form.setWindowTitle(QString::fromStdString(texts[0]));
        auto name = [](QObject* o, const QString& n) { o->setObjectName(n); };
        auto* pages = new QTabWidget(&form);
        name(pages, QStringLiteral("pcMain"));
        for (int i = 0; i < 3; ++i)
            pages->addTab(new QWidget, QString::fromStdString(texts[1 + i]));
        for (int i = 0; i < 60; ++i)
            name(new QLabel(QString::fromStdString(texts[4 + i]), &form), QStringLiteral("lbl%1").arg(i));
        for (int i = 0; i < 31; ++i)
            name(new TNumEdit(&form), QStringLiteral("edt%1").arg(i));
        for (int i = 0; i < 12; ++i) {
            auto* button = new QPushButton(&form);
            name(button, QStringLiteral("sb%1").arg(i));
            button->setToolTip(QString::fromStdString(texts[64 + i]));
        }
        auto* modules = new QComboBox(&form);
        name(modules, QStringLiteral("cbMn"));
        modules->setEditable(true);
        for (int i = 0; i < 66; ++i)
            modules->addItem(QString::number(0.05 * (i + 1), 'f', 3));
        for (int i = 0; i < 4; ++i) {
            auto* list = new QComboBox(&form);
            name(list, QStringLiteral("cb%1").arg(i));
            list->addItems({QString::fromStdString(texts[80 + 2 * i]), QString::fromStdString(texts[81 + 2 * i])});
        }
        auto* memo = new QPlainTextEdit(QString::fromStdString(texts[100]), &form);
        name(memo, QStringLiteral("memoSubjectCalc"));
    }
};

void TranslateGeometrySizedForm(benchmark::State& state)
{
    LoadTestDictionary(int(state.range(0)));
    GeometrySizedForm f;
    for (auto _ : state)
        TranslateForm(f.form);
    FreeDictionary();
}
BENCHMARK(TranslateGeometrySizedForm)->Arg(600)->Arg(5000)->Unit(benchmark::kMillisecond);

// Create the window from its form, FormShow (translation, and a fill from the shared data where
// the window has one) and the first paint.
template <typename Window>
void OpenWindow(benchmark::State& state, const std::function<std::unique_ptr<Window>()>& make)
{
    LoadTestDictionary(600);
    for (auto _ : state) {
        const std::unique_ptr<Window> w = make();
        w->show();
        const QPixmap painted = w->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    FreeDictionary();
}

void OpenVariantDialog(benchmark::State& state)
{
    OpenWindow<TFormVariantCalc>(state, [] { return std::make_unique<TFormVariantCalc>(); });
}
BENCHMARK(OpenVariantDialog)->Unit(benchmark::kMillisecond);

// The pair the choice dialogs list the shipped tables for: module 2, a ring gear of 60 teeth.
void SetPair(double helixDegrees)
{
    ResetGearPairData();
    Pair.DataDir = ZALBO_DATADIR;
    Pair.Z1 = 20;
    Pair.Z2 = 60;
    Pair.Mn = 2;
    Pair.Betn = helixDegrees * M_PI / 180;
}

// The table read and the list filled at FormShow.
template <class Dialog>
void OpenChoiceDialog(benchmark::State& state, double helixDegrees)
{
    SetPair(helixDegrees);
    OpenWindow<Dialog>(state, [] {
        auto d = std::make_unique<Dialog>();
        if constexpr (std::is_base_of_v<TFormChoiceHollow, Dialog>)
            d->FGear = 2;
        return d;
    });
    ResetGearPairData();
}
void OpenCutterDialog(benchmark::State& state) { OpenChoiceDialog<TFormChoiceHollow>(state, 0); }
void OpenHelicalCutterDialog(benchmark::State& state) { OpenChoiceDialog<TFormChoiceHollowSlant>(state, 15); }
void OpenRollerDialog(benchmark::State& state) { OpenChoiceDialog<TdlgChoiceDr>(state, 0); }
void OpenBallDialog(benchmark::State& state) { OpenChoiceDialog<TdlgChoiceDr>(state, 15); }
BENCHMARK(OpenCutterDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenHelicalCutterDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRollerDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBallDialog)->Unit(benchmark::kMillisecond);

// The texts of the geometry window that its translation looks up, as the dictionary holds them.
std::vector<std::string> GeometryWindowTexts()
{
    FakeTaskShell shell;
    const TFormGeom w(shell);
    std::vector<std::string> texts{w.windowTitle().toStdString()};
    auto add = [&](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.push_back(ReplaceStr(text.toStdString(), "\n", "||"));
    };
    for (const QLabel* label : w.findChildren<QLabel*>())
        add(label->text());
    for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        add(button->text());
        add(button->toolTip());
    }
    for (const QAction* action : w.findChildren<QAction*>()) {
        add(action->text());
        add(action->toolTip());
    }
    for (int i = 0; i < w.pcMain->count(); ++i)
        add(w.pcMain->tabText(i));
    for (const QComboBox* combo : w.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            add(combo->itemText(i));
    return texts;
}

// TranslateForm of the geometry window as each showing runs it, its texts spread over the
// dictionary.
void TranslateGeometryWindow(benchmark::State& state)
{
    LoadTestDictionary(int(state.range(0)), GeometryWindowTexts());
    FakeTaskShell shell;
    TFormGeom w(shell);
    for (auto _ : state)
        TranslateForm(w);
    FreeDictionary();
}
BENCHMARK(TranslateGeometryWindow)->Arg(600)->Arg(5000)->Unit(benchmark::kMillisecond);

// A new window of a task fixed by shift coefficients; FormShow copies page 1.
void OpenGeometryWindow(benchmark::State& state)
{
    ResetGearPairData();
    Pair.CalcVariant = vcX;
    FakeTaskShell shell;
    OpenWindow<TFormGeom>(state, [&] { return std::make_unique<TFormGeom>(shell); });
    ResetGearPairData();
}
BENCHMARK(OpenGeometryWindow)->Unit(benchmark::kMillisecond);

void OpenStrengthWindow(benchmark::State& state)
{
    FakeTaskShell shell;
    OpenWindow<TFormStrength>(state, [&] { return std::make_unique<TFormStrength>(shell); });
}
BENCHMARK(OpenStrengthWindow)->Unit(benchmark::kMillisecond);

// The first paint is that of the slide GEAR_EXC under the click areas.
void OpenSchemeDialog(benchmark::State& state)
{
    if (TdlgChoiceTypGear probe; probe.DorSlide1->Picture().Error || probe.DorSlide1->Picture().Items.size() < 100) {
        state.SkipWithError("GEAR_EXC is not drawn from the resources");
        return;
    }
    OpenWindow<TdlgChoiceTypGear>(state, [] { return std::make_unique<TdlgChoiceTypGear>(); });
}
BENCHMARK(OpenSchemeDialog)->Unit(benchmark::kMillisecond);

// The durability window's worked pair, with the factors its strength calculation left.
void SetDurabilityPair()
{
    SetWorkedPair();
    CalcStrength();
    SetDurabilityInputs();
    Pair.DataDir = ZALBO_DATADIR;
}

// The material dialog reads gear_b15.DBF when it is made, at the start of every entry-point call.
void CreateMaterialDialog(benchmark::State& state)
{
    SetDurabilityPair();
    for (auto _ : state) {
        TdlgChoiceMaterial d;
        benchmark::DoNotOptimize(d.mdBase.Rows.data());
    }
    state.counters["rows"] = double(TdlgChoiceMaterial().mdBase.Rows.size());
}
BENCHMARK(CreateMaterialDialog)->Unit(benchmark::kMillisecond);

// Both gears without endurance data, so that FormShow looks both up in the material table.
void OpenResourceWindow(benchmark::State& state)
{
    SetDurabilityPair();
    FakeTaskShell shell;
    TdlgChoiceMaterial materials;
    OpenWindow<TFormResource>(state, [&] {
        Pair.Sigma_Hlim = {{0, 0}};
        return std::make_unique<TFormResource>(shell, materials);
    });
}
BENCHMARK(OpenResourceWindow)->Unit(benchmark::kMillisecond);

// From the button to the report preview of 40 regimes shown and painted once.
void Calculate40Regimes(benchmark::State& state)
{
    SetDurabilityPair();
    LoadTestDictionary(600);
    FakeTaskShell shell;
    shell.FFromHost = false;
    TdlgChoiceMaterial materials;
    TFormResource w(shell, materials);
    w.show();
    RegimeTable regimes;
    for (int j = 0; j < RegimeTable::MaxRows; ++j) {
        regimes.Append();
        RegimeRow& row = regimes.Row(j + 1);
        row[TH_K] = 100 + 5 * j, row[TH_I] = 90 + 5 * j, row[NVED] = 1000 + 50 * j, row[QUANCYCLE] = 1 + j;
    }
    w.ShowRegimes(regimes);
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SubstituteFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

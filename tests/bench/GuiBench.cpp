// Opening the variant dialog, and translating a form of the geometry window's size against
// dictionaries of the module's size (about 600 lines) and of 5,000 lines. Run offscreen.

#include "calc/gui/DT_VarCalc.h"
#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"
#include "support/gui/FontSubstitution.h"
#include "support/gui/FormTranslation.h"
#include "support/gui/NumEdit.h"
#include "tests/bench/BenchDictionary.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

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

// Create from the form, FormShow (translation included) and the first paint.
void OpenVariantDialog(benchmark::State& state)
{
    LoadTestDictionary(600);
    for (auto _ : state) {
        TFormVariantCalc d;
        d.show();
        const QPixmap painted = d.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    FreeDictionary();
}
BENCHMARK(OpenVariantDialog)->Unit(benchmark::kMillisecond);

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

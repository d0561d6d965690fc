// Time of one paint of the arrangement-scheme slide GEAR_EXC as the dialog shows it (749 x 416,
// an 11-pixel font), and of the display list alone that each paint interprets afresh.

#include "support/gui/DorSlide.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void ShowGearExc(TDorSlide& slide)
{
    slide.resize(749, 416);
    QFont font(QStringLiteral("GOST type A"));
    font.setPixelSize(11);
    font.setItalic(true);
    slide.SetFont(font);
    slide.SetSlideName(QStringLiteral("GEAR_EXC"));
}

// Guards both benchmarks against timing a failed or nearly empty slide: 99 items are refused, 100
// pass. On false the state already carries the error, so the caller must return without entering
// its timing loop.
bool Drawable(benchmark::State& state, const TDorSlide& slide)
{
    const SlidePicture picture = slide.Picture();
    if (picture.Error || picture.Items.size() < 100) {
        state.SkipWithError("GEAR_EXC is not drawn from the resources");
        return false;
    }
    return true;
}

void PaintGearExc(benchmark::State& state)
{
    TDorSlide slide;
    ShowGearExc(slide);
    // Sized from the slide, so it must follow ShowGearExc; made once, outside the loop, to keep
    // its allocation out of the measured time.
    QImage image(slide.size(), QImage::Format_RGB32);
    if (!Drawable(state, slide))
        return;
    for (auto _ : state) {
        slide.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void GearExcDisplayList(benchmark::State& state)
{
    TDorSlide slide;
    ShowGearExc(slide);
    if (!Drawable(state, slide))
        return;
    for (auto _ : state) {
        // Built and destroyed within each pass, so the time includes freeing the items.
        const SlidePicture picture = slide.Picture();
        benchmark::DoNotOptimize(picture.Items.data());
    }
}

BENCHMARK(PaintGearExc)->Unit(benchmark::kMicrosecond);
BENCHMARK(GearExcDisplayList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before a benchmark constructs its slide, since Qt allows no widget without it; it
    // also removes Qt's own options from argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Label costs: a label whose text does not change costs no rasterisation per
// frame; changing a coin counter costs one.
//
// Run: bench_text. Counters: "raster/frame" must read 0 for the steady label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/text/TextRasterizer.h"

namespace {

using namespace eng;

// A coin counter drawn every frame with the same balance.
void BM_SteadyLabelFrame(benchmark::State& state) {
    RefPtr<Label> label(Label::createWithSystemFont("12345", "HelveticaNeue-Bold", 40));
    label->enableShadow(Color4B::BLACK, Size(2, -2));
    Renderer& renderer = Renderer::getInstance();
    const uint64_t before = TextRasterizer::totalRasterizations();
    for (auto _ : state) {
        label->setString("12345");  // what a per-frame refresh of the balance does
        label->visit(renderer, AffineTransform::IDENTITY);
    }
    state.counters["raster/frame"] = benchmark::Counter(
        double(TextRasterizer::totalRasterizations() - before), benchmark::Counter::kAvgIterations);
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_SteadyLabelFrame);

// The balance changes every time: one rasterisation per call.
void BM_CoinCounterSetString(benchmark::State& state) {
    RefPtr<Label> label(Label::createWithSystemFont("0", "HelveticaNeue-Bold", float(state.range(0))));
    label->enableShadow(Color4B::BLACK, Size(2, -2));
    int coins = 1000;
    for (auto _ : state) {
        label->setString(std::to_string(++coins));
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["raster/call"] =
        benchmark::Counter(double(label->getRasterizationCount() - 1), benchmark::Counter::kAvgIterations);
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_CoinCounterSetString)->Arg(24)->Arg(48)->Arg(96);

// A wrapped paragraph with fallback fonts, as the item popup shows.
void BM_WrappedParagraph(benchmark::State& state) {
    RefPtr<Label> label(Label::createWithSystemFont("", "HelveticaNeue-Bold", 24, Size(300, 0)));
    const std::string texts[2] = {"สวัสดี: ยินดีต้อนรับสู่เกมของเรา! ซื้อล้อใหม่",
                                  "A shiny new wheel for your car: 你好！ Buy it now!"};
    int i = 0;
    for (auto _ : state) label->setString(texts[i++ & 1]);
    AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_WrappedParagraph);

}  // namespace

BENCHMARK_MAIN();

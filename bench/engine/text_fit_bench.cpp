// Best fit's cost beside drawing the text: the fitted size of a text too
// long for its rectangle asked again (every frame, remembered), found for
// the first time (a few layouts, no drawing), and the text drawn once at a
// new size (what a new size costs anyway), with the packaged fonts.
#include <benchmark/benchmark.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"

namespace {

engine::TextStyle LongLabel() {
  engine::TextStyle style;
  style.markup = "连胜加成 + 12345";
  style.pixelSize = 30;
  style.bold = true;
  style.outline = true;
  style.outlinePx = 3;
  return style;
}

constexpr int kBoxW = 160, kBoxH = 44, kMinPx = 20;

void BM_TextFitRemembered(benchmark::State& state) {
  engine::FontLibrary fonts;
  engine::TextRasterizer texts(fonts);
  const engine::TextStyle style = LongLabel();
  for (auto _ : state) benchmark::DoNotOptimize(texts.FitPixelSize(style, kBoxW, kBoxH, kMinPx));
}
BENCHMARK(BM_TextFitRemembered)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_TextFitFirstTime(benchmark::State& state) {
  engine::FontLibrary fonts;
  const engine::TextStyle style = LongLabel();
  for (auto _ : state) {
    engine::TextRasterizer texts(fonts);  // nothing remembered
    benchmark::DoNotOptimize(texts.FitPixelSize(style, kBoxW, kBoxH, kMinPx));
  }
}
BENCHMARK(BM_TextFitFirstTime)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_TextRasterizeOnce(benchmark::State& state) {
  engine::FontLibrary fonts;
  engine::TextRasterizer texts(fonts);
  engine::TextStyle style = LongLabel();
  style.pixelSize = texts.FitPixelSize(style, kBoxW, kBoxH, kMinPx);
  for (auto _ : state) benchmark::DoNotOptimize(texts.Rasterize(style));
}
BENCHMARK(BM_TextRasterizeOnce)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

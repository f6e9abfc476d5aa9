// Painting. One brush stroke a frame on a 1024 x 1024 drawing, with its upload, as a ratio to a
// plain copy of the rows the stroke touched (what any upload of the changed rows must move): the
// engine keeps the pixels where the backend reads them, so the stroke costs its dabs and nothing
// else. And the PNG encoding of a save's drawings (the notebook's nine pages, 256 x 352 each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/paint/Brush.h"
#include "engine/paint/PaintTexture.h"

using namespace Trovask::Engine;

namespace {

void BM_StrokePerFrame1024(benchmark::State& state)
{
    PaintTexture texture(1024, 1024);
    Brush brush;
    brush.radius = 6;
    std::vector<uint8_t> rows(1024 * 4 * 64);
    double strokeSeconds = 0;
    double copySeconds = 0;
    float x = 100;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // A finger's move in one frame: about 24 pixels.
        PaintLine(texture, {x, 500}, {x + 24, 512}, brush);
        const PixelBox changed = texture.Changed();
        texture.Upload();
        const auto t1 = std::chrono::steady_clock::now();
        std::memcpy(rows.data(), texture.Pixels() + static_cast<size_t>(changed.y) * 1024 * 4,
                    static_cast<size_t>(changed.height) * 1024 * 4);
        benchmark::ClobberMemory();
        const auto t2 = std::chrono::steady_clock::now();
        strokeSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        x = x > 880 ? 100 : x + 24;
    }
    state.counters["ratio_to_row_copy"] = copySeconds > 0 ? strokeSeconds / copySeconds : 0;
}
BENCHMARK(BM_StrokePerFrame1024);

void BM_EncodeNotebookDrawings(benchmark::State& state)
{
    std::vector<PaintTexture> pages;
    Brush brush;
    brush.radius = 3;
    for (int i = 0; i < 9; ++i) {
        pages.emplace_back(256, 352);
        for (int line = 0; line < 12; ++line) {
            PaintLine(pages.back(), {20.0f, 30.0f + 25 * line}, {230.0f, 40.0f + 25 * line}, brush);
        }
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (PaintTexture& page : pages) {
            // Every page changed since its last encoding (an unchanged one costs nothing).
            state.PauseTiming();
            page.MarkChanged(0, 0, 1, 1);
            page.Upload();
            state.ResumeTiming();
            bytes += page.EncodePng().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeNotebookDrawings)->Unit(benchmark::kMillisecond);

} // namespace

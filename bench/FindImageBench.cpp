// A whole search over the full 1920 x 1080 screen through the engine object,
// as the scan's FindImageInRect reaches it: the picture read from a file once and then
// served from the cache, the screen captured from the tests' in-memory
// backend, which copies it row by row. Each
// search is printed as a share of the 100 ms wait that follows every search
// in a scan, next to a plain copy of the screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchScene.h"
#include "bench/BmpFile.h"
#include "bench/CopyFloor.h"
#include "bench/RatioReporter.h"
#include "pxengine/PixEngine.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/TempFolder.h"

namespace {

using pxbench::CaseLabel;
using pxbench::TheBenchScene;

constexpr double kWaitMs = 100.0;

std::string CaseName(int sizePx, bool present) {
    return "FindImageInRect/" + CaseLabel(sizePx, present);
}

void FindImageInRect(benchmark::State& state, pxengine::PixEngine* engine, int sizePx,
                     bool present) {
    const pxengine::Image& screen = TheBenchScene().screen;
    const std::string file = pxbench::PictureFileName(sizePx, present);
    const pxengine::PixelRect area{0, 0, screen.width, screen.height};
    // The first search reads the picture; the timed ones find it cached.
    pxengine::EngineResult<pxengine::PictureHit> result =
        engine->FindPicture(area, file, pxengine::ColorDelta{}, 0.7);
    for (auto _ : state) {
        result = engine->FindPicture(area, file, pxengine::ColorDelta{}, 0.7);
        benchmark::DoNotOptimize(result);
    }
    if (result.Ok() != present) {
        state.SkipWithError("the engine's answer is not the expected one");
    }
}

void PrintShares(const pxbench::RatioReporter& reporter) {
    const double floorMs = reporter.Milliseconds("memcpy");
    std::printf("\n%-12s %10s %14s %12s\n", "picture", "ms", "of 100 ms wait", "x memcpy");
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            const double ms = reporter.Milliseconds(CaseName(size, present));
            std::printf("%-12s %10.3f %13.2f%% %12.1f\n", CaseLabel(size, present).c_str(), ms,
                        ms / kWaitMs * 100.0, floorMs > 0 ? ms / floorMs : 0.0);
        }
    }
    std::printf("memcpy of the screen: %.3f ms (%.2f%% of the wait)\n", floorMs,
                floorMs / kWaitMs * 100.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const pxtest::TempFolder scratch;
    const std::filesystem::path& folder = scratch.Path();
    bool written = true;
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            written = written && pxbench::WriteBmpFile(
                                     (folder / pxbench::PictureFileName(size, present)).string(),
                                     TheBenchScene().Picture(size, present));
        }
    }
    if (!written) {
        std::fprintf(stderr, "find_image_bench: cannot write the pictures into %s\n",
                     folder.c_str());
        return 1;
    }
    pxengine::PixEngine engine(std::make_unique<pxtest::FakeScreenBackend>(TheBenchScene().screen));
    engine.SetPictureFolder(folder.string());
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            benchmark::RegisterBenchmark(CaseName(size, present).c_str(), FindImageInRect, &engine,
                                         size, present)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("memcpy", pxbench::CopyFloor, &TheBenchScene().screen.pixels)
        ->Unit(benchmark::kMillisecond);
    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintShares(reporter);
    benchmark::Shutdown();
    return 0;
}

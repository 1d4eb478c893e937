// The picture finder on a synthetic 1920 x 1080 screen, side by side with
// OpenCV's template matching (TM_SQDIFF, one thread, the same pixels as BGR)
// and a plain copy of the screen, the floor any search stands on. Prints the
// ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchScene.h"
#include "bench/CopyFloor.h"
#include "bench/RatioReporter.h"
#include "pxengine/PictureFinder.h"

#ifdef PIXHOUND_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using pxbench::CaseLabel;
using pxbench::TheBenchScene;

std::string CaseName(const std::string& who, int sizePx, bool present) {
    return who + "/" + CaseLabel(sizePx, present);
}

void Pixhound(benchmark::State& state, int sizePx, bool present) {
    const pxengine::Image& screen = TheBenchScene().screen;
    const pxengine::Image& picture = TheBenchScene().Picture(sizePx, present);
    pxengine::PictureFinder finder;
    const pxengine::PixelRect whole{0, 0, screen.width, screen.height};
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(screen, whole, picture, {}, 0.7));
    }
    const auto found = finder.Find(screen, whole, picture, {}, 0.7);
    if (found.has_value() != present) {
        state.SkipWithError("the finder's answer is not the expected one");
    }
}

#ifdef PIXHOUND_BENCH_OPENCV
cv::Mat Bgr(const pxengine::Image& image) {
    const cv::Mat bgra(image.height, image.width, CV_8UC4,
                       const_cast<std::uint32_t*>(image.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

void OpenCv(benchmark::State& state, int sizePx, bool present) {
    cv::setNumThreads(1);
    const cv::Mat screen = Bgr(TheBenchScene().screen);
    const cv::Mat picture = Bgr(TheBenchScene().Picture(sizePx, present));
    cv::Mat scores;
    for (auto _ : state) {
        cv::matchTemplate(screen, picture, scores, cv::TM_SQDIFF);
        double best = 0;
        cv::Point where;
        cv::minMaxLoc(scores, &best, nullptr, &where, nullptr);
        benchmark::DoNotOptimize(where);
    }
}
#endif

void PrintRatios(const pxbench::RatioReporter& reporter) {
    const double floorMs = reporter.Milliseconds("memcpy");
    std::printf("\n%-12s %10s %10s %12s %12s\n", "picture", "ours ms", "opencv ms", "opencv/ours",
                "ours/memcpy");
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            const double ours = reporter.Milliseconds(CaseName("pixhound", size, present));
            const double peer = reporter.Milliseconds(CaseName("opencv", size, present));
            std::printf("%-12s %10.3f %10.3f %12.1f %12.1f\n", CaseLabel(size, present).c_str(),
                        ours, peer, ours > 0 && peer > 0 ? peer / ours : 0.0,
                        floorMs > 0 ? ours / floorMs : 0.0);
        }
    }
    std::printf("memcpy of the screen: %.3f ms\n", floorMs);
}

}  // namespace

int main(int argc, char** argv) {
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            benchmark::RegisterBenchmark(CaseName("pixhound", size, present).c_str(), Pixhound,
                                         size, present)
                ->Unit(benchmark::kMillisecond);
#ifdef PIXHOUND_BENCH_OPENCV
            benchmark::RegisterBenchmark(CaseName("opencv", size, present).c_str(), OpenCv, size,
                                         present)
                ->Unit(benchmark::kMillisecond);
#endif
        }
    }
    benchmark::RegisterBenchmark("memcpy", pxbench::CopyFloor, &TheBenchScene().screen.pixels)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

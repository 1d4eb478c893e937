// The picture finder on a synthetic 1920 x 1080 screen, side by side with
// the same scan stopped at its first hit (the search before it looked for the
// best hit), OpenCV's template matching (TM_SQDIFF, one thread, the same
// pixels as BGR) and a plain copy of the screen, the floor any search stands
// on. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchScene.h"
#include "bench/CopyFloor.h"
#include "bench/RatioReporter.h"
#include "pxengine/PictureFinder.h"

#ifdef PIXHOUND_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using pxbench::TheBenchScene;

constexpr double kSimilarity = 0.7;

// `picture` points into the shared scene, which outlives the cases; `present` is the answer both
// finder benchmarks are checked against.
struct MatcherCase {
    std::string label;
    const pxengine::Image* picture;
    bool present;
};

std::vector<MatcherCase> Cases() {
    std::vector<MatcherCase> cases;
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            cases.push_back({pxbench::CaseLabel(size, present),
                             &TheBenchScene().Picture(size, present), present});
        }
    }
    // The case where the two scans part: the box's white body already passes the 0.7 threshold
    // before the exact copy is reached.
    cases.push_back({"70x25 white", &TheBenchScene().button, true});
    return cases;
}

// Registration and PrintRatios both build names here, so a time is looked up under the very name
// it ran as.
std::string CaseName(const std::string& who, const MatcherCase& c) {
    return who + "/" + c.label;
}

// Its initialiser also builds the scene, so no timed loop pays for that.
const pxengine::PixelRect kWholeScreen{0, 0, TheBenchScene().screen.width,
                                       TheBenchScene().screen.height};

void Pixhound(benchmark::State& state, const MatcherCase& c) {
    const pxengine::Image& screen = TheBenchScene().screen;
    pxengine::PictureFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(screen, kWholeScreen, *c.picture, {}, kSimilarity));
    }
    const auto found = finder.Find(screen, kWholeScreen, *c.picture, {}, kSimilarity);
    // Checked on one search outside the timing: a present picture must be found with every
    // compared pixel matching, so a mere 70 % hit fails the case, and an absent one must not be
    // found at all.
    if (found.has_value() != c.present ||
        (c.present && found->score.matchedPx != found->score.comparedPx)) {
        state.SkipWithError("the finder's answer is not the expected one");
    }
}

// The finder's own scan, told to stop at its first hit: the same preparation,
// bound and comparison, only the goal differs.
std::optional<pxengine::PictureMatch> FirstHit(pxengine::PictureFinder& finder,
                                               const pxengine::Image& picture) {
    std::optional<pxengine::PictureMatch> first;
    finder.Scan(TheBenchScene().screen, kWholeScreen, picture, {}, kSimilarity,
                [&first](const pxengine::PictureMatch& hit, int) {
                    first = hit;
                    // The returned number is the goal the scan goes on with. One more than the
                    // compared pixels is out of reach for any hit, which ends the scan: after 576
                    // compared pixels it asks for 577.
                    return hit.score.comparedPx + 1;
                });
    return first;
}

void PixhoundFirstHit(benchmark::State& state, const MatcherCase& c) {
    pxengine::PictureFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FirstHit(finder, *c.picture));
    }
    // Only presence is checked, since a first hit need not be the exact copy.
    if (FirstHit(finder, *c.picture).has_value() != c.present) {
        state.SkipWithError("the first hit is not the expected one");
    }
}

#ifdef PIXHOUND_BENCH_OPENCV
cv::Mat Bgr(const pxengine::Image& image) {
    // This header borrows the image's pixels without copying them, hence the const_cast; cvtColor
    // only reads them. On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A,
    // the order the conversion takes.
    const cv::Mat bgra(image.height, image.width, CV_8UC4,
                       const_cast<std::uint32_t*>(image.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

void OpenCv(benchmark::State& state, const MatcherCase& c) {
    cv::setNumThreads(1);
    // Both conversions stay outside the timed loop, so only the matching and the search for its
    // minimum are measured.
    const cv::Mat screen = Bgr(TheBenchScene().screen);
    const cv::Mat picture = Bgr(*c.picture);
    cv::Mat scores;
    for (auto _ : state) {
        // Fills one score per position, 1897 x 1057 of them for a 24-pixel picture on the 1920 x
        // 1080 screen. The scores are sums of squared differences, so the best place is the
        // minimum.
        cv::matchTemplate(screen, picture, scores, cv::TM_SQDIFF);
        double best = 0;
        cv::Point where;
        cv::minMaxLoc(scores, &best, nullptr, &where, nullptr);
        benchmark::DoNotOptimize(where);
    }
}
#endif

// Gives 0.0 when either time is zero or negative, which keeps inf and nan out of the table.
double Ratio(double numerator, double denominator) {
    return numerator > 0 && denominator > 0 ? numerator / denominator : 0.0;
}

void PrintRatios(const pxbench::RatioReporter& reporter, const std::vector<MatcherCase>& cases) {
    const double floorMs = reporter.Milliseconds("memcpy");
    std::printf("\n%-12s %9s %11s %11s %10s %11s %12s\n", "picture", "ours ms", "1st-hit ms",
                "ours/1st", "opencv ms", "opencv/ours", "ours/memcpy");
    for (const MatcherCase& c : cases) {
        const double ours = reporter.Milliseconds(CaseName("pixhound", c));
        const double first = reporter.Milliseconds(CaseName("first-hit", c));
        const double peer = reporter.Milliseconds(CaseName("opencv", c));
        // With ours at 4 ms, a first hit at 2 ms and OpenCV at 20 ms, ours/1st prints 2.00 and
        // opencv/ours 5.0.
        std::printf("%-12s %9.3f %11.3f %11.2f %10.3f %11.1f %12.1f\n", c.label.c_str(), ours,
                    first, Ratio(ours, first), peer, Ratio(peer, ours), Ratio(ours, floorMs));
    }
    std::printf("memcpy of the screen: %.3f ms\n", floorMs);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<MatcherCase> cases = Cases();
    for (const MatcherCase& c : cases) {
        benchmark::RegisterBenchmark(CaseName("pixhound", c).c_str(), Pixhound, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(CaseName("first-hit", c).c_str(), PixhoundFirstHit, c)
            ->Unit(benchmark::kMillisecond);
#ifdef PIXHOUND_BENCH_OPENCV
        benchmark::RegisterBenchmark(CaseName("opencv", c).c_str(), OpenCv, c)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    benchmark::RegisterBenchmark("memcpy", pxbench::CopyFloor, &TheBenchScene().screen.pixels)
        ->Unit(benchmark::kMillisecond);
    // Has to come before the run, which obeys the flags parsed here, such as a filter on the names
    // registered above.
    benchmark::Initialize(&argc, argv);
    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The table draws on the times the reporter gathered, so it can only follow the run.
    PrintRatios(reporter, cases);
    benchmark::Shutdown();
    return 0;
}

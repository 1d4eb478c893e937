// Capture of a full-HD area through MIT-SHM and through GetImage, each set
// against a plain copy of the same number of pixels, the floor any capture
// stands on. Runs under an Xvfb of its own; prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/CopyFloor.h"
#include "bench/RatioReporter.h"
#include "pxengine/x11/X11ScreenBackend.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/ChildProcess.h"
#include "tests/x11/support/TestDisplay.h"
#include "tests/x11/support/TestWindow.h"

namespace {

using pxengine::x11::CaptureMethod;
using pxengine::x11::X11ScreenBackend;

constexpr int kWidthPx = 1920;
constexpr int kHeightPx = 1080;

void BM_Capture(benchmark::State& state, X11ScreenBackend* backend) {
    pxengine::Image image;
    for (auto _ : state) {
        if (!backend->Capture({0, 0, kWidthPx, kHeightPx}, image)) {
            state.SkipWithError(backend->LastError().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void PrintRatio(const pxbench::RatioReporter& reporter, const char* what, const std::string& name,
                const std::string& peer) {
    const double time = reporter.Milliseconds(name);
    const double peerTime = reporter.Milliseconds(peer);
    if (time > 0 && peerTime > 0) {
        std::printf("%-44s %8.3f ms  = %6.2f x %s\n", what, time, time / peerTime, peer.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!x11test::ProgramInstalled("Xvfb")) {
        std::fprintf(stderr, "capture_bench: Xvfb is not installed\n");
        return 1;
    }
    std::string failure;
    x11test::TestDisplay::Options options;
    options.widthPx = kWidthPx;
    options.heightPx = kHeightPx;
    auto display = x11test::TestDisplay::Start(options, failure);
    if (!display) {
        std::fprintf(stderr, "capture_bench: %s\n", failure.c_str());
        return 1;
    }
    // Something other than a flat root on screen, though the server copies
    // the same bytes either way.
    auto window =
        x11test::TestWindow::Open(display->Name(), 0, 0, pxtest::Noise(kWidthPx, kHeightPx, 1));
    auto shared =
        X11ScreenBackend::Create(display->Name().c_str(), CaptureMethod::SharedMemoryIfOffered);
    auto plain = X11ScreenBackend::Create(display->Name().c_str(), CaptureMethod::GetImage);
    if (!window || !shared || !plain || !shared->UsesSharedMemory()) {
        std::fprintf(stderr, "capture_bench: cannot set up the display\n");
        return 1;
    }

    // The floor copies as many pixels, between buffers kept across iterations
    // as the capture keeps its own.
    const pxengine::PixelBuffer pixels(static_cast<std::size_t>(kWidthPx) * kHeightPx, 0xFF123456u);
    benchmark::RegisterBenchmark("MemcpyFullHd", pxbench::CopyFloor, &pixels)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CaptureFullHd/SharedMemory", BM_Capture, shared.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CaptureFullHd/GetImage", BM_Capture, plain.get())
        ->Unit(benchmark::kMillisecond);

    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (mean real time per iteration):\n");
    PrintRatio(reporter, "capture 1920x1080 through MIT-SHM", "CaptureFullHd/SharedMemory",
               "MemcpyFullHd");
    PrintRatio(reporter, "capture 1920x1080 through GetImage", "CaptureFullHd/GetImage",
               "MemcpyFullHd");
    PrintRatio(reporter, "GetImage against MIT-SHM", "CaptureFullHd/GetImage",
               "CaptureFullHd/SharedMemory");
    return 0;
}

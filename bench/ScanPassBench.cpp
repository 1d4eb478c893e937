// A scan pass as a scan run makes it, on an Xvfb of its own: ten slots, each
// a FindImageInRect over the whole client area (1880 x 1000) of the bound
// window through the engine and the X11 backend, each followed by the scan's
// 100 ms wait, which is not timed: the next search starts as cold as it would
// in a run. Beside it, a capture of the area alone and a plain copy of as many
// pixels, the ten searches alone over one capture, and the check Start
// makes of the ten ticked pictures (each one's problems, note and places
// in the area). Prints the engine's time per slot at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchScene.h"
#include "bench/BmpFile.h"
#include "bench/CopyFloor.h"
#include "bench/RatioReporter.h"
#include "bench/SyntheticScreen.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixEngine.h"
#include "pxengine/ScanRule.h"
#include "pxengine/x11/X11ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/x11/support/ChildProcess.h"
#include "tests/x11/support/TestDisplay.h"
#include "tests/x11/support/TestWindow.h"

namespace {

using pxbench::TheBenchScene;

// The window's client area, placed so that it shows the synthetic screen
// from (kWindowX, kWindowY) on.
constexpr int kWindowX = 20;
constexpr int kWindowY = 40;
constexpr int kWindowWidthPx = 1880;
constexpr int kWindowHeightPx = 1000;
constexpr auto kWait = std::chrono::milliseconds(100);

struct Slot {
    pxengine::Image picture;
    bool present;
};

std::string SlotFile(std::size_t index) {
    return "图" + std::to_string(index + 1) + ".bmp";
}

// Pictures of many sizes, most on the window, some not: the benchmark's six,
// the message box's white button, two pieces of text on a panel (mostly
// panel, like the button mostly one colour), and an icon of the other screen,
// whose icons have other colours.
std::vector<Slot> Slots() {
    const pxbench::BenchScene& scene = TheBenchScene();
    std::vector<Slot> slots;
    for (int size : pxbench::kPictureSizesPx) {
        for (bool present : {false, true}) {
            slots.push_back({scene.Picture(size, present), present});
        }
    }
    slots.push_back({scene.button, true});
    slots.push_back({pxbench::CropImage(scene.screen, 1260, 420, 32, 32), true});
    slots.push_back({pxbench::CropImage(scene.screen, 52, 70, 64, 20), true});
    slots.push_back(
        {pxbench::CropImage(pxbench::MakeSyntheticScreen(2), 1700, 600, 40, 40), false});
    return slots;
}

// What a pass does on a hit besides the search.
enum class OnHit {
    // Nothing: the search alone.
    Search,
    // As the scan clicked before: a move into the click square, then a click
    // where the pointer stands, no look at what the window shows there.
    ClickAsBefore,
    // As the scan clicks now: the pointer's place read, a move into the
    // square cut to the picture and a click with its own point, each only
    // where the bound window shows, then the pointer handed back.
    ClickAndHandBack,
};

struct Setup {
    pxengine::PixEngine* engine;
    std::size_t slots;
    OnHit onHit;
};

void ClickHit(pxengine::PixEngine& engine, const pxengine::PictureHit& hit, OnHit onHit) {
    if (onHit == OnHit::ClickAsBefore) {
        benchmark::DoNotOptimize(engine.MovePointerTo(hit.x, hit.y));
        benchmark::DoNotOptimize(engine.ClickLeft());
        return;
    }
    const auto before = engine.Pointer();
    const auto moved = engine.MovePointerIntoBox(pxengine::ClickBoxOf(hit));
    if (moved) benchmark::DoNotOptimize(engine.ClickLeftAt(*moved));
    if (before) benchmark::DoNotOptimize(engine.MovePointerOnScreen(before->onScreen));
}

// One pass: every slot searched (and its hit clicked as `onHit` says), then
// the wait. The dwell before the pointer goes back is part of the wait, so
// only the engine's calls are timed.
void ScanPass(benchmark::State& state, Setup setup) {
    for (auto _ : state) {
        std::chrono::steady_clock::duration engineTime{};
        for (std::size_t i = 0; i < setup.slots; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto hit = setup.engine->FindPicture({0, 0, kWindowWidthPx, kWindowHeightPx},
                                                       SlotFile(i), {}, 0.7);
            if (hit && setup.onHit != OnHit::Search) ClickHit(*setup.engine, *hit, setup.onHit);
            engineTime += std::chrono::steady_clock::now() - start;
            std::this_thread::sleep_for(kWait);
        }
        state.SetIterationTime(std::chrono::duration<double>(engineTime).count());
    }
}

// The ten searches alone, over one capture of the window, one after another.
struct Searches {
    const pxengine::Image* capture;
    const std::vector<Slot>* slots;
};

void SearchAlone(benchmark::State& state, Searches searches) {
    pxengine::PictureFinder finder;
    const pxengine::PixelRect whole{0, 0, kWindowWidthPx, kWindowHeightPx};
    for (auto _ : state) {
        for (const Slot& slot : *searches.slots) {
            benchmark::DoNotOptimize(finder.Find(*searches.capture, whole, slot.picture, {}, 0.7));
        }
    }
}

// One slot's search alone, to show which pictures cost the most.
struct OneSearch {
    const pxengine::Image* capture;
    const Slot* slot;
};

void SearchOne(benchmark::State& state, OneSearch search) {
    pxengine::PictureFinder finder;
    const pxengine::PixelRect whole{0, 0, kWindowWidthPx, kWindowHeightPx};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            finder.Find(*search.capture, whole, search.slot->picture, {}, 0.7));
    }
}

// What Start does before the first search: each ticked slot's picture
// checked where the slot searches it.
void StartCheck(benchmark::State& state, Setup setup) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < setup.slots; ++i) {
            benchmark::DoNotOptimize(
                setup.engine->CheckPicture({0, 0, kWindowWidthPx, kWindowHeightPx}, SlotFile(i)));
        }
    }
}

// One slot's check alone, to show which pictures cost the most.
struct OneCheck {
    pxengine::PixEngine* engine;
    std::size_t slot;
};

void StartCheckOne(benchmark::State& state, OneCheck check) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(check.engine->CheckPicture({0, 0, kWindowWidthPx, kWindowHeightPx},
                                                            SlotFile(check.slot)));
    }
}

void Capture(benchmark::State& state, pxengine::x11::X11ScreenBackend* backend) {
    pxengine::Image image;
    for (auto _ : state) {
        if (!backend->Capture({kWindowX, kWindowY, kWindowWidthPx, kWindowHeightPx}, image)) {
            state.SkipWithError(backend->LastError().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

// Every slot gives what it should, so that the timed passes mean something.
bool SlotsAnswer(pxengine::PixEngine& engine, const std::vector<Slot>& slots) {
    bool right = true;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto result =
            engine.FindPicture({0, 0, kWindowWidthPx, kWindowHeightPx}, SlotFile(i), {}, 0.7);
        if (result.Ok() != slots[i].present) {
            std::fprintf(stderr, "scan_pass_bench: slot %zu answers %s\n", i + 1,
                         result.Ok() ? "a hit" : "no hit");
            right = false;
        }
    }
    return right;
}

int Run(const std::filesystem::path& folder, int argc, char** argv) {
    const std::vector<Slot> slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!pxbench::WriteBmpFile((folder / SlotFile(i)).string(), slots[i].picture)) {
            std::fprintf(stderr, "scan_pass_bench: cannot write into %s\n", folder.c_str());
            return 1;
        }
    }
    std::string failure;
    x11test::TestDisplay::Options options;
    options.widthPx = pxbench::kScreenWidthPx;
    options.heightPx = pxbench::kScreenHeightPx;
    auto display = x11test::TestDisplay::Start(options, failure);
    if (!display) {
        std::fprintf(stderr, "scan_pass_bench: %s\n", failure.c_str());
        return 1;
    }
    auto window =
        x11test::TestWindow::Open(display->Name(), kWindowX, kWindowY,
                                  pxbench::CropImage(TheBenchScene().screen, kWindowX, kWindowY,
                                                     kWindowWidthPx, kWindowHeightPx));
    auto backend = pxengine::x11::X11ScreenBackend::Create(display->Name().c_str());
    auto captureOnly = pxengine::x11::X11ScreenBackend::Create(display->Name().c_str());
    if (!window || !backend || !captureOnly || window->Origin().x != kWindowX ||
        window->Origin().y != kWindowY) {
        std::fprintf(stderr, "scan_pass_bench: cannot set up the display\n");
        return 1;
    }
    pxengine::PixEngine engine(std::move(backend));
    engine.SetPictureFolder(folder.string());
    if (!engine.AttachWindow(pxengine::WindowId{window->Id()}).Ok() ||
        !SlotsAnswer(engine, slots)) {
        std::fprintf(stderr, "scan_pass_bench: the engine does not find what it should\n");
        return 1;
    }

    pxengine::Image capture;
    if (!captureOnly->Capture({kWindowX, kWindowY, kWindowWidthPx, kWindowHeightPx}, capture)) {
        std::fprintf(stderr, "scan_pass_bench: %s\n", captureOnly->LastError().c_str());
        return 1;
    }
    const pxengine::PixelBuffer pixels(static_cast<std::size_t>(kWindowWidthPx) * kWindowHeightPx,
                                       0xFF123456u);
    const struct {
        const char* name;
        OnHit onHit;
    } passes[] = {{"ScanPass/10 slots", OnHit::Search},
                  {"ScanPass/10 slots, clicking as before", OnHit::ClickAsBefore},
                  {"ScanPass/10 slots, clicking and handing back", OnHit::ClickAndHandBack}};
    for (const auto& pass : passes) {
        benchmark::RegisterBenchmark(pass.name, ScanPass, Setup{&engine, slots.size(), pass.onHit})
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("StartCheck/10 slots", StartCheck,
                                 Setup{&engine, slots.size(), OnHit::Search})
        ->Unit(benchmark::kMillisecond);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        benchmark::RegisterBenchmark(("StartCheck/slot " + std::to_string(i + 1)).c_str(),
                                     StartCheckOne, OneCheck{&engine, i})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Search/10 slots", SearchAlone, Searches{&capture, &slots})
        ->Unit(benchmark::kMillisecond);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        benchmark::RegisterBenchmark(("Search/slot " + std::to_string(i + 1)).c_str(), SearchOne,
                                     OneSearch{&capture, &slots[i]})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Capture/1880x1000", Capture, captureOnly.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memcpy/1880x1000", pxbench::CopyFloor, &pixels)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double slotMs = reporter.Milliseconds("ScanPass/10 slots/iterations:5/manual_time") /
                          static_cast<double>(slots.size());
    const double searchMs =
        reporter.Milliseconds("Search/10 slots") / static_cast<double>(slots.size());
    const double captureMs = reporter.Milliseconds("Capture/1880x1000");
    const double floorMs = reporter.Milliseconds("memcpy/1880x1000");
    std::printf("\n%-34s %8s %14s %10s\n", "per slot, beyond the 100 ms wait", "ms", "of the wait",
                "x memcpy");
    std::printf("%-34s %8.3f %13.2f%% %10.1f\n", "engine (capture and search)", slotMs,
                slotMs / 100.0 * 100.0, floorMs > 0 ? slotMs / floorMs : 0.0);
    std::printf("%-34s %8.3f %13.2f%% %10.1f\n", "search alone, caches warm", searchMs,
                searchMs / 100.0 * 100.0, floorMs > 0 ? searchMs / floorMs : 0.0);
    std::printf("%-34s %8.3f %13.2f%% %10.1f\n", "capture alone", captureMs,
                captureMs / 100.0 * 100.0, floorMs > 0 ? captureMs / floorMs : 0.0);
    std::printf("memcpy of 1880 x 1000 pixels: %.3f ms\n", floorMs);
    const double asBeforeMs =
        reporter.Milliseconds("ScanPass/10 slots, clicking as before/iterations:5/manual_time");
    const double handingBackMs = reporter.Milliseconds(
        "ScanPass/10 slots, clicking and handing back/iterations:5/manual_time");
    std::printf(
        "engine per pass with clicks: %.3f ms as before, %.3f ms with the window check and "
        "the hand-back: %.2f x\n",
        asBeforeMs, handingBackMs, asBeforeMs > 0 ? handingBackMs / asBeforeMs : 0.0);
    const double startCheckMs = reporter.Milliseconds("StartCheck/10 slots");
    std::printf(
        "Start's check of the 10 ticked pictures: %.3f ms (the goal: 150 ms at most), %.2f x "
        "the engine's time of a pass without clicks\n",
        startCheckMs,
        slotMs > 0 ? startCheckMs / (slotMs * static_cast<double>(slots.size())) : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!x11test::ProgramInstalled("Xvfb")) {
        std::fprintf(stderr, "scan_pass_bench: Xvfb is not installed\n");
        return 1;
    }
    const pxtest::TempFolder folder;
    return Run(folder.Path(), argc, argv);
}

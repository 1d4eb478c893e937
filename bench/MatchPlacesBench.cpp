// Every place a picture matches against a single best-match search of the
// same picture: a cell of a 9 x 9 game board on the synthetic 1920 x 1080
// screen, with the board's pitch the cell's size and one less (cells
// sharing their border line). In the middle of the screen the single search
// stops at the first exact copy, half way down; in the bottom-right corner
// it looks at the whole screen, as listing all 81 copies always does. The
// ratios printed at the end are the price of the list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/SyntheticScreen.h"
#include "pxengine/MatchPlaces.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/ScanRule.h"

namespace {

constexpr int kCellPx = 24;
constexpr int kCells = 9;

struct Board {
    std::string label;
    pxengine::Image screen;
    pxengine::Image cell;
};

// A board cell as games draw them: a dark line all round, a light bevel
// inside it and a flat face with a small mark.
pxengine::Image Cell() {
    pxengine::Image cell;
    cell.width = kCellPx;
    cell.height = kCellPx;
    cell.pixels.assign(static_cast<std::size_t>(kCellPx) * kCellPx, 0xFFB8B4A8u);
    for (int y = 0; y < kCellPx; ++y) {
        for (int x = 0; x < kCellPx; ++x) {
            std::uint32_t& pixel = cell.pixels[static_cast<std::size_t>(y) * kCellPx + x];
            if (x == 0 || y == 0 || x == kCellPx - 1 || y == kCellPx - 1) {
                pixel = 0xFF303030u;
            } else if (x == 1 || y == 1) {
                pixel = 0xFFF4F4F4u;
            } else if (x >= 10 && x < 14 && y >= 10 && y < 14) {
                pixel = 0xFF2040A0u;
            }
        }
    }
    return cell;
}

Board MakeBoard(int pitchPx, bool inTheCorner) {
    Board board{std::to_string(pitchPx) + (inTheCorner ? "/corner" : "/middle"),
                pxbench::MakeSyntheticScreen(1), Cell()};
    const int left = (pxbench::kScreenWidthPx - kCells * pitchPx) / (inTheCorner ? 1 : 2) -
                     (inTheCorner ? 40 : 0);
    const int top = (pxbench::kScreenHeightPx - kCells * pitchPx) / (inTheCorner ? 1 : 2) -
                    (inTheCorner ? 40 : 0);
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            for (int y = 0; y < kCellPx; ++y) {
                for (int x = 0; x < kCellPx; ++x) {
                    board.screen.pixels[static_cast<std::size_t>(top + row * pitchPx + y) *
                                            board.screen.width +
                                        left + column * pitchPx + x] = board.cell.At(x, y);
                }
            }
        }
    }
    return board;
}

const pxengine::PixelRect kWholeScreen{0, 0, pxbench::kScreenWidthPx, pxbench::kScreenHeightPx};

void AllPlaces(benchmark::State& state, const Board* board) {
    pxengine::PictureFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pxengine::FindMatchPlaces(finder, board->screen, kWholeScreen,
                                                           board->cell, pxengine::kScanDelta,
                                                           pxengine::kScanSimilarity));
    }
    const auto places = pxengine::FindMatchPlaces(finder, board->screen, kWholeScreen, board->cell,
                                                  pxengine::kScanDelta, pxengine::kScanSimilarity);
    if (places.size() < kCells * kCells || !pxengine::IsExactCopy(places[kCells * kCells - 1])) {
        state.SkipWithError("not every copy of the board was listed");
    }
}

void BestMatch(benchmark::State& state, const Board* board) {
    pxengine::PictureFinder finder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(board->screen, kWholeScreen, board->cell,
                                             pxengine::kScanDelta, pxengine::kScanSimilarity));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Board> boards = {MakeBoard(kCellPx, false), MakeBoard(kCellPx - 1, false),
                                       MakeBoard(kCellPx, true), MakeBoard(kCellPx - 1, true)};
    for (const Board& board : boards) {
        benchmark::RegisterBenchmark(("places/" + board.label).c_str(), AllPlaces, &board)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("best/" + board.label).c_str(), BestMatch, &board)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    pxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-14s %10s %10s %14s\n", "pitch/board", "places ms", "best ms", "places/best");
    for (const Board& board : boards) {
        const double places = reporter.Milliseconds("places/" + board.label);
        const double best = reporter.Milliseconds("best/" + board.label);
        std::printf("%-14s %10.3f %10.3f %14.2f\n", board.label.c_str(), places, best,
                    best > 0 ? places / best : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}

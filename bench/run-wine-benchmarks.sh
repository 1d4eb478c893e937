#!/usr/bin/env bash
# The Windows build's screen benchmark under Wine, on a 1920 x 1080 X server
# of its own: capture by BitBlt against memcpy, and a whole FindImageInRect at
# 1080p as a share of the scan's 100 ms slot wait. Figures are Wine's, on
# this machine; real Windows differs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --windows
cmake --preset windows-release -DPIXHOUND_BUILD_BENCH=ON
cmake --build --preset windows-release --target wine_screen_bench --parallel "$(nproc)"

wine_dir=build/windows-release/wine-bench
export PIXHOUND_WINE_SCREEN=1920x1080x24
trap 'bash scripts/prepare-wine.sh "$wine_dir" --stop' EXIT
bash scripts/wine-run.sh "$wine_dir" build/windows-release/bench/win32/wine_screen_bench.exe

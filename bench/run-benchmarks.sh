#!/usr/bin/env bash
# Installs what the benchmarks need besides the project's own packages
# (OpenCV's core, imgproc and imgcodecs, the peer they are measured against,
# and Google Benchmark), builds the release preset and runs every benchmark,
# each printing its ratios. Usage: bench/run-benchmarks.sh [RUNS of the
# whole-process comparison]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev \
    libbenchmark-dev
cmake --preset release
cmake --build --preset release --parallel 2 --target matcher_bench find_image_bench \
    capture_bench scan_pass_bench long_run_bench bench_make_files opencv_find pixhound-find

# Each benchmark's ratios come from its fastest of three repetitions.
repetitions=--benchmark_repetitions=3
echo "== picture search: pixhound against OpenCV matchTemplate and memcpy"
build/release/bench/matcher_bench "$repetitions"
echo "== a whole FindImageInRect through the engine"
build/release/bench/find_image_bench "$repetitions"
echo "== capture through MIT-SHM and GetImage against memcpy"
build/release/bench/capture_bench "$repetitions"
echo "== a scan pass of ten slots over a 1880 x 1000 window"
build/release/bench/scan_pass_bench "$repetitions"
echo "== a working day's scan run: memory and a worker's read, first minute against the end"
build/release/bench/long_run_bench
echo "== whole processes: pixhound-find against opencv_find"
bash bench/run-find-vs-opencv.sh build/release "${1:-10}"

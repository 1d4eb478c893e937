#!/usr/bin/env bash
# Installs what is needed, builds pixhound with warnings as errors and runs
# the whole test suite. Extra arguments name further presets to test in,
# e.g. asan or tsan (tsan runs the concurrency tests only).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
for preset in ci "$@"; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" --parallel "$jobs"
    ctest --preset "$preset" --parallel "$jobs"
done
